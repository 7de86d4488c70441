#pragma once

#include <functional>
#include <string>

#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpResponse.h"

// The download of one picture a row shows (a thumbnail, a note's picture): the
// address escaped, asked with the row's timeout. `done` hears the answer on the
// main queue, also after a cancel (with NetError::kCancelled); the token cancels.
// The caller decodes and caches the picture as its row wants it.
class PictureDownload {
 public:
  static HttpCancelToken start(const std::string& address, double timeoutSeconds,
                               std::function<void(HttpResponse)> done);
};
