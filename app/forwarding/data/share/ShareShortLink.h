#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/forwarding/data/share/ShareConnection.h"

// The short link of a shared item, asked of the mobile-site API host with the item's
// query (its `extraInfor`, the product and share ids appended), and the post text cut
// to fit a Weibo post with that link. At most one request runs: a new one replaces it.
class ShareShortLink {
 public:
  static constexpr const char* kShortLinkPath = "/apis/other/getUrlHandle.jspx";
  static constexpr const char* kShortLinkTargetPath = "/url.ht";
  // A Weibo post's length with its link, in UTF-16 units (one blank between).
  static constexpr size_t kMaxShareLength = 139;

  // The text and the link as one post of kMaxShareLength units at most, the text cut
  // at its end; a text that holds the link already stays.
  static std::string cutPostText(const std::string& text, const std::string& link);
  // `extra` with the product and share ids appended (each encoded) unless present.
  static std::string addingProductFields(const std::string& extra, const std::string& productId,
                                         const std::string& shareId);
  // The mobile-site API host of the short links (a setting, plain HTTP).
  static std::string shortLinkHost();
  // The request's address on `host` for the item's query `extra`, which the host
  // encoded itself: it goes as it stands.
  static std::string shortLinkRequestURL(const std::string& host, const std::string& extra);
  // The short link of an answer (status and body), nothing when it does not count.
  static std::optional<std::string> shortLinkFromAnswer(const std::string& host, int status, const std::string& body);

  // Asks `host` for the link of `extra`; `done` gets it (nothing when none came) on
  // the main queue, never after `cancel` or the part's end.
  void start(const std::string& host, const std::string& extra, std::function<void(std::optional<std::string>)> done);
  void cancel() { request_.cancel(); }
  bool isRunning() const { return request_.isRunning(); }

 private:
  ShareConnection request_;
};
