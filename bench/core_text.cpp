// Text helpers on the request path: building a signed query, encoding its values
// and reading the JSON answer.
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Strings.h"

#include <benchmark/benchmark.h>

static void BM_FormatQuery(benchmark::State& state) {
  for (auto _ : state) {
    // The five %@ marks take the five values in order. The time is passed as int64_t because
    // milliseconds since 1970 do not fit in 32 bits.
    benchmark::DoNotOptimize(
        stringWithFormat("token=%@&_time=%@&%@=%@&inf_enc=%@", "0123456789abcdef0123456789abcdef",
                         int64_t{1426089600123}, "keyword", "%E4%B8%AD%E6%96%87", "d41d8cd98f00b204"));
  }
}
BENCHMARK(BM_FormatQuery);

static void BM_PercentEncode(benchmark::State& state) {
  // Mixes multi-byte characters, spaces, reserved signs and plain letters.
  const std::string value = "中文 search words & more: a/b?c=d";
  for (auto _ : state) benchmark::DoNotOptimize(Strings::percentEncode(value));
}
BENCHMARK(BM_PercentEncode);

static void BM_ParseAnswer(benchmark::State& state) {
  Json list = Json::array();
  for (int i = 0; i < 20; ++i) list.push_back({{"id", i}, {"name", "小组名称"}, {"time", 1426089600123}});
  // Serialized ahead of the loop, so just the parsing is timed.
  const std::string text = jsonCompact({{"result", 1}, {"data", {{"list", list}, {"pageCount", 3}}}});
  for (auto _ : state) benchmark::DoNotOptimize(parseJsonLenient(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAnswer);

static void BM_Utf16Cut(benchmark::State& state) {
  std::string text;
  // Each repeat is 17 bytes but 7 UTF-16 units: four characters, a surrogate pair and a space. The
  // cut at 140 units therefore falls after 20 repeats, at byte 340.
  for (int i = 0; i < 100; ++i) text += "笔记内容\xF0\x9F\x98\x80 ";
  for (auto _ : state) benchmark::DoNotOptimize(Strings::prefixUtf16(text, 140));
}
BENCHMARK(BM_Utf16Cut);
