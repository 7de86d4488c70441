#pragma once

#include <cstdint>
#include <string>

// One episode: a catalogue episode, a downloaded video, an open-class or course video.
class videoInfo {
 public:
  std::string m_series_id;
  std::string m_video_id;
  std::string m_video_name;
  std::string m_cover_name;
  std::string m_key_speaker;
  std::string m_subject;
  std::string m_subject_id;
  std::string m_video_file_name;
  std::string m_fvid;
  std::string m_rzid;
  std::string m_series_name;
  std::string m_video_abstract;
  std::string m_remote_cover_url;
  std::string m_score;
  std::string m_m3u8_url;
  bool m_if_free = false;
  int64_t m_play_times = 0;
  int64_t m_download_times = 0;
  int64_t m_score_times = 0;
  int32_t m_video_price = 0;
  std::string m_download_url;
  int64_t m_downloaded_size = 0;
  int64_t m_total_size = 0;
  int32_t m_download_status = 0;  // 0 none, 1 queued, 2 paused, 3 complete, 4 failed
  float m_download_progress = 0.0f;
  int64_t index = 0;
  int64_t m_current_playtime = 0;
  int64_t m_dragTime = 0;
};
