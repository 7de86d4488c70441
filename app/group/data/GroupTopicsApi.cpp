// The topic, reply, praise, feed and report operations.
#include "app/account/data/records/User_Infor.h"
#include "app/foundation/QMDESEncrypt.h"
#include "app/group/data/GroupTopicsApi.h"
#include "app/group/data/GroupAPIShapes.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/NotePraiseListCellInfo.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace group_api_topics_detail {

using V = DictionaryValues;

// Fixed page size that getReplyListInfo sends; its callers choose a page but not a size, so
// changing this number shifts which replies every page number covers.
constexpr int64_t kReplyPageSize = 10;
// getPraiseListInfo uses this both in the request and in its last-page test. The two must stay
// equal, or the test would judge the page against a size that was not asked for.
constexpr int64_t kPraisePageSize = 32;
constexpr const char* kFeedVersion = "20160429";
// The mention feed and the reply feed come from the same address and differ in this "type" value,
// so each value has to be paired with the parser for its kind of entry.
constexpr int64_t kMentionFeed = 5;
constexpr int64_t kReplyFeed = 6;

// Image data as the POST's file parts "0", "1", ... under "NSData".
void addImages(Json& body, const GroupTopicsApi::Images& images) {
  // Without images the files key stays out of the body altogether, instead of being sent as an
  // empty object.
  if (images.empty()) return;
  Json files = Json::object();
  // The part name is the image's position, so the caller's order is kept: three images become "0",
  // "1" and "2".
  for (size_t i = 0; i < images.size(); ++i) files[std::to_string(i)] = Json::binary(images[i]);
  body[BaseApi::kFilesKey] = std::move(files);
}

// The kept images of an edit: none sends nothing, an empty list an empty field,
// otherwise every address followed by ";".
void addKeptImages(Json& body, const std::optional<std::vector<std::string>>& kept) {
  // The optional keeps two cases apart: nullopt leaves the body untouched, while an empty list
  // still reaches the assignment below and writes "files_url" as "".
  if (!kept) return;
  std::string text;
  // The separator also follows the last address, so {"a", "b"} becomes "a;b;".
  for (const std::string& url : *kept) text += url + ";";
  body["files_url"] = text;
}

// Common parameters of the message feed, returned by value so that searchReplyMineListWithUUID can
// add its "kw" without affecting the two plain listings.
Json feedParams(int64_t type, const std::string& uid, int64_t page, int64_t pageSize, int64_t maxWidth,
                int64_t sortType) {
  return {{"type", type},         {"uid", uid},        {"maxW", maxWidth},       {"page", page},
          {"pageSize", pageSize}, {"order", sortType}, {"version", kFeedVersion}};
}

// Parameters shared by the topic lists of one user. "uid" is the user whose topics are listed; a
// caller asking for somebody else's list adds "myUid" itself.
Json ownTopicParams(const std::string& uid, const std::string& key, int64_t page, int64_t pageSize, int64_t maxWidth,
                    int64_t sortType) {
  Json params = {{"uid", uid}, {"maxW", maxWidth}, {"page", page}, {"pageSize", pageSize}, {"order", sortType}};
  // An empty key leaves "kw" out. The plain listings rely on this: they call the search methods
  // with "" and so send a request without a search word.
  if (!key.empty()) params["kw"] = key;
  return params;
}

// No reply and a reply that reports failure both end as nullopt, so callers of the topic searches
// cannot tell one from the other.
GroupTopicsApi::Result ownTopicPage(const GroupTopicsApi::Reply& reply) {
  if (!reply || !group_api_shapes::succeeded(*reply)) return std::nullopt;
  const Json* data = DictionaryValues::member(*reply, "data");
  // A successful reply without "data" is still a result: the null Json passed here is parsed into
  // a page with no topics, not into nullopt.
  return GroupTopicsApi::parseTopicListInfoWithJsonData(data ? *data : Json());
}

}  // namespace group_api_topics_detail

// Topics.

GroupTopicsApi::Result GroupTopicsApi::getTopicListInfo(const std::string& uid, const std::string& groupId, int64_t page,
                                            int64_t pageSize, int64_t maxW, const std::string& searchWords,
                                            int64_t sortOrderType) {
  // The group id is used twice, as the "circleId" of the request and as an argument to the page
  // builder. Unlike ownTopicParams, this request carries "kw" even when the search words are
  // empty.
  return group_api_shapes::topicPage(get(kGetTopicList, {{"circleId", groupId},
                                                         {"uid", uid},
                                                         {"order", sortOrderType},
                                                         {"page", page},
                                                         {"pageSize", pageSize},
                                                         {"maxW", maxW},
                                                         {"kw", searchWords}}),
                                     groupId);
}

