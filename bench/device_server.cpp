// The device server receiving a 100 MiB upload over loopback (multipart,
// streamed to a file), against nginx receiving the same bytes into a file
// (WebDAV PUT). nginx is started here with a configuration of our own in a
// temporary folder, on a free port of 127.0.0.1, and stopped at the end.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/DeviceHttpServer.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/MultipartStreamParser.h"
#include "platform/net/UploadFile.h"
#include "tests/support/LoopbackPort.h"

namespace {

namespace fs = std::filesystem;

// 104,857,600 bytes of file content, without the multipart framing.
constexpr size_t kUploadBytes = 100u << 20;
constexpr const char* kBoundary = "----BenchUploadBoundary7MA4YWxkTrZu0gW";

// Removed when the program ends.
struct ScratchFolder {
  // The process id keeps two runs at the same time from sharing, and then deleting, one folder.
  ScratchFolder() : path(fs::temp_directory_path() / ("bench-device-server-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~ScratchFolder() {
    // The overload with an error code reports failure without throwing, which matters in a
    // destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  std::string path;
};

// Created on first use and removed during normal program exit, so the returned reference stays
// valid while benchmarks run.
const std::string& scratchFolder() {
  static const ScratchFolder folder;
  return folder.path;
}

// One multipart body of a single 100 MiB file part, shared by both servers.
const std::vector<uint8_t>& uploadBody() {
  static const std::vector<uint8_t> body = [] {
    // A delimiter in the body is the boundary with two extra dashes in front; the blank line ends
    // the part's headers.
    std::string head("--");
    head.append(kBoundary)
        .append("\r\nContent-Disposition: form-data; name=\"file\"; filename=\"book.pdf\"\r\n")
        .append("Content-Type: application/pdf\r\n\r\n");
    // The leading line break belongs to the delimiter, not to the file, and the two dashes after
    // the boundary mark the last part.
    std::string tail("\r\n--");
    tail.append(kBoundary).append("--\r\n");
    std::vector<uint8_t> bytes(head.begin(), head.end());
    // Reserving the full size avoids repeated growth that would copy up to 100 MiB.
    bytes.reserve(head.size() + kUploadBytes + tail.size());
    // A fixed seed gives the same bytes in each run. The unsigned arithmetic wraps at 32 bits by
    // definition, and the top byte is taken because the low bits of such a generator repeat
    // quickly.
    uint32_t state = 7;
    for (size_t i = 0; i < kUploadBytes; ++i) {
      state = state * 1664525u + 1013904223u;
      bytes.push_back(static_cast<uint8_t>(state >> 24));
    }
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  }();
  return body;
}

std::string contentType() {
  std::string type("multipart/form-data; boundary=");
  return type.append(kBoundary);
}

// Stores every upload's file part in the scratch folder.
class BenchUploadConnection : public DeviceHttpConnection, public MultipartStreamParser::Delegate {
 public:
  using DeviceHttpConnection::DeviceHttpConnection;

  // Makes the parser that processBodyData() and responseForRequest() use without a null check, so
  // it has to succeed before either is called. A request without a boundary gets 400.
  int prepareForRequest(const HttpServer::Request& request) override {
    const auto boundary = MultipartStreamParser::boundaryFromContentType(request.headers.value("Content-Type"));
    if (!boundary) return 400;
    parser_ = std::make_unique<MultipartStreamParser>(*boundary, *this);
    return 0;
  }
  int processBodyData(std::string_view bytes) override { return parser_->append(bytes) ? 0 : 400; }
  HttpServer::Response responseForRequest(const HttpServer::Request&) override {
    return dataResponse(parser_->isComplete() ? "{\"result\":1}" : "{\"result\":0}", "application/json");
  }
  // If the connection dies in the middle of a part, the file is still held here and is discarded.
  // After partEnded() the pointer is empty, so a finished file is left alone.
  void connectionDidDie(const HttpServer::Request&) override {
    if (file_) file_->discard();
  }
  void partBegan(const MultipartStreamParser::PartHead& head) override {
    file_ = UploadFile::create(scratchFolder(), head.fileName);
  }
  // Writes each piece as it arrives, so this class does not hold the upload in memory. Without an
  // open file the piece is dropped.
  void partData(std::string_view bytes) override {
    if (file_) file_->write(bytes);
  }
  void partEnded() override { file_.reset(); }

 private:
  std::unique_ptr<MultipartStreamParser> parser_;
  std::unique_ptr<UploadFile> file_;
};

// nginx in the foreground, one process, on a temporary configuration.
class Nginx {
 public:
  Nginx() {
    const std::string binary = fs::exists("/usr/sbin/nginx") ? "/usr/sbin/nginx" : "";
    // pid_ stays -1, so running() is false and the benchmark is skipped.
    if (binary.empty()) return;
    const std::string prefix = scratchFolder() + "/nginx";
    // nginx maps /upload/book.pdf to www/upload/book.pdf. Its temporary bodies go to a folder
    // beside it, on the same file system, so a finished upload can be renamed and need not be
    // copied.
    fs::create_directories(prefix + "/www/upload");
    fs::create_directories(prefix + "/body");
    port_ = loopback_port::freePort();
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // nginx starts. A body size of 0 lifts nginx's limit, whose default of 1 MiB would refuse this
    // upload.
    std::ofstream(prefix + "/nginx.conf")
        << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
        << "pid " << prefix << "/nginx.pid;\nerror_log " << prefix << "/error.log;\n"
        << "events { worker_connections 64; }\n"
        << "http {\n  access_log off;\n  client_body_temp_path " << prefix << "/body;\n"
        << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    client_max_body_size 0;\n"
        << "    location /upload/ { root " << prefix << "/www; dav_methods PUT; }\n  }\n}\n";
    // With daemon and master process off, the forked process is the server itself, so pid_ is the
    // right one to signal. If execl() fails, _exit() ends the child without running the static
    // destructors, one of which deletes the scratch folder.
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl(binary.c_str(), "nginx", "-p", prefix.c_str(), "-e", (prefix + "/error.log").c_str(), "-c",
              (prefix + "/nginx.conf").c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Waits up to 5 seconds, 500 tries 10 ms apart, and stops as soon as the port answers.
    for (int i = 0; i < 500 && !loopback_port::answers(port_); ++i) ::usleep(10000);
  }
  ~Nginx() {
    // Needed because kill() with -1 would signal every process this user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // A child whose execl() failed still has a positive pid_, so the port is tested as well.
  bool running() const { return pid_ > 0 && loopback_port::answers(port_); }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// One client sends all the rounds. The request is built by the caller, so generating the body is
// not timed.
void upload(benchmark::State& state, const HttpRequest& request) {
  HttpCookieStorage cookies;
  HttpClient client(cookies);
  for (auto _ : state) {
    const HttpResponse answer = client.send(request);
    // Accepts any 2xx: nginx answers 201 for a new file and 204 when a later round replaces it.
    if (answer.statusCode / 100 != 2) {
      state.SkipWithError(("upload answered " + std::to_string(answer.statusCode) + " " + answer.errorMessage).c_str());
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * uploadBody().size()));
}

HttpRequest uploadRequest(const std::string& url, const std::string& method, const std::string& contentType) {
  HttpRequest request(url, method);
  request.setBody(uploadBody(), contentType);
  request.setTimeout(120);
  return request;
}

}  // namespace

static void BM_DeviceServerUpload(benchmark::State& state) {
  DeviceHttpServer server;
  server.setDocumentRoot(scratchFolder());
  // Each connection object has its own parser and file, so uploads do not share state.
  server.setConnectionFactory([](const DeviceHttpConnection::Config& config) {
    return std::make_unique<BenchUploadConnection>(config);
  });
  // Port 0 lets the system pick a free one, so port() is read after the start.
  if (!server.start("127.0.0.1", 0)) return state.SkipWithError("the device server did not start");
  upload(state, uploadRequest("http://127.0.0.1:" + std::to_string(server.port()) + "/book_upload", "POST",
                              contentType()));
}
BENCHMARK(BM_DeviceServerUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

static void BM_NginxUpload(benchmark::State& state) {
  Nginx nginx;
  if (!nginx.running()) return state.SkipWithError("nginx is not installed or did not start (scripts/setup)");
  // The PUT carries the same multipart bytes, and nginx stores them as they are, framing included.
  // The server is stopped when nginx goes out of scope, after the last round.
  upload(state, uploadRequest("http://127.0.0.1:" + std::to_string(nginx.port()) + "/upload/book.pdf", "PUT",
                              contentType()));
}
BENCHMARK(BM_NginxUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
