#include "service/routes/MessageCentreSampleData.h"

const char* messageCentreSampleDataText() {
  return R"json({
  "joinChecks": {
    "80001": {"count": 2, "checkTime": "1765958400000", "circleId": "1001", "circleName": "数学组"}
  },
  "species": {
    "80001": [
      {"id": 9101, "type": 1, "name": "系统消息", "subtitle": "图书馆本周六延长开放", "noRead": 5,
       "allCount": 45, "updateTime": 1765940000000, "logo": "http://user.client.test/sample-pictures/logo/9101.png", "extend_param": ""},
      {"id": 9102, "type": 2, "name": "课程动态", "subtitle": "高等数学有新章节", "noRead": 3,
       "allCount": 3, "updateTime": 1765945000000, "logo": "http://user.client.test/sample-pictures/logo/9102.png",
       "extend_param": "{\"bbsid\":\"b-3101\",\"chatid\":\"chat3101\",\"classid\":\"3101\",\"courseid\":\"4101\",\"coursename\":\"高等数学\",\"imageUrl\":\"\",\"teacherfactor\":\"周以宁\",\"isTeacher\":false}"},
      {"id": 9103, "type": 3, "name": "通知", "subtitle": "期末借阅须知已发布", "noRead": 2,
       "allCount": 12, "updateTime": 1765930000000, "logo": "http://user.client.test/sample-pictures/logo/9103.png", "extend_param": ""},
      {"id": 9104, "type": 4, "name": "作业提醒", "subtitle": "", "noRead": 4,
       "allCount": 4, "updateTime": 1765935000000, "logo": "http://user.client.test/sample-pictures/logo/9104.png", "extend_param": ""},
      {"id": 9105, "type": 5, "name": "@我的", "subtitle": "周以宁在数学组提到了你", "noRead": 1,
       "allCount": 5, "updateTime": 1765948000000, "logo": "http://user.client.test/sample-pictures/logo/9105.png", "extend_param": ""},
      {"id": 9106, "type": 6, "name": "回复我的", "subtitle": "林雨桐回复了你的话题", "noRead": 0,
       "allCount": 9, "updateTime": 1765920000000, "logo": "http://user.client.test/sample-pictures/logo/9106.png", "extend_param": ""},
      {"id": 9107, "type": 7, "name": "邮件", "subtitle": "", "noRead": 0,
       "allCount": 0, "updateTime": 0, "logo": "http://user.client.test/sample-pictures/logo/9107.png", "extend_param": ""},
      {"id": 9108, "type": 8, "name": "阅读排行", "subtitle": "本周阅读排行已更新", "noRead": 0,
       "allCount": 1, "updateTime": 1765900000000, "logo": "http://user.client.test/sample-pictures/logo/9108.png", "extend_param": ""}
    ]
  }
})json";
}
