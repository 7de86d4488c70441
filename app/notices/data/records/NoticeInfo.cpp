/*
 * Turns JSON from the notices service, and cards of forwarded notices, into notice and reader
 * records, and turns a notice back into such a card. Both ways in run through readNoticeRecord for
 * the keys the two forms share and then add what differs, above all the sender's id. The way out
 * is forwardedItems, which passes on the items a notice already carries or else wraps the result
 * of noticeCard. A key read here and written in noticeCard has to keep the same spelling on both
 * sides, or a forwarded notice loses that value.
 */
#include "app/notices/data/records/NoticeInfo.h"

#include "app/group/data/records/TransmitAttachment.h"

#include "app/account/data/records/User_Infor.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

// Gives 0 when the key is not found, so a record without counts reads like one whose counts are
// zero.
int64_t noticeRecordInteger(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member ? JsonValues::integer(*member) : 0;
}

// Reads the flag as a number: 0 or a key that is not found is false, and another number such as 2
// is true.
bool noticeRecordFlag(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member && JsonValues::integer(*member) != 0;
}

// Makes a new list for the record, so two notices read from the same JSON do not share one. A
// missing or mistyped "imgs" becomes an empty list, not a null pointer.
std::shared_ptr<Json> noticeRecordImages(const Json& object) {
  const Json* member = DictionaryValues::member(object, "imgs");
  return std::make_shared<Json>(member && member->is_array() ? *member : Json::array());
}

// What a notice of a list and a forwarded notice's card name alike.
void readNoticeRecord(NoticeInfo& notice, const Json& object) {
  // The sender's id is left to the callers, because a service object names it "createrId" and a
  // card "createId".
  notice.noticeId = DictionaryValues::text(object, "id");
  notice.logo = DictionaryValues::text(object, "logo");
  notice.title = DictionaryValues::text(object, "title");
  notice.textContent = DictionaryValues::text(object, "content");
  notice.createrName = DictionaryValues::text(object, "createrName");
  notice.sendSign = noticeRecordInteger(object, "send_sign");
  notice.countAll = noticeRecordInteger(object, "count_all");
  notice.countRead = noticeRecordInteger(object, "count_read");
  notice.insertTime = DictionaryValues::text(object, "insertTime");
  notice.isRead = noticeRecordInteger(object, "isread");
  notice.imgData = noticeRecordImages(object);
}

}  // namespace

// Starts with an empty list so that imgData can be dereferenced on a notice that was not filled
// from JSON.
NoticeInfo::NoticeInfo() : imgData(std::make_shared<Json>(Json::array())) {}

// Walks by index because the separator depends on the position, not on whether a name was added:
// ["A", null, "B"] gives "A、、B" and ["A", null] gives "A、". Something other than a list gives an
// empty text.
std::string NoticeInfo::joinedNames(const Json& names) {
  std::string joined;
  if (!names.is_array()) return joined;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!names[i].is_null()) joined += JsonValues::text(names[i]).value_or("");
    if (i + 1 < names.size()) joined += "、";
  }
  return joined;
}

// Without `withPraise` the praise fields keep their defaults, so a false isPraise then says
// nothing about the service's answer. The keys "reply_count" and "tag" are not read here;
// relplyCount stays 0 and tag empty.
std::shared_ptr<NoticeInfo> NoticeInfo::fromServiceObject(const Json& object, bool withPraise) {
  auto notice = std::make_shared<NoticeInfo>();
  readNoticeRecord(*notice, object);
  notice->createrId = DictionaryValues::text(object, "createrId");
  notice->attachmentStr = DictionaryValues::text(object, "attachment");
  // A service object has the names as a list that must be joined; a card has them as finished
  // text.
  if (const Json* names = DictionaryValues::member(object, "toNames")) notice->toNames = joinedNames(*names);
  if (withPraise) {
    notice->isPraise = noticeRecordFlag(object, "isPraise");
    notice->praiseCount = noticeRecordInteger(object, "praise_count");
    const Json* users = DictionaryValues::member(object, "praise_users");
    // A missing or mistyped list leaves praiseUserArray empty while praiseCount keeps the number
    // read above, so the two need not agree.
    if (users && users->is_array()) {
      for (const Json& entry : *users) {
        auto user = std::make_shared<User_Infor>();
        user->realName = DictionaryValues::text(entry, "uname");
        user->uuid = DictionaryValues::text(entry, "uid");
        notice->praiseUserArray.push_back(std::move(user));
      }
    }
  }
  return notice;
}

