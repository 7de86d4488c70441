#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/document/CGPDFDocument.h"
#include "platform/core/CGGeometry.h"

class UIImage;
class book_info;
class pageinfo;

// Draws a page of a PDF-based page book (book types 1 and 3: the page's PDF comes
// from the PDF-based book reader) or of a plain PDF book (type 10) into a picture
// whose width is the base width times the scale; the base height is not used. One
// renderer serves one page request.
class pdf_parser {
 public:
  std::shared_ptr<book_info> m_book_info;
  void setM_book_info(std::shared_ptr<book_info> book) { m_book_info = std::move(book); }

  // Page `info->currentNo` + 1 of its type; nothing for another book type or on any failure.
  std::shared_ptr<UIImage> parsePDF(const pageinfo* info, CGSize baseSize, CGFloat scale);
  // Page `info->currentNo` + 1 of a PDF held in memory.
  std::shared_ptr<UIImage> parsePDF(const pageinfo* info, std::vector<uint8_t> data, CGSize baseSize, CGFloat scale);
  // Page `pageNumber` (from 1) turned as it is meant to be seen, at (base width / the
  // shown box width) × scale; nothing when there is no such page or the picture
  // would pass the PDF kit's raster limits.
  static std::shared_ptr<UIImage> PDFPageToCGImage(size_t pageNumber, const CGPDFDocumentRef& document,
                                                   CGSize baseSize, CGFloat scale);
  // The pictures PDFPageToCGImage has made in this process so far (on any thread).
  static uint64_t pagesDrawn();
  // Over the bytes (taken over, not copied).
  static CGPDFDocumentRef createPdfFromSzData(std::vector<uint8_t> bytes);
  // The book's PDF file: <m_file_dir>/<the book's name for an imported book, else its id>.pdf.
  CGPDFDocumentRef createPdfFromFile() const;
  std::string work_dir() const;
};
