// The replies of the group page's first topic ("9144001"): 45 floors, oldest
// first, some with pictures, sub-replies (one with five pictures) and edit notes;
// twenty-five floors of its second ("9144002"), every one about the study room,
// which its reply search finds as pages of 10, 10 and 5; twelve floors of its
// fourth ("9144004"); and a topic of group "1003", which the
// demo account has not joined.
#include <string>
#include <vector>

#include "service/routes/TopicPageRoutes.h"

namespace {

const std::vector<const char*>& topicPageSampleTexts() {
  static const std::vector<const char*> texts = {
      "借阅规则终于看明白了，谢谢整理！",
      "周末开放到几点？",
      "三楼自习区的插座在靠窗那一排。",
      "新生卡要先激活才能借书，别忘了。",
      "预约座位的小程序有时候会卡，刷新一下就好。",
      "古籍阅览室需要提前一天申请。",
      "外文区新到的书真不少。",
      "还书箱在一楼东门，晚上也能还。",
      "有没有人一起去听下周的讲座？",
      "馆里的咖啡角好像换了新的桌子。",
      "一次最多能借几本？",
      "续借可以在个人中心操作，挺方便的。",
  };
  return texts;
}

std::string topicPageSamplePicture(const char* size, int scene) {
  return std::string(kTopicPagePicturePath) + size + "/scene-" + std::to_string(scene % 8) + ".png";
}

// A picture entry as the service stores it: thumbnail 600 × 450 pixels, the
// full picture 1200 × 900.
Json topicPageSamplePictureEntry(int scene) {
  return {{"litimg", topicPageSamplePicture("thumb", scene)},
          {"imgUrl", topicPageSamplePicture("origin", scene) + "?rw=1200&rh=900"},
          {"litWidth", 600},
          {"litHeight", 450}};
}

}  // namespace

void addTopicPageSamples(Json& data) {
  const auto& texts = topicPageSampleTexts();
  const char* creators[] = {"80003", "80001", "80002"};
  constexpr int kFloors = 45;
  constexpr long long kTopicTime = 1766000000000LL;
  for (int i = 0; i < kFloors; ++i) {
    const std::string creator = creators[i % 3];
    Json reply = {{"id", std::to_string(9145001 + i)},
                  {"topicId", "9144001"},
                  {"createrId", creator},
                  {"content", std::string(texts[static_cast<size_t>(i) % texts.size()]) + "（" +
                                  std::to_string(i + 1) + "楼）"},
                  {"create_time", std::to_string(kTopicTime + (i + 1) * 600000LL)},
                  {"praiseCount", i % 5},
                  {"sub", Json::array()},
                  {"imgs", Json::array()}};
    if (i % 7 == 1) {
      for (int n = 0; n <= i % 3; ++n) reply["imgs"].push_back(topicPageSamplePictureEntry(i + n));
    }
    if (i % 9 == 5) reply["updateText"] = "该评论已被作者修改";
    if (i % 4 == 2) {
      const std::string other = creators[(i + 1) % 3];
      Json sub = {{"id", std::to_string(9146001 + 2 * i)},
                  {"createrId", other},
                  {"content", "同意，我也是这么想的。"},
                  {"create_time", std::to_string(kTopicTime + (i + 1) * 600000LL + 120000LL)}};
      if (i == 2) {
        sub["content"] = "上周活动的照片，一共五张。";
        sub["imgs"] = Json::array();
        for (int n = 0; n < 5; ++n) sub["imgs"].push_back(topicPageSamplePictureEntry(n));
      }
      reply["sub"].push_back(std::move(sub));
      reply["sub"].push_back({{"id", std::to_string(9146002 + 2 * i)},
                              {"createrId", creator},
                              {"content", "谢谢补充！"},
                              {"replyTo", other},
                              {"create_time", std::to_string(kTopicTime + (i + 1) * 600000LL + 240000LL)}});
    }
    data["replies"].push_back(std::move(reply));
  }
  const char* studyRoom[] = {"自习室几点开门？", "自习室的空调修好了吗", "三楼自习室今天人很多",
                             "自习室可以带水杯进去", "期末周自习室要抢座"};
  for (int i = 0; i < 25; ++i)
    data["replies"].push_back({{"id", std::to_string(9148001 + i)},
                               {"topicId", "9144002"},
                               {"createrId", creators[i % 3]},
                               {"content", std::string(studyRoom[i % 5]) + "（" + std::to_string(i + 1) + "）"},
                               {"create_time", std::to_string(kTopicTime + (i + 1) * 300000LL)},
                               {"praiseCount", i % 4},
                               {"sub", Json::array()},
                               {"imgs", Json::array()}});
  // A second topic with twelve floors: its last reply lies on page 2.
  for (int i = 0; i < 12; ++i)
    data["replies"].push_back({{"id", std::to_string(9147001 + i)},
                               {"topicId", "9144004"},
                               {"createrId", creators[(i + 1) % 3]},
                               {"content", std::string(texts[static_cast<size_t>(i + 3) % texts.size()])},
                               {"create_time", std::to_string(kTopicTime + (i + 1) * 900000LL)},
                               {"sub", Json::array()},
                               {"imgs", Json::array()}});
  data["topics"].push_back({{"id", "1003901"},
                            {"circleId", "1003"},
                            {"createrId", "80003"},
                            {"title", "周六晨跑集合"},
                            {"content", "早上六点半，东操场门口。"},
                            {"create_time", "1765900000000"},
                            {"top", 0}});
}
