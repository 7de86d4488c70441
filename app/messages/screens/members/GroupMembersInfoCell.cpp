/*
 * Builds a member row's views once in the constructor, fills them from a MemberInfo in setContent
 * and places them in layoutSubviews. The last two steps are tied through the views themselves:
 * setContent settles texts and hidden flags, and the layout measures the name and reserves room
 * from them, so a change to either needs a new layout pass. Subclasses steer the row through the
 * protected hooks, and taps leave it through the weak delegate or petalNewCallback.
 */
#include "app/messages/screens/members/GroupMembersInfoCell.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/petal/screens/NewPetalViews.h"
#include "app/petal/data/records/NewPetalModel.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace group_members_info_cell_detail {

UIColor memberRowBlue() { return UIColor::colorWithRGB255(0, 153, 255); }

// Entries that modelWithDict answers with null are dropped, so the result can be shorter than the
// input but holds no null pointer. Anything but an array gives an empty list.
GroupMembersInfoCell::Scores memberRowScores(const Json& entries) {
  GroupMembersInfoCell::Scores scores;
  if (!entries.is_array()) return scores;
  for (const Json& entry : entries)
    if (auto model = NewPetalModel::modelWithDict(entry)) scores.push_back(std::move(model));
  return scores;
}

}  // namespace group_members_info_cell_detail

GroupMembersInfoCell::GroupMembersInfoCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  namespace detail = group_members_info_cell_detail;
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  // One device pixel in points, 0.5 on a screen of scale 2, for hairline borders.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  panel_ = std::make_shared<UIView>(CGRectZero);
  panel_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(panel_);
  head_ = std::make_shared<UIImageView>(CGRectZero);
  head_->setBackgroundColor(UIColor::colorWithRGB255(230, 230, 230));
  head_->setImage(UIImage::imageNamed(kPlaceholder));
  head_->layer().setBorderWidth(pixel);
  head_->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  head_->layer().setCornerRadius(5);
  head_->setClipsToBounds(true);
  panel_->addSubview(head_);
  name_ = std::make_shared<UILabel>(CGRectZero);
  name_->setFont(getDefaultFontWithSize(17));
  name_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  panel_->addSubview(name_);
  unit_ = std::make_shared<UILabel>(CGRectZero);
  unit_->setFont(getDefaultFontWithSize(14));
  unit_->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  unit_->setNumberOfLines(0);
  panel_->addSubview(unit_);
  role_ = MemberRoleMark::makeLabel();
  panel_->addSubview(role_);
  flowers_ = std::make_shared<NewPetalView>(CGRectMake(0, 0, 31, 31));
  flowers_->setHidden(true);
  // The callback is looked up at tap time, so the owner may set petalNewCallback after the row is
  // built. With no scores the uid handed on is 0, as front() needs a non-empty list.
  flowers_->newPetalViewCallBack = [this](const NewPetalFrmeView::Scores& scores, int32_t) {
    if (!petalNewCallback) return;
    petalNewCallback(scores, scores.empty() ? 0 : scores.front()->uid);
  };
  panel_->addSubview(flowers_);
  friend_ = UIButton::buttonWithType(UIButtonTypeCustom);
  friend_->titleLabel()->setFont(getDefaultFontWithSize(14));
  friend_->layer().setCornerRadius(4);
  friend_->layer().setBorderWidth(pixel);
  friend_->addTarget([this](UIControl&, UIEvent*) { friendTapped(); }, UIControlEventTouchUpInside, this);
  panel_->addSubview(friend_);
}

GroupMembersInfoCell::~GroupMembersInfoCell() = default;

// Passes on indexPath as the owner last set it; setContent leaves it alone, so a reused row needs
// a new one. Without a living delegate the tap is dropped.
void GroupMembersInfoCell::friendTapped() {
  if (auto owner = delegate.lock()) owner->didAddFriendClickedWithIndexPath(indexPath);
}

