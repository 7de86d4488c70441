#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UIView.h"

class QMPopMenuView;
class UIButton;
class UIImageView;

// Both operations are optional.
class QMPopMenuViewDelegate {
 public:
  virtual ~QMPopMenuViewDelegate() = default;
  // The chosen entry's tag.
  virtual void qmpopMenuView(QMPopMenuView&, int64_t didSelectRowAtIndex) { (void)didSelectRowAtIndex; }
  // Closed by a touch outside the box.
  virtual void dissmissQMPopMenuView() {}
};

// A narrow drop-down sheet of text entries hanging from a point of its parent view
// (the box's top-right corner), over a transparent layer that takes the touches
// outside it. The chosen entry is reported by a caller-given tag. Holders make a
// new menu for every showing: each `show` builds the entries again.
class QMPopMenuView : public UIView {
 public:
  static constexpr CGFloat kBoxWidth = 105;
  static constexpr CGFloat kFirstEntryTop = 8;
  static constexpr CGFloat kEntryX = 3;
  static constexpr CGFloat kEntryWidth = 99;
  static constexpr CGFloat kEntryHeight = 48;
  static constexpr CGFloat kSeparatorX = 1;
  static constexpr CGFloat kSeparatorWidth = 102;
  static constexpr CGFloat kEmptyBoxHeight = 11;
  static constexpr CGFloat kFontSize = 16;
  static constexpr int64_t kDefaultMaxMenuCount = 18;
  static constexpr long kBackgroundButtonTag = 2016051101;
  static constexpr long kBackgroundImageTag = 2016051102;
  static constexpr long kEntryTagOffset = 150000;
  static constexpr const char* kBackgroundImageName = "group_sheet_bg.png";

  // initWithParentView:
  static std::shared_ptr<QMPopMenuView> create(const std::shared_ptr<UIView>& parentView);
  explicit QMPopMenuView(CGRect frame);
  ~QMPopMenuView() override;

  void show();
  void close();

  // The box height for `count` entries.
  static CGFloat getBgViewHeightWithCount(int64_t count);
  CGFloat defaultBgViewHeight() const { return getBgViewHeightWithCount(static_cast<int64_t>(menuTitleArray_.size())); }

  void sheetElementClick(UIButton& entry);
  void buttonPressed();

  std::shared_ptr<QMPopMenuViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QMPopMenuViewDelegate> d) { delegate_ = std::move(d); }
  UIView* parentView() const { return parentView_.lock().get(); }
  const std::vector<std::string>& menuTitleArray() const { return menuTitleArray_; }
  void setMenuTitleArray(std::vector<std::string> titles) { menuTitleArray_ = std::move(titles); }
  // Numbers, one per title; a list of another length, an item that is no number
  // or the number -1 leaves the entries their positions.
  const Json& menuTagArray() const { return menuTagArray_; }
  void setMenuTagArray(Json tags) { menuTagArray_ = std::move(tags); }
  CGFloat menuOffsetX() const { return menuOffsetX_; }
  void setMenuOffsetX(CGFloat x) { menuOffsetX_ = x; }
  CGFloat menuOffsetY() const { return menuOffsetY_; }
  void setMenuOffsetY(CGFloat y) { menuOffsetY_ = y; }
  int64_t maxMenuCount() const { return maxMenuCount_; }
  void setMaxMenuCount(int64_t count) { maxMenuCount_ = count; }
  bool touchInBackgroundEnabled() const { return touchInBackgroundEnabled_; }
  void setTouchInBackgroundEnabled(bool on) { touchInBackgroundEnabled_ = on; }
  bool backgroundColorHidden() const { return backgroundColorHidden_; }
  void setBackgroundColorHidden(bool hidden) { backgroundColorHidden_ = hidden; }
  UIView& menuBgView() const { return *menuBgView_; }
  UIButton& backgroundButton() const { return *backgroundButton_; }

 private:
  void buildEntries();
  int64_t tagAt(size_t index) const;

  std::weak_ptr<QMPopMenuViewDelegate> delegate_;
  std::weak_ptr<UIView> parentView_;
  std::vector<std::string> menuTitleArray_;
  Json menuTagArray_;  // JSON null: none
  CGFloat menuOffsetX_ = 0;
  CGFloat menuOffsetY_ = 0;
  int64_t maxMenuCount_ = kDefaultMaxMenuCount;
  bool touchInBackgroundEnabled_ = true;
  bool backgroundColorHidden_ = true;
  std::shared_ptr<UIButton> backgroundButton_;
  std::shared_ptr<UIView> menuBgView_;
  std::shared_ptr<UIImageView> backgroundImageView_;
};
