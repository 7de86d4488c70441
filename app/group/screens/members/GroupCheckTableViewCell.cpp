/*
 * Shows one record of the join inbox and passes taps on it to a weakly held delegate. The record's
 * kind picks whose picture, name and unit are shown and which texts appear, and its check state
 * picks between the two answer buttons and a result text. setGroupCheckInfo stores the record
 * first, because the tap handlers, resetViewWithCheckState and layoutSubviews read it from there.
 * The static height method adds up the same font lines and gaps that layoutSubviews uses, so the
 * two must be changed together.
 */
#include "app/group/screens/members/GroupCheckTableViewCell.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/petal/screens/PetalStarView.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// The badge is 31 wide plus 15.6 for each star, so three stars give 31 + 46.8 = 77.8.
constexpr CGFloat kGroupCheckBadgeBase = 31;
constexpr CGFloat kGroupCheckStarWidth = 15.6;

double groupCheckLine(double size) { return getDefaultFontWithSize(size)->lineHeight(); }

std::shared_ptr<UILabel> groupCheckLabel(double size, double grey) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(UIColor::colorWithWhite(grey, 1));
  return label;
}

std::shared_ptr<UIButton> groupCheckButton(const char* title, UIColor colour) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTitle(std::string(title), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  button->setTitleColor(colour, UIControlStateNormal);
  button->layer().setCornerRadius(4);
  // One divided by the screen scale is one physical pixel, for example 0.5 points at scale 2.
  button->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  button->layer().setBorderColor(UIColor::colorWithWhite(0.85, 1));
  // Buttons start hidden and are shown by resetViewWithCheckState once an undecided record is set.
  button->setHidden(true);
  return button;
}

// Kinds 0 (a request to decide) and 2 (an invitation) are the ones the user can answer; the other
// kinds hide the buttons and result texts.
bool groupCheckAnswerable(const GroupCheckInfo& info) { return info.groupCheckType == 0 || info.groupCheckType == 2; }

}  // namespace

GroupCheckTableViewCell::GroupCheckTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  picture_ = std::make_shared<GroupHeadPicView>(CGRectMake(10, 10, 45, 45));
  picture_->setHasMargin(false);
  picture_->layer().setCornerRadius(22.5);
  picture_->setClipsToBounds(true);
  contentView().addSubview(picture_);
  // A clear button with the same frame as the picture takes its taps, so both frames must move
  // together.
  auto pictureTap = UIButton::buttonWithType(UIButtonTypeCustom);
  pictureTap->setFrame(CGRectMake(10, 10, 45, 45));
  pictureTap->addTarget([this](UIControl&, UIEvent*) {
    // The record is read at tap time, so a reused row reports the record it shows now. A delegate
    // that is gone or a null record makes the tap do nothing. The other handlers below follow the
    // same rule.
    if (auto receiver = delegate_.lock(); receiver && info_) receiver->didClickIcon(info_);
  }, UIControlEventTouchUpInside, this);
  contentView().addSubview(pictureTap);
  name_ = groupCheckLabel(18, 0.2);
  unit_ = groupCheckLabel(14, 0.6);
  unit_->setLineBreakMode(NSLineBreakByTruncatingTail);
  time_ = groupCheckLabel(16, 0.6);
  summary_ = groupCheckLabel(14, 0.6);
  extend_ = groupCheckLabel(14, 0.6);
  otherAgree_ = groupCheckLabel(14, 0.6);
  result_ = groupCheckLabel(14, 0.6);
  result_->setTextAlignment(NSTextAlignmentRight);
  for (const auto& label : {name_, unit_, time_, summary_, extend_, otherAgree_, result_})
    contentView().addSubview(label);
  petal_ = std::make_shared<PetalStarView>(CGRectMake(0, 0, kGroupCheckBadgeBase, 31));
  petal_->setPetalStarViewBack([this] {
    if (auto receiver = delegate_.lock(); receiver && info_) receiver->didClickStarFlower(info_);
  });
  contentView().addSubview(petal_);
  agree_ = groupCheckButton(kAgreeTitle, UIColor::colorWithRed(0, 0.6, 1, 1));
  refuse_ = groupCheckButton(kRefuseTitle, UIColor::colorWithWhite(0.6, 1));
  agree_->addTarget([this](UIControl&, UIEvent*) {
    if (auto receiver = delegate_.lock(); receiver && info_) receiver->agreeJoinInGroupCheckTableViewCell(info_);
  }, UIControlEventTouchUpInside, this);
  refuse_->addTarget([this](UIControl&, UIEvent*) {
    if (auto receiver = delegate_.lock(); receiver && info_) receiver->refuseJoinInGroupCheckTableViewCell(info_);
  }, UIControlEventTouchUpInside, this);
  contentView().addSubview(agree_);
  contentView().addSubview(refuse_);
  otherAgree_->setHidden(true);
  result_->setHidden(true);
}

