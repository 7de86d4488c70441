/*
 * Builds the cells of the personal page once, in the constructor, and afterwards only updates
 * their contents. `row` refreshes the cell for a key from the `Shown` it is given and returns it,
 * so the same views serve viewing and editing. Value rows stack a text field and a copyable
 * overlay in one place, and the edit flag decides which of them is visible. Taps leave through the
 * actions in host_, copied into the handlers while the cells are made. The head photo is the one
 * asynchronous part, and its flag is shared with the download's completion.
 */
#include "app/userinfo/screens/PersonalPageRows.h"

#include <algorithm>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/petal/data/records/PetalStarValues.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/userinfo/screens/PersonalPageLook.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/QMCopyableLabel.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageManager.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"

namespace look = PersonalPageLook;

namespace personal_page_rows_detail {
// The y of a line that ends flush with the row's bottom: for a height of 50 at scale 2 it is 49.5.
CGFloat bottomLine(CGFloat height) { return height - 1.0 / UIScreen::mainScreen().scale(); }
}  // namespace personal_page_rows_detail

namespace rows_ns = personal_page_rows_detail;

// host_ and width_ must be set before the make functions run, as those copy the actions and
// compute frames from the width. A later change to either does not reach the cells already made.
PersonalPageRows::PersonalPageRows(Host host, CGFloat width, bool headTappable)
    : host_(std::move(host)), width_(width) {
  makeHeadRow(headTappable);
  makeValueRow(kNameRow, "姓名", kNameTag, textName_);
  makeGenderRow();
  // Two separate cells with the same look, because one view cannot stand in two places of a table.
  for (const char* key : {kEditGapRow, kGapRow}) {
    auto gap = look::plainCell(width_, 10);
    gap->setBackgroundColor(look::kPageColour);
    gap->contentView().addSubview(look::hairline(0, rows_ns::bottomLine(10), width_));
    cells_[key] = gap;
  }
  makeContactRows();
  makeTopicsRow();
  makeNoteHidingRow();
}

// A completion may outlive this object. It holds the same flag, finds it false and then leaves the
// indicator alone.
PersonalPageRows::~PersonalPageRows() {
  // A download cut short by the page going ends its indicator too.
  if (*photoLoading_) UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
  *photoLoading_ = false;
}

// The pointer stays owned by this object. An unknown tag gives null, so callers have to check; the
// nickname's field is returned although it is in no cell.
UITextField* PersonalPageRows::fieldWithTag(long tag) const {
  switch (tag) {
    case kNickTag: return textNick_.get();
    case kNameTag: return textName_.get();
    case kMailTag: return textMail_.get();
    case kPhoneTag: return textPhoneNum_.get();
    case kUnitTag: return textInstitution_.get();
    case kDescriptionTag: return textFaculty_.get();
    default: return nullptr;
  }
}

// --- making ------------------------------------------------------------------------------------