// The search words are accepted but left unnamed and unsent, so they do not change the result.
// There is no page or page size either: one call asks for the group's top topics as a whole.
GroupTopicsApi::Result GroupTopicsApi::getTopTopicListInfo(const std::string& uid, const std::string& groupId, int64_t maxW,
                                               const std::string& /*searchWords*/, int64_t sortOrderType) {
  return group_api_shapes::topicPage(
      get(kGetTopTopicList, {{"circleId", groupId}, {"uid", uid}, {"order", sortOrderType}, {"maxW", maxW}}), groupId);
}

// There are three outcomes. nullopt means no reply, or a success without a data object; a result
// holding "errorMsg" and no topicInfo means the server refused; otherwise topicInfo is filled.
// Callers must therefore look inside the result before using the topic.
GroupTopicsApi::Result GroupTopicsApi::getTopicDetailInfo(const std::string& uid, const std::string& topicId, int64_t imageWidth) {
  const auto reply = get(kGetTopic, {{"topicId", topicId}, {"uid", uid}, {"maxW", imageWidth}});
  if (!reply) return std::nullopt;
  GroupAPIResult result;
  if (!group_api_shapes::succeeded(*reply)) {
    // The refusal text is passed on in the result, because returning nullopt here would lose the
    // reason.
    result.values["errorMsg"] = DictionaryValues::text(*reply, "errorMsg");
    return result;
  }
  const Json* data = group_api_shapes::dataObject(*reply);
  if (!data) return std::nullopt;
  result.topicInfo = detailTopicOf(*data);
  // The rights are optional: when "userAuth" is missing or is not an object, userAuth keeps its
  // initial value and the topic is still returned.
  if (const Json* rights = DictionaryValues::member(*data, "userAuth"); rights && rights->is_object()) {
    result.userAuth = UserAuthority::configUserAuthority(*rights);
  }
  return result;
}

// Also serves getMyTopicListInfoWithUUID, which passes an empty keyWord; a change to the
// parameters here therefore changes the plain listing too.
GroupTopicsApi::Result GroupTopicsApi::searchMyTopicWithUUID(const std::string& uid, const std::string& keyWord, int64_t page,
                                                 int64_t pageSize, int64_t maxWidth, int64_t sortType) {
  using namespace group_api_topics_detail;
  return ownTopicPage(get(kMyTopics, ownTopicParams(uid, keyWord, page, pageSize, maxWidth, sortType)));
}

GroupTopicsApi::Result GroupTopicsApi::getMyTopicListInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize,
                                                      int64_t maxWidth, int64_t sortType) {
  return searchMyTopicWithUUID(uid, "", page, pageSize, maxWidth, sortType);
}

// uid is the user whose topics are wanted and currentUid the one asking. Swapping them still
// compiles, as both are strings, but asks for the wrong person's topics.
GroupTopicsApi::Result GroupTopicsApi::searchOtherTopicWithUUID(const std::string& uid, const std::string& currentUid,
                                                    const std::string& keyWord, int64_t page, int64_t pageSize,
                                                    int64_t maxWidth, int64_t sortType) {
  using namespace group_api_topics_detail;
  Json params = ownTopicParams(uid, keyWord, page, pageSize, maxWidth, sortType);
  params["myUid"] = currentUid;
  return ownTopicPage(get(kUidTopicList, params));
}

GroupTopicsApi::Result GroupTopicsApi::getOtherTopicListInfoWithUUID(const std::string& uid, const std::string& currentUid,
                                                         int64_t page, int64_t pageSize, int64_t maxWidth,
                                                         int64_t sortType) {
  return searchOtherTopicWithUUID(uid, currentUid, "", page, pageSize, maxWidth, sortType);
}

