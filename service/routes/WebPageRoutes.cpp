/*
 * Builds the sample web app's page and its topic page, and answers two signed calls that subscribe
 * and unsubscribe a resource for the session's user. The pages are single HTML strings with the
 * page bridge's script in the head: a button holds a command's name and its JSON in data
 * attributes, and the client's answer returns as a "jsbridge" event that the page's own script
 * reads. Topics and replies are read through the access callback, while subscriptions go to the
 * context's database. The signed calls settle the user first and look at the rest of the request
 * afterwards.
 */
#include <string>

#include "platform/core/HtmlEntities.h"
#include "service/PageBridgeScript.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/TopicPageRoutes.h"

namespace {

// Passed with the login refusal of both subscription calls. That refusal has status 200 like the
// others of those calls, so besides its text this code is what sets it apart.
constexpr int kWebPageNoSession = 2;

// The session's user, when the request names that user (or no user at all).
std::string webPageRequester(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  // The uid in the query is compared with the session's and never taken as the user by itself.
  const std::string named = request.queryValue("uid");
  // With a session of 80001, a request naming 80001 or nobody gives 80001; one naming 810005 gives
  // an empty string, the same as no session, and both callers then ask for a login.
  return !uid.empty() && (named.empty() || named == uid) ? uid : std::string();
}

// One button of the sample page: it posts `command` with `info` through the page bridge.
std::string webPageButton(const std::string& id, const std::string& label, const std::string& command,
                          const Json& info) {
  // The JSON is full of double quotes and sits in a double-quoted attribute, so it is escaped; the
  // browser undoes that when the attribute is read. The id and the command go in as they are, so
  // pass plain names without quotes or angle brackets.
  return "<button id=\"" + id + "\" data-bridge-name=\"" + command + "\" data-bridge-info=\"" +
         HtmlEntities::escape(jsonCompact(info)) + "\">" + HtmlEntities::escape(label) + "</button>\n";
}

// The sample web app: a card per group of client services, each button a page
// command, and a log of what the client answered (its events by name; the last
// answer of each name is kept in window.bridgeAnswers).
std::string webPageSampleApp(const std::string& booksHost, const std::string& selfUrl) {
  // The key and cataid are repeated in the status and removal buttons below; change them together,
  // or those buttons ask about another resource. The subscribing route erases loadingMsg and
  // ignoreFolder before it stores such an item.
  const Json newspaper{{"key", "np-7201"},
                       {"cataid", "100000005"},
                       {"cataName", "报纸"},
                       {"loadingMsg", "正在订阅"},
                       {"ignoreFolder", "1"},
                       {"content", {{"rzid", "7201"}, {"npName", "青川晚报"}, {"cover", ""}}}};
  // Shared by the shelving and the reading button, so both name the same uniqueID. Its b1005 is
  // also the file name of the cover used for the preview and the share.
  const Json book{{"bookName", "Liber Stellarum"},
                  {"remoteUrl", "http://" + booksHost + "/books/liber-stellarum.pdf"},
                  {"coverUrl", ""},
                  {"type", "pdf"},
                  {"uniqueID", "b1005"}};
  const Json document{{"bookName", "馆藏与借阅统计"},
                      {"remoteUrl", "http://" + booksHost + "/documents/guancang-tongji.docx"},
                      {"type", "docx"},
                      {"uniqueID", "guancang-tongji"}};
  const Json preview{{"imageUrls", {{{"imageUrl", "http://" + booksHost + "/covers/b1005.png"}}}}, {"showIndex", 0}};
  // The cards are appended in page order, and a section's closing tag is written together with the
  // next opening one. A new card must keep that pattern, or the sections end up nested.
  std::string body;
  body += "<section class=\"card\"><h2>订阅</h2>\n";
  body += webPageButton("app-status", "本应用已订阅？", "CLIENT_APP_SUBSCRIPTION_STATUS", Json{{"appurl", selfUrl}});
  body += webPageButton("res-status", "晚报已订阅？", "CLIENT_RES_SUBSCRIPTION_STATUS",
                        Json{{"key", "np-7201"}, {"cataid", "100000005"}});
  body += webPageButton("subscribe", "订阅青川晚报", "CLIENT_SUBSCRIBE_RES", newspaper);
  body += webPageButton("remove", "取消订阅", "CLIENT_REMOVE_RES", Json{{"key", "np-7201"}, {"cataid", "100000005"}});
  body += "</section>\n<section class=\"card\"><h2>照片与语音</h2>\n";
  body += webPageButton("photos", "选择照片", "CLIENT_CHOOSE_IMAGE", Json{{"singleImage", 0}});
  body += webPageButton("preview", "预览封面", "CLIENT_PREVIEW_IMAGES", preview);
  body += webPageButton("record", "录一段语音", "CLIENT_VOICE_RECORD", Json::object());
  body += webPageButton("dictate", "语音输入", "CLIENT_SPEECH_RECOGNIZER", Json::object());
  body += "</section>\n<section class=\"card\"><h2>图书与扫描</h2>\n";
  body += webPageButton("shelve", "放到书架", "CLIENT_DOWNLOAD_BOOK", book);
  body += webPageButton("read", "在线阅读", "CLIENT_READ_BOOK", book);
  body += webPageButton("read-document", "打开统计文档", "CLIENT_READ_BOOK", document);
  body += webPageButton("on-shelf", "书架上的书", "CLIENT_BOOKS_ON_SHELF", Json::object());
  body += webPageButton("scan", "扫一扫", "CLIENT_BARCODE_SCANNER", Json{{"manualInputTitle", "输入条码"}});
  body += "</section>\n<section class=\"card\"><h2>好友与话题</h2>\n";
  // Both friend buttons post the same command; operate tells them apart, 0 for adding and 1 for
  // removing.
  body += webPageButton("add-friend", "加好友", "CLIENT_OPERATE_FRIEND", Json{{"friendid", "810005"}, {"operate", 0}});
  body += webPageButton("remove-friend", "删除好友", "CLIENT_OPERATE_FRIEND", Json{{"friendid", "810009"}, {"operate", 1}});
  body += webPageButton("phone-book", "从手机通讯录选人", "CLIENT_OPEN_CONTACTS", Json{{"showType", 0}});
  // A short topicInfo with an id and a praise count; the topic page sends a fuller one for the
  // same command.
  body += webPageButton("reply-bar", "显示回复栏", "CLIENT_SHOW_TOPIC_REPLY_BAR",
                        Json{{"topicInfo", {{"id", "2006"}, {"praiseCount", 3}}}, {"groupId", "1006"}});
  // A plain link, not a command: it loads the topic page's route, which falls back to the same id
  // 2006 when none is given.
  body += "<a id=\"topic-page\" class=\"link\" href=\"/apps/commands/topic?id=2006\">打开话题页</a>\n";
  body += "</section>\n<section class=\"card\"><h2>分享</h2>\n";
  body += webPageButton("share", "分享本页", "CLIENT_SHARE_ITEM",
                        Json{{"type", 5},
                             {"title", "客户端能力样例"},
                             {"content", "读书客户端的网页应用样例"},
                             {"imgUrl", "http://" + booksHost + "/covers/b1005.png"},
                             {"url", selfUrl}});
  body += "</section>\n";
  // The log shows the newest answer first, cut to 160 characters, and keeps five lines, so a sixth
  // answer pushes out the oldest. The data-used mark tells the placeholder text from real lines:
  // until it is set the old text is dropped, afterwards it is split and kept. JSON.stringify
  // writes line breaks as escapes, so an answer's JSON stays on one line for that split.
  return "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width\"><title>客户端能力样例</title>\n<style>"
         "body{margin:0;font-family:sans-serif;background:#eef2f7;color:#223}"
         "header{background:linear-gradient(#2f9a6a,#1f7a52);color:#fff;padding:16px}"
         "header h1{margin:0;font-size:20px}header p{margin:6px 0 0;font-size:13px;opacity:.85}"
         ".card{background:#fff;margin:10px 12px;border-radius:8px;padding:10px 12px;"
         "box-shadow:0 1px 3px rgba(0,0,0,.15)}.card h2{margin:0 0 8px;font-size:15px;color:#1f7a52}"
         ".link{display:inline-block;margin:0 6px 8px 0;padding:8px 12px;font-size:14px;color:#1f5a3e}"
         "button{display:inline-block;margin:0 6px 8px 0;padding:8px 12px;font-size:14px;border:0;"
         "border-radius:16px;background:#e3f3ea;color:#1f5a3e}"
         "#log{margin:10px 12px;padding:8px;font:12px monospace;background:#fff;border-radius:8px;"
         "white-space:pre-wrap;word-break:break-all;min-height:40px}"
         "</style>\n" +
         pageBridgeScriptElement() +
         "</head>\n<body>\n<header><h1>客户端能力样例</h1><p>页面通过客户端订阅、选照片、录音和放书</p></header>\n"
         "<pre id=\"log\">客户端的回答显示在这里</pre>\n" +
         body +
         "<script>\n"
         "window.bridgeAnswers = {};\n"
         "document.addEventListener('jsbridge', function (event) {\n"
         "  window.bridgeAnswers[event.detail.name] = event.detail.userInfo;\n"
         "  var line = event.detail.name + ' ' + JSON.stringify(event.detail.userInfo || {});\n"
         "  if (line.length > 160) line = line.substring(0, 160) + '…';\n"
         "  var log = document.getElementById('log');\n"
         "  var lines = log.dataset.used ? log.textContent.split('\\n') : [];\n"
         "  lines.unshift(line);\n"
         "  log.textContent = lines.slice(0, 5).join('\\n');\n"
         "  log.dataset.used = '1';\n"
         "});\n</script>\n</body></html>\n";
}

// A topic page of the sample app: the topic and its floors (with their picture
// counts), the client's reply bar shown once the page has loaded (and again from
// its button), and each reply the client publishes added as a floor; a refused
// reply shows the service's text.
std::string webPageTopicPage(const Json& topic, const Json& replies) {
  // A missing key and a value that is not a string both give an empty string, so the page still
  // renders for an incomplete topic or reply.
  const auto text = [](const Json& item, const char* key) {
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // The praise fields are fixed at 0 here whatever the topic holds; the other fields are copied
  // from it.
  Json topicInfo{{"id", text(topic, "id")},           {"circleId", text(topic, "circleId")},
                 {"title", text(topic, "title")},     {"content", text(topic, "content")},
                 {"createrId", text(topic, "createrId")}, {"praiseCount", 0}, {"isPraise", 0}};
  // Used twice, as the button's escaped attribute and as a literal in the load script, so the bar
  // opens with the same data either way. The topic's circleId serves as the groupId.
  const Json show{{"topicInfo", topicInfo}, {"groupId", text(topic, "circleId")}, {"imageWidth", 300}};
  std::string floors;
  for (const Json& reply : replies) {
    // A reply without "imgs" counts as one with an empty list and gets no picture note; one with
    // two pictures gets "[图片 2]".
    const size_t pictures = reply.value("imgs", Json::array()).size();
    floors += "<li>" + HtmlEntities::escape(text(reply, "content")) +
              (pictures > 0 ? " <span class=\"pics\">[图片 " + std::to_string(pictures) + "]</span>" : "") + "</li>\n";
  }
  // The line saying there are no replies is always in the page, hidden when there are floors,
  // because the script hides it once the first reply arrives. The client's answer holds
  // jsonResult, a JSON text of its own; if it cannot be parsed, answer stays an empty object and
  // the fallback failure text is shown. New floors are set through textContent, so a reply's
  // markup is not interpreted. The load handler posts from a zero timeout, which runs after the
  // load handlers are done.
  return "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width\"><title>" + HtmlEntities::escape(text(topic, "title")) +
         "</title>\n<style>"
         "body{margin:0;font-family:sans-serif;background:#eef2f7;color:#223}"
         "header{background:linear-gradient(#2f9a6a,#1f7a52);color:#fff;padding:16px}"
         "header h1{margin:0;font-size:20px}header p{margin:6px 0 0;font-size:14px;opacity:.9}"
         ".card{background:#fff;margin:10px 12px;border-radius:8px;padding:10px 12px;"
         "box-shadow:0 1px 3px rgba(0,0,0,.15)}.card h2{margin:0 0 8px;font-size:15px;color:#1f7a52}"
         ".none{margin:4px 0;font-size:14px;color:#889}ol{margin:0;padding-left:22px}li{margin:6px 0;font-size:14px}.pics{color:#0099ff}"
         "#status{margin:10px 12px;font-size:13px;color:#a33;min-height:18px}"
         "button{margin:0 6px 8px 0;padding:8px 12px;font-size:14px;border:0;border-radius:16px;"
         "background:#e3f3ea;color:#1f5a3e}"
         "</style>\n" +
         pageBridgeScriptElement() +
         "</head>\n<body>\n<header><h1>" + HtmlEntities::escape(text(topic, "title")) + "</h1><p>" +
         HtmlEntities::escape(text(topic, "content")) + "</p></header>\n"
         "<section class=\"card\"><h2>回复</h2><p id=\"none\" class=\"none\"" +
         (floors.empty() ? std::string() : " hidden") + ">还没有回复，来说两句吧</p><ol id=\"floors\">" + floors +
         "</ol></section>\n"
         "<section class=\"card\">" +
         webPageButton("show-bar", "显示回复栏", "CLIENT_SHOW_TOPIC_REPLY_BAR", show) +
         "</section>\n<div id=\"status\"></div>\n"
         "<script>\n"
         "window.bridgeAnswers = {};\n"
         "document.addEventListener('jsbridge', function (event) {\n"
         "  window.bridgeAnswers[event.detail.name] = event.detail.userInfo;\n"
         "  if (event.detail.name !== 'CLIENT_TRIGGER_REPLY_INPUT') return;\n"
         "  var answer = {};\n"
         "  try { answer = JSON.parse(event.detail.userInfo.jsonResult); } catch (e) {}\n"
         "  var status = document.getElementById('status');\n"
         "  if (!answer.data || !answer.data.reply) { status.textContent = answer.errorMsg || '回复失败！'; return; }\n"
         "  status.textContent = '';\n"
         "  var reply = answer.data.reply, item = document.createElement('li');\n"
         "  item.textContent = reply.content || '';\n"
         "  if (reply.imgs && reply.imgs.length) {\n"
         "    var pics = document.createElement('span');\n"
         "    pics.className = 'pics';\n"
         "    pics.textContent = ' [图片 ' + reply.imgs.length + ']';\n"
         "    item.appendChild(pics);\n"
         "  }\n"
         "  document.getElementById('floors').appendChild(item);\n"
         "  document.getElementById('none').hidden = true;\n"
         "});\n"
         "window.addEventListener('load', function () {\n"
         "  setTimeout(function () { jsBridge.post('CLIENT_SHOW_TOPIC_REPLY_BAR', " + jsonCompact(show) + "); }, 0);\n"
         "});\n</script>\n</body></html>\n";
}

}  // namespace

// The handler copies access into itself, since it runs long after this function has returned.
// Posts are read inside the callback only, and what leaves it is a finished answer, not a
// reference into the posts.
void addWebAppTopicPageRoute(ServiceRoutes& routes, GroupPostsAccess access) {
  routes.add("sampleapps", "/apps/commands/topic", ServiceRoutes::Signing::None,
             [access](const ServiceRequest& request, ServiceContext&) {
               // A missing and an empty id both mean topic 2006, the one the sample app links to.
               const std::string id = request.queryValue("id").empty() ? "2006" : request.queryValue("id");
               return access([&](GroupPosts& posts) {
                 for (const Json& topic : posts.topics) {
                   // The first topic with the id wins, and entries that are not objects are passed
                   // over.
                   if (!topic.is_object() || topic.value("id", "") != id) continue;
                   Json replies = Json::array();
                   // Replies keep their stored order, which becomes the order of the floors. With
                   // none, the page shows its "no replies" line.
                   for (const Json& reply : posts.replies)
                     if (reply.is_object() && reply.value("topicId", "") == id) replies.push_back(reply);
                   return ServiceAnswer::html(webPageTopicPage(topic, replies));
                 }
                 return ServiceAnswer::refusal(404, "话题不存在");
               });
             });
}

// The sample web apps' pages (on their own host, the role "sampleapps") and the
// subscriptions that pages make on the apps server: subscribing a resource the
// page hands over and removing one of the user's own.
void addWebPageRoutes(ServiceRoutes& routes) {
  routes.add("sampleapps", "/apps/commands", ServiceRoutes::Signing::None,
             [](const ServiceRequest&, ServiceContext& context) {
               // Repeats this route's path; the page hands it out as its own address for the
               // subscription status and the share, so change both together.
               const std::string self = "http://" + context.settings.hostOf("sampleapps") + "/apps/commands";
               return ServiceAnswer::html(webPageSampleApp(context.settings.hostOf("books"), self));
             });
  routes.add("apps", "/apis/app/addExternalSubscribe.jspx", ServiceRoutes::Signing::Required,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = webPageRequester(request, context);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", kWebPageNoSession);
               auto item = parseJsonLenient(request.formValue("resinfo"));
               // Both key and cataid are needed because cancelSubscribe takes a subscription by
               // that pair. Text that is not JSON, or JSON that is not an object, gets the same
               // refusal.
               if (!item || !item->is_object() || item->value("key", "").empty() || item->value("cataid", "").empty())
                 return ServiceAnswer::refusal(200, "资源信息有误");
               // What only steers the client is not stored.
               item->erase("loadingMsg");
               item->erase("ignoreFolder");
               // A false answer is reported as already subscribed, with status 200.
               if (!context.database.addSubscription(uid, *item)) return ServiceAnswer::refusal(200, "已经订阅过了");
               // Echoes the item as it was handed to the database, without the two erased fields.
               return ServiceAnswer::json({{"result", 1}, {"msg", *item}});
             });
  routes.add("apps", "/apis/subscribe/cancelSubscribe.jspx", ServiceRoutes::Signing::Required,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = webPageRequester(request, context);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", kWebPageNoSession);
               const std::string key = request.queryValue("key");
               // An empty key is refused before the database is asked; an empty cataid is passed
               // on as it is. A removal that answers false gives the same refusal.
               if (key.empty() || !context.database.removeSubscription(uid, key, request.queryValue("cataid")))
                 return ServiceAnswer::refusal(200, "不能取消不属于您的订阅");
               return ServiceAnswer::json({{"result", 1}});
             });
}
