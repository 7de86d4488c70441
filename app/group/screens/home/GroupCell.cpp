/*
 * Builds one group row as a white panel lying over a strip of action buttons; sliding the panel
 * left uncovers them. Binding a row runs in a fixed order: the action flags and the index path
 * first, then the group, because filling in the group ends in a layout pass that shows and places
 * the buttons from those flags. Frames are computed from the stored cell width and the measured
 * texts, in one of two arrangements that share the same views. A tap on a button goes to the
 * delegate together with the stored index path. Whether the menu is open is read from the panel's
 * position, so code that moves the panel also changes that state.
 */
#include "app/group/screens/home/GroupCell.h"

#include <algorithm>

#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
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

constexpr CGFloat kGroupCellLogoSize = 45;
constexpr CGFloat kGroupCellTopMarkWidth = 30;
constexpr CGFloat kGroupCellTopMarkHeight = 16;

UIColor groupCellUnreadColor() { return UIColor::colorWithRGB255(255, 126, 0); }
UIColor groupCellBlue() { return UIColor::colorWithRGB255(0, 153, 255); }
UIColor groupCellGrey() { return UIColor::colorWithRGB255(153, 153, 153); }

// Empty text measures as 0, which layoutStandard relies on to drop the gap in front of a missing
// time.
CGFloat groupCellTextWidth(const std::string& text, CGFloat fontSize) {
  if (text.empty()) return 0;
  return sizeWithFont(text, UIFont::systemFontOfSize(fontSize)).width;
}

std::shared_ptr<UILabel> groupCellLabel(CGFloat fontSize, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(UIFont::systemFontOfSize(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace

GroupCell::GroupCell(UITableViewCellStyle style, const std::string& reuseIdentifier, bool useNoteFileLayer)
    : UITableViewCell(style, reuseIdentifier),
      useNoteFileLayer_(useNoteFileLayer),
      margin_(Device::isIphone6OrLater() ? 15 : 10) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  // The buttons go into contentView before the panel does, so the panel covers them until it
  // slides away. They are created once and from then on only hidden, shown and moved.
  topButton_ = makeButton(kTopTitle, UIColor::colorWithRGB255(153, 204, 255), &GroupCell::reportTop);
  cancelTopButton_ = makeButton(kCancelTopTitle, UIColor::colorWithRGB255(153, 204, 255), &GroupCell::reportCancelTop);
  exitButton_ = makeButton(kExitTitle, UIColor::redColor(), &GroupCell::reportExit);
  dismissButton_ = makeButton(kDismissTitle, UIColor::redColor(), &GroupCell::reportDismiss);
  moveButton_ = makeButton(kMoveTitle, UIColor::orangeColor(), &GroupCell::reportMove);

  panel_ = std::make_shared<UIView>(bounds());
  panel_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(panel_);

  headPic_ = std::make_shared<GroupHeadPicView>(CGRectMake(margin_, 0, kGroupCellLogoSize, kGroupCellLogoSize));
  headPic_->setHasMargin(false);
  // A radius of 22 on a 45-point square is almost a circle, and masksToBounds clips the picture or
  // collage to it.
  headPic_->layer().setCornerRadius(22);
  headPic_->layer().setMasksToBounds(true);
  panel_->addSubview(headPic_);

  const CGFloat dot = Device::isIphone6OrLater() ? 12 : 10;
  unreadDot_ = std::make_shared<UIView>(CGRectMake(0, 0, dot, dot));
  unreadDot_->layer().setCornerRadius(dot / 2);
  // A clear colour stands for "nothing unread": setGroupInfo switches the dot by its colour and
  // leaves its hidden state alone.
  unreadDot_->setBackgroundColor(UIColor::clearColor());
  panel_->addSubview(unreadDot_);

  const bool wide = Device::isIphone6OrLater();
  nameLabel_ = groupCellLabel(useNoteFileLayer_ ? 15 : 17, UIColor::colorWithRGB255(51, 51, 51));
  panel_->addSubview(nameLabel_);
  detailLabel_ = groupCellLabel(useNoteFileLayer_ ? 12 : (wide ? 15 : 14), groupCellGrey());
  panel_->addSubview(detailLabel_);
  timeLabel_ = groupCellLabel(wide ? 14 : 12, UIColor::colorWithRGB255(179, 179, 179));
  timeLabel_->setTextAlignment(NSTextAlignmentRight);
  // Both arrangements create the full set of views. The ones an arrangement does not use are
  // hidden here, once, and the layout code does not show them again.
  timeLabel_->setHidden(useNoteFileLayer_);
  panel_->addSubview(timeLabel_);

  topMark_ = groupCellLabel(12, groupCellBlue());
  topMark_->setText(kTopTitle);
  topMark_->setTextAlignment(NSTextAlignmentCenter);
  topMark_->setBackgroundColor(UIColor::whiteColor());
  topMark_->layer().setBorderColor(groupCellBlue());
  topMark_->layer().setBorderWidth(1);
  topMark_->layer().setCornerRadius(2);
  topMark_->setHidden(true);
  panel_->addSubview(topMark_);

  topicCountLabel_ = groupCellLabel(12, groupCellGrey());
  topicCountLabel_->setTextAlignment(NSTextAlignmentRight);
  topicCountLabel_->setHidden(!useNoteFileLayer_);
  panel_->addSubview(topicCountLabel_);
  arrow_ = std::make_shared<UIImageView>(CGRectMake(0, 0, 15, 15));
  arrow_->setImage(UIImage::imageNamed(kArrowImage));
  arrow_->setHidden(!useNoteFileLayer_);
  panel_->addSubview(arrow_);

  // A long press passes through several states. Reacting to Began alone gives one report per
  // press, sent while the finger is still down.
  auto press = std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer& recognizer) {
    if (recognizer.state() == UIGestureRecognizerStateBegan && delegate_)
      delegate_->didLongPressGestureRecognizedInGroupCell();
  });
  panel_->addGestureRecognizer(press);
  clearOperateActionBtnState();
}

