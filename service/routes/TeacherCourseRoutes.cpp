// The pages and requests of a taught course's home: the lesson plans (list, deletion
// by the plan's own teacher, renaming by the course's teacher, the plan pages), and the course's teacher pages on the
// course host: the exam page that sends the teacher's classes and opens the job
// completion lists, the homework, class management, teacher team and course
// information pages, the class statistics pages with their form, the task-point
// publishing page of a section, and the student pages of the function bar.
#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "service/PageBridgeScript.h"
#include "service/ServiceRoutes.h"
#include "service/routes/CourseSamples.h"

namespace teacher_course_routes {

// The lesson plans as the run changed them: deleted, renamed.
struct PlanEdits {
  // Guards both containers below; the list, delete and rename handlers take it before they read or
  // write either one.
  std::mutex mutex;
  // Ids of deleted plans. The sample data is left as it is, and the list skips the plans named
  // here.
  std::set<std::string> deleted;
  // Laid over the sample name when the list is built; a second renaming of the same plan replaces
  // the first.
  std::map<std::string, std::string> renamed;  // plan id -> name
};

// The course's classes, in the samples' order.
Json classesOf(const std::string& courseId) {
  // Starts as an empty array, so a course without classes gives [] and not null. The entries are
  // copies, so pointers into the result last only as long as the caller keeps it.
  Json classes = Json::array();
  for (const Json& clazz : courseSamples()["classes"])
    if (clazz.value("course", "") == courseId) classes.push_back(clazz);
  return classes;
}

// A plan's teacher: its own "creator", else the course's teacher.
std::string planTeacher(const Json& plan, const Json& course) {
  // A plan with a "creator" belongs to that person even when someone else teaches the course. With
  // neither field the result is empty, so a caller must rule out an empty user before comparing.
  return plan.value("creator", course.value("teacher", ""));
}

// "/teachingPlanAPI/list": the plans of a course the session's user teaches ("uid"
// is the course user).
ServiceAnswer lessonPlanList(const ServiceRequest& request, ServiceContext& context, PlanEdits& edits) {
  const Json* course = courseById(request.queryValue("courseId"));
  const std::string user = courseSessionUser(request, context);
  // The course is tested before it is dereferenced. The test for an empty user matters because a
  // missing session would otherwise equal a missing "uid" or a course with no "teacher", all of
  // them empty strings.
  if (!course || user.empty() || request.queryValue("uid") != user || course->value("teacher", "") != user)
    return ServiceAnswer::json({{"status", false}, {"messages", "没有权限"}});
  Json plans = Json::array();
  // Held for the whole loop, so one answer shows a single state of the edits and not half of a
  // concurrent change.
  std::lock_guard<std::mutex> guard(edits.mutex);
  // A course with no entry in "lessonplans" falls back to an empty array, so the answer is an
  // empty list.
  for (const Json& plan : courseSamples()["lessonplans"].value(course->value("id", ""), Json::array())) {
    const std::string id = plan.value("id", "");
    if (edits.deleted.count(id)) continue;
    // The edits are made on a copy. "creator" serves the ownership check on deletion and is not
    // sent to the client.
    Json item = plan;
    item.erase("creator");
    if (const auto renamed = edits.renamed.find(id); renamed != edits.renamed.end()) item["name"] = renamed->second;
    plans.push_back(std::move(item));
  }
  return ServiceAnswer::json({{"status", true}, {"mastSort", 1}, {"data", plans}});
}

// "/teachingPlanAPI/deletetp": only the plan's own teacher deletes it.
ServiceAnswer lessonPlanDelete(const ServiceRequest& request, ServiceContext& context, PlanEdits& edits) {
  const std::string id = request.queryValue("id");
  const std::string user = courseSessionUser(request, context);
  // The request names a plan but no course, so the plans of the courses are searched in turn until
  // the id is found.
  for (const Json& course : courseSamples()["courses"]) {
    for (const Json& plan : courseSamples()["lessonplans"].value(course.value("id", ""), Json::array())) {
      if (plan.value("id", "") != id) continue;
      // Taken before the lookup and held until the insert, so of two simultaneous deletions of one
      // plan the second finds the id already there.
      std::lock_guard<std::mutex> guard(edits.mutex);
      // Leaves the inner loop only. The search goes on through the remaining courses and, when
      // none has the same id, ends in the "教案不存在" answer, so deleting a plan twice does not report
      // success twice.
      if (edits.deleted.count(id)) break;
      // The empty user is refused first, since a plan without a known teacher has an empty owner
      // that a missing session would match.
      if (user.empty() || planTeacher(plan, course) != user)
        return ServiceAnswer::json({{"status", false}, {"messages", "只能删除自己创建的教案"}});
      edits.deleted.insert(id);
      return ServiceAnswer::json({{"status", true}, {"messages", "删除成功"}});
    }
  }
  return ServiceAnswer::json({{"status", false}, {"messages", "教案不存在"}});
}

// "/teachingPlanAPI/updatetp": a form of "name" and "id"; only the teacher of the
// plan's course renames it.
ServiceAnswer lessonPlanRename(const ServiceRequest& request, ServiceContext& context, PlanEdits& edits) {
  // Both fields come from the form body here, while the list and the deletion read the query.
  const std::string id = request.formValue("id");
  const std::string name = request.formValue("name");
  const std::string user = courseSessionUser(request, context);
  for (const Json& course : courseSamples()["courses"]) {
    for (const Json& plan : courseSamples()["lessonplans"].value(course.value("id", ""), Json::array())) {
      if (plan.value("id", "") != id) continue;
      // This asks for the course's teacher and ignores the plan's "creator". Someone who created a
      // plan in another teacher's course can therefore delete it but not rename it.
      if (user.empty() || course.value("teacher", "") != user)
        return ServiceAnswer::json({{"status", false}, {"messages", "没有权限"}});
      // Finds no character when the name is empty or holds nothing but spaces and tabs. A name
      // such as " a" passes and is stored with its leading space.
      if (name.find_first_not_of(" \t") == std::string::npos)
        return ServiceAnswer::json({{"status", false}, {"messages", "名称不能为空"}});
      // The checks above read the request and the sample data, so the lock is needed just for the
      // write.
      std::lock_guard<std::mutex> guard(edits.mutex);
      edits.renamed[id] = name;
      return ServiceAnswer::json({{"status", true}});
    }
  }
  return ServiceAnswer::json({{"status", false}, {"messages", "没有这个教案"}});
}

// Builds a new string one character at a time, so the "&" of an entity just written is not escaped
// again: "a<b" becomes "a&lt;b". Text passed through twice would be escaped twice. Both kinds of
// quote are covered, which lets the result stand in an attribute quoted either way. The bytes of
// multi-byte UTF-8 characters match no case and pass unchanged.
std::string escapeHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Stops after the closing head tag, so the caller writes the whole body element and the end of the
// document. The title is escaped here and must be passed raw. The bridge script stands in the
// head, ahead of the body scripts that use jsBridge.
std::string pageHead(const std::string& title) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
         "content=\"width=device-width\"><title>" + escapeHtml(title) + "</title>" + pageBridgeScriptElement() +
         "<style>body{font-family:sans-serif;margin:0;padding:14px 16px;color:#333;background:#fff}"
         "h1{font-size:18px;margin:4px 0 10px}p{font-size:14px;color:#666;line-height:1.5;margin:6px 0}"
         ".row{border-bottom:1px solid #e3e3e3;padding:10px 0;font-size:15px}"
         ".row span{float:right;color:#999;font-size:13px}"
         ".btn{display:block;margin:12px 0;padding:11px;border-radius:4px;background:#0299ff;color:#fff;"
         "text-align:center;font-size:15px}.btn.grey{background:#9aa3ad}</style></head>";
}

