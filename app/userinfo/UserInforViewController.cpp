/*
 * Shows a person's page, either the user's own with editing and logout or someone else's with
 * contact and friend actions. viewDidLoad() builds each row's cell once and keeps it in
 * dicTableCells_; rowKeys() then decides which rows are listed, and refreshViewData() fills a cell
 * just before the table shows it. refreshUserInfo() fetches the person in the background, shows
 * them, then fetches the friend state, while petal counts come from a separate request or the
 * local store. Replies keep the page alive, so they test hasLeft_, which goBack() sets.
 */
#include "app/userinfo/UserInforViewController.h"

#include <random>

#include "app/account/service/UserApi.h"
#include "app/contacts/ContactsAPI.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/store/UserInfoMationTool.h"
#include "app/petal/PetalApi.h"
#include "app/petal/PetalButtonHelper.h"
#include "app/petal/PetalResultView.h"
#include "app/petal/PetalStarView.h"
#include "app/resource/records/PetalInfo.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableViewCell.h"

namespace {

const UIColor kPersonalPageColour = UIColor::colorWithRGB255(239, 239, 244);
const UIColor kPersonalHairline = UIColor::colorWithRGB255(217, 217, 217);
const UIColor kPersonalDarkText = UIColor::colorWithRGB255(51, 51, 51);
const UIColor kPersonalGreyText = UIColor::colorWithRGB255(153, 153, 153);
const UIColor kPersonalBlue = UIColor::colorWithRGB255(0, 153, 255);
constexpr const char* kPersonalPhotoPlaceholder = "user_center_user_photo.png";

// The first key holding a boolean or a number wins; other kinds of value are passed over. For
// {"isSelfInfo": "1", "isOwnPage": false} the string is skipped and the result is false. If no key
// qualifies, the fallback is returned.
bool personalArgumentFlag(const Json& arguments, std::initializer_list<const char*> keys, bool fallback) {
  for (const char* key : keys) {
    if (const Json* value = DictionaryValues::member(arguments, key);
        value && (value->is_boolean() || value->is_number())) {
      return DictionaryValues::flag(arguments, key);
    }
  }
  return fallback;
}

// Takes the first text that is not empty, so a blank preferred key does not hide its alternative:
// "userUUID" as "" with "uid" as "7" gives "7".
std::string personalArgumentText(const Json& arguments, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const std::string text = DictionaryValues::text(arguments, key);
    if (!text.empty()) return text;
  }
  return {};
}

// The height is one device pixel whatever the screen: 0.5 points at scale 2. Callers place a
// bottom line at the row height minus the same amount, so it stays inside the cell.
std::shared_ptr<UIView> personalHairline(CGFloat x, CGFloat y, CGFloat width) {
  auto line = std::make_shared<UIView>(CGRectMake(x, y, width, 1.0 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(kPersonalHairline);
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return line;
}

// The reuse identifier is empty because the page keeps its cells itself and does not recycle them.
// The content view gets its frame at once so that children can be placed before the table lays the
// cell out.
std::shared_ptr<UITableViewCell> personalPlainCell(CGFloat width, CGFloat height) {
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  cell->setFrame(CGRectMake(0, 0, width, height));
  cell->contentView().setFrame(CGRectMake(0, 0, width, height));
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  return cell;
}

std::shared_ptr<UIButton> personalTitleButton(const std::string& title, CGRect frame, const UIColor& colour,
                                              const UIColor& border, CGFloat fontSize) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(colour, UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(fontSize));
  button->layer().setCornerRadius(4);
  button->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  button->layer().setBorderColor(border);
  return button;
}

}  // namespace

// --- making and opening ---------------------------------------------------------------

std::vector<std::string> UserInforViewController::rowKeys(bool isSelfInfo, bool isEditing, bool friendOrColleague) {
  // Editing counts only on the user's own page. This list puts kEditGapRow at index 3, and
  // heightForRowAtIndexPath() relies on that position.
  if (isSelfInfo && isEditing) {
    return {kHeadRow, kNameRow, kGenderRow, kEditGapRow, kMailRow, kPhoneRow, kUnitRow, kDescriptionRow};
  }
  if (isSelfInfo) return {kHeadRow, kMailRow, kPhoneRow, kUnitRow, kDescriptionRow};
  // Another person's page has six fixed rows, indexes 0 to 5. For a friend or colleague the gap
  // follows at index 6, again a position the height method depends on, and the note switch at 7.
  std::vector<std::string> keys{kHeadRow, kMailRow, kPhoneRow, kUnitRow, kDescriptionRow, kTopicsRow};
  if (friendOrColleague) {
    keys.push_back(kGapRow);
    keys.push_back(kNoteHidingRow);
  }
  return keys;
}

// Accepts several spellings for most arguments, the preferred one first. Without arguments it
// yields the user's own page with edit and logout buttons, since isSelfInfo falls back to true and
// the hidden flags to false.
std::shared_ptr<UserInforViewController> UserInforViewController::fromArguments(const Json& arguments) {
  auto page = std::make_shared<UserInforViewController>();
  page->isSelfInfo = personalArgumentFlag(arguments, {"isSelfInfo", "isOwnPage"}, true);
  page->userUUID = personalArgumentText(arguments, {"userUUID", "uid"});
  page->passportID = personalArgumentText(arguments, {"passportID", "passportId"});
  page->userHeadUrl = personalArgumentText(arguments, {"userHeadUrl", "headUrl", "headPic"});
  page->userName = personalArgumentText(arguments, {"userName", "name"});
  page->editBtnHidden = personalArgumentFlag(arguments, {"editBtnHidden", "editHidden"}, false);
  page->quiteBtnHidden = personalArgumentFlag(arguments, {"quiteBtnHidden", "quitHidden"}, false);
  page->isFromSingleChat = personalArgumentFlag(arguments, {"isFromSingleChat"}, false);
  return page;
}

