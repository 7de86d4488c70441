// The sample group whose page the demo account opens from its home page: "9144",
// 45 topics (some with pictures, two pinned, one forwarding a resource folder),
// created and managed by the demo account, with two other members.
#include <string>
#include <vector>

#include "service/routes/GroupSampleData.h"

namespace {

// Fills the group service's sample data with a long reading group and two fixed member lists, so
// that lists have whole and partial pages to show. The theme table is walked round after round to
// make 45 topics, and the member loops combine two short name tables into readers that differ in
// name. The functions write into a Json whose "groups" and "topics" hold the records, and the
// topics take their picture addresses from groupSamplePicturePath. addMemberListSamples changes
// groups that are already in the data, so it must run after those have been loaded.
struct GroupPageSampleTheme {
  const char* title;
  const char* content;
};

// Built on first use, so the table does not depend on the order in which statics of other files
// are set up.
const std::vector<GroupPageSampleTheme>& groupPageSampleThemes() {
  static const std::vector<GroupPageSampleTheme> themes = {
      {"新生入馆指南", "借阅规则、开放时间和自习座位预约，都在这里。"},
      {"本周好书推荐", "《乡土中国》短小精悍，一个周末就能读完。"},
      {"古籍修复体验课", "周六下午在特藏部，名额二十人，先到先得。"},
      {"期末自习室开放时间", "考试周期间三楼和四楼延长到晚上十一点。"},
      {"电子资源使用讲座", "教你检索论文数据库和下载全文。"},
      {"读书笔记分享", "读完《平凡的世界》，最难忘的是孙少平在矿上的日子。"},
      {"图书馆摄影展", "征集以“书与人”为主题的照片，月底截止。"},
      {"失物招领", "二楼阅览室拾到一把蓝色雨伞，请到服务台认领。"},
      {"馆际互借怎么申请", "在个人中心提交申请，一般三个工作日到书。"},
      {"英文原版书架上新", "新增了一批小说和科普读物，在外文区B排。"},
      {"志愿者招募", "帮忙整理书架和引导新生，每周两小时。"},
      {"朗读者活动回顾", "感谢十二位同学的精彩朗读，照片见下。"},
      {"座位预约小技巧", "早上七点放号，提前收藏常用座位。"},
      {"推荐几本历史书", "《万历十五年》《人类简史》《明朝那些事儿》。"},
      {"考研资料角", "历年真题和笔记放在五楼东侧书架。"},
  };
  return themes;
}

}  // namespace

