#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupTopicsApi.h"
#include "platform/core/Json.h"

// The client of the group service: class-level operations, each one blocking
// request (call it off the main thread) through BaseApi, signed unless said
// otherwise. Operations that repack the reply answer a GroupAPIResult, the rest
// the reply as it came (with "jsonResult" after a POST); nothing when no usable
// reply came. Images are JPEG data, sent as "upfile<n>.jpg" parts. The groups,
// folders, members and join requests are here; the topics, replies, praise and
// feeds in GroupTopicsApi, which callers reach through this class as well.
class GroupAPI : public GroupTopicsApi {
 public:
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
  static constexpr const char* kGetBarCircle = "/apis/circle/getBarCircle";

  // Formatting and lookups of the group screens.
  static std::string getTimeByGroupTimeForm(const Json& timeStamp);
  static double getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth);
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);
  static std::string getKeyValueFormUrl(const std::string& key, const std::string& url);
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
  // The ids the service lists as the friends of `uid` (entries that are no text
  // left out); nothing when it refuses.
  static std::optional<std::vector<std::string>> friendIdsOf(const std::string& uid);
  // A page of a group's members and, when asked, the ids of the user's friends.
  struct MemberPage {
    Result reply;
    std::optional<std::vector<std::string>> friends;  // nothing when not asked or refused
  };
  // `page()`'s answer, with the friends of `uid` asked first when `askFriends`.
  static MemberPage memberPageWithFriends(const std::string& uid, bool askFriends, const std::function<Result()>& page);

  // The group QR code: {"token", "sn"}, "sn" the JSON {"u"?, "c", "t"} without
  // blanks, DES-ECB under the request key in lower-case hex.
  static Json getParamsDesDictionaryWithUUID(const std::optional<std::string>& uid, const std::string& groupId,
                                             const std::string& timeStamp);
  static Result getGroupInfoFromQRCodeParamWithUUID(const std::string& uid, const std::string& groupId,
                                                    const std::string& timeStamp);
};
