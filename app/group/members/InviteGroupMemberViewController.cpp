/*
 * Collects people to invite to a group or a class and sends them to the service. Choices from the
 * pickers, the typed contact and the posted page end in selection_ and a call to completeData,
 * which locks the screen and sends the whole selection at once, with no separate confirm step. The
 * reply unlocks the screen, then either leaves after a short delay or reports the failure with the
 * selection kept. isClassInvite switches the source rows, the identity used for matching and the
 * request, so it has to be set before the view loads.
 */
#include "app/group/members/InviteGroupMemberViewController.h"

#include <algorithm>

#include "app/contacts/ContactsAddressBook.h"
#include "app/contacts/records/DepartmentInfo.h"
#include "app/contacts/records/MyContactsRequest.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/foundation/ServiceHosts.h"
#include "app/friends/records/FriendsRequest.h"
#include "app/friends/records/SelectGroupFinished.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/home/GroupScreenChrome.h"
#include "app/group/records/GroupInfo.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"

namespace {

// The source rows, top to bottom.
enum class InviteSource { kGroups, kFriends, kUnit, kOwnLists, kPhoneBook };
// The title is both the button's label and the key openSource searches by, so titles must stay
// unique within a table.
struct InviteSourceRow {
  const char* title;
  InviteSource source;
};
constexpr InviteSourceRow kInviteSourceRows[] = {
    {"加入的小组", InviteSource::kGroups},   {"我的好友", InviteSource::kFriends},
    {"单位通讯录", InviteSource::kUnit},     {"自建通讯录", InviteSource::kOwnLists},
    {"手机通讯录", InviteSource::kPhoneBook},
};
// Class mode: the class's other members, the unit contacts and the friends.
constexpr InviteSourceRow kInviteClassSourceRows[] = {
    {"小组成员", InviteSource::kGroups}, {"单位通讯录", InviteSource::kUnit}, {"我的好友", InviteSource::kFriends}};
// This picker is made by name rather than from a request type, so its options and the current
// selection travel as JSON.
constexpr const char* kInviteGroupPicker = "SelectGroupViewController";

// Accepts a 1 followed by ten digits, 11 characters in all. The pattern is a function static, so
// it is built once, on the first call.
bool inviteIsPhone(const std::string& text) {
  static const Regex phone("^(1)\\d{10}$");
  return phone.matchesEntirely(text);
}

bool inviteIsMail(const std::string& text) {
  static const Regex mail("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
  return mail.matchesEntirely(text);
}

// Empty text is excluded by hand, since all_of alone answers true for it. Only ASCII digits count;
// the UTF-8 bytes of full-width digits fall outside the range.
bool inviteAllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Strips spaces and tabs, but not line breaks. For "  ab " the first kept index is 2 and the last
// is 3, so substr takes 3 - 2 + 1 = 2 characters.
std::string inviteTrim(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t");
  // Blank text has no character to keep; without this return substr would get npos as its start
  // and throw.
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The name as the service reads it: the marks escaped, then every backslash doubled
// (the escaping ones too).
std::string inviteEscapedName(std::string name) {
  // The order matters: a:b becomes a\:b in this loop and a\\:b after the last step. Doubling first
  // would leave each mark with a single backslash.
  for (const char* mark : {"[", "]", "{", "}", ",", ":", "\""})
    name = Strings::replaceAll(name, mark, std::string("\\") + mark);
  return Strings::replaceAll(name, "\\", "\\\\");
}

// Compares the type along with the uid, because departments and typed contacts keep their own ids
// in the same field and could equal a user's uid.
bool inviteHolds(const std::vector<std::shared_ptr<PersonInfo>>& list, const std::string& uid, int64_t type) {
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& p) { return p && p->uid == uid && p->addPersonType == type; });
}

// The selection's platform users, as the pickers show them ticked.
std::vector<std::shared_ptr<PersonInfo>> inviteUsersOf(const std::vector<std::shared_ptr<PersonInfo>>& selection) {
  // Entries are dereferenced without a check here and in other loops over the selection, so it
  // must not hold a null. The merging methods drop nulls before they insert.
  std::vector<std::shared_ptr<PersonInfo>> users;
  for (const auto& entry : selection)
    if (entry->addPersonType == PersonInfo::kUser) users.push_back(entry);
  return users;
}

// The selection's department entries as the departments the pickers tick.
std::vector<std::shared_ptr<DepartmentInfo>> inviteDepartmentsOf(const std::vector<std::shared_ptr<PersonInfo>>& selection) {
  // The reverse of mergeDepartments: the entry's uid is the department id and its count the member
  // count. New objects are made, so a picker that changes a tick does not alter the selection
  // itself.
  std::vector<std::shared_ptr<DepartmentInfo>> departments;
  for (const auto& entry : selection) {
    if (entry->addPersonType != PersonInfo::kDepartment) continue;
    auto department = std::make_shared<DepartmentInfo>();
    department->departmentId = entry->uid;
    department->departmentName = entry->name;
    department->custom = entry->custom;
    department->memberCount = entry->count;
    department->hasSelected = true;
    departments.push_back(department);
  }
  return departments;
}

}  // namespace

