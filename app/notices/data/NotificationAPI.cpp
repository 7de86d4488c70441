/*
 * Turns notice operations into signed GET or POST requests and their answers into records, lists
 * or flags. An operation gathers its parameters with noticeApiParams, `_time` included, and hands
 * them to httpGetWithUrl or httpPostWithUrl, which sign them, send the request and let
 * noticeApiReadAnswer reject unusable responses. Operations that build records test the result
 * flag first, while several writing ones return the raw answer, so their caller has to test the
 * result. No state is kept between calls; token and key are fetched from BaseApi for each request.
 * The rest prepares a notice for forwarding and formats times and numbers.
 */
#include "app/notices/data/NotificationAPI.h"

#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/QMDESEncrypt.h"
#include "app/foundation/ServiceHosts.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/NotePraiseListCellInfo.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/foundation/ServiceCall.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Format.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MultipartForm.h"

namespace {

std::string noticeApiValueText(const Json& value) { return JsonValues::text(value).value_or(""); }

// A missing key reads as 0, so callers cannot tell an absent count from a real zero.
int64_t noticeApiInteger(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member ? JsonValues::integer(*member) : 0;
}

// The pointer borrows from `object` and is valid only while that answer lives, so callers hold the
// answer in a local variable. A member of another kind, null included, counts as absent.
const Json* noticeApiObject(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member && member->is_object() ? member : nullptr;
}

// The borrowing rule of noticeApiObject applies here too. Anything but an array gives nullptr, and
// callers then leave their list empty.
const Json* noticeApiList(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member && member->is_array() ? member : nullptr;
}

std::string noticeApiUrl(const char* path) { return ServiceHosts::urlForKey(ServiceHosts::kGroupHostKey, path); }

std::optional<Json> noticeApiReadAnswer(const HttpResponse& response) {
  if (response.statusCode != 200 || response.body.empty()) return std::nullopt;
  auto parsed = parseJsonLenient(BaseApi::replaceTheImplicitCharacter(response.bodyText()));
  // A parsed "[]" or "{}" is turned away like text that does not parse, so whoever receives a
  // value may look up members without checking its kind.
  if (!parsed || !parsed->is_object() || parsed->empty()) return std::nullopt;
  return parsed;
}

// A failed request and a refusal by the service both come out false. Code that must tell them
// apart needs the raw answer.
bool noticeApiResult(const std::optional<Json>& answer) { return answer && BaseApi::resultFlag(*answer); }

// Entries are assigned one by one, so a repeated key keeps its last value. Callers may add
// optional keys to the result until it is signed.
Json noticeApiParams(std::initializer_list<std::pair<const char*, Json>> entries) {
  Json params = Json::object();
  for (const auto& [key, value] : entries) params[key] = value;
  return params;
}

// The shared parser fills the record first, then the lines below overwrite the fields this list
// reads by its own keys. The order matters, since parsing last would undo them. A missing isPraise
// reads as 0 and gives false.
std::shared_ptr<ReplyInfo> noticeApiReply(const Json& item) {
  auto reply = ReplyInfo::parserReplyInfoWithDictionary(item);
  reply->replyLevel = 0;
  reply->praiseCount = noticeApiInteger(item, "praise_count");
  reply->replyTop = noticeApiInteger(item, "top");
  reply->isPraise = noticeApiInteger(item, "isPraise") != 0;
  reply->replyEditHint.clear();
  // Nested replies have their praise and edit hint reset whatever the parser stored. Their
  // replyLevel stays as parsed, and ReplyRows::indexAndLevel reports it later.
  for (const auto& sub : reply->subReplyListArray) {
    sub->isPraise = false;
    sub->praiseCount = 0;
    sub->replyEditHint.clear();
  }
  return reply;
}

}  // namespace

// --- Transport ---

