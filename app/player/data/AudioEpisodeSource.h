#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class videoInfo;

// The episodes of a subscribed audio-book source on the user service, a page of 25
// at a time (the signed GET of the audio-list reader).
class AudioEpisodeSource {
 public:
  static constexpr const char* kItemsPath = "/apis/scribe/getScribeAudioItems";

  // One page of the source's episodes, with the source's page count.
  struct Page {
    std::vector<std::shared_ptr<videoInfo>> episodes;
    int64_t pageCount = 0;
  };
  // Blocking, off the main thread: nothing when the request failed or without a source id.
  static std::optional<Page> getScribeAudioItems(const std::string& siteUUID, int64_t page);
  // The signed address of one page.
  static std::string itemsURL(const std::string& siteUUID, int64_t page);
};