// The observers were registered by token, so they stay in the notification center until removed
// here. Their blocks hold the page weakly and so do not prevent this destructor from running.
UserInforViewController::~UserInforViewController() {
  for (const auto& token : observerTokens_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

// Needs the page to be owned by a shared pointer, so it is not usable during construction or
// destruction.
std::shared_ptr<UserInforViewController> UserInforViewController::self() {
  return std::static_pointer_cast<UserInforViewController>(sharedController());
}

std::weak_ptr<UserInforViewController> UserInforViewController::weakSelf() { return self(); }

std::vector<std::string> UserInforViewController::currentRowKeys() const {
  return rowKeys(isSelfInfo, isEditing_, friendOrColleague());
}

// True for a person with isAttentioned_ set, or for one with the same ppFidStr as the current
// user. The test for an empty string keeps two people who both lack the value from counting as
// colleagues.
bool UserInforViewController::friendOrColleague() const {
  if (isAttentioned_) return true;
  return userInfo && !userInfo->ppFidStr.empty() && userInfo->ppFidStr == BaseUserConfigInfo::getppFidString();
}

// Maps a tag to its form field. Unknown tags give null, and so do known ones before
// createTableCells() has run, so callers must test the result.
UITextField* UserInforViewController::fieldWithTag(long tag) const {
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

// --- building ----------------------------------------------------------------------------

void UserInforViewController::viewDidLoad() {
  // The page draws its own title bar, so the navigation controller's bar is hidden.
  if (navigationController()) navigationController()->setNavigationBarHidden(true, false);
  view()->setBackgroundColor(kPersonalPageColour);
  // The order matters: the cells must exist before a table can ask for them, and the footer is
  // attached to the table. The bar, hint box and retry view follow so that they lie above the
  // table.
  createTableCells();
  createTableView();
  createFootView();
  createToolbar();
  createMessageView();
  createRefreshView();
  auto& center = NSNotificationCenter::defaultCenter();
  // The notification center keeps these blocks until the destructor removes them, so a strong
  // pointer here would keep the page alive for good.
  const auto weak = weakSelf();
  observerTokens_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                      [weak](const NSNotification& note) {
                                                        if (auto page = weak.lock()) page->keyboardWillShow(note);
                                                      }));
  observerTokens_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                                      [weak](const NSNotification&) {
                                                        if (auto page = weak.lock()) page->keyboardWillHide();
                                                      }));
  observerTokens_.push_back(center.addObserverForName(kFlowerConfigChanged, nullptr, [weak](const NSNotification&) {
    if (auto page = weak.lock()) page->tableView_->reloadData();
  }));
  // Stays hidden until there is a record to show; loadUserInfoSucced() or the own-page fallback in
  // loadUserInfoFailed() reveals it.
  tableView_->setHidden(true);
  refreshUserInfo();
}

void UserInforViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // petalBadgeTapped() stores the tag of the petal view it opens in prViewTag. That view is shown
  // again here by its tag and hidden by the same tag when the page disappears.
  PetalButtonHelper::showTabBarCoverViewFormWindow(prViewTag);
}

void UserInforViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  PetalButtonHelper::hiddenTabBarCoverViewFormWindow(prViewTag);
}

// Builds one row with title, text field and bottom line, stores it under key and returns it so the
// caller can lay an overlay and buttons over the field. The field is passed by reference, so the
// page's member is filled by the call.
std::shared_ptr<UITableViewCell> UserInforViewController::makeValueRow(const std::string& key, const std::string& title,
                                                                       long tag, std::shared_ptr<UITextField>& field) {
  const CGFloat width = view()->bounds().size.width;
  auto cell = personalPlainCell(width, 50);
  cell->setBackgroundColor(UIColor::whiteColor());
  UIView& content = cell->contentView();
  auto label = std::make_shared<UILabel>(CGRectMake(15, 0, 73, 50));
  label->setText(title);
  label->setFont(getDefaultFontWithSize(16));
  label->setTextColor(kPersonalDarkText);
  content.addSubview(label);
  // Starts where the title ends (15 + 73 = 88) and leaves 22 points free at the right edge.
  field = std::make_shared<UITextField>(CGRectMake(88, 0, width - 110, 50));
  field->setTag(tag);
  field->setFont(getDefaultFontWithSize(16));
  field->setTextColor(kPersonalGreyText);
  field->setPlaceholder(kEmptyValueText);
  field->setReturnKeyType(UIReturnKeyNext);
  // Fields start out inert, so a tap on a row does not bring up the keyboard.
  field->setUserInteractionEnabled(false);
  field->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  field->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self()));
  if (tag == kMailTag) field->setKeyboardType(UIKeyboardTypeEmailAddress);
  if (tag == kPhoneTag) field->setKeyboardType(UIKeyboardTypeNumberPad);
  content.addSubview(field);
  content.addSubview(personalHairline(10, 50 - 1.0 / UIScreen::mainScreen().scale(), width - 20));
  if (key == kNameRow) content.addSubview(personalHairline(10, 0, width - 20));
  // The table looks rows up by this key, so it must be one of those rowKeys() returns.
  dicTableCells_[key] = cell;
  return cell;
}

