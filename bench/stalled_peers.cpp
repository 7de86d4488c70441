// The projector's two listeners while 1,000 peers on 127.0.0.1 hold connections
// stalled in them: the phone's slide listener (half stop inside the push command,
// half inside a slide picture that declared 1,000 bytes or 64 MiB) and the projection
// receiver (half inside an upload that declared 256 MiB, half inside a mirroring frame
// that declared 64 MiB). Each iteration is one normal push of a slide, or one normal
// frame on a fresh link; "worst_ms" is the slowest of the run (it should stay well
// within 1 s), "held"/"open" the stalled connections still open at the end, and
// "rss_growth_mib" the resident memory gained since before the peers
// connected (it should stay within 50 MiB; the receiver's figure is with the malloc
// arenas its program allows, so run it alone: --benchmark_filter=Receiver). Numbers:
// docs/measurements.md, "Benchmarks against their limits".
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/projector/data/ControlPPTDisplay.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "service/projector/ProjectorReceiver.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/SlowClients.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kStalledPeers = 1000;

double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string stalledWords(std::initializer_list<int32_t> words) {
  std::string bytes;
  for (int32_t w : words)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(w) >> (8 * i)));
  return bytes;
}

struct StalledHome {
  StalledHome() : path(fs::temp_directory_path() / ("bench-stalled-peers-" + std::to_string(::getpid()))) {
    AppHome::use(path);
  }
  ~StalledHome() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  std::string path;
};

const StalledHome& stalledHome() {
  static const StalledHome home;
  return home;
}

struct CountedSlides : ControlPPTDelegate {
  std::atomic<int> pages{0};
  void didReceivePage(ControlPPTDisplay&, int) override { ++pages; }
};

// Writes the bytes on a fresh connection and waits for the peer to close it.
bool sendAndWaitForClose(int port, const std::string& bytes) {
  const int fd = loopback_port::connect(port);
  if (fd < 0) return false;
  bool ok = slow_clients::sendAll(fd, bytes);
  char sink[256];
  while (ok && ::recv(fd, sink, sizeof sink, 0) > 0) {
  }
  ::close(fd);
  return ok;
}

}  // namespace

static void BM_StalledPeers_SlideListener(benchmark::State& state) {
  stalledHome();
  slow_clients::raiseOpenFileLimit(kStalledPeers * 2);
  auto display = ControlPPTDisplay::create(0, 0, "127.0.0.1");
  auto slides = std::make_shared<CountedSlides>();
  display->setDelegate(slides);
  display->setIp("127.0.0.1");
  display->setPptFilePath("/bench/Deck.pptx");
  const int port = display->listeningPort();
  if (port <= 0) return state.SkipWithError("the slide listener did not start");
  const double before = residentMiB();
  {
    // A quarter declares 64 MiB, a quarter 1,000 bytes.
    SlowClients large(port, kStalledPeers / 2, std::string("\x16\x00", 2), stalledWords({22, 0, 1, 64 << 20}));
    SlowClients small(port, kStalledPeers / 2, std::string("\x16\x00", 2), stalledWords({22, 0, 1, 1000}));
    if (large.opened() + small.opened() != kStalledPeers) return state.SkipWithError("the peers could not all connect");
    if (!RunLoop::main().runUntil([&] { return display->openPushCount() == kStalledPeers; }, 60))
      return state.SkipWithError("the listener did not take every peer");
    const std::string push = stalledWords({22, 0, 2, 50000}) + std::string(50000, 'j') + stalledWords({0, -1});
    double worst = 0;
    for (auto _ : state) {
      const int had = slides->pages;
      const auto started = std::chrono::steady_clock::now();
      std::thread pc([&] { sendAndWaitForClose(port, push); });
      const bool taken = RunLoop::main().runUntil([&] { return slides->pages > had; }, 10);
      pc.join();
      if (!taken) return state.SkipWithError("a normal push was not taken");
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
      worst = std::max(worst, took.count());
    }
    state.counters["worst_ms"] = worst;
    state.counters["rss_growth_mib"] = residentMiB() - before;
    state.counters["held"] = static_cast<double>(large.held() + small.held());
  }
  RunLoop::main().runUntil([&] { return display->openPushCount() == 0; }, 60);
}
BENCHMARK(BM_StalledPeers_SlideListener)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

static void BM_StalledPeers_ProjectorReceiver(benchmark::State& state) {
  mallopt(M_ARENA_MAX, 2);  // as the projector-receiver program runs
  slow_clients::raiseOpenFileLimit(kStalledPeers * 2);
  ProjectorReceiver::Options options;
  options.port = 0;
  options.announcePort = 0;
  ProjectorReceiver receiver(options);
  if (!receiver.start()) return state.SkipWithError("the receiver did not start");
  const double before = residentMiB();
  std::string upload = stalledWords({18, 0}) + std::string(32, 'n') + stalledWords({256 << 20, 0});
  const std::string link = stalledWords({6, 0, 320, 480, 0, 64 << 20}) + std::string(1, '\0');
  {
    SlowClients stalled(receiver.port(), kStalledPeers, upload, link);
    if (stalled.opened() != kStalledPeers) return state.SkipWithError("the peers could not all connect");
    if (!receiver.waitFor([](const auto& c) { return c.links >= static_cast<int>(kStalledPeers / 2); }, 60))
      return state.SkipWithError("the receiver did not take every link");
    const std::vector<uint8_t> jpeg = ProjectorReceiver::slideJpeg(1, 1);
    const std::string frame = stalledWords({6, 0, 320, 480, 0, static_cast<int32_t>(jpeg.size())}) +
                              std::string(1, '\0') + std::string(jpeg.begin(), jpeg.end());
    double worst = 0;
    for (auto _ : state) {
      const int had = receiver.counts().fullFrames;
      const auto started = std::chrono::steady_clock::now();
      const int fd = loopback_port::connect(receiver.port());
      const bool sent = fd >= 0 && slow_clients::sendAll(fd, frame);
      const bool applied = sent && receiver.waitFor([&](const auto& c) { return c.fullFrames > had; }, 10);
      if (fd >= 0) ::close(fd);
      if (!applied) return state.SkipWithError("a normal frame was not applied");
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
      worst = std::max(worst, took.count());
    }
    state.counters["worst_ms"] = worst;
    state.counters["rss_growth_mib"] = residentMiB() - before;
    state.counters["open"] = static_cast<double>(receiver.connectionThreads());  // the stalled peers' threads
  }
  receiver.waitForIdle(60);
  state.counters["threads_after"] = static_cast<double>(receiver.connectionThreads());
}
BENCHMARK(BM_StalledPeers_ProjectorReceiver)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