// The member pointer lets one lambda serve the five buttons: it calls the given report method on
// this row at the moment of the tap.
std::shared_ptr<UIButton> GroupCell::makeButton(const char* title, const UIColor& color, void (GroupCell::*report)()) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTitle(std::string(title), UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
  button->setBackgroundColor(color);
  button->addTarget([this, report](UIControl&, UIEvent*) { (this->*report)(); }, UIControlEventTouchUpInside, this);
  contentView().addSubview(button);
  return button;
}

// The path is read at the tap, not when the button was made, so a reused row reports its present
// place as long as setIndexPath was called for it. The other report methods work the same way.
void GroupCell::reportTop() {
  if (delegate_) delegate_->topActionInGroupCell(*this, indexPath_);
}
void GroupCell::reportCancelTop() {
  if (delegate_) delegate_->cancelTopActionInGroupCell(*this, indexPath_);
}
void GroupCell::reportExit() {
  if (delegate_) delegate_->exitActionInGroupCell(*this, indexPath_);
}
void GroupCell::reportDismiss() {
  if (delegate_) delegate_->dismissActionInGroupCell(*this, indexPath_);
}
void GroupCell::reportMove() {
  if (delegate_) delegate_->moveActionInGroupCell(*this, indexPath_);
}

// Takes the first of title, text content and picture marker that applies, led by the creator's
// name if there is one. Creator "A" with no title and the text "hi" gives "A：hi"; without a
// creator it is "hi". A topic with neither title nor text but with an ID gives "A：[图片]". With no
// ID either, the creator's name alone remains, and a group without a last topic gives an empty
// line.
std::string GroupCell::detailTextForGroup(const GroupInfo& group) {
  if (!group.groupLastTopicInfo) return "";
  const TopicInfo& topic = *group.groupLastTopicInfo;
  const std::string& creator = topic.createrName;
  const auto withCreator = [&creator](const std::string& text) {
    return creator.empty() ? text : creator + "：" + text;
  };
  if (!topic.title.empty()) return withCreator(topic.title);
  if (!topic.textContent.empty()) return withCreator(topic.textContent);
  if (!topic.ID.empty()) return creator + (creator.empty() ? "[图片]" : "：[图片]");
  return creator;
}

