/*
 * Builds a folder row from two stacked panels: the buttons below and, over them, the icon, name
 * and unread dot. The constructor makes the views once and gives SwipeRowPanel the rules for
 * sliding the upper panel. Binding then fills in a folder and asks for a layout, which sizes the
 * name to its text. Taps, holds and button presses pass the bound folder to the delegate.
 * Recycling drops that folder and closes the row, so each reuse needs a new bind.
 */
#include "app/group/screens/home/GroupFolderCell.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/Device.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"

namespace {

std::shared_ptr<UIButton> folderRowButton(const char* title, const UIColor& color) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTitle(std::string(title), UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
  button->setBackgroundColor(color);
  return button;
}

}  // namespace

GroupFolderCell::GroupFolderCell(int, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  controlPanel_ = std::make_shared<UIView>(bounds());
  // Touches start off here because the buttons lie hidden under the content panel.
  controlPanel_->setBackgroundColor(UIColor::whiteColor());
  controlPanel_->setUserInteractionEnabled(false);
  contentView().addSubview(controlPanel_);
  editButton_ = folderRowButton(kEditTitle, UIColor::colorWithRGB255(245, 143, 9));
  editButton_->addTarget(
      [this](UIControl&, UIEvent*) {
        // The folder and delegate are read at the tap, not captured at construction, so a recycled
        // row reports the folder it shows now.
        if (delegate_) delegate_->didTriggerEditFolderEventInCellWithInfo(dataInfo_);
      },
      UIControlEventTouchUpInside, this);
  deleteButton_ = folderRowButton(kDeleteTitle, UIColor::redColor());
  deleteButton_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (delegate_) delegate_->didTriggerDeleteEventInCellWithInfo(dataInfo_);
      },
      UIControlEventTouchUpInside, this);
  controlPanel_->addSubview(editButton_);
  controlPanel_->addSubview(deleteButton_);

  // Added after controlPanel_, so it lies on top and covers the buttons while the row is closed.
  panel_ = std::make_shared<UIView>(bounds());
  panel_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(panel_);
  icon_ = std::make_shared<UIImageView>(CGRectMake(17, 0, 36, 36));
  panel_->addSubview(icon_);
  nameLabel_ = std::make_shared<UILabel>(CGRectZero);
  nameLabel_->setFont(UIFont::systemFontOfSize(15));
  nameLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  nameLabel_->setNumberOfLines(2);
  nameLabel_->setLineBreakMode(NSLineBreakByWordWrapping);
  panel_->addSubview(nameLabel_);
  // Half the side as corner radius makes the square a circle. From x 46 it straddles the icon's
  // right edge at 53.
  const CGFloat dot = Device::isIphone6OrLater() ? 12 : 10;
  unreadDot_ = std::make_shared<UIView>(CGRectMake(46, 8, dot, dot));
  unreadDot_->layer().setCornerRadius(dot / 2);
  unreadDot_->setBackgroundColor(UIColor::colorWithRGB255(255, 126, 0));
  unreadDot_->setHidden(true);
  panel_->addSubview(unreadDot_);

  SwipeRowPanel::Rules rules;
  // Without a delegate the row may open and close; in editing mode neither is allowed, whatever
  // the delegate says.
  rules.mayOpen = [this] { return !isEditing() && (!delegate_ || delegate_->canShowEditStatus()); };
  rules.mayClose = [this] { return !isEditing() && (!delegate_ || delegate_->canCloseEditStatu()); };
  // The buttons are placed just before the offset is given, so they fit the row's current size
  // when it opens.
  rules.openOffset = [this] {
    placeButtons();
    return openPosition();
  };
  rules.tappedClosed = [this] {
    if (delegate_) delegate_->didTriggerSingleTapEventInCellWithInfo(dataInfo_);
  };
  swipe_ = std::make_unique<SwipeRowPanel>(panel_, controlPanel_, std::move(rules));
  swipe_->addGestures(*this);
  auto press = std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer& recognizer) {
    // Acting on the began state alone reports one hold once. The owner must also have set
    // canLongPressGesture, which starts false and is cleared on reuse.
    if (recognizer.state() == UIGestureRecognizerStateBegan && canLongPressGesture && delegate_)
      delegate_->didLongPressGestureRecognizedInGroupFolderCellInfo(dataInfo_);
  });
  panel_->addGestureRecognizer(press);
}

void GroupFolderCell::bindDataToCellWithInfo(std::shared_ptr<GroupFolderInfo> folder, int64_t unReadMsgCount) {
  if (!folder) return;
  dataInfo_ = std::move(folder);
  nameLabel_->setText(dataInfo_->groupFolderName);
  icon_->setImage(UIImage::imageNamed(kFolderImage));
  icon_->layer().setCornerRadius(0);
  icon_->layer().setBorderWidth(0);
  unreadDot_->setHidden(unReadMsgCount < 1);
  // The label's frame depends on its text, so a recycled row would otherwise keep the width of the
  // earlier name.
  setNeedsLayout();
}

// The next bind sets the dot from its count again, so call this after binding.
void GroupFolderCell::hideMsgCount(bool hide) { unreadDot_->setHidden(hide); }

// Two buttons of 50 give an offset of -100; a row with no folder gets 0 and so has nowhere to
// slide.
CGFloat GroupFolderCell::openPosition() const { return dataInfo_ ? -2 * kButtonWidth : 0; }

void GroupFolderCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect area = contentView().bounds();
  controlPanel_->setFrame(area);
  // An open row's panel is shifted left, and resetting its frame would snap it back over the
  // buttons. swipe_ is still null while the constructor runs.
  if (swipe_ && (swipe_->editStatus() || swipe_->isOpen())) return;
  panel_->setFrame(area);
  const CGFloat height = area.size.height;
  icon_->setFrame(CGRectMake(17, (height - 36) / 2, 36, 36));
  const auto font = nameLabel_->font();
  const std::string name = nameLabel_->text();
  // The name starts at 63, so taking 80 off leaves 17 free on the right, like the icon's left
  // inset. In a row 320 wide the name gets at most 240.
  const CGFloat width = std::min<CGFloat>(std::ceil(sizeWithFont(name, font).width), area.size.width - 80);
  const CGFloat wrapped = std::ceil(sizeWithFont(name, font, CGSizeMake(width, 10000)).height);
  // The wrapped height is capped at two lines, then centred: a short name stays one line high.
  const CGFloat nameHeight = std::min<CGFloat>(wrapped, 2 * font->lineHeight());
  nameLabel_->setFrame(CGRectMake(63, (height - nameHeight) / 2, width, nameHeight));
}

void GroupFolderCell::placeButtons() {
  const CGRect area = controlPanel_->bounds();
  deleteButton_->setHidden(false);
  editButton_->setHidden(false);
  // Delete sits at the right edge with edit to its left: in a row 320 wide they start at 270 and
  // 220, filling the 100 that openPosition uncovers.
  deleteButton_->setFrame(CGRectMake(area.size.width - kButtonWidth, 0, kButtonWidth, area.size.height));
  editButton_->setFrame(CGRectMake(area.size.width - 2 * kButtonWidth, 0, kButtonWidth, area.size.height));
}

void GroupFolderCell::closeEditStatusAnimated(bool animated) { swipe_->closeEditStatusAnimated(animated); }

void GroupFolderCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  dataInfo_.reset();
  icon_->setImage(nullptr);
  canLongPressGesture = false;
  // Closed without animation, so the recycled row doesn't slide shut under its next folder.
  closeEditStatusAnimated(false);
}