// Builds a page from the "data" part of a reply, not from the whole reply. It does not check for
// success, so that has to happen first, as ownTopicPage does.
GroupAPIResult GroupTopicsApi::parseTopicListInfoWithJsonData(const Json& data) {
  GroupAPIResult result;
  // Anything that is not an object, null included, is replaced by an empty one, so the lookups
  // below work on an object in every case.
  const Json fields = data.is_object() ? data : Json::object();
  result.values["totalResult"] = DictionaryValues::integer(fields, "allCount");
  result.values["totalPages"] = DictionaryValues::integer(fields, "pageCount");
  // A missing "list", or one that is not an array, leaves myTopicList empty while both totals are
  // still set.
  if (const Json* list = DictionaryValues::member(fields, "list"); list && list->is_array()) {
    for (const Json& entry : *list) result.myTopicList.push_back(TopicInfo::parserMyTopicInfo(entry));
  }
  return result;
}

// The ids travel in the query and the texts and images in the body. guuid is sent as "uuid",
// separate from the user's "uid"; both are plain strings, so keep the argument order.
GroupTopicsApi::Reply GroupTopicsApi::discussPublishWithUUID(const std::string& uid, const std::string& groupId,
                                                 const std::string& bbsid, const std::string& title,
                                                 const std::string& content, const std::string& guuid,
                                                 const std::string& flagInfos, const Images& selectedData) {
  Json body = {{"topicTitle", title}, {"topicContent", content}};
  // The field is left out when empty, which lets the overload without flagInfos pass "" and
  // publish a topic with no "flagInfo" at all.
  if (!flagInfos.empty()) body["flagInfo"] = flagInfos;
  group_api_topics_detail::addImages(body, selectedData);
  return post(groupUrl(kAddTopic), {{"circleId", groupId}, {"bbsid", bbsid}, {"uid", uid}, {"uuid", guuid}}, body,
              true);
}

GroupTopicsApi::Reply GroupTopicsApi::discussPublishWithUUID(const std::string& uid, const std::string& groupId,
                                                 const std::string& bbsid, const std::string& title,
                                                 const std::string& content, const std::string& guuid,
                                                 const Images& selectedData) {
  return discussPublishWithUUID(uid, groupId, bbsid, title, content, guuid, "", selectedData);
}

// Sends an edit in which absent and empty differ: a nullopt title or content leaves its field out,
// while an empty string is sent as an empty field. With no title, content "x" and an empty list of
// kept images, the body is topicContent "x" and files_url "".
GroupTopicsApi::Reply GroupTopicsApi::discussUpdatePublishWithUUID(
    const std::string& uid, const std::string& groupId, const std::string& bbsid, const std::string& topicId,
    const std::optional<std::string>& title, const std::optional<std::string>& content, const std::string& guuid,
    const Images& selectedData, const std::optional<std::vector<std::string>>& keptImageUrls, int64_t imageWidth) {
  // Starts as an object, so that the body remains one even when each optional is absent and there
  // are no images.
  Json body = Json::object();
  if (title) body["topicTitle"] = *title;
  if (content) body["topicContent"] = *content;
  // Images already on the server go as addresses in "files_url", new ones as file parts under the
  // files key, so both kinds can be sent in one edit.
  group_api_topics_detail::addKeptImages(body, keptImageUrls);
  group_api_topics_detail::addImages(body, selectedData);
  return post(groupUrl(kUpdateTopic),
              {{"topicId", topicId},
               {"circleId", groupId},
               {"bbsid", bbsid},
               {"uid", uid},
               {"uuid", guuid},
               {"maxW", imageWidth}},
              body, true);
}

bool GroupTopicsApi::cancelTopicWithUserID(const std::string& uid, const std::string& topicId, const std::string& groupId,
                                     const std::string& bbsid) {
  // The user id goes out as "tuid" here, not as "uid" like in the other topic requests.
  const auto reply = get(kDeleteTopic, {{"topicId", topicId}, {"circleId", groupId}, {"bbsid", bbsid}, {"tuid", uid}});
  // True needs both a reply and a success in it; false therefore covers a failed request as well
  // as a refusal.
  return reply && group_api_shapes::succeeded(*reply);
}

bool GroupTopicsApi::cancelTopicWithUserID(const std::string& uid, const std::string& topicId, const std::string& groupId) {
  // The board id is still sent, as an empty parameter, rather than being left out.
  return cancelTopicWithUserID(uid, topicId, groupId, "");
}

