/*
 * Looks up a book in the catalogue of the user's library over HTTP. `find` builds the address with
 * `url` on the calling thread, runs the blocking `fetch` on a background queue and gives the
 * parsed book to `done`.
 */
#include "app/group/data/SectionBookLookup.h"

#include <utility>

#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/state/QMBookInfoParser.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/QueryBuilder.h"

std::string SectionBookLookup::url(const std::string& domain, const std::string& bookId, const std::string& unitId,
                                   const std::string& key) {
  QueryBuilder query;
  query.add("json", "mjson").add("rzNumber", bookId).add("unitid", unitId).add("d", key);
  // The domain is joined as it is, without escaping, so it must come without a scheme or a
  // trailing slash.
  return query.appendedTo("http://" + domain + kPath);
}

std::shared_ptr<book_info> SectionBookLookup::fetch(const std::string& address) {
  HttpRequest request(address);
  request.setTimeout(kTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(std::move(request));
  // Another status or an empty body counts as no book, and the parser is not asked.
  if (response.statusCode != 200 || response.body.empty()) return nullptr;
  const auto json = parseJsonLenient(response.bodyText());
  return json ? QMBookInfoParser::parserBookInfoInDict(*json, 2) : nullptr;
}

void SectionBookLookup::find(std::weak_ptr<void> guard, const std::string& bookId, const std::string& key,
                             std::function<void(std::shared_ptr<book_info>)> done) {
  // Built before the work is queued, so the request keeps the library of the moment of the call.
  const std::string address =
      url(OpacUserConfigInfo::getBookDomain(), bookId, OpacUserConfigInfo::getFacilityIDString(), key);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), std::move(guard),
      [address]() -> std::shared_ptr<book_info> { return fetch(address); },
      [done = std::move(done)](std::shared_ptr<book_info> book) {
        if (done) done(std::move(book));
      });
}
