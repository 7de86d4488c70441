/*
 * Shows one group member on a panel that slides aside to uncover the delete and admin buttons
 * beneath it. Binding a member hides what the last one left, fills the views and asks for a
 * layout; the layout then works from left to right, since the role mark and the petal badge follow
 * the measured name. The swipe helper owns the sliding and asks this row, through a set of rules,
 * whether it may move and how far. User actions go to a weakly held delegate that is looked up at
 * the moment of the event, so with no delegate left they have no effect.
 */
#include "app/group/screens/home/GroupDetailInfoMemberCell.h"

#include <algorithm>
#include <cmath>

#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace group_member_cell_detail {

constexpr double kMemberCellStarWidth = 15.6;
constexpr double kMemberCellBadgeBase = 31;

UIColor memberCellBlue() { return UIColor::colorWithRGB255(0, 153, 255); }
UIColor memberCellLine() { return UIColor::colorWithRGB255(217, 217, 217); }

}  // namespace group_member_cell_detail

GroupDetailInfoMemberCell::GroupDetailInfoMemberCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  namespace detail = group_member_cell_detail;
  setBackgroundColor(UIColor::clearColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  // The width of one physical pixel in points, a third of a point at scale 3, which gives the
  // thinnest even line.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();

  controlPanel_ = std::make_shared<UIView>(CGRectZero);
  controlPanel_->setBackgroundColor(UIColor::whiteColor());
  // Touches start switched off, so the covered buttons cannot be hit. This class does not switch
  // them on itself; the swipe helper is given this view further down.
  controlPanel_->setUserInteractionEnabled(false);
  contentView().addSubview(controlPanel_);
  // The callbacks read memInfo_ when they run, so after reuse they report the member now shown.
  // The same holds for the badge and the plain tap.
  buttons_ = std::make_unique<MemberSwipeButtons>(
      *controlPanel_,
      [this] {
        if (auto owner = delegate.lock()) owner->didTriggerDeleteEventInCellWithInfo(memInfo_);
      },
      [this] {
        if (auto owner = delegate.lock()) owner->didTriggerSetAdminEventInCellWithInfo(memInfo_);
      });

  // Added after the control panel and therefore lying on top of it; swapping the two would leave
  // the buttons permanently in view.
  panel_ = std::make_shared<UIView>(CGRectZero);
  panel_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(panel_);
  head_ = std::make_shared<UIImageView>(CGRectZero);
  head_->setBackgroundColor(UIColor::colorWithRGB255(230, 230, 230));
  head_->layer().setCornerRadius(5);
  head_->layer().setBorderWidth(pixel);
  head_->layer().setBorderColor(detail::memberCellLine());
  head_->setClipsToBounds(true);
  head_->setImage(UIImage::imageNamed(kPlaceholder));
  panel_->addSubview(head_);
  name_ = std::make_shared<UILabel>(CGRectZero);
  name_->setFont(getDefaultFontWithSize(17));
  name_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  panel_->addSubview(name_);
  role_ = MemberRoleMark::makeLabel();
  panel_->addSubview(role_);
  unit_ = std::make_shared<UILabel>(CGRectZero);
  unit_->setFont(getDefaultFontWithSize(14));
  unit_->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  panel_->addSubview(unit_);
  petal_ = std::make_shared<PetalStarView>(CGRectMake(0, 0, detail::kMemberCellBadgeBase, 31));
  petal_->setHidden(true);
  petal_->setPetalStarViewBack([this] {
    if (auto owner = delegate.lock()) owner->didClickStarFlower(memInfo_);
  });
  panel_->addSubview(petal_);
  friend_ = UIButton::buttonWithType(UIButtonTypeCustom);
  friend_->titleLabel()->setFont(getDefaultFontWithSize(14));
  friend_->layer().setCornerRadius(4);
  friend_->layer().setBorderWidth(pixel);
  friend_->setTitleColor(detail::memberCellBlue(), UIControlStateHighlighted);
  // Unlike the other callbacks this one reports a path instead of the member, so indexPath has to
  // be kept current by whoever binds the row.
  friend_->addTarget([this](UIControl&, UIEvent*) {
    if (auto owner = delegate.lock()) owner->didAddFriendClickedWithIndexPath(indexPath);
  }, UIControlEventTouchUpInside, this);
  panel_->addSubview(friend_);
  topLine_ = std::make_shared<UIView>(CGRectZero);
  bottomLine_ = std::make_shared<UIView>(CGRectZero);
  for (const auto& line : {topLine_, bottomLine_}) {
    line->setBackgroundColor(detail::memberCellLine());
    line->setHidden(true);
    panel_->addSubview(line);
  }

  // A row in table editing mode neither opens nor closes by swipe. Otherwise the delegate decides,
  // and without a delegate the answer is yes.
  SwipeRowPanel::Rules rules;
  rules.mayOpen = [this] {
    auto owner = delegate.lock();
    return !isEditing() && (!owner || owner->canShowEditStatus());
  };
  rules.mayClose = [this] {
    auto owner = delegate.lock();
    return !isEditing() && (!owner || owner->canCloseEditStatu());
  };
  // Computed at the time of opening, so the buttons and the distance follow the member's present
  // role and the user's present rights.
  rules.openOffset = [this] { return getBtnOffsetAfterLayoutControlButtons(); };
  rules.tappedClosed = [this] {
    if (auto owner = delegate.lock()) owner->didTriggerSingleTapEventInCellWithInfo(memInfo_);
  };
  // Created last, since it takes the finished panels. The layout code checks swipe_ for null for
  // the case that it runs earlier.
  swipe_ = std::make_unique<SwipeRowPanel>(panel_, controlPanel_, std::move(rules));
  swipe_->addGestures(*this);
}

