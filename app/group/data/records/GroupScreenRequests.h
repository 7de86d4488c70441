#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The typed requests of the group screens that other screens open. Those that a web
// page's command or `--open-screen` also hands over as JSON read it with `fromJson`;
// a request read with faults keeps them, and its screen shows its empty state.

// A topic's page (TopicReplyListViewController): the topic `topicId` of the group
// `groupID` (and its board `groupBBSID`), with the group's record and the user's
// rights in it when the opener has them. `orderReplyId` with `showOrderReply` opens
// the page at that reply ("-100" as `orderReplyFloor`: the floor is looked up);
// `isReply` opens the reply box at once. A web page's command names the rights
// "userAuthority".
struct TopicReplyListRequest {
  static constexpr const char* kScreen = "TopicReplyListViewController";

  std::string topicId, groupID, groupBBSID, groupName;
  std::string orderReplyId, orderReplyFloor;
  // The author named in the title ("<name>的话题"), and the page's own title.
  std::string showUserName, showUserID, toolbarTitle;
  std::shared_ptr<GroupInfo> groupInfo;
  std::shared_ptr<UserAuthority> userAuth;
  bool needGetUserAuthority = false;
  bool isReply = false;
  bool isTopTopic = false;
  bool canOperateTopicTopState = false;
  bool isFromTopicList = true;
  bool showOrderReply = false;
  bool isFromNewNoteAndTopic = false;
  bool loadAllOnPraiseBarBottom = true;
  int64_t sortOrderType = 0;
  int64_t fromType = 1;
  std::vector<std::string> faults;

  // A topic of a group's list, opened from its row.
  static TopicReplyListRequest ofList(std::string topic, std::string group) {
    TopicReplyListRequest request;
    request.topicId = std::move(topic);
    request.groupID = std::move(group);
    request.canOperateTopicTopState = true;
    return request;
  }

  Json toJson() const {
    Json arguments{{"topicId", topicId},
                   {"groupID", groupID},
                   {"isReply", isReply},
                   {"needGetUserAuthority", needGetUserAuthority},
                   {"isTopTopic", isTopTopic},
                   {"canOperateTopicTopState", canOperateTopicTopState},
                   {"isFromTopicList", isFromTopicList},
                   {"showOrderReply", showOrderReply},
                   {"fromType", fromType}};
    const auto text = [&arguments](const char* key, const std::string& value) {
      if (!value.empty()) arguments[key] = value;
    };
    text("groupBBSID", groupBBSID);
    text("groupName", groupName);
    text("orderReplyId", orderReplyId);
    text("orderReplyFloor", orderReplyFloor);
    text("showUserName", showUserName);
    text("showUserID", showUserID);
    text("toolbarTitle", toolbarTitle);
    if (isFromNewNoteAndTopic) arguments["isFromNewNoteAndTopic"] = true;
    if (!loadAllOnPraiseBarBottom) arguments["loadAllOnPraiseBarBottom"] = false;
    if (sortOrderType != 0) arguments["sortOrderType"] = sortOrderType;
    if (userAuth) arguments["userAuthority"] = true;
    return arguments;
  }
  static TopicReplyListRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    TopicReplyListRequest request;
    request.topicId = fields.text("topicId");
    request.groupID = fields.optionalText("groupID");
    request.groupBBSID = fields.optionalText("groupBBSID");
    request.groupName = fields.optionalText("groupName");
    request.orderReplyId = fields.optionalText("orderReplyId");
    request.orderReplyFloor = fields.optionalText("orderReplyFloor");
    request.showUserName = fields.optionalText("showUserName");
    request.showUserID = fields.optionalText("showUserID");
    request.toolbarTitle = fields.optionalText("toolbarTitle");
    request.needGetUserAuthority = fields.optionalFlag("needGetUserAuthority");
    request.isReply = fields.optionalFlag("isReply");
    request.isTopTopic = fields.optionalFlag("isTopTopic");
    request.canOperateTopicTopState = fields.optionalFlag("canOperateTopicTopState");
    request.isFromTopicList = fields.optionalFlag("isFromTopicList", true);
    request.showOrderReply = fields.optionalFlag("showOrderReply");
    request.isFromNewNoteAndTopic = fields.optionalFlag("isFromNewNoteAndTopic");
    request.loadAllOnPraiseBarBottom = fields.optionalFlag("loadAllOnPraiseBarBottom", true);
    request.sortOrderType = fields.optionalInteger("sortOrderType");
    request.fromType = fields.optionalInteger("fromType", 1);
    if (const Json rights = fields.optionalObject("userAuthority"); rights.is_object())
      request.userAuth = UserAuthority::configUserAuthority(rights);
    request.faults = fields.finish();
    return request;
  }
};

