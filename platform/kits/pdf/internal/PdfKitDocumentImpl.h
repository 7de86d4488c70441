#pragma once

// Private to platform/kits/pdf: the poppler document behind a PdfKitDocument.

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/kits/pdf/PdfKitDocument.h"

struct PdfKitDocument::Impl {
  std::shared_ptr<const std::vector<uint8_t>> bytes;  // what a document from memory reads
  std::unique_ptr<poppler::document> document;        // nullptr when poppler read nothing
  int pages = 0;                                      // 0 when not valid
  std::mutex mutex;                                   // poppler documents serve one thread at a time

  // The page (from 1), nullptr outside the document. Called with the mutex held.
  std::unique_ptr<poppler::page> page(int number) const;
};

namespace pdf_kit_internal {

// Sends poppler's messages about broken files to the log's debug lines, once per process.
void quietPopplerMessages();
PdfKitPageGeometry geometryOf(const poppler::page& page);

}  // namespace pdf_kit_internal
