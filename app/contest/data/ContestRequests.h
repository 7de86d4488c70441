#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

class ContestPageInfo;

// What one contest call brought back, on the main thread.
struct ContestReply {
  bool received = false;  // a reply came and was read (it may hold nothing)
  std::vector<std::shared_ptr<ContestPageInfo>> entries;
  int64_t total = 0;           // "allCount" of an entry list
  Json action = Json::object();  // the reply of a vote or a deletion
};

// The contest's calls: plain GETs with the login cookies to the mobile-site host,
// paths below "/apis/activity/", read by the older request-and-parse path on a
// thread of their own; the reply comes back on the main thread.
class ContestRequests {
 public:
  static constexpr int kPageSize = 15;

  static std::string address(const std::string& pathAndQuery);
  static std::string newPosters(int64_t page);
  static std::string superPosters();
  static std::string searchPosters(const std::string& word, int64_t page);
  static std::string addGoodPoster(const std::string& posterId);
  static constexpr int kMyPageSize = 10;
  static std::string myPosters(int64_t page);
  static std::string delMyPoster(const std::string& posterId);

  // Runs the call off the main thread; `done` runs on the main thread unless
  // `owner` is gone by then.
  using Done = std::function<void(ContestReply)>;
  static void fetch(const std::string& address, std::weak_ptr<void> owner, Done done);
  // The call itself, blocking (what fetch runs on its thread).
  static ContestReply fetchNow(const std::string& address);

  // A picture address with its size word ("small", "mid", "big") in place of "{type}".
  static std::string pictureAddress(const std::string& pictureUrl, const char* size);
  // The bytes of a picture: a 200 with a body, else none. `pictureBytesNow` blocks;
  // `fetchPicture` answers on the main queue, with nothing for any other answer, a
  // failure or a cancel.
  static std::vector<uint8_t> pictureBytesNow(const std::string& address);
  using PictureDone = std::function<void(std::optional<std::vector<uint8_t>>)>;
  static HttpCancelToken fetchPicture(const std::string& address, PictureDone done);
};
