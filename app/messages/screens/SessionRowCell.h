#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UIButton;
class UILabel;
class UIView;

// What both rows of the messages tab share: the white main view with every item on
// it, the swipe menu behind it ("置顶"/"取消置顶" and "删除"), the red count badge and
// the sticky tag. The row only displays; every action goes back to its holder
// through the callbacks.
class SessionRowCell : public UITableViewCell {
 public:
  static constexpr const char* kTopTitle = "置顶";
  static constexpr const char* kCancelTopTitle = "取消置顶";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr double kSlideDuration = 0.3;

  SessionRowCell(UITableViewCellStyle style, const std::string& reuseIdentifier, bool withNeedMenu);

  // The row height of the messages tab: 80 on wide devices, else 66.
  static CGFloat rowHeight();
  // The time text of a moment (milliseconds since 1970) against the clock's now.
  static std::string getFormatDate(int64_t milliseconds);
  // The badge's font size for a count: 13 for one digit, 12 for two, 10 for more.
  static CGFloat badgeFontSize(int64_t count);

  bool isTop = false;
  std::function<void()> topActionBlock;
  std::function<void()> deleteActionBlock;
  // Asked before the menu opens; false keeps it closed.
  std::function<bool(SessionRowCell&)> showOperateMenu;
  // Told on every close request.
  std::function<void()> hideOperateMenu;

  void closeOperateMenu();
  bool isMenuOpen() const;
  // A swipe as the recognisers report it.
  void swiped(bool left);

  UIView& mainView() const { return *mainView_; }
  UIView& moreView() const { return *moreView_; }
  UIButton& topBtn() const { return *topBtn_; }
  UIButton& deleteBtn() const { return *deleteBtn_; }
  UILabel& badge() const { return *badge_; }
  UIButton& topTag() const { return *topTag_; }

  void layoutSubviews() override;
  void setSelected(bool selected, bool animated) override;
  void setHighlighted(bool highlighted, bool animated) override;
  // A row made with its menu opens it on its table's left swipe.
  bool openSwipeActions() override;
  void closeSwipeActions(bool animated) override;
  bool showsSwipeActions() const override { return isMenuOpen(); }

 protected:
  // Layout values of the three device classes.
  static CGFloat leftMargin();
  static CGFloat iconSide();
  static CGFloat textLeft();
  static CGFloat rightMargin();
  static CGFloat timeTop();
  static CGSize topTagSize();

  // The menu's buttons' widths for the current state.
  virtual CGFloat topButtonWidth() const = 0;
  virtual CGFloat deleteButtonWidth() const = 0;
  CGFloat menuWidth() const { return topButtonWidth() + deleteButtonWidth(); }

  // The badge at the icon's top right corner; hidden when the count is not shown.
  void placeBadge(CGRect icon, int64_t count, bool clearWhenNone);
  // The title cut to its text when that is narrower, and the tag beside it.
  void placeTitleAndTag(UILabel& title, CGRect space);
  void placeMenu();

 private:
  void slideMainViewTo(CGFloat x);

  bool hasMenu_ = false;
  std::shared_ptr<UIView> mainView_;
  std::shared_ptr<UIView> moreView_;
  std::shared_ptr<UIButton> topBtn_;
  std::shared_ptr<UIButton> deleteBtn_;
  std::shared_ptr<UILabel> badge_;
  std::shared_ptr<UIButton> topTag_;
};
