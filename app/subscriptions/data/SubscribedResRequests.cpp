/*
 * Signs, sends and reads the requests for resource lists, rights, the market, the user's books and
 * the guest list. An address is signed from a base and a query, send makes one blocking call, and
 * the status and JSON shape are checked before list data is taken. readRights, readMarket and
 * readBooks need just a status and a body, so they can be run without a network; readSigned joins
 * them to a request. askRights is the one call here that moves the wait to another queue.
 */
#include "app/subscriptions/data/SubscribedResRequests.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/QMBookInfoParser.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"

namespace SubscribedResRequests {
namespace {

// The signed address of `base` with `query`, "" when none could be made.
std::string signedAddress(const std::string& base, const Json& query) {
  return BaseAppConfigInfo::getApiURLWithBaseURLString(base, query, BaseApi::requestToken(), BaseApi::requestKey(),
                                                       true)
      .value_or("");
}

HttpResponse send(const std::string& address) {
  HttpRequest request(address);
  request.setTimeout(kTimeout);
  return HttpClient::shared().send(request);
}

// The answer of a signed GET of `path` on the apps host read by `read(status, body)`;
// the reader's empty answer when the transfer failed.
template <class Read>
auto readSigned(const std::string& path, const Json& query, Read read) {
  // The answer type is taken from `read` by an unevaluated call, so a failed transfer yields a
  // value-initialised answer without running the reader.
  const HttpResponse response = send(signedAddress(ServiceHosts::appsHost() + path, query));
  using Answer = decltype(read(int64_t(), std::string()));
  return response.failed() ? Answer{} : read(response.statusCode, response.bodyText());
}

}  // namespace

// Only a "result" of 1 gives true. A refusal carries the service's errorMsg, or "" when that is
// missing or no text; a bad status or an unreadable body gives a default Rights.
Rights readRights(int64_t status, const std::string& body) {
  if (status != 200 || body.empty()) return {};
  const auto reply = parseJsonLenient(body);
  if (!reply || !reply->is_object()) return {};
  const Json* result = DictionaryValues::member(*reply, "result");
  if (result && JsonValues::integer(*result) == 1) return {true, ""};
  const Json* message = DictionaryValues::member(*reply, "errorMsg");
  return {false, message && message->is_string() ? message->get<std::string>() : std::string()};
}

Rights checkRights(const std::string& cataid, const std::string& key) {
  return readSigned(kRightsPath, Json{{"cataid", cataid}, {"key", key}}, readRights);
}

void askRights(const std::string& cataid, const std::string& key, std::function<void(Rights)> done) {
  // checkRights blocks, so it runs on the global queue. The strings are captured by value because
  // the references may be dead by the time the work starts.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [cataid, key] { return checkRights(cataid, key); },
      std::move(done));
}

ResListAnswer getResList(const std::string& path, const Json& query) {
  const std::string address = signedAddress(ServiceHosts::appsHost() + path, query);
  ResListAnswer answer;
  if (address.empty()) return answer;
  const HttpResponse response = send(address);
  if (response.failed() || response.statusCode != 200) return answer;
  const std::string body = response.bodyText();
  if (body.empty()) return answer;
  const auto reply = parseJsonLenient(body);
  if (!reply || !reply->is_object()) return answer;
  const Json* result = DictionaryValues::member(*reply, "result");
  if (result && JsonValues::integer(*result) == 1) {
    answer.ok = true;
    // The parsers read the raw body again; the JSON parsed above serves to check the result first.
    // A missing stamp becomes "".
    answer.items = QMResParser::parserResInfoInJsonString(body);
    answer.stamp = QMResParser::parseLastRequestTimeInfoInJsonString(body).value_or("");
  } else if (const Json* message = DictionaryValues::member(*reply, "errorMsg"); message && message->is_string()) {
    answer.errorMsg = message->get<std::string>();
  }
  return answer;
}

