#include "service/LocalService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "platform/net/HttpServer.h"
#include "platform/net/HttpServerHandler.h"

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"

namespace {

// 256 MiB (268,435,456 bytes). The whole file's length is measured against it before a range is
// looked at, so a small range of a larger file is refused too.
constexpr size_t kServiceMaxFileBytes = 256u << 20;

double systemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// For "a=1; b=2; a=3" the result is a=1 and b=2: emplace keeps the first of two equal names. A
// pair without '=' or with nothing before it is skipped, and a value keeps any further '=' it
// holds.
std::map<std::string, std::string> parseServiceCookies(const std::string& field) {
  std::map<std::string, std::string> cookies;
  size_t start = 0;
  while (start < field.size()) {
    size_t end = field.find(';', start);
    if (end == std::string::npos) end = field.size();
    std::string pair = field.substr(start, end - start);
    const size_t first = pair.find_first_not_of(' ');
    pair = first == std::string::npos ? std::string() : pair.substr(first);
    if (const size_t eq = pair.find('='); eq != std::string::npos && eq > 0) {
      cookies.emplace(pair.substr(0, eq), pair.substr(eq + 1));
    }
    start = end + 1;
  }
  return cookies;
}

// One "bytes=a-b", "bytes=a-" or "bytes=-n" of a file of `size` bytes; false when
// the field is no single range of that form or starts beyond the end.
bool parseServiceRange(const std::string& field, size_t size, size_t& first, size_t& last) {
  const std::string unit = "bytes=";
  if (field.rfind(unit, 0) != 0 || field.find(',') != std::string::npos) return false;
  const std::string rangeText = field.substr(unit.size());
  const size_t dash = rangeText.find('-');
  if (dash == std::string::npos) return false;
  const std::string from = rangeText.substr(0, dash);
  const std::string to = rangeText.substr(dash + 1);
  // At most 18 digits pass, so the largest number is 10^18 - 1, which fits 64 bits; std::stoull
  // below can then neither overflow nor throw.
  auto digits = [](const std::string& text) {
    return !text.empty() && text.size() < 19 && text.find_first_not_of("0123456789") == std::string::npos;
  };
  if (from.empty()) {
    if (!digits(to) || size == 0) return false;
    // The last n bytes, at most the whole file: "bytes=-500" of a 200-byte file gives 0 to 199,
    // and "bytes=-0" is refused.
    const size_t count = std::min<size_t>(std::stoull(to), size);
    if (count == 0) return false;
    first = size - count;
    last = size - 1;
    return true;
  }
  if (!digits(from) || (!to.empty() && !digits(to))) return false;
  first = std::stoull(from);
  // An end beyond the file is cut to its last byte: of 1000 bytes, "bytes=900-" and
  // "bytes=900-5000" both give 900 to 999. For an empty file size - 1 wraps round, but the test of
  // first < size then fails whatever `first` is.
  last = to.empty() ? size - 1 : std::min<size_t>(std::stoull(to), size - 1);
  return first < size && first <= last;
}

// An answer with a file path gets its status here (200, 206, 416 or 500), and its own status and
// body are not used. The answer's headers are set first in either case.
void writeServiceAnswer(const ServiceAnswer& answer, const ServiceRequest& request, HttpServer::Response& out) {
  // Ranges are the file answers' business, below; no other answer is cut.
  out.ranged = false;
  for (const auto& [name, value] : answer.headers) out.headers.set(name, value);
  if (answer.filePath.empty()) {
    out.status = answer.status;
    out.setText(answer.body, answer.contentType);
    return;
  }
  // Opened at its end, so that the position is the file's length; a file that cannot be opened
  // counts as -1 and is answered with 500.
  std::ifstream in(answer.filePath, std::ios::binary | std::ios::ate);
  const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (length < 0 || static_cast<size_t>(length) > kServiceMaxFileBytes) {
    out.status = 500;
    out.setText("{\"result\":0,\"errorMsg\":\"cannot read the file\"}", "application/json; charset=utf-8");
    return;
  }
  const size_t size = static_cast<size_t>(length);
  size_t first = 0;
  size_t last = size == 0 ? 0 : size - 1;
  out.headers.set("Accept-Ranges", "bytes");
  if (request.range.empty()) {
    out.status = 200;
    out.setFile(answer.filePath, answer.contentType);
    return;
  }
  if (!parseServiceRange(request.range, size, first, last)) {
    out.status = 416;
    out.headers.set("Content-Range", "bytes */" + std::to_string(size));
    out.setText("", answer.contentType);
    return;
  }
  out.status = 206;
  out.headers.set("Content-Range",
                  "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
  // Both ends are included: 900 to 999 is 100 bytes. Only a range is read into memory here; a
  // whole file is handed to the response by its path.
  std::string body(size == 0 ? 0 : last - first + 1, '\0');
  in.seekg(static_cast<std::streamoff>(first));
  in.read(body.data(), static_cast<std::streamsize>(body.size()));
  out.setText(std::move(body), answer.contentType);
}

}  // namespace

// Members are destroyed in reverse order, so the server goes before the context, the routes and
// the database its handlers work with. Keep `server` declared after them.
struct LocalService::Impl {
  class ConnectionHandler;

