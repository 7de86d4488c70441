/*
 * Builds one in-memory JSON tree of sample course data and opens chat rooms from part of it. A
 * literal gives the base records; the first call of courseSamples() parses it, appends generated
 * courses, classes, users and messages, and passes the tree to two helpers that extend it in
 * place. After that the tree is constant and shared by every caller. Records refer to each other
 * by id strings, so a new class needs its course and its members added under matching ids.
 * standCourseClassRooms() reads the finished tree and passes the matching classes to the chat
 * rooms.
 */
#include "service/routes/CourseSamples.h"

#include "service/routes/ChatRoutes.h"

namespace {

// Parsed at run time, so a syntax slip here still compiles. Classes point to courses through
// "course" and to users through "members"; progress is keyed by class, then user, then chapter.
// Chapters form a flat list linked by "parentnodeid", with "0" for the top level: n-2 has parent
// n-1, layer 2 and label 1.1. The jobcount 2 of c-901 is the sum of 1 on n-2 and 1 on n-3. Times
// are epoch milliseconds held as strings. Message "userId" values carry no "v-" prefix, while
// course user ids do.
constexpr const char* kCourseSamples = R"json({
  "words": {"accessWord": "qmC0urse#dev14", "progressSalt": "d3vPr0gSalt!", "statisticsWord": "qmstudylogdevwords"},
  "users": {
    "v-80001": {"name": "林晓", "role": "student"},
    "v-80002": {"name": "韦佳丽", "role": "student"},
    "v-80003": {"name": "周以宁", "role": "teacher"},
    "v-80009": {"name": "顾老师", "role": "teacher"}
  },
  "courses": [
    {"id": "c-901", "name": "线性代数", "teacher": "v-80003", "imageurl": "http://user.client.test/sample-pictures/cover/c-901.png",
     "provideschool": "青川大学", "belongschoolid": "20001", "privately": "0", "jobcount": 2,
     "knowledge": [
       {"id": "n-1", "name": "行列式", "indexorder": 1, "parentnodeid": "0", "status": "open", "layer": 1, "label": "1"},
       {"id": "n-2", "name": "二阶行列式", "indexorder": 1, "parentnodeid": "n-1", "status": "task", "layer": 2,
        "label": "1.1", "jobcount": 1, "cards": [{"id": "card-1", "title": "二阶行列式",
                                                  "description": "<p>ad &minus; bc</p>", "kind": "video"},
                                                 {"id": "card-2", "title": "行列式讲义", "kind": "doc"}]},
       {"id": "n-3", "name": "三阶行列式", "indexorder": 2, "parentnodeid": "n-1", "status": "time", "layer": 2,
        "label": "1.2", "begintime": "1767225600000", "jobcount": 1,
        "cards": [{"id": "card-3", "title": "对角线法则",
                   "description": "<h1>三阶行列式</h1><p>三阶行列式可按对角线法则展开：主对角线方向的三项取正号，副对角线方向的三项取负号。</p>"}]},
       {"id": "n-4", "name": "矩阵", "indexorder": 2, "parentnodeid": "0", "status": "close", "layer": 1, "label": "2"}
     ]},
    {"id": "c-902", "name": "概率论", "teacher": "v-80009", "imageurl": "http://user.client.test/sample-pictures/cover/c-902.png", "provideschool": "青川大学",
     "belongschoolid": "20001", "privately": "0", "jobcount": 0, "knowledge": []},
    {"id": "c-907", "name": "数理统计", "teacher": "v-80009", "imageurl": "http://user.client.test/sample-pictures/cover/c-907.png", "provideschool": "青川大学",
     "belongschoolid": "20001", "privately": "0", "jobcount": 0, "knowledge": []},
    {"id": "c-904", "name": "大学英语", "teacher": "v-80009", "imageurl": "http://user.client.test/sample-pictures/cover/c-904.png", "provideschool": "",
     "belongschoolid": "20001", "privately": "0", "jobcount": 0, "knowledge": []}
  ],
  "classes": [
    {"id": "k-101", "course": "c-901", "name": "2026春一班", "bbsid": "b-101", "chatid": "", "studymode": "顺序学习",
     "enddate": "1782864000000", "begindate": "1767225600000", "members": ["v-80001", "v-80002"]},
    {"id": "k-201", "course": "c-902", "name": "概率论甲班", "bbsid": "b-201", "chatid": "g-201", "studymode": "自由学习",
     "enddate": "1782864000000", "begindate": "1767225600000", "members": ["v-80002"]},
    {"id": "k-202", "course": "c-907", "name": "数理统计乙班", "bbsid": "b-202", "chatid": "", "studymode": "自由学习",
     "enddate": "1782864000000", "begindate": "1767225600000", "members": ["v-80001"]},
    {"id": "k-402", "course": "c-904", "name": "英语三班", "bbsid": "b-402", "chatid": "", "studymode": "自由学习",
     "enddate": "1782864000000", "begindate": "1767225600000", "members": ["v-80001"]}
  ],
  "progress": {
    "k-101": {"v-80001": {"n-1": {"clickcount": 1, "unfinishcount": 1}, "n-2": {"clickcount": 1, "unfinishcount": 0}},
              "v-80002": {"n-2": {"clickcount": 0, "unfinishcount": 1, "openlock": 1}}}
  },
  "notices": [
    {"id": 31, "classId": "k-101", "courseId": "c-901", "courseName": "线性代数", "title": "期中安排",
     "content": "<p>期中&amp;期末各占一半</p>", "sender": "v-80003", "senderName": "周以宁", "qmid": "80003",
     "insertime": "1767312000000"}
  ],
  "discussions": [
    {"id": "d-1", "clazzid": "k-101", "knowledgeid": "n-2", "title": "行列式的几何意义", "content": "<p>面积？</p>",
     "quillmarid": "v-80001", "creatorname": "林晓", "createtime": "1767398400000", "isdelicate": 1,
     "replies": [{"id": "r-1", "content": "是有向面积", "quillmarid": "v-80003", "creatorname": "周以宁", "role": "1",
                  "createtime": "1767402000000",
                  "secondresults": [{"id": "r-2", "content": "谢谢老师", "creater_name": "林晓", "role": "3",
                                     "create_time": "1767405600000"}]}]},
    {"id": "d-2", "clazzid": "k-101", "knowledgeid": "", "title": "课程资料", "content": "哪里下载？",
     "quillmarid": "v-80002", "creatorname": "韦佳丽", "createtime": "1767484800000", "isdelicate": 0,
     "replies": []}
  ],
  "lessonplans": {"c-901": [{"id": "lp-1", "name": "第一周教案", "url": "http://lessonplan.client.test/lp-1"}],
                  "c-903": []},
  "signs": {"s-12": {"clazzid": "k-101"}},
  "tasks": [
    {"id": 5, "userId": "80001", "type": "work", "title": "行列式练习", "classid": "k-101", "courseId": "c-901",
     "coursename": "线性代数", "status": 0, "taskcreatetime": "1767398400000"},
    {"id": 6, "userId": "80001", "type": "exam", "title": "期中考试", "classid": "k-101", "courseId": "c-901",
     "coursename": "线性代数", "status": 0, "taskcreatetime": "1767484800000"},
    {"id": 9, "userId": "80002", "type": "work", "title": "概率论习题", "classid": "k-201", "courseId": "c-902",
     "coursename": "概率论", "status": 0, "taskcreatetime": "1767484800000"}
  ],
  "jobs": {"k-101/n-2/j-1": {"jobfinishedList": ["v-80001"], "jobunfinishedList": ["v-80002"]}}
})json";

}  // namespace