// The title is escaped but the body goes in as HTML, so a caller must escape every request or
// sample value it puts there.
std::string simplePage(const std::string& title, const std::string& body) {
  return pageHead(title) + "<body><h1>" + escapeHtml(title) + "</h1>" + body + "</body></html>";
}

// The exam page of one class: its exams, the teacher's classes sent to the client at
// once (and by a button, for the plain page engine), a task point's completion lists,
// an exam opened as a new page, and leaving the course.
std::string examPage(const std::string& base, const std::string& courseId, const std::string& classId) {
  const Json classes = classesOf(courseId);
  Json list = Json::array();
  std::string className;
  int64_t students = 0;
  std::string shownId = classId;
  // Without a class id the course's first class is shown. When the course has no classes the id
  // stays empty, the heading has no class name and the student count is 0.
  if (shownId.empty() && !classes.empty()) shownId = classes[0].value("id", "");
  for (const Json& clazz : classes) {
    const std::string id = clazz.value("id", "");
    // The page's own class comes first: the client's bar names the first one.
    const auto at = id == shownId ? list.begin() : list.end();
    // The position is worked out anew each round because an insertion can invalidate it. With
    // classes A, B, C and B shown, the list grows as A, then B A, then B A C, so the others keep
    // their order.
    list.insert(at, Json{{"clazzName", clazz.value("name", "")},
                    {"clazzID", id},
                    {"clazzBBSid", clazz.value("bbsid", "")},
                    {"clazzWebUrl", base + "/exam/phone/exam-tch?courseId=" + courseId + "&classId=" + id}});
    // An id that matches no class leaves the name empty and the count 0, and the page is still
    // built with the classes in sample order.
    if (id == shownId) {
      className = clazz.value("name", "");
      // Becomes "totalstu" in the job info below. Reading with [] on a const value does not create
      // a missing key, so each class shown needs a "members" array.
      students = static_cast<int64_t>(clazz["members"].size());
    }
  }
  // One text feeds both the class list button and the script at the end of the page, so a tap
  // sends the same list as the page load. It can stand in the script as it is because JSON is also
  // a JavaScript object literal.
  const std::string classInfo = Json{{"clazzList", list}}.dump();
  // The knowledge and job ids are fixed, so the button names the same task point for every class;
  // the course, the class and the student count vary.
  const std::string jobInfo = Json{{"courseid", courseId},
                                   {"clazzid", shownId},
                                   {"knowledgeid", "n-31"},
                                   {"jobid", "j-31"},
                                   {"totalstu", students}}
                                  .dump();
  // The address leads to one of the fixed pages registered at the end, which shows the same
  // content whatever course and class the query names.
  const std::string examInfo =
      Json{{"title", "期中考试"}, {"loadType", 1}, {"toolbarType", 2},
           {"webUrl", base + "/exam/phone/exam-detail?courseId=" + courseId + "&classId=" + shownId}}
          .dump();
  return pageHead("已发放") + "<body><h1>" + escapeHtml(className) + " · 已发放的考试</h1>" +
         "<div class=\"row\">期中考试<span>12月20日截止</span></div>"
         "<div class=\"row\">第一单元测验<span>已结束</span></div>"
         "<div class=\"btn\" data-bridge-name=\"CLIENT_TEACHER_OPEN_COMPLETE_PROCESS\" data-bridge-info='" + jobInfo +
         "'>任务点完成情况</div>"
         "<div class=\"btn\" data-bridge-name=\"CLIENT_OPEN_URL\" data-bridge-info='" + examInfo + "'>查看期中考试</div>"
         "<div class=\"btn grey\" data-bridge-name=\"CLIENT_TEACHER_OPEN_WORKOREXAM\" data-bridge-info='" + classInfo +
         "'>班级列表</div>"
         "<div class=\"btn grey\" data-bridge-name=\"CLIENT_EXIT_COURSE\" data-bridge-info='{}'>退出课程</div>"
         "<script>jsBridge.post('CLIENT_TEACHER_OPEN_WORKOREXAM'," + classInfo + ");</script></body></html>";
}

