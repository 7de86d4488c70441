// Chat history at 1k to 1M messages of one conversation. Rows: paging back through
// all of them twenty at a time as the chat screen does (each page made into rows with
// time rows and put on top of the list). Store: opening the conversation as the
// screen does (its newest page and marking it read) and a session row's latest
// message with the unread count, each against a store of that size. Per-item costs
// of the rows and the store's costs should stay flat as the history grows. The
// files live in $QM_BENCH_DIR (default /dev/shm, a tmpfs).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/chat/screens/ChatMessageRows.h"
#include "bench/support/ScratchFolders.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/internal/ChatStore.h"

namespace {

constexpr size_t kChatPage = 20;
constexpr int64_t kChatStart = 1767225600000;

// Texts from a peer, a minute apart, some with emoji.
const std::vector<std::shared_ptr<EMMessage>>& chatMessages(int count) {
  static std::map<int, std::vector<std::shared_ptr<EMMessage>>> made;
  auto& messages = made[count];
  if (messages.empty()) {
    for (int i = 0; i < count; ++i) {
      const std::string text = i % 3 == 0 ? "好的[:D] " + std::to_string(i) : "第" + std::to_string(i) + "条消息";
      auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text));
      auto message = std::make_shared<EMMessage>("me", std::vector<std::shared_ptr<IEMMessageBody>>{body});
      message->setFrom("peer");
      message->setConversationChatter("peer");
      message->setTimestamp(kChatStart + int64_t{i} * 60000);
      messages.push_back(std::move(message));
    }
  }
  return messages;
}

void BM_ChatRowsPaging(benchmark::State& state) {
  const auto& messages = chatMessages(static_cast<int>(state.range(0)));
  size_t rowsMade = 0;
  for (auto _ : state) {
    ChatTimeRows timeRows;
    ChatRows rows;
    for (size_t end = messages.size(); end > 0;) {
      const size_t start = end > kChatPage ? end - kChatPage : 0;
      const std::vector<std::shared_ptr<EMMessage>> page(messages.begin() + static_cast<std::ptrdiff_t>(start),
                                                         messages.begin() + static_cast<std::ptrdiff_t>(end));
      timeRows.clearTagDate();
      ChatRowList::prependPage(rows, timeRows.formatMessages(page).rows);
      end = start;
    }
    rowsMade += rows.size();
  }
  benchmark::DoNotOptimize(rowsMade);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChatRowsPaging)->Name("ChatGrowth/rows_paging")->Arg(1000)->Arg(10000)->Arg(100000)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A store whose conversation "peer" holds `count` received messages, half of them
// read; written in one transaction beside the store, which keeps its counts.
std::shared_ptr<chat_detail::ChatStore> chatStore(int count) {
  static std::map<int, std::shared_ptr<chat_detail::ChatStore>> stores;
  auto& store = stores[count];
  if (store) return store;
  const std::string path = bench_support::ScratchFolders::make("qm-bench-chat-growth") + "/chat.sqlite";
  chat_detail::ChatStore::open(path).reset();  // the schema
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO messages (id, chatter, chat_type, sender, receiver, group_sender, ts, outgoing, "
                     "state, is_read, read_acked, delivered_acked, bodies, ext) VALUES (?, 'peer', 0, 'peer', 'me', "
                     "'', ?, 0, 2, ?, 0, 0, ?, NULL)",
                     -1, &insert, nullptr);
  for (int i = 0; i < count; ++i) {
    const std::string id = "m-" + std::to_string(i);
    const std::string bodies = R"([{"type":"text","text":"第)" + std::to_string(i) + R"(条消息"}])";
    sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 2, kChatStart + int64_t{i} * 60000);
    sqlite3_bind_int(insert, 3, i % 2);
    sqlite3_bind_text(insert, 4, bodies.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "INSERT OR IGNORE INTO conversations (chatter, type, ext) VALUES ('peer', 0, NULL); COMMIT",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  store = chat_detail::ChatStore::open(path);
  return store;
}

void BM_ChatOpen(benchmark::State& state) {
  const auto store = chatStore(static_cast<int>(state.range(0)));
  const int64_t newest = kChatStart + state.range(0) * 60000;
  // The first opening of an unread history marks every unread message: once, in
  // time proportional to them. Measured are the openings after it.
  store->markAllRead("peer", true);
  size_t loaded = 0;
  for (auto _ : state) {
    loaded += store->messagesBefore("peer", newest, kChatPage).size();
    store->markAllRead("peer", true);
  }
  if (loaded != static_cast<size_t>(state.iterations()) * kChatPage) state.SkipWithError("page not loaded");
}
BENCHMARK(BM_ChatOpen)->Name("ChatGrowth/open")->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// The first opening after the history was stored: every received message unread
// (made so outside the timing), then the newest page and marking it read, as the
// screen opens a conversation it has not shown yet.
void BM_ChatFirstOpen(benchmark::State& state) {
  const auto store = chatStore(static_cast<int>(state.range(0)));
  const int64_t newest = kChatStart + state.range(0) * 60000;
  size_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store->markAllRead("peer", false);
    state.ResumeTiming();
    loaded += store->messagesBefore("peer", newest, kChatPage).size();
    store->markAllRead("peer", true);
  }
  if (loaded != static_cast<size_t>(state.iterations()) * kChatPage) state.SkipWithError("page not loaded");
}
// A fixed count of openings: the reset outside the timing marks every message unread
// again, far costlier than the opening, and a count chosen by time would run it for
// hours at the largest history.
BENCHMARK(BM_ChatFirstOpen)->Name("ChatGrowth/first_open")->Arg(1000)->Arg(10000)->Arg(100000)
    ->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_ChatLatestAndUnread(benchmark::State& state) {
  const auto store = chatStore(static_cast<int>(state.range(0)));
  int64_t unread = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->latestMessage("peer"));
    unread += store->unreadCount("peer");
  }
  benchmark::DoNotOptimize(unread);
}
BENCHMARK(BM_ChatLatestAndUnread)->Name("ChatGrowth/latest_unread")->Arg(1000)->Arg(10000)->Arg(100000)
    ->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
