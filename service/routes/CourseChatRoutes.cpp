// The course chat's requests: the welcome messages of a class's group chat, the
// message stream of a class, a student leaving a class and the subscription of the
// classes whose chats the user's list lacks; and the class group
// chats as rooms on the chat server, each with its course in the description.
#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"
#include "service/routes/ChatRoutes.h"
#include "service/routes/CourseSamples.h"

namespace course_chat_routes_detail {

constexpr int64_t kStreamBaseTime = 1767312000000;  // 2026-01-02 08:00 +08:00
constexpr int64_t kStreamStep = 37 * 60 * 1000;     // 37 minutes apart

// Who left which class ("uid/classid"), while the service runs.
struct CourseExits {
  std::mutex mutex;
  std::set<std::string> left;
};

CourseExits& exits() {
  static CourseExits* shared = new CourseExits();
  return *shared;
}

std::string platformUid(const std::string& courseUser) {
  return courseUser.rfind("v-", 0) == 0 ? courseUser.substr(2) : courseUser;
}

// A class with a group chat: its ids, course, teacher and students (platform uids).
struct ChatClass {
  std::string id, chatId, bbsid, name, courseId, courseName, imageUrl, teacher, teacherName;
  std::vector<std::string> students;
};

// The course service's classes that have a chat, and the three classes of the demo
// account's subscribed courses: 高等数学 and 大学英语, whose items open their chats, and
// 线性代数, which has none.
const std::vector<ChatClass>& chatClasses() {
  static const std::vector<ChatClass> classes = [] {
    std::vector<ChatClass> found;
    const Json& samples = courseSamples();
    for (const Json& clazz : samples["classes"]) {
      if (clazz.value("chatid", "").empty()) continue;
      ChatClass entry;
      entry.id = clazz.value("id", "");
      entry.chatId = clazz.value("chatid", "");
      entry.bbsid = clazz.value("bbsid", "");
      entry.name = clazz.value("name", "");
      for (const Json& course : samples["courses"]) {
        if (course.value("id", "") != clazz.value("course", "")) continue;
        entry.courseId = course.value("id", "");
        entry.courseName = course.value("name", "");
        entry.imageUrl = course.value("imageurl", "");
        entry.teacher = platformUid(course.value("teacher", ""));
        entry.teacherName = samples["users"].value(course.value("teacher", ""), Json::object()).value("name", "");
      }
      for (const Json& member : clazz.value("members", Json::array()))
        if (member.is_string()) entry.students.push_back(platformUid(member.get<std::string>()));
      found.push_back(std::move(entry));
    }
    // The demo account's subscribed classes, their courses' covers as the
    // subscriptions give them.
    const auto cover = [](const std::string& course) {
      return "http://user.client.test/sample-pictures/cover/" + course + ".png";
    };
    found.push_back({"3101", "chat3101", "b-3101", "高数三班", "4101", "高等数学", cover("4101"), "80003", "周以宁",
                     {"80001", "80002"}});
    found.push_back({"3102", "chat3102", "b-3102", "英语二班", "4102", "大学英语", cover("4102"), "80102", "林雪", {"80001"}});
    // A class without a chat: its course's messages come as a stream only.
    found.push_back({"3103", "", "b-3103", "线代二班", "4103", "线性代数", cover("4103"), "80003", "周以宁", {"80001"}});
    return found;
  }();
  return classes;
}

const ChatClass* classBy(const std::string& chatId, const std::string& classId) {
  for (const ChatClass& clazz : chatClasses())
    if ((!chatId.empty() && clazz.chatId == chatId) || (!classId.empty() && clazz.id == classId)) return &clazz;
  return nullptr;
}

bool hasLeft(const std::string& uid, const ChatClass& clazz) {
  CourseExits& state = exits();
  std::lock_guard lock(state.mutex);
  return state.left.count(uid + "/" + clazz.id) > 0;
}

bool isStudent(const std::string& uid, const ChatClass& clazz) {
  return std::count(clazz.students.begin(), clazz.students.end(), uid) > 0 && !hasLeft(uid, clazz);
}

bool isTeacher(const std::string& uid, const ChatClass& clazz) { return clazz.teacher == uid; }

// The course of a class as the chat's descriptor.
Json descriptorOf(const ChatClass& clazz) {
  return {{"bbsid", clazz.bbsid},         {"chatid", clazz.chatId},
          {"classid", clazz.id},          {"courseid", clazz.courseId},
          {"coursename", clazz.courseName}, {"imageUrl", clazz.imageUrl},
          {"teacherfactor", clazz.teacherName}, {"isretire", false},
          {"isthirdaq", false},           {"isTeacher", false},
          {"isMirror", false}};
}

Json courseItem(Json payload) { return {{"attachmentType", 15}, {"att_chat_course", std::move(payload)}}; }

// The welcome messages: a line of text and the course's card.
Json hellosOf(const ChatClass& clazz) {
  const Json descriptor = descriptorOf(clazz);
  const std::string& course = clazz.courseName;
  return Json::array(
      {courseItem({{"title", "欢迎加入《" + course + "》课程群，上课通知和作业都会发在这里。"}, {"type", 0}}),
       courseItem({{"title", "课程介绍"},
                   {"subTitle", clazz.name + " · " + clazz.teacherName + "老师"},
                   {"logo", ""},
                   {"type", 1},
                   {"courseInfo", descriptor}})});
}

// The stream of a class, oldest first: homework, notices and pages in turn.
std::vector<Json> streamOf(const ChatClass& clazz) {
  const Json descriptor = descriptorOf(clazz);
  const std::string& classId = clazz.id;
  const size_t count = classId == "3101" ? 14 : classId == "k-306" || classId == "3103" ? 4 : 0;
  std::vector<Json> items;
  for (size_t i = 0; i < count; ++i) {
    const int64_t time = kStreamBaseTime + static_cast<int64_t>(i / 2) * kStreamStep * 3 + (i % 2) * 20000;
    Json payload;
    switch (i % 3) {
      case 0:
        payload = {{"title", "第" + std::to_string(i + 1) + "次作业已发布"},
                   {"subTitle", "请在本周五前提交"},
                   {"logo", ""},
                   {"url", "http://course.client.test/work/phone/work?workId=" + std::to_string(500 + i) + "&classId=" +
                               classId},
                   {"type", 2},
                   {"status", i == 0 ? 1 : 0}};
        break;
      case 1:
        payload = {{"title", "课堂通知：第" + std::to_string(i + 1) + "周调课"},
                   {"subTitle", "地点改在理科楼 201"},
                   {"logo", ""},
                   {"url", "http://course.client.test/notice/phone/view?id=" + std::to_string(700 + i)},
                   {"type", 2}};
        break;
      default:
        payload = {{"title", "新章节已开放"}, {"subTitle", "点击进入课程目录"}, {"logo", ""}, {"type", 1},
                   {"courseInfo", descriptor}};
        break;
    }
    payload["msgTime"] = time;
    items.push_back(courseItem(std::move(payload)));
  }
  return items;
}

std::optional<ServiceAnswer> courseChatSignature(const ServiceRequest& request, ServiceContext& context) {
  const auto verdict =
      SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken, context.settings.requestKey,
                                  context.now() * 1000.0, context.settings.signatureWindowSeconds);
  if (verdict == SignedQuery::Verdict::Valid) return std::nullopt;
  return ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1);
}

