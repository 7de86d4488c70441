#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CGGeometry.h"

class CGContext;

// The platform's PDF documents and page drawing, on poppler.
//
// Page space is the views' own: points, y growing downwards, the origin at the top-
// left corner of the page's media box, before the page's rotation. Box rectangles are
// given in it (the media box is always at the origin), CGContextDrawPDFPage draws the
// page into it upright as the file lays it out, and CGPDFPageGetDrawingTransform maps
// it onto a rectangle of a context with the page's rotation applied, the way the
// page is meant to be seen.
//
// A document that poppler cannot read, that is encrypted (a password it does not
// have), or that announces no page or more than the PDF kit's page cap is no
// document: the functions give nullptr, 0 and empty values for it.

class CGPDFDocument;
class CGPDFPage;
using CGPDFDocumentRef = std::shared_ptr<const CGPDFDocument>;
// A page keeps its document open.
using CGPDFPageRef = std::shared_ptr<const CGPDFPage>;

enum CGPDFBox { kCGPDFMediaBox = 0, kCGPDFCropBox = 1, kCGPDFBleedBox = 2, kCGPDFTrimBox = 3, kCGPDFArtBox = 4 };

// A file address ("file:///…", percent-encoded) or a plain absolute path.
CGPDFDocumentRef CGPDFDocumentCreateWithURL(const std::string& url);
// PDF bytes held in memory (taken over, not copied again).
CGPDFDocumentRef CGPDFDocumentCreateWithData(std::vector<uint8_t> bytes);

size_t CGPDFDocumentGetNumberOfPages(const CGPDFDocumentRef& document);
// Pages count from 1; nullptr for 0 and beyond the last page.
CGPDFPageRef CGPDFDocumentGetPage(const CGPDFDocumentRef& document, size_t pageNumber);

size_t CGPDFPageGetPageNumber(const CGPDFPageRef& page);
CGPDFDocumentRef CGPDFPageGetDocument(const CGPDFPageRef& page);
// A box the page does not state is the one PDF puts in its place (the media box for
// the crop box, the crop box for the others); CGRectNull without a page.
CGRect CGPDFPageGetBoxRect(const CGPDFPageRef& page, CGPDFBox box);
// The page's rotation: 0, 90, 180 or 270 degrees, clockwise as the page is viewed.
int CGPDFPageGetRotationAngle(const CGPDFPageRef& page);

// The transform from page space that shows the box in `rect`: turned clockwise by the
// page's rotation plus `rotate` (a multiple of 90; other values count as 0), scaled to
// fill the rectangle (up or down; with the aspect ratio kept, by the smaller factor
// and centred). The identity without a page or for an empty box or rectangle.
CGAffineTransform CGPDFPageGetDrawingTransform(const CGPDFPageRef& page, CGPDFBox box, CGRect rect, int rotate,
                                               bool preserveAspectRatio);

// Draws the page's content (clipped to its crop box) in page space at the context's
// current transform and alpha. Paper is not painted: what the page leaves blank stays
// as it was.
void CGContextDrawPDFPage(CGContext& context, const CGPDFPageRef& page);
