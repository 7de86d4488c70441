// Page turns of the page reader's content area over an online book whose pages come
// from a loopback page store: eleven turns, each until the new page is decoded and on
// its view. In `stalled` one page's download answers only after 300 ms; the content
// area decodes under one lock that a download holds while it runs, so the turns
// after it wait for it too (kept so: every decode waits behind a slow page).

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/content/ReaderContentViewController.h"
#include "app/pagebook/data/DocumentManager.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"

namespace {

constexpr int kPageReaderPages = 12;
// Compared with the whole request path, so it must match the name pageReaderName(4) gives and the
// folder in the store's route.
constexpr const char* kPageReaderStalledPage = "/pages/000004.pdg";

std::string pageReaderName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%06d.pdg", number);
  return name;
}

class PageStore {
 public:
  // The port is bound before the thread starts, so its number is known at once, and the
  // constructor returns only when the server is running. A book can therefore be pointed at the
  // store straight away.
  PageStore() {
    page_ = *PageFileWriter::version2(SamplePages::textPage(640, 896, 11));
    // Every page number gets the same picture; the path matters only for the delay.
    server_.Get(R"(/pages/(\d+)\.pdg)", [this](const httplib::Request& in, httplib::Response& out) {
      if (in.path == kPageReaderStalledPage && stallMs_ > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(stallMs_));
      out.set_content(std::string(page_.begin(), page_.end()), "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // Stopping makes the listening call return; without it the join would wait forever.
  ~PageStore() {
    server_.stop();
    thread_.join();
  }
  std::string firstPageUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/pages/000001.pdg"; }
  void setStall(int ms) { stallMs_ = ms; }

 private:
  httplib::Server server_;
  std::vector<uint8_t> page_;
  // Set by the benchmark's thread and read by the server's, hence atomic.
  std::atomic<int> stallMs_{0};
  int port_ = 0;
  std::thread thread_;
};

// Kept until the process ends, so both benchmarks use one server on one port.
PageStore& pageStore() {
  static PageStore* store = new PageStore();
  return *store;
}

void pageReaderHome() {
  static const bool made = [] {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qm-bench-reader-XXXXXX";
    return AppHome::use(mkdtemp(pattern.data()));
  }();
  (void)made;
}

void runTurns(benchmark::State& state, int stallMs) {
  pageReaderHome();
  pageStore().setStall(stallMs);
  for (auto _ : state) {
    state.PauseTiming();
    auto book = std::make_shared<book_info>();
    book->m_fvid = "bench-online";
    book->m_n_bookType = book_info::kTypePageFolder;
    book->m_n_book_source = 1;
    book->m_n_pages = kPageReaderPages;
    book->m_remote_pdg_url = pageStore().firstPageUrl();
    for (int i = 1; i <= kPageReaderPages; ++i) book->m_page_list.push_back(pageReaderName(i));
    auto manager = std::make_shared<DocumentManager>();
    manager->setBookInfo(book);
    auto controller = ReaderContentViewController::create();
    controller->setDocumentManager(manager);
    controller->setBookInfo(book);
    controller->setUser(UserModel("bench", true));
    controller->loadViewIfNeeded();
    controller->viewWillAppear(false);
    // Runs the main loop until the page's slot is decoded or the limit of 30 is reached, and
    // reports which. Later states also count, through the >=.
    const auto decoded = [&](int64_t page) {
      return RunLoop::main().runUntil(
          [&] { return controller->slotStatus(page) >= ReaderContentViewController::kDecoded; }, 30);
    };
    // The first two pages are waited for outside the time, so opening the book isn't measured as a
    // turn.
    decoded(0);
    decoded(1);
    state.ResumeTiming();
    // Slots count from 0 and file names from 1: turns go to slots 1 to 11, and the stalled
    // 000004.pdg is entry 3 of the page list.
    for (int64_t page = 1; page < kPageReaderPages; ++page) {
      controller->thumbToPage(page, true);
      if (!decoded(page)) state.SkipWithError("a page did not decode");
    }
    state.PauseTiming();
    for (int64_t page = kPageReaderPages - 2; page < kPageReaderPages; ++page) decoded(page);
    // The condition is never true, so the loop runs for the full interval and late work is handled
    // before the controller goes.
    RunLoop::main().runUntil([] { return false; }, 0.05);
    controller.reset();
    RunLoop::main().runUntilIdle();
    // The timer must be running again when the next round begins with its own pause.
    state.ResumeTiming();
  }
  // A rate: 5 rounds of 11 turns make 55, divided by the measured time.
  state.counters["turns"] = benchmark::Counter(static_cast<double>(state.iterations() * (kPageReaderPages - 1)),
                                               benchmark::Counter::kIsRate);
}

void BM_PageTurns_free(benchmark::State& state) { runTurns(state, 0); }
void BM_PageTurns_stalled(benchmark::State& state) { runTurns(state, 300); }

// Real time is needed because waiting for a download uses hardly any processor time.
BENCHMARK(BM_PageTurns_free)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PageTurns_stalled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
