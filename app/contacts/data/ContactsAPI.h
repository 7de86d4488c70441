#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class DepartmentInfo;
class FriendCheckInfo;
class PersonInfo;

// The client of the contacts, friends, group-chat, server-message and course-chat
// services: class-level operations without state, each one synchronous request
// (20-second time-out) that callers run off the main thread.
//
// Its signed query is its own: "token=<token>" and then "&<name>=<value>" for every
// entry of the parameter dictionary in its order (empty values sent; `_time` is an
// ordinary entry that each operation puts last), then "&inf_enc=" and the MD5 of the
// query followed by "&DESKey=<key>". Every value is encoded as a query component
// and the digest is taken over the text as sent. Token and key are the settings'
// (BaseApi::requestToken, requestKey) and are never logged.
//
// The rows' texts (times, widths, a highlighted key) are `ContactsRowTexts`.
//
// "Reply" is the whole reply dictionary, unexamined; nothing when the transport
// failed, the status was not 200, the body was empty, or it was no JSON object with
// at least one member.
class ContactsAPI {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;

  // The host roles of the settings' "serviceHosts" this client adds; the group and
  // apps hosts are ServiceHosts' own.
  static constexpr const char* kLearningHostKey = "learningHost";
  static constexpr const char* kCourseHostKey = "courseHost";
  static constexpr double kTimeoutSeconds = 20.0;

  // --- Request layer ---
  // "&name=value" for every entry, in order, each value as a query component.
  static std::string getParamStringWithDictionary(const Json& params);
  // The signed query (without "?") of the parameters.
  static std::string signedQuery(const Json& params);
  // Signed: url "?" signedQuery; unsigned: url with the parameter text after "?";
  // without a dictionary (null) the address goes unchanged and unsigned.
  static std::optional<Json> httpGetWithUrl(const std::string& url, const Json& params, bool useTokenSecurityPolicy);
  // A form POST of `body` (under "NSData" file parts, which make it multipart:
  // "files" in multi-file mode, else "file"). Signed: the query dictionary is signed
  // into the address and also posted; unsigned: the address stays and the body's
  // `_time` is not posted.
  static std::optional<Json> httpPostWithUrl(const std::string& url, const Json& body, const Json& query,
                                             bool multiFileMode, bool useTokenSecurityPolicy);
  // A reply body as the layer reads it (control characters escaped inside strings).
  static std::optional<Json> replyFromBody(int statusCode, const std::string& body);
  static std::string getSystemTimeStamp();

  // --- Directory ---
  static std::optional<Departments> getDepartmentListInfo(const std::string& fid, const std::string& pid,
                                                          const std::string& page, const std::string& pageSize,
                                                          const std::string& type);
  static std::optional<Persons> getPersonListInfo(const std::string& fid, const std::string& deptId,
                                                  const std::string& name, const std::string& uid,
                                                  const std::string& page, const std::string& pageSize,
                                                  const std::string& type);
  // The three groups "innerUsers", "ownerUsers" and "otherUsers".
  static std::optional<std::map<std::string, Persons>> getPersonListInfoNew(
      const std::string& fid, const std::string& deptId, const std::string& name, const std::string& uid,
      const std::string& page, const std::string& pageSize, const std::string& type);
  // The persons of one group of a split list, with the group's `userType` and `custom`.
  static Persons parserUsers(const Json& msg, const std::string& userType);
  static std::optional<Json> createDept(const std::string& name, const std::string& parentPid);
  static std::optional<Json> updateDeptName(const std::string& name, const std::string& deptId);
  static std::optional<Json> deleteDept(const std::string& deptId);
  static std::optional<Json> addUser2Dept(const std::string& deptId, const Json& users);
  static std::optional<Json> deleteUserFromDept(const std::string& deptId, const Json& users);
  static std::optional<Json> sendInviteMsg(const std::string& uid, const std::string& phone, const std::string& email);
  static std::optional<Persons> searchUser(const std::string& keyword, int64_t page, int64_t pageSize);
  // One page of the user search with counts: the persons of data.list, data.pageCount
  // and data.allCount; nothing when `result` is not true or data.list is missing.
  struct SearchPage {
    Persons members;
    int64_t totalPage = 0;
    int64_t totalResult = 0;
  };
  static std::optional<SearchPage> searchUserV2(const std::string& keyword, int64_t page, int64_t pageSize);
  static std::optional<Json> getMemberInfosParamsWithUUID(const std::string& uid);
  static std::optional<Json> getMemberInfosByEmailOrPhone(const std::string& usersJson);
  // uid text -> that user's statistics object; nothing for an empty list (no request).
  static std::optional<std::map<std::string, Json>> getUserTongInfoWithUid(const std::string& uid,
                                                                           const std::vector<std::string>& uids);
  static std::optional<Json> getSubscribeCountByUid(const std::string& uids, const std::string& fid);
  static std::optional<Json> reSetIMAccount(const std::string& uid);
  static std::optional<Json> studentExitCourse(const std::string& uid, const std::string& clazzID);

