#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

class WebAppViewController;

// The web apps' commands that hand the user to the client's own group, topic,
// person, note and notice screens, each opened by name through the host's push:
// "CLIENT_OPEN_GROUPLIST" (the group market for "listType" 1, else the groups
// home), "CLIENT_OPEN_GROUP" ("GroupId" before "Groupbbsid" before "GroupInfo"; kinds
// 3 and 4 carry the way back to this web app), "CLIENT_OPEN_TOPIC",
// "CLIENT_OPEN_USERINFO" (by passport id, else by uid), "CLIENT_OPEN_NOTE_DETAIL" and
// "CLIENT_OPEN_NOTICE_BYID"; "CLIENT_OPEN_NOTE_FOLDER" does nothing. "CLIENT_ADDTO_GROUP"
// joins a group: through its verification dialog when it checks joins (no answer),
// else directly, answering {"result", "groupId", "resultMsg"}. "CLIENT_OPEN_SEND_NOTICE"
// opens the notice composer with its receivers (or, "showType" 1, my notices) and
// "CLIENT_ADD_MEMBER" ("showType" 1) the class-member invitation; "CLIENT_TRANSFER_INFO"
// the forwarding centre with the item of a special topic, newspaper, reading source,
// journal or resource area. A payload that
// is no dictionary (or lacks the one key needed) changes nothing. install() sets
// the entries in WebAppCommandTable (once). Main thread.
class WebAppGroupCommands {
 public:
  static constexpr const char* kGroupMarketScreen = "JoinCircleCategoryViewController";
  static constexpr const char* kTopicScreen = "TopicReplyListViewController";
  static constexpr const char* kPersonScreen = "UserInforViewController";
  static constexpr const char* kNoteScreen = "NoteReplyViewController";
  static constexpr const char* kNoticeScreen = "NoticeReplyListViewController";
  static constexpr const char* kNoticeComposerScreen = "SendNotificationViewController";
  static constexpr const char* kNoticeListScreen = "NotificationsViewController";
  static constexpr const char* kInviteScreen = "InviteGroupMemberViewController";
  static constexpr const char* kTransmitScreen = "TransmitCenterViewController";
  // The tag of forwards started from a web page (the host hears the outcome by it).
  static constexpr int64_t kTransmitTag = 2016030406;
  static constexpr const char* kBadPayloadText = "协议参数格式错误";
  static constexpr const char* kJoiningText = "正在加入，请稍候...";

  static void install();
  static void reinstall();

  // The group kind of a "GroupInfo" type: "3000" 3, "3001" 4, else 0.
  static int64_t groupKind(const Json& groupInfo);
  // The arguments of the group page for a payload.
  static Json groupPageArguments(const Json& userInfo, const std::string& homeLink, const std::string& homeTitle);
  // The arguments of the person page for a payload, with the signed-in uids.
  static Json personPageArguments(const Json& userInfo, const std::string& userUid, const std::string& platformUid);

  // The page's answer to a direct join from the service's reply (none: no reply).
  static Json joinAnswer(const std::string& groupId, const std::optional<Json>& reply);

  static void addToGroupWithUserInfor(WebAppViewController& host, const Json& userInfo);
  static void showGroupListWithUserInfor(WebAppViewController& host, const Json& userInfo);
  static void showGroupSectionWithUserInfor(WebAppViewController& host, const Json& userInfo);
  static void showTopicDetailWithUserInfo(WebAppViewController& host, const Json& userInfo);
  static void showUserInfoDetailWithUserInfo(WebAppViewController& host, const Json& userInfo);
  static void showNoteDetailWithUserInfo(WebAppViewController& host, const Json& userInfo);
  static void openNoticeMessage(WebAppViewController& host, const Json& userInfo);
  // The notice composer's receivers: persons ("uids", type 0) before special topics
  // ("subject", type 5), each in its given order.
  static Json noticeReceivers(const Json& userInfo);
  static void showSendNoticeWithUserInfo(WebAppViewController& host, const Json& userInfo);
  static void openInviteMemberViewController(WebAppViewController& host, const Json& userInfo);
  // The forwarded object of a payload ("cataid", "quoteInfo", "content"); nothing for
  // a category that is not forwarded this way.
  static std::optional<Json> transferObject(const Json& userInfo);
  static void showTransferComponentWithUserInfo(WebAppViewController& host, const Json& userInfo);
};
