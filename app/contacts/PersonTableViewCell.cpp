/*
 * Draws one row of a person list, for a person or a student, and passes its taps to the delegate.
 * The constructor builds the subviews once; setDataInfo stores the record, fills texts, marks and
 * buttons, and asks for a layout, in which layoutSubviews places everything from the measured
 * texts. The display options, such as viewSubTitle, viewPetal, stType, sortIndex and searchKey,
 * are read during setDataInfo and must be set before it. The picture is loaded separately by
 * setAvatar. Between two records prepareForReuse stops that load and blanks the row.
 */
#include "app/contacts/PersonTableViewCell.h"

#include <algorithm>

#include "app/contacts/ContactsRowTexts.h"
#include "app/contacts/PersonBadges.h"
#include "app/contacts/PersonRowParts.h"
#include "app/contacts/TongInfoHelper.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/contacts/records/PersonTongInfo.h"
#include "app/course/data/records/Student.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "platform/core/Format.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"

namespace person_row_detail {

constexpr CGFloat kAvatarSize = 40;
constexpr CGFloat kMarkSize = 24;
constexpr CGFloat kNameHeight = 24;
constexpr CGFloat kSubTitleHeight = 20;
constexpr CGFloat kContactButtonSize = 40;

UIColor personRowBlue() { return UIColor::colorWithRed(0, 0.6, 1); }
UIColor personRowOrange() { return UIColor::colorWithRed(1, 0.6, 0); }
UIColor personRowLightBlue() { return UIColor::colorWithRed(0.4, 0.8, 0.99); }

std::shared_ptr<UIButton> personRowImageButton(const char* image) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  button->setFrame(CGRectMake(0, 0, kContactButtonSize, kContactButtonSize));
  // Starts hidden; fillPerson shows it only for address book entries with a phone number.
  button->setHidden(true);
  return button;
}

// Answers the invitation alert: "发送" (button 1) sends the invitation.
class PersonRowInviteAnswer : public UIAlertViewDelegate {
 public:
  // Keeps a plain reference to the row, which owns this object through inviteAnswer_.
  explicit PersonRowInviteAnswer(PersonTableViewCell& row) : row_(row) {}
  void clickedButtonAtIndex(UIAlertView& alert, long index) override {
    // Any button other than cancel counts as consent; the alert from btnLong offers just "发送"
    // besides it.
    if (index == alert.cancelButtonIndex()) return;
    if (auto delegate = row_.delegate.lock()) delegate->didSendInvite(row_.dataInfo());
  }

 private:
  PersonTableViewCell& row_;
};

}  // namespace person_row_detail

PersonTableViewCell::PersonTableViewCell(int64_t cellType, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), cellType_(cellType) {
  using namespace person_row_detail;
  UIView& content = contentView();
  headPic_ = std::make_shared<UIImageView>(CGRectMake(10, 10, kAvatarSize, kAvatarSize));
  headPic_->layer().setCornerRadius(6);
  headPic_->layer().setMasksToBounds(true);
  headPic_->layer().setBorderWidth(0.5);
  headPic_->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  content.addSubview(headPic_);

  selectPic_ = std::make_shared<UIImageView>(CGRectMake(7, 0, kMarkSize, kMarkSize));
  selectPic_->setHidden(true);
  content.addSubview(selectPic_);

  nameLabel_ = std::make_shared<UILabel>(CGRectMake(65, 0, 100, kNameHeight));
  nameLabel_->setFont(getDefaultFontWithSize(18));
  nameLabel_->setTextColor(UIColor::colorWithWhite(0.2));
  nameLabel_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(nameLabel_);

  subTitle_ = std::make_shared<UILabel>(CGRectMake(65, 0, 100, kSubTitleHeight));
  subTitle_->setFont(getDefaultFontWithSize(12));
  subTitle_->setTextColor(UIColor::colorWithWhite(0.6));
  subTitle_->setBackgroundColor(UIColor::clearColor());
  subTitle_->setHidden(true);
  content.addSubview(subTitle_);

  customButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  customButton_->setFrame(CGRectMake(0, 0, 32, 15));
  // A button used as a coloured label: with interaction off, it does not take touches meant for
  // the row.
  customButton_->setUserInteractionEnabled(false);
  customButton_->titleLabel()->setFont(getDefaultFontWithSize(10));
  customButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  customButton_->layer().setCornerRadius(3);
  customButton_->layer().setMasksToBounds(true);
  content.addSubview(customButton_);

  attentionBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  attentionBtn_->setFrame(CGRectMake(0, 0, 60, 30));
  attentionBtn_->titleLabel()->setFont(getDefaultFontWithSize(12));
  attentionBtn_->setTitle(std::string(kAddFriendTitle), UIControlStateNormal);
  attentionBtn_->setTitleColor(personRowBlue(), UIControlStateNormal);
  attentionBtn_->layer().setCornerRadius(4);
  attentionBtn_->layer().setBorderWidth(1);
  attentionBtn_->layer().setBorderColor(personRowBlue());
  attentionBtn_->addTarget([this](UIControl&, UIEvent*) { dealMyFriends(); }, UIControlEventTouchUpInside, this);
  content.addSubview(attentionBtn_);

  psView_ = makePetalBadge();
  content.addSubview(psView_);

  btnTelPhone_ = personRowImageButton(PersonRowParts::kPhoneAvatar);
  btnTelPhone_->addTarget([this](UIControl&, UIEvent*) { callMe(); }, UIControlEventTouchUpInside, this);
  content.addSubview(btnTelPhone_);
  btnSendMsg_ = personRowImageButton("user_info_send_message.png");
  btnSendMsg_->addTarget([this](UIControl&, UIEvent*) { messageToMe(); }, UIControlEventTouchUpInside, this);
  content.addSubview(btnSendMsg_);

  auto press = std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer& recognizer) {
    // A long press reports further states as the finger moves and lifts. Acting on the first one
    // alone asks for the invitation once per press.
    if (recognizer.state() == UIGestureRecognizerStateBegan) btnLong();
  });
  press->setMinimumPressDuration(kLongPressSeconds);
  addGestureRecognizer(press);

  inviteAnswer_ = std::make_shared<PersonRowInviteAnswer>(*this);
  // Comes last because resetViews touches nearly all the subviews created above.
  resetViews();
}