void PersonalPageRows::makeHeadRow(bool headTappable) {
  auto head = look::plainCell(width_, 80);
  head->setBackgroundColor(UIColor::whiteColor());
  headButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  headButton_->setFrame(CGRectMake(15, 15, 50, 50));
  // Half of the 50 point side, which makes the photo a circle together with masksToBounds.
  headButton_->layer().setCornerRadius(25);
  headButton_->layer().setMasksToBounds(true);
  headButton_->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  headButton_->layer().setBorderColor(look::kHairline);
  headButton_->setImage(UIImage::imageNamed(look::kPhotoPlaceholder), UIControlStateNormal);
  headButton_->setUserInteractionEnabled(headTappable);
  headButton_->addTarget([action = host_.headTapped](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside,
                         this);
  head->contentView().addSubview(headButton_);
  // Width 0 for now; `layoutHeadRow` measures the name on each refresh and moves the icon and the
  // badge after it.
  nameLabel_ = QMCopyableLabel::create(CGRectMake(75, 30, 0, 20));
  nameLabel_->setFont(getDefaultFontWithSize(16));
  nameLabel_->setTextColor(look::kDarkText);
  nameLabel_->setHighlightBackgroundColor(UIColor::colorWithWhite(0, 0.3));
  nameLabel_->setDelegate(host_.copyDelegate);
  head->contentView().addSubview(nameLabel_);
  headerImageView_ = std::make_shared<UIImageView>(CGRectMake(75, 33.5, 13, 13));
  headerImageView_->setHidden(true);
  head->contentView().addSubview(headerImageView_);
  psView_ = std::make_shared<PetalStarView>(CGRectMake(75, 23.5, PetalStarValues::kBaseWidth, 20));
  psView_->setHidden(true);
  // Called without a check, like the other host actions of this row except `qrCode`, so the host
  // has to supply it.
  psView_->setPetalStarViewBack([action = host_.petalTapped] { action(); });
  head->contentView().addSubview(psView_);
  const CGFloat starTop = AccountTitleBar::systemAtLeast7() ? 29 : 9;
  // The star, unstar and QR code buttons share one frame and all start hidden. At most one of them
  // should be visible at a time, or they cover each other.
  starButton_ =
      look::titleButton("特别关注", CGRectMake(width_ - 70, starTop, 60, 26), look::kBlue, look::kBlue, 12);
  starButton_->setHidden(true);
  starButton_->addTarget([action = host_.star](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside, this);
  unstarButton_ = look::titleButton("取消关注", CGRectMake(width_ - 70, starTop, 60, 26), look::kGreyText,
                                    look::kHairline, 12);
  unstarButton_->setHidden(true);
  unstarButton_->addTarget([action = host_.unstar](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside,
                           this);
  head->contentView().addSubview(starButton_);
  head->contentView().addSubview(unstarButton_);
  qrCodeButton_ = look::titleButton("二维码", CGRectMake(width_ - 70, starTop, 60, 26), look::kBlue, look::kBlue, 12);
  qrCodeButton_->setHidden(true);
  qrCodeButton_->addTarget([action = host_.qrCode](UIControl&, UIEvent*) { if (action) action(); },
                           UIControlEventTouchUpInside, this);
  head->contentView().addSubview(qrCodeButton_);
  cells_[kHeadRow] = head;
}

// Creates the field into the caller's member through `field`, so the member is null until its row
// is made. With a width of 320 the title spans 15 to 88 and the field 88 to 298.
std::shared_ptr<UITableViewCell> PersonalPageRows::makeValueRow(const std::string& key, const std::string& title,
                                                                long tag, std::shared_ptr<UITextField>& field) {
  auto cell = look::plainCell(width_, 50);
  cell->setBackgroundColor(UIColor::whiteColor());
  UIView& content = cell->contentView();
  auto label = std::make_shared<UILabel>(CGRectMake(15, 0, 73, 50));
  label->setText(title);
  label->setFont(getDefaultFontWithSize(16));
  label->setTextColor(look::kDarkText);
  content.addSubview(label);
  field = std::make_shared<UITextField>(CGRectMake(88, 0, width_ - 110, 50));
  field->setTag(tag);
  field->setFont(getDefaultFontWithSize(16));
  field->setTextColor(look::kGreyText);
  field->setPlaceholder(kEmptyValueText);
  field->setReturnKeyType(UIReturnKeyNext);
  // Rows open read-only; the field takes no touches until editing enables it.
  field->setUserInteractionEnabled(false);
  field->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  field->setDelegate(host_.fieldDelegate);
  if (tag == kMailTag) field->setKeyboardType(UIKeyboardTypeEmailAddress);
  if (tag == kPhoneTag) field->setKeyboardType(UIKeyboardTypeNumberPad);
  content.addSubview(field);
  content.addSubview(look::hairline(10, rows_ns::bottomLine(50), width_ - 20));
  // The name row also gets a line at its top edge; the other value rows draw only the bottom one.
  if (key == kNameRow) content.addSubview(look::hairline(10, 0, width_ - 20));
  cells_[key] = cell;
  return cell;
}

// The text view and the choice view lie at the same place in the row, and `showGenderChoices`
// swaps them.
void PersonalPageRows::makeGenderRow() {
  auto gender = look::plainCell(width_, 50);
  gender->setBackgroundColor(UIColor::whiteColor());
  auto label = std::make_shared<UILabel>(CGRectMake(15, 0, 73, 50));
  label->setText("性别");
  label->setFont(getDefaultFontWithSize(16));
  label->setTextColor(look::kDarkText);
  gender->contentView().addSubview(label);
  normalView_ = std::make_shared<UIView>(CGRectMake(88, 0, width_ - 110, 50));
  genderLable_ = std::make_shared<UILabel>(CGRectMake(0, 0, width_ - 110, 50));
  genderLable_->setFont(getDefaultFontWithSize(16));
  genderLable_->setTextColor(look::kGreyText);
  normalView_->addSubview(genderLable_);
  editView_ = std::make_shared<UIView>(CGRectMake(88, 0, width_ - 110, 50));
  editView_->setHidden(true);
  // Capturing by reference is fine because `choice` is used only inside this function. The tap
  // handler outlives it and therefore copies `action` and `male`.
  const auto choice = [&](CGFloat x, const char* title, bool male) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, 5, 40, 40));
    button->setImage(UIImage::imageNamed("user_info_notselecte.png"), UIControlStateNormal);
    button->setImage(UIImage::imageNamed("user_info_selecte.png"), UIControlStateSelected);
    // A tap only reports the choice; the button's selected look is not changed here.
    button->addTarget([action = host_.genderChosen, male](UIControl&, UIEvent*) { action(male); },
                      UIControlEventTouchUpInside, this);
    auto text = std::make_shared<UILabel>(CGRectMake(x + 45, 5, 30, 40));
    text->setText(title);
    text->setFont(getDefaultFontWithSize(16));
    text->setTextColor(look::kDarkText);
    editView_->addSubview(button);
    editView_->addSubview(text);
    return button;
  };
  maleButton_ = choice(0, "男", true);
  // The first choice ends at 75 (its label starts at 45 and is 30 wide), so starting at 80 leaves
  // a gap of 5.
  femaleButton_ = choice(80, "女", false);
  gender->contentView().addSubview(normalView_);
  gender->contentView().addSubview(editView_);
  gender->contentView().addSubview(look::hairline(10, rows_ns::bottomLine(50), width_ - 20));
  cells_[kGenderRow] = gender;
}

