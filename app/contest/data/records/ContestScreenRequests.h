#pragma once

#include <string>

#include "platform/core/Json.h"

// The contest's screens as other screens open them through the screen makers.

// The results of a contest search. Opened by name without a word (the
// development entry of the local service), it searches the sample word.
struct ContestSearchRequest {
  static constexpr const char* kScreen = "NewPublishedSearchViewController";
  static constexpr const char* kSampleWord = "图书馆";
  std::string searchWords;
  Json toJson() const { return Json{{"searchWords", searchWords}}; }
  static ContestSearchRequest fromJson(const Json& arguments) {
    const Json words = arguments.is_object() ? arguments.value("searchWords", Json()) : Json();
    return {words.is_string() && !words.get<std::string>().empty() ? words.get<std::string>() : kSampleWord};
  }
};

// The photo contest's home (the home page's "最美图书馆" function). No fields.
struct ContestHomeRequest {
  static constexpr const char* kScreen = "EventBeautifulCampusController";
  Json toJson() const { return Json::object(); }
  static ContestHomeRequest fromJson(const Json&) { return {}; }
};