PersonTableViewCell::~PersonTableViewCell() = default;

void PersonTableViewCell::resetViews() {
  headPic_->setImage(UIImage::imageNamed(PersonRowParts::kPlaceholderAvatar));
  selectPic_->setImage(UIImage::imageNamed(PersonRowParts::kUnselectedMark));
  // showBadge also makes the badge visible, so hiding it has to come after this call.
  showBadge(kOwnMadeBadge);
  customButton_->setHidden(true);
  attentionBtn_->setHidden(true);
  btnTelPhone_->setHidden(true);
  btnSendMsg_->setHidden(true);
  // Drops the search marking of the previous record before the plain text is emptied.
  nameLabel_->setAttributedText(std::nullopt);
  nameLabel_->setText("");
  subTitle_->setText("");
  subTitle_->setHidden(true);
}

void PersonTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // Without this, a picture still loading for the previous person could arrive later and appear on
  // the row's next record.
  cancelImageLoad(*headPic_);
  resetViews();
}

// Builds the badge through the registered PersonBadges entry. The tap handler reads dataInfo_ when
// the tap comes, so one badge serves the successive records of a reused row.
std::shared_ptr<UIView> PersonTableViewCell::makePetalBadge() {
  const CGRect frame = CGRectMake(0, 0, PersonRowParts::kBadgeBaseWidth, PersonRowParts::kBadgeHeight);
  if (const auto& make = PersonBadges::entries().make) {
    if (auto badge = make(frame, [this] {
          if (auto owner = delegate.lock()) owner->didClickPital(dataInfo_);
        }))
      return badge;
  }
  // With no maker registered, or one that returns nothing, a hidden empty view stands in. psView_
  // is dereferenced without a check in fillPerson and layoutSubviews, so it must not be null.
  auto bare = std::make_shared<UIView>(frame);
  bare->setHidden(true);
  return bare;
}

void PersonTableViewCell::showBadge(BadgeKind kind) {
  using namespace person_row_detail;
  // Indexed by the badge kind, so the order of the titles must follow the values of BadgeKind.
  static const char* const kTitles[] = {kOwnMadeTitle, kCreatorTitle, kInactiveTitle};
  customButton_->setTag(kind);
  customButton_->setTitle(std::string(kTitles[kind]), UIControlStateNormal);
  customButton_->setBackgroundColor(kind == kInactiveBadge ? personRowLightBlue() : personRowOrange());
  customButton_->setHidden(false);
}

// Splits minutes into hours and minutes from 60 on: 59 gives "59分钟", 60 gives "1小时0分钟" and 125
// gives "2小时5分钟". Zero is a bare "0", and a negative value gives no text.
std::string PersonTableViewCell::readingTimeText(int64_t minutes) {
  if (minutes < 0) return "";
  if (minutes == 0) return "0";
  if (minutes < 60) return stringWithFormat("%d分钟", minutes);
  return stringWithFormat("%d小时%d分钟", minutes / 60, minutes % 60);
}

