#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIScrollView.h"

class UIButton;

struct channelsListViewItems {
  channelsListViewItems(std::string tile, std::string image) : title(std::move(tile)), imageName(std::move(image)) {}
  std::string title;
  std::string imageName;
};

class channelsListViewDelegate {
 public:
  virtual ~channelsListViewDelegate() = default;
  virtual void didSelectItemAtIndex(int64_t index) = 0;
};

// A horizontally scrolling bar of channel icons with titles and a red indicator
// under the selected one. Item i is 64 points wide, centred at 64 i + 32.
class channelsListView : public UIScrollView {
 public:
  static constexpr CGFloat kItemWidth = 64;
  static constexpr double kIndicatorDuration = 0.2;

  explicit channelsListView(CGRect frame);
  ~channelsListView() override;

  void setItems(std::vector<channelsListViewItems> items);
  const std::vector<channelsListViewItems>& items() const { return items_; }
  // Selects a position (again too) and tells the delegate.
  void selectItemAtIndex(int64_t index);
  const channelsListViewItems* itemAtIndex(int64_t index) const;
  int64_t currentSelectedIndex() const { return currentSelectedIndex_; }
  static CGFloat centerXOfItemViewAtIndex(int64_t index) { return kItemWidth * index + kItemWidth / 2; }
  void setChannelsListViewDelegate(std::weak_ptr<channelsListViewDelegate> d) { delegate_ = std::move(d); }
  // The pressable icon of a position (tests and screens tap it).
  UIButton* buttonAtIndex(int64_t index) const;
  UIView& indicator() const { return *indicator_; }

 private:
  void layoutItems();
  std::vector<channelsListViewItems> items_;
  std::vector<std::shared_ptr<UIView>> itemViews_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
  std::shared_ptr<UIView> indicator_;
  std::shared_ptr<UIView> bottomHint_;
  std::weak_ptr<channelsListViewDelegate> delegate_;
  int64_t currentSelectedIndex_ = 0;
};