// Escapes for HTML text and attributes. It does no percent-encoding, so it does not suit building
// an address.
std::string textOf(const ServiceRequest& request, const char* key) { return escapeHtml(request.queryValue(key)); }

// The statistics pages of a class (scores, progress, visits), with the buttons by
// which a page asks the client for another page ("CLIENT_OPEN_URL" load type 1), a
// link outside the app (2), a form sent in the background (3 with "postData"), a
// background call (3 without it, one to a path the service does not have) and a
// page in the same view (no load type); the answer to the background requests
// shows under the buttons.
struct StatisticsKind {
  // Serves both as the registered route and as the address in the page's links to itself.
  const char* path;
  const char* heading;
  // Caption printed after the number of students, telling what the figures in the rows mean.
  const char* column;
};

// The order is part of the meaning: statisticsPage picks its formula by index, 0 for scores, 1 for
// progress and anything else for visits. Moving or inserting a row means changing those tests too.
constexpr StatisticsKind kStatisticsKinds[] = {
    {"/phone/moocAnalysis/analysisScore_new", "成绩统计", "综合成绩"},
    {"/phone/moocAnalysis/tch-progress", "学习进度", "任务点完成"},
    {"/phone/moocAnalysis/visitStatistic_new", "访问统计", "访问次数"},
};

