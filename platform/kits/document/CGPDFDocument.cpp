/*
 * Answers questions about PDF pages and draws them into a Cairo context. Page counts, boxes and
 * rotation come from the PDF kit, while drawing and link areas go through poppler-glib, which is
 * opened on first need and used under the document's mutex. Rectangles leave here in page space:
 * the origin is the media box's top-left corner and y runs down. A page holds a share of its
 * document, so the document stays open as long as one of its pages is in use.
 */
#include "platform/kits/document/CGPDFDocument.h"

#include <cairo.h>
#include <poppler/glib/poppler.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>

#include "platform/kits/document/FileURL.h"
#include "platform/kits/document/internal/CGPDFPageLinks.h"
#include "platform/kits/pdf/PdfKitDocument.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/CGContextCairo.h"

// One open PDF: the PDF kit's document answers the questions (pages, boxes,
// rotation); poppler-glib, opened on the first drawing, draws into Cairo.
class CGPDFDocument {
 public:
  CGPDFDocument(std::shared_ptr<PdfKitDocument> kit, std::string path, std::shared_ptr<const std::vector<uint8_t>> bytes)
      : kit_(std::move(kit)), path_(std::move(path)), bytes_(std::move(bytes)) {}
  ~CGPDFDocument() {
    if (glib_) g_object_unref(glib_);
    if (pageGlib_) g_object_unref(pageGlib_);
  }
  CGPDFDocument(const CGPDFDocument&) = delete;
  CGPDFDocument& operator=(const CGPDFDocument&) = delete;

  const PdfKitDocument& kit() const { return *kit_; }

  // Runs `use` with the poppler-glib page (from 1), one caller at a time; false when
  // poppler-glib does not open the document or the page. A page the kit reads on its
  // own is drawn from the page file that holds it.
  bool withPopplerPage(size_t number, const std::function<void(PopplerPage*)>& use) const {
    // Held while `use` runs, so `use` must not come back here for the same document: the mutex is
    // not recursive and would deadlock.
    std::lock_guard lock(mutex_);
    if (number < 1 || number > static_cast<size_t>(kit_->pageCount())) return false;
    PopplerDocument* document = nullptr;
    int index = static_cast<int>(number - 1);
    int inFile = 0;
    // inFile is the page's number within its own file, from 1. If page 7 is the second page of its
    // file, inFile is 2 and poppler's index is 1.
    if (auto file = kit_->pageFile(static_cast<int>(number), &inFile)) {
      // Compared by pointer. Keeping the file in pageBytes_ prevents its address from being reused
      // by another file, and pages from the same file share one open document.
      if (file != pageBytes_) {
        if (pageGlib_) g_object_unref(pageGlib_);
        pageBytes_ = file;
        pageGlib_ = open(file);
      }
      document = pageGlib_;
      index = inFile - 1;
    } else {
      if (!opened_) {
        // Set before the attempt, so a document poppler cannot open is tried once and not at every
        // drawing.
        opened_ = true;
        glib_ = bytes_ ? open(bytes_) : openPath();
      }
      document = glib_;
    }
    // Poppler's own count is checked too, as it may differ from the kit's.
    if (!document || index >= poppler_document_get_n_pages(document)) return false;
    PopplerPage* page = poppler_document_get_page(document, index);
    if (!page) return false;
    use(page);
    g_object_unref(page);
    return true;
  }

 private:
  static PopplerDocument* open(const std::shared_ptr<const std::vector<uint8_t>>& shared) {
    // poppler reads the shared bytes in place; the GBytes keeps a share of them.
    auto* keep = new std::shared_ptr<const std::vector<uint8_t>>(shared);
    GBytes* bytes = g_bytes_new_with_free_func(shared->data(), shared->size(), [](gpointer share) {
      delete static_cast<std::shared_ptr<const std::vector<uint8_t>>*>(share);
    }, keep);
    // No password is given and no error is asked for, so a failure shows as null alone.
    PopplerDocument* document = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    g_bytes_unref(bytes);
    return document;
  }

