#pragma once

#include <functional>
#include <string>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

// The request a page asks for with "CLIENT_OPEN_URL" and load type 3: the address
// is fetched in the background (global high-priority queue, 15 seconds), as a POST
// of the URL-encoded form of "postData" when that is a dictionary, else a GET; the
// shared cookies go with it as with every request. The page hears only whether it
// worked: {"result": "1"} for HTTP 200, else {"result": "0", "errMsg": text}. The
// body is not passed on.
class PageBackgroundRequest {
 public:
  static constexpr double kTimeoutSeconds = 15;
  static constexpr const char* kUnknownNetworkError = "未知网络错误!";

  // `answered` runs on the main queue with the answer for the page (and is
  // released there).
  static void send(const std::string& link, const Json& postData, std::function<void(const Json& answer)> answered,
                   HttpCancelToken token = {});
  // The URL-encoded form of `fields`: one field per key, a text as it is, null as
  // empty, any other value as compact JSON.
  static std::string formBody(const Json& fields);
};
