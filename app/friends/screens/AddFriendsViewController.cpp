#include "app/friends/screens/AddFriendsViewController.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/friends/screens/SendCheckMessageViewController.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"

namespace add_friends_detail {

constexpr const char* kAddFriendsBackImage = "goback_button_background.png";

// Done closes the keyboard and sends nothing.
class AddFriendsEntryAnswer : public UITextFieldDelegate {
 public:
  bool textFieldShouldReturn(UITextField& field) override {
    field.resignFirstResponder();
    return true;
  }
};

class AddFriendsAlertAnswer : public UIAlertViewDelegate {
 public:
  explicit AddFriendsAlertAnswer(std::weak_ptr<UITextField> field) : field_(std::move(field)) {}
  void didDismissWithButtonIndex(UIAlertView&, long) override {
    if (auto field = field_.lock()) field->becomeFirstResponder();
  }

 private:
  std::weak_ptr<UITextField> field_;
};

}  // namespace add_friends_detail

AddFriendsViewController::AddFriendsViewController() = default;

AddFriendsViewController::~AddFriendsViewController() {
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

std::shared_ptr<AddFriendsViewController> AddFriendsViewController::self() {
  return std::static_pointer_cast<AddFriendsViewController>(sharedController());
}

const std::vector<std::string>& AddFriendsViewController::sourceTitles() {
  static const std::vector<std::string> titles = {"加入的小组", "单位通讯录", "自建通讯录", "手机通讯录"};
  return titles;
}

// --- the entry check ---

bool AddFriendsViewController::isAllNum(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int64_t AddFriendsViewController::verifyMailPhoneWithText(const std::string& text) {
  if (text.empty()) return 0;
  if (isAllNum(text)) {
    if (text.size() < 11) return -2;
    if (text.size() > 11) return -3;
    static const Regex mobile(ContactsAddressBook::kMobilePattern);
    return mobile.matchesEntirely(text) ? 1 : -1;
  }
  static const Regex email(ContactsAddressBook::kEmailPattern);
  return email.matchesEntirely(text) ? 1 : 2;
}

std::string AddFriendsViewController::alertTextFor(int64_t code, int64_t length) {
  switch (code) {
    case 0: return kEmptyEntryText;
    case -2: return stringWithFormat(kShortNumberFormat, length);
    case -3: return stringWithFormat(kLongNumberFormat, length);
    case -1: return kBadNumberText;
    case 2: return kBadEmailText;
    default: return "";
  }
}

// --- the screen ---

void AddFriendsViewController::viewDidLoad() {
  using namespace add_friends_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRed(0.937, 0.937, 0.957));
  const CGRect bounds = root.bounds();
  const CGFloat width = bounds.size.width;
  const CGFloat barHeight = ScreenParts::barHeight();
  std::weak_ptr<AddFriendsViewController> weak = self();
  const bool large = Device::isIphone6OrLater();
  const CGFloat rowHeight = large ? 60 : 50;

  // The header's rows: the search row, the four sources, the entry row.
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, 0));
  CGFloat y = 0;
  auto search = FriendListParts::searchRow(width, [weak] {
    if (auto screen = weak.lock()) screen->showSectionSearchView();
  });
  header->addSubview(search);
  y += FriendListParts::kSearchRowHeight + 10;
  for (size_t i = 0; i < sourceTitles().size(); ++i) {
    header->addSubview(FriendListParts::sourceRow(CGRectMake(0, y, width, rowHeight), sourceTitles()[i], [weak, i] {
      if (auto screen = weak.lock()) screen->openSource(static_cast<int>(i));
    }));
    y += rowHeight;
  }
  y += 10;
  const CGFloat entryHeight = large ? 75 : 65;
  auto entry = std::make_shared<UIView>(CGRectMake(0, y, width, entryHeight));
  entry->setBackgroundColor(UIColor::whiteColor());
  entryField_ = std::make_shared<UITextField>(CGRectMake(15, (entryHeight - 40) / 2, width - 105, 40));
  entryField_->setPlaceholder(kEntryPlaceholder);
  entryField_->setFont(getDefaultFontWithSize(16));
  entryField_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  entryField_->setReturnKeyType(UIReturnKeyDone);
  entryField_->layer().setBorderWidth(0.5);
  entryField_->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  entryField_->layer().setCornerRadius(4);
  auto answer = std::make_shared<AddFriendsEntryAnswer>();
  entryAnswer_ = answer;
  entryField_->setDelegate(answer);
  entry->addSubview(entryField_);
  const UIColor blue = UIColor::colorWithRed(0, 0.6, 1);
  addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addButton_->setFrame(CGRectMake(width - 80, (entryHeight - 40) / 2, 65, 40));
  addButton_->setTitle(std::string("确定"), UIControlStateNormal);
  addButton_->setTitleColor(blue, UIControlStateNormal);
  addButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  addButton_->layer().setBorderWidth(1);
  addButton_->layer().setBorderColor(blue);
  addButton_->layer().setCornerRadius(4);
  addButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->addButtonPressed();
  }, UIControlEventTouchUpInside, this);
  entry->addSubview(addButton_);
  header->addSubview(entry);
  y += entryHeight;
  header->setFrame(CGRectMake(0, 0, width, y));

  table_ = UIMyTableView::create(CGRectMake(0, barHeight, width, bounds.size.height - barHeight), 0);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setRefreshViewType(UIMyTableView::kNone);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());
  table_->tableView().setTableHeaderView(header);
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  root.addSubview(table_);

  hints_ = std::make_unique<PersonListViews>(root, barHeight);
  hints_->createMessageView();
  hints_->observeFlowerConfig([weak] {
    if (auto screen = weak.lock()) screen->table_->reloadData();
  });

  // A tap beside the controls closes the keyboard.
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->resignAllResponder();
  });
  tap->setCancelsTouchesInView(false);
  root.addGestureRecognizer(tap);

  titleBar_ = ScreenParts::addTitleBar(root, kTitle, kAddFriendsBackImage, [weak] {
    auto screen = weak.lock();
    if (UINavigationController* stack = screen ? screen->navigationController() : nullptr)
      stack->popViewControllerAnimated(true);
  });
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(CGRectMake(width - 50, barHeight - 42, 40, 40));
  searchButton_->setImage(UIImage::imageNamed(kSearchIcon), UIControlStateNormal);
  searchButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->showSectionSearchView();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(searchButton_);

  auto& center = NSNotificationCenter::defaultCenter();
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
    if (auto screen = weak.lock())
      screen->resetScrollViewSize(UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height);
  }));
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr, [weak](const NSNotification&) {
    if (auto screen = weak.lock()) screen->resetScrollViewSize(0);
  }));
}

void AddFriendsViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
}

void AddFriendsViewController::resetScrollViewSize(CGFloat keyboardHeight) {
  const CGFloat height = view()->bounds().size.height - ScreenParts::barHeight() - keyboardHeight;
  UIView::animateWithDuration(UIKeyboard::kAnimationDuration, [table = table_, height] {
    CGRect frame = table->frame();
    frame.size.height = height;
    table->setFrame(frame);
  });
}

void AddFriendsViewController::resignAllResponder() { entryField_->resignFirstResponder(); }

// --- a typed number or address ---

void AddFriendsViewController::addButtonPressed() {
  view()->endEditing(true);
  const std::string entry = Strings::trimSpacesAndTabs(entryField_->text());
  const int64_t code = verifyMailPhoneWithText(entry);
  if (code != 1) {
    showAlertWithMessage(alertTextFor(code, static_cast<int64_t>(Strings::utf16Length(entry))));
    return;
  }
  auto record = std::make_shared<PersonInfo>();
  record->addPersonType = PersonInfo::kTypedEmail;
  record->mphone = entry;
  record->name = "";
  entryField_->setText("");
  addUserFriend(record);
}

void AddFriendsViewController::showAlertWithMessage(const std::string& text) {
  alertAnswer_ = std::make_shared<add_friends_detail::AddFriendsAlertAnswer>(entryField_);
  UIAlertView::create("", text, alertAnswer_, std::string("确定"))->show();
}

