// Reading a group's topic page: the reply decoded and every entry read into a
// topic record, against decoding the same reply alone with the JSON library.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/Json.h"

namespace {

// Everything that varies comes from the entry's index, so the text is the same on each run and the
// timings of separate runs stay comparable.
std::string topicPage(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    Json pictures = Json::array();
    for (int p = 0; p < 3; ++p) {
      // Numbering by i * 3 + p keeps addresses from repeating: entry 2 gets 6.jpg, 7.jpg and
      // 8.jpg.
      pictures.push_back({{"imgUrl", "http://img.test/origin/" + std::to_string(i * 3 + p) + ".jpg"},
                          {"litimg", "http://img.test/s/" + std::to_string(i * 3 + p) + ".jpg"},
                          {"litWidth", 120},
                          {"litHeight", 90}});
    }
    // Json::array says outright that this is a list of one; with bare braces the library would
    // choose between array and object from the contents.
    Json forwarded = Json::array({{{"attachmentType", 3},
                                   {"att_subject",
                                    {{"category", i % 2},
                                     {"subjectTitle", "专题 " + std::to_string(i)},
                                     {"chapterTitle", "章节"},
                                     {"subjectLink", "http://s.test/" + std::to_string(i)},
                                     {"settings", {{"aid", std::to_string(i)}, {"cataid", "100000001"}}}}}}});
    // Value types are mixed on purpose of the input: id, create_time and reply_count are strings,
    // while createrId and praise_count are numbers, so the record reader has to take both.
    list.push_back({{"id", std::to_string(100000 + i)},
                    {"createrId", 4000 + i},
                    {"createrName", "作者"},
                    {"photo", "http://img.test/head.jpg"},
                    {"create_time", "1450000000000"},
                    {"title", "话题标题 " + std::to_string(i)},
                    {"content", "话题的正文，带一些文字。"},
                    {"content_imgs", pictures},
                    {"praise_count", i % 7},
                    {"reply_count", "3"},
                    {"isPraise", 0},
                    {"top", i < 2 ? 1 : 0},
                    {"type", 3},
                    {"readPersonCount", 12},
                    {"attachment", forwarded},
                    {"atTo", Json::array({{{"uid", 7}, {"name", "某人"}}})},
                    {"lastReply", {{"name", "回复者"}, {"content", "回复"}, {"uid", 9}, {"replyId", 1}}}});
  }
  return Json{{"result", 1}, {"data", {{"list", list}, {"userAuth", {{"operationAuth", {{"add", 1}}}}}}}}.dump();
}

// Built on the first call and then shared, so both benchmarks decode the same bytes and neither
// times the building.
const std::string& pageText() {
  static const std::string text = topicPage(1000);
  return text;
}

void BM_TopicPage_ours(benchmark::State& state) {
  const std::string& text = pageText();
  for (auto _ : state) {
    // The reply must outlive the loop below, because data and each entry are references into it.
    // Being const, its operator[] adds no missing key, so the keys read here have to be ones
    // topicPage writes.
    const Json reply = parseJsonLenient(text).value_or(Json());
    const Json& data = reply["data"];
    auto authority = UserAuthority::configUserAuthority(data["userAuth"]);
    std::vector<std::shared_ptr<TopicInfo>> topics;
    for (const Json& entry : data["list"]) {
      auto topic = TopicInfo::parserListTopicInfo(entry, authority, "g1");
      // Must come before the move below, which leaves topic empty.
      benchmark::DoNotOptimize(topic->defaultAttachmentSubjectTitle());
      topics.push_back(std::move(topic));
    }
    benchmark::DoNotOptimize(topics.data());
  }
  // Both benchmarks count the same text size per iteration, so their bytes per second compare
  // directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TopicPage_ours)->Name("GroupRecords/topicPage/ours")->Unit(benchmark::kMillisecond);

void BM_TopicPage_reference(benchmark::State& state) {
  const std::string& text = pageText();
  for (auto _ : state) {
    // The false turns exceptions off, so malformed text would give a discarded value instead of a
    // throw. The decoded tree is a temporary, so freeing it is timed too.
    benchmark::DoNotOptimize(Json::parse(text, nullptr, false));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TopicPage_reference)->Name("GroupRecords/topicPage/reference")->Unit(benchmark::kMillisecond);

}  // namespace
