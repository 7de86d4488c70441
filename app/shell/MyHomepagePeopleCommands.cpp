// The home page's content commands: notices, groups, the image preview, toasts
// and the petal detail. The scanner is `HomeScanner`, the address book and the
// unit's contacts `HomeAddressBook`.

#include "app/foundation/state/AppState.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/webapp/data/records/PagePreviewImages.h"
#include "app/group/data/records/MyGroupRequest.h"
#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/petal/data/records/PetalResultRequest.h"
#include "app/shell/HomeTitleBar.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/ui/UINavigationController.h"

namespace homepage_people_detail {

// Gives the array under `key`, or null when `dict` is no object, the key is absent or the value is
// of another type, so callers can skip a malformed list with one test.
const Json* list(const Json& dict, const std::string& key) {
  if (!dict.is_object()) return nullptr;
  const Json* value = DictionaryValues::present(dict, key);
  return value && value->is_array() ? value : nullptr;
}

}  // namespace homepage_people_detail

// --- notices ---

void MyHomepageViewController::showSendNoticeWithUserInfo(const Json& userInfo) {
  namespace d = homepage_people_detail;
  // Without an object there is nothing to prefill, so a blank composer opens.
  if (!userInfo.is_object()) {
    customPushStyleShowViewController(ScreenMakers::make(NoticeComposerRequest{}), true);
    return;
  }
  // Both lists end up in one array, persons first, told apart by `rType`: an entry of "uids" gets
  // 0 and one of "subject" gets 5. A missing list adds nothing, and the composer then opens with
  // an empty receivers array.
  Json receivers = Json::array();
  if (const Json* uids = d::list(userInfo, "uids"))
    for (const Json& entry : *uids)
      receivers.push_back({{"receiverId", DictionaryValues::text(entry, "uid")}, {"receiverName", DictionaryValues::text(entry, "name")}, {"rType", 0}});
  if (const Json* subjects = d::list(userInfo, "subject"))
    for (const Json& entry : *subjects)
      receivers.push_back({{"receiverId", DictionaryValues::text(entry, "id")}, {"receiverName", DictionaryValues::text(entry, "name")}, {"rType", 5}});
  const auto type = DictionaryValues::number(userInfo, "showType");
  // A showType of 1 opens the notifications screen whatever receivers were sent; any other value,
  // or none, goes on to the composer.
  if (type && JsonValues::integer(*type) == 1) {
    customPushStyleShowViewController(ScreenMakers::make(NotificationsRequest{.dataType = 1}), true);
    return;
  }
  // The page's persons and special topics, read as the composer's receivers.
  customPushStyleShowViewController(
      ScreenMakers::make(NoticeComposerRequest::fromJson(Json{{"receivers", receivers}})), true);
}

void MyHomepageViewController::openNoticeMessage(const Json& userInfo) {
  const std::string noticeId = DictionaryValues::text(userInfo, "NoticeID");
  // A reply list can't be asked for without its notice, so a missing id opens nothing.
  if (noticeId.empty()) return;
  customPushStyleShowViewController(
      ScreenMakers::make(NoticeReplyListRequest{.noticeId = noticeId, .isReplyMode = true}), true);
}

// --- groups ---

void MyHomepageViewController::showGroupListWithUserInfor(const Json& userInfo) {
  // A payload that is no object counts as having no listType and leads to the user's group list,
  // as does any type but 1.
  const auto type = userInfo.is_object() ? DictionaryValues::number(userInfo, "listType") : std::nullopt;
  if (type && JsonValues::integer(*type) == 1) {
    customPushStyleShowViewController(ScreenMakers::make(GroupMarketRequest{}), true);
    return;
  }
  // Pushed directly, not through customPushStyleShowViewController, so the screen's own setting
  // for hiding the bottom bar is left as it is.
  if (auto* nav = navigationController())
    nav->pushViewController(ScreenMakers::make(MyGroupRequest{true, true}), true);
}

