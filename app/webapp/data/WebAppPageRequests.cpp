#include "app/webapp/data/WebAppPageRequests.h"

#include <string_view>
#include <utility>

#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/state/QMBookInfoParser.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "platform/core/Base64.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"

namespace WebAppPageRequests {
namespace {

std::string integerText(const Json& dict, const std::string& key) {
  return std::to_string(DictionaryValues::integer(dict, key));
}

bool usable(const HttpResponse& response) {
  return !response.failed() && response.statusCode == 200 && !response.body.empty();
}

}  // namespace

HttpCancelToken fetchPicture(const std::string& link, std::function<void(std::vector<uint8_t>)> done) {
  return HttpClient::shared().sendAsync(HttpRequest(link), [done = std::move(done)](HttpResponse response) {
    if (usable(response)) done(std::move(response.body));
  });
}

std::optional<rssNewsInfo> newsOfReply(bool failed, int64_t status, const std::string& body, bool newspaper,
                                       const std::string& source) {
  if (failed || status != 200 || body.empty()) return std::nullopt;
  const auto reply = parseJsonLenient(body);
  if (!reply || !reply->is_object() || DictionaryValues::integer(*reply, "result") != 1) return std::nullopt;
  const Json* msg = DictionaryValues::present(*reply, "msg");
  if (!msg || !msg->is_object()) return std::nullopt;
  rssNewsInfo news;
  news.newsTitle = DictionaryValues::text(*msg, "title");
  news.newsCover = DictionaryValues::text(*msg, "iphcover");
  news.newsLink = DictionaryValues::text(*msg, "infoUrl");
  news.newsPubDate = DictionaryValues::text(*msg, "pubDate");
  if (newspaper) {
    news.newsAbastract = "　　" + Strings::trimWhitespaceAndNewlines(DictionaryValues::text(*msg, "description"));
    news.newsID = DictionaryValues::text(*msg, "id");
    news.siteID = integerText(*msg, "newsid");
    news.siteType = 1;
  } else {
    news.newsAbastract = DictionaryValues::text(*msg, "description");
    news.newsID = integerText(*msg, "id");
    news.siteID = DictionaryValues::text(*msg, "chnlUuid");
    news.newsOwner = DictionaryValues::text(*msg, "author");
    news.siteType = 0;
  }
  news.interfaceFlag = 0;
  news.type = 0;
  news.originateFrom = source;
  return news;
}

HttpCancelToken fetchNewsItem(const Json& userInfo, bool newspaper, const std::string& source,
                              std::function<void(std::optional<rssNewsInfo>)> done) {
  QueryBuilder query;
  if (newspaper) {
    query.add("rzid", DictionaryValues::text(userInfo, "rzid")).add("id", DictionaryValues::text(userInfo, "newsId"));
    query.addRaw("noContent", "true");
  } else {
    query.add("siteID", DictionaryValues::text(userInfo, "siteId")).add("id", DictionaryValues::text(userInfo, "newsId"));
  }
  const std::string url = "http://" + OpacUserConfigInfo::getWebDomain() +
                          (newspaper ? kNewspaperItemPath : kNewsItemPath) + "?" + query.text();
  HttpRequest request(url);
  request.setTimeout(kNewsTimeout);
  return HttpClient::shared().sendAsync(request, [done = std::move(done), newspaper, source](HttpResponse response) {
    done(newsOfReply(response.failed(), response.statusCode, response.bodyText(), newspaper, source));
  });
}

HttpCancelToken fetchBookDetail(const std::string& url, std::function<void(std::shared_ptr<book_info>)> done) {
  HttpRequest request(url);
  request.setTimeout(kDetailTimeout);
  return HttpClient::shared().sendAsync(request, [done = std::move(done)](HttpResponse response) {
    std::shared_ptr<book_info> book;
    if (usable(response)) {
      const auto reply = parseJsonLenient(response.bodyText());
      if (reply) book = QMBookInfoParser::parserBookInfoInDict(*reply, QMBookInfoParser::kSearchDetail);
    }
    done(std::move(book));
  });
}

Json fetchFileRecord(const std::string& url) {
  HttpRequest request(url);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.failed() || response.statusCode != 200) return Json();
  return Json{{"type", response.mimeType()}, {"name", ""}, {"data", Base64::encode(response.body)}};
}

bool downloadIcon(const std::string& address, const std::string& path, double timeoutSeconds,
                  const std::function<bool(const std::vector<uint8_t>&)>& isPicture) {
  if (address.empty()) return false;
  HttpRequest request(address);
  request.setTimeout(timeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty() || !isPicture(response.body)) return false;
  return PrivateFile::writeAtomically(
      path, std::string_view(reinterpret_cast<const char*>(response.body.data()), response.body.size()));
}

}  // namespace WebAppPageRequests
