// The group service's sample groups, members, topics and replies: the demo
// account (80001) has joined eleven groups here and the group page's "9144"
// (GroupPageSampleData.cpp). It runs the reading club, the
// programming contest group and the thesis group, manages the maths group and the
// readers' service group (GroupPageSampleData.cpp gives that one its members), and is
// a plain member of the others. Six of them are filed in its three folders
// ("兴趣", "课程", "社团"), the photography group among them. It is recommended
// the running club and the exam group (which takes members only after a
// manager's approval). The first academic book ("ac1000") has a discussion group
// with two topics.
#include "service/routes/GroupSampleData.h"

const char* groupSampleDataText() {
  return R"json({
  "folders": [{"id": "501", "uid": "80001", "name": "兴趣", "groups": ["1002", "1008"]},
              {"id": "502", "uid": "80001", "name": "课程", "groups": ["1005", "1006"]},
              {"id": "503", "uid": "80001", "name": "社团", "groups": ["1009", "1012"]}],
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
     "members": [{"uid": "80002", "manager": 5}]},
    {"id": "1005", "bbsid": "bbs-1005", "name": "英语角", "createrId": "80003", "createTime": 1765010000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "categoryId": "1", "introduce": "每周三晚上用英语聊天。",
     "members": [{"uid": "80003", "manager": 5}, {"uid": "80001", "manager": 0}]},
    {"id": "1006", "bbsid": "bbs-1006", "name": "高等数学答疑", "createrId": "80002", "createTime": 1765020000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "inviteCode": "GS2026", "categoryId": "1",
     "introduce": "习题讨论与期中复习。",
     "members": [{"uid": "80002", "manager": 5}, {"uid": "80001", "manager": 1}]},
    {"id": "1007", "bbsid": "bbs-1007", "name": "程序设计竞赛", "createrId": "80001", "createTime": 1765030000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "inviteCode": "CX2026", "categoryId": "1",
     "introduce": "算法训练，周末模拟赛。",
     "members": [{"uid": "80001", "manager": 5}, {"uid": "80003", "manager": 0}]},
    {"id": "1008", "bbsid": "bbs-1008", "name": "吉他社", "createrId": "80003", "createTime": 1765040000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "categoryId": "2", "introduce": "零基础也欢迎。",
     "members": [{"uid": "80003", "manager": 5}, {"uid": "80001", "manager": 0}]},
    {"id": "1009", "bbsid": "bbs-1009", "name": "志愿者协会", "createrId": "80002", "createTime": 1765050000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "categoryId": "2", "introduce": "图书馆整架与社区服务。",
     "members": [{"uid": "80002", "manager": 5}, {"uid": "80001", "manager": 0}]},
    {"id": "1010", "bbsid": "bbs-1010", "name": "图书馆读者服务", "createrId": "80003", "createTime": 1765060000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "categoryId": "1", "introduce": "新书通报与借阅答疑。",
     "members": [{"uid": "80003", "manager": 5}, {"uid": "80001", "manager": 0}, {"uid": "80002", "manager": 0}]},
    {"id": "1011", "bbsid": "bbs-1011", "name": "毕业论文交流", "createrId": "80001", "createTime": 1765070000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "inviteCode": "LW2026", "categoryId": "1",
     "introduce": "开题、查重与答辩经验。",
     "members": [{"uid": "80001", "manager": 5}]},
    {"id": "1012", "bbsid": "bbs-1012", "name": "羽毛球俱乐部", "createrId": "80002", "createTime": 1765080000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "categoryId": "3", "introduce": "周二、周四体育馆见。",
     "members": [{"uid": "80002", "manager": 5}, {"uid": "80001", "manager": 0}]},
    {"id": "1013", "bbsid": "bbs-1013", "name": "古典诗词鉴赏", "createrId": "80003", "createTime": 1765090000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 1, "categoryId": "2", "introduce": "一周一首，慢慢读。",
     "members": [{"uid": "80003", "manager": 5}, {"uid": "80001", "manager": 0}]},
    {"id": "199315", "bbsid": "bbs-199315", "name": "在线客服", "createrId": "80003", "createTime": 1764900000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 0, "categoryId": "1", "marketOnly": true,
     "introduce": "使用中的问题请在这里留言，工作日内答复。",
     "members": [{"uid": "80003", "manager": 5}]},
    {"id": "1020", "bbsid": "bbs-1020", "name": "图书馆学导论（第1卷）", "createrId": "80003", "createTime": 1765050000000,
     "isCheck": 0, "ispublic": 1, "showQrcode": 0, "categoryId": "1", "marketOnly": true,
     "resource": {"type": "1002", "sid": "ac1000"}, "introduce": "这本书的读者在这里讨论。",
     "members": [{"uid": "80003", "manager": 5}, {"uid": "80002", "manager": 0}]}
  ],
  "topics": [
    {"id": "2001", "circleId": "1001", "createrId": "80002", "title": "本周共读：《边城》",
     "content": "大家读到第几章了？翠翠和傩送的故事让我想起家乡的渡口。", "create_time": "1765400000000", "top": 1},
    {"id": "2002", "circleId": "1001", "createrId": "80001", "title": "读书会章程",
     "content": "每周五晚七点讨论，轮流主持；请在周四前提交读书笔记。", "create_time": "1765300000000", "top": 0},
    {"id": "2003", "circleId": "1001", "createrId": "80003", "title": "下一本书投票",
     "content": "候选：《呼兰河传》《城南旧事》《额尔古纳河右岸》。", "create_time": "1765500000000", "top": 0},
    {"id": "2004", "circleId": "1002", "createrId": "80002", "title": "秋天的银杏大道",
     "content": "周末上午光线最好，欢迎一起去拍。", "create_time": "1765450000000", "top": 0},
    {"id": "2005", "circleId": "1005", "createrId": "80003", "title": "本周话题：旅行",
     "content": "说说你最想去的城市。", "create_time": "1765460000000", "top": 0},
    {"id": "2006", "circleId": "1006", "createrId": "80002", "title": "第三章习题答案",
     "content": "有疑问的题目请在下面回复。", "create_time": "1765470000000", "top": 0},
    {"id": "2007", "circleId": "1008", "createrId": "80003", "title": "新手入门曲目",
     "content": "推荐《小星星》和《送别》。", "create_time": "1765480000000", "top": 0},
    {"id": "2008", "circleId": "1010", "createrId": "80003", "title": "本月新书通报",
     "content": "新到图书已上架，欢迎借阅。", "create_time": "1765490000000", "top": 0},
    {"id": "2009", "circleId": "1013", "createrId": "80003", "title": "《春江花月夜》",
     "content": "春江潮水连海平，海上明月共潮生。", "create_time": "1765510000000", "top": 0},
    {"id": "2010", "circleId": "199315", "createrId": "80003", "title": "常见问题：怎样绑定借阅证？",
     "content": "在首页点“借阅证服务”，输入单位的邀请码后填写借阅证号和密码即可。", "create_time": "1765520000000", "top": 1},
    {"id": "2011", "circleId": "199315", "createrId": "80003", "title": "常见问题：下载的图书在哪里？",
     "content": "下载完成的图书都在“我的书架”里，离线也能阅读。", "create_time": "1765430000000", "top": 0},
    {"id": "2012", "circleId": "1020", "createrId": "80003", "title": "第一章的三个定义",
     "content": "书里把图书馆学的对象分成文献、读者和服务，大家怎么看？", "create_time": "1765530000000", "top": 0},
    {"id": "2013", "circleId": "1020", "createrId": "80002", "title": "推荐配套阅读",
     "content": "读完第二章可以接着看《目录学导论》。", "create_time": "1765540000000", "top": 0}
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