void addGroupPageSamples(Json& data) {
  data["groups"].push_back(
      {{"id", "9144"}, {"bbsid", "bbs-9144"}, {"name", "图书馆读书角"}, {"createrId", "80001"},
       {"createTime", 1764900000000}, {"isCheck", 0}, {"ispublic", 0}, {"showQrcode", 1},
       {"inviteCode", "DSJ2026"}, {"categoryId", "1"}, {"introduce", "好书分享、活动通知和借阅答疑。"},
       {"members", Json::array({{{"uid", "80001"}, {"manager", 5}}, {{"uid", "80002"}, {"manager", 0}},
                                {{"uid", "80003"}, {"manager", 1}}})}});
  // Readers without accounts, so that the group has 45 members (20 a page).
  const char* surnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵"};
  const char* givens[] = {"子涵", "雨萱", "浩然", "思远", "若溪", "一鸣"};
  // Points into the group just added. It stays usable while the loop appends to this member list
  // and nothing is added to "groups".
  Json& readers = data["groups"].back()["members"];
  // Surname i % 7 and given name i / 7 make 42 different pairs: 0 gives 王子涵, 8 gives 李雨萱, 41 the
  // last of both tables. A 43rd reader would run past the six given names.
  for (int i = 0; i < 42; ++i)
    readers.push_back({{"uid", std::to_string(91440 + i)},
                       {"manager", 0},
                       {"name", std::string(surnames[i % 7]) + givens[i / 7]}});
  const auto& themes = groupPageSampleThemes();
  const char* creators[] = {"80002", "80003", "80001"};
  constexpr int kTopics = 45;
  for (int i = 0; i < kTopics; ++i) {
    const auto& theme = themes[static_cast<size_t>(i) % themes.size()];
    // Numbers the repeats of a theme: topics 0 to 14 keep the plain title, topic 15 is theme 0
    // again with "（2）", and topic 44 is theme 14 with "（3）".
    const int round = i / static_cast<int>(themes.size());
    std::string title = theme.title;
    if (round > 0) title += "（" + std::to_string(round + 1) + "）";
    // Times are text of 13 digits, from 1766000000000 for topic 0 down to 1765841600000 for topic
    // 44. The equal length matters, because the group routes compare them as strings.
    Json topic = {{"id", std::to_string(9144001 + i)},
                  {"circleId", "9144"},
                  {"createrId", creators[i % 3]},
                  {"title", title},
                  {"content", theme.content},
                  // Newest first: one topic an hour.
                  {"create_time", std::to_string(1766000000000LL - static_cast<int64_t>(i) * 3600000LL)},
                  {"top", i == 0 || i == 7 ? 1 : 0}};
    // One to three pictures in turn: topic 1 has one, topic 5 has two (scenes 5 and 6), topic 9
    // has three (scenes 1, 2 and 3), and topic 13 has one again.
    if (i % 4 == 1) {
      Json pictures = Json::array();
      for (int n = 0; n <= (i / 4) % 3; ++n) {
        const std::string address = groupSamplePicturePath(i + n);
        // The drawn scenes are 600 × 450 pixels.
        pictures.push_back({{"imgUrl", address + "?rw=600&rh=450"}, {"litimg", address}, {"litWidth", 600}, {"litHeight", 450}});
      }
      topic["imgs"] = pictures;
    }
    if (i == 2) {
      // A forwarded folder of resources.
      topic["title"] = "推荐书单文件夹";
      topic["content"] = "";
      topic["attachment"] = Json::array(
          {{{"attachmentType", 11},
            {"att_subject",
             {{"content", "{\"folderName\":\"寒假推荐书单\",\"cfid\":701,\"pid\":0,\"subsCount\":4}"},
              {"subjectTitle", "寒假推荐书单"},
              {"subjectContent", "三本书，一个寒假读完。"},
              {"creatorName", "王老师"}}}}});
    }
    data["topics"].push_back(std::move(topic));
  }
}

std::string groupSamplePicturePath(int index) {
  // Wraps around the eight scenes, so index 9 gives scene-1.png. The index must not be negative,
  // as the remainder would be negative too.
  return std::string(kGroupSamplePicturePath) + "scene-" + std::to_string(index % 8) + ".png";
}

void addMemberListSamples(Json& data) {
  for (Json& group : data["groups"]) {
    // The badminton club: exactly one page of 20 members.
    if (group.is_object() && group.value("id", "") == "1012") {
      Json members = Json::array({{{"uid", "80002"}, {"manager", 5}}, {{"uid", "80001"}, {"manager", 0}}});
      const char* players[] = {"林", "高", "何", "罗", "梁", "宋"};
      const char* givens[] = {"一鸣", "可欣", "浩然"};
      for (int i = 0; i < 18; ++i)
        members.push_back({{"uid", std::to_string(10120 + i)},
                           {"manager", 0},
                           {"name", std::string(players[i % 6]) + givens[i / 6]}});
      group["members"] = std::move(members);
      continue;
    }
    if (!group.is_object() || group.value("id", "") != "1010") continue;
    // Lets this group's two managers appoint others; groupMayAppoint in the group routes reads it.
    group["managersAppoint"] = 1;
    Json members = Json::array({{{"uid", "80003"}, {"manager", 5}}, {{"uid", "80001"}, {"manager", 1}},
                                {{"uid", "80002"}, {"manager", 1}}});
    // Volunteers without accounts, so that the lists have 45 members (20 a page).
    const char* surnames[] = {"周", "吴", "郑", "孙", "钱", "冯", "韩"};
    const char* givens[] = {"晓雯", "嘉怡", "子墨", "明轩", "书瑶", "语桐"};
    for (int i = 0; i < 42; ++i)
      members.push_back({{"uid", std::to_string(10100 + i)},
                         {"manager", 0},
                         {"name", std::string(surnames[i % 7]) + givens[i / 7]}});
    group["members"] = std::move(members);
  }
}
