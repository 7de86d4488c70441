/*
 * Builds a group record from the service's JSON text, wraps a group as a forward item, and updates
 * a record after its invitation switch was changed. Parsing fills the fields from one object, then
 * keeps a trimmed copy of that object as text, so the record also carries the group as a plain
 * resource. The forward methods build on each other: the member function calls the static one,
 * which puts the single item into an item list. The switch update changes the record in place and
 * relies on the state it held before the call.
 */
#include "app/group/data/records/GroupInfo.h"

#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"

namespace group_info_detail {

using V = DictionaryValues;

// The keys that belong to the user's view of a group, not to the group as a
// resource.
constexpr const char* kUserKeys[] = {
    "groupAuth", "userAuth",    "lastTopic", "top",         "logo",    "check",   "folderId",      "mem_count",
    "isCheck",   "ispublic",    "status_join", "topic_Count", "notice", "nowTime", "lastUpdateTime",
};

// The member when it is an object, else nullptr (a value of another kind counts
// as absent).
const Json* objectMember(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member && member->is_object() ? member : nullptr;
}

}  // namespace group_info_detail

std::shared_ptr<GroupInfo> GroupInfo::configGroupInfo(const std::string& jsonText) {
  using group_info_detail::objectMember;
  using V = group_info_detail::V;

  auto group = std::make_shared<GroupInfo>();
  // Two checks are needed: text that cannot be parsed falls back to an empty object here, while
  // text such as "[1]" parses and is replaced by the next line. The key erasing further down needs
  // an object.
  Json object = parseJsonLenient(jsonText).value_or(Json::object());
  if (!object.is_object()) object = Json::object();

  group->groupName = V::text(object, "name");
  group->groupId = V::text(object, "id");
  group->groupFolderID = V::text(object, "folderId");
  group->groupBBSIdStr = V::text(object, "bbsid");
  // Must follow both id reads. With no "id" and "bbsid" of "b7", infoId becomes "b7"; with both
  // present the group id is used.
  group->infoId = group->groupId.empty() ? group->groupBBSIdStr : group->groupId;
  group->groupCreateTime = V::integer(object, "createTime");
  group->groupLastUpdateTime = V::integer(object, "lastUpdateTime");
  group->isTop = V::flag(object, "top");

  if (const Json* topic = objectMember(object, "lastTopic")) {
    group->groupLastUpdateUid = V::text(*topic, "lastUpdateUid");
    // The field's initializer has already made this TopicInfo, so it is filled through a reference
    // and not replaced. Without a "lastTopic" object it stays as it was made.
    TopicInfo& last = *group->groupLastTopicInfo;
    last.title = V::text(*topic, "topicTitle");
    last.ID = V::text(*topic, "topicId");
    last.createrName = V::text(*topic, "createrName");
    last.createrID = V::text(*topic, "createrId");
    last.textContent = V::text(*topic, "topicContent");
  }

  // Member photos are a fallback, read only when there is no logo object; entries that are not
  // strings are skipped.
  if (const Json* logo = objectMember(object, "logo_img")) {
    group->originLogoUrl = V::text(*logo, "imgUrl");
    group->groupPicUrl = V::text(*logo, "litimg");
  } else if (const Json* photos = DictionaryValues::member(object, "photoList"); photos && photos->is_array()) {
    for (const Json& photo : *photos) {
      if (photo.is_string()) group->groupMemberPicArray.push_back(photo.get<std::string>());
    }
  }

  group->groupMemberCount = V::integer(object, "mem_count");
  group->groupTopicCount = V::integer(object, "topic_Count");
  group->createrName = V::text(object, "createRealName");
  group->createrId = V::text(object, "createrId");
  group->hasJoin = V::flag(object, "status_join");
  // hasJoin reduces the value to yes or no; statusJoin keeps its number, and stays 0 when the key
  // is absent.
  if (const Json* status = DictionaryValues::member(object, "status_join")) group->statusJoin = JsonValues::integer(*status);
  group->stype = V::integer(object, "stype");
  group->sinfo = V::text(object, "sinfo");
  group->needCheckJoin = V::flag(object, "isCheck");
  group->groupType = V::text(object, "isCheck");
  group->checkState = V::integer(object, "check");
  group->inviteCode = V::text(object, "inviteCode");
  group->inviteCodeExpireTime = V::text(object, "expireTime");
  group->QRCodeUrl = V::text(object, "qrcode_img");
  group->QRCodeMemberVisible = V::flag(object, "memberVisible");
  group->QRCodeSwitchIsOn = V::flag(object, "showQrcode");
  // The sense is inverted, so a group object without "showQrcode_img" hides the code from members.
  group->memberQRCodeHidden = !V::flag(object, "showQrcode_img");
  group->groupChatId = V::text(object, "groupChatId");
  group->groupMarketVisible = !V::flag(object, "ispublic");

  // Left unset when the reply has no time, which keeps "no time given" apart from a time of 0. The
  // value passes through an integer, so the stored text is plain decimal.
  if (const Json* now = DictionaryValues::member(object, "nowTime")) {
    group->serverTimeStamp = std::to_string(JsonValues::integer(*now));
  }
  if (const Json* notice = objectMember(object, "notice")) group->statusMessage = V::text(*notice, "join");

  // The group's own rights object wins; "userAuth" holds the group-level keys alone.
  if (DictionaryValues::member(object, "groupAuth")) {
    // The parser looks for "groupAuth" inside the object it is given, hence the whole group object
    // is passed.
    group->userAuth = UserAuthority::configUserAuthority(object);
  } else if (const Json* rights = DictionaryValues::member(object, "userAuth")) {
    // The bare rights are wrapped under "groupAuth" so that the same parser can read them. With
    // neither key, the default rights made with the record remain.
    group->userAuth = UserAuthority::configUserAuthority(Json{{"groupAuth", *rights}});
  }

  // Erasing a key that is absent does nothing, so the list needs no checks. For example
  // {"id":"5","name":"A","top":1} is kept as {"id":"5","name":"A"}.
  Json resource = object;
  for (const char* key : group_info_detail::kUserKeys) resource.erase(key);
  group->infoJsonStr = jsonCompact(resource);
  group->cateIdStr = kCategoryCode;
  return group;
}

