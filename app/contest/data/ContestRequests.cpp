#include "app/contest/data/ContestRequests.h"

#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/replies/jsonParser.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "app/foundation/GlobalEncoder.h"

std::string ContestRequests::address(const std::string& pathAndQuery) {
  return "http://" + OpacUserConfigInfo::getWebDomain() + "/apis/activity/" + pathAndQuery;
}

std::string ContestRequests::newPosters(int64_t page) {
  return address("newPosters.jspx?page=" + std::to_string(page) + "&pageSize=" + std::to_string(kPageSize));
}

std::string ContestRequests::superPosters() {
  return address("superPosters.jspx?page=1&pageSize=" + std::to_string(kPageSize));
}

std::string ContestRequests::searchPosters(const std::string& word, int64_t page) {
  return address("searchPosters.jspx?sw=" + GlobalEncoder::URLEncodedBytes(word) + "&page=" + std::to_string(page) +
                 "&pageSize=" + std::to_string(kPageSize));
}

std::string ContestRequests::addGoodPoster(const std::string& posterId) {
  return address("addGoodPoster.jspx?posterId=" + GlobalEncoder::URLEncodedBytes(posterId));
}

std::string ContestRequests::myPosters(int64_t page) {
  return address("myPosters.jspx?page=" + std::to_string(page) + "&pageSize=" + std::to_string(kMyPageSize));
}

std::string ContestRequests::delMyPoster(const std::string& posterId) {
  return address("delMyPoster.jspx?id=" + GlobalEncoder::URLEncodedBytes(posterId));
}

ContestReply ContestRequests::fetchNow(const std::string& url) {
  jsonParser parser;
  parser.setRequestUrl(url);
  ContestReply reply;
  if (parser.parse() != 0) return reply;
  reply.received = true;
  reply.total = parser.totalResultPages();
  for (const ParsedItem& item : parser.infoArray()) {
    if (const auto* entry = std::get_if<std::shared_ptr<ContestPageInfo>>(&item)) {
      reply.entries.push_back(*entry);
    } else if (const auto* value = std::get_if<Json>(&item); value && reply.action.empty()) {
      reply.action = *value;
    }
  }
  return reply;
}

void ContestRequests::fetch(const std::string& url, std::weak_ptr<void> owner, Done done) {
  MainQueueReply::run(
      DispatchQueue::global(), std::move(owner), [url] { return fetchNow(url); },
      [done = std::move(done)](ContestReply reply) { done(std::move(reply)); });
}

std::string ContestRequests::pictureAddress(const std::string& pictureUrl, const char* size) {
  return Strings::replaceAll(pictureUrl, "{type}", size);
}

std::vector<uint8_t> ContestRequests::pictureBytesNow(const std::string& address) {
  HttpResponse response = HttpClient::shared().send(HttpRequest(address));
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return {};
  return std::move(response.body);
}

HttpCancelToken ContestRequests::fetchPicture(const std::string& address, PictureDone done) {
  return HttpClient::shared().sendAsync(HttpRequest(address), [done = std::move(done)](HttpResponse response) {
    if (!response.succeeded()) return done(std::nullopt);
    done(std::move(response.body));
  });
}
