#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/HtmlEntities.h"
#include "service/ServiceDatabase.h"
#include "service/PageBridgeScript.h"
#include "service/ServiceRoutes.h"

namespace {

// "a,b,,c" into its non-empty parts.
std::vector<std::string> petalIdList(const std::string& text) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) ids.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return ids;
}

// A text or a number of the object as text; "" for anything else.
std::string petalText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return {};
}

// The flower configuration: with "ftype" the configuration itself, else (with
// "version", the flower type) its version object.
ServiceAnswer flowerConfigs(const ServiceRequest& request, ServiceContext& context) {
  const auto config = context.database.petalDocument("flowerConfig");
  if (!config || !config->is_object()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "暂无花瓣配置"}});
  if (request.hasQuery("ftype")) return ServiceAnswer::json({{"result", 1}, {"msg", *config}});
  if (!request.hasQuery("version")) return ServiceAnswer::refusal(400, "ftype or version is needed");
  return ServiceAnswer::json({{"result", 1}, {"msg", {{"version", config->value("version", 0)}}}});
}

// The counts of persons (GET with "uids", or a form with "uids"), for a logged-in
// user: every person the fixture counts, accounts or not (group volunteers and
// notice readers have no login); an account without counts of the fixture has
// zero counts; anybody else is left out.
ServiceAnswer usersTong(const ServiceRequest& request, ServiceContext& context) {
  if (context.sessionUser(request).empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
  std::string uids = request.queryValue("uids");
  if (uids.empty()) uids = request.textField("uids").value_or("");
  std::vector<std::string> ids = petalIdList(uids);
  for (const std::string& puid : petalIdList(request.queryValue("puids"))) ids.push_back(puid);
  if (ids.empty()) return ServiceAnswer::refusal(400, "uids is needed");
  Json list = Json::array();
  for (const std::string& uid : ids) {
    auto counts = context.database.userCounts(uid);
    if (!counts && !context.database.userById(uid)) continue;
    list.push_back({{"uid", uid}, {"count", counts.value_or(Json::object())}});
  }
  return ServiceAnswer::json({{"result", 1}, {"data", {{"list", list}}}});
}

// The course score flower: "type" 1 its version, 0 its stages.
ServiceAnswer flowerScoreStatus(const ServiceRequest& request, ServiceContext& context) {
  const std::string type = request.queryValue("type");
  if (type == "1") {
    return ServiceAnswer::json(
        {{"result", 1}, {"flowerVersion", context.database.petalDocument("scoreVersion").value_or(Json::object())}});
  }
  if (type == "0") {
    return ServiceAnswer::json(
        {{"result", 1}, {"scoreStatus", context.database.petalDocument("scoreStatus").value_or(Json::array())}});
  }
  return ServiceAnswer::refusal(400, "type must be 0 or 1");
}

// The counts behind resource petals ("ids": uids each followed by ","), for the
// resources the fixture counts; the others are left out.
ServiceAnswer recDatasCnts(const ServiceRequest& request, ServiceContext& context) {
  const std::vector<std::string> ids = petalIdList(request.textField("ids").value_or(""));
  if (ids.empty()) return ServiceAnswer::refusal(400, "ids is needed");
  const Json counts = context.database.petalDocument("resourceCounts").value_or(Json::object());
  Json data = Json::object();
  for (const std::string& id : ids)
    if (counts.contains(id)) data[id] = counts[id];
  return ServiceAnswer::json({{"result", 1}, {"data", data}});
}

// The course scores of the students of the form field "data" ({"data": [{"uid",
// "classId", ...}]}), each student's scores of that class in their fixed order,
// for a logged-in user.
ServiceAnswer findScoreList(const ServiceRequest& request, ServiceContext& context) {
  if (context.sessionUser(request).empty()) return ServiceAnswer::json({{"result", 0}, {"msg", "请先登录"}});
  const Json asked = parseJsonLenient(request.textField("data").value_or("")).value_or(Json());
  if (!asked.is_object() || !asked.contains("data") || !asked["data"].is_array())
    return ServiceAnswer::json({{"result", 0}, {"msg", "data is needed"}});
  const Json scores = context.database.petalDocument("courseScores").value_or(Json::object());
  Json data = Json::object();
  for (const Json& student : asked["data"]) {
    if (!student.is_object()) continue;
    const std::string uid = petalText(student, "uid");
    if (!scores.contains(uid)) continue;
    Json list = Json::array();
    for (const Json& score : scores[uid])
      if (petalText(score, "classId") == petalText(student, "classId")) list.push_back(score);
    data[uid] = list;
  }
  return ServiceAnswer::json({{"result", 1}, {"data", data}});
}

// Bonus points on one score: only the class's teacher, taken from the login cookie,
// may add them (1 to 10); anyone else gets a "msg" saying so. The stored scores do
// not change: the answer carries the score with the points added.
ServiceAnswer addScore(const ServiceRequest& request, ServiceContext& context) {
  const std::string teacher = context.sessionUser(request);
  if (teacher.empty()) return ServiceAnswer::json({{"result", 0}, {"msg", "请先登录"}});
  const std::string classId = request.textField("classId").value_or("");
  const Json classes = context.database.petalDocument("courseClasses").value_or(Json::object());
  if (!classes.contains(classId) || petalText(classes[classId], "teacher") != teacher)
    return ServiceAnswer::json({{"result", 0}, {"msg", "只有任课教师可以加分"}});
  const std::string points = request.textField("naddScore").value_or("");
  const std::string type = request.textField("type").value_or("");
  const bool pointsValid = points.size() <= 2 && !points.empty() &&
                           std::all_of(points.begin(), points.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int added = pointsValid ? std::stoi(points) : 0;
  if (added < 1 || added > 10 || type.size() != 1 || type[0] < '1' || type[0] > '4')
    return ServiceAnswer::json({{"result", 0}, {"msg", "加分须为1到10分"}});
  const Json scores = context.database.petalDocument("courseScores").value_or(Json::object());
  const std::string id = request.textField("id").value_or("");
  const std::string student = request.textField("uid").value_or("");
  if (scores.contains(student))
    for (const Json& score : scores[student])
      if (petalText(score, "id") == id && petalText(score, "classId") == classId)
        return ServiceAnswer::json({{"result", 1}, {"msg", "加分成功"},
                                    {"score", score.value("score", 0) + added}});
  return ServiceAnswer::json({{"result", 0}, {"msg", "没有这项成绩"}});
}

// The page that explains the course score flower, opened from its pop-up.
ServiceAnswer scoreExplanation(const ServiceRequest&, ServiceContext&) {
  return ServiceAnswer::html(
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
      "content=\"width=device-width\"><title>说明</title></head><body style=\"font-family:sans-serif;"
      "margin:16px;color:#333\"><h3>课程小花</h3><p>小花的四片花瓣依次是签到、课堂、作业和任务点。</p>"
      "<p>每片花瓣随分数长大；任课教师可以在花瓣上为学生加分，每次1到10分。</p></body></html>");
}

// The vote and question pages a chat opens: posted the chat's members and, in a
// course chat, the course ("data", JSON text); the page shows what it was given.
// Opened for a homework ("appType" 3) the page offers its sample task with a
// button that hands it to the composer ("CLIENT_ATTACHMENT_SELECTED").
ServiceAnswer chatPollPage(const ServiceRequest& request, const std::string& heading, const Json& homeworkTask) {
  const Json data = parseJsonLenient(request.textField("data").value_or("")).value_or(Json::object());
  const Json uids = data.is_object() ? data.value("uids", Json::array()) : Json::array();
  const Json course = data.is_object() ? data.value("courseInfo", Json::object()) : Json::object();
  const std::string courseName = course.is_object() ? petalText(course, "coursename") : std::string();
  const bool general = data.is_object() && data.value("general", 0) == 1;
  const bool forHomework = request.queryValue("appType") == "3";
  std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                     "content=\"width=device-width\"><style>body{font-family:sans-serif;margin:16px;color:#333}"
                     "h1{font-size:20px;color:#09f}p{font-size:15px}.task{background:#f4f6fa;border-radius:8px;"
                     "padding:12px;margin:14px 0}.task b{display:block;font-size:16px}.task span{font-size:13px;"
                     "color:#889}button{border:0;border-radius:16px;background:#009cfa;color:#fff;font-size:15px;"
                     "padding:8px 18px}</style>" +
                     (forHomework ? pageBridgeScriptElement() : std::string()) + "</head><body><h1>" +
                     HtmlEntities::escape(heading) + "</h1>";
  if (forHomework) {
    const Json& task = homeworkTask["att_chat_course"];
    const Json info{{"message", Json::array({homeworkTask})}};
    page += "<div class=\"task\"><b>" + HtmlEntities::escape(task.value("title", "")) + "</b><span>" +
            HtmlEntities::escape(task.value("subTitle", "")) + "</span></div>";
    page += "<button id=\"use-task\" data-bridge-name=\"CLIENT_ATTACHMENT_SELECTED\" data-bridge-info=\"" +
            HtmlEntities::escape(jsonCompact(info)) + "\">添加到作业</button>";
  } else {
    page += "<p id=\"members\">参与人数：" + std::to_string(uids.is_array() ? uids.size() : 0) + "</p>";
    if (general) page += "<p id=\"course\">课程：" + HtmlEntities::escape(courseName) + "</p>";
  }
  page += "<p>发起人：" + HtmlEntities::escape(request.queryValue("uid")) + "</p></body></html>";
  return ServiceAnswer::html(std::move(page));
}

Json petalHomeworkTask(int64_t id, const std::string& title, const std::string& subTitle) {
  return Json{{"attachmentType", 15},
              {"att_chat_course",
               {{"id", id},
                {"logo", "http://group.client.test/notice-images/task-" + std::to_string(id) + ".png"},
                {"title", title},
                {"subTitle", subTitle}}}};
}

}  // namespace

// The petals: the flower configuration (user host), the persons' counts (group
// host) and the course score flower (score host); every request signed.
void addPetalRoutes(ServiceRoutes& routes) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
  routes.add("user", "/apis/user/getSuperFlowerConfigs", signedRoute, flowerConfigs);
  // The persons' counts come from two request layers: the petal badge's signed GET
  // and the contacts layer's signed POST (`uid` before `_time`).
  routes.add("group", "/apis/user/getUsersTong", ServiceRoutes::Signing::RequiredAnyOrder, usersTong);
  routes.add("score", "/flowerApi/findFlowerScoreStatus", signedRoute, flowerScoreStatus);
  // The resource counts (apps host, signed) and the course scores, which the
  // client sends unsigned; both need a session.
  routes.add("apps", "/apis/app/getRecDatasCnts.jspx", signedRoute, recDatasCnts);
  routes.add("score", "/scoreApi/findScoreList", ServiceRoutes::Signing::None, findScoreList);
  routes.add("score", "/scoreApi/addScore", ServiceRoutes::Signing::None, addScore);
  routes.add("score", "/views/wisdom/xiaohuaPage.vm", ServiceRoutes::Signing::None, scoreExplanation);
  routes.add("score", "/votePhone/preAddVote", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext&) {
               return chatPollPage(request, "发起投票", petalHomeworkTask(5201, "投票：下周共读哪本书", "单选 · 三个选项"));
             });
  routes.add("score", "/questionPhone/preAddQuestion", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext&) {
               return chatPollPage(request, "发起问答", petalHomeworkTask(5301, "问答：父亲的背影为何动人", "每人至少回答一次"));
             });
}
