#include "app/shell/HomeAddressBook.h"

#include <future>

#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/records/ContactsScreenRequests.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Pinyin.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"
#include "platform/system/ABAddressBook.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

namespace home_address_book_detail {

constexpr const char* kNoAccessText = "您未授权访问通讯录";
constexpr const char* kEmptyBookText = "您的通讯录尚未添加联系人";
constexpr const char* kAlertButton = "确定";
constexpr const char* kMobilePattern = "^(1)\\d{10}$";

void alert(const std::string& message) { UIAlertView::create("", message, {}, std::string(kAlertButton))->show(); }

// The first mobile number of the person, without its dashes and blanks.
std::string mobileOf(const std::vector<std::string>& phones) {
  static const Regex mobile(kMobilePattern);
  for (const auto& phone : phones) {
    const std::string cleaned = Strings::replaceAll(Strings::replaceAll(phone, "-", ""), " ", "");
    if (mobile.matchesEntirely(cleaned)) return cleaned;
  }
  return "";
}

Json personAnswer(const PersonInfo& person) {
  return Json{{"name", person.name}, {"phone", person.mphone}, {"email", person.email}};
}

}  // namespace home_address_book_detail

void HomeAddressBook::push(const std::shared_ptr<UIViewController>& screen) const {
  if (host_.push && screen) host_.push(screen);
}

void HomeAddressBook::showContactsComponentWithUserInfor(const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const auto type = DictionaryValues::number(userInfo, "showType");
  if (!type) return;
  const int64_t showType = JsonValues::integer(*type);
  if (showType == 0) {
    getSelectedPersonInforsInLocalAddressBook();
  } else if (showType == 1) {
    ContactsMainRequest contacts;
    contacts.needBackButton = true;
    push(ScreenMakers::make(contacts));
  }
}

std::vector<std::shared_ptr<PersonInfo>> HomeAddressBook::localAddressBookPersons(bool* opened) {
  namespace d = home_address_book_detail;
  std::vector<std::shared_ptr<PersonInfo>> persons;
  auto book = ABAddressBookCreateWithOptions();
  if (opened) *opened = book != nullptr;
  if (!book) return persons;
  // The access answer comes on a worker queue, so this wait ends even on the
  // main thread.
  std::promise<bool> answer;
  auto granted = answer.get_future();
  ABAddressBookRequestAccessWithCompletion(book, [&answer](bool ok) { answer.set_value(ok); });
  if (!granted.get()) {
    if (opened) *opened = false;
    return persons;
  }
  const auto people = ABAddressBookCopyArrayOfAllPeople(book);
  for (size_t i = 0; i < people.size(); ++i) {
    const auto& record = people[i];
    auto person = std::make_shared<PersonInfo>();
    std::string name = ABRecordCopyCompositeName(record).value_or("");
    if (name.empty()) {
      name = ABRecordCopyValue(record, kABPersonFirstNameProperty).value_or("") +
             ABRecordCopyValue(record, kABPersonLastNameProperty).value_or("");
    }
    person->name = name;
    if (!name.empty()) {
      person->pinyin = Strings::replaceAll(Pinyin::fromChinese(name), " ", "");
      person->simPin = Pinyin::initials(name);
    }
    person->mphone = d::mobileOf(ABRecordCopyValue(record, kABPersonPhoneProperty));
    person->email = ContactsAddressBook::emailOf(ABRecordCopyValue(record, kABPersonEmailProperty));
    if (person->mphone.empty() && person->email.empty()) continue;
    person->uid = stringWithFormat("%ld", static_cast<long>(i));
    persons.push_back(std::move(person));
  }
  return persons;
}

void HomeAddressBook::getSelectedPersonInforsInLocalAddressBook() {
  namespace d = home_address_book_detail;
  bool opened = false;
  const auto persons = localAddressBookPersons(&opened);
  if (!opened) d::alert(d::kNoAccessText);
  if (persons.empty()) {
    d::alert(d::kEmptyBookText);
    return;
  }
  // The phone book's persons to pick from; the pick comes back here.
  MyContactsRequest picker;
  picker.dataInfoType = 4;
  picker.isSelectMode = true;
  picker.isContactMain = false;
  // Listed as phone-book entries, a name without pinyin under "#".
  for (const auto& person : persons) {
    auto entry = std::make_shared<PersonInfo>(*person);
    entry->addPersonType = PersonInfo::kAddressBookEntry;
    if (entry->pinyin.empty()) entry->pinyin = "#";
    picker.loacalData.push_back(std::move(entry));
  }
  picker.delegate = weak_from_this();
  push(ScreenMakers::make(picker));
}

void HomeAddressBook::didMyContactsAddAllSelectedObject(
    const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  Json contacts = Json::array();
  for (const auto& person : persons)
    if (person) contacts.push_back(home_address_book_detail::personAnswer(*person));
  if (host_.postToPage) host_.postToPage(kContactsAnswer, Json{{"contacts", contacts}});
}