InviteGroupMemberViewController::InviteGroupMemberViewController() = default;

// The flag is set at the end of viewDidLoad, so a screen whose view was not loaded has no
// observers to remove.
InviteGroupMemberViewController::~InviteGroupMemberViewController() {
  if (observing_) NSNotificationCenter::defaultCenter().removeObserver(this);
}

// Button and reply callbacks hold this instead of a strong pointer. The buttons belong to views
// the screen owns, so a strong capture would make the screen keep itself alive.
std::weak_ptr<InviteGroupMemberViewController> InviteGroupMemberViewController::weakSelf() {
  return std::static_pointer_cast<InviteGroupMemberViewController>(sharedController());
}

// Gives the text to show, or nullopt when the contact is acceptable. Digits alone are judged as a
// phone number, anything else as a mail address. So 138 gets the short text with the count 3,
// 23800000000 has the right length but not the leading 1 and gets the bad phone text, and 138-0000
// is judged as mail because of the dash.
std::optional<std::string> InviteGroupMemberViewController::contactRefusal(const std::string& contact) {
  if (contact.empty()) return std::string(kNoContactText);
  if (inviteAllDigits(contact)) {
    const int digits = static_cast<int>(contact.size());
    if (digits < 11) return stringWithFormat(kShortPhoneText, digits);
    if (digits > 11) return stringWithFormat(kLongPhoneText, digits);
    if (!inviteIsPhone(contact)) return std::string(kBadPhoneText);
    return std::nullopt;
  }
  if (!inviteIsMail(contact)) return std::string(kBadMailText);
  return std::nullopt;
}

// Splits the selection into the three lists the invite call takes. Users 12 and 34 give uids
// "12,34", department 7 gives dids "7", and a typed phone gives mpids
// [{"data":"13800000000","name":"Li"}]. Entries keep the selection's order within their list, and
// other types are left out.
std::map<std::string, std::string> InviteGroupMemberViewController::getParamPersonJsonString(
    const std::vector<std::shared_ptr<PersonInfo>>& selection) {
  std::string uids, dids, items;
  const auto join = [](std::string& list, const std::string& value) {
    if (!list.empty()) list += ",";
    list += value;
  };
  for (const auto& person : selection) {
    if (!person) continue;
    switch (person->addPersonType) {
      case PersonInfo::kUser: join(uids, person->uid); break;
      case PersonInfo::kDepartment: join(dids, person->uid); break;
      case PersonInfo::kTypedEmail:
      case PersonInfo::kTypedPhone:
      case PersonInfo::kAddressBookEntry: {
        // An address book entry may carry both a phone and a mail address; the phone wins, and the
        // mail address is used only when the phone is empty.
        const bool mail = person->addPersonType == PersonInfo::kTypedEmail ||
                          (person->addPersonType == PersonInfo::kAddressBookEntry && person->mphone.empty());
        join(items, "{\"data\":\"" + (mail ? person->email : person->mphone) + "\",\"name\":\"" +
                        inviteEscapedName(person->name) + "\"}");
        break;
      }
      default: break;
    }
  }
  // The three keys are present even when their lists are empty, because sendSelection reads them
  // with at(), which throws on a missing key. Without contacts mpids is an empty string, not "[]".
  return {{"uids", uids}, {"mpids", items.empty() ? std::string() : "[" + items + "]"}, {"dids", dids}};
}