// Builds the cells for every mode, including rows that are not listed at the moment. Entering edit
// mode or learning that someone is a friend then needs just a new row list and a reload.
void UserInforViewController::createTableCells() {
  dicTableCells_.clear();
  const CGFloat width = view()->bounds().size.width;
  const auto weak = weakSelf();
  const auto delegate = std::static_pointer_cast<QMCopyableLabelDelegate>(self());

  // The head row.
  auto head = personalPlainCell(width, 80);
  head->setBackgroundColor(UIColor::whiteColor());
  headButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  headButton_->setFrame(CGRectMake(15, 15, 50, 50));
  // Half of the 50 point side, which turns the square into a circle; masksToBounds is needed to
  // clip the picture to it.
  headButton_->layer().setCornerRadius(25);
  headButton_->layer().setMasksToBounds(true);
  headButton_->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  headButton_->layer().setBorderColor(kPersonalHairline);
  headButton_->setImage(UIImage::imageNamed(kPersonalPhotoPlaceholder), UIControlStateNormal);
  // Without a picture address the head cannot be tapped yet; loadUserInfoSucced() enables it once
  // the person is known.
  headButton_->setUserInteractionEnabled(!userHeadUrl.empty());
  headButton_->addTarget([weak](UIControl&, UIEvent*) { if (auto page = weak.lock()) page->addButtonDown(); },
                         UIControlEventTouchUpInside, this);
  head->contentView().addSubview(headButton_);
  // The width is 0 because the name has not been measured yet; layoutHeadRow() sets it and places
  // the icon and badge after it.
  nameLabel_ = QMCopyableLabel::create(CGRectMake(75, 30, 0, 20));
  nameLabel_->setFont(getDefaultFontWithSize(16));
  nameLabel_->setTextColor(kPersonalDarkText);
  nameLabel_->setHighlightBackgroundColor(UIColor::colorWithWhite(0, 0.3));
  nameLabel_->setDelegate(delegate);
  head->contentView().addSubview(nameLabel_);
  headerImageView_ = std::make_shared<UIImageView>(CGRectMake(75, 33.5, 13, 13));
  headerImageView_->setHidden(true);
  head->contentView().addSubview(headerImageView_);
  psView_ = std::make_shared<PetalStarView>(CGRectMake(75, 23.5, PetalStarValues::kBaseWidth, 20));
  // Revealed by refreshHeadPicView() once its position has been worked out.
  psView_->setHidden(true);
  psView_->setPetalStarViewBack([weak] { if (auto page = weak.lock()) page->petalBadgeTapped(); });
  head->contentView().addSubview(psView_);
  const CGFloat starTop = AccountTitleBar::systemAtLeast7() ? 29 : 9;
  starButton_ = personalTitleButton("特别关注", CGRectMake(width - 70, starTop, 60, 26), kPersonalBlue, kPersonalBlue, 12);
  starButton_->setHidden(true);
  starButton_->addTarget([weak](UIControl&, UIEvent*) { if (auto page = weak.lock()) page->addconcern(); },
                         UIControlEventTouchUpInside, this);
  // Takes the same place as starButton_, so the two must not be visible together; both start
  // hidden because the star state arrives after the person.
  unstarButton_ = personalTitleButton("取消关注", CGRectMake(width - 70, starTop, 60, 26), kPersonalGreyText,
                                      kPersonalHairline, 12);
  unstarButton_->setHidden(true);
  unstarButton_->addTarget([weak](UIControl&, UIEvent*) { if (auto page = weak.lock()) page->cancelconcern(); },
                           UIControlEventTouchUpInside, this);
  head->contentView().addSubview(starButton_);
  head->contentView().addSubview(unstarButton_);
  dicTableCells_[kHeadRow] = head;

  // The value rows.
  makeValueRow(kNameRow, "姓名", kNameTag, textName_);
  auto gender = personalPlainCell(width, 50);
  gender->setBackgroundColor(UIColor::whiteColor());
  {
    auto label = std::make_shared<UILabel>(CGRectMake(15, 0, 73, 50));
    label->setText("性别");
    label->setFont(getDefaultFontWithSize(16));
    label->setTextColor(kPersonalDarkText);
    gender->contentView().addSubview(label);
    normalView_ = std::make_shared<UIView>(CGRectMake(88, 0, width - 110, 50));
    genderLable_ = std::make_shared<UILabel>(CGRectMake(0, 0, width - 110, 50));
    genderLable_->setFont(getDefaultFontWithSize(16));
    genderLable_->setTextColor(kPersonalGreyText);
    normalView_->addSubview(genderLable_);
    // Lies on the same spot as normalView_: one shows the gender as text, the other offers the two
    // choices.
    editView_ = std::make_shared<UIView>(CGRectMake(88, 0, width - 110, 50));
    editView_->setHidden(true);
    const auto choice = [&](CGFloat x, const char* title, bool male) {
      auto button = UIButton::buttonWithType(UIButtonTypeCustom);
      button->setFrame(CGRectMake(x, 5, 40, 40));
      button->setImage(UIImage::imageNamed("user_info_notselecte.png"), UIControlStateNormal);
      button->setImage(UIImage::imageNamed("user_info_selecte.png"), UIControlStateSelected);
      // The handler outlives this function, so weak and male are captured by value, although the
      // surrounding lambda captures by reference.
      button->addTarget([weak, male](UIControl&, UIEvent*) { if (auto page = weak.lock()) page->btnSeleted(male); },
                        UIControlEventTouchUpInside, this);
      auto text = std::make_shared<UILabel>(CGRectMake(x + 45, 5, 30, 40));
      text->setText(title);
      text->setFont(getDefaultFontWithSize(16));
      text->setTextColor(kPersonalDarkText);
      editView_->addSubview(button);
      editView_->addSubview(text);
      return button;
    };
    maleButton_ = choice(0, "男", true);
    // A choice ends at x + 75 (its text starts at x + 45 and is 30 wide), so starting the second
    // at 80 leaves 5 points between them.
    femaleButton_ = choice(80, "女", false);
    gender->contentView().addSubview(normalView_);
    gender->contentView().addSubview(editView_);
    gender->contentView().addSubview(personalHairline(10, 50 - 1.0 / UIScreen::mainScreen().scale(), width - 20));
  }
  dicTableCells_[kGenderRow] = gender;
  // The two gaps are separate cells under separate keys. kGapRow is also what
  // cellForRowAtIndexPath() falls back to, so it must be created even when no list shows it.
  for (const char* key : {kEditGapRow, kGapRow}) {
    auto gap = personalPlainCell(width, 10);
    gap->setBackgroundColor(kPersonalPageColour);
    gap->contentView().addSubview(personalHairline(0, 10 - 1.0 / UIScreen::mainScreen().scale(), width));
    dicTableCells_[key] = gap;
  }

  const auto overlay = [&](long tag) {
    // Outside edit mode the overlay shows the value (and offers the copy menu); the
    // field underneath is shown only while it can be edited.
    auto label = QMCopyableLabel::create(CGRectMake(88, 0, width - 110, 50));
    label->setTag(tag);
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(getDefaultFontWithSize(16));
    label->setTextColor(kPersonalGreyText);
    label->setCopyingEnabled(true);
    label->setDelegate(delegate);
    return label;
  };
  // Makes a button that passes the live page to its action and does nothing once the page is gone.
  // A null image gives an invisible tap area, used for the phone number and the topics row.
  const auto iconButton = [&](const char* image, CGRect frame, std::function<void(UserInforViewController&)> action) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(frame);
    if (image) button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    button->addTarget([weak, action](UIControl&, UIEvent*) { if (auto page = weak.lock()) action(*page); },
                      UIControlEventTouchUpInside, this);
    return button;
  };

  auto mail = makeValueRow(kMailRow, "邮箱", kMailTag, textMail_);
  lableMail_ = overlay(kMailTag);
  mailButton_ = iconButton("user_info_send_email.png", CGRectMake(width - 50, 0, 50, 50),
                           [](UserInforViewController& page) { page.mailToMe(); });
  // Added after makeValueRow() has placed the field, so the overlay covers the field and the mail
  // button in turn lies above the overlay.
  mail->contentView().addSubview(lableMail_);
  mail->contentView().addSubview(mailButton_);

  auto phone = makeValueRow(kPhoneRow, "手机号", kPhoneTag, textPhoneNum_);
  lablePhoneNum_ = overlay(kPhoneTag);
  // Covers the number from 88 to width - 100, so the tap area reaches to about where the call
  // button starts.
  callAreaButton_ = iconButton(nullptr, CGRectMake(88, 0, width - 188, 50),
                               [](UserInforViewController& page) { page.callMe(); });
  callButton_ = iconButton("user_info_telphone.png", CGRectMake(width - 101, 0, 41, 50),
                           [](UserInforViewController& page) { page.callMe(); });
  smsButton_ = iconButton("user_info_send_message.png", CGRectMake(width - 50, 0, 50, 50),
                          [](UserInforViewController& page) { page.messageToMe(); });
  // The tap area goes in below the label; refreshViewData() later moves the label to the front of
  // the row.
  phone->contentView().addSubview(callAreaButton_);
  phone->contentView().addSubview(lablePhoneNum_);
  phone->contentView().addSubview(callButton_);
  phone->contentView().addSubview(smsButton_);

  auto unit = makeValueRow(kUnitRow, "单位", kUnitTag, textInstitution_);
  lableUnit_ = overlay(kUnitTag);
  unit->contentView().addSubview(lableUnit_);
  auto description = makeValueRow(kDescriptionRow, "描述", kDescriptionTag, textFaculty_);
  lableFaculty_ = overlay(kDescriptionTag);
  description->contentView().addSubview(lableFaculty_);
  // The nickname has no row: the field only takes part in the form.
  textNick_ = std::make_shared<UITextField>(CGRectZero);
  textNick_->setTag(kNickTag);

  // The special topics row.
  auto topics = personalPlainCell(width, 50);
  topics->setBackgroundColor(UIColor::whiteColor());
  {
    auto title = std::make_shared<UILabel>(CGRectMake(15, 0, 120, 50));
    title->setText("创作的专题");
    title->setFont(getDefaultFontWithSize(16));
    title->setTextColor(kPersonalDarkText);
    topicsCount_ = std::make_shared<UILabel>(CGRectMake(135, 0, width - 135 - 30, 50));
    topicsCount_->setTextAlignment(NSTextAlignmentRight);
    topicsCount_->setFont(getDefaultFontWithSize(14));
    topicsCount_->setTextColor(kPersonalGreyText);
    auto arrow = std::make_shared<UIImageView>(CGRectMake(width - 24, 18.5, 14, 14));
    arrow->setImage(UIImage::imageNamed("global_table_accessory.png"));
    // Spans the whole row and is added last, so it receives the taps over the title, count and
    // arrow.
    topicsButton_ = iconButton(nullptr, CGRectMake(0, 0, width, 50),
                               [](UserInforViewController& page) { page.toggleMyCreateZhuanTiView(); });
    // The element type is spelled out because the four views have different classes, and a plain
    // braced list of them would not compile.
    for (auto view : std::vector<std::shared_ptr<UIView>>{title, topicsCount_, arrow, topicsButton_}) {
      topics->contentView().addSubview(view);
    }
    topics->contentView().addSubview(personalHairline(0, 0, width));
    topics->contentView().addSubview(personalHairline(0, 50 - 1.0 / UIScreen::mainScreen().scale(), width));
  }
  dicTableCells_[kTopicsRow] = topics;

  // The note-hiding row.
  auto hiding = personalPlainCell(width, 50);
  hiding->setBackgroundColor(UIColor::whiteColor());
  noteLabel_ = std::make_shared<UILabel>(CGRectMake(15, 0, 120, 50));
  noteLabel_->setText("不看他的笔记");
  noteLabel_->setFont(getDefaultFontWithSize(16));
  noteLabel_->setTextColor(kPersonalDarkText);
  noteSwitch_ = std::make_shared<UISwitch>(CGRectMake(width - 15 - 51, 9.5, 51, 31));
  // Hidden until refreshViewData() sets it from the record, so the user never sees or flips a
  // switch in a state that was not loaded.
  noteSwitch_->setHidden(true);
  // The cast holds because this handler is registered on a UISwitch and nothing else.
  noteSwitch_->addTarget([weak](UIControl& control, UIEvent*) {
    if (auto page = weak.lock()) page->switchAction(static_cast<UISwitch&>(control).isOn());
  }, UIControlEventValueChanged, this);
  hiding->contentView().addSubview(noteLabel_);
  hiding->contentView().addSubview(noteSwitch_);
  hiding->contentView().addSubview(personalHairline(0, 50 - 1.0 / UIScreen::mainScreen().scale(), width));
  dicTableCells_[kNoteHidingRow] = hiding;
}

