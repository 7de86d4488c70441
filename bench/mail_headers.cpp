// The mail header cache at 1k to 100k headers (two folders): the first page of the
// inbox and ten pages in a row, read through the cache's page read as the mail list
// does. A page should cost the same whatever the cache holds beyond what it scans.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/mail/data/MailCommon.h"
#include "app/mail/data/MailHeadMessageStore.h"
#include "bench/support/ScratchFolders.h"
#include "platform/core/AppHome.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"

namespace {

constexpr size_t kHeaderPage = 10;

// The bound account's cache holds `count` headers, two of three in the inbox; one
// account per size, in one home.
void useHeaderCache(int count) {
  static std::string root;
  static std::map<int, bool> made;
  if (root.empty()) {
    root = bench_support::ScratchFolders::make("qm-bench-mail-headers");
    AppHome::use(root);
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
  }
  MailCommon::setUserName("reader" + std::to_string(count) + "@mail.test", "pw");
  if (made[count]) return;
  made[count] = true;
  MailHeadMessageStore::Entries entries;
  for (int i = 0; i < count; ++i) {
    auto entry = std::make_shared<MailHeadMessageStore>();
    entry->uid = i + 1;
    entry->mailStatu = i % 4;
    entry->subject = "关于第" + std::to_string(i) + "次课的作业安排";
    entry->senderName = "王老师";
    entry->reciverName = "reader";
    entry->reciveDate = 1766000000 + i * 60.0;
    entry->sendDate = entry->reciveDate - 5;
    entry->mailBody = "同学们好，本周的阅读材料已经上传，请在周五之前完成第" + std::to_string(i % 12) + "章。";
    entry->floderName = i % 3 == 2 ? "Sent Messages" : "INBOX";
    entry->fromMailBox = "teacher@mail.test";
    entries.push_back(std::move(entry));
  }
  MailHeadMessageStore::storeMailHead(entries);
}

void BM_HeaderFirstPage(benchmark::State& state) {
  useHeaderCache(static_cast<int>(state.range(0)));
  size_t shown = 0;
  for (auto _ : state) {
    const auto page = MailHeadMessageStore::readMailHeadPage("INBOX", std::nullopt, kHeaderPage);
    shown += page ? page->entries.size() : 0;
  }
  if (shown != static_cast<size_t>(state.iterations()) * kHeaderPage) state.SkipWithError("page not read");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeaderFirstPage)->Name("MailHeaders/first_page")->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)
    ->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_HeaderTenPages(benchmark::State& state) {
  useHeaderCache(static_cast<int>(state.range(0)));
  size_t shown = 0;
  for (auto _ : state) {
    std::optional<int64_t> before;
    for (int i = 0; i < 10; ++i) {
      const auto page = MailHeadMessageStore::readMailHeadPage("INBOX", before, kHeaderPage);
      if (!page || page->entries.empty()) break;
      shown += page->entries.size();
      before = page->entries.back()->uid;
    }
  }
  if (shown != static_cast<size_t>(state.iterations()) * 10 * kHeaderPage) state.SkipWithError("pages not read");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeaderTenPages)->Name("MailHeaders/ten_pages")->Arg(1000)->Arg(10000)->Arg(100000)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Storing one header as the mail list does when a message's state changes: the
// entry of a uid in the middle of the cache written again (with the same fields,
// so every iteration finds the cache as it was).
void BM_HeaderStoreOne(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  useHeaderCache(count);
  const auto page = MailHeadMessageStore::readMailHeadPage("INBOX", count / 2, 1);
  if (!page || page->entries.empty()) return state.SkipWithError("no header to store");
  const auto info = MailHeadMessageStore::infoMessage(page->entries.front().get());
  for (auto _ : state) MailHeadMessageStore().storeMailHeadMessageDataSouce(*info);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HeaderStoreOne)->Name("MailHeaders/store_one")->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
