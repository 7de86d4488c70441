#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class rssSiteInfo;

// The covers of the media shelf's web-reading sources: the address of a source's
// latest cover on the content host and its download into the local cover file.
// Class-level operations; each blocks (call them on a background queue).
class MediaShelfCovers {
 public:
  static constexpr const char* kCoverPath = "/rss/channelNewCover.jspx";
  static constexpr const char* kContentHostKey = "contentHost";

  // The last "iphcover" of the source's cover list; "" for a source that is not
  // a web-reading one or a list without covers.
  static std::string latestCoverAddress(const rssSiteInfo& site);
  // Downloads the latest cover and replaces the file at `path` in one step when
  // `isPicture` takes the bytes of a status-200 answer. Whether it did.
  static bool download(const rssSiteInfo& site, const std::string& path,
                       const std::function<bool(const std::vector<uint8_t>&)>& isPicture);
};