void UserInforViewController::createTableView() {
  const CGRect bounds = view()->bounds();
  // Starts one device pixel above the bar's lower edge: with a bar of 64 points at scale 2 that is
  // 63.5. The bar is added later and covers the overlap.
  const CGFloat top = AccountTitleBar::height() - 1.0 / UIScreen::mainScreen().scale();
  tableView_ = std::make_shared<UITableView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setShowsHorizontalScrollIndicator(false);
  tableView_->setBackgroundColor(kPersonalPageColour);
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  view()->addSubview(tableView_);
}

void UserInforViewController::createFootView() {
  const CGFloat width = view()->bounds().size.width;
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, width, 100));
  footer->setBackgroundColor(kPersonalPageColour);
  const auto weak = weakSelf();
  // Both footer buttons get the same frame, so the visibility rules here and in resetFooterView()
  // must leave at most one of them showing.
  const auto wide = [&](const char* title, const UIColor& colour, std::function<void(UserInforViewController&)> action) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(10, 40, width - 20, 40));
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->setBackgroundColor(colour);
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->layer().setCornerRadius(5);
    button->addTarget([weak, action](UIControl&, UIEvent*) { if (auto page = weak.lock()) action(*page); },
                      UIControlEventTouchUpInside, this);
    footer->addSubview(button);
    return button;
  };
  quitButton_ = wide("退出登录", UIColor::colorWithRGB255(230, 60, 60),
                     [](UserInforViewController& page) { page.userQuitOut(); });
  messageButton_ = wide("发消息", kPersonalBlue, [](UserInforViewController& page) { page.sendmessage(); });
  messageButton_->setHidden(true);
  // A first guess from the argument alone; resetFooterView() decides again when the record or the
  // failure has arrived.
  quitButton_->setHidden(quiteBtnHidden);
  tableView_->setTableFooterView(footer);
}

