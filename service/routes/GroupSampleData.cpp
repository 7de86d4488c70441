// The group service's sample groups, members, topics and replies: the demo
// account (80001) runs the reading club, is a member of the photography group
// (filed in its folder "兴趣"), and is recommended the running club and the
// exam group (which takes members only after a manager's approval).
#include "service/routes/GroupSampleData.h"

const char* groupSampleDataText() {
  return R"json({
  "folders": [{"id": "501", "uid": "80001", "name": "兴趣", "groups": ["1002"]}],
  "groups": [
    {"id": "1001", "bbsid": "bbs-1001", "name": "青川读书会", "createrId": "80001", "createTime": 1765000000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "inviteCode": "DS2026", "categoryId": "1",
     "introduce": "每周共读一本书，周五晚上在图书馆三楼讨论。",
     "members": [{"uid": "80001", "manager": 5}, {"uid": "80003", "manager": 1}, {"uid": "80002", "manager": 0}]},
    {"id": "1002", "bbsid": "bbs-1002", "name": "摄影爱好者", "createrId": "80002", "createTime": 1765100000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "categoryId": "2",
     "introduce": "用镜头记录校园四季。",
     "members": [{"uid": "80002", "manager": 5}, {"uid": "80001", "manager": 0}]},
    {"id": "1003", "bbsid": "bbs-1003", "name": "校园跑团", "createrId": "80003", "createTime": 1765200000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "categoryId": "3",
     "introduce": "每天清晨六点半，操场见。",
     "members": [{"uid": "80003", "manager": 5}]},
    {"id": "1004", "bbsid": "bbs-1004", "name": "考研互助小组", "createrId": "80002", "createTime": 1765300000000,
     "isCheck": 1, "ispublic": 0, "showQrcode": 0, "categoryId": "1",
     "introduce": "资料共享，互相督促。",
     "members": [{"uid": "80002", "manager": 5}]}
  ],
  "topics": [
    {"id": "2001", "circleId": "1001", "createrId": "80002", "title": "本周共读：《边城》",
     "content": "大家读到第几章了？翠翠和傩送的故事让我想起家乡的渡口。", "create_time": "1765400000000", "top": 1},
    {"id": "2002", "circleId": "1001", "createrId": "80001", "title": "读书会章程",
     "content": "每周五晚七点讨论，轮流主持；请在周四前提交读书笔记。", "create_time": "1765300000000", "top": 0},
    {"id": "2003", "circleId": "1001", "createrId": "80003", "title": "下一本书投票",
     "content": "候选：《呼兰河传》《城南旧事》《额尔古纳河右岸》。", "create_time": "1765500000000", "top": 0},
    {"id": "2004", "circleId": "1002", "createrId": "80002", "title": "秋天的银杏大道",
     "content": "周末上午光线最好，欢迎一起去拍。", "create_time": "1765450000000", "top": 0}
  ],
  "replies": [
    {"id": "3001", "topicId": "2001", "createrId": "80001", "content": "读到第八章，端午那段写得真好。",
     "create_time": "1765410000000",
     "sub": [{"id": "3002", "createrId": "80002", "content": "同感！", "create_time": "1765420000000",
              "replyTo": "80001"}]},
    {"id": "3003", "topicId": "2001", "createrId": "80003", "content": "我刚开始读，周五见。",
     "create_time": "1765430000000", "sub": []}
  ],
  "categories": [{"id": "1", "name": "学习"}, {"id": "2", "name": "兴趣"}, {"id": "3", "name": "运动"}]
})json";
}
