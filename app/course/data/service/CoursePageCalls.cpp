/*
 * Sends the web requests of course pages and fetches captcha pictures and covers. A page call
 * takes one path: a shared builder turns the page's dictionary into a request, the client sends
 * it, and an answer function maps the response to the dictionary the page gets back. The study and
 * statistics calls differ only in how they encode the form and word a failure. Building, answering
 * and blocking sends are separate, so the queued variants just run the blocking ones in the
 * background.
 */
#include "app/course/data/service/CoursePageCalls.h"

#include <utility>

#include "app/course/data/service/CourseApi.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/NetError.h"
#include "platform/net/QueryBuilder.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

// The call of the page's dictionary: its trimmed "webUrl" with the time-out, a POST
// whose body `fillForm` makes of a dictionary "postData", else a GET.
HttpRequest pageCallRequest(const Json& info, double timeout,
                            const std::function<void(HttpRequest&, const Json&)>& fillForm) {
  // Blanks and line breaks around the page's address are dropped; nothing else in it is changed or
  // escaped here.
  HttpRequest request(Strings::trimWhitespaceAndNewlines(DictionaryValues::text(info, "webUrl")));
  request.setTimeout(timeout);
  const Json* postData = DictionaryValues::member(info, "postData");
  // A "postData" that is a string or a list counts as none, so the request stays a GET and
  // fillForm is not called.
  if (postData && postData->is_object()) {
    request.setMethod("POST");
    fillForm(request, *postData);
  }
  return request;
}

}  // namespace

// Each entry becomes one form field, and a value without a text form is sent as an empty field
// instead of being left out.
HttpRequest CoursePageCalls::studyCallRequest(const Json& info) {
  return pageCallRequest(info, kCallTimeout, [](HttpRequest& request, const Json& postData) {
    QueryBuilder form;
    for (auto it = postData.begin(); it != postData.end(); ++it)
      form.add(it.key(), JsonValues::text(it.value()).value_or(""));
    request.setBody(form.text(), "application/x-www-form-urlencoded");
  });
}

Json CoursePageCalls::studyCallAnswer(const HttpResponse& response) {
  // Both checks are needed: a transport failure carries no usable status, and a status such as 404
  // arrives without a transport error.
  if (response.errorCode == NetError::kNone && response.statusCode == 200) return {{"result", "1"}};
  std::string message;
  // A failure text "timed out" gives " DetailedError: timed out", leading blank included. A 404
  // leaves the message empty and so gets kUnknownNetworkError.
  if (response.errorCode != NetError::kNone && !response.errorMessage.empty())
    message = " DetailedError: " + response.errorMessage;
  return {{"result", "0"}, {"errMsg", message.empty() ? std::string(kUnknownNetworkError) : message}};
}

Json CoursePageCalls::studyCall(const Json& info) {
  return studyCallAnswer(HttpClient::shared().send(studyCallRequest(info)));
}

// The dictionary and the callback are moved into the closures, because both are used after this
// call has returned.
void CoursePageCalls::sendStudyCall(Json info, std::function<void(Json)> done) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [info = std::move(info)] { return studyCall(info); },
      [done = std::move(done)](Json answer) { done(std::move(answer)); });
}

// Unlike the study form, a value without a text form keeps its content: it is written as JSON, so
// a nested {"a":1} can arrive as that text. Only null becomes an empty field.
HttpRequest CoursePageCalls::statisticsCallRequest(const Json& userInfo, double timeout) {
  return pageCallRequest(userInfo, timeout, [](HttpRequest& request, const Json& postData) {
    MultipartForm form;
    for (auto it = postData.begin(); it != postData.end(); ++it)
      form.addField(it.key(), JsonValues::text(it.value()).value_or(it.value().is_null() ? "" : it.value().dump()));
    request.setMultipartForm(std::move(form));
  });
}

Json CoursePageCalls::statisticsCallAnswer(const HttpResponse& response) {
  if (!response.failed() && response.statusCode == 200) return Json{{"result", "1"}};
  // The transport reports one failure with its text; there is no list of detailed ones.
  const std::string message = response.failed() ? response.errorMessage : "";
  return Json{{"result", "0"}, {"errMsg", message.empty() ? std::string(kUnknownNetworkError) : message}};
}

Json CoursePageCalls::statisticsCall(const Json& userInfo, double timeout) {
  return statisticsCallAnswer(HttpClient::shared().send(statisticsCallRequest(userInfo, timeout)));
}

void CoursePageCalls::sendStatisticsCall(Json userInfo, double timeout, std::function<void(Json)> done) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [userInfo = std::move(userInfo), timeout] { return statisticsCall(userInfo, timeout); },
      [done = std::move(done)](Json answer) { done(std::move(answer)); });
}

// The address is used as given, so the caller escapes it first, whereas coverData and pictureBody
// escape theirs.
HttpCancelToken CoursePageCalls::fetchPicture(const std::string& address, double timeout, bool noCache,
                                              std::function<void(Picture)> done) {
  HttpRequest request(address);
  request.setTimeout(timeout);
  if (noCache) request.setHeader("Cache-Control", "no-cache");
  return HttpClient::shared().sendAsync(request, [done = std::move(done)](HttpResponse response) {
    // A cancelled request ends without calling done. Whoever cancels must reset any waiting state
    // itself.
    if (response.errorCode == NetError::kCancelled) return;
    Picture picture;
    if (response.failed()) {
      // In both failure cases the data stays empty, so callers tell them apart by the kind.
      picture.kind = Picture::Kind::kNoAnswer;
    } else if (response.statusCode != 200) {
      picture.kind = Picture::Kind::kRefused;
    } else {
      picture.kind = Picture::Kind::kPicture;
      picture.data = std::move(response.body);
    }
    done(std::move(picture));
  });
}

std::vector<uint8_t> CoursePageCalls::coverData(const std::string& url) {
  HttpRequest request(GlobalEncoder::URLEscapedAddress(url));
  request.setTimeout(CourseApi::kGetTimeoutSeconds);
  HttpResponse response = HttpClient::shared().send(request);
  if (response.failed() || response.statusCode != 200) return {};
  // A member of a local is not moved implicitly on return; without std::move the whole picture
  // would be copied.
  return std::move(response.body);
}

// With no status check, the bytes of an error page can come back too, so the caller must cope with
// data that is no picture. No time-out is set here, which leaves the request's default.
std::vector<uint8_t> CoursePageCalls::pictureBody(const std::string& url) {
  return HttpClient::shared().send(HttpRequest(GlobalEncoder::URLEscapedAddress(url))).body;
}
