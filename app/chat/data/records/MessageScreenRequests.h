#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// The requests that open the messages tab's screens (their screens are in
// app/messages; the requests stand among the chat records with the tab's other
// requests). By name (a scanned code, "--open-screen") `fromJson` reads the same
// keys, every missing or mistyped one a fault in `faults`.

// The tab's root (`SimpleSessionViewController`), made once by the shell.
struct SimpleSessionRequest {
  static constexpr const char* kScreen = "SimpleSessionViewController";
  Json toJson() const { return Json::object(); }
  static SimpleSessionRequest fromJson(const Json&) { return {}; }
};

// The list of one server-message category (`MessageListViewController`): its id,
// the category's extra parameter and the title.
struct MessageListRequest {
  static constexpr const char* kScreen = "MessageListViewController";
  int64_t messageCategoryId = 0;
  std::string extend_param;
  std::string toolbarTitle;
  std::vector<std::string> faults;

  Json toJson() const {
    return Json{{"messageCategoryId", messageCategoryId}, {"extend_param", extend_param}, {"toolbarTitle", toolbarTitle}};
  }
  static MessageListRequest fromJson(const Json& arguments);
};

// The join screen of a scanned group chat (`GroupChatQRCodeJoinViewController`);
// "groupId" is required by name.
struct GroupChatQRCodeJoinRequest {
  static constexpr const char* kScreen = "GroupChatQRCodeJoinViewController";
  std::string groupId;
  std::vector<std::string> faults{};

  Json toJson() const { return Json{{"groupId", groupId}}; }
  static GroupChatQRCodeJoinRequest fromJson(const Json& arguments);
};

// A group chat's members, "群组成员" (`GroupChatMemberListViewController`): the chat's
// group id, whether members may be added or removed, for a class chat its class and
// course and whether the user teaches it, and the title. "groupID" is required by
// name.
struct GroupChatMemberListRequest {
  static constexpr const char* kScreen = "GroupChatMemberListViewController";
  std::string groupID;
  bool canAddMember = false;
  bool canDeleteMember = false;
  std::string classId;
  std::string courseId;
  bool isTeacher = false;
  std::string title{};
  std::vector<std::string> faults{};

  Json toJson() const {
    return Json{{"groupID", groupID},   {"canAddMember", canAddMember}, {"canDeleteMember", canDeleteMember},
                {"classId", classId},   {"courseId", courseId},         {"isTeacher", isTeacher},
                {"title", title}};
  }
  static GroupChatMemberListRequest fromJson(const Json& arguments);
};