// Logout needs quiteBtnHidden to be false and messaging needs it to be true, so the two never
// overlap. With another person's uid and quiteBtnHidden true, the message button shows; with
// quiteBtnHidden false, logout shows unless the page is being edited. An empty userUUID does not
// count as another person.
void UserInforViewController::resetFooterView() {
  quitButton_->setHidden(quiteBtnHidden || isEditing_);
  const bool other = !userUUID.empty() && userUUID != BaseUserConfigInfo::getUserUID();
  messageButton_->setHidden(!(other && quiteBtnHidden));
}

void UserInforViewController::createToolbar() {
  const CGFloat width = view()->bounds().size.width;
  const auto weak = weakSelf();
  toolbar_ = AccountTitleBar::make(width, kTitle, [weak] { if (auto page = weak.lock()) page->goBack(); },
                                   &backButton_);
  const CGFloat top = AccountTitleBar::systemAtLeast7() ? 29 : 9;
  // The edit, save and friend buttons share the right corner of the bar. The edit button follows
  // editBtnHidden, and the other three start hidden until the page's state calls for one of them.
  editButton_ = personalTitleButton("编辑", CGRectMake(width - 60, top, 50, 26), kPersonalBlue, kPersonalBlue, 14);
  editButton_->setHidden(editBtnHidden);
  editButton_->addTarget([weak](UIControl&, UIEvent*) { if (auto page = weak.lock()) page->switchEditStatus(); },
                         UIControlEventTouchUpInside, this);
  saveButton_ = personalTitleButton("保存", CGRectMake(width - 60, top, 50, 26), kPersonalBlue, kPersonalBlue, 14);
  saveButton_->setHidden(true);
  saveButton_->addTarget([weak](UIControl&, UIEvent*) { if (auto page = weak.lock()) page->submitInfor(); },
                         UIControlEventTouchUpInside, this);
  addFriendButton_ = personalTitleButton("+好友", CGRectMake(width - 60, top, 50, 26), kPersonalBlue, kPersonalBlue, 12);
  addFriendButton_->setHidden(true);
  addFriendButton_->addTarget([weak](UIControl&, UIEvent*) { if (auto page = weak.lock()) page->addToMyFriends(); },
                              UIControlEventTouchUpInside, this);
  isFriendButton_ = personalTitleButton("已是好友", CGRectMake(width - 70, top, 60, 26), kPersonalGreyText,
                                        kPersonalHairline, 12);
  isFriendButton_->setHidden(true);
  isFriendButton_->addTarget([weak](UIControl&, UIEvent*) { if (auto page = weak.lock()) page->cancelUserFriend(); },
                             UIControlEventTouchUpInside, this);
  for (const auto& button : {editButton_, saveButton_, addFriendButton_, isFriendButton_}) toolbar_->addSubview(button);
  view()->addSubview(toolbar_);
}

void UserInforViewController::createMessageView() {
  const CGRect bounds = view()->bounds();
  // Centred, with its lower edge 75 points above the bottom of the page. A 375 by 667 view gives x
  // = 87.5 and y = 532.
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 75 - 60, 200, 60));
  messageView_->setIsMultLineDisplay(true);
  // Present but invisible; showMessage() has to raise the alpha before the text can be seen.
  messageView_->setAlpha(0);
  view()->addSubview(messageView_);
}

void UserInforViewController::createRefreshView() {
  const CGRect bounds = view()->bounds();
  const CGFloat top = AccountTitleBar::height();
  // Fills the area below the bar and acts as one large retry button, so the back button stays
  // reachable after a failed load.
  refreshView_ = std::make_shared<LoadView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  refreshView_->setBackgroundColor(UIColor::clearColor());
  refreshView_->noticeLabel().setText("点击屏幕 重新加载");
  const auto weak = weakSelf();
  refreshView_->addTarget([weak](UIControl&, UIEvent*) { if (auto page = weak.lock()) page->refreshUserInfo(); },
                          UIControlEventTouchUpInside, this);
  refreshView_->setHidden(true);
  view()->addSubview(refreshView_);
}

// Brought to the front because it must cover the table and take its touches.
void UserInforViewController::showRefreshView() {
  refreshView_->setHidden(false);
  view()->bringSubviewToFront(refreshView_.get());
}

void UserInforViewController::hideRefreshView() { refreshView_->setHidden(true); }

// --- the hint box --------------------------------------------------------------------------

void UserInforViewController::showMessage(const std::string& text) {
  // The text is set before the box is shown, so an earlier message does not flash up. The box may
  // be covered by the retry view, hence the move to the front.
  messageView_->setMessage(text);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->setAlpha(1);
  messageView_->show();
}

