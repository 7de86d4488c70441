/*
 * Runs an httplib server on a loopback port and a thread of its own, and answers each request from
 * a table of routes. The handler made in the constructor records the request and copies its route
 * under mutex_, then runs the route unlocked and sends the answer with the delays, ranges, chunks
 * or cuts it asks for. Waiting goes through pause(), which the destructor interrupts, so a held
 * answer does not keep the service alive. Tests read the recorded requests back as copies, and may
 * change routes while the server runs.
 */
#include "tests/support/FakeService.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpHeaders.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Form decoding: "+" is a space; a malformed escape stays as it arrived.
std::string decode(std::string_view text) {
  std::string spaced(text);
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  // The plus signs are replaced before the escapes are decoded, so an escaped plus survives:
  // "a+b%2Bc" becomes "a b+c".
  return Strings::percentDecode(spaced).value_or(spaced);
}

// Splits each item at its first "=" and keeps order and duplicates; empty items are skipped.
// "a=1&&b&c=x=y" gives a with "1", b with an empty value and c with "x=y".
Pairs parsePairs(std::string_view text) {
  Pairs out;
  while (!text.empty()) {
    size_t amp = text.find('&');
    std::string_view item = text.substr(0, amp);
    size_t eq = item.find('=');
    if (!item.empty())
      out.emplace_back(decode(item.substr(0, eq)),
                       eq == std::string_view::npos ? std::string() : decode(item.substr(eq + 1)));
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
  return out;
}

// The first match wins. A missing name and an empty value look the same to the caller.
std::string lookup(const Pairs& pairs, const std::string& name) {
  for (const auto& [key, value] : pairs)
    if (key == name) return value;
  return {};
}

FakeService::Request record(const httplib::Request& in) {
  FakeService::Request out;
  out.method = in.method;
  out.path = in.path;
  out.target = in.target;
  out.body = in.body;
  out.remotePort = in.remote_port;
  size_t question = in.target.find('?');
  if (question != std::string::npos)
    out.query = parsePairs(std::string_view(in.target).substr(question + 1));
  for (const auto& [name, value] : in.headers) out.headers.emplace_back(name, value);
  for (const auto& [name, file] : in.files)
    out.parts.push_back({file.name, file.filename, file.content_type, file.content});
  return out;
}

// A throw-away key and a self-signed certificate for 127.0.0.1, valid for a day.
std::unique_ptr<httplib::Server> makeTlsServer() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // The field counts from zero, so 2 means an X.509 version 3 certificate.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Starting a minute in the past makes the certificate valid already at the first handshake.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  // The signature covers the fields set above, so signing comes last. Subject and issuer are the
  // same name and the key is its own, which makes it self-signed.
  X509_sign(cert, key, EVP_sha256());
  auto server = std::make_unique<httplib::SSLServer>(cert, key);
  // The server's TLS context holds its own references to both, so these can be dropped.
  X509_free(cert);
  EVP_PKEY_free(key);
  return server;
}

}  // namespace

// The lock in here guards only the start-up flag; routes, requests and the stop flag are under the
// service's mutex_.
struct FakeService::Impl {
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  // Set once the server's loop has made its worker threads.
  std::mutex serving;
  std::condition_variable serves;
  bool workersUp = false;
};

std::string FakeService::Request::header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (HttpHeaders::namesEqual(key, name)) return value;
  return {};
}

// Tells an absent header from an empty one, which header() cannot.
bool FakeService::Request::hasHeader(const std::string& name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return HttpHeaders::namesEqual(h.first, name); });
}

std::string FakeService::Request::queryValue(const std::string& name) const {
  return lookup(query, name);
}

// Multipart fields are looked at first, leaving out parts with a file name, as those are uploads.
// Otherwise the body is parsed, if its type is a URL-encoded form; the prefix test lets a ";
// charset=..." suffix through.
std::string FakeService::Request::formValue(const std::string& name) const {
  for (const auto& part : parts)
    if (part.name == name && part.fileName.empty()) return part.content;
  if (header("Content-Type").starts_with("application/x-www-form-urlencoded"))
    return lookup(parsePairs(body), name);
  return {};
}

// Takes the first cookie of that name, with its value as sent and not decoded. In "a=1; b=2" the
// second item is " b=2", so the leading space has to go before the names are compared. An item
// without "=" is passed over.
std::string FakeService::Request::cookie(const std::string& name) const {
  const std::string field = header("Cookie");
  std::string_view text = field;
  while (!text.empty()) {
    size_t semicolon = text.find(';');
    std::string_view item = text.substr(0, semicolon);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    size_t eq = item.find('=');
    if (eq != std::string_view::npos && item.substr(0, eq) == name)
      return std::string(item.substr(eq + 1));
    if (semicolon == std::string_view::npos) break;
    text.remove_prefix(semicolon + 1);
  }
  return {};
}