// Unlike the other readers, this one looks at no "result"; a body without a "channelList" array
// gives an empty list, just as a failure does. Entries that can't be parsed are dropped.
std::vector<std::shared_ptr<QMResInfo>> readMarket(int64_t status, const std::string& body) {
  std::vector<std::shared_ptr<QMResInfo>> entries;
  if (status != 200 || body.empty()) return entries;
  const auto reply = parseJsonLenient(body);
  const Json* list = reply && reply->is_object() ? DictionaryValues::member(*reply, "channelList") : nullptr;
  if (!list || !list->is_array()) return entries;
  for (const Json& entry : *list) {
    if (auto res = QMResParser::parserQMRexInfoInDictInfo(entry)) entries.push_back(std::move(res));
  }
  return entries;
}

std::vector<std::shared_ptr<QMResInfo>> getMarket(const Json& query) {
  return readSigned(kMarketPath, query, readMarket);
}

BooksAnswer readBooks(int64_t status, const std::string& body) {
  // A status other than 200 or an unreadable body is a failure, not an empty shelf.
  BooksAnswer answer;
  answer.result = 0;
  if (status != 200 || body.empty()) return answer;
  const auto reply = parseJsonLenient(body);
  if (!reply || !reply->is_object()) return answer;
  const Json* result = DictionaryValues::member(*reply, "result");
  answer.result = result ? JsonValues::integer(*result) : 0;
  const Json* msg = DictionaryValues::member(*reply, "msg");
  // With a result of 1 and no "msg" array the answer still reads as a success, with no books; with
  // another result the books stay empty and the number is handed on.
  if (answer.result != 1 || !msg || !msg->is_array()) return answer;
  for (const Json& item : *msg) {
    const Json* content = DictionaryValues::member(item, "content");
    const Json* key = DictionaryValues::member(item, "key");
    // An entry needs both a content object and a key of at least one character, since the origin
    // is read from the key below; others are skipped without failing the whole list.
    if (!content || !content->is_object() || !key || !key->is_string() || key->get<std::string>().empty()) continue;
    // Only the key's first character names the book's origin.
    const int64_t source = Strings::integerValue(key->get<std::string>().substr(0, 1));
    auto book = QMBookInfoParser::parserBookInfoInDict(*content, source);
    if (book && !book->m_fvid.empty()) answer.books.push_back(std::move(book));
  }
  return answer;
}

BooksAnswer getUserBooks(const std::string& uid) {
  return readSigned(kBooksPath, Json{{"uid", uid}, {"pageSize", "32767"}, {"cpage", "1"}}, readBooks);
}

int64_t resultOf(const std::string& reply) {
  const Json answer = parseJsonLenient(reply).value_or(Json::object());
  return answer.is_object() ? DictionaryValues::integer(answer, "result") : 0;
}

std::optional<GuestAnswer> getGuestList() {
  const Json params{{"productId", BaseAppConfigInfo::getProductIDString()},
                    {"version", BaseAppConfigInfo::getProductVersion()},
                    {"clientType", "4"}};
  const auto url = BaseAppConfigInfo::getApiURLWithBaseURLString(
      ServiceHosts::urlForKey(ServiceHosts::kAppsHostKey, kGuestListPath), params, BaseApi::requestToken(),
      BaseApi::requestKey(), true);
  // nullopt means that no address could be made and nothing was sent; after a request the caller
  // gets a GuestAnswer even when the transfer failed.
  if (!url) return std::nullopt;
  const HttpResponse response = send(*url);
  const std::string body = response.bodyText();
  // The control info is read whatever the status or result. The list is read only on status 200
  // with result 1 and otherwise stays nullopt, which differs from an empty list.
  auto controls = QMResParser::parserControlInfoInJsonString(body);
  std::optional<std::vector<std::shared_ptr<QMResInfo>>> list;
  if (response.statusCode == 200 && !body.empty() && resultOf(body) == 1)
    list = QMResParser::parserResInfoInJsonString(body);
  return GuestAnswer(std::move(controls), std::move(list));
}

}  // namespace SubscribedResRequests