void MyHomepageViewController::showGroupSectionWithUserInfor(const Json& userInfo) {
  namespace d = homepage_people_detail;
  if (!userInfo.is_object()) return;
  // May be null: the group can also be named by "GroupId" or "Groupbbsid" alone, and the style
  // then stays 0.
  const Json* group = DictionaryValues::present(userInfo, "GroupInfo");
  const std::string type = group ? DictionaryValues::text(*group, "type") : "";
  // Type "3000" becomes style 3, "3001" becomes 4, and anything else 0. The comparison is on text.
  const int64_t style = type == "3000" ? 3 : type == "3001" ? 4 : 0;
  // Describes where the group was opened from, as compact JSON text with the home page's link and
  // title; it travels in `groupSinfo`.
  const std::string source = jsonCompact(
      Json{{"url", currentHomepageLink()}, {"title", HomeTitleBar::currentHomepageTitle()}, {"showClientToolbar", 2}});
  // The page names the group by its id, else by its board id, else by the
  // resource the group belongs to; the group page asks by the name it is given.
  EnterSectionRequest request;
  const std::string id = DictionaryValues::text(userInfo, "GroupId");
  const std::string bbsid = DictionaryValues::text(userInfo, "Groupbbsid");
  // Just one name is filled in. If the page sends both GroupId "12" and Groupbbsid "7", only
  // groupId "12" goes into the request.
  if (!id.empty()) request.groupId = id;
  else if (!bbsid.empty()) request.groupbbsid = bbsid;
  else if (group && !group->is_null()) request.groupJsonInfo = jsonCompact(*group);
  // None of the three names was usable, so no group page is opened.
  if (request.groupId.empty() && !request.groupbbsid && request.groupJsonInfo.empty()) return;
  request.groupStype = style;
  request.groupSinfo = source;
  customPushStyleShowViewController(ScreenMakers::make(request), true);
}

// --- images and toasts ---

void MyHomepageViewController::showImagePreviewWithUserInfor(const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const PagePreviewImages images = PagePreviewImages::fromJson(userInfo);
  // A preview needs at least one picture.
  if (images.addresses.empty()) return;
  int64_t start = images.showIndex;
  // Keeps the start inside the list. With three addresses a showIndex of 2 opens the last one,
  // while 3 or -1 falls back to the first, at index 0.
  if (start < 1 || start >= static_cast<int64_t>(images.addresses.size())) start = 0;
  ImagePreviewRequest preview;
  preview.arrPreviewImg = images.addresses;
  preview.curIndex = start;
  preview.imageUrlType = 1;
  preview.deleteHidden = true;
  preview.isCanZoom = true;
  customPushStyleShowViewController(ScreenMakers::make(preview), true);
}

void MyHomepageViewController::displayMessageWithUserInfor(const Json& userInfo) {
  const std::string message = DictionaryValues::text(userInfo, "message");
  // A missing or empty text shows no toast.
  if (!message.empty()) displayMessageAtBottom(message);
}

// The scanner is made in create(), so this works without waiting for the view to load.
void MyHomepageViewController::showQianDaoComponent() { scanner_->showQianDaoComponent(); }

// --- the petal detail ---

void MyHomepageViewController::showPetalResultFourView(const Json& userInfo) {
  namespace d = homepage_people_detail;
  // Anything but an object under "petalInfo" ends the command quietly.
  const Json* petal = userInfo.is_object() ? DictionaryValues::present(userInfo, "petalInfo") : nullptr;
  if (!petal || !petal->is_object()) return;
  // The count is handed on as the JSON value the page sent, not converted here; if it is absent
  // the request gets a null value.
  const Json* count = DictionaryValues::present(*petal, "count");
  // Presented modally, unlike the screens above, which are pushed onto the tab's stack.
  presentScreen(ScreenMakers::make(PetalResultRequest::of(DictionaryValues::text(*petal, "title"), count ? *count : Json())));
}
