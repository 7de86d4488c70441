/*
 * Lays the pages of a PDF out in a row, page n at n times the view's width, and keeps views just
 * for the current page and its neighbours. Scrolling updates shownPage_ from the offset and then
 * the set of views; a change of width goes the other way and sets the offset from shownPage_. Each
 * page view uses one transform both to draw its page and, inverted, to find the link under a tap.
 */
#include "platform/kits/preview/PreviewPagesView.h"

#include <algorithm>
#include <cmath>

#include "platform/kits/document/internal/CGPDFPageLinks.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITapGestureRecognizer.h"

// document_ is declared before pageCount_ and so initialised first; the count is read from the
// member because the parameter has been moved from.
PreviewPagesView::PreviewPagesView(CGPDFDocumentRef document)
    : document_(std::move(document)), pageCount_(static_cast<long>(CGPDFDocumentGetNumberOfPages(document_))) {
  setPagingEnabled(true);
  setDirectionalLockEnabled(true);
  setAlwaysBounceHorizontal(true);
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  setBackgroundColor(UIColor::colorWithWhite(0.9, 1));
  tap_ = std::make_shared<UITapGestureRecognizer>(
      [this](UIGestureRecognizer& recognizer) { handleTap(static_cast<UITapGestureRecognizer&>(recognizer)); });
  addGestureRecognizer(tap_);
}

PreviewPagesView::~PreviewPagesView() = default;

long PreviewPagesView::currentPage() const {
  const CGFloat width = bounds().size.width;
  // Without a width the offset tells nothing, so the remembered page answers; an empty document
  // gives 0.
  if (width <= 0 || pageCount_ == 0) return std::clamp<long>(shownPage_, 0, std::max<long>(0, pageCount_ - 1));
  // Rounds to the nearer page: at width 400 an offset of 650 is 1.625 pages, so page 2.
  return std::clamp<long>(std::lround(contentOffset().x / width), 0, pageCount_ - 1);
}

void PreviewPagesView::showPage(long page, bool animated) {
  if (page < 0 || page >= pageCount_) return;
  // Remembered before the offset is set, so a call made while the width is still 0 takes effect at
  // the first real layout.
  shownPage_ = page;
  setContentOffset(CGPointMake(page * bounds().size.width, 0), animated);
  layOutPages();
}

std::vector<long> PreviewPagesView::loadedPages() const {
  std::vector<long> pages;
  for (const auto& [page, view] : pages_) pages.push_back(page);
  return pages;
}

void PreviewPagesView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  const CGSize size = bounds().size;
  if (size.width <= 0) return;
  setContentSize(CGSizeMake(size.width * pageCount_, size.height));
  if (size.width != laidOutWidth_) {
    // A new width (a turn of the device): every page moves, the page shown stays.
    laidOutWidth_ = size.width;
    for (auto& [page, view] : pages_) {
      view->setFrame(CGRectMake(page * size.width, 0, size.width, size.height));
      view->setNeedsDisplay();
    }
    // laidOutWidth_ has to be updated before this, or contentOffsetDidChange would ignore the new
    // offset.
    setContentOffset(CGPointMake(shownPage_ * size.width, 0));
  }
  layOutPages();
}

void PreviewPagesView::didMoveToWindow() {
  UIScrollView::didMoveToWindow();
  setNeedsLayout();
}

void PreviewPagesView::contentOffsetDidChange() {
  // Until layout has caught up with a new width, the offset belongs to the old one. Page 2 at
  // width 400 lies at 800, which would read as page 1 at width 800 and overwrite shownPage_.
  if (bounds().size.width <= 0 || laidOutWidth_ != bounds().size.width) return;
  shownPage_ = currentPage();
  layOutPages();
}

void PreviewPagesView::layOutPages() {
  const CGSize size = bounds().size;
  if (size.width <= 0 || pageCount_ == 0) return;
  const long current = currentPage();
  for (auto it = pages_.begin(); it != pages_.end();) {
    if (std::abs(it->first - current) > 1) {
      it->second->removeFromSuperview();
      // erase returns the next element; the erased iterator must not be advanced.
      it = pages_.erase(it);
    } else {
      ++it;
    }
  }
  // With ten pages, page 4 keeps 3 to 5 and page 0 keeps 0 and 1. Views already there are reused.
  for (long page = std::max<long>(0, current - 1); page <= std::min(pageCount_ - 1, current + 1); ++page) {
    if (pages_.count(page)) continue;
    // Pages count from 0 here but from 1 in CGPDFDocument.
    auto view = std::make_shared<PreviewPageView>(CGPDFDocumentGetPage(document_, static_cast<size_t>(page + 1)));
    view->setFrame(CGRectMake(page * size.width, 0, size.width, size.height));
    addSubview(view);
    pages_[page] = view;
  }
}

void PreviewPagesView::handleTap(UITapGestureRecognizer& tap) {
  auto shown = pages_.find(currentPage());
  if (shown == pages_.end() || !linkHandler_) return;
  const std::string url = shown->second->linkAt(tap.locationInView(shown->second.get()));
  if (!url.empty()) linkHandler_(url);
}

PreviewPageView::PreviewPageView(CGPDFPageRef page) : page_(std::move(page)) { setOpaque(false); }

CGAffineTransform PreviewPageView::pageTransform() const {
  // Drawing and link lookup share this transform, so they agree on where things lie. A 400 by 800
  // view leaves an area of 384 by 784.
  const CGRect area = CGRectInset(bounds(), PreviewPagesView::kPageMargin, PreviewPagesView::kPageMargin);
  return CGPDFPageGetDrawingTransform(page_, kCGPDFCropBox, area, 0, true);
}

std::string PreviewPageView::linkAt(CGPoint point) const {
  if (!linksRead_) {
    // Set even if the page turns out to have no links, so the page is searched once, at the first
    // tap.
    linksRead_ = true;
    for (auto& link : cgpdf_internal::linksOfPage(page_)) links_.emplace_back(link.rect, std::move(link.url));
  }
  // Link rectangles are in page space, so the point is taken back there. Where links overlap, the
  // first in the list wins.
  const CGPoint inPage = CGPointApplyAffineTransform(point, CGAffineTransformInvert(pageTransform()));
  for (const auto& [rect, url] : links_) {
    if (CGRectContainsPoint(rect, inPage)) return url;
  }
  return {};
}

void PreviewPageView::drawRect(CGRect) {
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!context || !page_) return;
  const CGAffineTransform transform = pageTransform();
  context->setFillColor(UIColor::whiteColor());
  // The paper is filled in view coordinates, before the page transform joins the context; filling
  // it after concatCTM would apply the transform twice.
  context->fillRect(CGRectApplyAffineTransform(CGPDFPageGetBoxRect(page_, kCGPDFCropBox), transform));
  context->saveGState();
  context->concatCTM(transform);
  CGContextDrawPDFPage(*context, page_);
  context->restoreGState();
}
