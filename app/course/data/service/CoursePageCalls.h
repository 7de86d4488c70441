#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

// The requests the course screens send for their pages and pictures: the
// background call of a course page's "CLIENT_OPEN_URL" with load type 3 (the study
// pages send a dictionary "postData" as a url-encoded form, the teacher's
// statistics pages as a multipart form; anything else is a GET), the captcha
// pictures and the course covers.
class CoursePageCalls {
 public:
  static constexpr const char* kUnknownNetworkError = "未知网络错误!";
  static constexpr double kCallTimeout = 15;

  // The study pages' call (15 s) and the page's answer: {"result": "1"} for status
  // 200, else {"result": "0", "errMsg"} with " DetailedError: " and the transport's
  // failure, or "未知网络错误!".
  static HttpRequest studyCallRequest(const Json& info);
  static Json studyCallAnswer(const HttpResponse& response);
  // Sends the study pages' call and answers the page's dictionary (blocks).
  static Json studyCall(const Json& info);
  // The same on a background queue, `done` on the main queue.
  static void sendStudyCall(Json info, std::function<void(Json)> done);

  // The statistics pages' call with the time-out and its answer: the transport's
  // failure text alone, or "未知网络错误!".
  static HttpRequest statisticsCallRequest(const Json& userInfo, double timeout = kCallTimeout);
  static Json statisticsCallAnswer(const HttpResponse& response);
  // Sends the statistics pages' call and answers the page's dictionary (blocks).
  static Json statisticsCall(const Json& userInfo, double timeout);
  // The same on a background queue, `done` on the main queue.
  static void sendStatisticsCall(Json userInfo, double timeout, std::function<void(Json)> done);

  // A captcha picture: no answer from the transport, another status than 200, or
  // the bytes of a 200 answer.
  struct Picture {
    enum class Kind { kNoAnswer, kRefused, kPicture };
    Kind kind = Kind::kNoAnswer;
    std::vector<uint8_t> data;
  };
  // Fetches the (escaped) address; `done` runs on the main queue, never after a
  // cancel through the token. `noCache` asks the way past caches.
  static HttpCancelToken fetchPicture(const std::string& address, double timeout, bool noCache,
                                      std::function<void(Picture)> done);

  // A course cover (the URL escaped, 20 s): the body of a 200 answer, else nothing
  // (blocks).
  static std::vector<uint8_t> coverData(const std::string& url);
  // A picture's body, whatever the status (the URL escaped; blocks).
  static std::vector<uint8_t> pictureBody(const std::string& url);
};
