/*
 * A list cell with a check box that shows either a group (picture, name, member count) or a class
 * (name only). setGroupInfo keeps the record and fills the views from it. A tap on the box flips
 * the flag inside the shared record itself, repaints the box and then informs the delegate.
 * layoutSubviews works out the columns from which views are hidden and from the count's text, so
 * both fill methods ask for a new layout.
 */
#include "app/friends/screens/groups/GroupCellSelect.h"

#include <algorithm>

#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/course/data/records/Clazz.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr double kGroupCellSelectBox = 24;
constexpr double kGroupCellSelectAvatar = 36;

std::shared_ptr<UILabel> groupCellSelectLabel(double size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(UIFont::systemFontOfSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace

GroupCellSelect::GroupCellSelect(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  checkBox_ = UIButton::buttonWithType(UIButtonTypeCustom);
  checkBox_->setImage(UIImage::imageNamed(kUncheckedImage), UIControlStateNormal);
  checkBox_->addTarget(
      [this](UIControl&, UIEvent*) { selBtnAction(); }, UIControlEventTouchUpInside, this);
  contentView().addSubview(checkBox_);

  avatar_ = std::make_shared<GroupHeadPicView>(CGRectMake(0, 0, kGroupCellSelectAvatar, kGroupCellSelectAvatar));
  avatar_->setHasMargin(false);
  // Half of 36 is a radius of 18, which turns the square into a circle; masking clips the picture
  // to it.
  avatar_->layer().setCornerRadius(kGroupCellSelectAvatar / 2);
  avatar_->layer().setMasksToBounds(true);
  contentView().addSubview(avatar_);

  titleLabel_ = groupCellSelectLabel(17, UIColor::colorWithRed(0.2, 0.2, 0.2));
  contentView().addSubview(titleLabel_);
  // The same choice of 12 or 10 is made again in layoutSubviews to measure the text, so change
  // both together.
  countLabel_ = groupCellSelectLabel(Device::isIphone6OrLater() ? 12 : 10, UIColor::colorWithRed(0.6, 0.6, 0.6));
  countLabel_->setTextAlignment(NSTextAlignmentRight);
  contentView().addSubview(countLabel_);
}

GroupCellSelect::~GroupCellSelect() = default;

void GroupCellSelect::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // Without this a reused cell would show the previous row's tick until its new record is set.
  checkBox_->setImage(UIImage::imageNamed(kUncheckedImage), UIControlStateNormal);
}

// A null pointer of either kind is ignored, and the cell keeps the record and look it had.
void GroupCellSelect::setGroupInfo(const GroupCellRecord& record) {
  if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&record); group && *group) {
    // The copy shares the GroupInfo object, so a later tap changes the flag for every holder of
    // that object.
    record_ = record;
    setWithGroupInfo(*group);
  } else if (const auto* clazz = std::get_if<std::shared_ptr<Clazz>>(&record); clazz && *clazz) {
    record_ = record;
    setWithClazzInfo(*clazz);
  }
}

void GroupCellSelect::setWithGroupInfo(const std::shared_ptr<GroupInfo>& group) {
  // A reused cell may last have shown a class, which hides both views, so they are shown again
  // here.
  avatar_->setHidden(false);
  countLabel_->setHidden(false);
  // The group's own picture comes first; the members' pictures and count are used only when it has
  // no URL.
  if (!group->groupPicUrl.empty()) avatar_->setGroupHeadPicViewWithPicUrl(group->groupPicUrl);
  else avatar_->setGroupHeadPicViewWithPicArray(group->groupMemberPicArray, group->groupMemberCount);
  showTitle(group->groupName);
  // A count of 12 gives "12"; zero or less gives an empty text, which layoutSubviews turns into no
  // width.
  countLabel_->setText(group->groupMemberCount >= 1 ? stringWithFormat("%ld", static_cast<long>(group->groupMemberCount))
                                                    : std::string());
  showChecked(group->hasSelected);
  setNeedsLayout();
}

void GroupCellSelect::setWithClazzInfo(const std::shared_ptr<Clazz>& clazz) {
  avatar_->setHidden(true);
  countLabel_->setHidden(true);
  // Emptied as well as hidden, so a count left from a group is not measured during layout.
  countLabel_->setText("");
  showTitle(clazz->name);
  showChecked(clazz->isSelected);
  setNeedsLayout();
}

