/*
 * Writes and reads the request that opens a conversation. Optional parts are written only when
 * they hold something, and reading leaves the defaults in place for them.
 */
#include "app/chat/data/records/SimpleChatRequest.h"

#include "platform/core/RequestFields.h"

Json SimpleChatRequest::toJson() const {
  Json json{{"chatter", chatter},
            {"conversationType", conversationType},
            {"isGroup", conversationType == 1},
            {"chatTitle", chatTitle}};
  if (chatCourse) {
    Json course = ChatCourse::chatCourseObjByChatCourse(*chatCourse);
    // The shared object writer leaves classname out; added here, it is picked up again by
    // parseWithChatCourseDict in fromJson.
    if (!chatCourse->classname.empty()) course["classname"] = chatCourse->classname;
    json["chatCourse"] = std::move(course);
  }
  if (extraMessages.is_array() && !extraMessages.empty()) json["extraMessages"] = extraMessages;
  return json;
}

SimpleChatRequest SimpleChatRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  SimpleChatRequest request;
  request.chatter = fields.text("chatter");
  const bool isGroup = fields.optionalFlag("isGroup");
  // isGroup only supplies the default: {"isGroup": true} alone gives 1, while a conversationType
  // in the JSON wins over it.
  request.conversationType = fields.optionalInteger("conversationType", isGroup ? 1 : 0);
  request.chatTitle = fields.optionalText("chatTitle");
  if (const Json course = fields.optionalObject("chatCourse"); course.is_object())
    request.chatCourse = ChatCourse::parseWithChatCourseDict(course);
  if (const Json extra = fields.optionalList("extraMessages"); extra.is_array()) request.extraMessages = extra;
  request.faults = fields.finish();
  return request;
}
