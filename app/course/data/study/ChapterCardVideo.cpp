/*
 * Turns the data of a card page's video into what the player needs and reports progress back to
 * the service. The page's info first becomes a play dictionary, which playRequest then merges with
 * the position stored in the play list. The info itself travels along as "videoSubmitInfo", and
 * sendReport later reads the report address and job data from it. Reports share atomic counters,
 * while effects on the page and notifications go through onMain.
 */
#include "app/course/data/study/ChapterCardVideo.h"

#include <algorithm>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/course/data/study/CardValues.h"
#include "app/course/data/service/CourseApi.h"
#include "platform/core/Format.h"
#include "platform/core/JsonScriptLiteral.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"

namespace ChapterCardVideo {

std::vector<CdnInfo> cdnLinesOf(const Json& info, int64_t nowSeconds) {
  using namespace CardValues;
  std::vector<CdnInfo> lines;
  const Json* list = cardValue(info, "cdn");
  if (!list || !list->is_array()) return lines;
  for (const Json& entry : *list) {
    if (!entry.is_object()) continue;
    CdnInfo line;
    line.cdnName = cardDecoded(entry, "name");
    line.cdnNetWorkType = cardInteger(entry, "networkType");
    line.cdnResolution = cardInteger(entry, "resolution");
    if (cardValue(entry, "px")) line.cdnPx = cardDecoded(entry, "px");
    if (cardValue(entry, "line")) line.cdnLine = cardDecoded(entry, "line");
    const std::string url = cardText(entry, "url");
    // The time is appended with whichever separator the address still needs: at 100, "a.m3u8"
    // becomes "a.m3u8?_rd={100}" and "a?x=1" becomes "a?x=1&_rd={100}". The braces stay in the
    // address.
    line.cdnUrl = url + (url.find('?') == std::string::npos ? "?_rd={%@}" : "&_rd={%@}");
    line.cdnUrl = stringWithFormat(line.cdnUrl, stringWithFormat("%lld", static_cast<long long>(nowSeconds)));
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<Json> playDictionaryWithUserInfo(const Json& info, int64_t nowSeconds) {
  using namespace CardValues;
  const auto lines = cdnLinesOf(info, nowSeconds);
  // The first CDN line decides the address; the plain "http" one is read only when there are no
  // lines.
  const std::string playUrl = lines.empty() ? cardText(info, "http") : lines.front().cdnUrl;
  if (playUrl.empty()) return std::nullopt;
  int64_t duration = cardInteger(info, "duration");
  const std::string vbegin = cardText(info, "vbegin"), vend = cardText(info, "vend");
  // A clip lasts from vbegin to vend, so 30 and 90 give 60 whatever duration the page named. Both
  // ends must be present, otherwise the page's duration stands.
  if (!vbegin.empty() && !vend.empty()) duration = Strings::integerValue(vend) - Strings::integerValue(vbegin);
  const int64_t playTime = cardInteger(info, "playTime");
  const int64_t fastforward = cardInteger(info, "fastforward");
  Json lineList = Json::array(), pxNames = Json::array(), lineNames = Json::array();
  for (const CdnInfo& line : lines) {
    lineList.push_back({{"cdnName", line.cdnName}, {"cdnNetWorkType", line.cdnNetWorkType},
                        {"cdnResolution", line.cdnResolution}, {"cdnUrl", line.cdnUrl},
                        {"cdnPx", line.cdnPx}, {"cdnLine", line.cdnLine}});
    // Names are collected once each, in order of first appearance, and empty ones are skipped:
    // lines with 720, 480 and 720 give [720, 480].
    if (!line.cdnPx.empty() && std::find(pxNames.begin(), pxNames.end(), Json(line.cdnPx)) == pxNames.end())
      pxNames.push_back(line.cdnPx);
    if (!line.cdnLine.empty() && std::find(lineNames.begin(), lineNames.end(), Json(line.cdnLine)) == lineNames.end())
      lineNames.push_back(line.cdnLine);
  }
  // A saved position counts only while more than 10 s remain: of 100 s, 89 is kept and 90 starts
  // at 0. A positive fastforward opens the whole duration for dragging, otherwise headOffset is
  // the limit. fastforward is stored as text because playRequest compares it with "0".
  Json play = {{"playUrl", playUrl},
               {"playtime", playTime < duration - 10 ? playTime : 0},
               {"dragTime", fastforward > 0 ? duration : cardInteger(info, "headOffset")},
               {"reportTimeInterval", cardInteger(info, "reportTimeInterval")},
               {"duration", duration},
               {"cdnArray", lineList},
               {"needSubmitControlLog", !cardText(info, "jobid").empty()},
               {"fastforward", stringWithFormat("%ld", fastforward)},
               {"videoSubmitInfo", info},
               {"cdnPxArray", pxNames},
               {"cdnLineArray", lineNames}};
  if (const std::string id = cardText(info, "objectId"); !id.empty()) play["objectID"] = id;
  if (const std::string id = cardText(info, "knowledgeid"); !id.empty()) play["knowledgeID"] = id;
  if (const std::string url = cardText(info, "initDataUrl"); !url.empty()) play["testPageurl"] = url;
  // playRequest reads this key in exactly this spelling, so the two must change together.
  if (cardValue(info, "mid")) play["ViedoMid"] = cardText(info, "mid");
  return play;
}

CourseVideoPlayRequest playRequest(const Json& dictionary) {
  using namespace CardValues;
  fvVideoSqlite store;
  store.createFVVideoSqlite();
  store.createTablePlayList();
  auto video = std::make_shared<videoInfo>();
  video->m_series_id = cardText(dictionary, "objectID");
  video->m_video_id = cardText(dictionary, "knowledgeID");
  video->m_m3u8_url = cardText(dictionary, "playUrl");
  video->m_dragTime = cardInteger(dictionary, "dragTime");
  video->m_current_playtime = cardInteger(dictionary, "playtime");
  const int64_t duration = cardInteger(dictionary, "duration");
  // The suffix matches the one ChapterPlayedVideos adds when it saves a video; without it the
  // stored rows would not be found.
  if (store.EnumTableOfPlayListWithSeriesID(stringWithFormat("%@_webappVideo", video->m_series_id))) {
    for (const auto& row : store.arrayData) {
      if (!row || row->m_video_id != video->m_video_id) continue;
      video->m_dragTime = std::max<int64_t>(video->m_dragTime, row->dragTime);
      // The larger position wins: 40 from the page and 65 from the row resume at 65. Only the
      // first row of the same video is used.
      video->m_current_playtime = std::max<int64_t>(video->m_current_playtime, row->m_current_playtime);
      break;
    }
  }
  // Checked again because the stored row may have moved the position close to the end. Of 100 s,
  // 91 goes back to 0 and 90 stays. A dictionary without a duration counts as 0 s, so a position
  // of 0 or more starts over.
  if (video->m_current_playtime > duration - 10) video->m_current_playtime = 0;

  CourseVideoPlayRequest request;
  request.video = video;
  auto& course = request.course;
  // A text comparison, so a dictionary without "fastforward" yields an empty text and dragging
  // stays off.
  course.isCanDrag = cardText(dictionary, "fastforward") == "0";
  if (const Json* lines = cardValue(dictionary, "cdnArray"); lines && lines->is_array()) {
    for (const Json& entry : *lines) {
      CdnInfo line;
      line.cdnName = cardText(entry, "cdnName");
      line.cdnNetWorkType = cardInteger(entry, "cdnNetWorkType");
      line.cdnResolution = cardInteger(entry, "cdnResolution");
      line.cdnUrl = cardText(entry, "cdnUrl");
      line.cdnPx = cardText(entry, "cdnPx");
      line.cdnLine = cardText(entry, "cdnLine");
      course.playCdnArray.push_back(std::move(line));
    }
  }
  course.needSubmitControlLog = JsonValues::flag(dictionary.value("needSubmitControlLog", Json(false)));
  course.submitInfo = dictionary.value("videoSubmitInfo", Json());
  course.subTitlesMID = cardText(dictionary, "ViedoMid");
  course.testPageURL = cardText(dictionary, "testPageurl");
  for (const Json& name : dictionary.value("cdnPxArray", Json::array())) course.pxArray.push_back(JsonValues::text(name).value_or(""));
  for (const Json& name : dictionary.value("cdnLineArray", Json::array()))
    course.lineArray.push_back(JsonValues::text(name).value_or(""));
  return request;
}

// The steps and the counters are taken by value, so queued work and a late answer do not depend on
// the caller's copies. The call waits for the service, hence it belongs off the main thread.
void sendReport(ReportSteps page, std::shared_ptr<Reports> reports, Json report, std::string clazzId,
                std::string userId, const std::function<void(std::function<void()>)>& onMain) {
  using namespace CardValues;
  const Json* info = report.is_object() ? cardValue(report, "videoSubmitInfo") : nullptr;
  if (!info || !info->is_object()) return;
  const int code = static_cast<int>(cardInteger(report, "isDrag"));
  // An empty text marks a missing duration, which keeps the report from being sent below; a
  // duration of 0 becomes "0" and is sent.
  const std::string duration = cardValue(*info, "duration") ? stringWithFormat("%ld", cardInteger(*info, "duration")) : "";
  const std::string vbegin = cardText(*info, "vbegin"), vend = cardText(*info, "vend");
  // Missing ends fall back to the whole video: 30 and 90 give "30_90", and neither end with a
  // duration of 600 gives "0_600".
  const std::string clip = stringWithFormat("%@_%@", vbegin.empty() ? "0" : vbegin, vend.empty() ? duration : vend);
  const std::string reportUrl = cardText(*info, "reportUrl");
  if (!duration.empty() && !reportUrl.empty()) {
    // Queued before the request, so the periodic timer follows the player's state without waiting
    // for the answer.
    onMain([pause = page.pauseOrOpenTimer, code] { pause(code); });
    CourseApi::VideoProgress progress;
    progress.clazzId = clazzId;
    progress.playingTime = cardText(report, "currentTime");
    progress.duration = duration;
    progress.originalDuration = duration;
    progress.clipTime = clip;
    progress.objectId = cardText(*info, "objectid");
    progress.otherInfo = cardText(*info, "otherInfo");
    progress.jobId = cardText(*info, "jobid");
    progress.userId = userId;
    progress.isDrag = code;
    progress.type = cardText(*info, "type");
    progress.baseUrl = reportUrl;
    const auto answer = CourseApi::commitVideoProgressWithClazzID(progress);
    // A captcha demand leaves both counters untouched, so it neither adds to the failures nor
    // breaks their row. An empty demand falls through and counts as a failure.
    if (const auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
      const Json data = demandJson(**demand);
      onMain([data] {
        NSNotificationCenter::defaultCenter().postNotificationName(CourseVideoNotifications::kVerifyCodePresent,
                                                                   nullptr, Json{{"verifyCodeData", data}});
      });
      return;
    }
    const auto* reply = std::get_if<Json>(&answer);
    const bool success = reply != nullptr;
    // Set on reports built from the failure alert further down; only those have their outcome
    // announced.
    if (JsonValues::flag(report.value("submitAgain", Json(false)))) {
      onMain([success] {
        NSNotificationCenter::defaultCenter().postNotificationName(CourseVideoNotifications::kSubmitAgainResult,
                                                                   nullptr, Json{{"result", success}});
      });
    }
    if (success) {
      const std::string script = stringWithFormat("proxy_completed && proxy_completed(%@,%@);",
                                                  jsonScriptLiteral(*info), jsonScriptLiteral(*reply));
      // An accepted report sets the count back to zero, which is what makes the failures count
      // only in a row.
      reports->failedNum.store(0);
      onMain([post = page.postJsString, script] { post(script); });
    } else {
      reports->failedNum.fetch_add(1);
    }
    reports->answered.fetch_add(1);
  }
  // Three failures in a row ask the learner (also after a report not sent).
  int32_t failed = reports->failedNum.load();
  // When several report threads see the limit together, only the one that swaps the count to 0
  // keeps its old value in failed and raises the alert. A swap that loses reloads failed, so a
  // thread that then reads 0 leaves the loop without alerting.
  while (failed > kFailuresBeforeAlert - 1 && !reports->failedNum.compare_exchange_weak(failed, 0)) {
  }
  if (failed > kFailuresBeforeAlert - 1) {
    // Carries the same info, time and drag state, so it can go into sendReport again as a report.
    const Json again = {{"currentTime", report.value("currentTime", Json())},
                        {"isDrag", report.value("isDrag", Json())},
                        {"videoSubmitInfo", *info},
                        {"submitAgain", true}};
    onMain([again] {
      NSNotificationCenter::defaultCenter().postNotificationName(CourseVideoNotifications::kShowSubmitFailedAlert,
                                                                 nullptr, again);
    });
  }
}

}  // namespace ChapterCardVideo
