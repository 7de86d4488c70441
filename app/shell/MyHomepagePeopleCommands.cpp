// The home page's people and content commands: the address-book picker and the
// unit's contacts, notices, groups, the image preview, toasts and the petal
// detail. The scanner is `HomeScanner`.

#include <future>

#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/HomeTitleBar.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Pinyin.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"
#include "platform/system/ABAddressBook.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace homepage_people_detail {

constexpr const char* kContactsAnswer = "CLIENT_OPEN_CONTACTS";
constexpr const char* kNoAccessText = "您未授权访问通讯录";
constexpr const char* kEmptyBookText = "您的通讯录尚未添加联系人";
constexpr const char* kAlertButton = "确定";
constexpr const char* kMobilePattern = "^(1)\\d{10}$";
constexpr const char* kEmailPattern = "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}";

std::string text(const Json& dict, const std::string& key) {
  return dict.is_object() ? DictionaryValues::optionalText(dict, key).value_or("") : "";
}

bool flag(const Json& dict, const std::string& key) {
  if (!dict.is_object()) return false;
  const auto value = DictionaryValues::number(dict, key);
  return value && JsonValues::flag(*value);
}

const Json* list(const Json& dict, const std::string& key) {
  if (!dict.is_object()) return nullptr;
  const Json* value = DictionaryValues::present(dict, key);
  return value && value->is_array() ? value : nullptr;
}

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

std::string emailOf(const std::vector<std::string>& addresses) {
  static const Regex email(kEmailPattern);
  for (const auto& address : addresses)
    if (email.matchesEntirely(address)) return address;
  return "";
}

Json personAnswer(const PersonInfo& person) {
  return Json{{"name", person.name}, {"phone", person.mphone}, {"email", person.email}};
}

Json personArgument(const PersonInfo& person) {
  return Json{{"uid", person.uid},       {"name", person.name},   {"pinyin", person.pinyin},
              {"simPin", person.simPin}, {"mphone", person.mphone}, {"email", person.email}};
}

}  // namespace homepage_people_detail

// --- CLIENT_OPEN_CONTACTS ---

void MyHomepageViewController::showContactsComponentWithUserInfor(const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const auto type = DictionaryValues::number(userInfo, "showType");
  if (!type) return;
  const int64_t showType = JsonValues::integer(*type);
  if (showType == 0) {
    getSelectedPersonInforsInLocalAddressBook();
  } else if (showType == 1) {
    customPushStyleShowViewController(
        ScreenMakers::make(FunctionDispatcher::kContactsMain, Json{{"needBackButton", true}}), true);
  }
}

std::vector<std::shared_ptr<PersonInfo>> MyHomepageViewController::localAddressBookPersons(bool* opened) {
  namespace d = homepage_people_detail;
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
    person->email = d::emailOf(ABRecordCopyValue(record, kABPersonEmailProperty));
    if (person->mphone.empty() && person->email.empty()) continue;
    person->uid = stringWithFormat("%ld", static_cast<long>(i));
    persons.push_back(std::move(person));
  }
  return persons;
}

void MyHomepageViewController::getSelectedPersonInforsInLocalAddressBook() {
  namespace d = homepage_people_detail;
  bool opened = false;
  const auto persons = localAddressBookPersons(&opened);
  if (!opened) d::alert(d::kNoAccessText);
  if (persons.empty()) {
    d::alert(d::kEmptyBookText);
    return;
  }
  Json listed = Json::array();
  for (const auto& person : persons) listed.push_back(d::personArgument(*person));
  customPushStyleShowViewController(
      ScreenMakers::make("MyContactsViewController", Json{{"personListArray", listed},
                                                          {"loacalData", listed},
                                                          {"isSelectMode", true},
                                                          {"isContactMain", false}}),
      true);
}

void MyHomepageViewController::didMyContactsAddAllSelectedObject(
    const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  Json contacts = Json::array();
  for (const auto& person : persons)
    if (person) contacts.push_back(homepage_people_detail::personAnswer(*person));
  postToPage(homepage_people_detail::kContactsAnswer, Json{{"contacts", contacts}});
}

// --- notices ---