void UserInforViewController::showAndDismissMessage(const std::string& text) {
  showMessage(text);
  // Used for results and refusals that need no further event to remove them, unlike the loading
  // text, which stays until the load ends.
  messageView_->dismissAfterDelay(kHintSeconds);
}

void UserInforViewController::dismissMessageView() { messageView_->dismiss(); }

void UserInforViewController::dismissMessageViewAfterDelay(double seconds) { messageView_->dismissAfterDelay(seconds); }

// --- loading -------------------------------------------------------------------------------

void UserInforViewController::refreshUserInfo() {
  // Serves both the first load and the tap on the retry view, which is why that view is hidden
  // first.
  hideRefreshView();
  showMessage(kLoadingText);
  auto page = self();  // held until the replies have been handled
  // Copied on the calling thread, because the request runs on a background queue and must not read
  // page members that the main thread may change.
  const std::string uid = userUUID;
  const std::string passport = passportID;
  const std::string current = BaseUserConfigInfo::getUserUID();
  // The person first, then whether they are a friend and starred.
  MainQueueReply::runWithSteps(
      DispatchQueue::global(DispatchQueue::Priority::High), [page, uid, passport, current](auto post) {
        const auto reply = UserApi::getUserInfoWithUId(uid, passport, current);
        std::shared_ptr<User_Infor> info;
        std::string failure;
        if (reply) {
          const int64_t status = DictionaryValues::integer(reply->fields, BaseApi::kStatusCodeKey);
          const bool accepted = DictionaryValues::flag(reply->fields, "result");
          // The person counts as loaded only with status 200, "result" true and a record present.
          // Status 200 with "result" false passes on the service's own errorMsg. Status 200 with
          // "result" true but no record falls through to the last branch and gives the general
          // failure text, like other status codes apart from 404.
          if (status == 200 && accepted && reply->info) {
            info = reply->info;
          } else if (status == 200 && !accepted) {
            failure = DictionaryValues::text(reply->fields, "errorMsg");
          } else if (status == 404) {
            failure = kNotFoundText;
          } else {
            failure = kLoadFailedText;
          }
        } else {
          failure = kLoadFailedText;
        }
        bool isFriend = false;
        bool isStarred = false;
        // Taken before the record is handed over, so the steps below do not read an object the
        // page may already be using.
        const std::string friendUid = info ? info->uuid : std::string();
        // Posted at once, so the person appears without waiting for the two contact requests that
        // follow.
        post([page, info, failure] {
          // The captured pointer keeps the page alive after it was closed, so its existence proves
          // nothing; hasLeft_ tells whether it is still in use.
          if (page->hasLeft_) return;
          if (info) {
            // Fills in an id the page was opened without. This must come before
            // loadUserInfoSucced(), because the footer and the petal request read both ids; ids
            // already given are kept.
            if (page->userUUID.empty()) page->userUUID = info->uuid;
            if (page->passportID.empty()) page->passportID = info->passportId;
            page->userInfo = info;
            page->loadUserInfoSucced();
          } else {
            page->loadUserInfoFailed(failure);
          }
        });
        // Without a person there is no one to ask about, so a failed load ends here with a single
        // post.
        if (friendUid.empty()) return;
        isFriend = ContactsAPI::isFriend(friendUid);
        isStarred = ContactsAPI::isconcer(friendUid, "1");
        post([page, isFriend, isStarred] {
          if (!page->hasLeft_) page->friendStateArrived(isFriend, isStarred);
        });
      });
}

// Shows the loaded record. userInfo and the ids must be set beforehand, because the footer, the
// fields and the reloaded rows read them.
void UserInforViewController::loadUserInfoSucced() {
  hideRefreshView();
  dismissMessageViewAfterDelay(0.3);
  headButton_->setUserInteractionEnabled(true);
  resetFooterView();
  resetTextField();
  tableView_->setHidden(false);
  tableView_->reloadData();
  // Another person's counts need a request, while the user's own are taken from the local tool
  // without one.
  if (!isSelfInfo) {
    get_user_petal_info();
  } else {
    PetalStarValues values;
    UserInfoMationTool::shareInfoMationTool().setDataToPetalStarView(values);
    psView_->setValues(values);
  }
}

void UserInforViewController::loadUserInfoFailed(const std::string& text) {
  // The user's own page does not show the failure: it falls back to the locally held record and
  // appears as usual, so it can be read without a network.
  if (isSelfInfo) {
    dismissMessageView();
    // Copied, so that changes made through this page do not alter the shared record. A record from
    // an earlier load is kept.
    if (!userInfo) userInfo = std::make_shared<User_Infor>(*AppState::shared().userInfor());
    resetFooterView();
    resetTextField();
    tableView_->setHidden(false);
    tableView_->reloadData();
    return;
  }
  // There is no local record for someone else, so the reason is shown and the retry view offered.
  showAndDismissMessage(text);
  showRefreshView();
}

// Fetches another person's counts in the background and handles the answer on the main queue. A
// failed request or an answer without this person is passed over silently, and the badge keeps its
// values.
void UserInforViewController::get_user_petal_info() {
  auto page = self();
  const std::string current = BaseUserConfigInfo::getUserUID();
  const std::string uid = userUUID;
  const std::string passport = passportID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [current, uid, passport] { return PetalApi::getPetalInfoWithUUID(current, uid, passport); },
      [page](auto answer) {
        if (page->hasLeft_ || !answer || !answer->result) return;
        std::shared_ptr<PetalInfo> match;
        for (const auto& record : answer->infolist) {
          if (!record) continue;
          // The name is filled in on each record, which is why the loop goes on after a match has
          // been found.
          record->userName = page->userName;
          // The first record matching either id wins. Empty ids are left out of the comparison;
          // otherwise a page without a uid would match a record without one.
          if (!match && ((!page->userUUID.empty() && record->uid == page->userUUID) ||
                         (!page->passportID.empty() && record->puid == page->passportID))) {
            match = record;
          }
        }
        if (!match) return;
        page->petalInfo = match;
        page->resetPetalButtonInfo(*match);
        page->tableView_->reloadData();
      });
}