// The views are built before the observers are added: a notice leads through addPersons to
// completeData, which uses the spinner, the back button and the hint box.
void InviteGroupMemberViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  buildView();
  auto self = std::static_pointer_cast<InviteGroupMemberViewController>(sharedController());
  NSNotificationCenter::defaultCenter().addObserver(
      self, kGroupPickedNotice, nullptr, [](InviteGroupMemberViewController& screen, const NSNotification& n) {
        // The group member picker's choice is the object; a picker that only gives
        // JSON hands the members over as service objects.
        if (n.object) {
          // The cast is unchecked, so whoever posts this notice with an object must pass a
          // SelectGroupFinished. When an object is present the userInfo is not read.
          screen.addPersons(static_cast<const SelectGroupFinished*>(n.object)->grouppersoninfolist);
          return;
        }
        const Json* list = n.userInfo.is_object() ? DictionaryValues::member(n.userInfo, "grouppersoninfolist") : nullptr;
        if (!list || !list->is_array()) return;
        std::vector<std::shared_ptr<PersonInfo>> persons;
        for (const Json& entry : *list)
          if (auto person = PersonInfo::fromServiceJson(entry)) persons.push_back(person);
        screen.addPersons(persons);
      });
  NSNotificationCenter::defaultCenter().addObserver(
      self, kPagePostedNotice, nullptr, [](InviteGroupMemberViewController& screen, const NSNotification& n) {
        // A hosted page's person: {"type": 1, "object": {...}}; other kinds are not ours.
        const Json& posted = n.userInfo;
        // The notice is shared with other kinds of page messages, so anything that is not an
        // object of type 1 is dropped without a hint.
        if (!posted.is_object() || DictionaryValues::integer(posted, "type") != 1) return;
        const Json* found = DictionaryValues::member(posted, "object");
        if (!found || !found->is_object()) return;
        auto person = std::make_shared<PersonInfo>();
        // The type has to be set by hand: holdsUser matches only users, and
        // getParamPersonJsonString chooses the list by it.
        person->addPersonType = PersonInfo::kUser;
        person->puid = DictionaryValues::text(*found, "puid");
        person->uid = DictionaryValues::text(*found, "uid");
        person->name = DictionaryValues::text(*found, "name");
        person->uname = DictionaryValues::text(*found, "uname");
        person->email = DictionaryValues::text(*found, "email");
        // The page calls the number "phone", while the person record keeps it in mphone.
        person->mphone = DictionaryValues::text(*found, "phone");
        screen.addPersons({person});
      });
  observing_ = true;
}

void InviteGroupMemberViewController::buildView() {
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight(), width = area.size.width;
  const bool later = Device::isIphone6OrLater();
  const CGFloat rowHeight = later ? 60 : 50, entryHeight = later ? 75 : 65;
  // One device pixel: at a screen scale of 2 this is 0.5 points, at 3 a third of a point.
  const CGFloat hairline = 1 / UIScreen::mainScreen().scale();
  const auto weak = weakSelf();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight));
  bar_->setTitle(kTitle);
  back_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) screen->backButtonPressed();
  });
  bar_->addSubview(back_);

  // The search entry: a disabled field under a transparent button that opens the search.
  auto band = std::make_shared<UIView>(CGRectMake(0, barHeight, width, 43));
  band->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto entryField = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 8, width - 16, 30), "搜索");
  entryField->setEnabled(false);
  band->addSubview(entryField);
  searchEntry_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchEntry_->setFrame(band->bounds());
  searchEntry_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->openSearch();
  }, UIControlEventTouchUpInside);
  // Added after the field so that it lies on top and takes the touch.
  band->addSubview(searchEntry_);
  auto bandLine = std::make_shared<UIView>(CGRectMake(0, 43 - hairline, width, hairline));
  bandLine->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
  band->addSubview(bandLine);
  root.addSubview(band);

  // 43 is the height of the search band and 15 the gap below it. With rows 60 high, each following
  // row starts 70 lower, and y ends where the typed entry begins.
  CGFloat y = barHeight + 43 + 15;
  // Both tables are copied into vectors because arrays of different lengths cannot be the two
  // results of one conditional expression.
  const auto rows = isClassInvite ? std::vector<InviteSourceRow>(std::begin(kInviteClassSourceRows), std::end(kInviteClassSourceRows))
                                  : std::vector<InviteSourceRow>(std::begin(kInviteSourceRows), std::end(kInviteSourceRows));
  for (const InviteSourceRow& row : rows) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(0, y, width, rowHeight));
    button->setBackgroundColor(UIColor::whiteColor());
    auto label = std::make_shared<UILabel>(CGRectMake(15, 0, width - 50, rowHeight));
    label->setText(row.title);
    label->setFont(getDefaultFontWithSize(16));
    label->setTextColor(UIColor::colorWithWhite(0.2, 1));
    button->addSubview(label);
    auto arrow = std::make_shared<UILabel>(CGRectMake(width - 30, 0, 20, rowHeight));
    arrow->setText("›");
    arrow->setFont(getDefaultFontWithSize(22));
    arrow->setTextColor(UIColor::colorWithWhite(0.7, 1));
    button->addSubview(arrow);
    auto line = std::make_shared<UIView>(CGRectMake(0, rowHeight - hairline, width, hairline));
    line->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
    button->addSubview(line);
    const std::string title = row.title;
    button->addTarget([weak, title](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->openSource(title);
    }, UIControlEventTouchUpInside);
    root.addSubview(button);
    // The two lists are filled together, so the same index in each refers to the same row.
    sources_.push_back(button);
    sourceTitles_.push_back(title);
    y += rowHeight + 10;
  }

  auto entry = std::make_shared<UIView>(CGRectMake(0, y, width, entryHeight));
  entry->setBackgroundColor(UIColor::whiteColor());
  // The two fields share what is left after the 15 point margin and 70 points for the add button.
  // At a width of 375 that is 145 each: the name runs from 15 to 150, the contact from 160 to 305,
  // and the button starts at 310.
  const CGFloat fieldWidth = (width - 15 - 70) / 2;
  nameField_ = std::make_shared<UITextField>(CGRectMake(15, 0, fieldWidth - 10, entryHeight));
  nameField_->setPlaceholder(kNamePlaceholder);
  nameField_->setFont(getDefaultFontWithSize(15));
  entry->addSubview(nameField_);
  contactField_ = std::make_shared<UITextField>(CGRectMake(15 + fieldWidth, 0, fieldWidth, entryHeight));
  contactField_->setPlaceholder(kContactPlaceholder);
  contactField_->setFont(getDefaultFontWithSize(15));
  entry->addSubview(contactField_);
  add_ = UIButton::buttonWithType(UIButtonTypeCustom);
  add_->setFrame(CGRectMake(width - 65, (entryHeight - 32) / 2, 55, 32));
  add_->setTitle(std::string("添加"), UIControlStateNormal);
  add_->titleLabel()->setFont(getDefaultFontWithSize(15));
  add_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  add_->setBackgroundColor(UIColor::colorWithRGB255(0, 156, 250));
  add_->addTarget([weak](UIControl&, UIEvent*) {
    auto screen = weak.lock();
    if (!screen) return;
    // Both fields give up the keyboard before the entry is handled, since that may show an alert,
    // push a page or lock the screen.
    screen->nameField_->resignFirstResponder();
    screen->contactField_->resignFirstResponder();
    screen->addTypedEntry(screen->nameField_->text(), screen->contactField_->text());
  }, UIControlEventTouchUpInside);
  entry->addSubview(add_);
  root.addSubview(entry);

  // The bar, spinner and hint box are added last, so they are drawn over the rows.
  root.addSubview(bar_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((width - 37) / 2, (area.size.height - 37) / 2, 37, 37));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  hint_ = ScreenParts::addHintBox(root);
}

