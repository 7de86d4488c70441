/*
 * Opens a PDF with poppler and hands out its pages, either from small PDFs cut out of a long
 * document through its page index or from the whole document. Opening settles the page count;
 * after that a page request goes through Impl::page(), which tries pageFile() first and falls back
 * to whole(). Both keep what they open in Impl, so the public page calls hold its mutex. The last
 * page asked and the last run of pages turned through decide how many pages the next cut file
 * holds.
 */
#include "platform/kits/pdf/PdfKitDocument.h"

#include <poppler/cpp/poppler-global.h>

#include "platform/core/Log.h"
#include "platform/kits/pdf/PdfKitLimits.h"
#include "platform/kits/pdf/internal/PdfKitDocumentImpl.h"

namespace pdf_kit_internal {

// poppler keeps one error function for the whole process, so the first open sets it and later
// opens, on whatever thread, leave it alone.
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

// Documents of fewer pages are read whole: poppler reaches any of their pages quickly.
constexpr int kIndexedFrom = 64;

// The caller owns the result. Bytes win over the path, and their length is checked first because
// poppler takes it as an int. The raw data is not copied, so impl.bytes has to outlive the
// document.
poppler::document* load(const PdfKitDocument::Impl& impl) {
  if (impl.bytes) {
    if (impl.bytes->empty() || static_cast<int64_t>(impl.bytes->size()) > PdfKitLimits::kMaxBytes) return nullptr;
    return poppler::document::load_from_raw_data(reinterpret_cast<const char*>(impl.bytes->data()),
                                                 static_cast<int>(impl.bytes->size()), impl.ownerPassword,
                                                 impl.userPassword);
  }
  return impl.path.empty() ? nullptr : poppler::document::load_from_file(impl.path, impl.ownerPassword, impl.userPassword);
}

// A long document is read page by page when its index can serve it; any other
// is read whole by poppler, which decides whether it is a document we serve.
std::unique_ptr<PdfKitDocument::Impl> open(std::unique_ptr<PdfKitDocument::Impl> impl,
                                           std::unique_ptr<pdf_kit_index::Source> source) {
  if (source) {
    std::string why;
    auto index = pdf_kit_index::PageIndex::open(std::move(source), &why);
    // A short document drops its index here and goes on to the whole read: 63 pages are read
    // whole, 64 use the index.
    if (index && index->pageCount() >= kIndexedFrom) {
      impl->pages = index->pageCount();
      impl->index = std::move(index);
      return impl;
    }
    if (!index) Log::debug("pdf: the document is read whole (" + why + ")");
  }
  poppler::document* opened = impl->whole();
  if (!opened) return impl;
  const int pages = opened->pages();
  if (pages >= 1 && pages <= PdfKitLimits::kMaxPages) impl->pages = pages;
  return impl;
}

}  // namespace pdf_kit_document

poppler::document* PdfKitDocument::Impl::whole() {
  if (!wholeRead) {
    // Set before the load, so a failed or locked document is not tried again: later calls return
    // the nullptr kept in document.
    wholeRead = true;
    poppler::document* opened = pdf_kit_document::load(*this);
    if (opened && opened->is_locked()) {
      delete opened;
      opened = nullptr;
    }
    document.reset(opened);
  }
  return document.get();
}

std::optional<PdfKitDocument::Impl::PageFile> PdfKitDocument::Impl::writePages(int first, int last, std::string& why) {
  auto text = index->pagesFile(first, last, &why);
  if (!text) return std::nullopt;
  PageFile file;
  file.first = first;
  file.last = last;
  file.bytes = std::make_shared<const std::vector<uint8_t>>(text->begin(), text->end());
  // poppler reads the bytes in place: the document keeps a share of them.
  poppler::document* opened = poppler::document::load_from_raw_data(
      reinterpret_cast<const char*>(file.bytes->data()), static_cast<int>(file.bytes->size()));
  // A Page holds only this pointer, and its file may have dropped out of pageFiles by then. The
  // bytes captured in the deleter go after the document that reads them.
  file.document = std::shared_ptr<poppler::document>(opened, [kept = file.bytes](poppler::document* d) { delete d; });
  // The count has to match the range, since page() finds a page by its distance from first: pages
  // 10 to 13 need a file of exactly 4.
  if (!opened || opened->is_locked() || opened->pages() != last - first + 1) {
    why = "poppler cannot read the page on its own";
    return std::nullopt;
  }
  return file;
}