FakeService::FakeService(Transport transport)
    : impl_(std::make_unique<Impl>()), transport_(transport) {
  impl_->server =
      transport == Transport::TlsSelfSigned ? makeTlsServer() : std::make_unique<httplib::Server>();
  auto handler = [this](const httplib::Request& in, httplib::Response& out) {
    // Ranges are this service's business: httplib would otherwise cut every
    // body to the requested range, also for answers that ignore it.
    const_cast<httplib::Request&>(in).ranges.clear();
    Request request = record(in);
    // The request is counted and its route chosen at once: a test that sees it counted
    // and then puts another answer on the path (for the next request) changes nothing
    // for this one.
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      handler = routeFor(request.path);
    }
    // mutex_ is free again here, so a route may itself call on() or requests() without a deadlock.
    Answer answer = answerWith(handler, request);
    // A stalled answer waits up to a day, in practice until the destructor wakes it, and then ends
    // as a 503 whatever the wait returned.
    if (answer.stall) pause(24 * 3600.0);
    if (answer.stall || !pause(answer.delaySeconds)) {
      out.status = 503;
      return;
    }
    out.status = answer.status;
    for (const auto& [name, value] : answer.headers) out.set_header(name.c_str(), value);

    std::string body = std::move(answer.body);
    const std::string range = request.header("Range");
    if (answer.honourRange && range.starts_with("bytes=")) {
      // Reading stops at the "-", and the answer runs from there to the end: "bytes=4-" on a body
      // of 10 bytes gives status 206 and "bytes 4-9/10".
      size_t first = std::strtoull(range.c_str() + 6, nullptr, 10);
      const size_t size = body.size();
      // An empty body has no first byte to give, so a range on it ends here as well.
      if (first >= size) {
        out.status = 416;
        out.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
      }
      out.status = 206;
      out.set_header("Content-Range", "bytes " + std::to_string(first) + "-" +
                                          std::to_string(size - 1) + "/" + std::to_string(size));
      body = body.substr(first);
    }

    if (answer.chunkSize == 0 && answer.cutAfterBytes == 0) {
      out.set_content(body, answer.contentType.c_str());
      return;
    }
    // httplib calls the provider after this handler has returned, so the body must be owned by the
    // provider and not by this frame. Offsets, also for cutAfterBytes, count from the start of
    // what is left after a range.
    auto shared = std::make_shared<std::string>(std::move(body));
    const size_t chunk = answer.chunkSize > 0 ? answer.chunkSize : shared->size();
    out.set_content_provider(
        shared->size(), answer.contentType.c_str(),
        [this, shared, chunk, answer](size_t offset, size_t length, httplib::DataSink& sink) {
          // Returning false makes httplib give up the connection, so the client gets fewer bytes
          // than the announced length.
          if (answer.cutAfterBytes > 0 && offset >= answer.cutAfterBytes) return false;
          if (offset > 0 && answer.beforeChunk) answer.beforeChunk(offset);
          if (!pause(answer.chunkDelaySeconds)) return false;
          size_t n = std::min(chunk, length);
          // The last piece stops exactly at the cut: with chunks of 4 and a cut after 6, the
          // writes are 4 and 2 bytes, and the next call at offset 6 fails.
          if (answer.cutAfterBytes > 0) n = std::min(n, answer.cutAfterBytes - offset);
          return sink.write(shared->data() + offset, n);
        });
  };
  auto& server = *impl_->server;
  server.Get(".*", handler).Post(".*", handler).Put(".*", handler);
  server.Delete(".*", handler).Patch(".*", handler).Options(".*", handler);

  // Binding comes before the thread starts, so the port is known to baseUrl() when the constructor
  // returns.
  port_ = impl_->server->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    ADD_FAILURE() << "the fake service cannot bind 127.0.0.1";
    return;
  }
  // The loop makes its worker threads once it runs (and can be stopped): the
  // service is ready when they are there, so that they come before the test does
  // anything (a test that counts threads counts them all).
  impl_->server->new_task_queue = [impl = impl_.get()] {
    auto* workers = new httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
    {
      std::lock_guard lock(impl->serving);
      impl->workersUp = true;
    }
    impl->serves.notify_all();
    return workers;
  };
  impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
  std::unique_lock lock(impl_->serving);
  // The flag is tested under the lock, so workers that came up before this wait began are not
  // missed.
  if (!impl_->serves.wait_for(lock, std::chrono::seconds(30), [this] { return impl_->workersUp; }))
    ADD_FAILURE() << "the fake service's loop did not start";
}

