// Paging back through 1,000 of 5,000 stored messages as the chat screen does
// (each page of 20 loaded from the kit's store, made into rows with time rows and
// put on top of the list) against the kit's own loads of the same pages, in one
// run, on a loopback Prosody (tests/support/ChatServer).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/chat/screens/ChatMessageRows.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/support/ChatServer.h"

namespace {

constexpr int kStored = 5000;
constexpr int kPaged = 1000;
// At 20 messages a page, the 1,000 paged messages take 50 loads in each iteration and stay within
// the newest fifth of the 5,000 stored.
constexpr size_t kPage = 20;

// One account's store of 5,000 texts from a peer, a minute apart, some with emoji.
class HistoryBench {
 public:
  // Each step needs the one before it: server, both accounts, kit, login, stored messages. A
  // failure returns early and leaves `conversation_` null, which `ready()` reports and the
  // benchmarks turn into a skip.
  HistoryBench() {
    if (!server_.ok() || (!server_.running() && !server_.start())) return;
    if (!server_.registerAccount("me", "pw-me") || !server_.registerAccount("peer", "pw-peer")) return;
    // The process id keeps the folders of two runs at the same time apart.
    folder_ = std::filesystem::temp_directory_path() / ("qm-bench-chat-history-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    EaseMobOptions options;
    options.domain = server_.domain();
    options.serverHost = ChatServer::host();
    options.serverPort = server_.clientPort();
    options.trustAnchorFile = server_.trustAnchorFile();
    options.homeFolder = (folder_ / "kit").string();
    options.keychain = std::make_shared<KeychainStore>((folder_ / "keychain").string(),
                                                       std::make_shared<InMemoryKeychainKey>());
    kit_ = std::make_unique<EaseMob>(options);
    bool done = false;
    bool ok = false;
    kit_->chatManager().asyncLoginWithUsername("me", "pw-me", [&](const Json&, const EMErrorPtr& error) {
      ok = !error;
      done = true;
    });
    // Login answers through the callback, so the main run loop is turned here until `done` is set
    // or 60 seconds pass. `ok` separates a login that failed from one that finished.
    if (!RunLoop::main().runUntil([&] { return done; }, 60) || !ok) return;
    std::vector<std::shared_ptr<EMMessage>> stored;
    const int64_t start = 1767225600000;
    for (int i = 0; i < kStored; ++i) {
      const std::string text = i % 3 == 0 ? "好的[:D] " + std::to_string(i) : "第" + std::to_string(i) + "条消息";
      auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text));
      auto message = std::make_shared<EMMessage>("me", std::vector<std::shared_ptr<IEMMessageBody>>{body});
      message->setFrom("peer");
      message->setConversationChatter("peer");
      message->setTimestamp(start + int64_t{i} * 60000);
      stored.push_back(std::move(message));
    }
    if (!kit_->chatManager().insertMessagesToDB(stored, "peer", false)) return;
    conversation_ = kit_->chatManager().conversationForChatter("peer", 0);
    // One minute past the last message: that one is stamped `start + 4999 * 60000`, this is `start
    // + 5000 * 60000`, so a load bounded by it can begin with the newest message.
    newest_ = start + int64_t{kStored} * 60000;
  }
  ~HistoryBench() {
    // The kit goes first because its home folder and keychain lie inside the folder removed below.
    // The `error_code` form keeps a failed removal from throwing out of the destructor.
    kit_.reset();
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }

  bool ready() const { return conversation_ != nullptr; }
  const EMConversation& conversation() const { return *conversation_; }
  int64_t newest() const { return newest_; }

 private:
  ChatServer server_;
  std::filesystem::path folder_;
  std::unique_ptr<EaseMob> kit_;
  std::shared_ptr<EMConversation> conversation_;
  int64_t newest_ = 0;
};

// Built on the first call and shared by both benchmarks, so login and the 5,000 inserts happen
// once, outside the timed loops, and both page through the same store.
HistoryBench& bench() {
  static HistoryBench* shared = new HistoryBench();
  return *shared;
}

void BM_ChatHistory_ours(benchmark::State& state) {
  HistoryBench& history = bench();
  if (!history.ready()) {
    state.SkipWithError("no chat server");
    return;
  }
  for (auto _ : state) {
    ChatTimeRows timeRows;
    ChatRows rows;
    int64_t before = history.newest() + 1;
    // `loaded` counts messages asked for, not received, so the loop ends after 50 rounds at the
    // latest, and earlier on an empty page, whose `front()` must not be read.
    for (int loaded = 0; loaded < kPaged; loaded += kPage) {
      const auto page = history.conversation().loadNumbersOfMessages(kPage, before);
      if (page.empty()) break;
      // One `ChatTimeRows` serves all the pages, and each page is older than the one formatted
      // before it. Clearing its tag date lets every page start afresh instead of being compared
      // with newer messages.
      timeRows.clearTagDate();
      ChatRowList::prependPage(rows, timeRows.formatMessages(page).rows);
      // Pages are taken as oldest first, so the front message bounds the next, older page. The
      // stored timestamps are all different, a minute apart, so a bound by time cannot fall
      // between two messages of the same moment.
      before = page.front()->timestamp();
    }
    benchmark::DoNotOptimize(rows.size());
  }
}
BENCHMARK(BM_ChatHistory_ours)->Name("ChatHistory/ours")->Unit(benchmark::kMillisecond);

// The same bounds, page size and stopping rule as the other benchmark, but without making or
// prepending rows. The difference between the two times is therefore the cost of the rows.
void BM_ChatHistory_reference(benchmark::State& state) {
  HistoryBench& history = bench();
  if (!history.ready()) {
    state.SkipWithError("no chat server");
    return;
  }
  for (auto _ : state) {
    size_t count = 0;
    int64_t before = history.newest() + 1;
    for (int loaded = 0; loaded < kPaged; loaded += kPage) {
      const auto page = history.conversation().loadNumbersOfMessages(kPage, before);
      if (page.empty()) break;
      count += page.size();
      before = page.front()->timestamp();
    }
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_ChatHistory_reference)->Name("ChatHistory/reference")->Unit(benchmark::kMillisecond);

}  // namespace
