#include "platform/kits/pdf/PdfKitDocument.h"

#include <poppler/cpp/poppler-global.h>

#include "platform/core/Log.h"
#include "platform/kits/pdf/PdfKitLimits.h"
#include "platform/kits/pdf/internal/PdfKitDocumentImpl.h"

namespace pdf_kit_internal {

void quietPopplerMessages() {
  static std::once_flag once;
  std::call_once(once, [] {
    poppler::set_debug_error_function([](const std::string& message, void*) { Log::debug("pdf: " + message); },
                                      nullptr);
  });
}

}  // namespace pdf_kit_internal

namespace pdf_kit_document {

// Takes over what poppler opened and decides whether it is a document we serve.
std::unique_ptr<PdfKitDocument::Impl> adopt(std::unique_ptr<PdfKitDocument::Impl> impl, poppler::document* opened) {
  impl->document.reset(opened);
  if (!opened || opened->is_locked()) return impl;
  const int pages = opened->pages();
  if (pages >= 1 && pages <= PdfKitLimits::kMaxPages) impl->pages = pages;
  return impl;
}

poppler::page_box_enum popplerBox(PdfKitBox box) {
  switch (box) {
    case PdfKitBox::Media: return poppler::media_box;
    case PdfKitBox::Crop: return poppler::crop_box;
    case PdfKitBox::Bleed: return poppler::bleed_box;
    case PdfKitBox::Trim: return poppler::trim_box;
    case PdfKitBox::Art: return poppler::art_box;
  }
  return poppler::crop_box;
}

}  // namespace pdf_kit_document

std::unique_ptr<poppler::page> PdfKitDocument::Impl::page(int number) const {
  if (number < 1 || number > pages) return nullptr;
  return std::unique_ptr<poppler::page>(document->create_page(number - 1));
}

PdfKitDocument::PdfKitDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PdfKitDocument::~PdfKitDocument() = default;

std::shared_ptr<PdfKitDocument> PdfKitDocument::openFile(const std::string& path, const std::string& ownerPassword,
                                                         const std::string& userPassword) {
  pdf_kit_internal::quietPopplerMessages();
  auto impl = std::make_unique<Impl>();
  poppler::document* opened = path.empty() ? nullptr : poppler::document::load_from_file(path, ownerPassword, userPassword);
  return std::shared_ptr<PdfKitDocument>(new PdfKitDocument(pdf_kit_document::adopt(std::move(impl), opened)));
}

std::shared_ptr<PdfKitDocument> PdfKitDocument::openCopy(std::span<const uint8_t> bytes,
                                                         const std::string& ownerPassword,
                                                         const std::string& userPassword) {
  return openShared(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()), ownerPassword,
                    userPassword);
}

std::shared_ptr<PdfKitDocument> PdfKitDocument::openShared(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                           const std::string& ownerPassword,
                                                           const std::string& userPassword) {
  pdf_kit_internal::quietPopplerMessages();
  auto impl = std::make_unique<Impl>();
  poppler::document* opened = nullptr;
  if (bytes && !bytes->empty() && static_cast<int64_t>(bytes->size()) <= PdfKitLimits::kMaxBytes) {
    opened = poppler::document::load_from_raw_data(reinterpret_cast<const char*>(bytes->data()),
                                                   static_cast<int>(bytes->size()), ownerPassword, userPassword);
  }
  impl->bytes = std::move(bytes);
  return std::shared_ptr<PdfKitDocument>(new PdfKitDocument(pdf_kit_document::adopt(std::move(impl), opened)));
}

bool PdfKitDocument::isValid() const { return impl_->pages > 0; }

int PdfKitDocument::pageCount() const { return impl_->pages; }

std::optional<PdfKitRect> PdfKitDocument::pageBox(int page, PdfKitBox box) const {
  std::lock_guard lock(impl_->mutex);
  auto p = impl_->page(page);
  if (!p) return std::nullopt;
  const poppler::rectf r = p->page_rect(pdf_kit_document::popplerBox(box));
  return PdfKitRect{r.x(), r.y(), r.width(), r.height()};
}

int PdfKitDocument::pageRotation(int page) const {
  std::lock_guard lock(impl_->mutex);
  auto p = impl_->page(page);
  if (!p) return 0;
  switch (p->orientation()) {
    case poppler::page::landscape: return 90;
    case poppler::page::upside_down: return 180;
    case poppler::page::seascape: return 270;
    case poppler::page::portrait: return 0;
  }
  return 0;
}