void GroupCellSelect::showTitle(const std::string& title) {
  if (!searchKey_.empty()) {
    // The highlighted title is used only if it has text; otherwise the plain title below is shown.
    if (auto marked = ContactsRowTexts::getAttributedString(title, searchKey_); marked && !marked->string().empty()) {
      titleLabel_->setAttributedText(*marked);
      return;
    }
  }
  // Highlighting left from an earlier record is removed before the plain title goes in.
  titleLabel_->setAttributedText(std::nullopt);
  titleLabel_->setText(title);
}

void GroupCellSelect::showChecked(bool on) {
  checkBox_->setImage(UIImage::imageNamed(on ? kCheckedImage : kUncheckedImage), UIControlStateNormal);
}

// Reads the flag from the record rather than from the box's image, so it also reflects changes
// made elsewhere.
bool GroupCellSelect::checked() const {
  if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&record_); group && *group) return (*group)->hasSelected;
  if (const auto* clazz = std::get_if<std::shared_ptr<Clazz>>(&record_); clazz && *clazz) return (*clazz)->isSelected;
  return false;
}

void GroupCellSelect::selBtnAction() {
  bool on = false;
  if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&record_); group && *group) {
    (*group)->hasSelected = !(*group)->hasSelected;
    on = (*group)->hasSelected;
  } else if (const auto* clazz = std::get_if<std::shared_ptr<Clazz>>(&record_); clazz && *clazz) {
    (*clazz)->isSelected = !(*clazz)->isSelected;
    on = (*clazz)->isSelected;
  } else {
    // Without a record there is nothing to flip, and the delegate is not called.
    return;
  }
  // Repainted before the delegate is told, so record and box already agree when its handler runs.
  showChecked(on);
  if (auto delegate = delegate_.lock()) delegate->didSelectedGroup(record_);
}

void GroupCellSelect::setMsgCount(int64_t count) {
  if (!unreadBadge_) return;
  // Only the colour depends on the count: zero makes the badge transparent, any other value
  // orange.
  unreadBadge_->setBackgroundColor(count != 0 ? UIColor::colorWithRed(1, 0.494, 0) : UIColor::clearColor());
}

void GroupCellSelect::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect bounds = contentView().bounds();
  const double H = bounds.size.height, W = bounds.size.width;
  const bool large = Device::isIphone6OrLater();
  // In a cell 60 high the box sits at y = (60 - 24) / 2 = 18 and spans x 7 to 31. The avatar then
  // spans 43 to 79, and the title starts at 94 for a group, or at 43 for a class, whose avatar is
  // hidden.
  checkBox_->setFrame(CGRectMake(7, (H - kGroupCellSelectBox) / 2, kGroupCellSelectBox, kGroupCellSelectBox));
  const double avatarX = CGRectGetMaxX(checkBox_->frame()) + 12;
  avatar_->setFrame(CGRectMake(avatarX, (H - kGroupCellSelectAvatar) / 2, kGroupCellSelectAvatar, kGroupCellSelectAvatar));
  const std::string count = countLabel_->text();
  const double countWidth =
      count.empty() ? 0 : TextMetrics::width(count, getDefaultFontWithSize(large ? 12 : 10), 15) + 8;
  // With W = 320 the right edge is 294. A count 22 wide, its 8 points of padding included, spans
  // 272 to 294 and the title ends at 272; without a count the title runs on to 294.
  const double countRight = W - 26;
  countLabel_->setFrame(CGRectMake(countRight - countWidth, large ? 33 : 26, countWidth, 15));
  const double titleX = avatar_->isHidden() ? avatarX : CGRectGetMaxX(avatar_->frame()) + 15;
  const double titleRight = countLabel_->isHidden() || count.empty() ? countRight : countRight - countWidth;
  // The lower bound keeps the width from going negative in a very narrow cell: with W = 0 a class
  // title would get -26 - 43 = -69, and gets 0 instead.
  titleLabel_->setFrame(CGRectMake(titleX, (H - 24) / 2, std::max(0.0, titleRight - titleX), 24));
}
