#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

class HotBookCellContent;
class HotBookItem;

// Both operations are required.
class HotBookCellContentDelegate {
 public:
  virtual ~HotBookCellContentDelegate() = default;
  virtual int64_t numberOfItemsInContent(HotBookCellContent& content) = 0;
  // The item view of that data index, preferably one from getReuseableItem().
  virtual std::shared_ptr<HotBookItem> itemAtIndex(HotBookCellContent& content, int64_t index) = 0;
};

// A horizontal strip of book items between an optional header and footer. It lays
// its items out once (again after prepareToReuse), keeps at most six item views
// alive while the user scrolls and hands views that left the strip back for reuse.
class HotBookCellContent : public UIView, public UIScrollViewDelegate {
  struct Passkey {};

 public:
  static constexpr size_t kMaxLiveItems = 6;
  static constexpr CGFloat kMargin = 10;
  static constexpr CGFloat kGap = 15;

  static std::shared_ptr<HotBookCellContent> create(CGRect frame);
  HotBookCellContent(Passkey, CGRect frame);
  ~HotBookCellContent() override;

  size_t itemCount() const { return liveItems_.size(); }
  std::shared_ptr<HotBookItem> getReuseableItem();
  void prepareToReuse();
  // The data index of the live item that is or holds `view`; nothing otherwise.
  std::optional<int64_t> indexOfViewOrSubView(const UIView* view) const;

  void layoutSubviews() override;
  void layoutItems();
  void displayItemsBeforeIndex(int64_t index);
  void displayItemsAfterIndex(int64_t index);
  void scrollViewDidScroll(UIScrollView& scrollView) override;

  const std::optional<NSIndexPath>& indexPath() const { return indexPath_; }
  void setIndexPath(std::optional<NSIndexPath> path) { indexPath_ = std::move(path); }
  UIView* headerView() const { return headerView_.get(); }
  void setHeaderView(std::shared_ptr<UIView> view);
  UIView* footerView() const { return footerView_.get(); }
  void setFooterView(std::shared_ptr<UIView> view);
  std::shared_ptr<HotBookCellContentDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<HotBookCellContentDelegate> delegate) { delegate_ = std::move(delegate); }

  UIScrollView& scrollView() const { return *scrollView_; }
  const std::vector<std::shared_ptr<HotBookItem>>& liveItems() const { return liveItems_; }
  size_t reusePoolSize() const { return reusePool_.size(); }
  int64_t dataItemCount() const { return dataItemCount_; }
  int64_t firstVisibleIndex() const { return firstVisibleIndex_; }

 private:
  void recycle(size_t from, size_t count);

  std::shared_ptr<UIView> headerView_;
  std::shared_ptr<UIView> footerView_;
  std::optional<NSIndexPath> indexPath_;
  std::weak_ptr<HotBookCellContentDelegate> delegate_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::vector<std::shared_ptr<HotBookItem>> liveItems_;
  std::vector<std::shared_ptr<HotBookItem>> reusePool_;
  int64_t dataItemCount_ = 0;
  int64_t firstVisibleIndex_ = 0;
  CGFloat lastOffsetX_ = 0;
};
