#pragma once

#include <cstdint>

#include "app/academic/data/records/videoEntryFields.h"

// One episode: a catalogue episode, a downloaded video, an open-class or course video.
class videoInfo : public videoEntryFields {
 public:
  int32_t m_video_price = 0;
  int64_t m_downloaded_size = 0;
  int64_t m_total_size = 0;
  int32_t m_download_status = 0;  // 0 none, 1 queued, 2 paused, 3 complete, 4 failed
  float m_download_progress = 0.0f;
  int64_t index = 0;
  int64_t m_current_playtime = 0;
  int64_t m_dragTime = 0;
};
