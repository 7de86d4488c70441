// How long each of the servers the project runs takes to answer a health request
// on a fresh connection while 1,000 clients on 127.0.0.1 hold connections stalled
// in their request (half inside the head, half inside a body): the platform's
// device server, the Wi-Fi transfer server and the local service. "worst_ms" is
// the slowest answer of the run; every answer should come well within 1 s. On
// this machine (16 cores, loaded by other builds): 0.3-0.5 ms an answer, the
// slowest 12-42 ms, all 1,000 connections still held at the end.
// Burst/<server>: 3,000 short connections opened at once, each with a whole request:
// "threads" is the most threads the server added meanwhile (at most 64 wanted), and
// "worst_ms" the slowest answer, from its request to its close.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/shelf/data/WiFiTransfer/CustomHttpServer.h"
#include "platform/core/AppHome.h"
#include "platform/net/DeviceHttpServer.h"
#include "service/LocalService.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/SlowClients.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kStalledClients = 1000;

// The page folder and the home of the run (where the transfer server receives
// uploads); removed when the program ends.
struct SlowBenchFolder {
  SlowBenchFolder() : path(fs::temp_directory_path() / ("bench-slow-clients-" + std::to_string(::getpid()))) {
    fs::create_directories(path + "/root");
    std::ofstream(path + "/root/index.html") << "<html>ok</html>";
    AppHome::use(path + "/home");
  }
  ~SlowBenchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  std::string path;
};

const SlowBenchFolder& slowBenchFolder() {
  static const SlowBenchFolder folder;
  return folder;
}

// Sends `request` on a connection of its own and reads the answer to its close;
// false when no "HTTP/1.1 200" came within 5 s.
bool healthAnswered(int port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in peer = loopback_port::address(port);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0 &&
            ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
  std::string answer;
  char buffer[4096];
  for (pollfd p{fd, POLLIN, 0}; ok && ::poll(&p, 1, 5000) > 0;) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ok && answer.starts_with("HTTP/1.1 200");
}

// Times health requests while the stalled clients hold their connections.
void answerWhileStalled(benchmark::State& state, int port, const std::string& health, const std::string& headStart,
                        const std::string& bodyHead) {
  SlowClients stalled(port, kStalledClients, headStart, bodyHead);
  if (stalled.opened() != kStalledClients) return state.SkipWithError("the stalled clients could not all connect");
  double worst = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    if (!healthAnswered(port, health)) return state.SkipWithError("the health request was not answered");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    worst = std::max(worst, took.count());
  }
  state.counters["worst_ms"] = worst;
  state.counters["held"] = static_cast<double>(stalled.held());
}

int processThreads() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return 0;
}

constexpr size_t kBurst = 3000;