std::string NotificationAPI::signedQuery(const Json& params, const std::string& token, const std::string& key) {
  // The policy puts every entry under the signature, so a parameter added to the dictionary after
  // this call would be neither sent in the query nor signed.
  return ServiceCall::signedQuery(SigningPolicy::everyEntry, params, token, key);
}

std::string NotificationAPI::getSystemTimeStamp() { return BaseApi::getSystemTimeStamp(); }

std::optional<Json> NotificationAPI::httpGetWithUrl(const std::string& url, const Json& params) {
  // The query is joined with a plain "?", so `url` must not carry one of its own. Signing happens
  // here, which is why callers complete the dictionary beforehand.
  HttpRequest request(url + "?" + signedQuery(params, BaseApi::requestToken(), BaseApi::requestKey()));
  request.setTimeout(kTimeoutSeconds);
  return noticeApiReadAnswer(HttpClient::shared().send(request));
}

std::optional<Json> NotificationAPI::httpPostWithUrl(const std::string& url, const Json& form, const Images& images,
                                                     const Json& query) {
  HttpRequest request(url + "?" + signedQuery(query, BaseApi::requestToken(), BaseApi::requestKey()), "POST");
  request.setTimeout(kTimeoutSeconds);
  MultipartForm multipart;
  // A value that is not an object, such as null, adds no fields. addField runs once per entry of
  // both dictionaries, so a key present in both would be added twice; the callers here keep their
  // keys apart.
  if (query.is_object())
    for (auto& [key, value] : query.items()) multipart.addField(key, noticeApiValueText(value));
  if (form.is_object())
    for (auto& [key, value] : form.items()) multipart.addField(key, noticeApiValueText(value));
  for (size_t i = 0; i < images.size(); ++i)
    multipart.addFile("files", "upfile" + std::to_string(i) + ".jpg", BaseApi::kFileContentType, images[i]);
  // The form is moved into the request, so every field and picture has to be added before this
  // line.
  request.setMultipartForm(std::move(multipart));
  return noticeApiReadAnswer(HttpClient::shared().send(request));
}

// --- Notices ---

std::optional<NotificationAPI::NoticeList> NotificationAPI::getMySendNoticeListInfo(
    const std::string& uid, int64_t page, int64_t pageSize, double maxW, int64_t type,
    const std::optional<std::string>& tag) {
  Json params = noticeApiParams({{"uid", uid}, {"page", page}, {"pageSize", pageSize}});
  if (type != 0) params["type"] = type;
  // The width is tested first and then cut to a whole number: 320.7 goes as 320, and 0 or less
  // sends no `maxW`.
  if (maxW > 0) params["maxW"] = static_cast<int64_t>(maxW);
  if (tag) params["tag"] = *tag;
  params["_time"] = getSystemTimeStamp();
  const auto answer = httpGetWithUrl(noticeApiUrl(kMyNotices), params);
  if (!noticeApiResult(answer)) return std::nullopt;
  NoticeList list;
  // A good result without `data` still returns a list, empty and with zero counts, so nullopt
  // means that the request or its result failed. The reader and reply lists differ: there a
  // missing `data` gives nullopt.
  if (const Json* data = noticeApiObject(*answer, "data")) {
    list.totalResult = noticeApiInteger(*data, "allCount");
    list.totalPages = noticeApiInteger(*data, "pageCount");
    if (const Json* items = noticeApiList(*data, "list"))
      for (const Json& item : *items)
        if (item.is_object()) list.myNoticeList.push_back(NoticeInfo::fromServiceObject(item, false));
  }
  return list;
}

