#include <filesystem>
#include <string>

#include "platform/core/HtmlEntities.h"
#include "platform/core/ZipWriter.h"
#include "service/PageBridgeScript.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"

namespace {

constexpr const char* kProjectorDeckName = "lesson.pptx";
constexpr int kProjectorDeckSlides = 5;

std::string projectorButton(const std::string& id, const std::string& label, const std::string& command,
                            const Json& info) {
  return "<button id=\"" + id + "\" data-bridge-name=\"" + command + "\" data-bridge-info=\"" +
         HtmlEntities::escape(jsonCompact(info)) + "\">" + HtmlEntities::escape(label) + "</button>\n";
}

// The sample presentation: a .pptx whose slides the receiver counts and draws.
std::string projectorDeck(const std::string& stateFolder) {
  const std::string path = stateFolder + "/projector-" + kProjectorDeckName;
  if (std::filesystem::exists(path)) return path;
  const std::string partial = path + ".part";
  {
    ZipWriter zip(partial);
    zip.addFile("[Content_Types].xml", std::string_view("<Types/>"));
    zip.addFile("ppt/presentation.xml", std::string_view("<p:presentation/>"));
    for (int i = 1; i <= kProjectorDeckSlides; ++i)
      zip.addFile("ppt/slides/slide" + std::to_string(i) + ".xml", std::string_view("<p:sld/>"));
    if (!zip.close()) return "";
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  return error ? std::string() : path;
}

std::string projectorSamplePage(const std::string& deckUrl) {
  std::string body = "<section class=\"card\"><h2>屏幕投影</h2>\n";
  body += projectorButton("begin", "投屏", "CLIENT_BEGIN_PROJECTOR", Json::object());
  body += projectorButton("stop", "结束投屏", "CLIENT_STOP_PROJECTOR", Json::object());
  body += "</section>\n<section class=\"card\"><h2>演示文稿</h2>\n";
  body += projectorButton("present", "演示", "CLIENT_PROJECTOR_FILE",
                          Json{{"name", "课程演示.pptx"}, {"file", deckUrl}, {"type", "pptx"}, {"uniqueID", "deck-9502"}});
  body += "</section>\n";
  return "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width\"><title>投屏演示</title>\n<style>"
         "body{margin:0;font-family:sans-serif;background:#eef1f8;color:#223}"
         "header{background:linear-gradient(#3a6fd0,#2a52a8);color:#fff;padding:16px}"
         "header h1{margin:0;font-size:20px}header p{margin:6px 0 0;font-size:13px;opacity:.85}"
         ".card{background:#fff;margin:10px 12px;border-radius:8px;padding:10px 12px;"
         "box-shadow:0 1px 3px rgba(0,0,0,.15)}.card h2{margin:0 0 8px;font-size:15px;color:#2a52a8}"
         "button{display:inline-block;margin:0 6px 8px 0;padding:8px 16px;font-size:15px;border:0;"
         "border-radius:16px;background:#e1e9fa;color:#23448a}"
         "</style>\n" +
         pageBridgeScriptElement() +
         "</head>\n<body>\n<header><h1>投屏演示</h1><p>把手机屏幕投到大屏上，或在电脑上放映课程演示</p></header>\n" +
         body + "</body></html>\n";
}

}  // namespace

// The projector's sample web app (app 9502 of webapps.json, on the "sampleapps" host):
// its page with the mirroring and presentation commands, and the sample presentation.
void addProjectorRoutes(ServiceRoutes& routes) {
  routes.add("sampleapps", "/apps/projector", ServiceRoutes::Signing::None,
             [](const ServiceRequest&, ServiceContext& context) {
               const std::string deck =
                   "http://" + context.settings.hostOf("sampleapps") + "/apps/projector/" + kProjectorDeckName;
               return ServiceAnswer::html(projectorSamplePage(deck));
             });
  routes.add("sampleapps", std::string("/apps/projector/") + kProjectorDeckName, ServiceRoutes::Signing::None,
             [](const ServiceRequest&, ServiceContext& context) {
               const std::string path = projectorDeck(context.stateFolder);
               if (path.empty()) return ServiceAnswer::refusal(500, "演示文稿不可用");
               return ServiceAnswer::file(path,
                                          "application/vnd.openxmlformats-officedocument.presentationml.presentation");
             });
}
