/*
 * Writes a course video request as flat JSON, the episode's fields beside the course settings,
 * with the entries of playCdnArray as objects in their original order. Without a video the texts
 * go out empty and the times as 0.
 */
#include "app/player/data/records/CourseVideoPlay.h"

Json CourseVideoPlayRequest::toJson() const {
  Json lines = Json::array();
  for (const CdnInfo& line : course.playCdnArray)
    lines.push_back({{"cdnLine", line.cdnLine}, {"cdnPx", line.cdnPx}, {"cdnUrl", line.cdnUrl}});
  return Json{{"videoId", video ? video->m_video_id : ""},
              {"seriesId", video ? video->m_series_id : ""},
              {"playUrl", video ? video->m_m3u8_url : ""},
              {"playtime", video ? video->m_current_playtime : 0},
              {"dragTime", video ? video->m_dragTime : 0},
              {"isCanDrag", course.isCanDrag},
              {"cdnArray", lines},
              {"ViedoMid", course.subTitlesMID},
              {"testPageurl", course.testPageURL}};
}
