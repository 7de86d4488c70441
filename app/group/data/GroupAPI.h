#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/BaseApi.h"
#include "app/group/data/GroupAPIResult.h"
#include "platform/core/Json.h"

class NSAttributedString;

// The client of the group service: class-level operations, each one blocking
// request (call it off the main thread) through BaseApi, signed unless said
// otherwise. Operations that repack the reply answer a GroupAPIResult, the rest
// the reply as it came (with "jsonResult" after a POST); nothing when no usable
// reply came. Images are JPEG data, sent as "upfile<n>.jpg" parts.
class GroupAPI : public BaseApi {
 public:
  using Images = std::vector<std::vector<uint8_t>>;
  using Reply = std::optional<Json>;
  using Result = std::optional<GroupAPIResult>;

  static constexpr const char* kCourseClassHostKey = "courseClassHost";
  static constexpr const char* kMemberPicCache = "groupMemberPic";
  static constexpr int64_t kAllOnOnePage = INT64_MAX;

  // Paths.
  static constexpr const char* kMyJoinCircles = "/apis/circle/myJoinCircles";
  static constexpr const char* kMyJoinCircles3 = "/apis/circle/myJoinCircles3";
  static constexpr const char* kRecomCircleList = "/apis/circle/recomCircleList";
  static constexpr const char* kGetCircles = "/apis/circle/getCircles";
  static constexpr const char* kUpdateMyCircleSort = "/apis/circle/updateMyCircleSort";
  static constexpr const char* kCircleTopSet = "/apis/circle/topSet";
  static constexpr const char* kCircleTopCancel = "/apis/circle/topCancel";
  static constexpr const char* kCategoryList = "/apis/circle_category/getCircleCategoryList";
  static constexpr const char* kCircleList = "/apis/circle/getCircleList";
  static constexpr const char* kGetCircle = "/apis/circle/getCircle";
  static constexpr const char* kGetCircle2 = "/apis/circle/getCircle2";
  static constexpr const char* kAddCircle = "/apis/circle/addCircle";
  static constexpr const char* kUpdateCircle = "/apis/circle/updateCircle";
  static constexpr const char* kUploadCircleLogo = "/apis/circle/uploadCircleLogo";
  static constexpr const char* kDisCircle = "/apis/circle/disCircle";
  static constexpr const char* kQuitCircle = "/apis/cmem/quitCircle";
  static constexpr const char* kJoinCircle = "/apis/cmem/joinCircle";
  static constexpr const char* kCircleMems = "/apis/circle/circleMems";
  static constexpr const char* kManagers = "/apis/cmem/managers";
  static constexpr const char* kSetManager = "/apis/cmem/setManager";
  static constexpr const char* kAddCmems2 = "/apis/cmem/addCmems2";
  static constexpr const char* kDelCmems = "/apis/cmem/delCmems";
  static constexpr const char* kMsgCheck = "/apis/check/msgCheck";
  static constexpr const char* kJoinCheck = "/apis/check/joinCheck";
  static constexpr const char* kCheckState = "/apis/check/checkState";
  static constexpr const char* kAddCircleToFolder = "/apis/circle_folder/addCircleToFolder";
  static constexpr const char* kDeleteCircleFolder = "/apis/circle_folder/deleteCircleFolder";
  static constexpr const char* kUpdateCircleFolderOrder = "/apis/circle_folder/updateCircleFolderOrder";
  static constexpr const char* kAddClsMultiStus = "/teachingClassPhoneManage/phone/addClsMultiStus";
  static constexpr const char* kFriendIds = "/apis/friend/friendIds";
  static constexpr const char* kGetTopicList = "/apis/topic/getTopicList";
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
  static constexpr const char* kGetBarCircle = "/apis/circle/getBarCircle";

  // The request frame.
  static Reply httpGetWithUrl(const std::string& url, const Json& params, bool useToken);