void GroupCell::showGroup(const std::shared_ptr<GroupInfo>& group, const NSIndexPath& path, CGFloat tableWidth,
                          bool pinnable) {
  // `group` must not be null, since it is read before setGroupInfo does its null check. The flags
  // come first because setGroupInfo lays the row out and placeButtons reads them there. Pin and
  // unpin exclude each other through isTop, and quitting is offered only to someone who may not
  // dismiss.
  topActionEnabled = pinnable && !group->isTop;
  cancelTopActionEnabled = pinnable && group->isTop;
  moveActionEnabled = true;
  dismissActionEnabled = GroupLeaving::mayDismiss(*group);
  exitActionEnabled = !dismissActionEnabled && GroupLeaving::mayQuit(*group);
  setIndexPath(path);
  setGroupInfo(group, tableWidth, group->resState);
}

void GroupCell::setGroupInfo(std::shared_ptr<GroupInfo> group, CGFloat cellWidth, int64_t) {
  groupInfo_ = std::move(group);
  cellWidth_ = cellWidth;
  // A null group is stored, but the texts and frames of the earlier group stay as they were.
  if (!groupInfo_) return;
  const GroupInfo& g = *groupInfo_;
  // A group with a picture of its own shows that one; otherwise the head view gets the members'
  // pictures and their number.
  if (!g.groupPicUrl.empty()) {
    headPic_->setGroupHeadPicViewWithPicUrl(g.groupPicUrl);
  } else {
    headPic_->setGroupHeadPicViewWithPicArray(g.groupMemberPicArray,
                                              static_cast<int64_t>(g.groupMemberPicArray.size()));
  }
  unreadDot_->setBackgroundColor(g.groupUnReadMsgCount != 0 ? groupCellUnreadColor() : UIColor::clearColor());
  nameLabel_->setText(g.groupName);
  if (useNoteFileLayer_) {
    detailLabel_->setText(stringWithFormat(kSharedWithFormat, g.groupMemberCount));
    topicCountLabel_->setText(stringWithFormat("%td", g.groupTopicCount));
  } else {
    detailLabel_->setText(detailTextForGroup(g));
    // The time is handed over as a JSON string of digits, not as a JSON number: 1500 becomes
    // "1500".
    timeLabel_->setText(GroupAPI::getTimeByGroupTimeForm(Json(stringWithFormat("%lld", g.groupLastUpdateTime))));
  }
  // Laid out at once, because the frames depend on the new texts and on cellWidth_. This call also
  // brings the buttons into line with the action flags.
  layoutSubviews();
}

// Being pinned is not enough for the mark: the group's folder ID must also be "0". Both layouts
// ask this method before they reserve room for the mark, so the rule has to stay in one place.
bool GroupCell::showsTopMark() const { return groupInfo_ && groupInfo_->isTop && groupInfo_->groupFolderID == "0"; }

void GroupCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat height = bounds().size.height;
  // Only the size is replaced. The panel keeps its x, so a layout pass during an open menu does
  // not push it shut.
  CGRect panel = panel_->frame();
  panel.size = CGSizeMake(cellWidth_, height);
  panel_->setFrame(panel);
  // The logo is centred, at y = 10 in a row 65 high. It has to be placed before the texts and the
  // dot, which take their positions from its frame.
  headPic_->setFrame(CGRectMake(margin_, (height - kGroupCellLogoSize) / 2, kGroupCellLogoSize, kGroupCellLogoSize));
  topMark_->setHidden(!showsTopMark());
  if (useNoteFileLayer_) {
    layoutNoteFile();
  } else {
    layoutStandard();
  }
  placeButtons();
}