  PopplerDocument* openPath() const {
    // The conversion needs an absolute path; a relative one gives null, and then nothing is drawn.
    gchar* uri = g_filename_to_uri(path_.c_str(), nullptr, nullptr);
    if (!uri) return nullptr;
    PopplerDocument* document = poppler_document_new_from_file(uri, nullptr, nullptr);
    g_free(uri);
    return document;
  }

  std::shared_ptr<PdfKitDocument> kit_;
  std::string path_;
  // Null when the document was opened by path; it decides how poppler opens it.
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  // Guards the mutable members below, which change inside const calls.
  mutable std::mutex mutex_;
  mutable bool opened_ = false;
  mutable PopplerDocument* glib_ = nullptr;
  // The last page file drawn from (the pages it holds share poppler's fonts).
  mutable std::shared_ptr<const std::vector<uint8_t>> pageBytes_;
  mutable PopplerDocument* pageGlib_ = nullptr;
};

// One page with its geometry copied at creation, so questions about boxes and rotation need
// neither poppler nor the lock.
class CGPDFPage {
 public:
  CGPDFDocumentRef document;
  size_t number = 0;
  PdfKitPageGeometry geometry;  // in the PDF's own space

  const PdfKitRect& box(CGPDFBox which) const {
    // The position in the table is the CGPDFBox value, so the order matters. Values outside it are
    // clamped: -1 reads as Media and 7 as Art.
    constexpr PdfKitBox kBoxes[] = {PdfKitBox::Media, PdfKitBox::Crop, PdfKitBox::Bleed, PdfKitBox::Trim,
                                    PdfKitBox::Art};
    return geometry.box(kBoxes[std::clamp<int>(which, 0, 4)]);
  }
  // A rectangle of the PDF's own space (y up) in page space.
  CGRect inPageSpace(const PdfKitRect& r) const {
    const PdfKitRect& media = geometry.media;
    // Flips y against the media box's top edge. With a media box of 612 by 792 at the origin, a
    // rectangle at y 700 and 20 high lands at 792 - 720 = 72.
    return CGRectMake(r.x - media.x, (media.y + media.height) - (r.y + r.height), r.width, r.height);
  }
};

namespace cgpdf_document {

CGPDFDocumentRef adopt(std::shared_ptr<PdfKitDocument> kit, std::string path,
                       std::shared_ptr<const std::vector<uint8_t>> bytes) {
  if (!kit->isValid()) return nullptr;
  return std::make_shared<const CGPDFDocument>(std::move(kit), std::move(path), std::move(bytes));
}

// The remainder keeps the sign in C++, hence the second step: -90 becomes 270, and 450 becomes 90.
int normalizedAngle(int degrees) { return ((degrees % 360) + 360) % 360; }

// poppler-glib draws the crop box turned by the page's rotation, its top-left corner
// at the origin, y down (points). The matrix from there to page space.
cairo_matrix_t popplerToPageSpace(const CGPDFPage& page) {
  const PdfKitRect& c = page.geometry.crop;
  const PdfKitRect& m = page.geometry.media;
  const double cx1 = c.x, cy1 = c.y, cx2 = c.x + c.width, cy2 = c.y + c.height;
  cairo_matrix_t fromPdf;  // PDF space to poppler's space
  // Each case sends the corner that is shown top left to the origin. At 90 that is the crop box's
  // bottom-left corner; for a 612 by 792 crop at the origin, PDF point (0, 792) goes to (792, 0),
  // the top right of the turned page.
  switch (page.geometry.rotation) {
    case 90: cairo_matrix_init(&fromPdf, 0, 1, 1, 0, -cy1, -cx1); break;
    case 180: cairo_matrix_init(&fromPdf, -1, 0, 0, 1, cx2, -cy1); break;
    case 270: cairo_matrix_init(&fromPdf, 0, -1, -1, 0, cy2, cx2); break;
    default: cairo_matrix_init(&fromPdf, 1, 0, 0, -1, -cx1, cy2);
  }
  cairo_matrix_t toPage;  // PDF space to page space
  cairo_matrix_init(&toPage, 1, 0, 0, -1, -m.x, m.y + m.height);
  cairo_matrix_t result = fromPdf;
  cairo_matrix_invert(&result);
  // Cairo applies the first matrix first: from poppler's space back to PDF space, then on to page
  // space.
  cairo_matrix_multiply(&result, &result, &toPage);
  return result;
}

// A clockwise quarter turn `quarters` times, exact.
CGAffineTransform quarterTurns(int quarters) {
  // With y down, one turn sends (1, 0) to (0, 1), so right becomes down. The mask wraps the count,
  // so 4 turns are none.
  switch (quarters & 3) {
    case 1: return CGAffineTransformMake(0, 1, -1, 0, 0, 0);
    case 2: return CGAffineTransformMake(-1, 0, 0, -1, 0, 0);
    case 3: return CGAffineTransformMake(0, -1, 1, 0, 0, 0);
    default: return CGAffineTransformIdentity;
  }
}

}  // namespace cgpdf_document

