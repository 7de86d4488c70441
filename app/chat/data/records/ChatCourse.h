#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// The course class behind a course group chat. It travels as a JSON object of
// eleven keys: in the class group's description (under "courseInfo"), in the
// course conversation's extension (its text under "chatCourse"), in course-chat
// attachments and in the dictionaries handed to course pages. `classname` is
// kept in memory and copied, read from a dictionary that has it (a class's chat
// opened from the course homes), never written by `chatCourseObjByChatCourse`.
class ChatCourse {
 public:
  std::string bbsid;
  std::string chatId;  // "chatid": the class's chat group id
  std::string classid;
  std::string courseid;
  std::string coursename;
  std::string classname;
  std::string imageUrl;
  bool isretire = false;
  bool isthirdaq = false;
  bool isTeacher = false;  // opened from the teacher's screens
  bool isMirror = false;
  std::string teacherfactor;  // the course's creator

  // Filled tolerantly from a dictionary (texts from numbers too, flags from
  // numbers or decimal texts); never nothing, also for a value that is no object.
  static std::shared_ptr<ChatCourse> parseWithChatCourseDict(const Json& dictionary);
  // An object goes to parseWithChatCourseDict; a text is read as JSON first.
  // Nothing for an empty text, one that does not parse or whose value is no object.
  static std::shared_ptr<ChatCourse> parseWithChatCourseStr(const Json& dictionaryOrText);
  // The eleven keys: texts as strings (a missing one ""), flags as booleans.
  static Json chatCourseObjByChatCourse(const ChatCourse& course);
  static std::string chatCourseStrByChatCourse(const ChatCourse& course);
  // The compact JSON text of the description's "courseInfo" value; nothing for
  // an empty text, one that is no JSON object, or one without the key.
  static std::optional<std::string> chatCourseStrByGroupDescribe(const std::string& description);

  // All twelve fields, `classname` included.
  std::shared_ptr<ChatCourse> copy() const { return std::make_shared<ChatCourse>(*this); }
};