std::shared_ptr<NoticeInfo> NotificationAPI::getNoticeInfo(const std::string& noticeId, const std::string& uid,
                                                           double maxW) {
  // This endpoint takes the notice under `id`, whereas reading, deleting and replying send
  // `noticeId`.
  Json params = noticeApiParams({{"uid", uid}, {"id", noticeId}, {"_time", getSystemTimeStamp()}});
  if (maxW > 0) params["maxW"] = static_cast<int64_t>(maxW);
  const auto answer = httpGetWithUrl(noticeApiUrl(kGetNotice), params);
  if (!noticeApiResult(answer)) return nullptr;
  // The single notice arrives in `msg`, not in `data`. When `msg` is plain text, noticeApiObject
  // gives nullptr and so does this method, even with a good result. The flag passed on is true
  // here and false for list entries, so the two conversions are not interchangeable.
  const Json* msg = noticeApiObject(*answer, "msg");
  return msg ? NoticeInfo::fromServiceObject(*msg, true) : nullptr;
}

bool NotificationAPI::readNotice(const std::string& uid, const std::string& noticeId) {
  return noticeApiResult(httpGetWithUrl(
      noticeApiUrl(kReadNotice), noticeApiParams({{"uid", uid}, {"noticeId", noticeId}, {"_time", getSystemTimeStamp()}})));
}

std::optional<Json> NotificationAPI::deleteNotice(const std::string& uid, const std::string& noticeId) {
  // A value means only that the service answered with a non-empty object. The result flag is not
  // examined, so a refusal comes back as a value too.
  return httpGetWithUrl(noticeApiUrl(kDeleteNotice),
                        noticeApiParams({{"uid", uid}, {"noticeId", noticeId}, {"_time", getSystemTimeStamp()}}));
}

std::optional<NotificationAPI::ReaderList> NotificationAPI::getNoticeReaderList(const std::string& uid,
                                                                                const std::string& noticeId,
                                                                                int64_t status, int64_t page,
                                                                                const std::string& kw) {
  // Status 0 is a real choice here and is always sent, unlike `type` in getMySendNoticeListInfo,
  // where 0 means leave it out.
  Json params = noticeApiParams({{"uid", uid},
                                 {"noticeId", noticeId},
                                 {"isread", status},
                                 {"page", page},
                                 {"pageSize", kReaderPageSize},
                                 {"_time", getSystemTimeStamp()}});
  if (!kw.empty()) params["kw"] = kw;
  const auto answer = httpGetWithUrl(noticeApiUrl(kGetReaders), params);
  if (!noticeApiResult(answer)) return std::nullopt;
  const Json* data = noticeApiObject(*answer, "data");
  if (!data) return std::nullopt;
  ReaderList list;
  list.totalPage = noticeApiInteger(*data, "pageCount");
  list.allCount = noticeApiInteger(*data, "allCount");
  // `data` without a `list` array still returns the two counts, with no members.
  if (const Json* items = noticeApiList(*data, "list"))
    for (const Json& item : *items)
      if (item.is_object()) list.members.push_back(NoticeReaderInfo::fromServiceObject(item));
  return list;
}

// --- Replies and praise ---

std::optional<NotificationAPI::ReplyList> NotificationAPI::getReplyListInfo(const std::string& uid,
                                                                            const std::string& noticeId, int64_t page,
                                                                            bool orderDesc, double imageWidth,
                                                                            double subImageWidth) {
  // Both widths are sent even when they are 0, unlike the optional `maxW` of the notice calls.
  const Json params = noticeApiParams({{"noticeId", noticeId},
                                       {"uid", uid},
                                       {"page", page},
                                       {"pageSize", kReplyPageSize},
                                       {"order", orderDesc ? 1 : 0},
                                       {"maxW", static_cast<int64_t>(imageWidth)},
                                       {"maxW2", static_cast<int64_t>(subImageWidth)},
                                       {"_time", getSystemTimeStamp()}});
  const auto answer = httpGetWithUrl(noticeApiUrl(kGetReplys), params);
  if (!noticeApiResult(answer)) return std::nullopt;
  const Json* data = noticeApiObject(*answer, "data");
  if (!data) return std::nullopt;
  ReplyList list;
  list.totalPage = noticeApiInteger(*data, "pageCount");
  list.totalResult = noticeApiInteger(*data, "allCount");
  // Entries that are not objects are skipped, so replyList can be shorter than the page the
  // service sent.
  if (const Json* items = noticeApiList(*data, "list"))
    for (const Json& item : *items)
      if (item.is_object()) list.replyList.push_back(noticeApiReply(item));
  return list;
}

