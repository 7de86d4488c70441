#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

class UIImageView;

// The full-screen guide: five pictures to swipe through, laid by a screen over its
// own view; a tap on the last page, or a drag well past it, slides it away. Pictures
// are read from their files when a page comes next to the one shown.
class UserGuideView : public UIView, public UIScrollViewDelegate {
 public:
  static constexpr int kPageCount = 5;
  static constexpr double kLeaveDistance = 40;

  static std::shared_ptr<UserGuideView> create(CGRect frame);
  explicit UserGuideView(CGRect frame);
  ~UserGuideView() override;

  // The guide pages' rule: the page to prepare after a move from `lastOffset` to
  // `offset` (the next one forward, the previous one backward); -1 for a negative offset.
  static int pageToPrepare(double offset, double lastOffset, double width, int pageCount);
  // A picture of the resources read from its file ("<name>.png"), without the image cache.
  static UIImagePtr guidePicture(const std::string& name);

  void animate();
  void reSetContentOffsetLastPage();
  void enterInto();

  UIScrollView& scrollView() const { return *scrollView_; }
  UIImageView& pageView(int page) const { return *pages_[static_cast<size_t>(page)]; }
  bool isPageLoaded(int page) const;

  void layoutSubviews() override;
  void scrollViewDidScroll(UIScrollView& scroll) override;
  void scrollViewDidEndDragging(UIScrollView& scroll, bool willDecelerate) override;

 private:
  void setup();
  void loadPage(int page);

  std::shared_ptr<UIScrollView> scrollView_;
  std::vector<std::shared_ptr<UIImageView>> pages_;
  double lastOffset_ = 0;
  bool leaving_ = false;
};
