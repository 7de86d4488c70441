/*
 * Turns the reminder's extra text into a course on demand.
 */
#include "app/chat/data/records/SessionRemindInfo.h"

std::shared_ptr<ChatCourse> SessionRemindInfo::chatCourse() const {
  // Wrapped as a JSON string, the text takes the parsing branch of parseWithChatCourseStr.
  if (!chatCourse_ && !extend_param.empty()) chatCourse_ = ChatCourse::parseWithChatCourseStr(Json(extend_param));
  return chatCourse_;
}
