#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpCancelToken.h"

class UIImageView;

// The thumbnails of the topic rows. An address on the image host is asked on its
// mirror; a picture in the shared image cache is set at once; otherwise the tile
// shows the placeholder on grey and a GET (20 s) loads the picture, which is
// scaled down to the tile's pixels when larger, cached and set on the main queue.
// A failed, refused or non-picture answer leaves the placeholder; the decoders'
// pixel limits are checked from the header before anything is decoded. Main
// thread only.
class TopicThumbnailRequests {
 public:
  static constexpr double kTimeoutSeconds = 20;
  static constexpr long kPlaceholderTag = 10001;
  static constexpr double kPlaceholderSide = 22;
  static constexpr const char* kPlaceholderImage = "group_topic_image_placeholder.png";

  TopicThumbnailRequests() = default;
  ~TopicThumbnailRequests();
  TopicThumbnailRequests(const TopicThumbnailRequests&) = delete;
  TopicThumbnailRequests& operator=(const TopicThumbnailRequests&) = delete;

  // Loads the picture of `address` into the tile, which keeps its frame from now on.
  void load(UIImageView& tile, const std::string& address);
  // Cancels every request that has not completed; its answer is dropped.
  void cancelAll();
  // Every request started so far (completed ones too).
  size_t count() const { return requests_.size(); }
  // Requests whose answer is neither set into its tile nor dropped yet.
  size_t unsettled() const;
  // The same, of every row's thumbnails: what a picture of the screen waits for.
  static size_t unsettledEverywhere();

 private:
  struct Request {
    HttpCancelToken cancel;
    std::shared_ptr<bool> settled;
  };
  std::vector<Request> requests_;
};