  // --- Friends ---
  static std::optional<Persons> getFriends(int64_t friendof);
  // With vs not 0 the list is data.list and `completion` gets data.careFriendsCount
  // on the calling thread before the list is read; with vs 0 the list is `msg`.
  static std::optional<Persons> getFriends(int64_t friendof, int64_t vs, int64_t topsign,
                                           const std::function<void(int64_t)>& completion);
  static std::optional<Json> setFriendFollow(const std::string& uid, const std::string& friendUid, int64_t topsign);
  static bool isFriend(const std::string& friendUid);
  static bool isFriendWithFriendPuid(const std::string& friendPuid);
  static bool isconcer(const std::string& friendUid, const std::string& vs);
  static std::optional<Json> cancelUserFriend(const std::string& uid, const std::string& friendUid);
  static std::optional<Json> addUserFriendNeedValidate(const std::string& uid, const std::string& friendUid,
                                                       const std::string& name, const std::string& account);
  static std::optional<Json> addUserFriendNeedValidateWhithFriendPuid(const std::string& uid,
                                                                      const std::string& friendPuid,
                                                                      const std::string& name,
                                                                      const std::string& account);
  static std::optional<Json> addConcernFrienfNeedValidate(const std::string& uid, const std::string& friendUid,
                                                          const std::string& name, const std::string& account,
                                                          const std::string& vs);
  static std::optional<Json> sendValidate(const std::string& uid, const std::string& friendUid, const std::string& msg,
                                          const std::string& alias);
  static std::optional<Json> sendValidateWhithFriendPuid(const std::string& uid, const std::string& friendPuid,
                                                         const std::string& msg, const std::string& alias);
  static std::optional<std::vector<std::shared_ptr<FriendCheckInfo>>> getFriendAsks(const std::string& uid);
  static std::optional<Json> friendAnswer(const std::string& askId, const std::string& status);
  static std::optional<Json> cancelAsk(const std::string& uid, const std::string& askId);
  static int64_t getFriendsCountWithUid(const std::string& uid);
  // uid text -> note count text.
  static std::optional<std::map<std::string, std::string>> getfriendsOpenedNoteCount(const std::string& uid);

  // --- Friend groups (the reply dictionaries as the friend screens read them) ---
  static std::optional<Json> createFriendGroupWithUid(const std::string& uid, const std::string& name);
  static std::optional<Json> addFriendGroupMembersWithUid(const std::string& uid, const std::string& gid,
                                                          const std::vector<std::string>& fids);
  static std::optional<Json> updateFriendGroupMembersWithUid(const std::string& uid, const std::string& gid,
                                                             const std::vector<std::string>& fids,
                                                             const std::vector<std::string>& dfids);
  static std::optional<Json> updateFriendGroupInfoWithUid(const std::string& uid, const std::string& gid,
                                                          const std::string& name, int64_t order);
  static std::optional<Json> deleteFriendGroupWithUid(const std::string& uid, const std::string& gid);
  // {"data": [{"ID", "name", "memberCount", "insertTime"}...], "totalPage"}, or {"msg"} refused.
  static std::optional<Json> getFriendGroupListWithUid(const std::string& uid, const std::string& cpage,
                                                       const std::string& pageSize);
  // {"data": [uid...], "totalPage"}, or the reply when refused.
  static std::optional<Json> getFriendGroupMemberListWithUid(const std::string& uid, const std::string& gid,
                                                             const std::string& cpage, const std::string& pageSize);

  // --- Group chats ---
  static std::optional<Json> createGroupChat(const std::string& owner, const std::vector<std::string>& deptids,
                                             const std::vector<std::string>& members, const Json& users,
                                             const std::vector<std::string>& circleIds);
  static std::optional<Json> createGroupChat(const std::string& owner, const std::string& groupName,
                                             const std::string& desc, const std::string& isPublic,
                                             const std::string& maxusers, const std::string& approval,
                                             const std::vector<std::string>& deptids,
                                             const std::vector<std::string>& members, const Json& users,
                                             const std::vector<std::string>& circleIds);
  static std::optional<Json> addGroupChatMembers(const std::string& groupId, const std::vector<std::string>& deptids,
                                                 const std::vector<std::string>& members, const Json& users,
                                                 const std::vector<std::string>& circleIds);
  static std::optional<Json> updateGroupChatInfo(const std::string& groupId,
                                                 const std::optional<std::string>& groupName,
                                                 const std::optional<std::string>& description,
                                                 const std::optional<std::string>& maxusers);
  static std::optional<Json> createGroupChatForEnterSection(const std::string& uid,
                                                            const std::vector<std::string>& circleIds);
  static std::optional<Json> getGroupChatQR(const Json& chatGroup, const std::optional<std::string>& expireTime);
  static std::optional<Json> updateGroupChatQRExpireTime(const std::string& groupId, const std::string& incode,
                                                         const std::string& expireTime);

  // --- Server messages and course chats ---
  static std::optional<Json> messageGetSpecies(const std::string& tuid);
  static std::optional<Json> messageGetMessageList(const std::string& id, const std::string& extendParam,
                                                   const std::string& tuid, const std::string& kw,
                                                   const std::string& page, const std::string& pageSize);
  // A plain GET of the address the message carries, as it stands.
  static std::optional<Json> messageDelete(const std::string& deleteUrl);
  static std::optional<Json> getChatCourseHelloInfoWithChatId(const std::string& chatId);
  static std::optional<Json> getChatCourseMessageListWithClazzid(const std::string& clazzId, const std::string& limit,
                                                                 const std::string& offset);
};
