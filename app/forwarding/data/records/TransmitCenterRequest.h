#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The forwarding centre (`TransmitCenterViewController`) on one item: the item as its
// source describes it ("attachment" and where it comes from: "topic", "note",
// "notice", "chat", "groupID", "edit"), the forwarding user ("" for the signed-in
// user) and the outcome broadcasts' tag (none below 0). `--open-screen` hands the
// item's keys and the settings over as one JSON object.
struct TransmitCenterRequest {
  static constexpr const char* kScreen = "TransmitCenterViewController";

  Json item = Json::object();
  std::string userUID;
  std::string userFID;
  int64_t tag = -1;
  bool isJumpBack = true;
  std::vector<std::string> faults;

  Json toJson() const {
    Json arguments = item.is_object() ? item : Json::object();
    arguments["userUID"] = userUID;
    arguments["userFID"] = userFID;
    if (tag >= 0) arguments["tag"] = tag;
    if (!isJumpBack) arguments["isJumpBack"] = false;
    return arguments;
  }
  static TransmitCenterRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    TransmitCenterRequest request;
    request.userUID = fields.optionalText("userUID");
    request.userFID = fields.optionalText("userFID");
    request.tag = fields.optionalInteger("tag", -1);
    request.isJumpBack = fields.optionalFlag("isJumpBack", true);
    request.item = arguments.is_object() ? arguments : Json::object();
    for (const char* key : {"userUID", "userFID", "tag", "fromType", "isJumpBack"}) request.item.erase(key);
    request.faults = fields.finish();
    return request;
  }
};
