/*
 * Draws one person as a reusable table row and reports taps on its avatar, petal badge and star
 * button to a weakly held delegate. A list takes a row from dequeue, sets the public flags and
 * search key, then calls setDataInfo for texts and visibility and setAvatar for the picture.
 * setDataInfo reads those flags at once, so changing one later has no effect until it runs again.
 * Positions are worked out afterwards in layoutSubviews, which measures the texts now in the
 * labels. Between two persons, prepareForReuse resets the avatar and the tick image.
 */
#include "app/friends/screens/FriendsTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/contacts/screens/PersonRowParts.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/friends/screens/FriendRowParts.h"
#include "app/petal/screens/PetalStarView.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace friend_row_detail {

UIColor friendRowBlue() { return UIColor::colorWithRed(0, 0.6, 1); }

// The constructor draws the source label with this size and layoutSubviews measures with it. Both
// must use the same value, or the label's width would not fit its text.
double friendRowSourceFont() { return Device::isIphone6OrLater() ? 13 : 12; }

}  // namespace friend_row_detail

// Builds every subview once. Most frames here are provisional, with y at 0, until layoutSubviews
// places them. The optional parts start hidden and setDataInfo decides which appear.
FriendsTableViewCell::FriendsTableViewCell(int64_t cellType, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), cellType_(cellType) {
  using namespace friend_row_detail;
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  UIView& content = contentView();
  selectPic_ = std::make_shared<UIImageView>(CGRectMake(7, 0, 24, 24));
  selectPic_->setImage(UIImage::imageNamed(PersonRowParts::kUnselectedMark));
  selectPic_->setHidden(true);
  content.addSubview(selectPic_);

  headPic_ = FriendRowParts::avatar(0.5);
  // Image views ignore touches by default, so without this the tap recognizer would never fire.
  headPic_->setUserInteractionEnabled(true);
  headPic_->addGestureRecognizer(
      std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { headPicClicked(); }));
  content.addSubview(headPic_);

  nameLabel_ = FriendRowParts::label(CGRectMake(65, 0, 100, 24), 16, UIColor::colorWithWhite(0.2));
  content.addSubview(nameLabel_);
  // The closure reads dataInfo_ when the tap comes, so a reused row reports the person it shows
  // now.
  psView_ = FriendRowParts::badge([this] {
    if (auto owner = delegate.lock()) owner->didClickPital(dataInfo_);
  });
  content.addSubview(psView_);
  unitLabel_ = FriendRowParts::label(CGRectMake(65, 0, 100, 16), 12, UIColor::colorWithWhite(0.6));
  content.addSubview(unitLabel_);

  attentionBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  attentionBtn_->setFrame(CGRectMake(0, 0, 60, 30));
  attentionBtn_->setTitle(std::string(kStarTitle), UIControlStateNormal);
  attentionBtn_->setTitleColor(friendRowBlue(), UIControlStateNormal);
  attentionBtn_->titleLabel()->setFont(getDefaultFontWithSize(12));
  attentionBtn_->layer().setCornerRadius(4);
  // Borders are measured in points, so this gives a line one device pixel thick: 0.5 points at
  // scale 2.
  attentionBtn_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  attentionBtn_->layer().setBorderColor(friendRowBlue());
  attentionBtn_->setBackgroundColor(UIColor::clearColor());
  attentionBtn_->setHidden(true);
  attentionBtn_->addTarget([this](UIControl&, UIEvent*) { dealMyFriends(); }, UIControlEventTouchUpInside, this);
  content.addSubview(attentionBtn_);

  countLab_ = FriendRowParts::label(CGRectMake(0, 23, 100, 15), 12, UIColor::colorWithWhite(0.6));
  countLab_->setTextAlignment(NSTextAlignmentRight);
  countLab_->setHidden(true);
  content.addSubview(countLab_);
  fromLabel_ = FriendRowParts::label(CGRectMake(0, 0, 40, 14), friendRowSourceFont(), UIColor::colorWithWhite(0.702));
  fromLabel_->setHidden(true);
  content.addSubview(fromLabel_);
}

FriendsTableViewCell::~FriendsTableViewCell() = default;

// The delegate is set only on a new row, and a reused one keeps the delegate it was created with.
// Rows sharing an identifier in one table should therefore share one owner.
std::shared_ptr<FriendsTableViewCell> FriendsTableViewCell::dequeue(
    UITableView& table, const std::string& identifier, const std::weak_ptr<FriendsTableViewCellDelegate>& owner) {
  auto cell = std::dynamic_pointer_cast<FriendsTableViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    cell = std::make_shared<FriendsTableViewCell>(0, identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    cell->delegate = owner;
  }
  return cell;
}

