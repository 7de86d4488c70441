/*
 * A left swipe places the action buttons for the bound item, then slides the content panel aside
 * by the negative offset this layout returns. handleSwipe gets that offset from
 * getBtnOffsetAfterLayoutControlButtons, which hides the buttons and lets the layoutControlButtons
 * of the row's kind show those it wants. Opening and closing both go through slideContentTo, and
 * editStatus_ marks a row that is open or on its way. The owner is asked before a swipe acts and
 * gets the taps, long presses and confirmed deletes.
 */
#include "app/subscriptions/screens/mine/SubscribedPanelRow.h"

#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/records/ResModel.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"

// The control panel of the subscription rows: its buttons for the bound item, the
// swipes that uncover and cover it, the tap, and the delete confirmation.

// The delete confirmation: "确定" hands the bound item to the owner.
class SubscribedResDeleteAlert : public UIAlertViewDelegate {
 public:
  explicit SubscribedResDeleteAlert(SubscribedPanelRow& cell) : cell_(cell) {}
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override {
    if (buttonIndex != alert.firstOtherButtonIndex()) return;
    if (auto owner = delegate.lock()) owner->didTriggerDeleteEventInCellWithInfo(cell_.dataInfo());
  }
  // Weak, so an alert still on screen does not keep the row's owner alive; a press after the owner
  // is gone does nothing.
  std::weak_ptr<SubscribedResViewCellDelegate> delegate;

 private:
  SubscribedPanelRow& cell_;
};

void SubscribedPanelRow::installGestures() {
  // Each direction gets its own recognizer, and the handler learns the direction from the captured
  // flag.
  for (const bool left : {true, false}) {
    auto swipe = std::make_shared<UISwipeGestureRecognizer>([this, left](UIGestureRecognizer&) { handleSwipe(left); });
    swipe->setDirection(left ? UISwipeGestureRecognizerDirectionLeft : UISwipeGestureRecognizerDirectionRight);
    addGestureRecognizer(swipe);
  }
  auto longPress = std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer& g) {
    // A long press reports several states; passing on only the first gives the owner one event per
    // press.
    if (g.state() != UIGestureRecognizerStateBegan || isSelectModel_) return;
    if (auto d = owner()) d->didTriggerLongPressEventInCellWithInfo(dataInfo_);
  });
  addGestureRecognizer(longPress);
  auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { handleTap(); });
  tap->requireGestureRecognizerToFail(longPress);
  // The tap is added last so that this loop finds the recognizers already on the row. Waiting for
  // them to fail keeps a swipe or a long press from also counting as a tap.
  for (const auto& other : gestureRecognizers()) {
    if (other != longPress && other != tap) tap->requireGestureRecognizerToFail(other);
  }
  addGestureRecognizer(tap);
}

// --- The buttons --------------------------------------------------------------------

bool SubscribedPanelRow::isFolderItem() const {
  // A folder may be bound directly or come wrapped in a resource whose parsed item is a
  // FolderInfor. Both get the folder buttons.
  if (std::holds_alternative<std::shared_ptr<FolderInfor>>(dataInfo_)) return true;
  const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_);
  return res && *res && resModelAs<FolderInfor>(QMResParser::getItemInfoInResInfo(ResModel(*res)));
}

CGFloat SubscribedPanelRow::getBtnOffsetAfterLayoutControlButtons() {
  if (!controlPanel_) return 0;
  const CGSize size = controlPanel_->bounds().size;
  const CGFloat w = size.width, h = size.height;
  // The buttons are shared by successive items, so those of the last layout are hidden before new
  // ones are chosen. Text and empty items have no actions and give 0.
  for (const auto& b : {btnIndex0_, btnIndex1_, btnIndex2_, btnIndex3_, btnIndex4_}) b->setHidden(true);
  if (std::holds_alternative<std::monostate>(dataInfo_) || std::holds_alternative<std::string>(dataInfo_)) return 0;
  return layoutControlButtons(w, h);
}

CGFloat SubscribedPanelRow::layoutControlButtons(CGFloat w, CGFloat h) {
  if (isFolderItem()) {
    btnIndex2_->setTitle("删除", UIControlStateNormal);
    const std::shared_ptr<UIButton> order[] = {btnIndex2_, btnIndex3_, btnIndex0_, btnIndex4_};
    // Buttons are set from the right edge inwards. In a panel 320 wide, btnIndex2_ starts at 270,
    // btnIndex3_ at 220, btnIndex0_ at 170 and btnIndex4_ at 120, which makes the 200 returned
    // below.
    CGFloat x = w;
    for (const auto& b : order) {
      x -= 50;
      b->setFrame(CGRectMake(x, 0, 50, h));
      b->setHidden(false);
    }
    return -200;
  }
  // The caller has turned away text and empty items and the branch above has taken folders, so the
  // variant holds a resource here, though perhaps a null one.
  const auto& res = std::get<std::shared_ptr<QMResInfo>>(dataInfo_);
  if (!res) return 0;
  btnIndex1_->setTitle(res->resTop == 1 ? "取消置顶" : "置顶", UIControlStateNormal);
  const bool plainDelete = QMResParser::getDeleteFlagInRes(res.get()) || res->cateIdStr == QMResInfo::kCateCourse;
  // The longer label needs the wider button. With w = 320, "取消订阅" starts at 245 and btnIndex0_ at
  // 195, for an offset of -125; "删除" starts at 270 and btnIndex0_ at 220, for -100.
  const CGFloat d = plainDelete ? 50 : 75;
  btnIndex2_->setTitle(plainDelete ? "删除" : "取消订阅", UIControlStateNormal);
  btnIndex2_->setFrame(CGRectMake(w - d, 0, d, h));
  btnIndex0_->setFrame(CGRectMake(w - d - 50, 0, 50, h));
  btnIndex2_->setHidden(false);
  btnIndex0_->setHidden(false);
  return -(50 + d);
}