FakeService::~FakeService() {
  {
    // Setting the flag under the lock keeps a pause() from testing it just before and then
    // sleeping through the notification.
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  HttpClient::closeIdleConnections();
  impl_->server->stop();
  // When the port could not be bound, no thread was started and there is nothing to join.
  if (!impl_->thread.joinable()) return;
  // A worker serving a kept-alive connection waits for its next request until the
  // client closes it. A client that finished a request after the close above gave its
  // connection back to the idle sets: closing those as the loop winds down ends the
  // wait, instead of the server's keep-alive time.
  auto loop = std::async(std::launch::async, [this] { impl_->thread.join(); });
  while (loop.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) HttpClient::closeIdleConnections();
}

std::string FakeService::baseUrl() const {
  return (transport_ == Transport::TlsSelfSigned ? "https" : "http") +
         std::string("://127.0.0.1:") + std::to_string(port_);
}

void FakeService::on(const std::string& path, Answer answer) {
  on(path, [answer = std::move(answer)](const Request&) { return answer; });
}

// Replaces an earlier route, so a path has at most one. A request already being answered goes on
// with its own copy of the old handler.
void FakeService::on(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  std::erase_if(routes_, [&](const auto& route) { return route.first == path; });
  routes_.emplace_back(path, std::move(handler));
}

FakeService::Answer FakeService::jsonAnswer(const Json& json, double delaySeconds) {
  Answer answer;
  answer.body = json.dump();
  answer.contentType = "application/json; charset=utf-8";
  answer.delaySeconds = delaySeconds;
  return answer;
}

void FakeService::onJson(const std::string& path, const Json& json, int status) {
  Answer answer = jsonAnswer(json);
  answer.status = status;
  on(path, std::move(answer));
}

void FakeService::onText(const std::string& path, std::string text, int status) {
  Answer answer;
  answer.status = status;
  answer.body = std::move(text);
  on(path, std::move(answer));
}

void FakeService::onRedirect(const std::string& path, std::string location, int status) {
  Answer answer;
  answer.status = status;
  answer.body = "redirecting";
  answer.headers.emplace_back("Location", std::move(location));
  on(path, std::move(answer));
}

// Takes no lock, because the caller already holds mutex_. Paths must match exactly; without a
// match the handler is empty, which answerWith() turns into a 404.
FakeService::Handler FakeService::routeFor(const std::string& path) const {
  Handler handler;
  for (const auto& [route, h] : routes_)
    if (route == path) handler = h;
  return handler;
}

FakeService::Answer FakeService::answerWith(const Handler& handler, const Request& request) {
  if (!handler) {
    Answer missing;
    missing.status = 404;
    missing.body = "not found";
    return missing;
  }
  return handler(request);
}

namespace {
// One count for all services of the process. Each service pauses under its own mutex_, so the
// count has to be atomic.
std::atomic<int> gAnswersHeldBack{0};
}  // namespace

FakeService::HeldBack::HeldBack() { ++gAnswersHeldBack; }
FakeService::HeldBack::~HeldBack() { --gAnswersHeldBack; }
int FakeService::answersHeldBack() { return gAnswersHeldBack.load(); }

// True when the time passed in full, false when the service is stopping. The wait releases mutex_,
// so other requests go on meanwhile. Zero or less does not wait and is not counted as held back,
// but still reports a stop.
bool FakeService::pause(double seconds) const {
  std::unique_lock lock(mutex_);
  if (seconds <= 0) return !stopped_;
  const HeldBack held;
  return !stopping_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [this] { return stopped_; });
}

std::vector<FakeService::Request> FakeService::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Works on the copy made by requests(), so moving out of it leaves the record whole. That call
// locks mutex_, which must therefore not be held here.
std::vector<FakeService::Request> FakeService::requestsTo(const std::string& path) const {
  std::vector<Request> out;
  for (auto& r : requests())
    if (r.path == path) out.push_back(std::move(r));
  return out;
}

// With no such request the test is marked as failed, but the caller goes on with an empty request.
FakeService::Request FakeService::lastRequest(const std::string& path) const {
  auto all = requestsTo(path);
  if (all.empty()) {
    ADD_FAILURE() << "no request reached " << path;
    return {};
  }
  return all.back();
}

size_t FakeService::requestCount(const std::string& path) const { return requestsTo(path).size(); }

// Only the record is emptied; the routes stay, so a test can count afresh from here.
void FakeService::clearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}