// Finds the row by its title in the table for the current mode and pushes the picker for it. An
// unknown title, or a picker that could not be made, leaves the screen as it is. The pickers get
// the current selection so they can start from it; their answers come back through a notice or a
// delegate call.
void InviteGroupMemberViewController::openSource(const std::string& title) {
  nameField_->resignFirstResponder();
  contactField_->resignFirstResponder();
  const auto* begin = isClassInvite ? std::begin(kInviteClassSourceRows) : std::begin(kInviteSourceRows);
  const auto* end = isClassInvite ? std::end(kInviteClassSourceRows) : std::end(kInviteSourceRows);
  const auto* row = std::find_if(begin, end, [&title](const InviteSourceRow& r) { return title == r.title; });
  if (row == end) return;
  std::shared_ptr<UIViewController> screen;
  bool hideBar = true;
  switch (row->source) {
    case InviteSource::kGroups: {
      Json picked = Json::array();
      // Only the uid and the name of each entry go along, and the entries are not filtered by
      // type.
      for (const auto& entry : selection_) picked.push_back(Json{{"uid", entry->uid}, {"name", entry->name}});
      screen = ScreenMakers::make(kInviteGroupPicker, Json{{"groupType", 1},
                                                           {"isSelectMode", false},
                                                           {"memberIsSelectMode", true},
                                                           {"selectedGroupPersonArray", picked}});
      break;
    }
    case InviteSource::kFriends: {
      FriendsRequest request;
      request.selectedListArray = selection_;
      request.delegate = std::static_pointer_cast<FriendsViewControllerDelegate>(weakSelf().lock());
      screen = ScreenMakers::make(request);
      break;
    }
    case InviteSource::kUnit:
    case InviteSource::kOwnLists: {
      MyContactsRequest request;
      // The unit contacts and the own lists share one request type and differ only in this number;
      // openPhoneBook uses the same request with 4.
      request.dataInfoType = row->source == InviteSource::kUnit ? 2 : 3;
      request.isSelectMode = true;
      request.isFromGroup = true;
      if (isClassInvite) {
        request.selectedListArray = selection_;
        // A class request is built from people with a puid, and department entries made by
        // mergeDepartments have none, so picking one here would send nothing for it.
        request.canSelectDept = false;
      } else {
        request.selectedListArray = inviteUsersOf(selection_);
        request.selectedDeptListArray = inviteDepartmentsOf(selection_);
      }
      request.delegate = std::static_pointer_cast<MyContactsViewDelegate>(weakSelf().lock());
      screen = ScreenMakers::make(request);
      // The two contact lists keep the bottom bar; the group and friends pickers hide it.
      hideBar = false;
      break;
    }
    case InviteSource::kPhoneBook:
      // The phone book pushes its own screen after reading the contacts, so the common push below
      // is skipped.
      openPhoneBook();
      return;
  }
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(hideBar);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void InviteGroupMemberViewController::openSearch() {
  nameField_->resignFirstResponder();
  contactField_->resignFirstResponder();
  UIView& root = *view();
  // The search view is created on first use and kept. Its fixed settings are made once, while the
  // selection, frame and alpha are set again at each opening.
  if (!search_) {
    search_ = InviteGroupMemberSearchView::create(root.bounds(), false);
    search_->delegate = std::static_pointer_cast<InviteGroupMemberSearchViewDelegate>(weakSelf().lock());
    search_->isSelectMode = true;
    search_->actionCreateSingleChat = false;
    search_->setPlaceholder("搜索");
    search_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  }
  // The search starts from what is picked already, so its ticks and the departments
  // of the unit contacts stay as they are.
  search_->selectedListArray = inviteUsersOf(selection_);
  search_->selectedDeptListArray = inviteDepartmentsOf(selection_);
  search_->setFrame(root.bounds());
  // Starts transparent so that the animation below fades it in; on a second opening this also
  // clears whatever alpha the last one left.
  search_->setAlpha(0);
  root.addSubview(search_);
  UIView::animateWithDuration(InviteGroupMemberSearchView::kSlideDuration, [view = search_] { view->setAlpha(1); });
  search_->showSearchBar();
}

// Fades the search out and keeps the view for the next opening. The search words are not used.
// Nothing happens if the search was not opened yet.
void InviteGroupMemberViewController::dismissDiscoverySearchViewWithSearchWords1(const std::string&) {
  if (!search_) return;
  search_->dismissSearchBar();
  UIView::animateWithDuration(InviteGroupMemberSearchView::kSlideDuration, [view = search_] { view->setAlpha(0); },
                              [view = search_](bool) {
                                // Opening the search again during the fade sets the alpha back to
                                // 1. The check then keeps this late completion from removing a
                                // view that is in use again.
                                if (view->alpha() == 0) view->removeFromSuperview();
                              });
}

// Reads the device's contacts before pushing anything, so a refused access and an empty book each
// end in their own alert and not in an empty picker.
void InviteGroupMemberViewController::openPhoneBook() {
  const auto alert = [](const char* text) {
    UIAlertView::create("", text, std::weak_ptr<UIAlertViewDelegate>(), std::string("确定"))->show();
  };
  const auto book = ContactsAddressBook::readPersons();
  if (!book) return alert(ContactsAddressBook::kNoAccessText);
  if (book->empty()) return alert(ContactsAddressBook::kEmptyBookText);
  MyContactsRequest request;
  request.dataInfoType = 4;
  request.isSelectMode = true;
  request.isContactMain = false;
  request.loacalData = *book;
  // The picker lists only address book people, so other entries are not handed over. Its answer
  // will lack them too, which is why the prune step in didMyContactsAddAllSelectedObject skips a
  // kind that is absent.
  for (const auto& entry : selection_)
    if (entry->addPersonType == PersonInfo::kAddressBookEntry) request.selectedListArray.push_back(entry);
  request.delegate = std::static_pointer_cast<MyContactsViewDelegate>(weakSelf().lock());
  auto screen = ScreenMakers::make(request);
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- merging ----

// A person's identity: the passport id in class mode, else the uid.
const std::string& InviteGroupMemberViewController::idOf(const PersonInfo& person) const {
  // The result refers into the person, so it may be used only while that person is alive.
  return isClassInvite ? person.puid : person.uid;
}

// Looks at platform users only: a typed contact or a department with the same id does not count as
// held.
bool InviteGroupMemberViewController::holdsUser(const std::string& id) const {
  return std::any_of(selection_.begin(), selection_.end(),
                     [&](const auto& p) { return p && p->addPersonType == PersonInfo::kUser && idOf(*p) == id; });
}

// Adds to the selection without removing anything, unlike the contact pickers' answers. Each new
// person goes to the front, so adding A then B to [C] gives [B, A, C]. A person already held is
// skipped, also when the repeat is within the given list. The selection is then sent, even if
// nothing new was added.
void InviteGroupMemberViewController::addPersons(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  for (const auto& person : persons)
    if (person && !holdsUser(idOf(*person))) selection_.insert(selection_.begin(), person);
  completeData();
}

// Makes the selection follow the picker's answer for users and address book entries, then sends
// it. With users [1, 2] held and [2, 3] given, 1 is removed, 2 stays in place and 3 goes to the
// front, giving [3, 2]. Departments and typed contacts are not touched, and given entries of other
// types are ignored.
void InviteGroupMemberViewController::didMyContactsAddAllSelectedObject(
    const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  std::vector<std::shared_ptr<PersonInfo>> users, book;
  for (const auto& person : persons) {
    if (!person) continue;
    if (person->addPersonType == PersonInfo::kUser) users.push_back(person);
    if (person->addPersonType == PersonInfo::kAddressBookEntry) book.push_back(person);
  }
  // The picker's whole choice: what it no longer holds leaves the selection.
  const auto prune = [this](const std::vector<std::shared_ptr<PersonInfo>>& given, int64_t type) {
    // A kind missing from the answer is left alone. The phone book picker returns address book
    // people only, and without this return its answer would drop the selected users.
    if (given.empty()) return;
    std::erase_if(selection_, [&](const auto& p) { return p->addPersonType == type && !inviteHolds(given, p->uid, type); });
  };
  prune(users, PersonInfo::kUser);
  prune(book, PersonInfo::kAddressBookEntry);
  for (const auto* part : {&users, &book})
    for (const auto& person : *part) {
      const std::string& id = idOf(*person);
      const bool held = std::any_of(selection_.begin(), selection_.end(), [&](const auto& p) {
        // Users and address book entries are checked against each other as well, so one id is not
        // added once as each kind.
        return (p->addPersonType == PersonInfo::kUser || p->addPersonType == PersonInfo::kAddressBookEntry) &&
               idOf(*p) == id;
      });
      if (!held) selection_.insert(selection_.begin(), person);
    }
  completeData();
}

// Makes the department entries equal to the given list: with [5, 6] held and [6, 8] given, 5 goes,
// 6 stays and 8 is added in front. An empty list removes the departments altogether. It does not
// send; the caller does that afterwards.
void InviteGroupMemberViewController::mergeDepartments(const std::vector<std::shared_ptr<DepartmentInfo>>& departments) {
  std::erase_if(selection_, [&](const auto& p) {
    return p->addPersonType == PersonInfo::kDepartment &&
           std::none_of(departments.begin(), departments.end(),
                        [&p](const auto& d) { return d && d->departmentId == p->uid; });
  });
  for (const auto& department : departments) {
    // Checking the growing selection also skips a department that occurs twice in the list.
    if (!department || inviteHolds(selection_, department->departmentId, PersonInfo::kDepartment)) continue;
    auto entry = std::make_shared<PersonInfo>();
    entry->addPersonType = PersonInfo::kDepartment;
    entry->uid = department->departmentId;
    entry->name = department->departmentName;
    entry->custom = department->custom;
    entry->count = department->memberCount;
    selection_.insert(selection_.begin(), entry);
  }
}

void InviteGroupMemberViewController::didMyContactsAddAllSelectedInfo(const DepartmentPick& pick) {
  // Departments must be merged first, because the call after this one ends in completeData, which
  // builds the request from the selection as it is then.
  mergeDepartments(pick.deptinfolist);
  didMyContactsAddAllSelectedObject(pick.personinfolist);
}

// Each value is encoded on its own before it is put in the query, so the & and = between the
// parameters stay as written.
std::string InviteGroupMemberViewController::studentLookupLink(const std::string& contact) const {
  return ServiceHosts::hostForKey(GroupAPI::kCourseClassHostKey) + kStudentLookupPath + "?" +
         stringWithFormat("classId=%@&courseId=%@&loginName=%@&ut=t", Strings::percentEncode(classId),
                          Strings::percentEncode(courseId), Strings::percentEncode(contact));
}

// In class mode the typed text only opens a lookup page: the contact is not checked and the name
// is not used. Otherwise the contact is checked, turned into an entry at the front of the
// selection and sent at once.
void InviteGroupMemberViewController::addTypedEntry(const std::string& typedName, const std::string& typedContact) {
  const std::string contact = inviteTrim(typedContact);
  if (isClassInvite) {
    // The course service's page looks the student up; it posts the student back.
    WebAppPageRequest request;
    request.link = studentLookupLink(contact);
    request.toolbarType = 1;
    auto page = ScreenMakers::make(request);
    if (!page) return;
    page->setHidesBottomBarWhenPushed(true);
    if (UINavigationController* nav = navigationController()) nav->pushViewController(page, true);
    return;
  }
  if (auto refusal = contactRefusal(contact)) {
    UIAlertView::create("", *refusal, std::weak_ptr<UIAlertViewDelegate>(), std::string("确定"))->show();
    return;
  }
  auto person = std::make_shared<PersonInfo>();
  // The limit is counted in UTF-16 units after trimming, so spaces around the name do not use it
  // up.
  person->name = Strings::prefixUtf16(inviteTrim(typedName), kNameLimit);
  // Only two cases are left here: contactRefusal has let through either an 11 digit phone number
  // or a mail address.
  if (inviteAllDigits(contact)) {
    person->addPersonType = PersonInfo::kTypedPhone;
    person->mphone = contact;
  } else {
    person->addPersonType = PersonInfo::kTypedEmail;
    person->email = contact;
  }
  // A typed contact has no platform id, so the contact itself stands in the uid.
  person->uid = contact;
  selection_.insert(selection_.begin(), person);
  completeData();
}

// ---- sending ----

void InviteGroupMemberViewController::completeData() {
  // With nothing to send, finishing means leaving. This is how an empty answer from a picker
  // closes the screen.
  if (selection_.empty()) {
    backButtonPressed();
    return;
  }
  spinner_->startAnimating();
  // Locked until the reply comes, so the selection cannot be changed or sent again from this
  // screen meanwhile. Both reply blocks unlock it.
  setControlsEnabled(false);
  sendSelection();
}

// Turns the back button, touches on the view and the swipe back on or off together; leaving one of
// them on would still let the user act during a request.
void InviteGroupMemberViewController::setControlsEnabled(bool on) {
  back_->setEnabled(on);
  view()->setUserInteractionEnabled(on);
  // The recognizer belongs to the navigation controller, which other screens use too, so each call
  // with false needs a later one with true.
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(on);
}

// Empty text shows nothing, which covers a reply without a message. The box is brought forward
// because views added later, such as the search, would cover it.
void InviteGroupMemberViewController::showHint(const std::string& text, double seconds) {
  if (text.empty()) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, seconds);
}

// People without a puid are left out, since it is the id sent for a student: the "uid" key here
// carries the puid, not the person's uid.
Json InviteGroupMemberViewController::getParamClassMemberJsonString(
    const std::vector<std::shared_ptr<PersonInfo>>& selection) {
  Json students = Json::array();
  for (const auto& person : selection) {
    if (!person || person->puid.empty()) continue;
    students.push_back(Json{{"uid", person->puid},
                            {"uname", person->uname},
                            {"name", person->name},
                            {"email", person->email},
                            {"phone", person->mphone}});
  }
  return Json{{"userArray", students}};
}

// Sends the students in the background and handles three endings: no usable reply gives a hint,
// result 1 announces the change and leaves, and any other result offers a retry.
void InviteGroupMemberViewController::sendClassSelection() {
  sending_ = true;
  ScreenParts::showHint(*hint_, kSendingText);
  // The builder wraps the list in an object, while the call takes the bare array.
  const Json students = getParamClassMemberJsonString(selection_)["userArray"];
  // The values are copied before the work leaves the main queue, so the background block does not
  // touch the screen or its fields.
  const std::string uid = BaseUserConfigInfo::getUserUID(), clazz = classId, course = courseId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, clazz, course, students] { return GroupAPI::submitClassAddMemberWithUUID(uid, clazz, course, students); },
      [weak = weakSelf()](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->sending_ = false;
        screen->spinner_->stopAnimating();
        screen->setControlsEnabled(true);
        if (!reply || !reply->is_object()) {
          // No reply in class mode: said in the box, with no retry.
          screen->showHint(kNoReplyText, kHintSeconds);
          return;
        }
        if (DictionaryValues::integer(*reply, "result") == 1) {
          screen->showHint(DictionaryValues::text(*reply, "msg"), kHintSeconds);
          NSNotificationCenter::defaultCenter().postNotificationName(kClassRefreshNotice);
          // The wait leaves time to read the message. The pointer is weak again because the screen
          // may be closed before the delay ends.
          DispatchQueue::main().asyncAfter(kLeaveDelay, [weak] {
            if (auto later = weak.lock()) later->backButtonPressed();
          });
          return;
        }
        screen->hint_->dismiss();
        screen->retryAlert_ = UIAlertView::create("", DictionaryValues::text(*reply, "errorMsg"),
                                                  std::static_pointer_cast<UIAlertViewDelegate>(screen),
                                                  std::string("确定"), {"重试"});
        screen->retryAlert_->show();
      });
}

