#pragma once

#include <memory>

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

class LoadMoreTableFooterView;
class UIActivityIndicatorView;
class UIImageView;
class UILabel;
class UIScrollView;

class LoadMoreTableFooterDelegate {
 public:
  virtual ~LoadMoreTableFooterDelegate() = default;
  // Load the next page now.
  virtual void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) = 0;
};

// A footer below the last row of a table that loads the next page when the list is
// pulled up beyond its end, while the finger is still down or on release. The owner
// forwards its table's scrolling and reports the page's arrival.
class LoadMoreTableFooterView : public UIView {
 public:
  enum State { kPulling = 0, kNormal = 1, kLoading = 2 };
  static constexpr const char* kNormalText = "上拉查看更多";
  static constexpr const char* kPullingText = "松开即可刷新";
  static constexpr const char* kLoadingText = "加载中...";

  explicit LoadMoreTableFooterView(CGRect frame);
  ~LoadMoreTableFooterView() override;

  void layoutSubviews() override;
  // Content height - (offset + the smaller of the view's and the content's height):
  // negative while the list is pulled up beyond its end.
  static CGFloat scrollViewOffsetFromBottom(const UIScrollView& s);
  // The empty height below content shorter than the view.
  static CGFloat visibleTableHeightDiffWithBoundsHeight(const UIScrollView& s);
  void setState(int state);
  using UIView::setBackgroundColor;
  // Nothing: clear, grey (102, 102, 102) text and the blue arrow.
  void setBackgroundColor(std::optional<UIColor> background, std::optional<UIColor> text, UIImagePtr arrow);
  void loadMoreScrollViewDidScroll(UIScrollView& s);
  void startAnimatingWithScrollView(UIScrollView& s);
  void loadMoreScrollViewDidEndDragging(UIScrollView& s);
  void loadMoreScrollViewDataSourceDidFinishedLoading(UIScrollView& s);
  // A 30-point footer just below the list's rows (or its bottom edge when they are
  // fewer), done loading, shown and pulling; or hidden and not pulling.
  void showBelowRowsOf(UIScrollView& list);
  void hideAndDisable();

  int state() const { return state_; }
  bool isLoading() const { return isLoading_; }
  std::shared_ptr<LoadMoreTableFooterDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate> d) { delegate_ = std::move(d); }
  bool enable() const { return enable_; }
  void setEnable(bool on) { enable_ = on; }
  int pullAreaHeight() const { return pullAreaHeight_; }
  void setPullAreaHeight(int h) { pullAreaHeight_ = h; }
  int pullTriggerHeight() const { return pullTriggerHeight_; }
  void setPullTriggerHeight(int h) { pullTriggerHeight_ = h; }
  UILabel& statusLabel() const { return *statusLabel_; }
  UIImageView& arrowImage() const { return *arrowImage_; }
  UIActivityIndicatorView& activityView() const { return *activityView_; }

 private:
  void trigger(UIScrollView& s);

  std::weak_ptr<LoadMoreTableFooterDelegate> delegate_;
  int state_ = -1;
  std::shared_ptr<UILabel> statusLabel_;
  std::shared_ptr<UIImageView> arrowImage_;
  std::shared_ptr<UIActivityIndicatorView> activityView_;
  bool isLoading_ = false;
  bool enable_ = true;
  int pullAreaHeight_ = 0;
  int pullTriggerHeight_ = 0;
};