std::string GroupCheckTableViewCell::summaryText(const GroupCheckInfo& info) {
  switch (info.groupCheckType) {
    case 0: return stringWithFormat("申请加入：%@", info.groupName);
    case 1:
      return info.checkState == 1 ? "同意让您加入小组" : info.checkState == -1 ? "拒绝让您加入小组" : "审核中...";
    case 2: return stringWithFormat("邀请您加入：%@", info.groupName);
    // For this kind, state 1 reads as agreed and whatever else as refused; there is no undecided
    // text.
    case 3: return stringWithFormat(info.checkState == 1 ? "已同意加入：%@" : "已拒绝加入：%@", info.groupName);
    case -1: return stringWithFormat("退出 %@", info.groupName);
    default: return {};
  }
}

std::string GroupCheckTableViewCell::verificationText(const GroupCheckInfo& info) {
  if (info.groupCheckType != 0) return {};
  // An empty message is spelled out as "空", so a request to decide keeps its verification line and
  // the height counted for it.
  return stringWithFormat("验证信息：%@", info.applyDescription.empty() ? std::string("空") : info.applyDescription);
}

double GroupCheckTableViewCell::getGroupCheckTableViewCellHeight(const GroupCheckInfo& info, double) {
  // The 35 is 15 above the name, 5 below it, 5 below the time and 10 at the bottom. With font
  // lines of 22, 20 and 17 points the base is 94; a request adds its verification line for 116,
  // and one decided by another manager adds a further line for 138.
  double height = groupCheckLine(18) + groupCheckLine(16) + groupCheckLine(14) + 35;
  if (info.groupCheckType == 0) {
    height += groupCheckLine(14) + 5;
    if (info.checkState == 2 || info.checkState == -2) height += groupCheckLine(14) + 5;
  }
  return height;
}

void GroupCheckTableViewCell::setGroupCheckInfo(const std::shared_ptr<GroupCheckInfo>& info) {
  info_ = info;
  // With a null record the handlers find nothing to report, and the views keep their present
  // contents.
  if (!info) return;
  // Default counts replace those of the record shown before when this one has none.
  petal_->setCounts(info->tongInfo ? *info->tongInfo : PersonTongInfo());
  const std::string time = GroupAPI::getTimeByGroupTimeForm(Json(info->checkTime));
  time_->setText(time.empty() ? std::string(kNoTimeText) : time);
  const bool decider = info->groupCheckType == 3;
  // The outcome of the user's own request shows the group: its own picture if it has one,
  // otherwise one composed from the members' pictures. The empty unit text also makes
  // layoutSubviews hide the petal badge.
  if (info->groupCheckType == 1) {
    if (!info->groupPicUrl.empty()) picture_->setGroupHeadPicViewWithPicUrl(info->groupPicUrl);
    else picture_->setGroupHeadPicViewWithPicArray(info->groupMemberPicArray,
                                                   static_cast<int64_t>(info->groupMemberPicArray.size()));
    name_->setText(info->groupName);
    unit_->setText("");
  } else {
    // Kind 3 shows the person who decided; the remaining kinds show the person who applied.
    picture_->setGroupHeadPicViewWithPicUrl(decider ? info->checkPersonPic : info->applyPersonPic);
    name_->setText(decider ? info->checkPersonName : info->applyPersonName);
    unit_->setText(decider ? info->checkPersonSchoolName : info->applyPersonSchoolName);
  }
  summary_->setText(summaryText(*info));
  extend_->setText(verificationText(*info));
  if (groupCheckAnswerable(*info)) {
    resetViewWithCheckState(info->checkState);
  } else {
    agree_->setHidden(true);
    refuse_->setHidden(true);
    result_->setHidden(true);
    otherAgree_->setHidden(true);
  }
  setNeedsLayout();
}