Json GroupTopicsApi::getMyTopicReplyReplyMyWithUUID(const std::string& uid, const std::string& currentUid) {
  auto reply = BaseApi::httpGetWithUrl(
      groupUrl(kGetUser), {{"uid", uid}, {"myUid", currentUid}, {"fields", "topicCount,replyCount"}}, true, true);
  // The caller gets a Json in every case: without a reply it is an object whose status code is 0,
  // so the status can be read without testing for a missing value first.
  return reply.value_or(Json{{kStatusCodeKey, 0}});
}

// Setting and cancelling the top state use two addresses with the same parameters, and both hand
// the reply to the same verdict function.
GroupTopicsApi::Result GroupTopicsApi::modifyTopicToTop(const std::string& uid, const std::string& topicId) {
  return group_api_shapes::verdict(get(kTopicTopSet, {{"topicId", topicId}, {"uid", uid}}));
}

GroupTopicsApi::Result GroupTopicsApi::cancelTopicTop(const std::string& uid, const std::string& topicId) {
  return group_api_shapes::verdict(get(kTopicTopCancel, {{"topicId", topicId}, {"uid", uid}}));
}

// Replies.

GroupTopicsApi::Result GroupTopicsApi::getReplyListInfo(const std::string& uid, const std::string& topicId, int64_t page,
                                            bool isOrderDesc, int64_t imageWidth, int64_t subImageWidth,
                                            const std::string& searchWords) {
  // The sort flag becomes a number, 1 for descending and 0 otherwise. Two widths are sent, "maxW"
  // from imageWidth and "maxW2" from subImageWidth.
  return group_api_shapes::replyPage(get(kGetReplys, {{"topicId", topicId},
                                                      {"uid", uid},
                                                      {"page", page},
                                                      {"pageSize", group_api_topics_detail::kReplyPageSize},
                                                      {"order", isOrderDesc ? 1 : 0},
                                                      {"maxW", imageWidth},
                                                      {"maxW2", subImageWidth},
                                                      {"kw", searchWords}}));
}

GroupTopicsApi::Reply GroupTopicsApi::submitReply(const std::string& content, const std::string& topicId, const std::string& uid,
                                      const std::string& replyId, const std::string& guuid, const Images& selectedData,
                                      int64_t imageWidth, const std::string& atToInfos, const std::string& flagInfos) {
  Json query = {{"topicId", topicId}, {"uid", uid}};
  // With an empty replyId the parameter is left out, so the request names just the topic.
  if (!replyId.empty()) query["replyId"] = replyId;
  query["uuid"] = guuid;
  // Zero or a negative width means that no width is sent; replyUpdatePublishWithUUID has no such
  // test and sends its width as given.
  if (imageWidth > 0) query["maxW"] = imageWidth;
  // "atTo" and "flagInfo" are sent even when empty, unlike the optional "flagInfo" of
  // discussPublishWithUUID.
  Json body = {{"content", content}, {"atTo", atToInfos}, {"flagInfo", flagInfos}};
  group_api_topics_detail::addImages(body, selectedData);
  return post(groupUrl(kAddReply), query, body, true);
}

GroupTopicsApi::Reply GroupTopicsApi::replyUpdatePublishWithUUID(const std::string& uid, const std::string& currentReplyId,
                                                     const std::string& topicId, const std::string& parentReplyId,
                                                     const std::string& content, const std::string& guuid,
                                                     const Images& selectedData,
                                                     const std::optional<std::vector<std::string>>& keptImageUrls,
                                                     int64_t imageWidth, const std::string& atToInfos) {
  // Two reply ids are in play: "rid" is the reply being edited, while "replyId", added below when
  // not empty, is its parent. In submitReply and deleteReplyWithUserID the key "replyId" is filled
  // from the argument of that name.
  Json query = {{"rid", currentReplyId}, {"topicId", topicId}, {"uid", uid}, {"uuid", guuid}};
  if (!parentReplyId.empty()) query["replyId"] = parentReplyId;
  query["maxW"] = imageWidth;
  Json body = {{"atTo", atToInfos}, {"content", content}};
  group_api_topics_detail::addKeptImages(body, keptImageUrls);
  group_api_topics_detail::addImages(body, selectedData);
  return post(groupUrl(kUpdateReply), query, body, true);
}

// Returns the raw reply, unlike cancelTopicWithUserID, so the caller has to test both that it
// exists and that it reports success.
GroupTopicsApi::Reply GroupTopicsApi::deleteReplyWithUserID(const std::string& uid, const std::string& topicId,
                                                const std::string& replyId) {
  return get(kDeleteReply, {{"uid", uid}, {"topicId", topicId}, {"replyId", replyId}});
}