  // Formatting and lookups of the group screens.
  static std::string getTimeByGroupTimeForm(const Json& timeStamp);
  static double getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth);
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);
  static std::string getKeyValueFormUrl(const std::string& key, const std::string& url);
  // The text with the first occurrence of the key in red (229, 0, 48); nothing
  // when the key is empty or does not occur.
  static std::shared_ptr<NSAttributedString> getAttributedString(const std::string& text, const std::string& key);
  static void clearGroupMemberPicDiskCache();

  // Joined and recommended groups.
  static Result getGroupListInfo(const std::string& uid, const std::string& fid);
  static Result getAllGroupDataInfo(const std::string& uid, const std::string& fid);
  static Result getRecommendGroupListInfo(const std::string& uid, int64_t page);
  // The joined groups ("groupList", "folderList"), then the first recommended
  // page; "groupList" and "recommendGroupListDic" are the empty text in `values`
  // for a request that failed.
  static GroupAPIResult getMyGroupAndRecommendGroupListInfo(const std::string& uid, const std::string& fid,
                                                            int64_t publicType, int64_t sortOrder);
  static Result getGroupResListInfo(const std::string& uid, const std::vector<std::string>& bbsids);
  // `entries`: the order screen's objects {"id", "isFolder", "sort"}.
  static Reply sortAllGroupDataInfo(const std::string& uid, const Json& entries);
  static Reply addGroupTopState(const std::string& uid, const std::string& groupId);
  static Reply cancelGroupTopState(const std::string& uid, const std::string& groupId);

  // The market.
  static Result getGroupCategoryListInfo(const std::string& uid);
  static Result getAllGroupListInfo(const std::string& uid, const std::string& categoryId, bool isPublic, int64_t page,
                                    int64_t sortOrder);
  static Result getSearchJoinListInfo(const std::string& uid, const std::string& categoryId, const std::string& key,
                                      int64_t page, int64_t publicType, int64_t sortOrder);
  static Result parseGroupListInfoWithUrl(const std::string& url, int64_t page, const Json& params, bool useToken);

  // One group.
  static Result getGroupInfoWithUid(const std::string& uid, const std::string& bbsid, const std::string& groupId,
                                    int64_t imageWidth, int64_t stype, const std::string& sinfo);
  static Result getResGroupInfoWithUid(const std::string& uid, const std::string& groupJsonInfo, int64_t imageWidth,
                                       int64_t stype, const std::string& sinfo);

  // Creating and changing groups.
  static Reply goCreateGroupWithUUID(const std::string& uid, const std::string& name, const std::string& inviteUids,
                                     const std::string& mailPhoneIds, const std::string& inviteDeptids,
                                     const std::string& groupType, const std::string& introduce,
                                     const std::vector<uint8_t>& headData, const std::string& showGroup);
  static Reply goCreateGroupWithUUID(const std::string& uid, const std::string& name, const std::string& inviteUids,
                                     const std::string& mailPhoneIds, const std::string& inviteDeptids,
                                     const std::string& groupType, const std::vector<uint8_t>& headData,
                                     const std::string& showGroup);
  // Setting numbers: 1 name, 2 and 7 the visible state, 3 join approval, 4 the QR
  // code, 5 the member list's visibility, 6 the invite code's expiry.
  static Reply modifyGroupInfoWithUUID(const std::string& uid, const std::string& groupId, int64_t type,
                                       const std::string& value);
  static std::string getUploadGroupHeadPicParamsWithUUID(const std::string& uid, const std::string& groupId,
                                                         bool useToken);
  // The logo upload's whole address: the group service's upload path and the signed query.
  static std::string uploadGroupLogoUrlWithUUID(const std::string& uid, const std::string& groupId);
  static Reply goDismissGroupWithUUID(const std::string& uid, const std::string& groupId);
  static Reply escapeGroupWithUUID(const std::string& uid, const std::string& groupId);
  static Reply goJoinGroupWithUUID(const std::string& uid, const std::string& groupId, const std::string& joinCheck);

  // Members and managers.
  static Result getAllMembersOfGroupWithID(const std::string& groupId, const std::string& bbsid, const std::string& uid,
                                           const std::string& nameKey, int64_t page, bool rePage, bool filterManager);
  static Result getAllMembersOfGroupWithID(const std::string& groupId, const std::string& uid,
                                           const std::string& nameKey, int64_t page, bool rePage, bool filterManager);
  static Result getAllMembersListWithGroupID(const std::string& groupId, const std::string& uid, int64_t page,
                                             bool filterManager);
  static Result getSearchMemberListInfo(const std::string& groupId, const std::string& uid, const std::string& nameKey,
                                        int64_t page, bool filterManager);
  static Result getSearchMemberListInfoWithBBSID(const std::string& bbsid, const std::string& uid,
                                                 const std::string& nameKey, int64_t page, bool filterManager);
  static Result getAllMembersOfClassMateWithBbsID(const std::string& bbsid, const std::string& uid,
                                                  const std::string& nameKey, int64_t page, bool rePage,
                                                  bool filterManager);
  static Result getGroupManagersWithGroupID(const std::string& groupId, const std::string& uid, int64_t orderType,
                                            int64_t page);
  static Reply goSetGroupManagerWithUUID(const std::string& uid, const std::string& groupId,
                                         const std::string& memberUids, int64_t managerType);
  static Reply goInviteMembersWithUUID(const std::string& uid, const std::string& groupId,
                                       const std::string& inviteUids, const std::string& mailPhoneIds,
                                       const std::string& inviteDeptids);
  static Reply goDeleteMembersWithUUID(const std::string& uid, const std::string& groupId,
                                       const std::string& inviteUids);

  // Join requests.
  static Result getLastestCheckGroupInfo(const std::string& uid);
  static Result getGroupCheckList(const std::string& uid, int64_t page);
  static Reply agreeOrRefuseJoinGroup(const std::string& uid, const std::string& checkId, int64_t actionType);

  // Folders of groups.
  static Reply moveToFolder(const std::string& folderId, const std::string& uid, const std::string& groupId);
  static Reply deleteFolder(const std::string& folderId, const std::string& uid);
  static Reply updateGroupFolderOrderWithUUID(const std::string& uid, const std::string& parentId,
                                              const std::string& folderId, int64_t type, int64_t newIndex);
  static Reply updateGroupFolderOrderWithUUID(const std::string& uid, const std::string& orderFolder);

  // Other hosts.
  static Reply submitClassAddMemberWithUUID(const std::string& uid, const std::string& classId,
                                            const std::string& courseId, const Json& userInfoArray);
  static Json getFriendIdsListWithUUID(const std::string& uid);

  // Topics.
  static Result getTopicListInfo(const std::string& uid, const std::string& groupId, int64_t page, int64_t pageSize,
                                 int64_t maxW, const std::string& searchWords, int64_t sortOrderType);
  static Result getTopTopicListInfo(const std::string& uid, const std::string& groupId, int64_t maxW,
                                    const std::string& searchWords, int64_t sortOrderType);
  static Result getTopicDetailInfo(const std::string& uid, const std::string& topicId, int64_t imageWidth);
  static Result searchMyTopicWithUUID(const std::string& uid, const std::string& keyWord, int64_t page,
                                      int64_t pageSize, int64_t maxWidth, int64_t sortType);
  static Result getMyTopicListInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize, int64_t maxWidth,
                                           int64_t sortType);
  static Result searchOtherTopicWithUUID(const std::string& uid, const std::string& currentUid,
                                         const std::string& keyWord, int64_t page, int64_t pageSize, int64_t maxWidth,
                                         int64_t sortType);
  static Result getOtherTopicListInfoWithUUID(const std::string& uid, const std::string& currentUid, int64_t page,
                                              int64_t pageSize, int64_t maxWidth, int64_t sortType);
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
  static bool cancelTopicWithUserID(const std::string& uid, const std::string& topicId, const std::string& groupId);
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
  static Reply replyUpdatePublishWithUUID(const std::string& uid, const std::string& currentReplyId,
                                          const std::string& topicId, const std::string& parentReplyId,
                                          const std::string& content, const std::string& guuid,
                                          const Images& selectedData,
                                          const std::optional<std::vector<std::string>>& keptImageUrls,
                                          int64_t imageWidth, const std::string& atToInfos);
  static Reply deleteReplyWithUserID(const std::string& uid, const std::string& topicId, const std::string& replyId);
  static Reply getTopicLastReplyFloorWithUID(const std::string& uid, const std::string& groupId,
                                             const std::string& topicId, const std::string& replyId);
  static Reply getTopicLastReplyFloorWithUID(const std::string& uid, const std::string& replyId);

  // Praise.
  static Reply praiseTopic(const std::string& uid, const std::string& topicId);
  static Reply cancelPraiseTopic(const std::string& uid, const std::string& topicId);
  static Reply addPraiseReplyWithUUID(const std::string& uid, const std::string& replyId);
  static Reply cancelPraiseReplyWithUUID(const std::string& uid, const std::string& replyId);
  static Result getPraiseListInfo(const std::string& topicId, int64_t page);

  // The replies-to-me feed, mentions and own replies.
  static Result getAtMeReplyListInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize, int64_t maxWidth,
                                             int64_t sortType);
  static Result getReplyMinesListInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize, int64_t maxWidth,
                                              int64_t sortType);
  static Result searchReplyMineListWithUUID(const std::string& uid, const std::string& keyWord, int64_t page,
                                            int64_t pageSize, int64_t maxWidth, int64_t sortType);
  static Result getMyReplysInfoWithUUID(const std::string& uid, int64_t page, int64_t pageSize, int64_t maxWidth,
                                        int64_t sortType);
  static Result searchMyReplyInfoWithUUID(const std::string& uid, const std::string& keyWord, int64_t page,
                                          int64_t pageSize, int64_t maxWidth, int64_t sortType);
  static Reply setReplyReadStatusWithUID(const std::string& uid, const std::string& messageId, int64_t newStatus);
  static Result getReplyMineListWithUrl(const std::string& url, const Json& params);
  static GroupAPIResult parseTopicListInfoWithJsonData(const Json& data);
  // The topic of a detail reply: what TopicInfo::parserDetailTopicInfo reads, and the
  // praisers ("praise_users") as users with their name and id.
  static std::shared_ptr<TopicInfo> detailTopicOf(const Json& topic);

  // Reports.
  static Reply goReportWithUUID(const std::string& uid, const std::string& sourceType, int64_t reportType,
                                const std::string& sourceId, const std::string& reportDescribe);

  // The group QR code: {"token", "sn"}, "sn" the JSON {"u"?, "c", "t"} without
  // blanks, DES-ECB under the request key in lower-case hex.
  static Json getParamsDesDictionaryWithUUID(const std::optional<std::string>& uid, const std::string& groupId,
                                             const std::string& timeStamp);
  static Result getGroupInfoFromQRCodeParamWithUUID(const std::string& uid, const std::string& groupId,
                                                    const std::string& timeStamp);

 private:
  static std::string groupUrl(const char* path);
  static Reply get(const char* path, const Json& params);
  static Reply post(const std::string& url, const Json& query, const Json& body, bool multiFileMode);
};