void GroupDetailInfoMemberCell::setContent(std::shared_ptr<MemberInfo> member) {
  namespace detail = group_member_cell_detail;
  // A reused row still carries the last member's state. Everything optional is hidden first, so
  // the branches below only need to show what applies, and a null member leaves no old name
  // standing. The two lines come back in the layout, according to their own flags.
  for (UIView* view : {static_cast<UIView*>(name_.get()), static_cast<UIView*>(unit_.get()),
                       static_cast<UIView*>(role_.get()), static_cast<UIView*>(friend_.get()), topLine_.get(),
                       bottomLine_.get()})
    view->setHidden(true);
  memInfo_ = std::move(member);
  if (!memInfo_) return;
  const MemberInfo& m = *memInfo_;
  setImageWithURL(*head_, m.headPicUrl, UIImage::imageNamed(kPlaceholder));
  name_->setText(m.realName);
  name_->setHidden(false);
  unit_->setText(m.facilityName);
  unit_->setHidden(false);

  petal_->showCounts(m.tongInfo.get());

  // The user's own row gets no friend button, as nobody befriends himself. For others any nonzero
  // `attentioned` gives the grey friend title and zero the blue invitation to add.
  if (m.createrId != BaseUserConfigInfo::getUserUID()) {
    const bool isFriend = m.attentioned != 0;
    friend_->setTitle(isFriend ? kFriendTitle : kAddFriendTitle, UIControlStateNormal);
    const UIColor title = isFriend ? UIColor::colorWithRGB255(153, 153, 153) : detail::memberCellBlue();
    friend_->setTitleColor(title, UIControlStateNormal);
    friend_->layer().setBorderColor(isFriend ? UIColor::colorWithRGB255(204, 204, 204) : detail::memberCellBlue());
    friend_->setHidden(false);
  }

  MemberRoleMark::show(*role_, m.memberManageType);
  // Comes after the badge and the role mark are set, because the layout reads their hidden state
  // to divide up the line.
  setNeedsLayout();
}

