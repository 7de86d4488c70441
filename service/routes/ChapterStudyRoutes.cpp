// Chapter study on the course service's sample data: the cards of a knowledge
// point and their scripts, a card's homework page, the study reports of a point,
// the other-login watch, the in-video quizzes and subtitles of the sample video,
// and card documents.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/JsonScriptLiteral.h"
#include "platform/core/Strings.h"
#include "service/PageBridgeScript.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/CoursePageSamples.h"
#include "service/routes/CourseSamples.h"

namespace {

// The video card hands this address out twice, as its main "http" source and as the first "cdn"
// entry; the HLS list below is the second entry.
constexpr const char* kStudyVideoUrl = "http://content.client.test/videos/sample.mp4";
constexpr const char* kStudyVideoHls = "http://content.client.test/videos/hls/index.m3u8";
// The media id ties the video card to its quiz and subtitle routes, which answer an empty list for
// another id. The subtitle file's route spells the id out in its path, so a change here must be
// made there too.
constexpr const char* kStudyMediaId = "m-901";

// Searches course by course and point by point and returns the first card with this id, or null.
// The pointer leads into the sample data itself, not to a copy.
const Json* studyCardById(const std::string& id) {
  for (const Json& course : courseSamples()["courses"])
    for (const Json& point : course["knowledge"]) {
      // Points may come without cards. The const operator[] below does not create a missing key,
      // so the key has to be checked before it is read.
      if (!point.contains("cards")) continue;
      for (const Json& item : point["cards"])
        if (item.value("id", "") == id) return &item;
    }
  return nullptr;
}

// The card of a knowledge point that leads to the homework `workId`.
const Json* studyWorkCard(const std::string& workId, const std::string& pointId) {
  for (const Json& course : courseSamples()["courses"])
    for (const Json& point : course["knowledge"]) {
      // Both ids must fit: a card with the right work id under another knowledge point is not
      // found.
      if (point.value("id", "") != pointId || !point.contains("cards")) continue;
      // A card without a "workid" reads as "", so an empty workId would match the first such card;
      // the emptiness check prevents that.
      for (const Json& item : point["cards"])
        if (!workId.empty() && item.value("workid", "") == workId) return &item;
    }
  return nullptr;
}

// A button of a card that speaks the card bridge: "nativeapi:" and the command.
std::string studyCommandButton(const std::string& css, const Json& command, const std::string& text) {
  // Calls the cardCommand function that the "/knowledge/marg" script defines in the page. The
  // command becomes a script literal first and is escaped for the HTML attribute afterwards.
  std::string call = "cardCommand(" + jsonScriptLiteral(command) + ")";
  // The ampersand goes first; in the other order the "&" of each new "&quot;" would be escaped
  // again. So {"type":"doc"} becomes {&quot;type&quot;:&quot;doc&quot;}, which the browser turns
  // back into the original before running it.
  call = Strings::replaceAll(Strings::replaceAll(call, "&", "&amp;"), "\"", "&quot;");  // inside the attribute
  // Only the command is escaped here; css and text go in as they are, so callers pass text that is
  // already valid HTML.
  return "<div class=\"ans-attach-ct " + css + "\" onclick=\"" + call + "\">" + text + "</div>";
}

// Builds the card body from the title and description, then adds a command button chosen by the
// card's kind. `base` is the scheme and host, without a closing slash, that the button's service
// addresses start with.
std::string studyCardHtml(const Json& item, const std::string& base) {
  const std::string kind = item.value("kind", "");
  std::string html = "<h1>" + item.value("title", "") + "</h1>" + item.value("description", "");
  if (kind == "video") {
    // The video command carries all the client gets to play and report: sources, report address
    // and the address of the quizzes. Its numbers are sent as strings. "initDataUrl" leads to the
    // "/richvideo/initdatawithviewer" route below, with the one media id it knows.
    const Json video = {
        {"type", "video"}, {"objectid", "v-obj-901"}, {"objectId", "v-obj-901"}, {"knowledgeid", "n-2"},
        {"duration", "4"}, {"http", kStudyVideoUrl}, {"headOffset", "0"}, {"fastforward", "1"},
        {"playTime", "0"}, {"reportTimeInterval", "60"}, {"jobid", "j-1"}, {"otherInfo", "n-2"},
        {"reportUrl", base + "/multimedia/log"},
        {"initDataUrl", base + "/richvideo/initdatawithviewer?mid=" + kStudyMediaId}, {"mid", kStudyMediaId},
        {"cdn", {{{"name", "/u516c/u7f51"}, {"url", kStudyVideoUrl}, {"line", "/u7ebf/u8def/u4e00"},
                  {"px", "/u6807/u6e05"}, {"networkType", "1"}, {"resolution", "720"}},
                 {{"name", "/u5907/u7528"}, {"url", kStudyVideoHls}, {"line", "/u7ebf/u8def/u4e8c"},
                  {"px", "/u6807/u6e05"}, {"networkType", "1"}, {"resolution", "720"}}}}};
    // The empty "report" paragraph is the place where the card script's proxy_completed writes its
    // progress text; without that id the script finds no element and shows nothing.
    html += "<p>观看视频，完成视频中的测验。</p>" + studyCommandButton("", video, "▶ 播放视频：二阶行列式") +
            "<p id=\"report\"></p>";
  } else if (kind == "doc") {
    // "download" must stay equal to the path of the PDF route registered below.
    const Json doc = {{"type", "doc"}, {"objectid", "d-901"}, {"filename", "/u884c/u5217/u5f0f/u8bb2/u4e49.pdf"},
                      {"download", base + "/ananas/doc/d-901.pdf"}};
    html += "<p>本节讲义，下载后可离线阅读。</p>" + studyCommandButton("doc", doc, "行列式讲义.pdf");
  } else if (kind == "work") {
    // A card without a work id sends "", which studyWorkCard does not match, so its homework page
    // answers 404.
    const Json work = {{"type", "workid"}, {"workid", item.value("workid", "")}};
    html += "<p>学完本节，完成课后作业。</p>" + studyCommandButton("work", work, "✎ " + item.value("work", "作业"));
  }
  // A card of another kind, or of none, ends up with its title and description only.
  return html;
}

// SRT text: a running number, a time range with a comma before the milliseconds, the words, and a
// blank line between entries. The adjacent literals join into one string.
const char* kStudySubtitles =
    "1\n00:00:00,000 --> 00:00:02,000\n二阶行列式：ad − bc\n\n"
    "2\n00:00:02,000 --> 00:00:04,000\n主对角线之积减去副对角线之积\n";

// A one-page PDF that says "Determinants".
const char* kStudyPdf =
    "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
    "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]/Contents 4 0 R/Resources<</Font<</F1 5 0 R>>>>>>endobj\n"
    "4 0 obj<</Length 44>>stream\nBT /F1 24 Tf 40 100 Td (Determinants) Tj ET\nendstream endobj\n"
    "5 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";

// The study page's login version of each course user, for the run; a login
// elsewhere ("/api/mobile-relogin") makes the version the watch holds stale.
struct StudyVersions {
  // Held around every use of the map, because the three version routes share it.
  std::mutex mutex;
  // Reading a user through operator[] adds them with 0, so a user's first version is "0" unless a
  // relogin came first.
  std::map<std::string, int> versions;
};

}  // namespace

