/*
 * Collects the videos played during a chapter study and later writes them to the player's play
 * list. Adding moves a repeated video to the end, so saving writes them in order of last play.
 */
#include "app/course/data/study/ChapterPlayedVideos.h"

#include <iterator>

#include "app/academic/records/recentPlayInfo.h"
#include "app/academic/records/videoInfo.h"
#include "app/academic/store/fvVideoSqlite.h"
#include "platform/core/Format.h"

void ChapterPlayedVideos::addPlayedVideo(const std::shared_ptr<videoInfo>& video) {
  for (auto it = videoInfoArray_.rbegin(); it != videoInfoArray_.rend(); ++it) {
    if ((*it)->m_series_id == video->m_series_id && (*it)->m_video_id == video->m_video_id) {
      // A reverse iterator's base() is one element further on, so the step by next is needed to
      // erase the match itself.
      videoInfoArray_.erase(std::next(it).base());
      break;
    }
  }
  videoInfoArray_.push_back(video);
}

void ChapterPlayedVideos::saveToPlayList() {
  fvVideoSqlite store;
  store.createFVVideoSqlite();
  store.createTablePlayList();
  for (const auto& video : videoInfoArray_) {
    // Checked before each write: at 20 rows nothing is deleted, at 21 the row with the lowest
    // rowid goes first.
    if (store.countInTable("play_list") > kPlayListLimit) store.DeleteTheRecordWithMinRowid();
    recentPlayInfo record;
    record.m_video_id = video->m_video_id;
    record.m_current_playtime = 0;
    record.m_m3u8_url = video->m_m3u8_url;
    record.m_series_id = stringWithFormat("%@_webappVideo", video->m_series_id);
    record.dragTime = 0;
    store.saveInforToPlayList(record);
  }
  videoInfoArray_.clear();
}
