#include "app/addressbook/screens/CreatePersonViewController.h"

#include "app/addressbook/screens/ContactsListParts.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/records/ContactsScreenRequests.h"
#include "app/contacts/screens/ContactsFormSubmit.h"
#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"

namespace create_person_detail {

constexpr const char* kCreatePersonBackImage = "goback_button_background.png";

Json createPersonEntry(const std::string& name, const std::string& phone, const std::string& email) {
  return Json{{"uid", ""}, {"name", name}, {"phone", phone}, {"email", email}};
}

}  // namespace create_person_detail

const std::vector<std::string>& CreatePersonViewController::sourceTitles() {
  static const std::vector<std::string> titles = {"加入的小组", "我的好友", "单位通讯录", "自建通讯录", "手机通讯录"};
  return titles;
}

CreatePersonViewController::CreatePersonViewController() = default;

CreatePersonViewController::~CreatePersonViewController() {
  auto& center = NSNotificationCenter::defaultCenter();
  if (groupObserver_.isValid()) center.removeObserver(groupObserver_);
  if (friendsObserver_.isValid()) center.removeObserver(friendsObserver_);
}

std::shared_ptr<CreatePersonViewController> CreatePersonViewController::self() {
  return std::static_pointer_cast<CreatePersonViewController>(sharedController());
}

void CreatePersonViewController::install() {
  ScreenMakers::registerRequest<CreatePersonRequest>(
      [](const CreatePersonRequest& request) -> std::shared_ptr<UIViewController> {
        auto screen = std::make_shared<CreatePersonViewController>();
        screen->departmentInfo = request.departmentInfo;
        return screen;
      });
}

std::optional<std::string> CreatePersonViewController::refusalOf(const std::string& name, const std::string& phone,
                                                                 const std::string& email) {
  if (auto refusal = ContactsFormSubmit::nameRefusal(name, kEmptyNameText, kInvalidNameText)) return refusal;
  if (phone.empty() && email.empty()) return std::string(kNoAddressText);
  static const Regex mobile(ContactsAddressBook::kMobilePattern);
  if (!phone.empty() && !mobile.matchesEntirely(phone)) return std::string(kBadPhoneText);
  static const Regex address(ContactsAddressBook::kEmailPattern);
  if (!email.empty() && !address.matchesEntirely(email)) return std::string(kBadEmailText);
  return std::nullopt;
}

// --- the form ---

void CreatePersonViewController::viewDidLoad() {
  using namespace create_person_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRed(0.937, 0.937, 0.957));
  const CGRect bounds = root.bounds();
  const CGFloat width = bounds.size.width;
  std::weak_ptr<CreatePersonViewController> weak = self();
  titleBar_ = ScreenParts::addTitleBar(root, kTitle, kCreatePersonBackImage, [weak] {
    auto screen = weak.lock();
    if (UINavigationController* stack = screen ? screen->navigationController() : nullptr)
      stack->popViewControllerAnimated(true);
  });
  const CGFloat barHeight = ScreenParts::barHeight();
  auto scroll = std::make_shared<UIScrollView>(CGRectMake(0, barHeight, width, bounds.size.height - barHeight));
  scroll->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root.insertSubview(scroll, 0);

  const bool large = Device::isIphone6OrLater();
  const CGFloat rowHeight = large ? 50 : 40;
  const auto line = [width](UIView& row) {
    auto hair = std::make_shared<UIView>(CGRectMake(0, row.bounds().size.height - 0.5, width, 0.5));
    hair->setBackgroundColor(UIColor::colorWithWhite(0.851));
    row.addSubview(hair);
  };
  fieldAnswer_ = ContactsFormSubmit::fieldAnswer();  // the fields hold their delegate weakly
  CGFloat y = 0;
  const auto fieldRow = [&](const char* label, const char* placeholder, UIKeyboardType keyboard) {
    auto row = std::make_shared<UIView>(CGRectMake(0, y, width, rowHeight));
    row->setBackgroundColor(UIColor::whiteColor());
    auto title = std::make_shared<UILabel>(CGRectMake(15, 0, 50, rowHeight));
    title->setFont(getDefaultFontWithSize(16));
    title->setTextColor(UIColor::colorWithWhite(0.2));
    title->setText(label);
    row->addSubview(title);
    auto field = std::make_shared<UITextField>(CGRectMake(70, 0, width - 85, rowHeight));
    field->setFont(getDefaultFontWithSize(16));
    field->setTextColor(UIColor::colorWithWhite(0.6));
    field->setPlaceholder(placeholder);
    field->setKeyboardType(keyboard);
    field->setReturnKeyType(UIReturnKeyNext);
    field->setDelegate(fieldAnswer_);
    row->addSubview(field);
    line(*row);
    scroll->addSubview(row);
    y += rowHeight + 1;
    return field;
  };
  nameField_ = fieldRow("姓名", "请输入姓名", UIKeyboardTypeDefault);
  phoneField_ = fieldRow("手机", "请输入手机", UIKeyboardTypePhonePad);
  emailField_ = fieldRow("邮箱", "请输入邮箱", UIKeyboardTypeEmailAddress);

  const CGFloat buttonRow = large ? 65 : 55;
  auto addRow = std::make_shared<UIView>(CGRectMake(0, y, width, buttonRow));
  addRow->setBackgroundColor(UIColor::whiteColor());
  addButton_ = ContactsFormSubmit::submitButton(addRow->bounds(), "添加", 20, [weak] {
    if (auto screen = weak.lock()) screen->okBtnAction();
  }, this);
  addRow->addSubview(addButton_);
  line(*addRow);
  scroll->addSubview(addRow);
  y += buttonRow + (large ? 9 : 8);

  for (size_t i = 0; i < sourceTitles().size(); ++i) {
    scroll->addSubview(FriendListParts::sourceRow(CGRectMake(0, y, width, rowHeight), sourceTitles()[i], [weak, i] {
      if (auto screen = weak.lock()) screen->openSource(static_cast<int>(i));
    }));
    y += rowHeight;
  }
  scroll->setContentSize(CGSizeMake(width, y + 20));

  ContactsFormSubmit::endEditingOnTap(*scroll, weak);

  hints_ = std::make_unique<PersonListViews>(root, barHeight);
  hints_->createMessageView();

  // A joined group's members come back by notification; one without members is ignored.
  groupObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      SelectGroupFinished::kName, nullptr, [weak](const NSNotification& note) {
        auto screen = weak.lock();
        const auto* result = static_cast<const SelectGroupFinished*>(note.object);
        if (!screen || !result || result->grouppersoninfolist.empty()) return;
        screen->addUser2Dept(result->grouppersoninfolist);
      });
}

void CreatePersonViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
}

void CreatePersonViewController::okBtnAction() {
  view()->endEditing(true);
  const std::string name = Strings::trimSpacesAndTabs(nameField_->text());
  const std::string phone = Strings::trimSpacesAndTabs(phoneField_->text());
  const std::string email = Strings::trimSpacesAndTabs(emailField_->text());
  if (auto refusal = refusalOf(name, phone, email)) {
    UIAlertView::create("", *refusal, {}, std::string("确认"))->show();
    return;
  }
  goAddUser2Dept(Json::array({create_person_detail::createPersonEntry(name, phone, email)}));
}

void CreatePersonViewController::addUser2Dept(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  if (persons.empty()) return;
  Json users = Json::array();
  for (const auto& person : persons)
    if (person) users.push_back(create_person_detail::createPersonEntry(person->name, person->mphone, person->email));
  goAddUser2Dept(users);
}

// One submission at a time: the button waits for the answer (or its absence).
void CreatePersonViewController::goAddUser2Dept(const Json& users) {
  if (isSubmitting_ || users.empty()) return;
  isSubmitting_ = true;
  if (addButton_) addButton_->setEnabled(false);
  const std::string id = departmentInfo ? departmentInfo->departmentId : "";
  std::weak_ptr<CreatePersonViewController> weak = self();
  ContactsFormSubmit::submit(
      *this, *hints_, [id, users] { return ContactsAPI::addUser2Dept(id, users); },
      [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->isSubmitting_ = false;
        if (screen->addButton_) screen->addButton_->setEnabled(true);
      },
      kAddPersonFinished,
      [](UIViewController& screen) {
        if (UINavigationController* stack = screen.navigationController()) stack->popViewControllerAnimated(true);
      });
}

// --- the sources ---

void CreatePersonViewController::openSource(int source) {
  using namespace create_person_detail;
  UINavigationController* stack = navigationController();
  if (!stack) return;
  std::shared_ptr<UIViewController> next;
  switch (source) {
    case kJoinedGroups:
      next = ScreenMakers::make(SelectGroupRequest{.groupType = 1, .isSelectMode = false, .memberIsSelectMode = true});
      next->setHidesBottomBarWhenPushed(true);
      break;
    case kFriends: {
      // The friend picker hands its pick back as a notice pick; this screen listens
      // only while it waits for one.
      awaitingFriends_ = true;
      std::weak_ptr<CreatePersonViewController> weak = self();
      if (!friendsObserver_.isValid())
        friendsObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
            SelectPersonFinished::kName, nullptr, [weak](const NSNotification& note) {
              auto screen = weak.lock();
              const auto* result = static_cast<const SelectPersonFinished*>(note.object);
              if (!screen || !screen->awaitingFriends_ || !result) return;
              screen->awaitingFriends_ = false;
              screen->addUser2Dept(result->personinfolist);
            });
      FriendsRequest friends;
      friends.isSelectMode = true;
      friends.isFromSendNotification = true;
      next = ScreenMakers::make(friends);
      next->setHidesBottomBarWhenPushed(true);
      break;
    }
    case kUnitContacts:
    case kOwnContacts: {
      auto list = std::make_shared<MyContactsViewController>();
      list->isSelectMode = true;
      list->dataInfoType = source == kUnitContacts ? 2 : 3;
      list->delegate = std::dynamic_pointer_cast<MyContactsViewDelegate>(self());
      next = list;
      break;
    }
    case kPhoneBook: {
      const auto persons = ContactsAddressBook::readPersons();
      const auto alert = [](const char* message) { UIAlertView::create("", message, {}, std::string("确定"))->show(); };
      // A closed book says only that; an open one without a usable entry says that.
      if (!persons) {
        alert(ContactsAddressBook::kNoAccessText);
        return;
      }
      if (persons->empty()) {
        alert(ContactsAddressBook::kEmptyBookText);
        return;
      }
      auto list = std::make_shared<MyContactsViewController>();
      list->isSelectMode = true;
      list->isContactMain = false;
      list->delegate = std::dynamic_pointer_cast<MyContactsViewDelegate>(self());
      list->setLoacalDataWithArr(*persons);
      next = list;
      break;
    }
    default:
      return;
  }
  stack->pushViewController(next, true);
}