GroupTopicsApi::Reply GroupTopicsApi::getTopicLastReplyFloorWithUID(const std::string& uid, const std::string& groupId,
                                                        const std::string& topicId, const std::string& replyId) {
  return get(kCurDataRecord, {{"circleId", groupId}, {"uid", uid}, {"topicId", topicId}, {"replyId", replyId}});
}

// Looks the floor up by reply alone: the group and topic ids are sent as empty strings, not left
// out.
GroupTopicsApi::Reply GroupTopicsApi::getTopicLastReplyFloorWithUID(const std::string& uid, const std::string& replyId) {
  return getTopicLastReplyFloorWithUID(uid, "", "", replyId);
}

// Praise.

GroupTopicsApi::Reply GroupTopicsApi::praiseTopic(const std::string& uid, const std::string& topicId) {
  // The four praise operations return the reply unjudged; a returned value means that an answer
  // came, not that the praise was recorded.
  return get(kAddPraise, {{"topicId", topicId}, {"uid", uid}});
}

GroupTopicsApi::Reply GroupTopicsApi::cancelPraiseTopic(const std::string& uid, const std::string& topicId) {
  return get(kCancelPraise, {{"topicId", topicId}, {"uid", uid}});
}

GroupTopicsApi::Reply GroupTopicsApi::addPraiseReplyWithUUID(const std::string& uid, const std::string& replyId) {
  return get(kAddReplyPraise, {{"replyId", replyId}, {"uid", uid}});
}

GroupTopicsApi::Reply GroupTopicsApi::cancelPraiseReplyWithUUID(const std::string& uid, const std::string& replyId) {
  return get(kCancelReplyPraise, {{"replyId", replyId}, {"uid", uid}});
}

GroupTopicsApi::Result GroupTopicsApi::getPraiseListInfo(const std::string& topicId, int64_t page) {
  using group_api_topics_detail::kPraisePageSize;
  using group_api_topics_detail::V;
  const auto reply =
      get(kGetPraises, {{"topicId", topicId}, {"order", "0"}, {"page", page}, {"pageSize", kPraisePageSize}});
  // Past this point the request has succeeded, so an empty member list below means that no entries
  // came, not an error.
  if (!reply || !group_api_shapes::succeeded(*reply)) return std::nullopt;
  GroupAPIResult result;
  if (const Json* list = group_api_shapes::dataList(*reply)) {
    for (const Json& entry : *list) {
      auto praiser = std::make_shared<NotePraiseListCellInfo>();
      praiser->name = V::text(entry, "createUserName");
      praiser->headPic = V::text(entry, "uphoto");
      praiser->ID = V::text(entry, "createrUserId");
      praiser->unit = V::text(entry, "schoolName");
      const auto time = DictionaryValues::number(entry, "insertTime");
      // An entry without a usable "insertTime" is kept, with its time set to 0.
      praiser->time = time ? JsonValues::real(*time) : 0;
      result.praiseMembers.push_back(std::move(praiser));
    }
  }
  const Json* data = group_api_shapes::dataObject(*reply);
  // Without a data object the totals and the last-page test read from an empty object, so the
  // result has the same keys in either case.
  const Json fields = data ? *data : Json::object();
  result.values["totalPage"] = V::integer(fields, "pageCount");
  result.values["totalResult"] = V::integer(fields, "allCount");
  // Decided from the server's fields, the page asked for, the number of entries received and the
  // requested size. It must run after the loop, when praiseMembers is complete.
  result.values["hasAll"] = group_api_shapes::isLastPage(fields, page, result.praiseMembers.size(), kPraisePageSize);
  result.values["result"] = true;
  return result;
}

// The replies-to-me feed, mentions and own replies.

GroupTopicsApi::Result GroupTopicsApi::getAtMeReplyListInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize,
                                                        int64_t maxWidth, int64_t sortType) {
  using namespace group_api_topics_detail;
  // The parser is handed over as a function, so the page handling is shared and just the reading
  // of an entry differs between feeds.
  return group_api_shapes::feedPage(
      get(kMessageNewsList, feedParams(kMentionFeed, uid, page, pageSize, maxWidth, sortType)),
      ReplyMyInfo::parserAtMeTypeReplyInfo);
}