CGFloat SubscribedSearchHitRow::layoutControlButtons(CGFloat w, CGFloat h) {
  btnIndex0_->setFrame(CGRectMake(w - 50, 0, 50, h));
  btnIndex0_->setHidden(false);
  return -50;
}

// --- Panel, gestures ------------------------------------------------------------------

void SubscribedPanelRow::enableSelectedModel(bool on) {
  isSelectModel_ = on;
  if (!controlPanel_) return;
  btnSelect_->setEnabled(on);
  // slideContentTo leaves the panel deaf to touches after closing, so selection mode has to turn
  // them on again.
  if (on) controlPanel_->setUserInteractionEnabled(true);
  for (const auto& b : {btnIndex0_, btnIndex1_, btnIndex2_, btnIndex3_}) b->setEnabled(!on);
  setNeedsLayout();
}

void SubscribedPanelRow::slideContentTo(CGFloat x, bool animated, bool openWhenDone) {
  auto panel = contentPanel_;
  auto control = controlPanel_;
  const auto move = [panel, x] {
    CGRect frame = panel->frame();
    frame.origin.x = x;
    panel->setFrame(frame);
  };
  // Closing clears editStatus_ only here, at the end, so layoutSubviews leaves the content alone
  // during the slide. The panel likewise takes touches only once it is fully uncovered.
  const auto done = [this, control, openWhenDone](bool) {
    if (!openWhenDone) editStatus_ = false;
    control->setUserInteractionEnabled(openWhenDone);
  };
  if (animated) {
    UIView::animateWithDuration(kSlideDuration, move, done);
  } else {
    move();
    done(true);
  }
}

void SubscribedPanelRow::handleSwipe(bool left) {
  if (isSelectModel_ || !contentPanel_) return;
  auto d = owner();
  // Only an explicit false from the owner stops the swipe; a missing owner or an empty answer lets
  // it go on.
  if (d && d->canTriggerSwipeEvent() == std::optional<bool>(false)) return;
  if (const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_); res && *res && (*res)->resTop == 2) {
    if (d) d->canShowEditStatus();
    return;
  }
  // Laid out on every swipe, so the offset fits the item bound now; the right swipe below compares
  // the content's position with it.
  const CGFloat offset = getBtnOffsetAfterLayoutControlButtons();
  if (isEditing()) return;
  const CGFloat x = contentPanel_->frame().origin.x;
  if (left) {
    if ((d && d->canShowEditStatus() == std::optional<bool>(false)) || x != 0) return;
    // Set before the slide starts, because layoutSubviews skips layoutRow only while this is true.
    editStatus_ = true;
    slideContentTo(offset, true, true);
  } else {
    if ((d && d->canCloseEditStatu() == std::optional<bool>(false)) || x != offset) return;
    slideContentTo(0, true, false);
  }
}

void SubscribedPanelRow::handleTap() {
  // While the row is open, a tap is used up by closing it and never reaches the owner.
  if (editStatus_) {
    if (contentPanel_->frame().origin.x < 0) slideContentTo(0, true, false);
    return;
  }
  if (auto d = owner()) d->didTriggerSingleTapEventInCellWithInfo(dataInfo_);
}

void SubscribedPanelRow::closeEditStatusAnimated(bool animated) {
  if (!contentPanel_ || contentPanel_->frame().origin.x >= 0) return;
  // Cleared at once rather than after the slide, so editStatus() already reads closed while an
  // animated close is running.
  editStatus_ = false;
  slideContentTo(0, animated, false);
}

void SubscribedPanelRow::confirmDelete() {
  const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_);
  std::string message = "真的要取消订阅吗(>﹏<)";
  if (res && *res) {
    const QMResInfo& info = **res;
    if (info.cateIdStr == QMResInfo::kCateSpecialTopic) {
      const auto control = QMResParser::getControlInfoWithResInfo(info);
      const auto uid = VeldoUserConfigInfo::getUserUID();
      // A topic gets the delete wording only when its authorPuid is a string equal to the user's
      // id. If any part is absent, the unsubscribe wording stays.
      if (control && control->otherConfig.is_object() && uid) {
        const auto author = control->otherConfig.find("authorPuid");
        if (author != control->otherConfig.end() && author->is_string() && author->get<std::string>() == *uid) {
          message = "真的要删除专题吗(>﹏<)";
        }
      }
    } else if (info.cateIdStr == QMResInfo::kCateCourse) {
      message = "真的要删除课程吗(>﹏<)";
    } else if (info.cateIdStr == kUserFolderCate) {
      message = "真的要删除文件夹吗(>﹏<)";
    }
  }
  auto alert = std::make_shared<SubscribedResDeleteAlert>(*this);
  alert->delegate = delegate_;
  deleteAlert_ = alert;
  UIAlertView::create("提示", message, alert, std::string("取消"), {"确定"})->show();
}
