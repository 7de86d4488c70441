/*
 * Turns one requested page into a picture in two stages: find the PDF document and the page number
 * inside it, then let PDFPageToCGImage size and draw that page. A plain PDF book is opened from
 * its file, while the other supported types first have the page's PDF bytes extracted by
 * libpdf_parser. Both routes take their documents from one process-wide store of recent documents,
 * so requests for neighbouring pages can share one. Failures along the way come back as a null
 * picture.
 */
#include "app/pagebook/screens/images/pdf_parser.h"

#include <atomic>
#include <cmath>

#include <sys/stat.h>

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/RecentDocuments.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "app/pagebook/data/pdfParser/libpdf_parser.h"
#include "platform/kits/pdf/PdfKitLimits.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

namespace pdf_parser_detail {

// The platform documents of the PDFs drawn last: a book's page requests come one
// after another, most of them from the file before.
RecentDocuments<CGPDFDocumentRef>& recentDocuments() {
  static RecentDocuments<CGPDFDocumentRef> documents;
  return documents;
}

// Atomic because pages may be drawn on several threads at once.
std::atomic<uint64_t> pagesDrawn{0};

}  // namespace pdf_parser_detail

uint64_t pdf_parser::pagesDrawn() { return pdf_parser_detail::pagesDrawn.load(); }

std::string pdf_parser::work_dir() const {
  return m_book_info ? BookFolders::workingFolder(*m_book_info) : std::string();
}

CGPDFDocumentRef pdf_parser::createPdfFromSzData(std::vector<uint8_t> bytes) {
  RecentDocuments<CGPDFDocumentRef>::Bytes kept;
  return pdf_parser_detail::recentDocuments().ofBytes(std::move(bytes), kept, [](const auto& shared) {
    // The document is given a vector of its own, built from the shared bytes.
    return CGPDFDocumentCreateWithData(std::vector<uint8_t>(*shared));
  });
}

CGPDFDocumentRef pdf_parser::createPdfFromFile() const {
  if (!m_book_info) return nullptr;
  const book_info& book = *m_book_info;
  const std::string& stem = book.m_n_status == -1 ? book.m_book_name : book.m_fvid;
  // An empty stem would otherwise ask for a file called just ".pdf".
  if (stem.empty()) return nullptr;
  const auto path = BookFolders::bookFile(book, stem + ".pdf");
  struct stat info {};
  if (!path || ::stat(path->c_str(), &info) != 0) return nullptr;
  // The same file, unchanged since it was opened, keeps its document.
  const std::string key = *path + "\n" + std::to_string(info.st_size) + "\n" + std::to_string(info.st_mtim.tv_sec) +
                          "." + std::to_string(info.st_mtim.tv_nsec);
  return pdf_parser_detail::recentDocuments().ofKey(key, 0, [&path] { return CGPDFDocumentCreateWithURL(*path); });
}

