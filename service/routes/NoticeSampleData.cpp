#include "service/routes/NoticeSampleData.h"

const char* noticeSampleDataText() {
  return R"json({
  "passwords": {"80001": "246810", "80002": "135790", "80003": "112233"},
  "notices": [
    {"id": "70001", "sender": "80002", "createrName": "韦佳丽", "logo": "http://user.client.test/sample-pictures/avatar/80002.png",
     "title": "周五读书会改到图书馆三楼",
     "content": "各位读者：本周五的读书会改在图书馆三楼报告厅举行，时间不变（19:00）。请带上《额尔古纳河右岸》，我们从第二部分读起。",
     "insertTime": 1766000000000,
     "imgs": [{"litimg": "http://group.client.test/notice-images/70001-1.png", "litWidth": 600, "litHeight": 400},
              {"litimg": "http://group.client.test/notice-images/70001-2.png", "litWidth": 1200, "litHeight": 900}],
     "receivers": [{"uid": "80001", "name": "林晓", "schoolname": "青川大学", "isread": 0, "readerTime": ""},
                   {"uid": "80003", "name": "周以宁", "schoolname": "青川大学", "isread": 1, "readerTime": "1766003600000"}],
     "praise_users": [{"uid": "80003", "uname": "周以宁", "schoolName": "青川大学", "insertTime": 1766004000000}],
     "replies": [{"id": "71101", "creater_id": "80003", "creater_name": "周以宁", "photo": "http://user.client.test/sample-pictures/avatar/80003.png",
                  "content": "三楼报告厅要刷借书证吗？", "create_time": "1766001000000", "floor": "1", "top": 1,
                  "praise_users": [{"uid": "80002"}],
                  "second_data": [{"id": "71102", "creater_id": "80002", "creater_name": "韦佳丽", "photo": "http://user.client.test/sample-pictures/avatar/80002.png",
                                   "content": "不用，直接上楼就好。", "create_time": "1766001600000",
                                   "praise_users": []},
                                  {"id": "71103", "creater_id": "80003", "creater_name": "周以宁", "photo": "http://user.client.test/sample-pictures/avatar/80003.png",
                                   "content": "好的，谢谢！", "create_time": "1766002000000",
                                   "replyTo": {"replyToName": "韦佳丽", "replyToUid": "80002"},
                                   "praise_users": []}]},
                 {"id": "71104", "creater_id": "80002", "creater_name": "韦佳丽", "photo": "http://user.client.test/sample-pictures/avatar/80002.png",
                  "content": "补充：报告厅在电梯右手边，门口有指示牌。", "create_time": "1766002600000", "floor": "2",
                  "top": 0, "praise_users": [],
                  "img_data": [{"litimg": "http://group.client.test/notice-images/71104-1.png",
                                "imgUrl": "http://group.client.test/notice-images/71104-1.png",
                                "litWidth": 480, "litHeight": 320}],
                  "second_data": []}]},
    {"id": "70002", "sender": "80001", "createrName": "林晓", "logo": "http://user.client.test/sample-pictures/avatar/80001.png",
     "title": "文学院期末论文提交提醒",
     "content": "期末论文请于下周三前提交到课程平台，格式要求见附件说明。",
     "insertTime": 1766100000000,
     "imgs": [],
     "receivers": [{"uid": "80002", "name": "韦佳丽", "schoolname": "青川市图书馆", "isread": 1, "readerTime": "1766103600000"},
                   {"uid": "80003", "name": "周以宁", "schoolname": "青川大学", "isread": 0, "readerTime": ""}],
     "praise_users": [
                      {"uid": "80002", "uname": "韦佳丽", "schoolName": "青川市图书馆", "insertTime": 1766103900000},
                      {"uid": "810001", "uname": "林雨桐", "schoolName": "青川大学", "insertTime": 1766104000000},
                      {"uid": "810002", "uname": "林子涵", "schoolName": "青川大学", "insertTime": 1766104060000},
                      {"uid": "810003", "uname": "林浩然", "schoolName": "青川大学", "insertTime": 1766104120000},
                      {"uid": "810004", "uname": "林思远", "schoolName": "青川大学", "insertTime": 1766104180000},
                      {"uid": "810005", "uname": "林欣怡", "schoolName": "青川大学", "insertTime": 1766104240000},
                      {"uid": "810006", "uname": "林嘉怡", "schoolName": "青川大学", "insertTime": 1766104300000},
                      {"uid": "810007", "uname": "林俊杰", "schoolName": "青川大学", "insertTime": 1766104360000},
                      {"uid": "810008", "uname": "林梓萱", "schoolName": "青川大学", "insertTime": 1766104420000},
                      {"uid": "810009", "uname": "林一鸣", "schoolName": "青川大学", "insertTime": 1766104480000},
                      {"uid": "810010", "uname": "林晨曦", "schoolName": "青川大学", "insertTime": 1766104540000},
                      {"uid": "810011", "uname": "林明轩", "schoolName": "青川大学", "insertTime": 1766104600000},
                      {"uid": "810012", "uname": "林诗涵", "schoolName": "青川大学", "insertTime": 1766104660000},
                      {"uid": "810013", "uname": "林文博", "schoolName": "青川大学", "insertTime": 1766104720000},
                      {"uid": "810014", "uname": "林若溪", "schoolName": "青川大学", "insertTime": 1766104780000},
                      {"uid": "810015", "uname": "林天佑", "schoolName": "青川大学", "insertTime": 1766104840000},
                      {"uid": "810016", "uname": "林静怡", "schoolName": "青川大学", "insertTime": 1766104900000},
                      {"uid": "810017", "uname": "王雨桐", "schoolName": "青川大学", "insertTime": 1766104960000},
                      {"uid": "810018", "uname": "王子涵", "schoolName": "青川大学", "insertTime": 1766105020000},
                      {"uid": "810019", "uname": "王浩然", "schoolName": "青川大学", "insertTime": 1766105080000},
                      {"uid": "810020", "uname": "王思远", "schoolName": "青川大学", "insertTime": 1766105140000},
                      {"uid": "810021", "uname": "王欣怡", "schoolName": "青川大学", "insertTime": 1766105200000},
                      {"uid": "810022", "uname": "王嘉怡", "schoolName": "青川大学", "insertTime": 1766105260000},
                      {"uid": "810023", "uname": "王俊杰", "schoolName": "青川大学", "insertTime": 1766105320000},
                      {"uid": "810024", "uname": "王梓萱", "schoolName": "青川大学", "insertTime": 1766105380000},
                      {"uid": "810025", "uname": "王一鸣", "schoolName": "青川大学", "insertTime": 1766105440000},
                      {"uid": "810026", "uname": "王晨曦", "schoolName": "青川大学", "insertTime": 1766105500000},
                      {"uid": "810027", "uname": "王明轩", "schoolName": "青川大学", "insertTime": 1766105560000},
                      {"uid": "810028", "uname": "王诗涵", "schoolName": "青川大学", "insertTime": 1766105620000},
                      {"uid": "810029", "uname": "王文博", "schoolName": "青川大学", "insertTime": 1766105680000},
                      {"uid": "810030", "uname": "王若溪", "schoolName": "青川大学", "insertTime": 1766105740000},
                      {"uid": "810031", "uname": "王天佑", "schoolName": "青川大学", "insertTime": 1766105800000},
                      {"uid": "810032", "uname": "王静怡", "schoolName": "青川大学", "insertTime": 1766105860000}],
     "replies": [{"id": "71001", "creater_id": "80002", "creater_name": "韦佳丽", "photo": "http://user.client.test/sample-pictures/avatar/80002.png",
                  "content": "收到，谢谢提醒。", "create_time": "1766104000000", "floor": "1", "top": 0,
                  "praise_users": [], "second_data": []}]},
    {"id": "70003", "sender": "80002", "createrName": "韦佳丽", "logo": "http://user.client.test/sample-pictures/avatar/80002.png",
     "title": "借书证更换通知", "content": "旧借书证将于月底停用。", "insertTime": 1766200000000, "imgs": [],
     "receivers": [{"uid": "80003", "name": "周以宁", "schoolname": "青川大学", "isread": 0, "readerTime": ""}],
     "praise_users": [], "replies": []},
    {"id": "70004", "sender": "80002", "createrName": "韦佳丽", "logo": "http://user.client.test/sample-pictures/avatar/80002.png",
     "title": "寒假闭馆安排", "content": "1月20日至2月5日闭馆，期间可通过自助还书机还书。", "insertTime": 1765900000000,
     "imgs": [],
     "receivers": [{"uid": "80001", "name": "林晓", "schoolname": "青川大学", "isread": 1, "readerTime": "1765903600000"}],
     "praise_users": [], "replies": []},
    {"id": "70005", "sender": "80002", "createrName": "韦佳丽", "logo": "http://user.client.test/sample-pictures/avatar/80002.png", "tag": "homework",
     "title": "第三周作业", "content": "请完成下面三项，周日前提交。", "insertTime": 1765800000000, "imgs": [],
     "attachment": "[{\"attachmentType\":8,\"att_notice\":{\"noticeId\":\"70001\",\"title\":\"读书会改到图书馆三楼\",\"content\":\"请带上《额尔古纳河右岸》\"}},{\"attachmentType\":8,\"att_notice\":{\"noticeId\":\"70004\",\"title\":\"寒假闭馆安排\",\"content\":\"可通过自助还书机还书\"}},{\"attachmentType\":3,\"att_subject\":{\"subjectTitle\":\"文学专题\",\"subjectDescription\":\"第一单元阅读\"}}]",
     "receivers": [{"uid": "80001", "name": "林晓", "schoolname": "青川大学", "isread": 1, "readerTime": "1765803600000"}],
     "praise_users": [], "replies": []}
  ],
  "nextId": 72000
})json";
}