// Sends the selection in group mode, or hands over to sendClassSelection. Here a missing reply
// leads to the same retry alert as a refusal, while class mode only shows a hint for it.
void InviteGroupMemberViewController::sendSelection() {
  if (isClassInvite) {
    sendClassSelection();
    return;
  }
  sending_ = true;
  ScreenParts::showHint(*hint_, kSendingText);
  // Built now, from the selection as it is, so the background block works on finished strings and
  // not on shared person objects.
  const auto params = getParamPersonJsonString(selection_);
  const std::string uid = BaseUserConfigInfo::getUserUID(), group = groupID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, group, params] {
        return GroupAPI::goInviteMembersWithUUID(uid, group, params.at("uids"), params.at("mpids"), params.at("dids"));
      },
      [weak = weakSelf()](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->sending_ = false;
        screen->spinner_->stopAnimating();
        screen->setControlsEnabled(true);
        if (reply && reply->is_object() && DictionaryValues::integer(*reply, "result") == 1) {
          screen->succInvite(*reply);
          return;
        }
        screen->hint_->dismiss();
        // The service's own error text is used when there is a reply object; otherwise the fixed
        // text for no reply.
        const std::string text = reply && reply->is_object() ? DictionaryValues::text(*reply, "errorMsg") : kNoReplyText;
        screen->retryAlert_ = UIAlertView::create(
            "", text, std::static_pointer_cast<UIAlertViewDelegate>(screen), std::string("确定"), {"重试"});
        screen->retryAlert_->show();
      });
}