// The attachment text is not read from a card, so attachmentStr stays empty and forwardedItems on
// a rebuilt notice wraps the notice itself.
std::shared_ptr<NoticeInfo> NoticeInfo::noticeInfoWithAttachment(const Json& card) {
  auto notice = std::make_shared<NoticeInfo>();
  readNoticeRecord(*notice, card);
  // The card names its sender "createId".
  notice->createrId = DictionaryValues::text(card, "createId");
  notice->isPraise = noticeRecordFlag(card, "isPraise");
  notice->praiseCount = noticeRecordInteger(card, "praise_count");
  notice->relplyCount = noticeRecordInteger(card, "reply_count");
  notice->toNames = DictionaryValues::text(card, "toNames");
  notice->tag = DictionaryValues::text(card, "tag");
  return notice;
}

// With `isOrigin` true the carried items are passed over and the notice itself becomes the one
// item.
Json NoticeInfo::forwardedItems(bool isOrigin) const {
  if (!isOrigin && !attachmentStr.empty()) {
    // Text that does not parse, or parses to something other than a list, falls through to the
    // notice's own card. A carried "[]" is a list and is returned as it is, so the result can be
    // empty.
    if (auto carried = parseJsonLenient(attachmentStr); carried && carried->is_array()) return *carried;
  }
  return Json::array({TransmitAttachment::record(TransmitAttachment::kNotice, noticeCard())});
}

// The keys mirror those noticeInfoWithAttachment reads, including "createId" for the sender. The
// image list goes in by value, so display sizes added to imgData later do not reach a card already
// made; the null test covers a notice whose public imgData was reset.
Json NoticeInfo::noticeCard() const {
  return Json{{"content", textContent},
              {"count_all", countAll},
              {"count_read", countRead},
              {"createId", createrId},
              {"createrName", createrName},
              {"id", noticeId},
              {"imgs", imgData ? *imgData : Json::array()},
              {"insertTime", insertTime},
              {"isread", isRead},
              {"logo", logo},
              {"praise_count", praiseCount},
              {"reply_count", relplyCount},
              {"send_sign", sendSign},
              {"tag", tag},
              {"title", title}};
}

// A member by member copy: texts and numbers become independent, while the users in
// praiseUserArray, like the image list, are held through shared pointers and stay common to both
// notices.
std::shared_ptr<NoticeInfo> NoticeInfo::copy() const { return std::make_shared<NoticeInfo>(*this); }

// The record's own "id" goes to rId and the notice's id comes from "noticeId"; mixing them up
// would tie the reader to the wrong notice. attentioned and tongInfo are not part of the entry and
// keep their defaults.
std::shared_ptr<NoticeReaderInfo> NoticeReaderInfo::fromServiceObject(const Json& object) {
  auto reader = std::make_shared<NoticeReaderInfo>();
  reader->noticeId = DictionaryValues::text(object, "noticeId");
  reader->pic = DictionaryValues::text(object, "pic");
  reader->uid = DictionaryValues::text(object, "uid");
  reader->isRead = noticeRecordInteger(object, "isread");
  reader->rId = DictionaryValues::text(object, "id");
  reader->insertTime = DictionaryValues::text(object, "insertTime");
  reader->name = DictionaryValues::text(object, "name");
  reader->schoolName = DictionaryValues::text(object, "schoolname");
  reader->readerTime = DictionaryValues::text(object, "readerTime");
  return reader;
}

Json NoticeReaderInfo::dictionary() const { return Json{{"uid", uid}, {"name", name}, {"sex", -1}, {"right", 0}}; }