void GroupMembersInfoCell::setContent(std::shared_ptr<MemberInfo> member) {
  namespace detail = group_members_info_cell_detail;
  for (UIView* view : {static_cast<UIView*>(name_.get()), static_cast<UIView*>(unit_.get()),
                       static_cast<UIView*>(role_.get()), static_cast<UIView*>(friend_.get())})
    view->setHidden(true);
  memInfo_ = std::move(member);
  // A null member leaves the labels and the button hidden by the loop above; the flowers are not
  // in that loop and need their own line.
  if (!memInfo_) {
    flowers_->setHidden(true);
    return;
  }
  const MemberInfo& m = *memInfo_;
  // Null and empty differ: JSON null hides the flowers, while an empty array leaves them visible
  // without scores.
  const bool hasScores = !m.petalDataArray.is_null();
  flowers_->dataArray = hasScores ? detail::memberRowScores(m.petalDataArray) : NewPetalFrmeView::Scores{};
  flowers_->setHidden(!hasScores);
  flowers_->setNeedsLayout();
  setImageWithURL(*head_, m.headPicUrl, UIImage::imageNamed(kPlaceholder));
  name_->setText(!m.attRealName.empty() ? m.attRealName : m.realName);
  name_->setHidden(false);
  unit_->setText(m.facilityName);
  unit_->setHidden(false);

  // 1 is a friend already, 2 hides the button below, and other values offer to add. The title
  // changes but not the action: a tap under either title goes to friendTapped.
  const bool isFriend = m.attentioned == 1;
  friend_->setTitle(isFriend ? kIsFriendTitle : kAddFriendTitle, UIControlStateNormal);
  friend_->setTitleColor(isFriend ? UIColor::colorWithRGB255(153, 153, 153) : detail::memberRowBlue(),
                         UIControlStateNormal);
  friend_->layer().setBorderColor(isFriend ? UIColor::colorWithRGB255(204, 204, 204) : detail::memberRowBlue());
  const bool own = hidesOwnFriendButton() && m.createrId == BaseUserConfigInfo::getUserUID();
  friend_->setHidden(m.attentioned == 2 || own);

  // Has to follow setHidden(!hasScores) above, which would show the flowers again. The call to
  // show stands first in the condition so that the role mark is handled even when the hook answers
  // false.
  if (MemberRoleMark::show(*role_, m.memberManageType) && hidesCreatorFlowers()) flowers_->setHidden(true);
  setNeedsLayout();
}

void GroupMembersInfoCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect row = contentView().bounds();
  placeContent(row);
  const bool large = Device::isIphone6OrLater();
  const CGFloat W = row.size.width, H = row.size.height;
  // Left margin, avatar side and the x where the texts start: 15 + 45 + 15 = 75 on large phones,
  // 10 + 40 + 10 = 60 on the others.
  const CGFloat m = large ? 15 : 10, a = large ? 45 : 40, x0 = m + a + (large ? 15 : 10);
  const CGFloat unitGap = large ? 6 : 4, roleGap = large ? 7 : 5;
  const CGFloat l17 = name_->font()->lineHeight(), l14 = unit_->font()->lineHeight();
  head_->setFrame(CGRectMake(m, (H - a) / 2, a, a));
  const std::string name = name_->text();
  // The name keeps its whole text but for what stands beside it on the row: a
  // hidden button or hidden flowers (the own row, the creator's) take no room.
  const CGFloat reserved = m + 10 + (friend_->isHidden() ? 0 : 60) + (flowers_->isHidden() ? 0 : 31) + badgeWidth() +
                           (role_->isHidden() ? 0 : 33 + roleGap);
  const CGFloat measured = name.empty() ? 0 : std::ceil(sizeWithFont(name, name_->font()).width);
  // On a large phone with a 375 wide row, button, flowers and role mark shown and no badge, 15 +
  // 10 + 60 + 31 + 33 + 7 = 156 is reserved, so the name gets at most 375 - 75 - 156 = 144. The
  // outer max keeps a very narrow row from giving a negative width.
  const CGFloat nameWidth = std::max<CGFloat>(0, std::min<CGFloat>(measured, W - x0 - reserved));
  const CGFloat nameTop = (H - l17 - l14 - unitGap) / 2;
  name_->setFrame(CGRectMake(x0, nameTop, nameWidth, l17));
  CGFloat after = x0 + nameWidth;
  if (!role_->isHidden()) {
    role_->setFrame(CGRectMake(after + roleGap, nameTop + (l17 - 15) / 2, 33, 15));
    after = CGRectGetMaxX(role_->frame());
  }
  placeBadge(after, nameTop);
  // placeBadge got the end of the name or role mark without a gap; the 3 points counted here are
  // the room between that end and the badge.
  if (badgeWidth() > 0) after += 3 + badgeWidth();
  // The flowers follow the name and whatever badges stand beside it.
  flowers_->setFrame(CGRectMake(after + 10, nameTop, 31, 31));
  // The button's 60 points stay free here even when the button is hidden, so the unit's width does
  // not change with the friend state.
  unit_->setFrame(CGRectMake(x0, nameTop + l17 + unitGap, W - x0 - 60 - m, l14));
  friend_->setFrame(CGRectMake(W - m - 60, (H - 30) / 2, 60, 30));
}