GroupTopicsApi::Result GroupTopicsApi::getReplyMinesListInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize,
                                                         int64_t maxWidth, int64_t sortType) {
  using namespace group_api_topics_detail;
  return group_api_shapes::feedPage(
      get(kMessageNewsList, feedParams(kReplyFeed, uid, page, pageSize, maxWidth, sortType)),
      ReplyMyInfo::parserReplyMyInfo);
}

GroupTopicsApi::Result GroupTopicsApi::searchReplyMineListWithUUID(const std::string& uid, const std::string& keyWord, int64_t page,
                                                       int64_t pageSize, int64_t maxWidth, int64_t sortType) {
  using namespace group_api_topics_detail;
  Json params = feedParams(kReplyFeed, uid, page, pageSize, maxWidth, sortType);
  // Set even when the word is empty, so an empty search is not the same request as
  // getReplyMinesListInfoWithUUID.
  params["kw"] = keyWord;
  return getReplyMineListWithUrl(groupUrl(kMessageNewsList), params);
}

GroupTopicsApi::Result GroupTopicsApi::getMyReplysInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize,
                                                   int64_t maxWidth, int64_t sortType) {
  // The parameters are written out here because this address takes neither the "type" nor the
  // "version" that feedParams would add.
  return group_api_shapes::feedPage(
      get(kMyReplys, {{"uid", uid}, {"maxW", maxWidth}, {"page", page}, {"pageSize", pageSize}, {"order", sortType}}),
      ReplyMyInfo::parserMyReplyInfoWithDictionary);
}

GroupTopicsApi::Result GroupTopicsApi::searchMyReplyInfoWithUUID(const std::string& uid, const std::string& keyWord, int64_t page,
                                                     int64_t pageSize, int64_t maxWidth, int64_t sortType) {
  // The search uses the address of getMyReplysInfoWithUUID plus "kw", but its reply goes through
  // searchedFeedPage, with no entry parser passed, so a change to the plain listing's parser call
  // does not carry over.
  return getReplyMineListWithUrl(
      groupUrl(kMyReplys),
      {{"uid", uid}, {"kw", keyWord}, {"maxW", maxWidth}, {"page", page}, {"pageSize", pageSize}, {"order", sortType}});
}

GroupTopicsApi::Reply GroupTopicsApi::setReplyReadStatusWithUID(const std::string& uid, const std::string& messageId,
                                                    int64_t newStatus) {
  return get(kUpdateMessageReadStatus, {{"uid", uid}, {"id", messageId}, {"status", newStatus}});
}

// Expects a full address: both searches wrap their path in groupUrl first, whereas the calls to
// get pass the bare constant.
GroupTopicsApi::Result GroupTopicsApi::getReplyMineListWithUrl(const std::string& url, const Json& params) {
  return group_api_shapes::searchedFeedPage(httpGetWithUrl(url, params, true));
}

// Reports.

GroupTopicsApi::Reply GroupTopicsApi::goReportWithUUID(const std::string& uid, const std::string& sourceType, int64_t reportType,
                                           const std::string& sourceId, const std::string& reportDescribe) {
  // "type" and "reportType" are separate fields: the first is a string describing the source, the
  // second a number for the report itself.
  return get(kAddReport, {{"uid", uid},
                          {"type", sourceType},
                          {"reportType", reportType},
                          {"sourceId", sourceId},
                          {"reportDescribe", reportDescribe}});
}

std::shared_ptr<TopicInfo> GroupTopicsApi::detailTopicOf(const Json& topic) {
  auto parsed = TopicInfo::parserDetailTopicInfo(topic);
  if (const Json* praisers = DictionaryValues::member(topic, "praise_users"); praisers && praisers->is_array()) {
    for (const Json& praiser : *praisers) {
      // Entries that are not objects are skipped, so the list of users can be shorter than
      // "praise_users": an object, a null and an object add two users.
      if (!praiser.is_object()) continue;
      auto user = std::make_shared<User_Infor>();
      user->realName = DictionaryValues::text(praiser, "uname");
      user->uuid = DictionaryValues::text(praiser, "uid");
      // Appends to the topic the parser returned, so the praising users keep the order of the
      // reply.
      parsed->praiseUserArray.push_back(std::move(user));
    }
  }
  return parsed;
}