std::shared_ptr<QMCopyableLabel> PersonalPageRows::makeOverlay(long tag) {
  // Outside edit mode the overlay shows the value (and offers the copy menu); the
  // field underneath is shown only while it can be edited.
  auto label = QMCopyableLabel::create(CGRectMake(88, 0, width_ - 110, 50));
  // The overlay carries the same tag as the field it covers.
  label->setTag(tag);
  label->setBackgroundColor(UIColor::clearColor());
  label->setFont(getDefaultFontWithSize(16));
  label->setTextColor(look::kGreyText);
  label->setCopyingEnabled(true);
  label->setDelegate(host_.copyDelegate);
  return label;
}

// A null `image` gives a button that shows nothing but still takes taps, as used for the phone's
// call area and the whole topics row. `action` is called unchecked.
std::shared_ptr<UIButton> PersonalPageRows::makeIconButton(const char* image, CGRect frame,
                                                           const std::function<void()>& action) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  if (image) button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  button->addTarget([action](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside, this);
  return button;
}

void PersonalPageRows::makeContactRows() {
  auto mail = makeValueRow(kMailRow, "邮箱", kMailTag, textMail_);
  lableMail_ = makeOverlay(kMailTag);
  mailButton_ = makeIconButton("user_info_send_email.png", CGRectMake(width_ - 50, 0, 50, 50), host_.mail);
  mail->contentView().addSubview(lableMail_);
  mail->contentView().addSubview(mailButton_);

  auto phone = makeValueRow(kPhoneRow, "手机号", kPhoneTag, textPhoneNum_);
  lablePhoneNum_ = makeOverlay(kPhoneTag);
  // Covers the number's area so that a tap there calls too: with a width of 320 it spans 88 to
  // 220, while the call icon starts at 219 and the message icon at 270.
  callAreaButton_ = makeIconButton(nullptr, CGRectMake(88, 0, width_ - 188, 50), host_.call);
  callButton_ = makeIconButton("user_info_telphone.png", CGRectMake(width_ - 101, 0, 41, 50), host_.call);
  smsButton_ = makeIconButton("user_info_send_message.png", CGRectMake(width_ - 50, 0, 50, 50), host_.text);
  phone->contentView().addSubview(callAreaButton_);
  // Added after the call area so that it lies above it; `refresh` raises it again later.
  phone->contentView().addSubview(lablePhoneNum_);
  phone->contentView().addSubview(callButton_);
  phone->contentView().addSubview(smsButton_);

  auto unit = makeValueRow(kUnitRow, "单位", kUnitTag, textInstitution_);
  lableUnit_ = makeOverlay(kUnitTag);
  unit->contentView().addSubview(lableUnit_);
  auto description = makeValueRow(kDescriptionRow, "描述", kDescriptionTag, textFaculty_);
  lableFaculty_ = makeOverlay(kDescriptionTag);
  description->contentView().addSubview(lableFaculty_);
  // The nickname has no row: the field only takes part in the form.
  textNick_ = std::make_shared<UITextField>(CGRectZero);
  // Only the tag is set: the field is never drawn, but `fieldWithTag` can still find it.
  textNick_->setTag(kNickTag);
}

