#include <benchmark/benchmark.h>

#include "app/foundation/BaseApi.h"

// Building the signed query of a typical list request, and preparing a reply
// text for the JSON reader.

static void BM_SignedQuery(benchmark::State& state) {
  const Json params = {{"uid", "4f3a9c0d2e7b61a8"}, {"page", 3}, {"pageSize", 20},
                       {"keyword", "中文 检索 + more"}, {"fid", "1200"}, {"list", Json::array({1, 2})}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(BaseApi::signedQueryString(params, "4f3a9c0d2e7b61a85d0c9e3f7a1b2c6d", "dEv#k3y8"));
  }
}
BENCHMARK(BM_SignedQuery);

static void BM_ReplaceControlCharacters(benchmark::State& state) {
  std::string reply = "{\n  \"result\": 1,\n  \"data\": {\"list\": [";
  for (int i = 0; i < 200; ++i) reply += "{\"title\":\"第" + std::to_string(i) + "条\nline\",\"id\":" + std::to_string(i) + "},";
  reply += "{}]}}";
  for (auto _ : state) benchmark::DoNotOptimize(BaseApi::replaceTheImplicitCharacter(reply));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_ReplaceControlCharacters);
