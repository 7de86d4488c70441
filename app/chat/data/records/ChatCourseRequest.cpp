/*
 * Writes and reads the request that opens a course's message stream. Reading does not stop at a
 * bad field: a request comes back either way, with the reasons in faults.
 */
#include "app/chat/data/records/ChatCourseRequest.h"

#include "platform/core/Log.h"
#include "platform/core/RequestFields.h"

Json ChatCourseRequest::toJson() const {
  return Json{{"toolbarTitle", toolbarTitle},
              {"chatCourse", chatCourse ? ChatCourse::chatCourseObjByChatCourse(*chatCourse) : Json::object()}};
}

ChatCourseRequest ChatCourseRequest::fromJson(const Json& arguments) {
  const Json& args = RequestFields::objectOrEmpty(arguments);
  RequestFields fields(args, kScreen);
  ChatCourseRequest request;
  request.toolbarTitle = fields.optionalText("toolbarTitle");
  // The descriptor travels as an object or as its JSON text.
  if (const auto course = args.find("chatCourse"); course != args.end() && course->is_string()) {
    // A text that holds no descriptor leaves chatCourse null; the check for a missing course below
    // turns that into a fault.
    request.chatCourse = ChatCourse::parseWithChatCourseStr(*course);
  } else if (const Json object = fields.optionalObject("chatCourse"); object.is_object()) {
    request.chatCourse = ChatCourse::parseWithChatCourseDict(object);
  }
  request.faults = fields.faults();
  if (!fields.ok()) {
    fields.logFaults();
  } else if (!request.chatCourse) {
    // Reached only when the fields had no fault of their own, so a chatCourse already reported
    // there is not reported twice.
    request.faults.emplace_back("chatCourse: missing");
    Log::warning(std::string(kScreen).append(": chatCourse: missing"));
  }
  return request;
}