void FriendsTableViewCell::showPlainPerson(const NSIndexPath& path, const std::shared_ptr<PersonInfo>& person) {
  // Must be set before setDataInfo, which reads it when it decides on the star button.
  viewAttentionBtn = false;
  indexPath = path;
  if (!person) return;
  setDataInfo(person, false);
  setAvatar();
}

// Notes win even when subscriptions are higher: 3 notes and 7 subscriptions give "3", 0 and 7 give
// "7". Zero or negative values in both give an empty text.
std::string FriendsTableViewCell::countText(const PersonInfo& person) {
  if (person.noteCount >= 1) return std::to_string(person.noteCount);
  if (person.subscribeCount >= 1) return std::to_string(person.subscribeCount);
  return "";
}

std::string FriendsTableViewCell::sourceText(const PersonInfo& person) {
  if (person.addPersonType == PersonInfo::kNetworkSearchResult) return kNetworkSource;
  if (person.addPersonType == PersonInfo::kUser) return kContactsSource;
  return "";
}

// Stores the person and the mode first. A null person ends the call there, leaving the views as
// they were.
void FriendsTableViewCell::setDataInfo(std::shared_ptr<PersonInfo> person, bool selectedMode) {
  using namespace friend_row_detail;
  dataInfo_ = std::move(person);
  isSelMode_ = selectedMode;
  if (!dataInfo_) return;
  const PersonInfo& p = *dataInfo_;

  const std::string source = viewFromLab ? sourceText(p) : "";
  fromLabel_->setText(source);
  fromLabel_->setHidden(source.empty());

  if (!psView_->showPersonCounts(TongInfoHelper::convertPersonTongInfo2PetalInfo(p.tongInfo), viewPetal)) {
    // Without counts, the badge of a new row: hidden, not the stars of the person
    // this (reused) row showed before.
    CGRect frame = psView_->frame();
    // layoutSubviews keeps whatever width the badge has, so it must be put back to the base width
    // here.
    frame.size.width = PersonRowParts::kBadgeBaseWidth;
    psView_->setFrame(frame);
    psView_->setHidden(true);
  }

  if (p.friendFollow == 1) {
    attentionBtn_->setTitle(std::string(kUnstarTitle), UIControlStateNormal);
    attentionBtn_->setTitleColor(UIColor::colorWithWhite(0.6), UIControlStateNormal);
    attentionBtn_->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  } else if (p.friendFollow == 0) {
    attentionBtn_->setTitle(std::string(kStarTitle), UIControlStateNormal);
    attentionBtn_->setTitleColor(friendRowBlue(), UIControlStateNormal);
    attentionBtn_->layer().setBorderColor(friendRowBlue());
  }
  // This is only the first decision. Outside selection mode, viewAttentionBtn can still show the
  // button for anyone but the current user, and attentioned == 0 hides it last of all. With
  // isFriendFollow false, viewAttentionBtn true and attentioned 1, another person's row shows the
  // button; with attentioned 0 it does not.
  attentionBtn_->setHidden(!isFriendFollow);

  displayName_ = PersonRowParts::displayName(p);
  countLab_->setHidden(countLabHidden);
  countLab_->setText(countText(p));

  // Clears the marked text of an earlier search before the plain text is set. The plain line stays
  // when there is no search key or the marking yields nothing; otherwise the marked display name
  // replaces it.
  nameLabel_->setAttributedText(std::nullopt);
  nameLabel_->setText(PersonRowParts::addressLine(p, displayName_));
  if (!searchKey.empty()) {
    if (auto marked = ContactsRowTexts::getAttributedString(displayName_, searchKey); marked && !marked->string().empty())
      nameLabel_->setAttributedText(*marked);
  }
  unitLabel_->setText(p.schoolName);

  if (isSelMode_) {
    selectPic_->setHidden(false);
    if (p.hasSelected) selectPic_->setImage(UIImage::imageNamed(PersonRowParts::kSelectedMark));
  } else {
    selectPic_->setHidden(true);
    if (viewAttentionBtn && p.uid != BaseUserConfigInfo::getUserUID()) attentionBtn_->setHidden(false);
    if (p.attentioned == 0) attentionBtn_->setHidden(true);
  }
  // Name width, badge position and the left margin depend on the texts and mode just set, so the
  // row has to be laid out again.
  setNeedsLayout();
}

