// The class groups of the taught reading course's first class and of the
// literature course's first class, as the older teacher home lists their topics,
// and of the two studied classes, whose members are the classmates.
// A class group ("classGroup") is reached by its board id only: it is in neither
// the user's group lists nor the recommendations.
#include <string>

#include "service/routes/GroupSampleData.h"

namespace {

struct ClassGroupTheme {
  const char* title;
  const char* content;
};

const ClassGroupTheme kClassGroupThemes[] = {
    {"第一单元阅读心得", "《背影》里父亲翻月台的那一段，每次读都很难忘。"},
    {"记叙文的六要素", "时间、地点、人物、起因、经过、结果，缺一不可吗？"},
    {"作文互评小组", "每组四人，周五前把互评意见发在这里。"},
    {"课外阅读书单", "老师推荐的《城南旧事》图书馆还有三本。"},
    {"议论文论据怎么找", "名人名言用多了会不会显得空？"},
    {"朗读比赛报名", "下周三下午第二节课，每班两个名额。"},
    {"修辞手法练习", "比喻和拟人放在同一句里是否合适？"},
    {"期中复习提纲", "重点是第一到第三单元的课内文言文。"},
    {"周记分享", "这周写了去外婆家的路上看到的油菜花。"},
};

}  // namespace

void addClassGroupSamples(Json& data) {
  // The reading course's first class: 45 topics, two of them pinned, created by
  // the teacher (the demo account) with two students.
  data["groups"].push_back(
      {{"id", "g-540"}, {"bbsid", "b-301"}, {"name", "阅读写作一班"}, {"createrId", "80001"},
       {"createTime", 1767225600000}, {"isCheck", 0}, {"ispublic", 0}, {"showQrcode", 0},
       {"introduce", "阅读写作一班的课堂讨论。"}, {"marketOnly", true}, {"classGroup", true},
       {"members", Json::array({{{"uid", "80001"}, {"manager", 5}}, {{"uid", "80002"}, {"manager", 0}},
                                {{"uid", "80003"}, {"manager", 0}}})}});
  const char* creators[] = {"80002", "80003", "80001"};
  constexpr int kClassGroupTopics = 45;
  constexpr int kThemes = static_cast<int>(sizeof(kClassGroupThemes) / sizeof(kClassGroupThemes[0]));
  for (int i = 0; i < kClassGroupTopics; ++i) {
    const ClassGroupTheme& theme = kClassGroupThemes[i % kThemes];
    std::string title = theme.title;
    if (i >= kThemes) title += "（" + std::to_string(i / kThemes + 1) + "）";
    data["topics"].push_back({{"id", std::to_string(5400001 + i)},
                              {"circleId", "g-540"},
                              {"createrId", creators[i % 3]},
                              {"title", title},
                              {"content", theme.content},
                              // Newest first: one topic every two hours.
                              {"create_time", std::to_string(1767400000000LL - static_cast<int64_t>(i) * 7200000LL)},
                              {"top", i == 0 || i == 9 ? 1 : 0}});
  }
  // The literature course's first class: the demo account is a plain member, so
  // the students' topics are not its to delete.
  data["groups"].push_back(
      {{"id", "g-541"}, {"bbsid", "b-511"}, {"name", "鉴赏一班"}, {"createrId", "80003"},
       {"createTime", 1767225600000}, {"isCheck", 0}, {"ispublic", 0}, {"showQrcode", 0},
       {"introduce", "鉴赏一班的课堂讨论。"}, {"marketOnly", true}, {"classGroup", true},
       {"members", Json::array({{{"uid", "80003"}, {"manager", 5}}, {{"uid", "80001"}, {"manager", 0}},
                                {{"uid", "80002"}, {"manager", 0}}})}});
  for (int i = 0; i < 2; ++i)
    data["topics"].push_back({{"id", std::to_string(5410001 + i)},
                              {"circleId", "g-541"},
                              {"createrId", "80002"},
                              {"title", i == 0 ? "《荷塘月色》的景物描写" : "诗歌鉴赏的三个角度"},
                              {"content", "欢迎大家补充自己的看法。"},
                              {"create_time", std::to_string(1767300000000LL - static_cast<int64_t>(i) * 3600000LL)},
                              {"top", 0}});
  // The studied courses' classes: the linear algebra class and the calculus class,
  // both taught by 80003, the demo account and 80002 their students.
  struct StudiedClass {
    const char* id;
    const char* bbsid;
    const char* name;
    const char* topic;
  };
  const StudiedClass studied[] = {{"g-101", "b-101", "线性代数2026春一班", "第二章矩阵运算的习题"},
                                  {"g-3101", "b-3101", "高数三班", "极限的ε-δ定义怎么理解？"}};
  for (const StudiedClass& c : studied) {
    data["groups"].push_back(
        {{"id", c.id}, {"bbsid", c.bbsid}, {"name", c.name}, {"createrId", "80003"},
         {"createTime", 1767225600000}, {"isCheck", 0}, {"ispublic", 0}, {"showQrcode", 0},
         {"introduce", std::string(c.name) + "的课堂讨论。"}, {"marketOnly", true}, {"classGroup", true},
         {"members", Json::array({{{"uid", "80003"}, {"manager", 5}}, {{"uid", "80001"}, {"manager", 0}},
                                  {{"uid", "80002"}, {"manager", 0}}})}});
    data["topics"].push_back({{"id", std::string(c.id).substr(2) + "0001"},
                              {"circleId", c.id},
                              {"createrId", "80003"},
                              {"title", c.topic},
                              {"content", "有问题在这里提，周三答疑课统一讲。"},
                              {"create_time", "1767350000000"},
                              {"top", 0}});
  }
}
