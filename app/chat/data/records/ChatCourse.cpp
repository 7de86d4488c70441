/*
 * Converts a course descriptor between record, JSON object and JSON text. Both readers end in
 * parseWithChatCourseDict, and the text writer is the object writer plus a compact dump. The group
 * description route stays in text: it cuts out one value, and its result can be handed to
 * parseWithChatCourseStr.
 */
#include "app/chat/data/records/ChatCourse.h"

#include "platform/core/DictionaryValues.h"

std::shared_ptr<ChatCourse> ChatCourse::parseWithChatCourseDict(const Json& dictionary) {
  auto course = std::make_shared<ChatCourse>();
  course->bbsid = DictionaryValues::text(dictionary, "bbsid");
  // The key is all lower case, unlike the field; chatCourseObjByChatCourse writes the same
  // spelling, and the two must change together.
  course->chatId = DictionaryValues::text(dictionary, "chatid");
  course->classid = DictionaryValues::text(dictionary, "classid");
  course->courseid = DictionaryValues::text(dictionary, "courseid");
  course->coursename = DictionaryValues::text(dictionary, "coursename");
  course->classname = DictionaryValues::text(dictionary, "classname");
  course->imageUrl = DictionaryValues::text(dictionary, "imageUrl");
  course->teacherfactor = DictionaryValues::text(dictionary, "teacherfactor");
  course->isretire = DictionaryValues::flag(dictionary, "isretire");
  course->isthirdaq = DictionaryValues::flag(dictionary, "isthirdaq");
  course->isTeacher = DictionaryValues::flag(dictionary, "isTeacher");
  course->isMirror = DictionaryValues::flag(dictionary, "isMirror");
  return course;
}

std::shared_ptr<ChatCourse> ChatCourse::parseWithChatCourseStr(const Json& dictionaryOrText) {
  if (dictionaryOrText.is_object()) return parseWithChatCourseDict(dictionaryOrText);
  if (!dictionaryOrText.is_string()) return nullptr;
  const auto& text = dictionaryOrText.get_ref<const std::string&>();
  if (text.empty()) return nullptr;
  const auto value = parseJsonLenient(text);
  // A text such as [1] is valid JSON but no descriptor, hence the object check after the parse.
  if (!value || !value->is_object()) return nullptr;
  return parseWithChatCourseDict(*value);
}

// A trip through this object and back empties classname, so a caller that needs it must add the
// key itself, as SimpleChatRequest::toJson does.
Json ChatCourse::chatCourseObjByChatCourse(const ChatCourse& course) {
  return Json{{"bbsid", course.bbsid},           {"chatid", course.chatId},
              {"classid", course.classid},       {"courseid", course.courseid},
              {"coursename", course.coursename}, {"imageUrl", course.imageUrl},
              {"teacherfactor", course.teacherfactor}, {"isretire", course.isretire},
              {"isthirdaq", course.isthirdaq},   {"isTeacher", course.isTeacher},
              {"isMirror", course.isMirror}};
}

std::string ChatCourse::chatCourseStrByChatCourse(const ChatCourse& course) {
  return jsonCompact(chatCourseObjByChatCourse(course));
}

std::optional<std::string> ChatCourse::chatCourseStrByGroupDescribe(const std::string& description) {
  if (description.empty()) return std::nullopt;
  const auto value = parseJsonLenient(description);
  if (!value || !value->is_object() || !value->contains("courseInfo")) return std::nullopt;
  // The value is not checked here: {"courseInfo": 5} gives the text "5", which
  // parseWithChatCourseStr then turns down.
  return jsonCompact((*value)["courseInfo"]);
}