std::optional<Json> NotificationAPI::submitReply(const std::string& content, const std::string& noticeId,
                                                 const std::string& uid, const std::string& replyId,
                                                 const Images& images, double imageWidth) {
  Json form = noticeApiParams({{"content", content}});
  if (imageWidth > 0) form["maxW"] = static_cast<int64_t>(imageWidth);
  // The ids and time go in the query, so they are signed and then repeated as fields by
  // httpPostWithUrl. The text and width travel in the body alone.
  const Json query =
      noticeApiParams({{"noticeId", noticeId}, {"uid", uid}, {"replyId", replyId}, {"_time", getSystemTimeStamp()}});
  return httpPostWithUrl(noticeApiUrl(kReplyAdd), form, images, query);
}

std::optional<Json> NotificationAPI::submitUpdateReply(const std::string& content, const std::string& uid,
                                                       const std::string& replyId, const Images& images,
                                                       const std::optional<std::vector<std::string>>& keptUrls,
                                                       double imageWidth) {
  Json form = noticeApiParams({{"content", content}});
  if (imageWidth > 0) form["maxW"] = static_cast<int64_t>(imageWidth);
  // No list and an empty list differ: the first leaves `files_url` out, the second sends it as
  // empty text. Two kept addresses a and b become "a;b;", with a separator after the last one as
  // well.
  if (keptUrls) {
    std::string joined;
    for (const std::string& url : *keptUrls) joined += url + ";";
    form["files_url"] = joined;
  }
  // Unlike submitReply, this sends no notice id; the reply id alone names what is changed.
  const Json query = noticeApiParams({{"uid", uid}, {"replyId", replyId}, {"_time", getSystemTimeStamp()}});
  return httpPostWithUrl(noticeApiUrl(kReplyUpdate), form, images, query);
}

bool NotificationAPI::cancelReply(const std::string&, const std::string& noticeId, const std::string& replyId) {
  // The first parameter is unnamed because the request does not use it. Only the notice id, the
  // reply id and the time become parameters.
  return noticeApiResult(
      httpGetWithUrl(noticeApiUrl(kReplyDelete),
                     noticeApiParams({{"noticeId", noticeId}, {"replyId", replyId}, {"_time", getSystemTimeStamp()}})));
}

std::optional<Json> NotificationAPI::setReplyTop(const std::string& uid, const std::string& replyId) {
  // Returns the raw answer, as deleteNotice does, so the caller must check the result before
  // treating the reply as pinned.
  return httpGetWithUrl(noticeApiUrl(kReplySetTop),
                        noticeApiParams({{"uid", uid}, {"replyId", replyId}, {"_time", getSystemTimeStamp()}}));
}

std::optional<Json> NotificationAPI::cancelReplyTop(const std::string& uid, const std::string& replyId) {
  // Unpinning has its own endpoint, whereas praise uses one endpoint for both directions.
  return httpGetWithUrl(noticeApiUrl(kReplyCancelTop),
                        noticeApiParams({{"uid", uid}, {"replyId", replyId}, {"_time", getSystemTimeStamp()}}));
}

std::optional<Json> NotificationAPI::praiseNotice(const std::string& uid, const std::string& relationId, int64_t type,
                                                  int64_t praise) {
  // `praise` alone picks the direction. `relationId` has to match `type`: a notice id for 0, a
  // reply id for 1.
  return httpGetWithUrl(noticeApiUrl(kAddOrCancelPraise), noticeApiParams({{"relationId", relationId},
                                                                           {"uid", uid},
                                                                           {"type", type},
                                                                           {"isPraise", praise},
                                                                           {"_time", getSystemTimeStamp()}}));
}

