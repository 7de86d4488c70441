/*
 * Extends the parsed course samples in place, so the routes that read them later find the extra
 * chapters, courses, classes and notices as if they had been there from the start. Chapters are
 * added to a course already in the data, while the other entries are appended to the top-level
 * lists. The new entries refer to one another by id: a class names its course, a course its
 * teacher, and a progress record its class, user and point. An id changed here therefore has to be
 * changed wherever else it is used.
 */
#include "service/routes/CourseSamples.h"

// The student course home's samples, added to the course samples at their start:
// the demo class's second and third chapters with task points to study (2.1's card
// leads to its homework page) and one to unlock by hand, two more notices, the classes (k-104, k-105) that show a course that has not
// started and one in its review state (opened by link only, so the class lists
// leave them out), a course a visitor may browse and one of another unit.
void addCourseHomeSamples(Json& data) {
  // The tree is flat: "parentnodeid" links a point to its chapter and "0" marks a chapter itself.
  // For example, n-9 and n-10 hang under n-8, while n-5 to n-7 hang under n-4, which has to be in
  // the course already.
  const Json morePoints = Json::parse(R"json([
    {"id": "n-5", "name": "矩阵的运算", "indexorder": 1, "parentnodeid": "n-4", "status": "task", "layer": 2,
     "label": "2.1", "jobcount": 2, "cards": [{"id": "card-5", "title": "矩阵的加法与乘法", "kind": "work",
     "description": "<p>同型矩阵对应元素相加；A 的列数等于 B 的行数时才能相乘。</p>",
     "workid": "w-905", "work": "2.1 矩阵的运算 课后作业"}]},
    {"id": "n-6", "name": "逆矩阵", "indexorder": 2, "parentnodeid": "n-4", "status": "task", "layer": 2,
     "label": "2.2", "jobcount": 1, "cards": [{"id": "card-6", "title": "逆矩阵的求法"}]},
    {"id": "n-7", "name": "矩阵的秩", "indexorder": 3, "parentnodeid": "n-4", "status": "open", "layer": 2,
     "label": "2.3"},
    {"id": "n-8", "name": "向量空间", "indexorder": 3, "parentnodeid": "0", "status": "open", "layer": 1, "label": "3"},
    {"id": "n-9", "name": "线性相关性", "indexorder": 1, "parentnodeid": "n-8", "status": "task", "layer": 2,
     "label": "3.1", "jobcount": 1},
    {"id": "n-10", "name": "基与维数", "indexorder": 2, "parentnodeid": "n-8", "status": "time", "layer": 2,
     "label": "3.2"}
  ])json");
  // The points are pushed one by one, because pushing the parsed array whole would nest it as a
  // single element.
  for (Json& course : data["courses"]) {
    if (course.value("id", "") != "c-901") continue;
    for (const Json& point : morePoints) course["knowledge"].push_back(point);
  }
  // The state of n-5 matches its "jobcount" of 2: opened once, two jobs unfinished. Without this
  // record the progress route would answer its default of no clicks and one unfinished job.
  data["progress"]["k-101"]["v-80001"]["n-5"] = {{"clickcount", 1}, {"unfinishcount", 2}};

  // Its class k-501 has only v-80002 as a member, so another user reaches this course just by id
  // and with unit 20001.
  data["courses"].push_back(Json::parse(R"json(
    {"id": "c-905", "name": "数据结构", "teacher": "v-80009", "imageurl": "http://user.client.test/sample-pictures/cover/c-905.png", "provideschool": "青川大学",
     "belongschoolid": "20001", "privately": "2", "jobcount": 0,
     "knowledge": [
       {"id": "d-1", "name": "绪论", "indexorder": 1, "parentnodeid": "0", "status": "open", "layer": 1, "label": "1"},
       {"id": "d-2", "name": "数据与算法", "indexorder": 1, "parentnodeid": "d-1", "status": "open", "layer": 2, "label": "1.1"},
       {"id": "d-3", "name": "算法的复杂度", "indexorder": 2, "parentnodeid": "d-1", "status": "open", "layer": 2, "label": "1.2"},
       {"id": "d-4", "name": "线性表", "indexorder": 2, "parentnodeid": "0", "status": "open", "layer": 1, "label": "2"},
       {"id": "d-5", "name": "顺序表", "indexorder": 1, "parentnodeid": "d-4", "status": "open", "layer": 2, "label": "2.1"},
       {"id": "d-6", "name": "链表", "indexorder": 2, "parentnodeid": "d-4", "status": "task", "layer": 2, "label": "2.2"},
       {"id": "d-7", "name": "栈与队列", "indexorder": 3, "parentnodeid": "d-4", "status": "task", "layer": 2, "label": "2.3"}
     ]})json"));
  // The unit 20002 is the point of this course: someone from another unit who is neither its
  // teacher nor a member gets an empty list with a message.
  data["courses"].push_back(Json::parse(R"json(
    {"id": "c-906", "name": "机械制图", "teacher": "v-80009", "imageurl": "http://user.client.test/sample-pictures/cover/c-906.png", "provideschool": "岭南理工学院",
     "belongschoolid": "20002", "privately": "0", "jobcount": 0,
     "knowledge": [{"id": "m-1", "name": "投影", "indexorder": 1, "parentnodeid": "0", "status": "open", "layer": 1,
                    "label": "1"}]})json"));
  // "unlisted" keeps k-104 and k-105 out of the lists, yet a lookup by id still finds them.
  // Classes without "isstart" or "state" are answered as started and not in review.
  const Json moreClasses = Json::parse(R"json([
    {"id": "k-104", "course": "c-901", "name": "2026秋二班", "bbsid": "b-104", "chatid": "", "studymode": "顺序学习",
     "enddate": "1798732800000", "begindate": "1788192000000", "isstart": false, "unlisted": true,
     "members": ["v-80001"]},
    {"id": "k-105", "course": "c-901", "name": "2025秋复习班", "bbsid": "b-105", "chatid": "", "studymode": "顺序学习",
     "enddate": "1767139200000", "begindate": "1756656000000", "state": true, "unlisted": true,
     "members": ["v-80001"]},
    {"id": "k-501", "course": "c-905", "name": "数据结构一班", "bbsid": "b-501", "chatid": "", "studymode": "自由学习",
     "enddate": "1782864000000", "begindate": "1767225600000", "members": ["v-80002"]},
    {"id": "k-601", "course": "c-906", "name": "制图甲班", "bbsid": "b-601", "chatid": "", "studymode": "自由学习",
     "enddate": "1782864000000", "begindate": "1767225600000", "members": ["v-80002"]}
  ])json");
  for (const Json& clazz : moreClasses) data["classes"].push_back(clazz);

  // Notice 33 has an empty title and a time of "0", so a reader of the list meets both edge values
  // next to an ordinary notice.
  const Json moreNotices = Json::parse(R"json([
    {"id": 32, "classId": "k-101", "courseId": "c-901", "courseName": "线性代数", "title": "答疑时间调整为周四下午三点，地点不变，请需要答疑的同学提前准备问题",
     "content": "周四 15:00，理科楼 302。", "sender": "v-80003", "senderName": "周以宁", "qmid": "80003",
     "insertime": "1767571200000"},
    {"id": 33, "classId": "k-101", "courseId": "c-901", "courseName": "线性代数", "title": "",
     "content": "<p>请带上课本。</p>", "sender": "v-80003", "senderName": "周以宁", "qmid": "80003", "insertime": "0"}
  ])json");
  for (const Json& notice : moreNotices) data["notices"].push_back(notice);
  // Only the "teacher" key of this sign-in is set and its other fields stay; the sign-in route
  // answers it as "userName".
  data["signs"]["s-12"]["teacher"] = "周以宁";
}
