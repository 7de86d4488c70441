// Reading answers of the older request-and-parse path: body assembly, JSON and readers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/foundation/replies/jsonParser.h"
#include "app/academic/data/store/videoXmlParser.h"

namespace {

// The hitcount equals the length of results. With count 2 the rzid values are 100000 and 100001.
std::vector<uint8_t> journalHits(int count) {
  Json results = Json::array();
  for (int i = 0; i < count; ++i) {
    // The dump writes the newline and tab in introduce as escapes, so a reader has to undo them
    // for each item. The inner braces of list make an array of two one-field objects.
    results.push_back({{"knam", "期刊名称"},
                       {"title", "文章标题 " + std::to_string(i)},
                       {"author", "作者"},
                       {"rzid", std::to_string(100000 + i)},
                       {"introduce", "摘要\n第二行\t文字"},
                       {"list", {{{"name", "Alpha"}}, {{"name", "Beta"}}}}});
  }
  const std::string text = Json{{"hitcount", count}, {"results", results}}.dump();
  return {text.begin(), text.end()};
}

// The body is built once, before the timed loop. A new parser in each iteration carries nothing
// over from the last reply, and its construction counts in the time.
void BM_JournalSearchReply(benchmark::State& state) {
  const auto body = journalHits(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    jsonParser parser;
    parser.setRequestUrl("http://search.test/s?channel=searchJour&sw=x");
    benchmark::DoNotOptimize(parser.readBody(body));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_JournalSearchReply)->Arg(24)->Arg(500);

void BM_VideoEpisodeCatalogue(benchmark::State& state) {
  std::string xml = "<video>";
  for (int i = 0; i < state.range(0); ++i) {
    // For i = 3 this gives id 3, the title 第3集 and the address ending in 3.m3u8.
    xml += "<videoitem><id>" + std::to_string(i) + "</id><title>第" + std::to_string(i) +
           "集</title><m3u8>http://v.test/" + std::to_string(i) + ".m3u8</m3u8></videoitem>";
  }
  xml += "</video>";
  for (auto _ : state) {
    videoXmlParser parser;
    parser.setXmlType(videoXmlParser::kEpisodes);
    benchmark::DoNotOptimize(parser.parseXmlWithDoc(xml));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_VideoEpisodeCatalogue)->Arg(50)->Arg(1000);

}  // namespace