// State 0 shows the buttons, 1 and -1 the result at the right, and 2 and -2 the line about another
// manager, which is kept for requests of kind 0. For example, state 2 on a request hides buttons
// and result and shows "已被其他管理员同意". The record itself is not changed, and the frames do not depend
// on the state, so no layout is asked for.
void GroupCheckTableViewCell::resetViewWithCheckState(int64_t state) {
  const bool open = state == 0;
  agree_->setHidden(!open);
  refuse_->setHidden(!open);
  const bool byOther = state == 2 || state == -2;
  const bool request = info_ && info_->groupCheckType == 0;
  result_->setText(open || byOther ? std::string() : state == 1 ? std::string("已同意") : std::string("已拒绝"));
  result_->setHidden(open || byOther);
  otherAgree_->setText(byOther && request ? (state == 2 ? "已被其他管理员同意" : "已被其他管理员拒绝") : "");
  otherAgree_->setHidden(!(byOther && request));
}

void GroupCheckTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  picture_->setGroupHeadPicViewWithPicImage(UIImage::imageNamed(kPlaceholderImage));
  // The time label is not in this list; setGroupCheckInfo rewrites it for each non-null record.
  for (const auto& label : {name_, unit_, summary_, extend_, result_, otherAgree_}) label->setText("");
  agree_->setHidden(true);
  refuse_->setHidden(true);
  result_->setHidden(true);
  otherAgree_->setHidden(true);
}

void GroupCheckTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = contentView().bounds().size.width;
  const CGFloat nameLine = groupCheckLine(18), timeLine = groupCheckLine(16), smallLine = groupCheckLine(14);
  name_->setFrame(CGRectMake(65, 15, width - 75, nameLine));
  const CGFloat y = 15 + nameLine + 5;
  const CGFloat timeWidth = time_->sizeThatFits(CGSizeMake(width, timeLine)).width;
  // The badge stands after the name's text, only beside a unit line.
  const CGFloat nameWidth = std::min<CGFloat>(name_->sizeThatFits(CGSizeMake(width, nameLine)).width, width - 75);
  const double stars = info_ && info_->tongInfo ? info_->tongInfo->myStarCount : 0;
  petal_->setFrame(CGRectMake(65 + nameWidth, 10, kGroupCheckBadgeBase + kGroupCheckStarWidth * stars, 31));
  petal_->setHidden(unit_->text().empty());
  if (unit_->text().empty()) {
    unit_->setFrame(CGRectZero);
    time_->setFrame(CGRectMake(65, y, timeWidth, timeLine));
  } else {
    // The 95 is 65 on the left, a gap of 20 and 10 on the right. With a width of 320 and a time 70
    // wide the room is 155. A unit of 100 fits, and the time starts at 185; a unit of 200 is cut
    // to 155, the gap shrinks to 10 and the time starts at 230.
    const CGFloat room = std::max<CGFloat>(0, width - 95 - timeWidth);
    const CGFloat wanted = unit_->sizeThatFits(CGSizeMake(width, smallLine)).width;
    const CGFloat unitWidth = std::min(wanted, room);
    unit_->setFrame(CGRectMake(65, y, unitWidth, timeLine));
    time_->setFrame(CGRectMake(65 + unitWidth + (wanted > room ? 10 : 20), y, timeWidth, timeLine));
  }
  const CGFloat summaryY = nameLine + 15 + timeLine + 10;
  summary_->setFrame(CGRectMake(65, summaryY, width - 75, smallLine));
  extend_->setFrame(CGRectMake(65, summaryY + smallLine + 5, width - 75, smallLine));
  otherAgree_->setFrame(CGRectMake(65, summaryY + 2 * (smallLine + 5), width - 75, smallLine));
  // The buttons are 40 wide with 10 between them, ending 10 from the right edge. The result text
  // ends at the same place, since it takes over when the buttons are hidden.
  refuse_->setFrame(CGRectMake(width - 100, 20.5, 40, 24));
  agree_->setFrame(CGRectMake(width - 50, 20.5, 40, 24));
  result_->setFrame(CGRectMake(width - 60, 20.5, 50, 24));
}