Json noticeSampleListNotices() {
  const char* names[] = {"林雨桐", "林子涵", "林浩然", "林思远", "林欣怡"};
  Json notices = Json::array();
  const auto receiver = [](const std::string& uid, const std::string& name, bool read, int64_t time) {
    return Json{{"uid", uid},
                {"name", name},
                {"schoolname", "青川大学"},
                {"isread", read ? 1 : 0},
                {"readerTime", read ? std::to_string(time + 3600000) : ""}};
  };
  for (int n = 1; n <= 23; ++n) {
    const int64_t time = 1765000000000LL - static_cast<int64_t>(n) * 86400000LL;
    Json receivers = Json::array({receiver("80003", "周以宁", n % 2 == 0, time)});
    if (n == 2) {
      receivers = Json::array();
      for (int r = 1; r <= 40; ++r)
        receivers.push_back(receiver(std::to_string(810000 + r), std::string(names[r % 5]) + std::to_string(r), r <= 25,
                                     time));
    }
    notices.push_back(Json{{"id", std::to_string(73000 + n)},
                           {"sender", "80001"},
                           {"createrName", "林晓"},
                           {"logo", "http://user.client.test/sample-pictures/avatar/80001.png"},
                           {"title", n == 7 ? std::string("abc 书单共读") : "读书会第" + std::to_string(n) + "期提醒"},
                           {"content", n == 5 ? "请带上《边城》，ABC 小组先分享。" : "本期在图书馆三楼，欢迎带朋友来。"},
                           {"insertTime", time},
                           {"imgs", Json::array()},
                           {"receivers", receivers},
                           {"praise_users", Json::array()},
                           {"replies", Json::array()}});
  }
  for (int n = 1; n <= 45; ++n) {
    const int64_t time = 1764000000000LL - static_cast<int64_t>(n) * 3600000LL;
    notices.push_back(Json{{"id", std::to_string(74000 + n)},
                           {"sender", "80001"},
                           {"createrName", "林晓"},
                           {"logo", "http://user.client.test/sample-pictures/avatar/80001.png"},
                           {"title", "线性代数第" + std::to_string(n) + "次课"},
                           {"content", "请预习下一节。"},
                           {"insertTime", time},
                           {"tag", "courseIdc-901"},
                           {"imgs", Json::array()},
                           {"receivers", Json::array({receiver("80003", "周以宁", false, time)})},
                           {"praise_users", Json::array()},
                           {"replies", Json::array()}});
  }
  return notices;
}

const Json& noticeWorkLibrarySamples() {
  static const Json works = Json{
      {"c-903",
       Json::array({Json{{"id", 4101}, {"title", "《背影》细读"}, {"subTitle", "圈画文中四次写背影的句子，写出你的理解"}},
                    Json{{"id", "w-4102"}, {"title", "三百字读后感"}, {"subTitle", "任选本周一篇课文，周五前提交"}},
                    Json{{"id", 4103}, {"title", "课外阅读打卡"}, {"subTitle", "每天阅读二十分钟，拍照上传"}}})},
      {"c-901", Json::array({Json{{"id", 4001}, {"title", "行列式练习"}, {"subTitle", "习题 1.1 第 1–6 题"}}})}};
  return works;
}
