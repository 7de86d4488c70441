/*
 * Turns the group service's topic objects into TopicInfo records, and topics back into
 * forwarded-item records. The three parsers share readCommonTopicFields and then read the keys
 * that differ between a group's list, the topic page and a user's own list. The defaultAttachment
 * methods start from the first element of attachmentArray and leave most of the record format to
 * TransmitAttachment, while the transmit methods build such a record from a topic and its group.
 * Once a list is parsed, applyTopicPageChange brings one of its entries up to date from a small
 * change object.
 */
#include "app/group/data/records/TopicInfo.h"

#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/data/records/GroupInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace topic_info_detail {

using V = DictionaryValues;
using R = GroupRecordRules;

// The fields all three parsers read alike.
void readCommonTopicFields(TopicInfo& topic, const Json& object) {
  topic.ID = V::text(object, "id");
  topic.createrID = V::text(object, "createrId");
  topic.createrName = R::sentText(object, "createrName");
  topic.createTime = V::text(object, "create_time");
  topic.isPraise = V::flag(object, "isPraise");
  topic.praiseCount = R::sentInteger(object, "praise_count");
  topic.relplyCount = R::sentInteger(object, "reply_count");
  topic.title = R::sentText(object, "title");
  topic.sourceType = V::integer(object, "type");
  topic.sourceCircleName = V::text(object, "source_circleName");
  topic.sourceCreaterName = V::text(object, "source_createrName");
  topic.sourceCreaterID = V::text(object, "source_createrId");
  topic.shareUrl = V::text(object, "shareUrl");
  topic.attachmentArray = R::listOf(object, "attachment");
  // A missing list leaves the member's own empty array in place, so arrAtToInfo is not null after
  // parsing. attachmentArray takes whatever listOf returns, null included, which is why its
  // readers test the pointer first.
  if (auto mentions = R::listOf(object, "atTo", 1)) topic.arrAtToInfo = std::move(mentions);
}

// The nested group of a topic's forward item.
Json groupOfTopicItem(const GroupInfo& group) {
  Json payload = Json::object();
  payload["id"] = group.groupId;
  payload["bbsId"] = group.groupBBSIdStr;
  payload["name"] = group.groupName;
  if (!group.groupMemberPicArray.empty()) payload["avatars"] = group.groupMemberPicArray;
  payload["creatorId"] = group.creatorIdNumber();
  payload["creatorName"] = group.createrName;
  payload["createTime"] = group.groupCreateTime;
  return payload;
}

}  // namespace topic_info_detail

std::shared_ptr<TopicInfo> TopicInfo::parserListTopicInfo(const Json& object, std::shared_ptr<UserAuthority> authority,
                                                          const std::string& groupId) {
  using namespace topic_info_detail;
  auto topic = std::make_shared<TopicInfo>();
  // An input that is not an object gives a topic with its default fields instead of null. Its
  // sourceType is then 1, where an object without "type" gives 0.
  if (!object.is_object()) return topic;
  readCommonTopicFields(*topic, object);
  topic->circleID = groupId;
  topic->createrPic = V::text(object, "photo");
  topic->createrFacility = V::text(object, "createrFacility");
  topic->imgData = R::listOrEmpty(object, "content_imgs");
  topic->textContent = R::sentText(object, "content");
  topic->top = V::flag(object, "top");
  topic->readCount = V::integer(object, "readPersonCount");
  topic->transmitCount = V::integer(object, "transmitCount");
  // The reply is filled in place: the member initializer has already made an empty ReplyInfo,
  // which stays when "lastReply" is missing, so readers get a record either way.
  if (const Json* last = R::object(object, "lastReply")) {
    ReplyInfo& reply = *topic->lastReplyInfo;
    reply.createrName = V::text(*last, "name");
    reply.replyCreateTime = V::text(*last, "time");
    reply.replyContent = V::text(*last, "content");
    reply.createrID = V::text(*last, "uid");
    reply.replyID = V::text(*last, "replyId");
  }
  // A null argument keeps the topic's own default record. Otherwise the pointer is shared, so a
  // right changed through one entry shows in the others parsed with it.
  if (authority) topic->userAuthority = std::move(authority);
  return topic;
}