// Finds or makes the cut file that holds a page; nullptr sends page() to the whole document. The
// caller holds the mutex, and the pointer is good only until the next call, which may reorder or
// drop files.
const PdfKitDocument::Impl::PageFile* PdfKitDocument::Impl::pageFile(int number) {
  if (!index || number < 1 || number > pages) return nullptr;
  const int before = lastAsked;
  lastAsked = number;
  for (auto it = pageFiles.begin(); it != pageFiles.end(); ++it) {
    if (number < it->first || number > it->last) continue;
    // The front is the file used last, so the one dropped at the back is the one unused for
    // longest.
    if (it != pageFiles.begin()) {
      PageFile file = std::move(*it);
      pageFiles.erase(it);
      pageFiles.push_front(std::move(file));
    }
    return &pageFiles.front();
  }
  // A page turned to (the one after or before the last asked) comes with the next
  // pages the way the reader turns, in one file: the fonts and pictures they share
  // are read once for them all. Turning on past the end of such a file, the next is
  // twice as long (a reader who reads on reads them all, and each file's document
  // builds its fonts again). A page reached any other way comes alone.
  int first = number, last = number;
  // After a run of pages 10 to 13, asking 14 after 13 or 9 after 10 reads on past its end. The run
  // had 4 pages, so the next asks for 8, pages 14 to 21 or 2 to 9, unless kTurnAheadMost or the
  // end of the document cuts it short.
  const bool onward = turnedLast > 0 && ((number == before + 1 && before == turnedLast) ||
                                         (number == before - 1 && before == turnedFirst));
  const int run = onward ? std::min(kTurnAheadMost, 2 * (turnedLast - turnedFirst + 1)) : kTurnAhead;
  if (number == before + 1) last = std::min(pages, number + run - 1);
  if (number == before - 1) first = std::max(1, number - run + 1);
  std::string why;
  auto file = writePages(first, last, why);
  // A neighbour that cannot be cut out must not cost the asked page its file, so that page is
  // tried alone.
  if (!file && first != last) file = writePages(number, number, why);
  if (!file) {
    Log::debug("pdf: page " + std::to_string(number) + " is read from the whole document (" + why + ")");
    return nullptr;
  }
  // After the fallback to one page both ends are that page, so the next run onward is at most 2
  // long. Pages fetched alone on purpose leave the last run as it was.
  if (first != last) turnedFirst = file->first, turnedLast = file->last;
  pageFiles.push_front(std::move(*file));
  if (pageFiles.size() > kPageFiles) pageFiles.pop_back();
  return &pageFiles.front();
}

PdfKitDocument::Impl::Page PdfKitDocument::Impl::page(int number) {
  Page out;
  if (number < 1 || number > pages) return out;
  if (const PageFile* file = pageFile(number)) {
    out.owner = file->document;
    // create_page() counts from 0: page 12 in a file of pages 10 to 13 is index 2.
    out.page.reset(file->document->create_page(number - file->first));
    return out;
  }
  poppler::document* opened = whole();
  // The count may come from the index, and poppler may find fewer pages in the same document.
  if (!opened || number > opened->pages()) return out;
  out.owner = document;
  out.page.reset(opened->create_page(number - 1));
  return out;
}

PdfKitDocument::PdfKitDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PdfKitDocument::~PdfKitDocument() = default;

std::shared_ptr<PdfKitDocument> PdfKitDocument::openFile(const std::string& path, const std::string& ownerPassword,
                                                         const std::string& userPassword) {
  pdf_kit_internal::quietPopplerMessages();
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->ownerPassword = ownerPassword;
  impl->userPassword = userPassword;
  auto source = path.empty() ? nullptr : pdf_kit_index::Source::ofFile(path);
  return std::shared_ptr<PdfKitDocument>(new PdfKitDocument(pdf_kit_document::open(std::move(impl), std::move(source))));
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
  // A null share becomes empty bytes, so that load() takes its bytes branch and refuses them
  // there.
  impl->bytes = bytes ? std::move(bytes) : std::make_shared<const std::vector<uint8_t>>();
  impl->ownerPassword = ownerPassword;
  impl->userPassword = userPassword;
  const bool readable = !impl->bytes->empty() && static_cast<int64_t>(impl->bytes->size()) <= PdfKitLimits::kMaxBytes;
  auto source = readable ? pdf_kit_index::Source::ofBytes(impl->bytes) : nullptr;
  return std::shared_ptr<PdfKitDocument>(new PdfKitDocument(pdf_kit_document::open(std::move(impl), std::move(source))));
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

std::shared_ptr<const std::vector<uint8_t>> PdfKitDocument::pageFile(int page, int* pageInFile) const {
  std::lock_guard lock(impl_->mutex);
  const Impl::PageFile* file = impl_->pageFile(page);
  // Page 12 in a file of pages 10 to 13 gives 3; 0 goes with the nullptr result.
  if (pageInFile) *pageInFile = file ? page - file->first + 1 : 0;
  return file ? file->bytes : nullptr;
}

std::optional<PdfKitPageGeometry> PdfKitDocument::pageGeometry(int page) const {
  std::lock_guard lock(impl_->mutex);
  auto p = impl_->page(page);
  if (!p) return std::nullopt;
  return pdf_kit_internal::geometryOf(*p);
}