void addChapterStudyRoutes(ServiceRoutes& routes) {
  // A card with its title and HTML body.
  routes.add("mooc", "/gas/card", ServiceRoutes::Signing::None, [](const ServiceRequest& request, ServiceContext& context) {
    // An empty user means that the request has no course session.
    if (courseSessionUser(request, context).empty()) return ServiceAnswer::refusal(403, "未登录");
    const Json* item = studyCardById(request.queryValue("id"));
    // An unknown card is not a refusal: the client gets the usual shape with an empty "data" list.
    if (!item) return ServiceAnswer::json({{"data", Json::array()}});
    // The addresses inside the card are built on the host the request came to, so the client goes
    // back to the same service for the document, quizzes and reports.
    return ServiceAnswer::json(
        {{"data", {{{"id", (*item)["id"]}, {"title", (*item)["title"]},
                    {"description", studyCardHtml(*item, "http://" + request.host)}}}}});
  });
  // A card's homework page, as the card's homework button opens it: the work of
  // that knowledge point, its answers sent to the chapter service.
  routes.add("course", "/android/mworkspecial", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const Json* item = studyWorkCard(request.queryValue("workid"), request.queryValue("knowledgeid"));
               if (!item) return ServiceAnswer::refusal(404, "作业不存在");
               // This page is served by the "course" host, so request.host would point the answers
               // there; the base is taken from the settings for "mooc" instead.
               return ServiceAnswer::html(
                   courseWorkPageHtml("http://" + context.settings.hostOf("mooc"), item->value("work", "作业")));
             });
  // The card script: the page's answer to a recorded report.
  routes.add("mooc", "/knowledge/marg", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               if (!courseMemberClass(request, context, "clazzid")) return ServiceAnswer::refusal(403, "不是该班级的成员");
               ServiceAnswer answer;
               // The semicolon before window.proxy_completed ends whatever statement the bridge
               // script closes with, so the two parts do not run together. A reply with isPassed
               // shows the task as done, and one without it, or no reply, shows progress as
               // recorded. The command travels as URI-encoded JSON, and "webLoadFinish" waits for
               // DOMContentLoaded because cardCommand appends its frame to document.body.
               answer.contentType = "text/javascript; charset=utf-8";
               // The page bridge first, so the card answers the client's events.
               answer.body = pageBridgeScript() +
                   ";window.proxy_completed=function(info,reply){var r=document.getElementById('report');"
                   "if(r){r.textContent=reply&&reply.isPassed?'任务点已完成':'已记录学习进度';}};"
                   // Commands go out through a hidden frame, so the card itself stays.
                   "window.cardCommand=function(c){var f=document.createElement('iframe');f.style.display='none';"
                   "f.src='nativeapi:'+encodeURIComponent(JSON.stringify(c));document.body.appendChild(f);"
                   "setTimeout(function(){f.remove();},1000);};"
                   "document.addEventListener('DOMContentLoaded',function(){cardCommand({type:'webLoadFinish'});});";
               return answer;
             });
  routes.add("mooc", "/job/submitstudy", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               if (!courseMemberClass(request, context, "clazzid")) return ServiceAnswer::refusal(403, "不是该班级的成员");
               // The answer only echoes the node; nothing is stored about the study.
               return ServiceAnswer::json({{"result", true}, {"node", request.queryValue("node")}});
             });
  routes.add("mooc", "/richvideo/subtitle", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext&) {
               const std::string mid = request.queryValue("mid");
               if (mid != kStudyMediaId) return ServiceAnswer::json(Json::array());
               // For "m-901" this gives "/richvideo/srt/m-901.srt" on the same host, the fixed
               // path of the next route.
               return ServiceAnswer::json(Json::array({{{"url", "http://" + request.host + "/richvideo/srt/" + mid + ".srt"}}}));
             });
  routes.add("mooc", "/richvideo/srt/m-901.srt", ServiceRoutes::Signing::None,
             [](const ServiceRequest&, ServiceContext&) {
               ServiceAnswer answer;
               answer.contentType = "text/plain; charset=utf-8";
               answer.body = kStudySubtitles;
               return answer;
             });
  routes.add("mooc", "/richvideo/initdatawithviewer", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext&) {
               if (request.queryValue("mid") != kStudyMediaId) return ServiceAnswer::json(Json::array());
               // One true-or-false question with startTime 2 and A as the right option. It is sent
               // as the only entry of "datas", within a single group of style "QUIZ".
               const Json quiz = {{"startTime", 2},
                                  {"questionType", "判断题"},
                                  {"description", "二阶行列式等于主对角线之积减去副对角线之积。"},
                                  {"options", {{{"name", "A"}, {"description", "正确"}, {"isRight", true}},
                                               {{"name", "B"}, {"description", "错误"}, {"isRight", false}}}}};
               return ServiceAnswer::json(Json::array({{{"style", "QUIZ"}, {"datas", {quiz}}}}));
             });
  routes.add("mooc", "/ananas/doc/d-901.pdf", ServiceRoutes::Signing::None, [](const ServiceRequest&, ServiceContext&) {
    ServiceAnswer answer;
    answer.contentType = "application/pdf";
    answer.body = kStudyPdf;
    return answer;
  });
  // The three handlers below each hold a share of this state, so it outlives this function. A
  // user's course: mobile-version gives "0", monitor-version with 0 answers true, mobile-relogin
  // moves to "1", and monitor-version with 0 then answers false.
  auto versions = std::make_shared<StudyVersions>();
  routes.add("passport2", "/api/mobile-version", ServiceRoutes::Signing::None,
             [versions](const ServiceRequest& request, ServiceContext& context) {
               const std::string user = courseSessionUser(request, context);
               // Leaving before the map is touched keeps an entry for the empty user out of it.
               if (user.empty()) return ServiceAnswer::json({{"status", false}});
               std::lock_guard<std::mutex> guard(versions->mutex);
               return ServiceAnswer::json({{"status", true}, {"version", std::to_string(versions->versions[user])}});
             });
  routes.add("passport2", "/api/monitor-version", ServiceRoutes::Signing::None,
             [versions](const ServiceRequest& request, ServiceContext& context) {
               const std::string user = courseSessionUser(request, context);
               std::lock_guard<std::mutex> guard(versions->mutex);
               // The user is tested first, so a request without a session adds no entry and reads
               // the same as a stale version: status false.
               const bool same = !user.empty() && request.queryValue("version") == std::to_string(versions->versions[user]);
               return ServiceAnswer::json({{"status", same}});
             });
  routes.add("passport2", "/api/mobile-relogin", ServiceRoutes::Signing::None,
             [versions](const ServiceRequest& request, ServiceContext& context) {
               const std::string user = courseSessionUser(request, context);
               if (user.empty()) return ServiceAnswer::refusal(403, "未登录");
               std::lock_guard<std::mutex> guard(versions->mutex);
               // Increments before answering, so the caller gets the new version and can go on
               // watching with it, while watchers holding the old one fail.
               return ServiceAnswer::json({{"status", true}, {"version", std::to_string(++versions->versions[user])}});
             });
}
