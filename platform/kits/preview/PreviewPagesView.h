#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/kits/document/CGPDFDocument.h"
#include "platform/ui/UIScrollView.h"

class PreviewPageView;
class UITapGestureRecognizer;

// The pages of a PDF side by side in a paging scroll view, one page a screen: a swipe
// turns one page. Only the page shown and its neighbours have views; each draws its
// page fitted into the view on white paper. A tap on a web link of the page hands
// its address to the link handler.
class PreviewPagesView : public UIScrollView {
 public:
  static constexpr CGFloat kPageMargin = 8;  // between the page and the view's edges

  explicit PreviewPagesView(CGPDFDocumentRef document);
  ~PreviewPagesView() override;

  const CGPDFDocumentRef& document() const { return document_; }
  long pageCount() const { return pageCount_; }
  // The page shown (from 0).
  long currentPage() const;
  void showPage(long page, bool animated);
  // The views that exist now, by page (from 0).
  std::vector<long> loadedPages() const;

  using LinkHandler = std::function<void(const std::string& url)>;
  void setLinkHandler(LinkHandler handler) { linkHandler_ = std::move(handler); }

  void layoutSubviews() override;
  void didMoveToWindow() override;

 protected:
  void contentOffsetDidChange() override;

 private:
  void layOutPages();
  void handleTap(UITapGestureRecognizer& tap);

  CGPDFDocumentRef document_;
  long pageCount_ = 0;
  CGFloat laidOutWidth_ = 0;
  long shownPage_ = 0;  // kept across size changes
  std::map<long, std::shared_ptr<PreviewPageView>> pages_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
  LinkHandler linkHandler_;
};

// One page: the page fitted into the view inside the margin, on white paper, over the
// view's own background.
class PreviewPageView : public UIView {
 public:
  explicit PreviewPageView(CGPDFPageRef page);
  const CGPDFPageRef& page() const { return page_; }
  // The transform from page space to this view's coordinates.
  CGAffineTransform pageTransform() const;
  // The address of the web link at a point of the view, if any.
  std::string linkAt(CGPoint point) const;
  void drawRect(CGRect rect) override;

 private:
  CGPDFPageRef page_;
  mutable bool linksRead_ = false;
  mutable std::vector<std::pair<CGRect, std::string>> links_;
};
