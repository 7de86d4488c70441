/*
 * Sends the requests of the detail pages and reduces each answer to a small struct or an optional.
 * The blocking calls go through blockingGet and hold their thread until the answer or the timeout;
 * the delivery calls go through deliveryGet, which returns at once with a token and later runs the
 * caller's callback. Parsing is split off for holdings and comments, so those readers work on a
 * body alone. No state is shared between calls.
 */
#include "app/academic/data/AcademicDetailRequests.h"

#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/NetError.h"

namespace AcademicDetailRequests {

namespace {

HttpResponse blockingGet(const std::string& url, double timeout, const HttpCancelToken& cancel = {}) {
  HttpRequest request(url);
  request.setTimeout(timeout);
  return HttpClient::shared().send(request, cancel);
}

// The JSON object of a reply with status 200 and a body, when it is not empty.
std::optional<Json> deliveryReply(const HttpResponse& response) {
  // An empty object is treated like no reply, so for registerMail `replied` stays false on "{}".
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return std::nullopt;
  auto reply = parseJsonLenient(response.bodyText());
  if (!reply || !reply->is_object() || reply->empty()) return std::nullopt;
  return reply;
}

HttpCancelToken deliveryGet(const std::string& url, std::function<void(HttpResponse)> done) {
  HttpRequest request(url);
  request.setTimeout(kDeliveryTimeout);
  return HttpClient::shared().sendAsync(request, std::move(done));
}

}  // namespace

std::optional<std::vector<Province>> provincesOfReply(const std::string& body) {
  const auto reply = parseJsonLenient(body);
  // Nothing means the body could not be read as a list; "[]" gives an empty vector, so callers can
  // tell no holdings from a failed answer.
  if (!reply || !reply->is_array()) return std::nullopt;
  std::vector<Province> provinces;
  for (const Json& entry : *reply) {
    Province province;
    // An entry without a name is kept with an empty one: [{"include":["x"]}] gives one province
    // named "" holding "x".
    if (const Json* name = DictionaryValues::member(entry, "province")) province.province = JsonValues::text(*name).value_or("");
    if (const Json* include = DictionaryValues::member(entry, "include"); include && include->is_array())
      for (const Json& library : *include) province.include.push_back(JsonValues::text(library).value_or(""));
    provinces.push_back(std::move(province));
  }
  return provinces;
}

std::optional<std::vector<Province>> holdings(const std::string& url) {
  const HttpResponse response = blockingGet(url, kHoldingsTimeout);
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return std::nullopt;
  return provincesOfReply(response.bodyText());
}

std::optional<CommentPage> commentPageOfReply(const std::string& body) {
  const auto reply = parseJsonLenient(body);
  if (!reply || !reply->is_object()) return std::nullopt;
  CommentPage page;
  // The total and the list are read independently, so a page can report a hitcount and still hold
  // no comments.
  if (const Json* hitcount = DictionaryValues::member(*reply, "hitcount")) page.hitcount = JsonValues::integer(*hitcount);
  if (const Json* result = DictionaryValues::member(*reply, "result"); result && result->is_array()) {
    for (const Json& item : *result) {
      bookComment_info comment;
      comment.m_rzid = DictionaryValues::text(item, "rzd");
      comment.m_title = DictionaryValues::text(item, "title");
      comment.m_detail = DictionaryValues::text(item, "detail");
      comment.m_id = DictionaryValues::text(item, "id");
      comment.m_userId = DictionaryValues::text(item, "userid");
      comment.m_userName = DictionaryValues::text(item, "username");
      comment.m_insertTime = DictionaryValues::text(item, "inserttime");
      page.comments.push_back(std::move(comment));
    }
  }
  return page;
}

std::optional<CommentPage> commentPage(const std::string& base, int64_t pageSize, int64_t number) {
  if (base.empty()) return std::nullopt;
  const HttpResponse response =
      blockingGet(base + "&pageSize=" + std::to_string(pageSize) + "&pageNum=" + std::to_string(number), kCommentTimeout);
  if (response.failed() || response.statusCode != 200) return std::nullopt;
  return commentPageOfReply(response.bodyText());
}

CommentPostOutcome postComment(const std::string& url) {
  const HttpResponse response = blockingGet(url, kCommentTimeout);
  CommentPostOutcome outcome;
  // The status code is not looked at, so a message in the body of an error answer still reaches
  // the caller. If the request itself fails, the outcome keeps its defaults: not stored, no
  // message.
  const auto reply = response.failed() ? std::nullopt : parseJsonLenient(response.bodyText());
  if (reply && reply->is_object()) {
    const Json* result = DictionaryValues::member(*reply, "result");
    // Only exactly 1 counts as stored; the message is passed on in either case.
    outcome.stored = result && JsonValues::integer(*result) == 1;
    outcome.msg = DictionaryValues::text(*reply, "msg");
  }
  return outcome;
}

std::optional<Json> journalDetail(const std::string& url) {
  if (url.empty()) return std::nullopt;
  const HttpResponse response = blockingGet(url, kJournalTimeout);
  if (response.failed()) return std::nullopt;
  // Any JSON value is returned, whatever its type or the reply's status, so the caller must check
  // that it is an object before reading members.
  return parseJsonLenient(response.bodyText());
}

BookLookup lookUpBook(const std::string& url, const HttpCancelToken& cancel, const std::atomic<bool>& cancelled) {
  BookLookup lookup;
  const HttpResponse response = blockingGet(url, kLookupTimeout, cancel);
  // The token ends a running request; the flag covers the case where the answer had already
  // arrived when the user cancelled. Both paths return a lookup with `ok` false.
  if (cancelled.load() || response.failed() || response.statusCode != 200) return lookup;
  const auto reply = parseJsonLenient(response.bodyText());
  const Json* books = reply ? DictionaryValues::member(*reply, "bookinfo") : nullptr;
  lookup.ok = reply && reply->is_object() && !reply->empty() && books && books->is_array() && !books->empty();
  // Copied only when `ok` holds, so a caller never finds a partial answer in a failed lookup.
  if (lookup.ok) lookup.reply = *reply;
  return lookup;
}

HttpCancelToken registerMail(const std::string& mail, std::function<void(MailRegistration)> done) {
  const std::string address = "http://" + OpacUserConfigInfo::getWebDomain() +
                              "/apis/user/userPerfect.jspx?regtype=3&userinfo.email=" +
                              GlobalEncoder::URLEncodedString(mail).value_or("");
  return deliveryGet(address, [done = std::move(done)](HttpResponse response) {
    MailRegistration registration;
    if (const auto reply = deliveryReply(response)) {
      registration.replied = true;
      // Without a "result" the default of -1 stays, which keeps a missing result apart from a sent
      // 0.
      if (const Json* result = DictionaryValues::member(*reply, "result")) registration.result = JsonValues::integer(*result);
      if (const Json* error = DictionaryValues::member(*reply, "errorMsg"))
        registration.errorMsg = JsonValues::text(*error).value_or("");
    }
    done(std::move(registration));
  });
}

HttpCancelToken fetchDeliveryLink(const std::string& detailUrl, std::function<void(std::string)> done) {
  return deliveryGet(detailUrl, [done = std::move(done)](HttpResponse response) {
    const auto reply = deliveryReply(response);
    const Json* first = reply ? DictionaryValues::member(*reply, "firsturl") : nullptr;
    // A failed request, an empty object and a missing link all end in the same "", and `done` runs
    // in each case.
    done(first ? JsonValues::text(*first).value_or("") : "");
  });
}

HttpCancelToken fetchVerifyImage(std::function<void(std::vector<uint8_t>)> done) {
  return deliveryGet("http://" + OpacUserConfigInfo::getDeliveryDomain() + "/vImage.jsp?border=no&mobile=3g",
                     [done = std::move(done)](HttpResponse response) {
                       // Must come before the failure check: a cancelled request ends silently,
                       // whereas a failure is reported as an empty picture.
                       if (response.errorCode == NetError::kCancelled) return;
                       if (response.failed() || response.statusCode != 200) return done({});
                       // The response belongs to this callback, so its bytes can be moved out
                       // instead of copied.
                       done(std::move(response.body));
                     });
}

}  // namespace AcademicDetailRequests