  ServiceSettings settings;
  std::unique_ptr<ServiceDatabase> database;
  ServiceRoutes routes = ServiceRoutes::standard();
  std::unique_ptr<ServiceContext> context;
  HttpServer server;
  int port = 0;
  std::function<void(const std::string&)> log;
  size_t maxBodyBytes = 0;

  void handle(const HttpServer::Request& in, HttpServer::Response& out);
  // The body cap of the route a request goes to (the service's own for others).
  size_t bodyCapFor(const HttpServer::Request& in) const;
  // "GET sso.client.test /apis/login/userLogin.do 200": never the query, which can hold a password.
  void logRequest(const HttpServer::Request& in, const std::string& outcome) const {
    if (log) log(in.method + " " + in.headers.value("Host") + " " + in.path + " " + outcome);
  }
};

// One connection's requests: a body over its route's cap is refused as it arrives
// (on its declared length before a byte is read, or as its chunks come).
class LocalService::Impl::ConnectionHandler : public HttpServerHandler {
 public:
  explicit ConnectionHandler(Impl& service) : service_(service) {}

  int acceptHead(const HttpServer::Request& head) override {
    return head.method == "GET" || head.method == "HEAD" || head.method == "POST" ? 0 : 405;
  }
  uint64_t maxBodyBytes(const HttpServer::Request& head) override { return service_.bodyCapFor(head); }
  // In the form the client's parsers read.
  void describeRefusal(HttpServer::Response& answer) override {
    // The refusal's text so far becomes the message, except for 413, which gets a fixed one.
    const std::string message = answer.status == 413 ? "the body is too large" : answer.body;
    const ServiceAnswer refusal = ServiceAnswer::refusal(answer.status, message);
    answer.setText(refusal.body, refusal.contentType);
  }
  // Bodies are not taken piece by piece: handle reads them whole from the request, so bodyData has
  // nothing to do.
  bool streamsBody(const HttpServer::Request&) override { return false; }
  int bodyData(std::string_view) override { return 0; }
  // Over its cap, cut off or too slow: the server answers, if it still can.
  void bodyFailed(const HttpServer::Request& request) override {
    service_.logRequest(request, "refused");
  }
  void respond(const HttpServer::Request& request, HttpServer::Response& response) override {
    try {
      service_.handle(request, response);
    } catch (const std::exception&) {
      // The failed attempt may have set headers or a status already; a fresh response drops them.
      response = HttpServer::Response();
      response.status = 500;
      response.setText("{\"result\":0,\"errorMsg\":\"internal error\"}", "application/json; charset=utf-8");
    }
  }