// The lambda runs once, on the first call, and the language makes concurrent first callers wait
// for it. Nothing called from inside it may call courseSamples() again, because re-entering the
// initialization of a local static is undefined behaviour; this is why the helpers take the tree
// as a parameter.
const Json& courseSamples() {
  static const Json samples = [] {
    // Text that cannot be parsed gives an empty object instead of an error, and the additions
    // below then create the keys they write to.
    Json data = parseJsonLenient(kCourseSamples).value_or(Json::object());
    // The demo account teaches a reading course whose first class has exactly 40
    // students (a full member page), none of them with an account.
    data["courses"].push_back({{"id", "c-903"}, {"name", "阅读与写作"}, {"teacher", "v-80001"}, {"imageurl", "http://user.client.test/sample-pictures/cover/c-903.png"},
                               {"provideschool", "青川大学"}, {"belongschoolid", "20001"}, {"privately", "0"},
                               {"jobcount", 0}, {"knowledge", Json::array()}});
    // Five surnames times eight given names make exactly the 40 different names the next loop
    // needs.
    const char* surnames[] = {"陈", "杨", "黄", "赵", "刘"};
    const char* givens[] = {"思远", "雨萱", "浩宇", "欣怡", "子涵", "俊杰", "梓萱", "宇航"};
    Json members = Json::array();
    // The surname changes with each step and the given name every five: i = 7 gives id v-83008
    // with surnames[2] and givens[1], 黄雨萱. The last index, 39, uses givens[7], so a longer loop
    // would read past the array.
    for (int i = 0; i < 40; ++i) {
      const std::string id = "v-" + std::to_string(83001 + i);
      data["users"][id] = {{"name", std::string(surnames[i % 5]) + givens[i / 5]}, {"role", "student"}};
      members.push_back(id);
    }
    // The member list is copied, not moved, because class k-308 further down takes its students
    // from the same variable.
    data["classes"].push_back({{"id", "k-301"}, {"course", "c-903"}, {"name", "阅读写作一班"}, {"bbsid", "b-301"},
                               {"chatid", ""}, {"studymode", "自由学习"}, {"enddate", "1782864000000"},
                               {"begindate", "1767225600000"}, {"members", members}});
    // Runs while the tree is still partial: it sees the literal, course c-903, its 40 students and
    // class k-301, but none of the records added below.
    addCourseHomeSamples(data);
    // The demo student's work: 20 more messages after the first (21 in all, a
    // second page of one), the second not open until 2030.
    const char* workCourses[] = {"线性代数", "数理统计", "大学英语"};
    // These three arrays are parallel: one index picks a course's name, class and id together.
    // v-80001 is a member of all three classes.
    const char* workClasses[] = {"k-101", "k-202", "k-402"};
    const char* workCourseIds[] = {"c-901", "c-907", "c-904"};
    // Since i % 3 picks both the class and the status, the two are tied: k-101 messages have
    // status "0", k-202 "1" and k-402 "2". Creation times step back one day (86400000 ms) per
    // message, so the first one is the newest.
    for (int i = 0; i < 20; ++i) {
      // Ids run from 101 to 120, clear of the literal's 5, 6 and 9 and of the exams' 201 to 210.
      // The taskrefid is derived from it, 5101 for the first.
      const int64_t id = 101 + i;
      data["tasks"].push_back({{"id", id}, {"userId", "80001"}, {"type", "work"},
                               {"title", "第" + std::to_string(i + 1) + "次作业"},
                               {"classid", workClasses[i % 3]}, {"courseId", workCourseIds[i % 3]},
                               {"coursename", workCourses[i % 3]}, {"status", std::to_string(i % 3)},
                               {"taskrefid", 5000 + id},
                               {"taskcreatetime", std::to_string(1766016000000LL - 86400000LL * i)},
                               {"taskopentime", i == 1 ? "1893456000000" : "1767225600000"},
                               {"taskendtime", "1782864000000"},
                               {"dotaskurl", "http://mooc.client.test/work/phone/doHomeWork?workId=w-" +
                                                 std::to_string(id)}});
    }
    // One exam per opening rule, each rule once with the lower-case keys
    // ("courseid", "clientexam") and once with the camel-case ones.
    struct ExamSample {
      int64_t id;
      const char* title;
      // Epoch milliseconds as text, copied unchanged into "taskopentime".
      const char* openTime;
      const char* phone;  // "" leaves the flag out
      double standard;    // below 0 leaves the standard out
    };
    // Position matters: the key spelling alternates from row to row, so the two rows of a pair
    // must stay adjacent. Inserting a single row would switch the spelling of every row after it.
    const ExamSample exams[] = {
        {201, "单元测验一（未开始）", "1893456000000", "0", 60}, {202, "单元测验二（未开始）", "1893456000000", "0", 60},
        {203, "机考测验一", "1767225600000", "1", 60},          {204, "机考测验二", "1767225600000", "1", 60},
        {205, "随堂测验一", "1767225600000", "0", -1},          {206, "随堂测验二", "1767225600000", "0", -1},
        {207, "章节测验一", "1767225600000", "0", 80},          {208, "章节测验二", "1767225600000", "0", 90},
        {209, "期末模拟", "1767225600000", "0", 50},            {210, "开卷练习", "0", "0", 0},
    };
    int n = 0;
    for (const ExamSample& exam : exams) {
      // Rows 0, 2, 4 and so on get the lower-case keys. The increment happens here, so the
      // creation time below already uses the new count: exam 201 is one hour before the base time
      // and exam 210 ten hours. All ten are still newer than the homework messages added before
      // them, so list order is not time order.
      const bool lower = n++ % 2 == 0;
      Json item = {{"id", exam.id}, {"userId", "80001"}, {"type", "exam"}, {"title", exam.title},
                   {"classid", "k-101"}, {"coursename", "线性代数"}, {"status", "0"},
                   {"taskrefid", 5000 + exam.id}, {"taskcreatetime", std::to_string(1766102400000LL - 3600000LL * n)},
                   {"taskopentime", exam.openTime}, {"taskendtime", "1782864000000"},
                   {"dotaskurl", "http://mooc.client.test/work/phone/doHomeWork?workId=e-" + std::to_string(exam.id)}};
      item[lower ? "courseid" : "courseId"] = "c-901";
      // Tests for an empty string, not for the value: "0" is still written as a flag.
      if (*exam.phone) item[lower ? "clientexam" : "clientExam"] = exam.phone;
      // Zero is a real standard and is written, as for exam 210; exams 205 and 206 have -1 and get
      // no key at all.
      if (exam.standard >= 0) item["finishstandard"] = exam.standard;
      data["tasks"].push_back(std::move(item));
    }
    // Two more classes of the reading course, each with its group chat (韦佳丽
    // studies in both), the lesson plans of the course (the third one made by a
    // colleague of the course's teacher team) and a task point's job in the first.
    data["classes"].push_back({{"id", "k-302"}, {"course", "c-903"}, {"name", "阅读写作二班"}, {"bbsid", "b-302"},
                               {"chatid", "cc302"}, {"room", true}, {"studymode", "自由学习"}, {"enddate", "1782864000000"},
                               {"begindate", "1767225600000"},
                               {"members", Json::array({"v-80002", "v-83001", "v-83002"})}});
    data["classes"].push_back({{"id", "k-303"}, {"course", "c-903"}, {"name", "阅读写作三班"}, {"bbsid", "b-303"},
                               {"chatid", "cc303"}, {"room", true}, {"studymode", "自由学习"}, {"enddate", "1782864000000"},
                               {"begindate", "1767225600000"},
                               {"members", Json::array({"v-80002", "v-83003"})}});
    // Two more courses the demo account teaches: one without classes yet, and one of
    // five classes, each with its group chat.
    data["courses"].push_back({{"id", "c-914"}, {"name", "写作基础"}, {"teacher", "v-80001"}, {"imageurl", "http://user.client.test/sample-pictures/cover/c-914.png"},
                               {"provideschool", "青川大学"}, {"belongschoolid", "20001"}, {"privately", "0"},
                               {"jobcount", 0}, {"knowledge", Json::array()}});
    // The chapter list is an explicit empty array, because a bare pair of braces would become null
    // instead of a list.
    data["courses"].push_back({{"id", "c-915"}, {"name", "文学鉴赏"}, {"teacher", "v-80001"}, {"imageurl", "http://user.client.test/sample-pictures/cover/c-915.png"},
                               {"provideschool", "青川大学"}, {"belongschoolid", "20001"}, {"privately", "0"},
                               {"jobcount", 0}, {"knowledge", Json::array()}});
    const char* numbers[] = {"一", "二", "三", "四", "五"};
    // The first round gives class k-511 with chat cc511 and the single student v-83010, the last
    // k-515 with v-83014; all five students come from the 40 created above. These classes carry no
    // "room" mark, so standCourseClassRooms() passes over them.
    for (int i = 0; i < 5; ++i) {
      const std::string n = std::to_string(511 + i);
      data["classes"].push_back({{"id", "k-" + n}, {"course", "c-915"}, {"name", std::string("鉴赏") + numbers[i] + "班"},
                                 {"bbsid", "b-" + n}, {"chatid", "cc" + n}, {"studymode", "自由学习"},
                                 {"enddate", "1782864000000"}, {"begindate", "1767225600000"},
                                 {"members", Json::array({"v-" + std::to_string(83010 + i)})}});
    }
    // Replaces the empty list that the literal holds for this course.
    data["lessonplans"]["c-903"] = Json::array(
        {{{"id", "lp-31"}, {"name", "第一单元 记叙文阅读"}, {"url", "http://lessonplan.client.test/plans/lp-31?p=1"}},
         {{"id", "lp-32"}, {"name", "第二单元 议论文写作"}, {"url", "http://lessonplan.client.test/plans/lp-32?p=1"}},
         {{"id", "lp-33"}, {"name", "期中复习"}, {"url", "http://lessonplan.client.test/plans/lp-33?p=1"},
          {"creator", "v-80009"}}});
    Json done = Json::array();
    Json notDone = Json::array();
    // The split covers the members of k-301 exactly: v-83001 to v-83026 are finished, the other 14
    // are not.
    for (int i = 0; i < 40; ++i) (i < 26 ? done : notDone).push_back("v-" + std::to_string(83001 + i));
    // The key joins class, chapter and job ids with slashes, in the same form as the literal's
    // entry.
    data["jobs"]["k-301/n-31/j-31"] = {{"jobfinishedList", done}, {"jobunfinishedList", notDone}};
    // A second class of the course, with its first eight students.
    Json fewer = Json::array();
    // The bound must stay within the 40 entries of members.
    for (int i = 0; i < 8; ++i) fewer.push_back(members[i]);
    data["classes"].push_back({{"id", "k-308"}, {"course", "c-903"}, {"name", "阅读写作八班"}, {"bbsid", "b-308"},
                               {"chatid", ""}, {"studymode", "顺序学习"}, {"enddate", "1782864000000"},
                               {"begindate", "1767225600000"}, {"members", fewer}});
    // A second reading class the demo account teaches, with a group chat of 44
    // students of the unit's directory (45 members with the teacher).
    Json chatMembers = Json::array();
    // Here the given-name index wraps, since i / 5 reaches 8: student 40 gets the same name as
    // student 0, 陈思远同学, under a different id. Only the ids are unique, so look these students up
    // by id.
    for (int i = 0; i < 44; ++i) {
      const std::string id = "v-" + std::to_string(810001 + i);
      data["users"][id] = {{"name", std::string(surnames[i % 5]) + givens[(i / 5) % 8] + "同学"}, {"role", "student"}};
      chatMembers.push_back(id);
    }
    data["classes"].push_back({{"id", "k-306"}, {"course", "c-903"}, {"name", "阅读写作六班"}, {"bbsid", "b-306"},
                               {"chatid", "g-306"}, {"studymode", "自由学习"}, {"enddate", "1782864000000"},
                               {"begindate", "1767225600000"}, {"members", chatMembers}});
    // Comes last so that it receives all the courses, classes and users added above.
    addTeacherDirectorySamples(data);
    return data;
  }();
  // The reference stays valid until the program ends, so callers may keep pointers into the tree.
  return samples;
}