void PersonalPageRows::makeTopicsRow() {
  auto topics = look::plainCell(width_, 50);
  topics->setBackgroundColor(UIColor::whiteColor());
  auto title = std::make_shared<UILabel>(CGRectMake(15, 0, 120, 50));
  title->setText("创作的专题");
  title->setFont(getDefaultFontWithSize(16));
  title->setTextColor(look::kDarkText);
  // With a width of 320 the count ends at 290, just before the arrow at 296.
  topicsCount_ = std::make_shared<UILabel>(CGRectMake(135, 0, width_ - 135 - 30, 50));
  topicsCount_->setTextAlignment(NSTextAlignmentRight);
  topicsCount_->setFont(getDefaultFontWithSize(14));
  topicsCount_->setTextColor(look::kGreyText);
  auto arrow = std::make_shared<UIImageView>(CGRectMake(width_ - 24, 18.5, 14, 14));
  arrow->setImage(UIImage::imageNamed("global_table_accessory.png"));
  topicsButton_ = makeIconButton(nullptr, CGRectMake(0, 0, width_, 50), host_.topics);
  // The order is the stacking order. The clear button comes last and spans the row, so it receives
  // the taps instead of the views below it.
  for (auto view : std::vector<std::shared_ptr<UIView>>{title, topicsCount_, arrow, topicsButton_}) {
    topics->contentView().addSubview(view);
  }
  topics->contentView().addSubview(look::hairline(0, 0, width_));
  topics->contentView().addSubview(look::hairline(0, rows_ns::bottomLine(50), width_));
  cells_[kTopicsRow] = topics;
}

void PersonalPageRows::makeNoteHidingRow() {
  auto hiding = look::plainCell(width_, 50);
  hiding->setBackgroundColor(UIColor::whiteColor());
  noteLabel_ = std::make_shared<UILabel>(CGRectMake(15, 0, 120, 50));
  noteLabel_->setText("不看他的笔记");
  noteLabel_->setFont(getDefaultFontWithSize(16));
  noteLabel_->setTextColor(look::kDarkText);
  noteSwitch_ = std::make_shared<UISwitch>(CGRectMake(width_ - 15 - 51, 9.5, 51, 31));
  // Hidden until the first refresh has set its position, so it does not show a state that was not
  // read from a record.
  noteSwitch_->setHidden(true);
  noteSwitch_->addTarget(
      [action = host_.noteHidingSwitched](UIControl& control, UIEvent*) {
        // The cast holds because this handler is attached to a UISwitch and to nothing else.
        action(static_cast<UISwitch&>(control).isOn());
      },
      UIControlEventValueChanged, this);
  hiding->contentView().addSubview(noteLabel_);
  hiding->contentView().addSubview(noteSwitch_);
  hiding->contentView().addSubview(look::hairline(0, rows_ns::bottomLine(50), width_));
  cells_[kNoteHidingRow] = hiding;
}

// Exactly one of the two views is visible after the call; the selected button is left as it was.
void PersonalPageRows::showGenderChoices(bool editing) {
  editView_->setHidden(!editing);
  normalView_->setHidden(editing);
}

void PersonalPageRows::showPetals(const PetalInfo& info) {
  PetalStarValues values;
  // The five values are matched by position, so their order must not change. The star count
  // travels separately.
  values.setPetalShowArray(std::vector<int64_t>{info.visitCount, info.note_topic_count, info.friendCount,
                                                info.subscribeCount, info.readDuration});
  values.setStarViewOfCount(info.starCount);
  psView_->setValues(values);
}