// The JSON is escaped because it stands in an attribute: {"loadType":2} is written with &quot; for
// each quote, and the browser turns that back when the attribute is read. The label is not
// escaped, so it must be plain text or finished HTML.
std::string statisticsButton(const std::string& label, const Json& info, bool grey = false) {
  return std::string("<div class=\"btn") + (grey ? " grey" : "") + "\" data-bridge-name=\"CLIENT_OPEN_URL\" "
         "data-bridge-info='" + escapeHtml(info.dump()) + "'>" + label + "</div>";
}

// Computes a figure for each member of the class, sorts the rows if asked, and prints the first
// few above the buttons. The base is the scheme and host, so the addresses given to the client are
// absolute.
std::string statisticsPage(const std::string& base, const StatisticsKind& kind, size_t kindIndex,
                           const std::string& courseId, const std::string& classId, bool byName) {
  const Json* course = courseById(courseId);
  const Json classes = classesOf(courseId);
  // Points into the local array above and so must not outlive this call.
  const Json* clazz = nullptr;
  for (const Json& each : classes)
    if (each.value("id", "") == classId) clazz = &each;
  // Ends here before either pointer is used. A class of another course also counts as not found,
  // since just this course's classes were searched.
  if (!course || !clazz)
    return simplePage(kind.heading, "<p>没有找到这个班级的统计数据。</p>");
  std::vector<std::pair<std::string, int64_t>> rows;
  const Json& users = courseSamples()["users"];
  int64_t n = 0;
  for (const Json& member : (*clazz)["members"]) {
    // Member ids must be JSON strings; another type makes this conversion throw.
    const std::string id = member.get<std::string>();
    // A member without a user entry, or with one that has no name, is shown by id.
    const std::string name = users.contains(id) ? users[id].value("name", id) : id;
    // Raised before use, so the first member has n = 1: score 60 + 37 % 41 = 97, progress 7,
    // visits 16. Scores stay within 60 to 100, progress within 0 to 20 and visits within 3 to 50.
    // The figure depends on the place in "members", so inserting a member shifts the figures of
    // those after it.
    ++n;
    // Stable sample figures: a score out of 100, task points out of 20, visits.
    const int64_t figure = kindIndex == 0 ? 60 + (n * 37) % 41 : kindIndex == 1 ? (n * 7) % 21 : 3 + (n * 13) % 48;
    rows.emplace_back(name, figure);
  }
  // Runs after the figures are set, so every student keeps their own. Pairs compare by name and
  // then by figure; names compare byte by byte, which for Chinese text is code point order and not
  // pinyin.
  if (byName) std::stable_sort(rows.begin(), rows.end());
  std::string table;
  // At most six rows are printed, while the line above the table still gives the full count: a
  // class of 10 shows six rows and "共 10 名学生". Sorting came first, so by name these are the first
  // six names.
  const size_t shown = std::min<size_t>(rows.size(), 6);
  for (size_t i = 0; i < shown; ++i) {
    // Progress alone carries its maximum, so 7 is printed as "7/20"; scores and visits are bare
    // numbers.
    const std::string figure = kindIndex == 1 ? std::to_string(rows[i].second) + "/20" : std::to_string(rows[i].second);
    table += "<div class=\"row\">" + escapeHtml(rows[i].first) + "<span>" + figure + "</span></div>";
  }
  const std::string query = "?courseId=" + courseId + "&classId=" + classId;
  // Already has a query, so the sort button can append "&sort=name". That address comes back to
  // this function with byName set.
  const std::string self = base + kind.path + query;
  // The script at the end compares the result strictly with the string '1'; any other value, the
  // number 1 included, shows as a failure with its message.
  return pageHead(kind.heading) + "<body><h1>" + escapeHtml(clazz->value("name", "")) + " · " + kind.heading +
         "</h1><p>共 " + std::to_string(rows.size()) + " 名学生，" + kind.column + (byName ? "，按姓名排序" : "") +
         "</p>" + table +
         statisticsButton("学生详情", {{"title", "学生详情"}, {"loadType", 1},
                                       {"webUrl", base + "/phone/moocAnalysis/stu-detail" + query}}) +
         statisticsButton("提醒未完成的学生", {{"loadType", 3},
                                               {"webUrl", base + "/phone/moocAnalysis/remind"},
                                               {"postData", {{"courseId", courseId}, {"classId", classId},
                                                             {"kind", kind.heading}}}}) +
         statisticsButton("刷新统计", {{"loadType", 3}, {"webUrl", base + "/phone/moocAnalysis/refresh" + query}}) +
         statisticsButton("上学期数据", {{"loadType", 3}, {"webUrl", base + "/phone/moocAnalysis/lastTerm" + query}},
                          true) +
         statisticsButton("按姓名排序", {{"title", kind.heading}, {"webUrl", self + "&sort=name"}}, true) +
         statisticsButton("在浏览器中打开", {{"loadType", 2}, {"webUrl", self}}, true) +
         "<div id=\"answer\" style=\"font-size:14px;color:#0299ff\"></div>"
         "<script>jsBridge.on('CLIENT_OPEN_URL',function(info){document.getElementById('answer').textContent="
         "info.result==='1'?'操作成功':'操作失败：'+info.errMsg;});</script></body></html>";
}

