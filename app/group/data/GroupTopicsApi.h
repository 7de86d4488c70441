/*
 * Declares the calls that fetch and change topics, replies, praise, reply feeds and reports,
 * beside the service paths they belong to. The class declares no data besides those paths, and its
 * methods are static, so what a call needs arrives as arguments. Lists mostly come back as a
 * Result and changes mostly as a Reply, but pinning a topic returns a Result and deleting one
 * returns a bool. Two members take JSON already received instead of request arguments and turn it
 * into results. Ids are plain strings, so the compiler cannot notice two of them being swapped.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/GroupApiRequests.h"

// A forward declaration is enough because the class is named here just as the target of a
// shared_ptr in a return type. Code that reads fields of the returned topic must include the full
// definition.
class TopicInfo;

// The group service's topics, replies, praise, reply feeds and reports; blocking
// requests like the rest of GroupAPI, through which callers reach them.
class GroupTopicsApi : public GroupApiRequests {
 public:
  // Paths.
  static constexpr const char* kGetTopicList = "/apis/topic/getTopicList";
  // The paths begin with a slash and carry no host. They are plain character pointers, so ==
  // between two of them compares addresses; wrap one in std::string to compare the text.
  static constexpr const char* kGetTopTopicList = "/apis/topic/getTopTopicList";
  static constexpr const char* kGetTopic = "/apis/topic/getTopic";
  static constexpr const char* kMyTopics = "/apis/topic/myTopics";
  static constexpr const char* kUidTopicList = "/apis/topic/getUidTopicList";
  static constexpr const char* kAddTopic = "/apis/topic/addTopic";
  static constexpr const char* kUpdateTopic = "/apis/topic/updateTopic";
  static constexpr const char* kDeleteTopic = "/apis/topic/deleteTopic";
  static constexpr const char* kGetUser = "/apis/user/getUser";
  static constexpr const char* kTopicTopSet = "/apis/topic/topSet";
  static constexpr const char* kTopicTopCancel = "/apis/topic/topCancel";
  static constexpr const char* kGetReplys = "/apis/invitation/getReplys";
  static constexpr const char* kAddReply = "/apis/invitation/addReply";
  static constexpr const char* kUpdateReply = "/apis/invitation/updateReply";
  static constexpr const char* kDeleteReply = "/apis/invitation/deleteReply";
  static constexpr const char* kCurDataRecord = "/apis/circle/curDataRecord";
  static constexpr const char* kAddPraise = "/apis/praise/addPraise";
  static constexpr const char* kCancelPraise = "/apis/praise/cancelPraise";
  static constexpr const char* kAddReplyPraise = "/apis/praise/addReplyPraise";
  static constexpr const char* kCancelReplyPraise = "/apis/praise/cancelReplyPraise";
  static constexpr const char* kGetPraises = "/apis/praise/getPraises";
  static constexpr const char* kMessageNewsList = "/apis/message/getMessageNewsList";
  static constexpr const char* kMyReplys = "/apis/invitation/myReplys";
  static constexpr const char* kUpdateMessageReadStatus = "/apis/message/updateMessageReadStatus";
  static constexpr const char* kAddReport = "/apis/report/addReport";

  // Topics.
  static Result getTopicListInfo(const std::string& uid, const std::string& groupId, int64_t page, int64_t pageSize,
                                 int64_t maxW, const std::string& searchWords, int64_t sortOrderType);
  // Unlike getTopicListInfo this takes neither page nor page size, so a caller has no way to ask
  // for a further page.
  static Result getTopTopicListInfo(const std::string& uid, const std::string& groupId, int64_t maxW,
                                    const std::string& searchWords, int64_t sortOrderType);
  static Result getTopicDetailInfo(const std::string& uid, const std::string& topicId, int64_t imageWidth);
  // The keyword form of getMyTopicListInfoWithUUID. The four trailing numbers share one type, so
  // page, pageSize, maxWidth and sortType must be given in exactly this order; a swapped pair
  // still compiles.
  static Result searchMyTopicWithUUID(const std::string& uid, const std::string& keyWord, int64_t page,
                                      int64_t pageSize, int64_t maxWidth, int64_t sortType);
  static Result getMyTopicListInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize, int64_t maxWidth,
                                           int64_t sortType);
  // Takes two user ids side by side, uid and then currentUid, where the "My" calls take one.
  // Exchanging them compiles without a warning.
  static Result searchOtherTopicWithUUID(const std::string& uid, const std::string& currentUid,
                                         const std::string& keyWord, int64_t page, int64_t pageSize, int64_t maxWidth,
                                         int64_t sortType);
  static Result getOtherTopicListInfoWithUUID(const std::string& uid, const std::string& currentUid, int64_t page,
                                              int64_t pageSize, int64_t maxWidth, int64_t sortType);
  // The overloads are told apart by argument count: this one takes seven strings before the
  // images, the next one six. flagInfos comes last among the strings, directly before
  // selectedData.
  static Reply discussPublishWithUUID(const std::string& uid, const std::string& groupId, const std::string& bbsid,
                                      const std::string& title, const std::string& content, const std::string& guuid,
                                      const std::string& flagInfos, const Images& selectedData);
  static Reply discussPublishWithUUID(const std::string& uid, const std::string& groupId, const std::string& bbsid,
                                      const std::string& title, const std::string& content, const std::string& guuid,
                                      const Images& selectedData);
  // `title` and `content` go only when given; `keptImageUrls` is files_url
  // (none: not sent; empty: an empty field; else joined by ";" with a final ";").
  static Reply discussUpdatePublishWithUUID(
      const std::string& uid, const std::string& groupId, const std::string& bbsid, const std::string& topicId,
      const std::optional<std::string>& title, const std::optional<std::string>& content, const std::string& guuid,
      const Images& selectedData, const std::optional<std::vector<std::string>>& keptImageUrls, int64_t imageWidth);
  // True when a reply came and its result is true.
  static bool cancelTopicWithUserID(const std::string& uid, const std::string& topicId, const std::string& groupId,
                                    const std::string& bbsid);
  // A bool leaves no room for a reason: false stands both for no reply and for a reply whose
  // result is not true. A caller that must tell these apart cannot do so from this return value.
  static bool cancelTopicWithUserID(const std::string& uid, const std::string& topicId, const std::string& groupId);
  // Hands back bare Json rather than a Result or Reply, so checking its shape before reading
  // fields is left to the caller.
  static Json getMyTopicReplyReplyMyWithUUID(const std::string& uid, const std::string& currentUid);
  static Result modifyTopicToTop(const std::string& uid, const std::string& topicId);
  static Result cancelTopicTop(const std::string& uid, const std::string& topicId);

  // Replies.
  static Result getReplyListInfo(const std::string& uid, const std::string& topicId, int64_t page, bool isOrderDesc,
                                 int64_t imageWidth, int64_t subImageWidth, const std::string& searchWords = "");
  // `replyId` empty: an answer to the topic itself. `maxW` goes only above 0.
  static Reply submitReply(const std::string& content, const std::string& topicId, const std::string& uid,
                           const std::string& replyId, const std::string& guuid, const Images& selectedData,
                           int64_t imageWidth, const std::string& atToInfos, const std::string& flagInfos = "");
  // The optional list keeps "not given" apart from "given but empty". Passing {} yields
  // std::nullopt, while std::vector<std::string>{} yields an empty list that is present. In
  // discussUpdatePublishWithUUID the list "a", "b" is sent as "a;b;". The reply being edited comes
  // before the topic id here, and its parent reply after it.
  static Reply replyUpdatePublishWithUUID(const std::string& uid, const std::string& currentReplyId,
                                          const std::string& topicId, const std::string& parentReplyId,
                                          const std::string& content, const std::string& guuid,
                                          const Images& selectedData,
                                          const std::optional<std::vector<std::string>>& keptImageUrls,
                                          int64_t imageWidth, const std::string& atToInfos);
  static Reply deleteReplyWithUserID(const std::string& uid, const std::string& topicId, const std::string& replyId);
  // The second argument changes meaning between the overloads: with four strings it is the group
  // id, with two it is the reply id. Removing arguments from a long call therefore needs a check
  // of what is left.
  static Reply getTopicLastReplyFloorWithUID(const std::string& uid, const std::string& groupId,
                                             const std::string& topicId, const std::string& replyId);
  static Reply getTopicLastReplyFloorWithUID(const std::string& uid, const std::string& replyId);

  // Praise.
  static Reply praiseTopic(const std::string& uid, const std::string& topicId);
  static Reply cancelPraiseTopic(const std::string& uid, const std::string& topicId);
  // The two reply forms take a reply id where the topic forms take a topic id. Both are strings,
  // so picking the wrong method for an id is not caught when compiling.
  static Reply addPraiseReplyWithUUID(const std::string& uid, const std::string& replyId);
  static Reply cancelPraiseReplyWithUUID(const std::string& uid, const std::string& replyId);
  // Takes no user id and no page size; the caller chooses just the topic and the page.
  static Result getPraiseListInfo(const std::string& topicId, int64_t page);

  // The replies-to-me feed, mentions and own replies.
  static Result getAtMeReplyListInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize, int64_t maxWidth,
                                             int64_t sortType);
  static Result getReplyMinesListInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize, int64_t maxWidth,
                                              int64_t sortType);
  // The keyword form of getReplyMinesListInfoWithUUID, with keyWord placed between the user id and
  // the paging numbers.
  static Result searchReplyMineListWithUUID(const std::string& uid, const std::string& keyWord, int64_t page,
                                            int64_t pageSize, int64_t maxWidth, int64_t sortType);
  static Result getMyReplysInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize, int64_t maxWidth,
                                        int64_t sortType);
  static Result searchMyReplyInfoWithUUID(const std::string& uid, const std::string& keyWord, int64_t page,
                                          int64_t pageSize, int64_t maxWidth, int64_t sortType);
  // Identified by a message id, not a reply id, and the new status is a bare number that the
  // signature does not restrict.
  static Reply setReplyReadStatusWithUID(const std::string& uid, const std::string& messageId, int64_t newStatus);
  // The caller supplies both the address and the parameters, so paging and sorting values have to
  // be inside params already.
  static Result getReplyMineListWithUrl(const std::string& url, const Json& params);
  static GroupAPIResult parseTopicListInfoWithJsonData(const Json& data);
  // The topic of a detail reply: what TopicInfo::parserDetailTopicInfo reads, and the
  // praisers ("praise_users") as users with their name and id.
  static std::shared_ptr<TopicInfo> detailTopicOf(const Json& topic);

  // Reports.
  static Reply goReportWithUUID(const std::string& uid, const std::string& sourceType, int64_t reportType,
                                const std::string& sourceId, const std::string& reportDescribe);
};