void GroupCell::layoutStandard() {
  const bool wide = Device::isIphone6OrLater();
  const CGFloat top = wide ? 19 : 13;
  const CGFloat height = bounds().size.height;
  const CGRect logo = headPic_->frame();
  const CGFloat textStart = CGRectGetMaxX(logo) + margin_;
  const CGFloat radius = unreadDot_->bounds().size.width / 2;
  // The dot sits inside the logo's top right corner. With a margin of 15 the logo ends at 60, so a
  // 12-point dot has its centre at x = 54 and covers 48 to 60.
  unreadDot_->setCenter(CGPointMake(CGRectGetMaxX(logo) - radius, logo.origin.y + radius));

  const std::string time = timeLabel_->text();
  const CGFloat timeWidth = groupCellTextWidth(time, wide ? 14 : 12);
  const CGFloat timeHeight = timeLabel_->font()->lineHeight();
  timeLabel_->setFrame(CGRectMake(cellWidth_ - margin_ - timeWidth, top, timeWidth, timeHeight));

  // The name gets what the other items on its line leave over. At width 375 and margin 15 the text
  // starts at 75, leaving 285; the mark takes 35 (a gap of 5 and its 30), leaving 250; a time 40
  // wide takes 55 with its margin, leaving 195. In a very narrow cell the room can turn negative,
  // hence the floor at 0 below.
  CGFloat nameRoom = cellWidth_ - textStart - margin_;
  if (showsTopMark()) nameRoom -= 35;
  if (timeWidth > 0) nameRoom -= timeWidth + margin_;
  const CGFloat nameWidth = std::min(groupCellTextWidth(groupInfo_ ? groupInfo_->groupName : "", 17), nameRoom);
  const CGFloat nameHeight = nameLabel_->font()->lineHeight();
  nameLabel_->setFrame(CGRectMake(textStart, top, std::max<CGFloat>(nameWidth, 0), nameHeight));
  topMark_->setFrame(CGRectMake(CGRectGetMaxX(nameLabel_->frame()) + 5, top + (nameHeight - kGroupCellTopMarkHeight) / 2,
                                kGroupCellTopMarkWidth, kGroupCellTopMarkHeight));

  const CGFloat detailHeight = detailLabel_->font()->lineHeight();
  // Measured up from the bottom edge with the same inset the name has from the top, so the two
  // lines stay symmetrical at other row heights.
  detailLabel_->setFrame(
      CGRectMake(textStart, height - top - detailHeight, cellWidth_ - textStart - margin_ - 55, detailHeight));
}

void GroupCell::layoutNoteFile() {
  const CGFloat height = bounds().size.height;
  const CGRect logo = headPic_->frame();
  unreadDot_->setCenter(CGPointMake(CGRectGetMaxX(logo), logo.origin.y + 3));
  const CGFloat textStart = CGRectGetMaxX(logo) + 8;
  const CGFloat nameHeight = nameLabel_->font()->lineHeight();
  const CGFloat lineHeight = detailLabel_->font()->lineHeight();
  // Name and detail are centred as one block and then lowered by 3. In a row 65 high, lines of 18
  // and 14 start at (65 - 32) / 2 + 3 = 19.5.
  const CGFloat blockTop = (height - nameHeight - lineHeight) / 2 + 3;

  // The 101 keeps the mark clear of the topic count. The name then ends at most 101 before the
  // right margin, and the mark, 10 further on and 30 wide, ends 61 before it; the count begins 58
  // before it. Without the mark, 71 is enough.
  const CGFloat nameRoom = cellWidth_ - textStart - margin_ - (showsTopMark() ? 101 : 71);
  const CGFloat nameWidth = std::min(groupCellTextWidth(groupInfo_ ? groupInfo_->groupName : "", 15), nameRoom);
  nameLabel_->setFrame(CGRectMake(textStart, blockTop, std::max<CGFloat>(nameWidth, 0), nameHeight));
  topMark_->setFrame(CGRectMake(CGRectGetMaxX(nameLabel_->frame()) + 10,
                                blockTop + (nameHeight - kGroupCellTopMarkHeight) / 2, kGroupCellTopMarkWidth,
                                kGroupCellTopMarkHeight));
  detailLabel_->setFrame(CGRectMake(textStart, blockTop + nameHeight, cellWidth_ - 3 * margin_ - 70, lineHeight));

  // The right side is built from the edge inwards: at width 320 and margin 10 the arrow starts at
  // 295 and the count at 252.
  arrow_->setFrame(CGRectMake(cellWidth_ - margin_ - 15, (height - 15) / 2, 15, 15));
  topicCountLabel_->setFrame(CGRectMake(arrow_->frame().origin.x - 3 - 40, (height - 25) / 2, 40, 25));
}

