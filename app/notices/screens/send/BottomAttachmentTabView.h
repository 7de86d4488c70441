#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIButton;

// One item of the attachment panel: the tag it reports, its icon and its title.
struct BottomTabBarInfo {
  uint64_t bottomTabBarTag = 0;
  std::string imageName;
  std::string text;
};

// Told the tag of a tapped item, or kCloseTag for the close button.
class BottomAttachmentTabViewDelegate {
 public:
  virtual ~BottomAttachmentTabViewDelegate() = default;
  virtual void bottomTabBarAction(int64_t tag) = 0;
};

// The panel of attachment sources: icon buttons with a title under each, four to
// a row right of the round close button.
class BottomAttachmentTabView : public UIView {
 public:
  static constexpr long kItemViewTagOffset = 166666;
  static constexpr long kCloseTag = 88888;
  static constexpr long kExpandTag = 77777;
  static constexpr CGFloat kLeftBand = 66;
  static constexpr CGFloat kCollapsedHeight = 55;
  static constexpr CGFloat kExpandedHeight = 150;

  BottomAttachmentTabView();  // grey 250
  explicit BottomAttachmentTabView(CGRect frame);

  // The line across the top and one item view per entry; a non-empty list
  // becomes the items first, an empty one keeps the earlier items.
  void createSubviews(const std::vector<BottomTabBarInfo>& items = {});
  // The item's view (40 x 60) at `frame`, tagged with the item's tag + 166666.
  std::shared_ptr<UIView> createTabView(const BottomTabBarInfo& item, CGRect frame);
  // The 32 x 32 close button, vertically centred at x 17.
  void createAddBut(const std::string& imageName);
  void clickBut(UIButton& button);
  // Collapses (kCloseTag) or expands (kExpandTag) the panel in 0.3 s.
  void addRoDel(long tag);

  // The grid place of the item at `index` in a panel `width` wide.
  static CGRect itemFrame(size_t index, CGFloat width);

  const std::vector<BottomTabBarInfo>& bottomInfos() const { return bottomInfos_; }
  void setBottomInfos(std::vector<BottomTabBarInfo> items) { bottomInfos_ = std::move(items); }
  void setDelegate(std::weak_ptr<BottomAttachmentTabViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::shared_ptr<UIButton> framedButton(CGRect frame, const std::string& imageName, long tag, CGFloat radius);

  std::vector<BottomTabBarInfo> bottomInfos_;
  std::weak_ptr<BottomAttachmentTabViewDelegate> delegate_;
};
