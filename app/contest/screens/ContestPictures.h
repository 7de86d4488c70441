#pragma once

#include <functional>
#include <memory>
#include <string>

class UIImage;

// The pictures of the contest's entries, for its views.
class ContestPictures {
 public:
  // The picture at `pictureUrl` in `size` (ContestRequests::pictureAddress) from the
  // image cache, else fetched (only a 200 with a body counts) and kept there, off the
  // main thread; `done` gets it, or nothing, on the main thread unless `owner` is gone.
  using Done = std::function<void(std::shared_ptr<UIImage>)>;
  static void load(const std::string& pictureUrl, const char* size, std::weak_ptr<void> owner, Done done);
};
