#pragma once

// Private to platform/kits/pdf: the poppler document behind a PdfKitDocument.

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/pdf/PdfKitDocument.h"
#include "platform/kits/pdf/internal/PdfKitPageIndex.h"

struct PdfKitDocument::Impl {
  // A page and the poppler document it lives in (a page file's own, or the whole).
  struct Page {
    std::shared_ptr<poppler::document> owner;
    std::unique_ptr<poppler::page> page;
    explicit operator bool() const { return page != nullptr; }
    poppler::page& operator*() const { return *page; }
    poppler::page* get() const { return page.get(); }
  };
  // Pages first to last of an indexed document as a PDF of their own.
  struct PageFile {
    int first = 0, last = 0;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::shared_ptr<poppler::document> document;
  };
  static constexpr size_t kPageFiles = 4;  // the page files kept, the last used first
  static constexpr int kTurnAhead = 8;     // the pages of a file made for a page turned to
  static constexpr int kTurnAheadMost = 64;  // turning on past a turn's file, each file twice the last

  std::shared_ptr<const std::vector<uint8_t>> bytes;  // what a document from memory reads
  std::string path;                                   // what a document from a file reads
  std::string ownerPassword, userPassword;
  std::shared_ptr<poppler::document> document;        // the whole; nullptr when poppler read nothing or not yet
  std::unique_ptr<pdf_kit_index::PageIndex> index;    // a long document's, read page by page
  std::deque<PageFile> pageFiles;
  bool wholeRead = false;
  int lastAsked = 0;  // the page whose file was asked last
  int turnedFirst = 0, turnedLast = 0;  // the pages of the last file a turn made
  int pages = 0;                                      // 0 when not valid
  std::mutex mutex;                                   // poppler documents serve one thread at a time

  // The page (from 1), nothing outside the document. Called with the mutex held.
  Page page(int number);
  // The page file that holds an indexed document's page; nullptr when the page is
  // read from the whole document. Called with the mutex held.
  const PageFile* pageFile(int number);
  // Pages first to last written and opened; nothing (and `why`) when either fails.
  std::optional<PageFile> writePages(int first, int last, std::string& why);
  // Opens the whole document with poppler, once. Called with the mutex held.
  poppler::document* whole();
};

namespace pdf_kit_internal {

// Sends poppler's messages about broken files to the log's debug lines, once per process.
void quietPopplerMessages();
PdfKitPageGeometry geometryOf(const poppler::page& page);

}  // namespace pdf_kit_internal
