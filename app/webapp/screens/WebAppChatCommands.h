#pragma once

#include <string>

#include "platform/core/Json.h"

class WebAppViewController;

// The web apps' chat commands: "CLIENT_IM_ADD_PERSON_TO_GROUP" joins a public chat
// group through the chat kit, answers {"result": 1 or 0} and opens the group's
// chat; "CLIENT_OPEN_CHAT" opens a group chat ("groupId") or a person's chat
// ("personId"); "CLIENT_CREATE_HOMEWORK" opens the homework composer for a course's
// classes. The screens are opened by name. install() sets their entries in
// WebAppCommandTable (once). Main thread.
class WebAppChatCommands {
 public:
  static constexpr const char* kChatScreen = "SimpleChatViewController";
  static constexpr const char* kHomeworkScreen = "SendHomeWorkViewController";

  static void install();
  static void reinstall();

  static void addPersonToChatGroup(WebAppViewController& host, const Json& userInfo);
  static void openSimpleChatViewController(WebAppViewController& host, const Json& userInfo);
  static void sendHomeWorkWithInfo(WebAppViewController& host, const Json& userInfo);
  // "CLIENT_SEND_AFFAIR": course messages into the course chat below the page (back
  // to it unless "openChatView" is false), else a new course chat from
  // "courseChatInfo" in place of the page (over it for no messages), else the page closes.
  static void openChatCourseWithUserInfor(WebAppViewController& host, const Json& userInfo);
  // "CLIENT_ATTACHMENT_SELECTED": the items into the nearest chat or
  // `WebAppAttachmentTaker` (the homework composer) below the page; nothing moves.
  static void sendAttachmentsWithInfo(WebAppViewController& host, const Json& userInfo);
  // The arguments of the course chat of "courseChatInfo" (the teacher's, its class id
  // from "classId" or else "classid").
  static Json courseChatArguments(const Json& courseChatInfo, const Json& messages);
  // Pushes the chat of a chatter with its title, the tab bar hidden.
  static void pushChat(WebAppViewController& host, const std::string& chatter, bool group, const std::string& title);
};
