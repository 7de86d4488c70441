#include "app/webapp/data/WebPageTrust.h"

#include "app/foundation/ServiceHosts.h"
#include "platform/net/HttpUrl.h"

namespace web_page_trust_detail {

bool hostMatches(const std::string& host, const std::string& trusted) {
  if (trusted.empty()) return false;
  if (host == trusted) return true;
  return host.size() > trusted.size() && host.compare(host.size() - trusted.size(), trusted.size(), trusted) == 0 &&
         host[host.size() - trusted.size() - 1] == '.';
}

}  // namespace web_page_trust_detail

bool WebPageTrust::matches(const std::string& pageUrl, const std::string& trustedBase) {
  auto page = HttpUrl::parse(pageUrl);
  auto trusted = HttpUrl::parse(trustedBase);
  if (!page || !trusted) return false;
  return page->scheme == trusted->scheme && page->port == trusted->port &&
         web_page_trust_detail::hostMatches(page->host, trusted->host);
}

bool WebPageTrust::isServiceHost(const std::string& pageUrl) {
  for (const auto& base : ServiceHosts::allHosts())
    if (matches(pageUrl, base)) return true;
  return false;
}

void WebPageTrust::addTrustedLink(const std::string& link) {
  if (HttpUrl::parse(link)) links_.push_back(link);
}

void WebPageTrust::addOfflineFolder(const std::string& folderUrl, const std::string& link) {
  if (folderUrl.rfind("file:///", 0) != 0 || folderUrl.back() != '/' || !HttpUrl::parse(link)) return;
  offlineFolders_.emplace_back(folderUrl, link);
}

bool WebPageTrust::isTrusted(const std::string& pageUrl) const {
  for (const auto& [folder, link] : offlineFolders_) {
    if (pageUrl.rfind(folder, 0) == 0 && pageUrl.find("/../") == std::string::npos) return isTrusted(link);
  }
  for (const auto& link : links_)
    if (matches(pageUrl, link)) return true;
  return isServiceHost(pageUrl);
}