void FriendsTableViewCell::setAvatar() {
  if (dataInfo_) PersonRowParts::loadAvatar(*headPic_, *dataInfo_, false);
}

void FriendsTableViewCell::headPicClicked() {
  if (auto owner = delegate.lock()) owner->selHeadPicAction(dataInfo_);
}

// One tap makes two calls, first with the person, then with the button and row path; an owner
// overriding both overloads gets both. The locked pointer keeps the owner alive between them. The
// path is the one the list last stored in indexPath, since setDataInfo does not touch it.
void FriendsTableViewCell::dealMyFriends() {
  auto owner = delegate.lock();
  if (!owner) return;
  owner->didAddOrCancelFriendFollow(dataInfo_);
  owner->didAddOrCancelFriendFollow(*attentionBtn_, indexPath);
}

void FriendsTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // Cancelled before the placeholder is set, so that a late picture of the previous person does
  // not land on the next one.
  cancelImageLoad(*headPic_);
  headPic_->setImage(UIImage::imageNamed(PersonRowParts::kPlaceholderAvatar));
  // setDataInfo sets a tick image only for a selected person, so the unselected mark has to be
  // restored here.
  selectPic_->setImage(UIImage::imageNamed(PersonRowParts::kUnselectedMark));
}

void FriendsTableViewCell::layoutSubviews() {
  using namespace friend_row_detail;
  UITableViewCell::layoutSubviews();
  psView_->takePersonalRanges();
  const CGSize size = contentView().bounds().size;
  const CGFloat w = size.width, h = size.height;
  const CGFloat sourceWidth = TextMetrics::width(fromLabel_->text(), getDefaultFontWithSize(friendRowSourceFont()), 14);
  // Sized to its text and kept 12 points from the right edge: at width 320, a 26-point text runs
  // from 282 to 308.
  fromLabel_->setFrame(CGRectMake(w - 12 - sourceWidth, (h - 14) / 2, sourceWidth, 14));
  const CGFloat nameText = TextMetrics::width(nameLabel_->text(), getDefaultFontWithSize(16), 24);
  if (!isSelMode_) {
    headPic_->setFrame(CGRectMake(10, (h - 40) / 2, 40, 40));
    // The name takes its text width up to w - 176, leaving room at the right: at width 320, a
    // 200-point name is cut to 144. In a 60-point row the avatar starts at y 10, the name at 8 and
    // the unit at 36.
    nameLabel_->setFrame(CGRectMake(65, (h - 40) / 2 - 2, std::min<CGFloat>(nameText, std::floor(w - 176)), 24));
    unitLabel_->setFrame(CGRectMake(65, (h - 40) / 2 + 26, w - 145, 16));
    countLab_->setFrame(CGRectMake(w - 136, 23, 100, 15));
    attentionBtn_->setFrame(CGRectMake(w - 80, (h - 30) / 2, 60, 30));
  } else {
    selectPic_->setFrame(CGRectMake(7, (h - 24) / 2, 24, 24));
    // Each part is placed from the one before it, so the order matters: the tick ends at 31, the
    // avatar spans 43 to 83 and the texts start at 98.
    headPic_->setFrame(CGRectMake(CGRectGetMaxX(selectPic_->frame()) + 12, (h - 40) / 2, 40, 40));
    const CGFloat left = CGRectGetMaxX(headPic_->frame()) + 15;
    // At width 320 the name gets 320 - 106 - 31 = 183 points. The lower bound of 0 prevents a
    // negative width in rows narrower than 137.
    nameLabel_->setFrame(
        CGRectMake(left, (h - 40) / 2 - 2, std::max<CGFloat>(w - 106 - CGRectGetMaxX(selectPic_->frame()), 0), 24));
    unitLabel_->setFrame(CGRectMake(left, (h - 40) / 2 + 26, w - 145, 16));
  }
  const CGRect name = nameLabel_->frame();
  // Placed last because it needs the final name frame: it starts at the name's left edge plus the
  // measured text width, so a 48-point name at 65 puts it at 113. It is centred on the name's
  // height.
  psView_->setFrame(CGRectMake(name.origin.x + nameText, name.origin.y + (name.size.height - PersonRowParts::kBadgeHeight) / 2,
                               psView_->frame().size.width, PersonRowParts::kBadgeHeight));
}
