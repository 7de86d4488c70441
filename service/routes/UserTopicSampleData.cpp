// The demo account's own topics beyond those of the other samples: written in
// its group "1007" until it has 35, the list of a user's topics then takes two
// pages of 20.
#include <string>

#include "platform/core/JsonValues.h"
#include "platform/core/DictionaryValues.h"
#include "service/routes/TopicPageRoutes.h"

namespace {

constexpr const char* kUserTopicAuthor = "80001";
constexpr int kUserTopicCount = 35;

}  // namespace

void addUserTopicSamples(Json& data) {
  const char* subjects[] = {"周赛题解", "动态规划入门", "图论专题", "模拟赛报名", "训练计划"};
  int own = 0;
  for (const Json& topic : data["topics"]) {
    const Json* creator = DictionaryValues::member(topic, "createrId");
    if (creator && JsonValues::text(*creator).value_or("") == kUserTopicAuthor) ++own;
  }
  for (int i = 0; own < kUserTopicCount; ++i, ++own)
    data["topics"].push_back({{"id", std::to_string(1007001 + i)},
                              {"circleId", "1007"},
                              {"createrId", kUserTopicAuthor},
                              {"title", std::string(subjects[i % 5]) + "（第" + std::to_string(i + 1) + "期）"},
                              {"content", "本期内容整理在这里，欢迎补充。"},
                              {"create_time", std::to_string(1765600000000LL - i * 7200000LL)},
                              {"top", 0}});
}