void MyHomepageViewController::showSendNoticeWithUserInfo(const Json& userInfo) {
  namespace d = homepage_people_detail;
  if (!userInfo.is_object()) {
    customPushStyleShowViewController(ScreenMakers::make(FunctionDispatcher::kSendNotice), true);
    return;
  }
  Json receivers = Json::array();
  if (const Json* uids = d::list(userInfo, "uids"))
    for (const Json& entry : *uids)
      receivers.push_back({{"receiverId", d::text(entry, "uid")}, {"receiverName", d::text(entry, "name")}, {"rType", 0}});
  if (const Json* subjects = d::list(userInfo, "subject"))
    for (const Json& entry : *subjects)
      receivers.push_back({{"receiverId", d::text(entry, "id")}, {"receiverName", d::text(entry, "name")}, {"rType", 5}});
  const auto type = DictionaryValues::number(userInfo, "showType");
  if (type && JsonValues::integer(*type) == 1) {
    customPushStyleShowViewController(ScreenMakers::make(FunctionDispatcher::kNotices, Json{{"dataType", 1}}), true);
    return;
  }
  customPushStyleShowViewController(
      ScreenMakers::make(FunctionDispatcher::kSendNotice, Json{{"receivers", receivers}}), true);
}

void MyHomepageViewController::openNoticeMessage(const Json& userInfo) {
  const std::string noticeId = homepage_people_detail::text(userInfo, "NoticeID");
  if (noticeId.empty()) return;
  customPushStyleShowViewController(
      ScreenMakers::make("NoticeReplyListViewController", Json{{"isReplyMode", true}, {"noticeId", noticeId}}), true);
}

// --- groups ---

void MyHomepageViewController::showGroupListWithUserInfor(const Json& userInfo) {
  const auto type = userInfo.is_object() ? DictionaryValues::number(userInfo, "listType") : std::nullopt;
  if (type && JsonValues::integer(*type) == 1) {
    customPushStyleShowViewController(ScreenMakers::make("JoinCircleCategoryViewController"), true);
    return;
  }
  if (auto* nav = navigationController())
    nav->pushViewController(ScreenMakers::make("MyGroupViewController", Json{{"isFromNote", true}, {"isFromWeb", true}}),
                            true);
}

void MyHomepageViewController::showGroupSectionWithUserInfor(const Json& userInfo) {
  namespace d = homepage_people_detail;
  if (!userInfo.is_object()) return;
  const Json* group = DictionaryValues::present(userInfo, "GroupInfo");
  const std::string type = group ? d::text(*group, "type") : "";
  const int64_t style = type == "3000" ? 3 : type == "3001" ? 4 : 0;
  const std::string source = jsonCompact(
      Json{{"url", currentHomepageLink()}, {"title", HomeTitleBar::currentHomepageTitle()}, {"showClientToolbar", 2}});
  std::string id = d::text(userInfo, "GroupId");
  if (id.empty()) id = d::text(userInfo, "Groupbbsid");
  if (id.empty() && group && !group->is_null()) id = jsonCompact(*group);
  if (id.empty()) return;
  customPushStyleShowViewController(
      ScreenMakers::make(FunctionDispatcher::kGroupSection,
                         Json{{"groupId", id}, {"groupStype", style}, {"groupSinfo", source}}),
      true);
}

// --- images and toasts ---

void MyHomepageViewController::showImagePreviewWithUserInfor(const Json& userInfo) {
  namespace d = homepage_people_detail;
  Json addresses = Json::array();
  if (const Json* images = d::list(userInfo, "imageUrls"))
    for (const Json& entry : *images) {
      const std::string url = d::text(entry, "imageUrl");
      if (!url.empty()) addresses.push_back(url);
    }
  if (addresses.empty()) return;
  const auto index = DictionaryValues::number(userInfo, "showIndex");
  int64_t start = index ? JsonValues::integer(*index) : 0;
  if (start < 1 || start >= static_cast<int64_t>(addresses.size())) start = 0;
  customPushStyleShowViewController(ScreenMakers::make("ImagePreviewViewController",
                                                       Json{{"arrPreviewImg", addresses},
                                                            {"deleteHidden", true},
                                                            {"isCanZoom", true},
                                                            {"image_url_type", 1},
                                                            {"curIndex", start}}),
                                    true);
}

void MyHomepageViewController::displayMessageWithUserInfor(const Json& userInfo) {
  const std::string message = homepage_people_detail::text(userInfo, "message");
  if (!message.empty()) displayMessageAtBottom(message);
}

void MyHomepageViewController::showQianDaoComponent() { scanner_->showQianDaoComponent(); }

// --- the petal detail ---

void MyHomepageViewController::showPetalResultFourView(const Json& userInfo) {
  namespace d = homepage_people_detail;
  const Json* petal = userInfo.is_object() ? DictionaryValues::present(userInfo, "petalInfo") : nullptr;
  if (!petal || !petal->is_object()) return;
  const Json* count = DictionaryValues::present(*petal, "count");
  presentScreen(ScreenMakers::make(
      "PetalResultView", Json{{"headerTitle", d::text(*petal, "title")}, {"petalInfo", count ? *count : Json()}}));
}
