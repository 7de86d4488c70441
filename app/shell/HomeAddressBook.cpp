/*
 * Answers the page's request for contacts by pushing one of two screens, chosen by "showType". For
 * the phone book it reads the persons, opens a picker with this object as delegate, and turns the
 * pick into JSON posted back to the page. The object must be held by a shared_ptr before the
 * picker is opened.
 */
#include "app/shell/HomeAddressBook.h"

#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/records/ContactsScreenRequests.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

namespace {

constexpr const char* kAlertButton = "确定";

void alert(const std::string& message) { UIAlertView::create("", message, {}, std::string(kAlertButton))->show(); }

}  // namespace

void HomeAddressBook::push(const std::shared_ptr<UIViewController>& screen) const {
  // A missing callback or a null screen makes this a no-op, so callers pass on what ScreenMakers
  // returns unchecked.
  if (host_.push && screen) host_.push(screen);
}

void HomeAddressBook::showContactsComponentWithUserInfor(const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const auto type = DictionaryValues::number(userInfo, "showType");
  // Without this check a request lacking "showType" could pass for 0 and open the phone book.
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

void HomeAddressBook::getSelectedPersonInforsInLocalAddressBook() {
  const auto persons = ContactsAddressBook::readPersons();
  if (!persons) alert(ContactsAddressBook::kNoAccessText);
  if (!persons || persons->empty()) {
    alert(ContactsAddressBook::kEmptyBookText);
    return;
  }
  // The phone book's persons (entries of the phone book, a name without pinyin under
  // "#") to pick from; the pick comes back here.
  MyContactsRequest picker;
  picker.dataInfoType = 4;
  picker.isSelectMode = true;
  picker.isContactMain = false;
  picker.loacalData = *persons;
  // Weak, so an open picker doesn't keep this object alive.
  picker.delegate = weak_from_this();
  push(ScreenMakers::make(picker));
}

void HomeAddressBook::didMyContactsAddAllSelectedObject(
    const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  // Starts as an explicit array, so an empty pick is posted as an empty list and not as null.
  Json contacts = Json::array();
  for (const auto& person : persons)
    if (person) contacts.push_back(Json{{"name", person->name}, {"phone", person->mphone}, {"email", person->email}});
  if (host_.postToPage) host_.postToPage(kContactsAnswer, Json{{"contacts", contacts}});
}
