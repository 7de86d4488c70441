#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A video series: the hit of an academic video search.
class seriesInfo {
 public:
  std::string m_score;
  std::string m_scoreCount;
  std::string m_series_id;
  std::string m_video_name;
  std::string m_image_url;
  std::string m_key_speaker;
  std::string m_subject;
  std::string m_playtimes;
  std::string m_date;
  std::string m_abstract;
  int32_t m_nType = 0;
  std::vector<uint8_t> m_cover_data;
};