// By account: the typed text as the account, no friend uid, no name.
void AddFriendsViewController::addUserFriend(const std::shared_ptr<PersonInfo>& record) {
  std::weak_ptr<AddFriendsViewController> weak = self();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string account = record->mphone;
  const std::string name = record->name;
  MainQueueReply::run(
      DispatchQueue::global(),
      [uid, account, name] { return ContactsAPI::addUserFriendNeedValidate(uid, "", name, account); },
      [weak](std::optional<Json> answer) {
        if (auto screen = weak.lock()) screen->requestAnswered(answer);
      });
}

void AddFriendsViewController::requestAnswered(const std::optional<Json>& answer) {
  ++requestsAnswered_;
  if (!answer) return;
  switch (DictionaryValues::integer(*answer, "result")) {
    case 0:
      hints_->showAndDismissMessage(DictionaryValues::text(*answer, "errorMsg"));
      break;
    case 1:
      hints_->showAndDismissMessage(DictionaryValues::text(*answer, "msg"));
      break;
    case 2: {
      const Json data = answer->value("data", Json());
      if (data.is_object()) {
        const std::string friendId = DictionaryValues::text(data, "friendid");
        if (!friendId.empty()) needCheckInfo(friendId);
      }
      break;
    }
    default:
      break;
  }
}

void AddFriendsViewController::needCheckInfo(const std::string& friendId) {
  UINavigationController* stack = navigationController();
  if (!stack) return;
  auto screen = ScreenMakers::make(SendCheckMessageRequest::to(friendId));
  screen->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(screen, true);
}

// --- the sources ---

void AddFriendsViewController::openSource(int source) {
  UINavigationController* stack = navigationController();
  if (!stack) return;
  if (source != kJoinedGroups) resignAllResponder();
  std::shared_ptr<UIViewController> next;
  switch (source) {
    case kJoinedGroups:
      next = ScreenMakers::make(SelectGroupRequest{.groupType = 1, .isSelectMode = false, .memberIsSelectMode = false});
      next->setHidesBottomBarWhenPushed(true);
      break;
    case kUnitContacts:
    case kOwnContacts: {
      MyContactsRequest request;
      request.dataInfoType = source == kUnitContacts ? 2 : 3;
      request.needBackButton = true;
      next = ScreenMakers::make(request);
      break;
    }
    case kPhoneBook: {
      const auto persons = ContactsAddressBook::readPersons();
      const auto alert = [](const char* message) { UIAlertView::create("", message, {}, std::string("确定"))->show(); };
      if (!persons) {
        alert(ContactsAddressBook::kNoAccessText);
        return;
      }
      if (persons->empty()) {
        alert(ContactsAddressBook::kEmptyBookText);
        return;
      }
      MyContactsRequest request;
      request.dataInfoType = 4;
      request.isContactMain = false;
      request.loacalData = *persons;
      next = ScreenMakers::make(request);
      break;
    }
    default:
      return;
  }
  if (next) stack->pushViewController(next, true);
}

// --- the user search ---

// Made once, then handed the friends again at each opening.
void AddFriendsViewController::showSectionSearchView() {
  if (!searchView_) {
    searchView_ = AddFriendSearchView::create(view()->bounds());
    searchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    searchView_->delegate = std::dynamic_pointer_cast<AddFriendSearchViewDelegate>(self());
    searchView_->setAlpha(0);
  }
  searchView_->friendListArray = friendListArray_;
  searchView_->setFrame(view()->bounds());
  view()->addSubview(searchView_);
  table_->setUserInteractionEnabled(false);
  searchView_->showSearchBar();
  UIView::animateWithDuration(0.25, [search = searchView_] { search->setAlpha(1); });
}

void AddFriendsViewController::dismissSectionSearchWithSearchWords(const std::optional<std::string>&) {
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  std::weak_ptr<AddFriendsViewController> weak = self();
  UIView::animateWithDuration(0.25, [search = searchView_] { search->setAlpha(0); }, [weak](bool) {
    auto screen = weak.lock();
    if (!screen || !screen->searchView_) return;
    screen->searchView_->removeFromSuperview();
    screen->table_->setUserInteractionEnabled(true);
  });
}

void AddFriendsViewController::didSelectInfoWith(const std::shared_ptr<PersonInfo>& person) {
  if (person) FriendListParts::openPersonPage(*this, *person);
}