// The topic page names the pictures "img_data" and the text "text_content", where both lists use
// "content_imgs" and "content". The group id, last reply and rights are not read here and keep
// their defaults until the caller sets them.
std::shared_ptr<TopicInfo> TopicInfo::parserDetailTopicInfo(const Json& object) {
  using namespace topic_info_detail;
  auto topic = std::make_shared<TopicInfo>();
  if (!object.is_object()) return topic;
  readCommonTopicFields(*topic, object);
  topic->createrPic = R::sentText(object, "photo");
  topic->createrFacility = R::sentText(object, "createrFacility");
  topic->imgData = R::listOrEmpty(object, "img_data");
  topic->textContent = R::sentText(object, "text_content");
  topic->top = V::flag(object, "top");
  topic->topicEditHint = R::sentText(object, "updateText");
  topic->readCount = V::integer(object, "readPersonCount");
  return topic;
}

std::shared_ptr<TopicInfo> TopicInfo::parserMyTopicInfo(const Json& object) {
  using namespace topic_info_detail;
  auto topic = std::make_shared<TopicInfo>();
  if (!object.is_object()) return topic;
  readCommonTopicFields(*topic, object);
  // The group comes from the entry itself, as no group id is passed in. Without "circle" both
  // fields stay empty.
  if (const Json* circle = R::object(object, "circle")) {
    topic->circleID = V::text(*circle, "cId");
    topic->circleName = R::sentText(*circle, "cName");
  }
  topic->createrPic = V::text(object, "photo");
  topic->createrFacility = V::text(object, "createrFacility");
  topic->imgData = R::listOrEmpty(object, "content_imgs");
  topic->textContent = R::sentText(object, "content");
  return topic;
}

Json TopicInfo::dictionary() const { return GroupRecordRules::personObject(createrID, createrName); }

int64_t TopicInfo::isContainedInObjectArray(const std::vector<std::shared_ptr<TopicInfo>>& topics) const {
  for (size_t i = 0; i < topics.size(); ++i) {
    // Null entries are skipped but still counted, so the result indexes the given vector: in
    // {null, A, B} topic B is at 2.
    if (topics[i] && topics[i]->ID == ID) return static_cast<int64_t>(i);
  }
  return GroupRecordRules::kNotFound;
}

std::shared_ptr<TopicInfo> TopicInfo::copyInfo() const {
  // The copy constructor copies the shared pointers, not what they point to. Writing into the
  // copy's lastReplyInfo or userAuthority therefore changes the original too, while assigning a
  // new pointer does not.
  auto copy = std::make_shared<TopicInfo>(*this);
  copy->petalInfo = nullptr;
  return copy;
}

std::optional<Json> TopicInfo::defaultAttachmentDictionary() const {
  if (!attachmentArray || !attachmentArray->is_array() || attachmentArray->empty()) return std::nullopt;
  return attachmentArray->front();
}

bool TopicInfo::hasValidAttachment() const {
  const auto item = defaultAttachmentDictionary();
  // Only the presence of the type key is tested, not its value, so a record with code 0 or an
  // unknown code passes.
  return item && item->is_object() && !item->empty() && item->contains(TransmitAttachment::kTypeKey);
}

int64_t TopicInfo::defaultAttachmentType() const {
  const auto item = defaultAttachmentDictionary();
  if (!item || !item->is_object() || item->empty()) return 0;
  return TransmitAttachment::type(*item);
}

std::optional<Json> TopicInfo::defaultAttachmentSubject() const {
  const auto item = defaultAttachmentDictionary();
  // Codes 7, 10, 11 and 15 also read "att_subject" here, unlike TransmitAttachment::payloadKey,
  // which gives each of them its own key.
  if (!item) return std::nullopt;
  const char* key = TransmitAttachment::kSubjectKey;
  switch (TransmitAttachment::type(*item)) {
    case TransmitAttachment::kTopic: key = TransmitAttachment::kTopicKey; break;
    case TransmitAttachment::kNote: key = TransmitAttachment::kNoteKey; break;
    case TransmitAttachment::kNotice: key = TransmitAttachment::kNoticeKey; break;
    case TransmitAttachment::kRegion: key = TransmitAttachment::kRegionKey; break;
    default: break;
  }
  const Json* payload = DictionaryValues::member(*item, key);
  if (!payload) return std::nullopt;
  // The payload points into the local copy of the item, so it has to be returned by value.
  return *payload;
}

