#include "service/routes/CourseSamples.h"

namespace {

constexpr const char* kCourseSamples = R"json({
  "words": {"accessWord": "qmC0urse#dev14", "progressSalt": "d3vPr0gSalt!", "statisticsWord": "qmstudylogdevwords"},
  "users": {
    "v-80001": {"name": "林晓", "role": "student"},
    "v-80002": {"name": "Julia Weber", "role": "student"},
    "v-80003": {"name": "周以宁", "role": "teacher"},
    "v-80009": {"name": "顾老师", "role": "teacher"}
  },
  "courses": [
    {"id": "c-901", "name": "线性代数", "teacher": "v-80003", "imageurl": "http://mooc.client.test/covers/c-901.png",
     "provideschool": "青川大学", "belongschoolid": "20001", "privately": "0", "jobcount": 2,
     "knowledge": [
       {"id": "n-1", "name": "行列式", "indexorder": 1, "parentnodeid": "0", "status": "open", "layer": 1, "label": "1"},
       {"id": "n-2", "name": "二阶行列式", "indexorder": 1, "parentnodeid": "n-1", "status": "task", "layer": 2,
        "label": "1.1", "jobcount": 1, "cards": [{"id": "card-1", "title": "二阶行列式",
                                                  "description": "<p>ad &minus; bc</p>"}]},
       {"id": "n-3", "name": "三阶行列式", "indexorder": 2, "parentnodeid": "n-1", "status": "time", "layer": 2,
        "label": "1.2", "begintime": "1767225600000", "jobcount": 1},
       {"id": "n-4", "name": "矩阵", "indexorder": 2, "parentnodeid": "0", "status": "close", "layer": 1, "label": "2"}
     ]},
    {"id": "c-902", "name": "概率论", "teacher": "v-80009", "imageurl": "", "provideschool": "青川大学",
     "belongschoolid": "20001", "privately": "0", "jobcount": 0, "knowledge": []}
  ],
  "classes": [
    {"id": "k-101", "course": "c-901", "name": "2026春一班", "bbsid": "b-101", "chatid": "", "studymode": "顺序学习",
     "enddate": "1782864000000", "begindate": "1767225600000", "members": ["v-80001", "v-80002"]},
    {"id": "k-201", "course": "c-902", "name": "概率论甲班", "bbsid": "b-201", "chatid": "g-201", "studymode": "自由学习",
     "enddate": "1782864000000", "begindate": "1767225600000", "members": ["v-80002"]}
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
     "quillmarid": "v-80002", "creatorname": "Julia Weber", "createtime": "1767484800000", "isdelicate": 0,
     "replies": []}
  ],
  "lessonplans": {"c-901": [{"id": "lp-1", "name": "第一周教案", "url": "http://lessonplan.client.test/lp-1"}]},
  "signs": {"s-12": {"clazzid": "k-101"}},
  "tasks": [
    {"id": 5, "userId": "80001", "type": "work", "title": "行列式练习", "classid": "k-101", "courseId": "c-901",
     "coursename": "线性代数", "status": 0, "taskcreatetime": "1767398400000"},
    {"id": 6, "userId": "80001", "type": "exam", "title": "期中考试", "classid": "k-101", "courseId": "c-901",
     "coursename": "线性代数", "status": 0, "taskcreatetime": "1767484800000"}
  ],
  "jobs": {"k-101/n-2/j-1": {"jobfinishedList": ["v-80001"], "jobunfinishedList": ["v-80002"]}}
})json";

}  // namespace

const Json& courseSamples() {
  static const Json samples = [] {
    Json data = parseJsonLenient(kCourseSamples).value_or(Json::object());
    // The demo account teaches a reading course whose one class has exactly 40
    // students (a full member page), none of them with an account.
    data["courses"].push_back({{"id", "c-903"}, {"name", "阅读与写作"}, {"teacher", "v-80001"}, {"imageurl", ""},
                               {"provideschool", "青川大学"}, {"belongschoolid", "20001"}, {"privately", "0"},
                               {"jobcount", 0}, {"knowledge", Json::array()}});
    const char* surnames[] = {"陈", "杨", "黄", "赵", "刘"};
    const char* givens[] = {"思远", "雨萱", "浩宇", "欣怡", "子涵", "俊杰", "梓萱", "宇航"};
    Json members = Json::array();
    for (int i = 0; i < 40; ++i) {
      const std::string id = "v-" + std::to_string(83001 + i);
      data["users"][id] = {{"name", std::string(surnames[i % 5]) + givens[i / 5]}, {"role", "student"}};
      members.push_back(id);
    }
    data["classes"].push_back({{"id", "k-301"}, {"course", "c-903"}, {"name", "阅读写作一班"}, {"bbsid", "b-301"},
                               {"chatid", ""}, {"studymode", "自由学习"}, {"enddate", "1782864000000"},
                               {"begindate", "1767225600000"}, {"members", members}});
    // A second reading class the demo account teaches, with a group chat of 44
    // students of the unit's directory (45 members with the teacher).
    Json chatMembers = Json::array();
    for (int i = 0; i < 44; ++i) {
      const std::string id = "v-" + std::to_string(810001 + i);
      data["users"][id] = {{"name", std::string(surnames[i % 5]) + givens[(i / 5) % 8] + "同学"}, {"role", "student"}};
      chatMembers.push_back(id);
    }
    data["classes"].push_back({{"id", "k-306"}, {"course", "c-903"}, {"name", "阅读写作六班"}, {"bbsid", "b-306"},
                               {"chatid", "g-306"}, {"studymode", "自由学习"}, {"enddate", "1782864000000"},
                               {"begindate", "1767225600000"}, {"members", chatMembers}});
    return data;
  }();
  return samples;
}