CGPDFDocumentRef CGPDFDocumentCreateWithURL(const std::string& url) {
  auto path = FileURL::path(url);
  if (!path) return nullptr;
  // Without bytes, poppler opens the path itself at the first drawing, so the file still has to be
  // there then.
  return cgpdf_document::adopt(PdfKitDocument::openFile(*path), *path, nullptr);
}

CGPDFDocumentRef CGPDFDocumentCreateWithData(std::vector<uint8_t> bytes) {
  // The kit and poppler read the same buffer, so the PDF is held in memory once.
  auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return cgpdf_document::adopt(PdfKitDocument::openShared(shared), {}, shared);
}

size_t CGPDFDocumentGetNumberOfPages(const CGPDFDocumentRef& document) {
  return document ? static_cast<size_t>(document->kit().pageCount()) : 0;
}

CGPDFPageRef CGPDFDocumentGetPage(const CGPDFDocumentRef& document, size_t pageNumber) {
  if (!document || pageNumber < 1 || pageNumber > CGPDFDocumentGetNumberOfPages(document)) return nullptr;
  auto page = std::make_shared<CGPDFPage>();
  // A page within the count can still have no readable geometry, and then there is no page.
  auto geometry = document->kit().pageGeometry(static_cast<int>(pageNumber));
  if (!geometry) return nullptr;
  page->document = document;
  page->number = pageNumber;
  page->geometry = *geometry;
  return page;
}

size_t CGPDFPageGetPageNumber(const CGPDFPageRef& page) { return page ? page->number : 0; }

CGPDFDocumentRef CGPDFPageGetDocument(const CGPDFPageRef& page) { return page ? page->document : nullptr; }

CGRect CGPDFPageGetBoxRect(const CGPDFPageRef& page, CGPDFBox box) {
  return page ? page->inPageSpace(page->box(box)) : CGRectNull;
}

int CGPDFPageGetRotationAngle(const CGPDFPageRef& page) { return page ? page->geometry.rotation : 0; }

// Fits a box into `rect`, centred and turned by the page's rotation plus `rotate`. A 612 by 792
// box at 90 shows as 792 by 612; in a 396 by 396 rect with the ratio kept, both scales are 0.5 and
// 45 stays free above and below.
CGAffineTransform CGPDFPageGetDrawingTransform(const CGPDFPageRef& page, CGPDFBox box, CGRect rect, int rotate,
                                               bool preserveAspectRatio) {
  if (!page) return CGAffineTransformIdentity;
  const CGRect b = CGPDFPageGetBoxRect(page, box);
  rect = CGRectStandardize(rect);
  // Guards the divisions below; an empty box or target gives the identity.
  if (b.size.width <= 0 || b.size.height <= 0 || rect.size.width <= 0 || rect.size.height <= 0) {
    return CGAffineTransformIdentity;
  }
  // An extra angle that is not a multiple of 90 is ignored: 45 on a page turned by 90 leaves 90,
  // while -90 gives 0.
  const int angle = cgpdf_document::normalizedAngle(page->geometry.rotation + (rotate % 90 == 0 ? rotate : 0));
  const bool turned = angle % 180 != 0;
  const CGFloat shownWidth = turned ? b.size.height : b.size.width;
  const CGFloat shownHeight = turned ? b.size.width : b.size.height;
  CGFloat sx = rect.size.width / shownWidth, sy = rect.size.height / shownHeight;
  if (preserveAspectRatio) sx = sy = std::min(sx, sy);
  // The order matters: the box's centre goes to the origin so that the turn happens around it, and
  // scaling follows the turn because sx and sy are measured on the turned box.
  CGAffineTransform t = CGAffineTransformMakeTranslation(-CGRectGetMidX(b), -CGRectGetMidY(b));
  t = CGAffineTransformConcat(t, cgpdf_document::quarterTurns(angle / 90));
  t = CGAffineTransformConcat(t, CGAffineTransformMakeScale(sx, sy));
  return CGAffineTransformConcat(t, CGAffineTransformMakeTranslation(CGRectGetMidX(rect), CGRectGetMidY(rect)));
}