// Fills the strip from the right edge leftwards, `x` being the left edge of what is already
// placed. At width 320 with quit enabled, quit starts at 254, move at 188, and pin at 122 or unpin
// at 106. Quit and dismiss share the outermost slot, and quit wins if both flags are set.
void GroupCell::placeButtons() {
  const CGFloat height = bounds().size.height;
  CGFloat x = cellWidth_;
  const auto place = [height, &x](UIButton& button, CGFloat width) {
    x -= width;
    button.setFrame(CGRectMake(x, 0, width, height));
  };
  exitButton_->setHidden(!exitActionEnabled);
  dismissButton_->setHidden(exitActionEnabled || !dismissActionEnabled);
  if (exitActionEnabled) {
    place(*exitButton_, kButtonWidth);
  } else if (dismissActionEnabled) {
    place(*dismissButton_, kButtonWidth);
  }
  moveButton_->setHidden(!moveActionEnabled);
  place(*moveButton_, kButtonWidth);
  topButton_->setHidden(cancelTopActionEnabled || !topActionEnabled);
  cancelTopButton_->setHidden(!cancelTopActionEnabled);
  // Pin and unpin share one slot but differ in width, so `x` is put back and both end at the same
  // right edge.
  const CGFloat pinX = x;
  place(*cancelTopButton_, kCancelTopButtonWidth);
  x = pinX;
  place(*topButton_, kButtonWidth);
}

// Must agree with the slots placeButtons hands out, or the panel would stop short of a button or
// beyond the last one. Quit, move and unpin need 66 + 66 + 82 = 214; with pin in place of unpin it
// is 198.
CGFloat GroupCell::menuWidth() const {
  return kButtonWidth + (cancelTopActionEnabled ? kCancelTopButtonWidth : kButtonWidth) +
         (exitActionEnabled || dismissActionEnabled ? kButtonWidth : 0);
}

bool GroupCell::isMenuOpen() const { return panel_->frame().origin.x < 0; }

bool GroupCell::openSwipeActions() { return openOperateMenu(); }

void GroupCell::closeSwipeActions(bool) { closeOperateMenu(); }

bool GroupCell::openOperateMenu() {
  // An open menu counts as success without asking the delegate again. Otherwise the delegate can
  // refuse, and only after its consent are the buttons placed afresh, since flags may have changed
  // or buttons been hidden since the last layout.
  if (isMenuOpen()) return true;
  if (delegate_ && !delegate_->willShowOperateMenu(*this, indexPath_)) return false;
  placeButtons();
  slidePanelTo(-menuWidth());
  return true;
}

// The delegate hears of the closing before the panel moves, so isMenuOpen still answers true
// inside that callback. On a closed row the call does nothing and reports nothing.
void GroupCell::closeOperateMenu() {
  if (!isMenuOpen()) return;
  if (delegate_) delegate_->willHideOperateMenu(*this, indexPath_);
  slidePanelTo(0);
}

void GroupCell::slidePanelTo(CGFloat x) {
  // The animation block holds the panel itself and not the row, so it does not depend on the row
  // living on.
  auto panel = panel_;
  UIView::animateWithDuration(kSlideDuration, [panel, x] {
    CGRect frame = panel->frame();
    frame.origin.x = x;
    panel->setFrame(frame);
  });
}

// Hides the views but leaves the action flags alone, so the next layout shows again whatever is
// still enabled. A caller who wants the buttons gone for good must clear the flags too.
void GroupCell::clearOperateActionBtnState() {
  for (const auto& button : {topButton_, cancelTopButton_, exitButton_, dismissButton_, moveButton_})
    button->setHidden(true);
}

// Nothing in this class shows these two again, so the effect lasts for the life of the row, across
// reuse as well.
void GroupCell::closeRightViews() {
  topicCountLabel_->setHidden(true);
  arrow_->setHidden(true);
}

void GroupCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  clearOperateActionBtnState();
  // An open panel is put back without animation, so the next group does not appear half slid away.
  // The delegate is told while indexPath_ still names the old row, which lets it forget the right
  // one.
  if (isMenuOpen()) {
    if (delegate_) delegate_->willHideOperateMenu(*this, indexPath_);
    CGRect frame = panel_->frame();
    frame.origin.x = 0;
    panel_->setFrame(frame);
  }
  unreadDot_->setBackgroundColor(UIColor::clearColor());
}