// --- drawing -----------------------------------------------------------------------------------

const std::shared_ptr<UITableViewCell>& PersonalPageRows::row(const std::string& key, const Shown& shown) {
  // Refreshing comes first, so the returned cell already shows `shown`. A key that has no cell
  // passes through `refresh` without effect and then makes `at` throw std::out_of_range.
  refresh(key, shown);
  return cells_.at(key);
}

void PersonalPageRows::refresh(const std::string& key, const Shown& shown) {
  // Stands in while there is no person, so the branches below can read a record without null
  // checks.
  const User_Infor empty;
  const User_Infor& record = shown.person ? *shown.person : empty;
  const bool editing = shown.editing;
  const auto overlayText = [](QMCopyableLabel& label, const std::string& value) {
    label.setText(value.empty() ? std::string(kEmptyValueText) : value);
  };
  if (key == kHeadRow) {
    refreshHeadPicView(shown);
    // Needs the own page, no editing and a known uuid; until the profile brings one the button
    // stays away.
    qrCodeButton_->setHidden(!shown.ownPage || editing || record.uuid.empty());
  } else if (key == kNameRow) {
    // While editing, the field is not written, so a table reload does not wipe what the user has
    // typed. The value rows below follow the same rule.
    if (!editing) textName_->setText(record.realName);
  } else if (key == kMailRow) {
    // Three cases outside edit mode: a given address shows with its mail button, a missing one
    // shows the placeholder text, and a hidden one leaves just the row's title.
    const bool hidden = record.emailHidden;
    const bool has = !record.mailAddress.empty() && !hidden;
    if (!editing) textMail_->setText(hidden ? std::string() : record.mailAddress);
    overlayText(*lableMail_, hidden ? std::string() : record.mailAddress);
    // Leaves room for the button only when it is shown: with a width of 320 the overlay is 182
    // wide with an address and 212 without.
    lableMail_->setFrame(CGRectMake(88, 0, (has ? width_ - 50 : width_ - 20) - 88, 50));
    textMail_->setHidden(!editing);
    lableMail_->setHidden(editing || hidden);
    mailButton_->setHidden(editing || !has);
  } else if (key == kPhoneRow) {
    const bool hidden = record.phoneNumHidden;
    const bool has = !record.phoneNumber.empty() && !hidden;
    if (!editing) textPhoneNum_->setText(hidden ? std::string() : record.phoneNumber);
    overlayText(*lablePhoneNum_, hidden ? std::string() : record.phoneNumber);
    // Stops at the call icon when there is a number: 320 - 101 - 88 gives 131, against 212 without
    // one.
    lablePhoneNum_->setFrame(CGRectMake(88, 0, (has ? width_ - 101 : width_ - 20) - 88, 50));
    textPhoneNum_->setHidden(!editing);
    // Tap-only handling is switched on just while there is a number to call.
    lablePhoneNum_->setCanTapOnlyEnabled(has);
    lablePhoneNum_->setHidden(editing || hidden);
    for (const auto& button : {callAreaButton_, callButton_, smsButton_}) button->setHidden(editing || !has);
    // The overlay and the call area overlap, so the overlay is put back in front for its touches
    // to reach it first.
    if (lablePhoneNum_->superview()) lablePhoneNum_->superview()->bringSubviewToFront(lablePhoneNum_.get());
  } else if (key == kUnitRow) {
    // Unit and description have no hiding flag, so the stored text or the placeholder is what
    // shows.
    if (!editing) textInstitution_->setText(record.facilityName);
    overlayText(*lableUnit_, record.facilityName);
    lableUnit_->setHidden(editing);
    textInstitution_->setHidden(!editing);
  } else if (key == kDescriptionRow) {
    if (!editing) textFaculty_->setText(record.facultyName);
    overlayText(*lableFaculty_, record.facultyName);
    lableFaculty_->setHidden(editing);
    textFaculty_->setHidden(!editing);
  } else if (key == kTopicsRow) {
    topicsCount_->setText(std::to_string(record.createZhuanTiCount));
  } else if (key == kNoteHidingRow) {
    // Set from the record on each refresh, so the switch returns to the stored value if that did
    // not follow a change made by hand.
    noteSwitch_->setOn(record.isHideLatestNote);
    noteSwitch_->setHidden(false);
    // The default wording also serves when no person is there yet; a negative code takes the
    // neutral form and 0 the female one.
    std::string text = "不看他的笔记";
    if (shown.person && record.sexCode < 0) text = "不看ta的笔记";
    if (shown.person && record.sexCode == 0) text = "不看她的笔记";
    noteLabel_->setText(text);
  }
}

