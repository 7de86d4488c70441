#pragma once

#include <cstdint>
#include <string>

#include "app/academic/data/records/videoEntryFields.h"

// One entry of the play history, keyed by what was played (m_series_id).
class recentPlayInfo : public videoEntryFields {
 public:
  std::string m_scoreCount;
  std::string m_playtimes;
  std::string m_date;
  std::string m_abstract;
  int32_t m_current_play = 0;
  int32_t m_current_playtime = 0;
  int32_t m_video_type = 0;
  int64_t dragTime = 0;
};