void burstOfShortConnections(benchmark::State& state, int port, const std::string& request) {
  double worst = 0;
  int mostAdded = 0;
  size_t answered = 0;
  for (auto _ : state) {
    const int before = processThreads();
    std::atomic<bool> done{false};
    std::atomic<int> most{before};
    std::thread sampler([&] {
      while (!done) {
        most = std::max(most.load(), processThreads());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    std::vector<int> fds;
    std::vector<std::chrono::steady_clock::time_point> sent;
    for (size_t i = 0; i < kBurst; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in peer = loopback_port::address(port);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0 ||
          ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        ::close(fd);
        continue;
      }
      fds.push_back(fd);
      sent.push_back(std::chrono::steady_clock::now());
    }
    std::vector<std::string> answers(fds.size());
    std::vector<bool> open(fds.size(), true);
    size_t left = fds.size();
    char buffer[4096];
    while (left > 0) {
      std::vector<pollfd> polls;
      std::vector<size_t> which;
      for (size_t i = 0; i < fds.size(); ++i)
        if (open[i]) {
          polls.push_back({fds[i], POLLIN, 0});
          which.push_back(i);
        }
      if (::poll(polls.data(), polls.size(), 10000) <= 0) break;
      for (size_t k = 0; k < polls.size(); ++k) {
        if (!polls[k].revents) continue;
        const size_t i = which[k];
        const ssize_t n = ::recv(fds[i], buffer, sizeof buffer, 0);
        if (n > 0) {
          answers[i].append(buffer, static_cast<size_t>(n));
          continue;
        }
        open[i] = false;
        --left;
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - sent[i];
        worst = std::max(worst, took.count());
        if (answers[i].starts_with("HTTP/1.1 200")) ++answered;
      }
    }
    for (int fd : fds) ::close(fd);
    done = true;
    sampler.join();
    mostAdded = std::max(mostAdded, most.load() - before - 1);  // the sampler's own thread apart
  }
  state.counters["threads"] = mostAdded;
  state.counters["worst_ms"] = worst;
  state.counters["answered"] = static_cast<double>(answered) / static_cast<double>(state.iterations());
}

// The local service on a copy of the sample data in the run's folder `name`.
std::unique_ptr<LocalService> startLocalService(const std::string& name, std::string& error) {
  const char* source = std::getenv("QM_SOURCE_DIR");
  const std::string folder = slowBenchFolder().path + "/" + name;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  fs::copy(std::string(source ? source : QM_BENCH_SOURCE_DIR) + "/service/data", folder + "/data",
           fs::copy_options::recursive);
  LocalService::Options options;
  options.dataFolder = folder + "/data";
  options.stateFolder = folder + "/state";
  return LocalService::start(options, error);
}

std::string hostField(int port) { return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n"; }

std::string pageRequest(int port) {
  return "GET /index.html HTTP/1.1\r\n" + hostField(port) + "Connection: close\r\n\r\n";
}

std::string stalledUpload(int port) {
  return "POST /book_upload HTTP/1.1\r\n" + hostField(port) +
         "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 10000000\r\n\r\n--b\r\n"
         "Content-Disposition: form-data; name=\"file\"; filename=\"slow.bin\"\r\n\r\n";
}

}  // namespace

static void BM_StalledClients_DeviceServer(benchmark::State& state) {
  DeviceHttpServer server;
  server.setDocumentRoot(slowBenchFolder().path + "/root");
  if (!server.start("127.0.0.1", 0)) return state.SkipWithError("the device server did not start");
  answerWhileStalled(state, server.port(), pageRequest(server.port()),
                     "GET /index.html HTTP/1.1\r\n" + hostField(server.port()) + "X-Slow: ",
                     "POST /index.html HTTP/1.1\r\n" + hostField(server.port()) + "Content-Length: 10000000\r\n\r\n");
}
BENCHMARK(BM_StalledClients_DeviceServer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

static void BM_StalledClients_WiFiTransfer(benchmark::State& state) {
  CustomHttpServer server;
  server.setDocumentRoot(slowBenchFolder().path + "/root");
  if (!server.start("127.0.0.1", 0)) return state.SkipWithError("the transfer server did not start");
  answerWhileStalled(state, server.port(), pageRequest(server.port()),
                     "GET /book_list HTTP/1.1\r\n" + hostField(server.port()) + "X-Slow: ",
                     stalledUpload(server.port()));
}
BENCHMARK(BM_StalledClients_WiFiTransfer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

static void BM_StalledClients_LocalService(benchmark::State& state) {
  std::string error;
  const std::unique_ptr<LocalService> service = startLocalService("service", error);
  if (!service) return state.SkipWithError(("the local service did not start: " + error).c_str());
  const std::string host = "Host: passport.client.test\r\n";
  answerWhileStalled(state, service->port(), "GET /org/allcity HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n",
                     "GET /org/allcity HTTP/1.1\r\n" + host + "X-Slow: ",
                     "POST /apis/login/userLogin.do HTTP/1.1\r\nHost: sso.client.test\r\n"
                     "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 50000\r\n\r\n");
}
BENCHMARK(BM_StalledClients_LocalService)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

static void BM_Burst_DeviceServer(benchmark::State& state) {
  DeviceHttpServer server;
  server.setDocumentRoot(slowBenchFolder().path + "/root");
  if (!server.start("127.0.0.1", 0)) return state.SkipWithError("the device server did not start");
  burstOfShortConnections(state, server.port(), pageRequest(server.port()));
}
BENCHMARK(BM_Burst_DeviceServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

static void BM_Burst_WiFiTransfer(benchmark::State& state) {
  CustomHttpServer server;
  server.setDocumentRoot(slowBenchFolder().path + "/root");
  if (!server.start("127.0.0.1", 0)) return state.SkipWithError("the transfer server did not start");
  burstOfShortConnections(state, server.port(), pageRequest(server.port()));
}
BENCHMARK(BM_Burst_WiFiTransfer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

static void BM_Burst_LocalService(benchmark::State& state) {
  std::string error;
  const std::unique_ptr<LocalService> service = startLocalService("burst-service", error);
  if (!service) return state.SkipWithError(("the local service did not start: " + error).c_str());
  burstOfShortConnections(state, service->port(),
                          "GET /org/allcity HTTP/1.1\r\nHost: passport.client.test\r\nConnection: close\r\n\r\n");
}
BENCHMARK(BM_Burst_LocalService)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
