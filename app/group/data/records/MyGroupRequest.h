#pragma once

#include "platform/core/Json.h"

// Opens the groups home. Every host sets `isFromNote` (the one-section combined
// layout); the web-app host and the home tab also set `isFromWeb`.
struct MyGroupRequest {
  static constexpr const char* kScreen = "MyGroupViewController";

  bool isFromNote = true;
  bool isFromWeb = false;

  Json toJson() const { return {{"isFromNote", isFromNote}, {"isFromWeb", isFromWeb}}; }
  static MyGroupRequest fromJson(const Json& arguments) {
    MyGroupRequest request;
    if (!arguments.is_object()) return request;
    if (auto it = arguments.find("isFromNote"); it != arguments.end() && it->is_boolean()) request.isFromNote = *it;
    if (auto it = arguments.find("isFromWeb"); it != arguments.end() && it->is_boolean()) request.isFromWeb = *it;
    return request;
  }
};