// The page is scaled by width alone, and the height follows from the page's proportions. A 600 ×
// 800 page with base width 400 and scale 2 is drawn at about 1.333, giving 800 × 1066 pixels after
// the fraction is cut off. Turned by 90 degrees it counts as 800 × 600, is drawn at 1 and gives
// 800 × 600.
std::shared_ptr<UIImage> pdf_parser::PDFPageToCGImage(size_t pageNumber, const CGPDFDocumentRef& document,
                                                      CGSize baseSize, CGFloat scale) {
  const CGPDFPageRef page = CGPDFDocumentGetPage(document, pageNumber);
  if (!page) return nullptr;
  const int angle = CGPDFPageGetRotationAngle(page);
  const CGRect media = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
  // A quarter turn swaps the sides of the box, so the base width is measured against the side that
  // ends up horizontal.
  const bool turned = angle == 90 || angle == 270 || angle == -90;
  const CGFloat boxWidth = turned ? media.size.height : media.size.width;
  const CGFloat boxHeight = turned ? media.size.width : media.size.height;
  // Written as a negated comparison so that a NaN side is refused along with zero and negative
  // ones.
  if (!(boxWidth > 0) || !(boxHeight > 0)) return nullptr;
  const float drawingScale = static_cast<float>(baseSize.width / boxWidth) * static_cast<float>(scale);
  const double width = boxWidth * drawingScale, height = boxHeight * drawingScale;
  // Has to come before the casts below: converting a non-finite or far too large double to an
  // integer is undefined behaviour.
  if (!std::isfinite(width) || !std::isfinite(height) || width > PdfKitLimits::kMaxRasterSide ||
      height > PdfKitLimits::kMaxRasterSide) {
    return nullptr;
  }
  const auto pixelsWide = static_cast<int64_t>(width), pixelsHigh = static_cast<int64_t>(height);
  if (!PdfKitLimits::acceptRaster(pixelsWide, pixelsHigh)) return nullptr;
  // The context scale is 1 because `scale` is already part of drawingScale; one unit is one pixel
  // here.
  UIGraphicsBeginImageContextWithOptions(
      CGSizeMake(static_cast<CGFloat>(pixelsWide), static_cast<CGFloat>(pixelsHigh)), false, 1);
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!context) {
    // The begin call above must be matched even when no context came of it.
    UIGraphicsEndImageContext();
    return nullptr;
  }
  // The page space is top-down; the drawing transform turns the page by its rotation
  // and fills the picture with it.
  context->concatCTM(CGPDFPageGetDrawingTransform(page, kCGPDFMediaBox, CGRectMake(0, 0, width, height), 0, false));
  CGContextDrawPDFPage(*context, page);
  auto picture = UIGraphicsTakeImageAndEndImageContext();
  if (picture) pdf_parser_detail::pagesDrawn.fetch_add(1);
  return picture;
}

std::shared_ptr<UIImage> pdf_parser::parsePDF(const pageinfo* info, CGSize baseSize, CGFloat scale) {
  if (!info || !m_book_info) return nullptr;
  const book_info& book = *m_book_info;
  const int32_t type = book.m_n_bookType;
  if (type == book_info::kTypePdf) {
    // currentNo counts from 0 and PDF pages from 1, so currentNo 0 draws the first page.
    return PDFPageToCGImage(static_cast<size_t>(info->currentNo + 1), createPdfFromFile(), baseSize, scale);
  }
  if (type != book_info::kTypeRuleNamedFolder && type != book_info::kTypePdzRuleNamed) return nullptr;
  // Only a rule-named PDZ book with source 0 is read from its container; the others are read from
  // the file named by the page's currentFile.
  const bool inContainer = type == book_info::kTypePdzRuleNamed && book.m_n_book_source == 0;
  const auto path = inContainer ? BookFolders::containerFile(book) : BookFolders::bookFile(book, info->currentFile);
  if (!path) return nullptr;
  libpdf_parser reader;
  reader.startPdf(path->c_str(), nullptr, nullptr);
  std::vector<uint8_t> bytes;
  int64_t length = 0, pageInFile = 0;
  // The request names a page by number and page type; the reader answers with the PDF bytes and
  // the position of the page within them, which need not equal the requested number.
  const int found = reader.getSpecifiedPage_pdf(info->currentNo + 1, info->currentPageType, length, bytes, pageInFile);
  // Closed before the result is tested, so both outcomes end the reader; `bytes` is a local vector
  // and stays valid.
  reader.endPdf();
  // Positions start at 1. A negative one would become a huge number in the cast to size_t below.
  if (!found || pageInFile < 1) return nullptr;
  return PDFPageToCGImage(static_cast<size_t>(pageInFile), createPdfFromSzData(std::move(bytes)), baseSize, scale);
}

// Needs no book: the bytes are the whole PDF, so the page is taken directly by its number.
std::shared_ptr<UIImage> pdf_parser::parsePDF(const pageinfo* info, std::vector<uint8_t> data, CGSize baseSize,
                                              CGFloat scale) {
  if (!info) return nullptr;
  return PDFPageToCGImage(static_cast<size_t>(info->currentNo + 1), createPdfFromSzData(std::move(data)), baseSize,
                          scale);
}
