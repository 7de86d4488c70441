#pragma once

#include <cstdint>
#include <string>

// What an episode and a play-history entry both say of a video: its series, names,
// speaker, subject, files and addresses, its score and its counts.
class videoEntryFields {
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
  std::string m_download_url;
  std::string m_m3u8_url;
  bool m_if_free = false;
  int64_t m_play_times = 0;
  int64_t m_download_times = 0;
  int64_t m_score_times = 0;
};