 private:
  Impl& service_;
};

// Looks the route up by the same role and path as handle does; the two must agree, or a body would
// be measured by another route's cap. A route cap of 0 means the service's own applies.
size_t LocalService::Impl::bodyCapFor(const HttpServer::Request& in) const {
  const ServiceRoutes::Route* route = routes.find(settings.roleFor(in.headers.value("Host")), in.path);
  return route && route->maxBodyBytes > 0 ? route->maxBodyBytes : maxBodyBytes;
}

void LocalService::Impl::handle(const HttpServer::Request& in, HttpServer::Response& out) {
  ServiceRequest request;
  request.method = in.method;
  request.path = in.path;
  request.contentType = in.headers.value("Content-Type");
  for (const auto& part : in.parts)
    request.parts.push_back(ServiceFormPart{part.name, part.fileName, part.contentType, part.content});
  // A multipart body is handed over as its parts only.
  if (request.parts.empty()) request.body = in.body;
  request.range = in.headers.value("Range");
  request.authorization = in.headers.value("Authorization");
  request.cookies = parseServiceCookies(in.headers.value("Cookie"));
  const std::string host = in.headers.value("Host");
  request.role = settings.roleFor(host);
  // The host without its port, "sso.client.test:8080" becoming "sso.client.test". The role above
  // is looked up with the header as it came.
  request.host = host.substr(0, host.rfind(':') == std::string::npos ? host.size() : host.rfind(':'));
  // Kept undecoded, because the signature check below works on the raw query.
  if (const size_t question = in.target.find('?'); question != std::string::npos) {
    request.rawQuery = in.target.substr(question + 1);
  }
  // Each answer of this method leaves through here. The status is logged after writing, since a
  // file answer settles it only then.
  auto answerWith = [&](const ServiceAnswer& answer) {
    writeServiceAnswer(answer, request, out);
    logRequest(in, std::to_string(out.status));
  };
  if (!decodeServiceForm(request.rawQuery, request.query)) {
    return answerWith(ServiceAnswer::refusal(400, "malformed query"));
  }
  // Compares only the start of the type, so "; charset=utf-8" may follow. Other requests leave
  // `form` empty.
  if (in.method == "POST" && request.contentType.rfind("application/x-www-form-urlencoded", 0) == 0 &&
      !decodeServiceForm(in.body, request.form)) {
    return answerWith(ServiceAnswer::refusal(400, "malformed form"));
  }
  // A host of no role reaches only the routes registered for none (the sample videos).
  if (request.role.empty() && !routes.find("", request.path))
    return answerWith(ServiceAnswer::refusal(421, "this service does not answer " + host));
  // An unknown path is a 404 here for a host with a role; a host without one was turned away above
  // with 421.
  const ServiceRoutes::Route* route = routes.find(request.role, request.path);
  if (!route) return answerWith(ServiceAnswer::refusal(404, "no such request"));
  if (route->signing != ServiceRoutes::Signing::None) {
    const auto check = route->signing == ServiceRoutes::Signing::Required ? SignedQuery::check
                                                                          : SignedQuery::checkOlderForm;
    // The clock counts seconds and the check is given milliseconds (1000.5 becomes 1000500), while
    // the window stays in seconds.
    const auto verdict = check(request.rawQuery, settings.requestToken, settings.requestKey,
                               context->now() * 1000.0, settings.signatureWindowSeconds);
    if (verdict != SignedQuery::Verdict::Valid) {
      return answerWith(ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1));
    }
  }
  answerWith(route->handler(request, *context));
}

// Returns null when a step fails, and what was built so far is freed with `impl`. The settings
// must be moved into `impl` before the context is made from them there.
std::unique_ptr<LocalService> LocalService::start(const Options& options, std::string& error) {
  auto impl = std::make_unique<Impl>();
  auto settings = ServiceSettings::read(options.dataFolder, error);
  if (!settings) return nullptr;
  impl->settings = std::move(*settings);
  impl->log = options.log;
  impl->database = ServiceDatabase::open(options.dataFolder, options.stateFolder, error);
  if (!impl->database) return nullptr;
  impl->context = std::make_unique<ServiceContext>(ServiceContext{impl->settings, *impl->database,
                                                                  options.booksFolder,
                                                                  options.clock ? options.clock : systemSeconds,
                                                                  options.stateFolder, options.codeDigit});
  impl->maxBodyBytes = options.maxBodyBytes;

  // The transport holds at most the largest body any route takes; each route's own
  // cap holds while its body is read.
  HttpServer::Limits limits;
  // With a default of 1 MiB and one route taking 50 MiB, the transport allows 50, and bodyCapFor
  // holds the other routes to 1.
  limits.maxBodyBytes = std::max(options.maxBodyBytes, impl->routes.largestBodyCap());
  impl->server.setLimits(limits);
  // The plain pointer stays good when `impl` is moved into the LocalService below, as the object
  // itself does not move; the destructor stops the server before freeing it.
  Impl* raw = impl.get();
  impl->server.setHandlerFactory([raw] { return std::make_unique<Impl::ConnectionHandler>(*raw); });
  if (!impl->server.start("127.0.0.1", options.port)) {
    error = options.port > 0 ? "cannot listen on 127.0.0.1:" + std::to_string(options.port)
                             : std::string("cannot listen on 127.0.0.1");
    return nullptr;
  }
  // Read back from the server, because options.port may name no particular port.
  impl->port = impl->server.port();
  return std::unique_ptr<LocalService>(new LocalService(std::move(impl)));
}

LocalService::LocalService(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

LocalService::~LocalService() { stop(); }

int LocalService::port() const { return impl_->port; }

std::string LocalService::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port()); }

bool LocalService::rebuiltDatabase() const { return impl_->database->rebuilt(); }

// May run twice, once by a caller and again from the destructor: impl_ is kept, so port() and
// baseUrl() still answer afterwards, and both steps below are repeated.
void LocalService::stop() {
  if (!impl_) return;
  // A held poll would keep the server's stop waiting out its hold.
  impl_->database->endPushWaits();
  impl_->server.stop();
}