// For uid 80001, the classes built above yield the rooms cc302 and cc303.
void standCourseClassRooms(const std::string& uid) {
  const std::string me = "v-" + uid;
  // Turns "v-80002" into "80002" and leaves an id without the prefix as it is; the chat rooms take
  // platform uids.
  const auto platformUid = [](const std::string& courseUser) {
    return courseUser.rfind("v-", 0) == 0 ? courseUser.substr(2) : courseUser;
  };
  // The tree is constant here, so operator[] must only be given keys that exist; optional fields
  // go through value() with a default.
  for (const Json& clazz : courseSamples()["classes"]) {
    const std::string chat = clazz.value("chatid", "");
    // A chat id alone is not enough: k-306 has one but no "room" mark and is skipped.
    if (chat.empty() || !clazz.value("room", false)) continue;
    std::string teacher;
    // A class whose course is not found leaves the teacher empty. That can never equal me, which
    // holds at least "v-", so the class is skipped.
    for (const Json& course : courseSamples()["courses"])
      if (course.value("id", "") == clazz.value("course", "")) teacher = course.value("teacher", "");
    // The rooms of the classes the user teaches: the teacher's login makes them.
    if (teacher != me) continue;
    const Json& members = clazz["members"];
    // The room's description names its course and class, as a course chat's does.
    std::string courseName;
    for (const Json& course : courseSamples()["courses"])
      if (course.value("id", "") == clazz.value("course", "")) courseName = course.value("name", "");
    // The description travels as JSON text with everything under one "courseInfo" key; note the
    // spelling "chatId" beside the all-lower-case keys.
    const Json info = {{"courseInfo",
                        {{"chatId", chat},
                         {"courseid", clazz.value("course", "")},
                         {"classid", clazz.value("id", "")},
                         {"bbsid", clazz.value("bbsid", "")},
                         {"coursename", courseName},
                         {"classname", clazz.value("name", "")}}}};
    // The teacher is passed separately as a platform uid, and the member list starts empty to be
    // filled from the class's students. For k-302 that means 80001, then 80002, 83001 and 83002.
    ServiceChatRoom room{chat, clazz.value("name", ""), info.dump(), platformUid(teacher), {}};
    for (const Json& member : members) room.members.push_back(platformUid(member.get<std::string>()));
    ServiceChatRooms::stand(room);
  }
}
