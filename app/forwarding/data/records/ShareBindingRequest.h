#pragma once

#include <string>

#include "platform/core/Json.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

// The share-account binding screen ("分享绑定"), as another area opens it: pushed on
// its own stack, or as the first screen of a presented stack (its done button then
// dismisses the stack). An empty title keeps the screen's own.
struct ShareBindingRequest {
  static constexpr const char* kScreen = "ShareViewController";

  std::string title;

  Json toJson() const { return title.empty() ? Json::object() : Json{{"title", title}}; }
  static ShareBindingRequest fromJson(const Json& arguments) {
    ShareBindingRequest request;
    if (const Json* title = DictionaryValues::member(arguments, "title")) request.title = JsonValues::text(*title).value_or("");
    return request;
  }
};