// The group's details (GroupDetailInfoViewController, "小组详情"), its settings
// (GroupInfoOptionViewController) and the older information screen
// (GroupInfoViewController, with the user's rights when its opener has them): each
// loads the group by its id.
struct GroupDetailInfoRequest {
  static constexpr const char* kScreen = "GroupDetailInfoViewController";
  std::string groupId;
  std::vector<std::string> faults;

  Json toJson() const { return {{"groupId", groupId}}; }
  static GroupDetailInfoRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    GroupDetailInfoRequest request{fields.text("groupId"), {}};
    request.faults = fields.finish();
    return request;
  }
};

struct GroupInfoOptionRequest {
  static constexpr const char* kScreen = "GroupInfoOptionViewController";
  std::string groupId;
  std::vector<std::string> faults;

  Json toJson() const { return {{"groupId", groupId}}; }
  static GroupInfoOptionRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    GroupInfoOptionRequest request{fields.text("groupId"), {}};
    request.faults = fields.finish();
    return request;
  }
};

struct GroupInfoRequest {
  static constexpr const char* kScreen = "GroupInfoViewController";
  std::string groupId;
  std::shared_ptr<UserAuthority> userAuth;
  std::vector<std::string> faults;

  Json toJson() const { return {{"groupId", groupId}}; }
  static GroupInfoRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    GroupInfoRequest request;
    request.groupId = fields.text("groupId");
    if (const Json rights = fields.optionalObject("userAuth"); rights.is_object())
      request.userAuth = UserAuthority::configUserAuthority(rights);
    request.faults = fields.finish();
    return request;
  }
};

// A new group's details, in the creation form's place: `fromType` 1 for a group made
// from a contacts department.
struct CreateGroupDetailRequest {
  static constexpr const char* kScreen = "CreateGroupDetailViewController";
  std::string groupId;
  int64_t fromType = 0;

  std::vector<std::string> faults;

  Json toJson() const { return {{"groupId", groupId}, {"fromType", fromType}}; }
  static CreateGroupDetailRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    CreateGroupDetailRequest request;
    request.groupId = fields.text("groupId");
    request.fromType = fields.optionalInteger("fromType");
    request.faults = fields.finish();
    return request;
  }
};

// "添加成员" (InviteGroupMemberViewController): members invited into `groupId`
// (`isInviteOnly`: no other choices; `popLevel` 4 below a new group's details), or a
// class's students invited from a hosted page's command ("classId", "courseId",
// `isClassInvite`).
struct InviteGroupMemberRequest {
  static constexpr const char* kScreen = "InviteGroupMemberViewController";
  std::string groupId;
  bool isInviteOnly = false;
  int64_t popLevel = 0;
  std::string classId, courseId;
  bool isClassInvite = false;
  std::vector<std::string> faults;

  Json toJson() const {
    Json arguments{{"groupId", groupId}, {"isInviteOnly", isInviteOnly}};
    if (popLevel != 0) arguments["popLevel"] = popLevel;
    if (isClassInvite) {
      arguments["classId"] = classId;
      arguments["courseId"] = courseId;
      arguments["isClassInvite"] = true;
    }
    return arguments;
  }
  static InviteGroupMemberRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    InviteGroupMemberRequest request;
    request.isClassInvite = fields.optionalFlag("isClassInvite");
    request.groupId = request.isClassInvite ? fields.optionalText("groupId") : fields.text("groupId");
    request.isInviteOnly = fields.optionalFlag("isInviteOnly");
    request.popLevel = fields.optionalInteger("popLevel");
    request.classId = request.isClassInvite ? fields.text("classId") : fields.optionalText("classId");
    request.courseId = fields.optionalText("courseId");
    request.faults = fields.finish();
    return request;
  }
};

