// The local stores open their file for every statement and close it again. These
// measure what that costs on the news cache, the busiest store: caching a list
// of 15 or 100 new items (one open and close per item and per existence check)
// and reading one page of 15.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/rssSiteCacheSqlite.h"
#include "app/resource/rssNewsInfo.h"
#include "platform/core/AppHome.h"

namespace {

void useTemporaryHome() {
  static const bool ready = [] {
    char pattern[] = "/tmp/qm-bench-stores-XXXXXX";
    const std::string root = mkdtemp(pattern);
    AppHome::use(root);
    std::filesystem::create_directories(sqliteObject::storeFolder());
    return rssSqlite().createRssSqlite();
  }();
  (void)ready;
}

std::vector<std::shared_ptr<rssNewsInfo>> newsItems(int64_t count, const std::string& prefix) {
  std::vector<std::shared_ptr<rssNewsInfo>> list;
  for (int64_t i = 0; i < count; ++i) {
    auto news = std::make_shared<rssNewsInfo>();
    news->newsID = prefix + std::to_string(i);
    news->newsTitle = "A headline of moderate length for item " + std::to_string(i);
    news->newsAbastract = std::string(200, 'x');
    news->newsPubDate = "2026-12-16 18:00:00";
    list.push_back(news);
  }
  return list;
}

void BM_SaveNewsItems(benchmark::State& state) {
  useTemporaryHome();
  rssSiteCacheSqlite cache;
  int64_t run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string site = "bench-save-" + std::to_string(state.range(0)) + "-" + std::to_string(run++);
    const auto list = newsItems(state.range(0), site);
    state.ResumeTiming();
    benchmark::DoNotOptimize(cache.saveNewsIndex(list, site));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveNewsItems)->Arg(15)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ReadNewsPage(benchmark::State& state) {
  useTemporaryHome();
  rssSiteCacheSqlite cache;
  const std::string site = "bench-read";
  cache.saveNewsIndex(newsItems(100, "r"), site);
  for (auto _ : state) {
    auto page = cache.cacheByPage(1, site);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_ReadNewsPage)->Unit(benchmark::kMicrosecond);

}  // namespace