std::string PersonTableViewCell::subTitleText(int64_t type, int64_t rank, const PersonInfo& person) {
  static const PersonTongInfo kNoCounts;
  // A person without counts is shown with the values of a default record, so the line still
  // carries the rank. The record is static because `counts` only refers to it.
  const PersonTongInfo& counts = person.tongInfo ? *person.tongInfo : kNoCounts;
  switch (type) {
    case 1:
      return stringWithFormat("第%ld名,%@:%f", rank, "星级数", counts.myStarCount);
    case 2:
      return stringWithFormat("第%ld名,%@:%ld", rank, "使用量", counts.visitCount);
    case 3:
      return stringWithFormat("第%ld名,%@:%ld", rank, "笔记数", counts.note_topic_count);
    case 4:
      return stringWithFormat("第%ld名,%@:%ld", rank, "话题数", counts.topicCount);
    case 5:
      return stringWithFormat("第%ld名,%@:%ld", rank, "订阅数", counts.subScribeCount);
    case 6:
      return stringWithFormat("第%ld名,%@:%@", rank, "阅读时长", readingTimeText(counts.readDuration));
    default:
      return "";
  }
}

void PersonTableViewCell::setSubTitle(const PersonRowRecord& record) {
  const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record);
  const std::string text = viewSubTitle && person && *person ? subTitleText(stType, sortIndex, **person) : "";
  subTitle_->setText(text);
  // Visibility follows viewSubTitle alone, not the text. A student then has an empty second line,
  // and layoutSubviews still moves the name up, which keeps the names of a list at the same
  // height.
  subTitle_->setHidden(!viewSubTitle);
}

// Takes over the record and fills the row by its kind; a null pointer in either kind counts as no
// record and only empties the name. The record is stored first because the fill methods and later
// taps work from dataInfo_.
void PersonTableViewCell::setDataInfo(PersonRowRecord record, bool selectedMode, bool hideAddFriend) {
  dataInfo_ = std::move(record);
  isSelMode_ = selectedMode;
  displayName_.clear();
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&dataInfo_); person && *person) {
    fillPerson(**person);
  } else if (const auto* student = std::get_if<std::shared_ptr<Student>>(&dataInfo_); student && *student) {
    displayName_ = (*student)->username;
    nameLabel_->setText(displayName_);
    attentionBtn_->setHidden(true);
    selectPic_->setHidden(false);
    selectPic_->setImage(UIImage::imageNamed((*student)->isSelected ? PersonRowParts::kSelectedMark
                                                                    : PersonRowParts::kUnselectedMark));
    setSubTitle(dataInfo_);
  } else {
    nameLabel_->setText("");
  }
  // Has to follow the filling, since fillPerson may just have made this button visible.
  if (hideAddFriend) attentionBtn_->setHidden(true);
  // Frames depend on the widths of the new texts, so they are computed again in layoutSubviews.
  setNeedsLayout();
}