void CGContextDrawPDFPage(CGContext& context, const CGPDFPageRef& page) {
  if (!page) return;
  cairo_t* cr = CGContextGetCairoForDrawing(context);
  const cairo_matrix_t toPage = cgpdf_document::popplerToPageSpace(*page);
  const double alpha = context.alpha();
  page->document->withPopplerPage(page->number, [&](PopplerPage* popplerPage) {
    cairo_save(cr);
    // Added to the context's current transform, so the caller's placement, such as the drawing
    // transform above, still applies.
    cairo_transform(cr, &toPage);
    // The page is drawn into a group and faded as a whole; fading its items one by one would let
    // overlapping ones show through each other.
    if (alpha < 1) cairo_push_group(cr);
    poppler_page_render(popplerPage, cr);
    if (alpha < 1) {
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
  });
}

namespace cgpdf_internal {

std::vector<PageLink> linksOfPage(const CGPDFPageRef& page) {
  std::vector<PageLink> links;
  if (!page) return links;
  const PdfKitRect& crop = page->geometry.crop;
  page->document->withPopplerPage(page->number, [&](PopplerPage* popplerPage) {
    double width = 0, height = 0;  // the crop box as shown (turned)
    poppler_page_get_size(popplerPage, &width, &height);
    GList* mappings = poppler_page_get_link_mapping(popplerPage);
    for (GList* item = mappings; item; item = item->next) {
      auto* mapping = static_cast<PopplerLinkMapping*>(item->data);
      // Links to places inside the document and other actions are left out, as just web-style URIs
      // are reported.
      if (!mapping->action || mapping->action->type != POPPLER_ACTION_URI || !mapping->action->uri.uri) continue;
      // poppler-glib gives the area turned with the page, y up, from the crop box's
      // corner; back to the crop box's own space.
      const PopplerRectangle& a = mapping->area;
      const double aw = a.x2 - a.x1, ah = a.y2 - a.y1;
      double x1 = a.x1, y1 = a.y1, w = aw, h = ah;
      // At 90 a crop of 612 by 792 shows as 792 by 612. An area with x 100 to 200 and y 500 to 520
      // becomes y1 = 100, h = 100, w = 20 and x1 = 612 - 500 - 20 = 92.
      switch (page->geometry.rotation) {
        case 90: y1 = a.x1; h = aw; w = ah; x1 = (height - a.y1) - w; break;
        case 180: x1 = (width - a.x1) - aw; y1 = (height - a.y1) - ah; break;
        case 270: h = aw; w = ah; y1 = (width - a.x1) - h; x1 = a.y1; break;
        default: break;
      }
      // Adding the crop box's corner gives PDF space, which inPageSpace expects.
      const PdfKitRect inPdf{x1 + crop.x, y1 + crop.y, w, h};
      links.push_back({page->inPageSpace(inPdf), mapping->action->uri.uri});
    }
    poppler_page_free_link_mapping(mappings);
    std::reverse(links.begin(), links.end());  // poppler lists them last first
  });
  return links;
}

}  // namespace cgpdf_internal
