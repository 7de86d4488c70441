// 1,000 GET requests one after another to a loopback server that keeps its
// connections alive: our client against libcurl with one reused easy handle.
// Both offer the encodings our client offers (gzip and deflate), so the server
// compresses each answer for both and both undo it: the same exchange on the wire.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <string>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpRequest.h"

namespace {

constexpr int kRequests = 1000;

class LoopbackServer {
 public:
  LoopbackServer() {
    server_.set_keep_alive_max_count(1000000);
    // Answers go out at once (head and body are two writes; with Nagle's rule the
    // second would wait for the client's delayed acknowledgement). Accepted
    // sockets take the option over from the listening one.
    server_.set_socket_options([](int socket) {
      int yes = 1;
      ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    server_.Get("/item", [](const httplib::Request&, httplib::Response& out) {
      out.set_content("{\"result\":1,\"data\":{\"id\":7,\"name\":\"item\"}}", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/item"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

LoopbackServer& server() {
  static LoopbackServer* s = new LoopbackServer();
  return *s;
}

void BM_Requests_ours(benchmark::State& state) {
  const std::string url = server().url();
  HttpCookieStorage cookies;
  HttpClient client(cookies);
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      HttpResponse response = client.send(HttpRequest(url));
      if (response.statusCode != 200) state.SkipWithError("a request failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_Requests_ours)->Name("Requests/ours")->UseRealTime()->Unit(benchmark::kMillisecond);

size_t collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

void BM_Requests_reference(benchmark::State& state) {
  const std::string url = server().url();
  CURL* easy = curl_easy_init();
  std::string body;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      body.clear();
      long status = 0;
      if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("a request failed");
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      if (status != 200) state.SkipWithError("a request failed");
    }
  }
  curl_easy_cleanup(easy);
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_Requests_reference)->Name("Requests/reference")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