void UserInforViewController::resetPetalButtonInfo(const PetalInfo& info) {
  PetalStarValues values;
  // The five counts are told apart by their position in the array alone, so the order must not
  // change. The star count is passed separately.
  values.setPetalShowArray(std::vector<int64_t>{info.visitCount, info.note_topic_count, info.friendCount,
                                                info.subscribeCount, info.readDuration});
  values.setStarViewOfCount(info.starCount);
  psView_->setValues(values);
}

void UserInforViewController::petalBadgeTapped() {
  std::shared_ptr<PetalInfo> record;
  // Decided by uid rather than by isSelfInfo, so the user's own record is used even when the page
  // was opened as someone else's.
  const bool own = userUUID == BaseUserConfigInfo::getUserUID();
  if (own) {
    if (auto stored = UserInfoMationTool::shareInfoMationTool().personMation()) {
      // Works on a copy, so setting the name and uid does not touch the stored record; the other
      // branch copies for the same reason.
      record = std::make_shared<PetalInfo>(*stored);
      record->userName = BaseUserConfigInfo::getUserRealName();
      record->uid = BaseUserConfigInfo::getUserUID();
    }
  } else if (petalInfo) {
    record = std::make_shared<PetalInfo>(*petalInfo);
    record->userName = userInfo ? userInfo->realName : std::string();
  }
  // A missing record and one with nothing but zero petals are treated alike: a hint instead of an
  // empty petal view, worded differently for the user and for others.
  if (!record || record->hasPersonPetalZero()) {
    showAndDismissMessage(own ? kOwnZeroPetalsText : kLazyPersonText);
    return;
  }
  auto view = PetalButtonHelper::showPetalResultView(record, getUserInfoDictionary(), self());
  std::random_device random;
  // The remainder lies between 0 and 999998, so the tag falls between 100000 and 1099998, well
  // within an int32. viewWillAppear() and viewWillDisappear() later use it to address the view.
  prViewTag = static_cast<int32_t>(random() % 999999) + 100000;
  if (view) view->setTag(prViewTag);
}

Json UserInforViewController::getUserInfoDictionary() const {
  // Without a uid the description is an empty object rather than one with blank entries.
  if (!userInfo || userInfo->uuid.empty()) return Json::object();
  Json info{{"uid", userInfo->uuid}, {"name", userInfo->realName}, {"sex", userInfo->sexCode}};
  // The right and friend entries are added only for another person. A rights value that is not a
  // number counts as 0.
  if (userInfo->uuid != BaseUserConfigInfo::getUserUID()) {
    info["right"] = userInfo->rights.is_number() ? userInfo->rights.get<int64_t>() : 0;
    info["isFriend"] = isAttentioned_;
  }
  return info;
}

// --- the rows --------------------------------------------------------------------------------

int64_t UserInforViewController::numberOfRowsInSection(UITableView&, int64_t) {
  // Taken from the same key list that cellForRowAtIndexPath() indexes, so count and cells agree. A
  // change to isSelfInfo, isEditing_ or the friend state changes this number and needs a reload.
  return static_cast<int64_t>(currentRowKeys().size());
}

std::optional<CGFloat> UserInforViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // Heights go by position, not by key, and must follow rowKeys(). Row 0 is the head, row 3 the
  // gap of the edit list, and row 6 the gap on another person's page; a row inserted ahead of
  // these shifts the numbers.
  if (path.row == 0) return 80;
  if (isEditing_ && path.row == 3) return 10;
  if (!isSelfInfo && path.row == 6) return 10;
  return 50;
}

std::shared_ptr<UITableViewCell> UserInforViewController::cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const auto keys = currentRowKeys();
  // An index beyond the list gets the gap cell, so at() below is not given an unknown key, for
  // which it would throw.
  const std::string key = path.row >= 0 && static_cast<size_t>(path.row) < keys.size()
                              ? keys[static_cast<size_t>(path.row)]
                              : std::string(kGapRow);
  // The same cell objects serve each reload, so they are brought up to date here before being
  // returned.
  refreshViewData(key);
  return dicTableCells_.at(key);
}

void UserInforViewController::willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath& path) {
  // Waits for the last row, by which time the rows before it have been set up. With the eight rows
  // of the edit list that is row 7.
  if (isEditing_ && path.row + 1 == static_cast<int64_t>(currentRowKeys().size())) setFistResponder();
}

