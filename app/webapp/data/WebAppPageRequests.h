#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

class book_info;
class rssNewsInfo;

// The fetches the web-app host makes for its pages' commands: the pictures of
// the title bar's buttons, a news item, a book's detail from a page link, a file
// a page hands over by its address and a launcher icon. The asynchronous ones
// send on a global queue and answer on the main queue; their token cancels them
// (a cancelled fetch does not answer).
namespace WebAppPageRequests {
constexpr const char* kNewsItemPath = "/apis/rss/rssChannelItemInfo.jspx";
constexpr const char* kNewspaperItemPath = "/apis/newspaper/getDetailContent.jspx";
constexpr double kNewsTimeout = 15;
constexpr double kDetailTimeout = 15;

// The bytes at `link`, answered only for status 200 and a body.
HttpCancelToken fetchPicture(const std::string& link, std::function<void(std::vector<uint8_t>)> done);

// The news item of a page (newspaper: "rzid" and "newsId", else "siteId" and
// "newsId") on the web domain; the item of a reply with "result" 1 and a "msg"
// dictionary, its "originateFrom" `source`, else nothing.
HttpCancelToken fetchNewsItem(const Json& userInfo, bool newspaper, const std::string& source,
                              std::function<void(std::optional<rssNewsInfo>)> done);
// The item of one reply (see fetchNewsItem); nothing for a failed transfer.
std::optional<rssNewsInfo> newsOfReply(bool failed, int64_t status, const std::string& body, bool newspaper,
                                       const std::string& source);

// The book of a detail link (the search detail's form), null when none came.
HttpCancelToken fetchBookDetail(const std::string& url, std::function<void(std::shared_ptr<book_info>)> done);

// Blocking: the file at `url` as the page reads it ({"type", "name" "", "data" in
// Base64}), null for a failed transfer or a status other than 200.
Json fetchFileRecord(const std::string& url);

// Blocking: fetches the icon at `address` within `timeoutSeconds` and writes it
// atomically to `path` when `isPicture` takes the bytes of a status-200 answer.
bool downloadIcon(const std::string& address, const std::string& path, double timeoutSeconds,
                  const std::function<bool(const std::vector<uint8_t>&)>& isPicture);
}  // namespace WebAppPageRequests
