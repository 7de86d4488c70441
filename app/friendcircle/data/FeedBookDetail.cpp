/*
 * Fetches one book detail synchronously and turns it into a record, giving up with a null pointer
 * at the first stage that fails.
 */
#include "app/friendcircle/data/FeedBookDetail.h"

#include "app/foundation/state/QMBookInfoParser.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/net/HttpClient.h"

namespace FeedBookDetail {

std::shared_ptr<book_info> load(const std::string& url) {
  HttpRequest request(url);
  request.setTimeout(kTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty()) return nullptr;
  const auto json = parseJsonLenient(response.bodyText());
  // Parsed text may still be an array or a plain value, which the parser below cannot take.
  if (!json || !json->is_object()) return nullptr;
  return QMBookInfoParser::parserBookInfoInDict(*json, 2);
}

}  // namespace FeedBookDetail
