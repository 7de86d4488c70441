#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

class TopicForwardSender;
class TopicInfo;

// Opens the full-screen topic composer (pushed onto the opener's stack): a new
// topic of `groupId` (style 0), the edit of a topic (1), of a reply (2) or of a
// topic that forwards an item (3, with `fromType` 4); or, in forward mode
// (`fromType` 4, style 0), an item forwarded with a title and a comment through
// `forwardSender`. The group page opens it by name with {"groupId"}.
struct CreateTopicRequest {
  static constexpr const char* kScreen = "CreateTopicViewController";

  std::string groupId, groupBBSID;
  int64_t topicStyle = 0;
  int64_t fromType = 1;  // 3 a hosted web page; 4 forward mode
  std::string topicId, replyId;
  std::string title;  // the screen's own title, for the edits
  std::string textTitle, textContent;
  Json arrImgData = Json::array();  // the item's pictures: {"imgUrl", "litimg"}
  int64_t cellIndex = 0;
  // Forward mode: the item list, the forwarded topic when the item is one, the
  // kind of destinations (1 notebooks, 2 groups), the broadcast tag (none below 0),
  // the way back (below the destination picker, else below the forwarding centre)
  // and the request that sends it.
  std::optional<Json> transmitedObject;
  std::shared_ptr<const TopicInfo> transmitedTopic;
  int64_t transmitDestinationType = 0;
  int64_t tag = -1;
  bool isJumpBack = false;
  std::shared_ptr<TopicForwardSender> forwardSender;

  Json toJson() const {
    Json arguments = {{"groupId", groupId},     {"groupBBSID", groupBBSID}, {"topicStyle", topicStyle},
                      {"fromType", fromType},   {"topicId", topicId},       {"replyId", replyId},
                      {"textTitle", textTitle}, {"textContent", textContent}, {"arrImgData", arrImgData},
                      {"cellIndex", cellIndex}, {"tag", tag},               {"transmitDestinationType", transmitDestinationType},
                      {"isJumpBack", isJumpBack}};
    if (!title.empty()) arguments["title"] = title;
    if (transmitedObject) arguments["transmitedObject"] = *transmitedObject;
    return arguments;
  }
  static CreateTopicRequest fromJson(const Json& arguments) {
    CreateTopicRequest request;
    if (!arguments.is_object()) return request;
    const auto text = [&arguments](const char* key, std::string& into) {
      if (auto it = arguments.find(key); it != arguments.end() && it->is_string()) into = it->get<std::string>();
    };
    const auto number = [&arguments](const char* key, int64_t& into) {
      if (auto it = arguments.find(key); it != arguments.end() && it->is_number_integer()) into = it->get<int64_t>();
    };
    text("groupId", request.groupId);
    text("groupBBSID", request.groupBBSID);
    text("topicId", request.topicId);
    text("replyId", request.replyId);
    text("title", request.title);
    text("textTitle", request.textTitle);
    text("textContent", request.textContent);
    number("topicStyle", request.topicStyle);
    number("fromType", request.fromType);
    number("cellIndex", request.cellIndex);
    number("tag", request.tag);
    number("transmitDestinationType", request.transmitDestinationType);
    if (auto it = arguments.find("arrImgData"); it != arguments.end() && it->is_array()) request.arrImgData = *it;
    if (auto it = arguments.find("transmitedObject"); it != arguments.end() && it->is_object())
      request.transmitedObject = *it;
    if (auto it = arguments.find("isJumpBack"); it != arguments.end() && it->is_boolean()) request.isJumpBack = *it;
    return request;
  }
};
