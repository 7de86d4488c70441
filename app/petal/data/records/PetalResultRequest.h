#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The petal pop-up over the screen that asks ("PetalResultView"): its header title and
// a resource's counts as the page gave them (subCount, praiseCount, topicCount,
// readCount); a clear screen that goes away with the pop-up.
struct PetalResultRequest {
  static constexpr const char* kScreen = "PetalResultView";
  std::string headerTitle;
  Json counts = Json::object();
  std::vector<std::string> faults;

  static PetalResultRequest of(std::string title, const Json& counts) {
    PetalResultRequest request;
    request.headerTitle = std::move(title);
    request.counts = counts.is_object() ? counts : Json::object();
    return request;
  }
  Json toJson() const { return Json{{"headerTitle", headerTitle}, {"petalInfo", counts}}; }
  static PetalResultRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    const std::string title = fields.optionalText("headerTitle");
    PetalResultRequest request = of(title, fields.optionalObject("petalInfo"));
    request.faults = fields.finish();
    return request;
  }
};