// The task-point publishing page of a section for one class: only the course's
// teacher sees it, for a class of that course and a section of its tree.
ServiceAnswer publishSettingPage(const ServiceRequest& request, ServiceContext& context) {
  const Json* course = courseById(request.queryValue("courseId"));
  const std::string user = courseSessionUser(request, context);
  // As in the plan list, the empty user is refused because a course without a "teacher" would
  // otherwise match a missing session.
  if (!course || user.empty() || course->value("teacher", "") != user)
    return ServiceAnswer::refusal(403, "没有权限");
  // Also serves as the found flag, so a class with an empty name is treated as missing.
  std::string className;
  for (const Json& clazz : classesOf(course->value("id", "")))
    if (clazz.value("id", "") == request.queryValue("clazzid")) className = clazz.value("name", "");
  // Points into the course's own data, not a copy. The course must have a "knowledge" array, since
  // reading through a const pointer cannot create it.
  const Json* section = nullptr;
  for (const Json& point : (*course)["knowledge"])
    if (point.value("id", "") == request.queryValue("chapterId")) section = &point;
  // Comes after the teacher check, so anyone else gets 403 whether or not the class and section
  // exist.
  if (className.empty() || !section) return ServiceAnswer::refusal(404, "没有这个章节");
  const std::string status = section->value("status", "");
  // "open", "time" and "close" have labels of their own; every other status, a missing one
  // included, shows as "闯关任务点".
  const char* shown = status == "open" ? "已开放" : status == "time" ? "定时开放" : status == "close" ? "已关闭" : "闯关任务点";
  return ServiceAnswer::html(simplePage(
      "任务点发放", "<p>" + escapeHtml(className) + " · " + escapeHtml(section->value("label", "")) + " " +
                        escapeHtml(section->value("name", "")) + "</p><div class=\"row\">当前状态<span>" + shown +
                        "</span></div><div class=\"row\">立即开放</div><div class=\"row\">定时开放</div>"
                        "<div class=\"row\">关闭</div><div class=\"btn\">确定发放</div>"));
}

}  // namespace teacher_course_routes