void PersonTableViewCell::fillPerson(const PersonInfo& person) {
  using namespace person_row_detail;
  // Both branches set title, text colour and border, because resetViews only hides the button and
  // a reused row still has the look of its previous person.
  if (person.attentioned == 0) {
    attentionBtn_->setTitle(std::string(kAddFriendTitle), UIControlStateNormal);
    attentionBtn_->setTitleColor(personRowBlue(), UIControlStateNormal);
    attentionBtn_->layer().setBorderColor(personRowBlue());
  } else if (person.attentioned == 1) {
    attentionBtn_->setTitle(std::string(kIsFriendTitle), UIControlStateNormal);
    attentionBtn_->setTitleColor(UIColor::colorWithWhite(0.6), UIControlStateNormal);
    attentionBtn_->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  }
  setSubTitle(dataInfo_);

  displayName_ = PersonRowParts::displayName(person);
  if (person.addPersonType == PersonInfo::kDepartment) {
    // The suffix goes to the label alone. displayName_ stays the bare name, which the search
    // marking and the badge position use.
    if (!displayName_.empty()) nameLabel_->setText(displayName_ + "(部门)");
  } else {
    nameLabel_->setText(PersonRowParts::addressLine(person, displayName_));
  }

  // While persons are being picked, the selection mark replaces every action button and the small
  // text badge, leaving the row with one purpose.
  if (isSelMode_) {
    attentionBtn_->setHidden(true);
    selectPic_->setHidden(false);
    selectPic_->setImage(
        UIImage::imageNamed(person.hasSelected ? PersonRowParts::kSelectedMark : PersonRowParts::kUnselectedMark));
    btnTelPhone_->setHidden(true);
    btnSendMsg_->setHidden(true);
    customButton_->setHidden(true);
  } else {
    selectPic_->setHidden(true);
    // Both conditions are needed: the call and message buttons act on mphone and would do nothing
    // without a number.
    const bool phoneBook = person.addPersonType == PersonInfo::kAddressBookEntry && !person.mphone.empty();
    btnTelPhone_->setHidden(!phoneBook);
    btnSendMsg_->setHidden(!phoneBook);
    // The user's own row does not offer to add oneself as a friend, even when the list shows this
    // button.
    attentionBtn_->setHidden(!(viewAttentionBtn && person.uid != BaseUserConfigInfo::getUserUID()));
    // One badge at most, the first match winning: an inactive person with custom 1 gets the
    // inactive badge, not the own-made one. With viewOwnerTag off, custom 1 falls through to the
    // creator test.
    if (person.status == kInactiveStatus) {
      showBadge(kInactiveBadge);
    } else if (person.custom == 1 && viewOwnerTag) {
      showBadge(kOwnMadeBadge);
    } else if (person.custom == kListCreatorCustom) {
      showBadge(kCreatorBadge);
    } else {
      customButton_->setHidden(true);
    }
  }
  if (const auto& show = PersonBadges::entries().show) {
    // badgeShowsCounts_ remembers whether the current badge has displayed counts. A replacement is
    // built only on the change from a person with counts to one without, so a run of persons
    // without counts keeps the same badge.
    if (show(*psView_, TongInfoHelper::convertPersonTongInfo2PetalInfo(person.tongInfo), viewPetal)) {
      badgeShowsCounts_ = true;
    } else if (badgeShowsCounts_) {
      // A person without counts gets the badge of a new row, not the stars of the
      // person this (reused) row showed before.
      auto fresh = makePetalBadge();
      // The new badge is inserted relative to the old one and so takes its place in the stacking
      // order; the old one can be removed only after that.
      contentView().insertSubviewAbove(fresh, psView_.get());
      psView_->removeFromSuperview();
      psView_ = std::move(fresh);
      badgeShowsCounts_ = false;
    }
  }

  // Done last, because the marked text replaces the name set above. It is made from displayName_,
  // so a department's "(部门)" or the address line gives way to the bare name; an empty result
  // leaves the label as it was.
  if (!searchKey.empty()) {
    if (auto marked = ContactsRowTexts::getAttributedString(displayName_, searchKey); marked && !marked->string().empty())
      nameLabel_->setAttributedText(*marked);
  }
}

// Loads into headPic_ for the record held now, so setDataInfo has to come first. Without a record
// the picture set by resetViews stays.
void PersonTableViewCell::setAvatar() {
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&dataInfo_); person && *person) {
    PersonRowParts::loadAvatar(*headPic_, **person, true);
  } else if (const auto* student = std::get_if<std::shared_ptr<Student>>(&dataInfo_); student && *student) {
    auto placeholder = UIImage::imageNamed(PersonRowParts::kPlaceholderAvatar);
    if ((*student)->avatarurl.empty()) {
      // Without an address there is nothing to load, and the placeholder is set directly.
      headPic_->setImage(placeholder);
    } else {
      setImageWithURL(*headPic_, (*student)->avatarurl, placeholder);
    }
  }
}