void PersonalPageRows::refreshHeadPicView(const Shown& shown) {
  // Before the profile arrives the photo address passed to the page is used; afterwards the
  // record's own counts, even when it is empty.
  std::string address = shown.person ? shown.person->headPicUrl : shown.headUrl;
  if (!address.empty()) {
    // The side in pixels, not points: 50 at scale 2 asks for a picture of 100 by 100.
    const int side = static_cast<int>(50 * UIScreen::mainScreen().scale());
    const std::string sized = BaseAppConfigInfo::constructQMHeadPicUrl(address, side, side).value_or(address);
    // Refreshes come often, so the load starts only when the sized address differs from the last
    // one. An empty address leaves the current picture in place.
    if (sized != photoAddress_) {
      // A photo the cache holds shows at once; one that is downloaded keeps the
      // network activity indicator on until its download ends (the placeholder
      // stays when it fails).
      photoAddress_ = sized;
      auto& cache = WebImageManager::shared().imageCache();
      const std::string key = WebImageManager::cacheKeyForURL(sized);
      const bool cached = cache.imageFromMemoryForKey(key) || cache.diskImageExists(key);
      // A cached photo switches the indicator off only if an earlier download of this row had it
      // on; otherwise it is not touched, as another request may be using it.
      if (!cached || *photoLoading_) UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(!cached);
      *photoLoading_ = !cached;
      WebImageCompletion ended;
      if (!cached) {
        // Holds its own reference to the flag instead of `this`, so it can run after the rows are
        // gone. An unfinished result, or a flag already cleared, is ignored.
        ended = [loading = photoLoading_](const WebImageResult& result) {
          if (!result.finished || !*loading) return;
          *loading = false;
          UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        };
      }
      setImageWithURL(*headButton_, sized, UIControlStateNormal, UIImage::imageNamed(look::kPhotoPlaceholder), 0,
                      std::move(ended));
    }
    // Only ever switches tapping on; a head made tappable here stays so on later refreshes.
    if (address.size() > 4 || !shown.editBtnHidden) headButton_->setUserInteractionEnabled(true);
  }
  layoutHeadRow(shown);
  psView_->setHidden(false);
}

// Lays the row out from left to right, so each x depends on the measured name: first the label,
// then the gender icon, then the badge.
void PersonalPageRows::layoutHeadRow(const Shown& shown) {
  const std::string name = shown.person ? shown.person->realName : shown.userName;
  nameLabel_->setText(name);
  CGFloat nameWidth = 0;
  if (!name.empty()) {
    // Long names are cut to leave room at the right: with a width of 320 the label gets at most
    // 126 points.
    nameWidth = std::min<CGFloat>(nameLabel_->sizeThatFits(CGSizeMake(width_, 20)).width, width_ - 194);
  }
  nameLabel_->setFrame(CGRectMake(75, 30, nameWidth, 20));
  const int64_t sex = shown.person ? shown.person->sexCode : -1;
  // Codes other than 0 and 1 mean no icon, and so does a missing person.
  const bool iconShown = shown.person && (sex == 0 || sex == 1);
  headerImageView_->setHidden(!iconShown);
  if (iconShown) headerImageView_->setImage(UIImage::imageNamed(sex == 1 ? "user_info_boy.png" : "user_info_girl.png"));
  headerImageView_->setFrame(CGRectMake(75 + nameWidth + 10, 33.5, 13, 13));
  // A name 60 wide puts the badge at 165 with an icon, which itself stands at 145, and at 145
  // without one. With neither name nor icon it takes the name's place at 75.
  const CGFloat badgeX = name.empty() && !iconShown ? 75 : 75 + nameWidth + (iconShown ? 30 : 10);
  // Only the origin changes, so the size the badge view has at this point is kept.
  CGRect badge = psView_->frame();
  badge.origin = CGPointMake(badgeX, 33.5 - 10);
  psView_->setFrame(badge);
}