// Tells other screens about the changed group, then leaves after the delay. The group comes from
// the reply's data when that can be read, and is filled in from this screen where it cannot.
void InviteGroupMemberViewController::succInvite(const Json& reply) {
  showHint(DictionaryValues::text(reply, "msg"), kHintSeconds);
  const Json* data = DictionaryValues::member(reply, "data");
  auto group = data && data->is_object() ? GroupInfo::configGroupInfo(data->dump()) : nullptr;
  // A reply without usable data still counts as success, so an empty record is made and the next
  // line gives it this screen's group id.
  if (!group) group = std::make_shared<GroupInfo>();
  if (group->groupId.empty()) group->groupId = groupID;
  if (data && data->is_object()) group->groupMemberCount = DictionaryValues::integer(*data, "allMemCount");
  group->hasJoin = true;
  // The notice carries a bare pointer to a group owned by this method, so observers may use it
  // only during the post. The id and the count are in the userInfo as well, for those that do not
  // read the object.
  NSNotificationCenter::defaultCenter().postNotificationName(
      kFinishedNotice, group.get(), Json{{"groupId", group->groupId}, {"groupMemberCount", group->groupMemberCount}});
  DispatchQueue::main().asyncAfter(kLeaveDelay, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->backButtonPressed();
  });
}

