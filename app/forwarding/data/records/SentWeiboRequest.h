#pragma once

#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The weibo composer (`SentWeiboViewController`) on one item: its text, picture,
// title, description and address, each optional. `--open-screen` hands the same
// fields over as JSON, read with RequestFields.
struct SentWeiboRequest {
  static constexpr const char* kScreen = "SentWeiboViewController";

  std::string postText, postImageURL, postTitle, postDescription, targetURL;
  std::vector<std::string> faults;

  Json toJson() const {
    return Json{{"postText", postText},               {"postImageURL", postImageURL}, {"postTitle", postTitle},
                {"postDescription", postDescription}, {"targetURL", targetURL}};
  }
  static SentWeiboRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    SentWeiboRequest request;
    request.postText = fields.optionalText("postText");
    request.postImageURL = fields.optionalText("postImageURL");
    request.postTitle = fields.optionalText("postTitle");
    request.postDescription = fields.optionalText("postDescription");
    request.targetURL = fields.optionalText("targetURL");
    request.faults = fields.finish();
    return request;
  }
};