std::string TopicInfo::defaultAttachmentSubjectTitle() const {
  const auto payload = defaultAttachmentSubject();
  if (!payload) return "";
  switch (defaultAttachmentType()) {
    case TransmitAttachment::kTopic:
    case TransmitAttachment::kNote:
    case TransmitAttachment::kNotice: return DictionaryValues::text(*payload, "title");
    case TransmitAttachment::kRegion: return DictionaryValues::text(*payload, "name");
    default:
      // A card with "category" 2 is one chapter and gives "chapterTitle"; with 0 or no category it
      // gives "subjectTitle".
      return DictionaryValues::text(*payload,
                                    TransmitAttachment::isChapter(*payload) ? "chapterTitle" : "subjectTitle");
  }
}

std::string TopicInfo::defaultAttachmentShareUrl() const {
  const auto item = defaultAttachmentDictionary();
  return item ? TransmitAttachment::defaultAttachmentShareUrl(*item) : "";
}

Json TopicInfo::getTransmitAttachmentWithGroupInfo(const GroupInfo& group) const {
  return getTransmitAttachmentWithTopicInfo(*this, group, TransmitAttachment::kTopic);
}

Json TopicInfo::getTransmitAttachmentWithTopicInfo(const TopicInfo& topic, const GroupInfo& group, int64_t kind) {
  return TransmitAttachment::itemList(transmitSubAttachmentWith(topic, group, kind));
}

Json TopicInfo::transmitSubAttachmentWith(const TopicInfo& topic, const GroupInfo& group, int64_t kind) {
  Json payload = Json::object();
  if (kind == TransmitAttachment::kTopic) {
    payload["creatorId"] = topic.createrID;
    payload["creatorName"] = topic.createrName;
    payload["creatorAvatar"] = topic.createrPic;
    payload["creatorOrganization"] = topic.createrFacility;
    payload["createTime"] = topic.createTime;
    payload["id"] = topic.ID;
    payload["title"] = topic.title;
    payload["content"] = topic.textContent;
    payload["shareUrl"] = topic.shareUrl;
    Json images = Json::array();
    if (topic.imgData && topic.imgData->is_array()) {
      // Pictures without "imgUrl" are dropped, so an index into "images" need not match one into
      // imgData: three pictures, the second without a link, give two texts. The key is written
      // even when the array is empty.
      for (const Json& picture : *topic.imgData) {
        if (picture.is_object() && picture.contains("imgUrl"))
          images.push_back(DictionaryValues::text(picture, "imgUrl"));
      }
    }
    payload["images"] = std::move(images);
    payload[TransmitAttachment::kGroupKey] = topic_info_detail::groupOfTopicItem(group);
  }
  // The item always carries the topic key: a kind other than 1 has an empty one.
  Json item = Json::object();
  item[TransmitAttachment::kTypeKey] = kind;
  item[TransmitAttachment::kTopicKey] = std::move(payload);
  return item;
}

void TopicInfo::applyTopicPageChange(const Json& info) {
  if (!info.is_object()) return;
  // The change object describes a step, not a state: "isPraise" says the praise was touched and
  // "isAddPraise" which way. With praiseCount 5, both true give 6 and only "isPraise" gives 4 and
  // clears the flag. Apply each change once, since a second call counts it again.
  if (DictionaryValues::flag(info, "isPraise")) {
    const bool added = DictionaryValues::flag(info, "isAddPraise");
    isPraise = added;
    praiseCount += added ? 1 : -1;
  }
  if (DictionaryValues::flag(info, "isReply")) {
    // The reply is counted even when the change carries no "lastReplyInfo"; the previous last
    // reply then stays.
    relplyCount += 1;
    // A new record replaces the pointer instead of being written into the old one, so topics made
    // by copyInfo keep the reply they had.
    if (const Json* last = DictionaryValues::member(info, "lastReplyInfo"); last && last->is_object())
      lastReplyInfo = ReplyInfo::parserReplyInfoWithDictionary(*last);
  }
}