Json GroupInfo::getTransmitAttachment() const { return getTransmitAttachmentWithGroupInfo(*this, TransmitAttachment::kGroup); }

Json GroupInfo::getTransmitAttachmentWithGroupInfo(const GroupInfo& group, int64_t kind) {
  return TransmitAttachment::itemList(transmitSubAttachmentWithGroupInfo(group, kind));
}

Json GroupInfo::transmitSubAttachmentWithGroupInfo(const GroupInfo& group, int64_t kind) {
  Json payload = Json::object();
  if (kind == TransmitAttachment::kGroup) {
    payload["creatorId"] = group.creatorIdNumber();
    payload["creatorName"] = group.createrName;
    payload["creatorAvatar"] = group.createrPicUrl;
    payload["creatorOrganization"] = group.createrFacility;
    payload["createTime"] = group.groupCreateTime;
    payload["id"] = group.groupId;
    payload["bbsId"] = group.groupBBSIdStr;
    payload["name"] = group.groupName;
    // The key is left out, not sent as an empty list, when the group has no member photos.
    if (!group.groupMemberPicArray.empty()) payload["avatars"] = group.groupMemberPicArray;
  }
  Json item = Json::object();
  item[TransmitAttachment::kTypeKey] = kind;
  item[TransmitAttachment::kGroupKey] = std::move(payload);
  return item;
}

int64_t GroupInfo::creatorIdNumber() const { return createrId.empty() ? 0 : Strings::integerValue(createrId); }

// Call this once for each accepted answer: the switch is toggled, not set from `value`, so a
// second call would turn it back.
void GroupInfo::takeInviteSwitchAnswer(const std::string& value, const Json& reply) {
  const auto text = [](const Json& data, const char* key) {
    const Json* member = DictionaryValues::member(data, key);
    // A missing key gives an empty text, so an answer without "inviteCode" clears the old code
    // instead of keeping it.
    return member ? JsonValues::text(*member).value_or("") : "";
  };
  // The flip comes first so that "showQrcode" below can override it. If the switch was off and the
  // answer holds a false "showQrcode", it goes on here and ends off; without that key it stays on.
  QRCodeSwitchIsOn = !QRCodeSwitchIsOn;
  const Json* data = DictionaryValues::member(reply, "data");
  // With "1" but no data object, nothing but the flip happens.
  if (value == "1" && data && data->is_object()) {
    inviteCode = text(*data, "inviteCode");
    inviteCodeExpireTime = text(*data, "expireTime");
    QRCodeUrl = text(*data, "qrcode_img");
    if (const Json* visible = DictionaryValues::member(*data, "memberVisible"))
      QRCodeMemberVisible = JsonValues::flag(*visible);
    if (const Json* shown = DictionaryValues::member(*data, "showQrcode")) QRCodeSwitchIsOn = JsonValues::flag(*shown);
    // Replaces the whole rights object, whereas turning the switch off edits two rights inside the
    // existing one, which other holders of that shared object see too.
    if (DictionaryValues::member(*data, "groupAuth")) userAuth = UserAuthority::configUserAuthority(*data);
  } else if (value == "0" && userAuth && userAuth->groupAuth) {
    userAuth->groupAuth->modifyVisibleState = 0;
    userAuth->groupAuth->modifyExpose = 0;
  }
}