void GroupDetailInfoMemberCell::layoutSubviews() {
  namespace detail = group_member_cell_detail;
  UITableViewCell::layoutSubviews();
  // While the row is open or being swiped its frames are left alone: setting the panel back to the
  // full row would snap it shut under the finger.
  if (swipe_ && (swipe_->editStatus() || swipe_->isOpen())) return;
  const CGRect row = contentView().bounds();
  panel_->setFrame(row);
  controlPanel_->setFrame(row);
  const bool large = Device::isIphone6plus();
  const CGFloat W = row.size.width, H = row.size.height;
  // The text column begins after margin, picture and margin again: 10 + 40 + 10 = 60, or 15 + 45 +
  // 15 = 75 on the large phones.
  const CGFloat m = large ? 15 : 10, a = large ? 45 : 40, x0 = m + a + m, g = large ? 2 : 0;
  const CGFloat roleGap = large ? 7 : 5;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  const CGFloat l17 = name_->font()->lineHeight(), l14 = unit_->font()->lineHeight();
  head_->setFrame(CGRectMake(m, (H - a) / 2, a, a));

  // A hidden badge takes no width. A visible one grows with the stars: two give 2 * 15.6 + 31 =
  // 62.2.
  const double stars = memInfo_ && memInfo_->tongInfo ? memInfo_->tongInfo->myStarCount : 0;
  const CGFloat badgeWidth = petal_->isHidden() ? 0 : stars * detail::kMemberCellStarWidth + detail::kMemberCellBadgeBase;
  const std::string name = name_->text();
  const CGFloat measured = name.empty() ? 0 : std::ceil(sizeWithFont(name, name_->font()).width);
  // The name yields to the friend button, the margins and the badge. At width 320 with small
  // measures that leaves 320 - 60 - 10 - 60 - 10 = 180, and 117.8 beside a two-star badge.
  // Rounding the measured width up keeps a fraction of a point from cutting off the last letter,
  // and the floor at 0 covers very narrow rows.
  const CGFloat nameWidth = std::max<CGFloat>(0, std::min<CGFloat>(measured, W - 60 - m - x0 - 10 - badgeWidth));
  // Centres name and unit as one block on the picture. With a row of 60, a picture of 40 and lines
  // of 20 and 17, the name starts at 10 + 1.5 = 11.5.
  const CGFloat nameTop = (H - a) / 2 + (a - l17 - l14 - g) / 2;
  name_->setFrame(CGRectMake(x0, nameTop, nameWidth, l17));
  // `after` is the right end of what is already on the name's line, so the badge moves up to the
  // name when there is no role mark.
  CGFloat after = x0 + nameWidth;
  if (!role_->isHidden()) {
    role_->setFrame(CGRectMake(after + roleGap, nameTop + (l17 - 15) / 2, 33, 15));
    after = CGRectGetMaxX(role_->frame());
  }
  petal_->setFrame(CGRectMake(after + 3, nameTop - 3, badgeWidth > 0 ? badgeWidth : detail::kMemberCellBadgeBase, 31));
  unit_->setFrame(CGRectMake(x0, nameTop + l17 + g, W - x0 - 60 - m - 10, l14));
  friend_->setFrame(CGRectMake(W - m - 60, (H - 30) / 2, 60, 30));
  topLine_->setHidden(topLineHidden);
  bottomLine_->setHidden(bottomLineHidden);
  topLine_->setFrame(CGRectMake(topLineMarginX, 0, W - 2 * topLineMarginX, pixel));
  // Lifted by its own thickness, so the line lies inside the row and is not covered by the next
  // one.
  bottomLine_->setFrame(CGRectMake(bottomLineMarginX, H - pixel, W - 2 * bottomLineMarginX, pixel));
}

// Lays the buttons out and returns the distance the panel has to slide. The creator's row offers
// no action, a manager's does so only with canDeleteAdmin, and an ordinary member's does. The last
// argument says whether the member holds a role above the ordinary one. Without a delegate the
// user's level is passed as 0, and without a member the layout is asked for a row with no actions.
CGFloat GroupDetailInfoMemberCell::getBtnOffsetAfterLayoutControlButtons() {
  if (!memInfo_) return buttons_->layout(false, 0, false, false);
  const int64_t role = memInfo_->memberManageType;
  const bool actionable = role != MemberInfo::kCreator && (canDeleteAdmin || role != MemberInfo::kManager);
  const auto owner = delegate.lock();
  return buttons_->layout(actionable, owner ? owner->OPLevelForUser() : 0, canDeleteMember, role != MemberInfo::kMember);
}

// Looks at visible rows only and skips cells of other classes through the cast. The result tells
// the caller whether at least one row was open, for example to treat a tap as spent on closing it.
bool GroupDetailInfoMemberCell::closeOpenRows(UIMyTableView& table) {
  bool closed = false;
  for (const auto& cell : table.visibleCells()) {
    auto* row = dynamic_cast<GroupDetailInfoMemberCell*>(cell.get());
    if (row && row->editStatus()) {
      row->closeEditStatusAnimated(true);
      closed = true;
    }
  }
  return closed;
}

void GroupDetailInfoMemberCell::closeEditStatusAnimated(bool animated) { swipe_->closeEditStatusAnimated(animated); }

// Closing at once matters for the next member: layoutSubviews returns early for an open row, so a
// row reused in that state would keep its old frames.
void GroupDetailInfoMemberCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  closeEditStatusAnimated(false);
}
