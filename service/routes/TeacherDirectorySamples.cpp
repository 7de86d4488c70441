#include "service/routes/CourseSamples.h"

// The teacher chapter directory's samples, added to the course samples at their
// start: the chapter tree of the demo account's reading course (sections of every
// publishing status, a section whose status is none of them, and two top chapters in
// a row), with cards for its first sections, and a writing course the demo account
// teaches with exactly one class.
void addTeacherDirectorySamples(Json& data) {
  const Json readingPoints = Json::parse(R"json([
    {"id": "n-30", "name": "记叙文阅读", "indexorder": 1, "parentnodeid": "0", "status": "open", "layer": 1, "label": "1"},
    {"id": "n-31", "name": "记叙的六要素", "indexorder": 1, "parentnodeid": "n-30", "status": "task", "layer": 2,
     "label": "1.1", "jobcount": 1,
     "cards": [{"id": "card-31", "title": "记叙的六要素",
                "description": "<h1>记叙的六要素</h1><p>时间、地点、人物、起因、经过、结果。</p>"}]},
    {"id": "n-32", "name": "人物描写的方法", "indexorder": 2, "parentnodeid": "n-30", "status": "open", "layer": 2,
     "label": "1.2",
     "cards": [{"id": "card-32", "title": "人物描写",
                "description": "<h1>人物描写的方法</h1><p>外貌、语言、动作、心理与神态描写。</p>"}]},
    {"id": "n-33", "name": "线索与细节", "indexorder": 3, "parentnodeid": "n-30", "status": "time", "layer": 2,
     "label": "1.3", "begintime": "1893456000000"},
    {"id": "n-34", "name": "议论文写作", "indexorder": 2, "parentnodeid": "0", "status": "open", "layer": 1, "label": "2"},
    {"id": "n-35", "name": "论点与论据", "indexorder": 1, "parentnodeid": "n-34", "status": "close", "layer": 2,
     "label": "2.1"},
    {"id": "n-36", "name": "常用的论证方法", "indexorder": 2, "parentnodeid": "n-34", "status": "", "layer": 2,
     "label": "2.2"},
    {"id": "n-37", "name": "写作实践", "indexorder": 3, "parentnodeid": "0", "status": "open", "layer": 1, "label": "3"},
    {"id": "n-38", "name": "期末复习", "indexorder": 4, "parentnodeid": "0", "status": "open", "layer": 1, "label": "4"},
    {"id": "n-39", "name": "综合练习", "indexorder": 1, "parentnodeid": "n-38", "status": "open", "layer": 2,
     "label": "4.1"}
  ])json");
  for (Json& course : data["courses"]) {
    if (course.value("id", "") != "c-903") continue;
    for (const Json& point : readingPoints) course["knowledge"].push_back(point);
  }
  data["courses"].push_back(Json::parse(R"json(
    {"id": "c-920", "name": "写作进阶", "teacher": "v-80001", "imageurl": "", "provideschool": "青川大学",
     "belongschoolid": "20001", "privately": "0", "jobcount": 0,
     "knowledge": [
       {"id": "w-1", "name": "材料作文", "indexorder": 1, "parentnodeid": "0", "status": "open", "layer": 1, "label": "1"},
       {"id": "w-2", "name": "审题立意", "indexorder": 1, "parentnodeid": "w-1", "status": "open", "layer": 2, "label": "1.1"}
     ]})json"));
  data["classes"].push_back(Json::parse(R"json(
    {"id": "k-520", "course": "c-920", "name": "进阶一班", "bbsid": "b-520", "chatid": "", "studymode": "自由学习",
     "enddate": "1782864000000", "begindate": "1767225600000", "members": ["v-83001", "v-83002"]})json"));
}