// Index 0 is the confirm button and 1 the retry, as the alerts are created. Retrying sends the
// kept selection again; confirming just closes the alert, and the controls are already enabled by
// then.
void InviteGroupMemberViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != retryAlert_.get()) return;
  // Cleared before the retry, which may end in a new alert stored in the same field. The alert
  // must not be used after this, since the field may have held its last reference.
  retryAlert_.reset();
  if (buttonIndex == 1) completeData();
}

// Leaves in one of two ways, chosen by popLevel: back to the screen below this one, or, for level
// 4, on to the group's page. Without a navigation controller it does nothing.
void InviteGroupMemberViewController::backButtonPressed() {
  UINavigationController* nav = navigationController();
  if (!nav) return;
  if (popLevel != 4) {
    // A picker above (whose empty answer closes this screen) leaves with it.
    const auto stack = nav->viewControllers();
    const auto self = std::find_if(stack.begin(), stack.end(), [this](const auto& s) { return s.get() == this; });
    // For [home, group, this, picker] the target is group, so the picker goes too. If this screen
    // is the first one or not in the stack, there is no screen below to aim at, and a plain pop is
    // done.
    if (self != stack.begin() && self != stack.end()) nav->popToViewController(std::prev(self)->get(), true);
    else nav->popViewControllerAnimated(true);
    return;
  }
  if (groupID.empty()) return;
  auto page = ScreenMakers::make(kGroupPage, Json{{"groupId", groupID}});
  auto stack = nav->viewControllers();
  if (!page || stack.empty()) return;
  page->setHidesBottomBarWhenPushed(true);
  // Only the first screen is kept: [home, a, b, this] becomes [home, group page], so going back
  // from the group's page does not return to the invite steps.
  nav->setViewControllers({stack.front(), page}, true);
}