// Fills the row of one key from the record, or from an empty one while nothing is loaded, so
// values then read kEmptyValueText. The gender and gap keys match no branch, and their cells are
// returned as they stand.
void UserInforViewController::refreshViewData(const std::string& key) {
  const User_Infor empty;
  const User_Infor& record = userInfo ? *userInfo : empty;
  const auto overlayText = [](QMCopyableLabel& label, const std::string& value) {
    label.setText(value.empty() ? std::string(kEmptyValueText) : value);
  };
  if (key == kHeadRow) {
    refreshHeadPicView();
  } else if (key == kNameRow) {
    // Skipped during editing, here and for the other fields, so that a reload does not overwrite
    // what the user has typed.
    if (!isEditing_) textName_->setText(record.realName);
  } else if (key == kMailRow) {
    const bool hidden = record.emailHidden;
    // A hidden address is treated as missing, which also hides the mail button; in addition the
    // overlay disappears, so no placeholder is shown for it.
    const bool has = !record.mailAddress.empty() && !hidden;
    if (!isEditing_) textMail_->setText(hidden ? std::string() : record.mailAddress);
    overlayText(*lableMail_, hidden ? std::string() : record.mailAddress);
    const CGFloat width = view()->bounds().size.width;
    // With an address the label stops where the mail button begins: on a width of 375 it is 375 -
    // 50 - 88 = 237 wide. Without one the button is hidden and the label may take 267.
    lableMail_->setFrame(CGRectMake(88, 0, (has ? width - 50 : width - 20) - 88, 50));
    textMail_->setHidden(!isEditing_);
    lableMail_->setHidden(isEditing_ || hidden);
    mailButton_->setHidden(isEditing_ || !has);
  } else if (key == kPhoneRow) {
    const bool hidden = record.phoneNumHidden;
    const bool has = !record.phoneNumber.empty() && !hidden;
    if (!isEditing_) textPhoneNum_->setText(hidden ? std::string() : record.phoneNumber);
    overlayText(*lablePhoneNum_, hidden ? std::string() : record.phoneNumber);
    const CGFloat width = view()->bounds().size.width;
    // Stops at the call button, which starts at width - 101: on a width of 375 the label is 186
    // wide, and 267 when there is no number to call.
    lablePhoneNum_->setFrame(CGRectMake(88, 0, (has ? width - 101 : width - 20) - 88, 50));
    textPhoneNum_->setHidden(!isEditing_);
    lablePhoneNum_->setCanTapOnlyEnabled(has);
    lablePhoneNum_->setHidden(isEditing_ || hidden);
    for (const auto& button : {callAreaButton_, callButton_, smsButton_}) button->setHidden(isEditing_ || !has);
    // The call area button was added to the row beside this label; the label has to end up in
    // front of it.
    if (lablePhoneNum_->superview()) lablePhoneNum_->superview()->bringSubviewToFront(lablePhoneNum_.get());
  } else if (key == kUnitRow) {
    if (!isEditing_) textInstitution_->setText(record.facilityName);
    overlayText(*lableUnit_, record.facilityName);
    lableUnit_->setHidden(isEditing_);
    textInstitution_->setHidden(!isEditing_);
  } else if (key == kDescriptionRow) {
    if (!isEditing_) textFaculty_->setText(record.facultyName);
    overlayText(*lableFaculty_, record.facultyName);
    lableFaculty_->setHidden(isEditing_);
    textFaculty_->setHidden(!isEditing_);
  } else if (key == kTopicsRow) {
    topicsCount_->setText(std::to_string(record.createZhuanTiCount));
  } else if (key == kNoteHidingRow) {
    noteSwitch_->setOn(record.isHideLatestNote);
    // From here on the switch shows a value taken from the record, so it can be revealed.
    noteSwitch_->setHidden(false);
    // The wording follows the person's sexCode: negative gives "ta", 0 gives "她", and other codes,
    // or no record yet, keep "他".
    std::string text = "不看他的笔记";
    if (userInfo && record.sexCode < 0) text = "不看ta的笔记";
    if (userInfo && record.sexCode == 0) text = "不看她的笔记";
    noteLabel_->setText(text);
  }
}

void UserInforViewController::refreshHeadPicView() {
  // Once a record is loaded its address is used even if empty; the address given on opening serves
  // only until then.
  std::string address = userInfo ? userInfo->headPicUrl : userHeadUrl;
  if (!address.empty()) {
    // The service is asked for pixels, not points: 50 points at scale 3 make 150. If no sized
    // address can be built, the original one is used.
    const int side = static_cast<int>(50 * UIScreen::mainScreen().scale());
    const std::string sized = BaseAppConfigInfo::constructQMHeadPicUrl(address, side, side).value_or(address);
    setImageWithURL(*headButton_, sized, UIControlStateNormal, UIImage::imageNamed(kPersonalPhotoPlaceholder));
    if (address.size() > 4 || !editBtnHidden) headButton_->setUserInteractionEnabled(true);
  }
  // The badge is moved to its place first and shown afterwards, so it does not jump.
  layoutHeadRow();
  psView_->setHidden(false);
}

// Places name, gender icon and badge in a row, each starting after the one before. It runs on each
// refresh of the head row, since the name and the icon may both change with the record.
void UserInforViewController::layoutHeadRow() {
  const CGFloat width = view()->bounds().size.width;
  const std::string name = userInfo ? userInfo->realName : userName;
  nameLabel_->setText(name);
  CGFloat nameWidth = 0;
  if (!name.empty()) {
    // Caps a long name so that the icon, the badge and the star button keep room: on a width of
    // 375 the name gets at most 181.
    nameWidth = std::min<CGFloat>(nameLabel_->sizeThatFits(CGSizeMake(width, 20)).width, width - 194);
  }
  nameLabel_->setFrame(CGRectMake(75, 30, nameWidth, 20));
  const int64_t sex = userInfo ? userInfo->sexCode : -1;
  // The icon appears just for the codes 0 and 1; the -1 used before loading, or any other code,
  // leaves it hidden.
  const bool iconShown = userInfo && (sex == 0 || sex == 1);
  headerImageView_->setHidden(!iconShown);
  if (iconShown) headerImageView_->setImage(UIImage::imageNamed(sex == 1 ? "user_info_boy.png" : "user_info_girl.png"));
  headerImageView_->setFrame(CGRectMake(75 + nameWidth + 10, 33.5, 13, 13));
  // With a 60 point name and an icon, the icon starts at 145 and the badge at 165. Without the
  // icon the badge moves up to 145, and with neither name nor icon it starts at 75, where the name
  // would have been.
  const CGFloat badgeX = name.empty() && !iconShown ? 75 : 75 + nameWidth + (iconShown ? 30 : 10);
  CGRect badge = psView_->frame();
  // Only the origin changes; the badge keeps the size its values gave it.
  badge.origin = CGPointMake(badgeX, 33.5 - 10);
  psView_->setFrame(badge);
}

// --- leaving -----------------------------------------------------------------------------------

void UserInforViewController::goBack() {
  // While editing, back means cancelling the edit: the page stays open, and leaving takes another
  // tap.
  if (isEditing_) {
    submitCancel();
    return;
  }
  ++saveGeneration_;  // a running save reports nothing
  saving_ = false;
  // Walks the tags as one unbroken range from kNickTag to kDescriptionTag, so a new field needs a
  // tag in between. Tags without a field give null and are skipped.
  for (long tag = kNickTag; tag <= kDescriptionTag; ++tag) {
    if (UITextField* field = fieldWithTag(tag)) field->resignFirstResponder();
  }
  // Set before the pop, because running requests still hold the page and check this flag before
  // touching its views.
  hasLeft_ = true;
  if (navigationController()) navigationController()->popViewControllerAnimated(true);
}