void PersonTableViewCell::layoutSubviews() {
  using namespace person_row_detail;
  UITableViewCell::layoutSubviews();
  if (const auto& takeRanges = PersonBadges::entries().takeRanges) takeRanges(*psView_);
  const CGSize size = contentView().bounds().size;
  const auto* personPtr = std::get_if<std::shared_ptr<PersonInfo>>(&dataInfo_);
  const PersonInfo* person = personPtr && *personPtr ? personPtr->get() : nullptr;
  const bool department = person && person->addPersonType == PersonInfo::kDepartment;
  const bool withSubTitle = !subTitle_->isHidden();
  // In a row 60 high, a name alone starts at (60 - 24) / 2 = 18. With a second line it starts at
  // (60 - 40) / 2 = 10, level with the top of the picture, and the second line runs from 34 to 54.
  const CGFloat nameTop = withSubTitle ? (size.height - kAvatarSize) / 2 : (size.height - kNameHeight) / 2;
  const std::string shownName = nameLabel_->text();
  const CGFloat nameWidth = TextMetrics::width(shownName, getDefaultFontWithSize(18), kNameHeight);
  const CGFloat subWidth = TextMetrics::width(subTitle_->text(), getDefaultFontWithSize(12), kSubTitleHeight);

  CGFloat textLeft = 65;
  CGFloat nameRoom = size.width - textLeft - 8;
  // In selection mode the columns follow from one another: the mark ends at 7 + 24 = 31, the
  // picture spans 43 to 83 and the text starts at 98. In a row 320 wide that leaves 320 - 98 - 8 =
  // 214 for the name.
  if (isSelMode_) {
    selectPic_->setFrame(CGRectMake(7, (size.height - kMarkSize) / 2, kMarkSize, kMarkSize));
    headPic_->setHidden(false);
    headPic_->setFrame(CGRectMake(CGRectGetMaxX(selectPic_->frame()) + 12, (size.height - kAvatarSize) / 2, kAvatarSize,
                                  kAvatarSize));
    textLeft = CGRectGetMaxX(headPic_->frame()) + 15;
    nameRoom = size.width - textLeft - 8;
  } else {
    // A department has no picture, so its text moves left to 10; other records start at 65, after
    // the picture's right edge at 50.
    headPic_->setHidden(department);
    headPic_->setFrame(CGRectMake(10, (size.height - kAvatarSize) / 2, kAvatarSize, kAvatarSize));
    textLeft = department ? 10 : 65;
    nameRoom = size.width - textLeft - 8;
  }
  // The label is as wide as its text, up to the room left in the row. The small badge is placed
  // from the label's right edge, so it follows a short name closely.
  nameLabel_->setFrame(CGRectMake(textLeft, nameTop, std::min(nameWidth, nameRoom), kNameHeight));
  subTitle_->setFrame(CGRectMake(textLeft, nameTop + kNameHeight, std::min(subWidth, nameRoom), kSubTitleHeight));

  const CGRect name = nameLabel_->frame();
  customButton_->setFrame(CGRectMake(CGRectGetMaxX(name) + 5, name.origin.y + (kNameHeight - 15) / 2, 32, 15));
  attentionBtn_->setFrame(CGRectMake(size.width - 20 - 60, (size.height - 30) / 2, 60, 30));
  btnSendMsg_->setFrame(CGRectMake(size.width - kContactButtonSize, (size.height - kContactButtonSize) / 2,
                                   kContactButtonSize, kContactButtonSize));
  btnTelPhone_->setFrame(CGRectMake(size.width - 2 * kContactButtonSize, (size.height - kContactButtonSize) / 2,
                                    kContactButtonSize, kContactButtonSize));

  // The petal badge follows the small text badge, or the name when that is hidden. The name is
  // measured from displayName_, so the badge sits right after the name itself and not after a
  // suffix in the label.
  const CGFloat badgeLeft =
      customButton_->isHidden()
          ? name.origin.x + TextMetrics::width(displayName_, getDefaultFontWithSize(18), kNameHeight)
          : CGRectGetMaxX(customButton_->frame());
  // Only the position and height are set here; the badge keeps the width it already has.
  psView_->setFrame(CGRectMake(badgeLeft, name.origin.y - 5, psView_->frame().size.width,
                               PersonRowParts::kBadgeHeight));
}

void PersonTableViewCell::callMe() {
  const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&dataInfo_);
  // Students, empty records and persons without a number are ignored, so no call is opened with an
  // empty number.
  if (!person || !*person || (*person)->mphone.empty()) return;
  SystemOpener::shared().open(SystemOpener::contactAddress("tel", (*person)->mphone));
}

void PersonTableViewCell::messageToMe() {
  const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&dataInfo_);
  if (!person || !*person || (*person)->mphone.empty()) return;
  SystemOpener::shared().open(SystemOpener::contactAddress("sms", (*person)->mphone));
}

void PersonTableViewCell::dealMyFriends() {
  // The delegate is held weakly; once it is gone, the tap has no effect.
  if (auto owner = delegate.lock()) owner->didAddOrCancelFriend(dataInfo_);
}

void PersonTableViewCell::btnLong() {
  const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&dataInfo_);
  // Only an inactive person can be invited; a long press on any other row does nothing.
  if (!person || !*person || (*person)->status != kInactiveStatus) return;
  const std::string message = stringWithFormat(kInviteFormat, (*person)->name, ConfigUtil::appClientName());
  // The answer arrives in inviteAnswer_, which passes the row's record to the delegate when "发送"
  // is chosen.
  UIAlertView::create("", message, inviteAnswer_, std::string("取消"), {"发送"})->show();
}