// Screens of the group area opened without fields: the group market's categories
// (JoinCircleCategoryViewController), the QR code's instructions
// (QRCodeInstructionViewController) and the topic rows' sample list
// (TopicRowsViewController).
struct GroupMarketRequest {
  static constexpr const char* kScreen = "JoinCircleCategoryViewController";
  Json toJson() const { return Json::object(); }
  static GroupMarketRequest fromJson(const Json&) { return {}; }
};
struct QRCodeInstructionRequest {
  static constexpr const char* kScreen = "QRCodeInstructionViewController";
  Json toJson() const { return Json::object(); }
  static QRCodeInstructionRequest fromJson(const Json&) { return {}; }
};
struct TopicRowsRequest {
  static constexpr const char* kScreen = "TopicRowsViewController";
  Json toJson() const { return Json::object(); }
  static TopicRowsRequest fromJson(const Json&) { return {}; }
};

// The topics one user published (MyTopicListViewController): the user `uuId`, the
// page's `title`, one's own (`isMyTopic`, under the row of one's replies) or another
// user's with the count of topics one may not see; the user's name and picture head
// the rows' person.
struct MyTopicListRequest {
  static constexpr const char* kScreen = "MyTopicListViewController";
  std::string uuId;
  std::string title;
  bool isMyTopic = true;
  bool needBackToRootView = false;
  int64_t topicPrivacyCount = 0;
  std::string userName;
  std::string userHeadUrl;
  std::vector<std::string> faults;

  Json toJson() const {
    Json arguments{{"uuId", uuId}, {"title", title}, {"isMyTopic", isMyTopic}};
    if (needBackToRootView) arguments["needBackToRootView"] = true;
    if (topicPrivacyCount) arguments["topicPrivacyCount"] = topicPrivacyCount;
    if (!userName.empty()) arguments["userName"] = userName;
    if (!userHeadUrl.empty()) arguments["userHeadUrl"] = userHeadUrl;
    return arguments;
  }
  static MyTopicListRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    MyTopicListRequest request;
    request.uuId = fields.text("uuId");
    request.title = fields.optionalText("title");
    request.isMyTopic = fields.optionalFlag("isMyTopic", true);
    request.needBackToRootView = fields.optionalFlag("needBackToRootView");
    request.topicPrivacyCount = fields.optionalInteger("topicPrivacyCount");
    request.userName = fields.optionalText("userName");
    request.userHeadUrl = fields.optionalText("userHeadUrl");
    request.faults = fields.finish();
    return request;
  }
};

// A feed of replies (ReplyMineListViewController): replies to the user `uuId`
// (`replyStyle` 0), mentions of him (2) or his own replies (3), under `title`;
// `isReplyMine` for the user's own feeds.
struct ReplyMineListRequest {
  static constexpr const char* kScreen = "ReplyMineListViewController";
  std::string uuId;
  int64_t replyStyle = 0;
  std::string title;
  bool isReplyMine = true;
  bool hiddenTopBar = false;
  bool needBackToRootView = false;
  std::vector<std::string> faults;

  static ReplyMineListRequest feed(std::string uid, int64_t style, std::string title) {
    ReplyMineListRequest request;
    request.uuId = std::move(uid);
    request.replyStyle = style;
    request.title = std::move(title);
    return request;
  }
  Json toJson() const {
    Json arguments{{"uuId", uuId}, {"replyStyle", replyStyle}, {"title", title}};
    if (!isReplyMine) arguments["isReplyMine"] = false;
    if (hiddenTopBar) arguments["hiddenTopBar"] = true;
    if (needBackToRootView) arguments["needBackToRootView"] = true;
    return arguments;
  }
  static ReplyMineListRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    ReplyMineListRequest request;
    request.uuId = fields.optionalText("uuId");
    request.replyStyle = fields.optionalInteger("replyStyle");
    request.title = fields.optionalText("title");
    request.isReplyMine = fields.optionalFlag("isReplyMine", true);
    request.hiddenTopBar = fields.optionalFlag("hiddenTopBar");
    request.needBackToRootView = fields.optionalFlag("needBackToRootView");
    request.faults = fields.finish();
    return request;
  }
};