// Registers the handlers for the "lessonplan", "mooc" and "learning" hosts. No route here asks for
// signing; the plan list, deletion, renaming and the publishing page check the session's user
// themselves, and the remaining pages do not look at the session.
void addTeacherCourseRoutes(ServiceRoutes& routes) {
  namespace t = teacher_course_routes;
  // The three handlers below each capture a copy of this pointer, so they share one set of edits
  // that lives as long as they do. With separate objects a deletion would not show in the list.
  // Nothing is written to disk, so a new run starts from the sample plans.
  auto edits = std::make_shared<t::PlanEdits>();
  routes.add("lessonplan", "/teachingPlanAPI/list", ServiceRoutes::Signing::None,
             [edits](const ServiceRequest& request, ServiceContext& context) {
               return t::lessonPlanList(request, context, *edits);
             });
  routes.add("lessonplan", "/teachingPlanAPI/deletetp", ServiceRoutes::Signing::None,
             [edits](const ServiceRequest& request, ServiceContext& context) {
               return t::lessonPlanDelete(request, context, *edits);
             });
  routes.add("lessonplan", "/teachingPlanAPI/updatetp", ServiceRoutes::Signing::None,
             [edits](const ServiceRequest& request, ServiceContext& context) {
               return t::lessonPlanRename(request, context, *edits);
             });
  routes.add("lessonplan", "/teachingPlanAPI/jumptp", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext&) {
               // A non-empty "tpid" selects the edit page, which shows that id in the name row;
               // otherwise the same route gives the page for adding a plan.
               const bool editing = !request.queryValue("tpid").empty();
               return ServiceAnswer::html(t::simplePage(
                   editing ? "编辑教案" : "添加教案",
                   "<p>课程 " + t::textOf(request, "courseId") + "</p><p>教案名称</p><div class=\"row\">" +
                       (editing ? t::textOf(request, "tpid") : std::string("新教案")) + "</div>"));
             });
  routes.add("lessonplan", "/plans/", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext&) {
               // The plan id is the text after the last slash: "/plans/12" shows "12", and a path
               // that ends in a slash shows an empty id.
               return ServiceAnswer::html(t::simplePage(
                   "教案", "<p>" + t::escapeHtml(request.path.substr(request.path.rfind('/') + 1)) + "，班级 " +
                               t::textOf(request, "clazzid") + "</p><div class=\"row\">教学目标</div>"
                               "<div class=\"row\">教学过程</div><div class=\"row\">课后作业</div>"));
             });
  routes.add("mooc", "/course/phone/node/publish-setting", ServiceRoutes::Signing::None, t::publishSettingPage);
  routes.add("mooc", "/exam/phone/exam-tch", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext&) {
               // Takes the host from the request, so the links on the page lead back to the host
               // name the client used.
               return ServiceAnswer::html(
                   t::examPage("http://" + request.host, request.queryValue("courseId"), request.queryValue("classId")));
             });
  struct Simple {
    const char* path;
    const char* title;
    const char* body;
  };
  // Fixed pages that ignore the query. The bodies go out unescaped and must be finished HTML. The
  // exam and statistics pages link to "exam-detail" and "stu-detail" by path, so a change to
  // either path must be made there as well.
  static const Simple pages[] = {
      {"/exam/phone/exam-detail", "期中考试", "<div class=\"row\">已交 26 人<span>未交 14 人</span></div>"},
      {"/work/phone/work-tch", "作业", "<div class=\"row\">第一单元作文<span>已批 20</span></div>"
                                       "<div class=\"row\">读书笔记<span>已批 12</span></div>"},
      {"/teachingClassPhoneManage/phone/stu-setting-tch", "学生管理",
       "<p>按班级添加或移除学生。</p><div class=\"btn\">添加学生</div>"},
      {"/teachingClassPhoneManage/phone/teach-setting-tch", "教师团队", "<div class=\"row\">林晓<span>负责人</span></div>"
                                                                      "<div class=\"row\">顾老师<span>助教</span></div>"},
      {"/phone/coursecontroller/editcourseinfo", "课程信息", "<p>课程简介、学分与开课时间。</p>"},
      {"/phone/moocAnalysis/workList", "作业", "<div class=\"row\">第一单元作文<span>未交</span></div>"},
      {"/phone/moocAnalysis/examList", "考试", "<div class=\"row\">期中考试<span>未开始</span></div>"},
      {"/phone/moocAnalysis/statistics-std", "课程信息", "<p>我的学习进度与成绩。</p>"},
      {"/phone/moocAnalysis/stu-detail", "学生详情", "<div class=\"row\">陈思远<span>最近学习 12月18日</span></div>"
                                                  "<div class=\"row\">杨思远<span>最近学习 12月17日</span></div>"},
      {"/phone/moocAnalysis/export", "导出统计", "<p>统计表已生成。</p>"},
      {"/phone/courseindex", "课程信息", "<p>课程门户。</p>"},
      {"/third/aq", "答疑", "<div class=\"row\">行列式怎么展开？<span>已回答</span></div>"},
  };
  // Loops by index because statisticsPage needs the index as well as the row. The handler captures
  // it by value, since the loop variable changes and is gone by the time a request arrives.
  for (size_t at = 0; at < std::size(t::kStatisticsKinds); ++at) {
    routes.add("mooc", t::kStatisticsKinds[at].path, ServiceRoutes::Signing::None,
               [at](const ServiceRequest& request, ServiceContext&) {
                 return ServiceAnswer::html(t::statisticsPage("http://" + request.host, t::kStatisticsKinds[at], at,
                                                              request.queryValue("courseId"),
                                                              request.queryValue("classId"),
                                                              request.queryValue("sort") == "name"));
               });
  }
  // The statistics pages' form: the class's unfinished students are reminded.
  routes.add("mooc", "/phone/moocAnalysis/remind", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext&) {
               // Looks for a multipart part named "classId". Any method but POST, or a body
               // without that part, gets status 400 with result 0.
               const ServiceFormPart* clazz = request.part("classId");
               if (request.method != "POST" || !clazz)
                 return ServiceAnswer::json({{"result", 0}, {"msg", "缺少班级"}}, 400);
               return ServiceAnswer::json({{"result", 1}, {"msg", "已提醒"}});
             });
  // There is nothing stored to refresh, as the figures are computed for each page request, so the
  // answer is a plain success for any class.
  routes.add("mooc", "/phone/moocAnalysis/refresh", ServiceRoutes::Signing::None,
             [](const ServiceRequest&, ServiceContext&) { return ServiceAnswer::json({{"result", 1}}); });
  // Each handler captures its own copy of the row, three pointers to string literals, so it does
  // not depend on the loop reference.
  for (const Simple& page : pages) {
    routes.add("mooc", page.path, ServiceRoutes::Signing::None,
               [page](const ServiceRequest&, ServiceContext&) {
                 return ServiceAnswer::html(t::simplePage(page.title, page.body));
               });
  }
  // The classroom page of the mobile-learning site (the older teacher home's "课堂").
  routes.add("learning", "/login/index", ServiceRoutes::Signing::None, [](const ServiceRequest&, ServiceContext&) {
    return ServiceAnswer::html(t::simplePage("课堂", "<div class=\"row\">第一单元 记叙文阅读<span>进行中</span></div>"
                                                     "<div class=\"btn\">开始上课</div>"));
  });
}