// "/courseapi/helloinfo": the welcome messages of a class chat the user is in.
ServiceAnswer helloInfo(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = courseChatSignature(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录");
  const ChatClass* clazz = classBy(request.queryValue("chatid"), "");
  if (!clazz || !(isStudent(uid, *clazz) || isTeacher(uid, *clazz)))
    return ServiceAnswer::json({{"result", 0}, {"msg", "没有这个课程群"}});
  return ServiceAnswer::json({{"result", 1}, {"data", hellosOf(*clazz)}});
}

// "/courseapi/msg-list": a page of a class's stream, newest first from `offset`.
ServiceAnswer messageList(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = courseChatSignature(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录");
  const ChatClass* clazz = classBy("", request.queryValue("clazzid"));
  if (!clazz || !(isStudent(uid, *clazz) || isTeacher(uid, *clazz)))
    return ServiceAnswer::json({{"result", 0}, {"msg", "不是该班级的成员"}});
  std::vector<Json> items = streamOf(*clazz);
  std::reverse(items.begin(), items.end());
  const int64_t limit = std::clamp<int64_t>(std::atoll(request.queryValue("limit").c_str()), 1, 50);
  const int64_t offset = std::max<int64_t>(0, std::atoll(request.queryValue("offset").c_str()));
  Json page = Json::array();
  for (int64_t i = offset; i < std::min<int64_t>(static_cast<int64_t>(items.size()), offset + limit); ++i)
    page.push_back(items[static_cast<size_t>(i)]);
  return ServiceAnswer::json(
      {{"result", 1}, {"data", page}, {"more", offset + limit < static_cast<int64_t>(items.size())}});
}

// "/visit/doarchive/student": the user leaves a class he studies in.
ServiceAnswer exitCourse(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = courseChatSignature(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录");
  if (request.queryValue("uid") != uid) return ServiceAnswer::json({{"succ", false}, {"msg", "只能为自己退课"}});
  const ChatClass* clazz = classBy("", request.queryValue("clazzid"));
  if (!clazz || !isStudent(uid, *clazz)) return ServiceAnswer::json({{"succ", false}, {"msg", "你没有加入这个班级"}});
  {
    CourseExits& state = exits();
    std::lock_guard lock(state.mutex);
    state.left.insert(uid + "/" + clazz->id);
  }
  return ServiceAnswer::json({{"succ", true}, {"msg", "退课成功"}});
}

// "/apis/facade/subsStuCourseBatch.jspx": subscribes the session's user to the
// classes of "keys" (class ids joined with ",") that the user studies, the ones a
// chat's unread messages named while the user's list lacked them; answers their
// course entries (kept as they were when subscribed already).
ServiceAnswer subscribeClasses(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
  std::string keys = request.queryValue("keys");
  for (const auto& [name, value] : request.form)
    if (name == "keys") keys = value;
  if (const ServiceFormPart* part = request.part("keys")) keys = part->content;
  Json entries = Json::array();
  size_t at = 0;
  while (at <= keys.size()) {
    const size_t end = std::min(keys.find(',', at), keys.size());
    const std::string classId = keys.substr(at, end - at);
    at = end + 1;
    const ChatClass* clazz = classId.empty() ? nullptr : classBy("", classId);
    if (!clazz || !isStudent(uid, *clazz)) continue;
    const Json course{{"id", clazz->courseId},
                      {"name", clazz->courseName},
                      {"imageurl", clazz->imageUrl},
                      {"teacherfactor", clazz->teacherName}};
    const Json entry{{"key", "stu" + clazz->id},
                     {"cataid", "100000002"},
                     {"cataName", "课程"},
                     {"content",
                      {{"id", clazz->id},
                       {"name", clazz->name},
                       {"chatid", clazz->chatId},
                       {"bbsid", clazz->bbsid},
                       {"course", {{"data", Json::array({course})}}}}}};
    context.database.addSubscription(uid, entry);
    entries.push_back(entry);
  }
  return ServiceAnswer::json({{"result", 1}, {"channelList", entries}});
}

}  // namespace course_chat_routes_detail

std::vector<ServiceChatRoom> courseChatRooms() {
  namespace detail = course_chat_routes_detail;
  {
    detail::CourseExits& state = detail::exits();
    std::lock_guard lock(state.mutex);
    state.left.clear();
  }
  std::vector<ServiceChatRoom> rooms;
  for (const detail::ChatClass& clazz : detail::chatClasses()) {
    if (clazz.chatId.empty()) continue;
    ServiceChatRoom room;
    room.id = clazz.chatId;
    room.subject = clazz.name;
    room.description = jsonCompact(Json{{"courseInfo", detail::descriptorOf(clazz)}});
    room.owner = clazz.teacher;
    room.members = clazz.students;
    rooms.push_back(std::move(room));
  }
  return rooms;
}

void addCourseChatRoutes(ServiceRoutes& routes) {
  namespace detail = course_chat_routes_detail;
  const auto checkedInside = ServiceRoutes::Signing::None;  // the contacts form, checked by each route
  routes.add("course", "/courseapi/helloinfo", checkedInside, detail::helloInfo);
  routes.add("course", "/courseapi/msg-list", checkedInside, detail::messageList);
  routes.add("course", "/visit/doarchive/student", checkedInside, detail::exitCourse);
  routes.add("apps", "/apis/facade/subsStuCourseBatch.jspx", ServiceRoutes::Signing::Required,
             detail::subscribeClasses);
}
