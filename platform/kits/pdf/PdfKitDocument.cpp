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

PdfKitPageGeometry geometryOf(const poppler::page& page) {
  auto rect = [&](poppler::page_box_enum box) {
    const poppler::rectf r = page.page_rect(box);
    return PdfKitRect{r.x(), r.y(), r.width(), r.height()};
  };
  PdfKitPageGeometry geometry{rect(poppler::media_box), rect(poppler::crop_box), rect(poppler::bleed_box),
                              rect(poppler::trim_box), rect(poppler::art_box), 0};
  switch (page.orientation()) {
    case poppler::page::landscape: geometry.rotation = 90; break;
    case poppler::page::upside_down: geometry.rotation = 180; break;
    case poppler::page::seascape: geometry.rotation = 270; break;
    case poppler::page::portrait: break;
  }
  return geometry;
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

const PdfKitRect& PdfKitPageGeometry::box(PdfKitBox which) const {
  switch (which) {
    case PdfKitBox::Media: return media;
    case PdfKitBox::Crop: return crop;
    case PdfKitBox::Bleed: return bleed;
    case PdfKitBox::Trim: return trim;
    case PdfKitBox::Art: return art;
  }
  return crop;
}

std::optional<PdfKitPageGeometry> PdfKitDocument::pageGeometry(int page) const {
  std::lock_guard lock(impl_->mutex);
  auto p = impl_->page(page);
  if (!p) return std::nullopt;
  return pdf_kit_internal::geometryOf(*p);
}
