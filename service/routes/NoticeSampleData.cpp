#include "service/routes/NoticeSampleData.h"

const char* noticeSampleDataText() {
  return R"json({
  "passwords": {"80001": "246810", "80002": "135790"},
  "notices": [
    {"id": "70001", "sender": "80002", "createrName": "Julia Weber", "logo": "",
     "title": "周五读书会改到图书馆三楼",
     "content": "各位读者：本周五的读书会改在图书馆三楼报告厅举行，时间不变（19:00）。请带上《额尔古纳河右岸》，我们从第二部分读起。",
     "insertTime": 1766000000000,
     "imgs": [{"litimg": "http://group.client.test/notice-images/70001-1.png", "litWidth": 600, "litHeight": 400},
              {"litimg": "http://group.client.test/notice-images/70001-2.png", "litWidth": 1200, "litHeight": 900}],
     "receivers": [{"uid": "80001", "name": "林晓", "schoolname": "青川大学", "isread": 0, "readerTime": ""},
                   {"uid": "80003", "name": "周以宁", "schoolname": "青川大学", "isread": 1, "readerTime": "1766003600000"}],
     "praise_users": [{"uid": "80003", "uname": "周以宁", "schoolName": "青川大学", "insertTime": 1766004000000}],
     "replies": []},
    {"id": "70002", "sender": "80001", "createrName": "林晓", "logo": "",
     "title": "文学院期末论文提交提醒",
     "content": "期末论文请于下周三前提交到课程平台，格式要求见附件说明。",
     "insertTime": 1766100000000,
     "imgs": [],
     "receivers": [{"uid": "80002", "name": "Julia Weber", "schoolname": "青川市图书馆", "isread": 1, "readerTime": "1766103600000"},
                   {"uid": "80003", "name": "周以宁", "schoolname": "青川大学", "isread": 0, "readerTime": ""}],
     "praise_users": [],
     "replies": [{"id": "71001", "creater_id": "80002", "creater_name": "Julia Weber", "photo": "",
                  "content": "收到，谢谢提醒。", "create_time": "1766104000000", "floor": "1", "top": 0,
                  "praise_users": [], "second_data": []}]},
    {"id": "70003", "sender": "80002", "createrName": "Julia Weber", "logo": "",
     "title": "借书证更换通知", "content": "旧借书证将于月底停用。", "insertTime": 1766200000000, "imgs": [],
     "receivers": [{"uid": "80003", "name": "周以宁", "schoolname": "青川大学", "isread": 0, "readerTime": ""}],
     "praise_users": [], "replies": []}
  ],
  "nextId": 72000
})json";
}