bool NotificationAPI::praiseHasAll(int64_t page, int64_t pageCount, size_t itemCount) {
  // Page 1 of 3 with 32 people is not the last, page 3 of 3 is even when full, and page 1 of 3
  // with 5 people is. The second test also ends paging when the page count is missing and reads as
  // 0.
  return page == pageCount || itemCount < static_cast<size_t>(kPraisePageSize);
}

std::optional<NotificationAPI::PraiseList> NotificationAPI::getPraiseListInfo(const std::string& uid,
                                                                              const std::string& relationId,
                                                                              int64_t type, int64_t page) {
  const auto answer = httpGetWithUrl(noticeApiUrl(kGetPraises), noticeApiParams({{"uid", uid},
                                                                                 {"relationId", relationId},
                                                                                 {"type", type},
                                                                                 {"order", "0"},
                                                                                 {"page", page},
                                                                                 {"pageSize", kPraisePageSize},
                                                                                 {"_time", getSystemTimeStamp()}}));
  if (!noticeApiResult(answer)) return std::nullopt;
  PraiseList list;
  // A missing `data` is accepted: the totals stay 0 and no members are added. praiseHasAll then
  // sees 0 items, fewer than 32, so hasAll becomes true and a caller stops asking for pages.
  const Json* data = noticeApiObject(*answer, "data");
  if (data) {
    list.totalPage = noticeApiInteger(*data, "pageCount");
    list.totalResult = noticeApiInteger(*data, "allCount");
    if (const Json* items = noticeApiList(*data, "list")) {
      for (const Json& item : *items) {
        if (!item.is_object()) continue;
        auto person = std::make_shared<NotePraiseListCellInfo>();
        person->name = DictionaryValues::text(item, "createUserName");
        person->headPic = DictionaryValues::text(item, "uphoto");
        person->ID = DictionaryValues::text(item, "createrUserId");
        person->unit = DictionaryValues::text(item, "schoolName");
        // Without `insertTime` the record keeps its default time.
        if (const Json* time = DictionaryValues::member(item, "insertTime")) person->time = JsonValues::real(*time);
        list.members.push_back(std::move(person));
      }
    }
  }
  // This has to follow the loop, since it judges both the page count and the number of members
  // collected.
  list.hasAll = praiseHasAll(page, list.totalPage, list.members.size());
  return list;
}

// --- Sending ---

std::optional<Json> NotificationAPI::sendNotification(const SendRequest& send) {
  // The recipient fields go out even when empty, so the service receives the same set of keys for
  // every kind of recipient.
  Json form = noticeApiParams({{"title", send.title},
                               {"content", send.content},
                               {"touids", send.toUids},
                               {"tocircles", send.toCircles},
                               {"todeptids", send.toDeptIds},
                               {"tobbsids", send.toClasses},
                               {"tozhuantiids", send.toSubjects},
                               {"toclazzids", send.toClazzIds},
                               {"msg_show", std::to_string(send.msgShow)},
                               {"push", std::to_string(send.push)},
                               {"tag", send.tag}});
  // The password is placed in the form, so it travels in the body and not in the address built
  // from `query`. A present but empty text is sent too, so leave the optional unset when there is
  // none.
  if (send.pcode) form["pcode"] = *send.pcode;
  if (send.attachment) form["attachment"] = *send.attachment;
  const Json query = noticeApiParams({{"uid", send.uid}, {"_time", getSystemTimeStamp()}});
  return httpPostWithUrl(noticeApiUrl(kSendNotice), form, send.images, query);
}

std::optional<Json> NotificationAPI::sendTaskWithCourseId(const std::string& courseId, const std::string& classIds,
                                                          const std::optional<std::string>& attachmentData) {
  Json form = noticeApiParams({{"classIds", classIds}});
  if (attachmentData) form["attachmentData"] = *attachmentData;
  const Json query = noticeApiParams({{"courseId", courseId}, {"_time", getSystemTimeStamp()}});
  // The address uses the course service's own host key instead of the group host behind
  // noticeApiUrl. The empty braces mean no pictures; signing and answer checks are the same as for
  // a notice.
  return httpPostWithUrl(ServiceHosts::urlForKey(kCourseWorkHostKey, kPublishWork), form, {}, query);
}

// --- Forwarding ---

NotificationAPI::TransmitSource NotificationAPI::transmitSourceDictWitNoticeInfo(const NoticeInfo& notice,
                                                                                bool isOrigin) {
  TransmitSource source;
  // The changes below are made on this copy, so the clearing has to come after it and the const
  // `notice` is left alone.
  source.notice = notice.copy();
  source.notice->praiseUserArray.clear();
  source.notice->attributedTitle.clear();
  // True only when the notice brings a JSON array of its own and `isOrigin` is false. Text that
  // does not parse becomes a null Json, which is not an array, so it is treated like "{}" and
  // rewritten below.
  const bool carries = !isOrigin && !notice.attachmentStr.empty() &&
                       parseJsonLenient(notice.attachmentStr).value_or(Json()).is_array();
  source.attachment = notice.forwardedItems(isOrigin);
  // Here the copy keeps the attachmentStr it came with. Otherwise the text is rebuilt from
  // source.attachment, so the copy and the list describe the same items.
  if (carries) return source;
  source.notice->attachmentStr = source.attachment.dump();
  return source;
}

// --- Texts ---

std::string NotificationAPI::getTimeForm(const Json& timeMs) { return BaseApi::getTimeDateTimeForm(timeMs); }

std::string NotificationAPI::getTimeByGroupTimeForm(const Json& timeMs) {
  return BaseApi::getTimeRecnetTimeForm(timeMs);
}

std::string NotificationAPI::getTimeByTimeForm(const Json& timeMs) { return BaseApi::getTimeByTimeForm(timeMs); }

std::string NotificationAPI::getTimeByTodayYesterdayOldDayThreeForms(const Json& timeMs) {
  // The clock is read in seconds, so the input is converted before the subtraction. A time of 0
  // stands for no time and gives empty text.
  const double time = BaseApi::timeStampSeconds(timeMs);
  if (time == 0) return "";
  // Dropping the fraction keeps the bounds on whole seconds: 172799.6 counts as 172799 and still
  // gives "HH:mm". A time ahead of the clock gives a negative value and takes that first branch
  // too.
  const double elapsed = std::trunc(Clock::nowSeconds() - time);
  if (elapsed <= 172799) return BaseApi::getDateTimeWithTimeStr(timeMs, "HH:mm");
  if (elapsed <= 259199) return "昨天";
  return BaseApi::getDateTimeWithTimeStr(timeMs, "YY/MM/dd");
}

std::string NotificationAPI::formattingNumber(int64_t number) {
  // 10000 is printed in full, 10001 becomes "1.00万" and 12345 becomes "1.23万". Negative numbers
  // keep the plain form whatever their size. The cast matches the argument to "%ld".
  if (number < 10001) return stringWithFormat("%ld", static_cast<long>(number));
  return stringWithFormat("%.2f万", static_cast<double>(number) / 10000);
}

std::string NotificationAPI::md5(const std::string& text) { return Md5::hex(text); }

std::optional<std::string> NotificationAPI::encryptUseDesByHex(const std::string& text, const std::string& key) {
  return QMDESEncrypt::encryptUseDesByHex(text, key);
}

double NotificationAPI::getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth) {
  return BaseApi::getStringHeight(text, fontSize, fontBold, viewWidth);
}

double NotificationAPI::getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight) {
  return BaseApi::getStringWidth(text, fontSize, fontBold, viewHeight);
}
