#include "service/LocalService.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"

namespace {

constexpr size_t kServiceMaxFileBytes = 256u << 20;

double systemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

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
  auto digits = [](const std::string& text) {
    return !text.empty() && text.size() < 19 && text.find_first_not_of("0123456789") == std::string::npos;
  };
  if (from.empty()) {
    if (!digits(to) || size == 0) return false;
    const size_t count = std::min<size_t>(std::stoull(to), size);
    if (count == 0) return false;
    first = size - count;
    last = size - 1;
    return true;
  }
  if (!digits(from) || (!to.empty() && !digits(to))) return false;
  first = std::stoull(from);
  last = to.empty() ? size - 1 : std::min<size_t>(std::stoull(to), size - 1);
  return first < size && first <= last;
}

void writeServiceAnswer(const ServiceAnswer& answer, const ServiceRequest& request, httplib::Response& out) {
  for (const auto& [name, value] : answer.headers) out.set_header(name, value);
  if (answer.filePath.empty()) {
    out.status = answer.status;
    out.set_content(answer.body, answer.contentType);
    return;
  }
  std::ifstream in(answer.filePath, std::ios::binary | std::ios::ate);
  const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (length < 0 || static_cast<size_t>(length) > kServiceMaxFileBytes) {
    out.status = 500;
    out.set_content("{\"result\":0,\"errorMsg\":\"cannot read the file\"}", "application/json; charset=utf-8");
    return;
  }
  const size_t size = static_cast<size_t>(length);
  size_t first = 0;
  size_t last = size == 0 ? 0 : size - 1;
  out.set_header("Accept-Ranges", "bytes");
  if (!request.range.empty()) {
    if (!parseServiceRange(request.range, size, first, last)) {
      out.status = 416;
      out.set_header("Content-Range", "bytes */" + std::to_string(size));
      out.set_content("", answer.contentType);
      return;
    }
    out.status = 206;
    out.set_header("Content-Range",
                   "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
  } else {
    out.status = 200;
  }
  std::string body(size == 0 ? 0 : last - first + 1, '\0');
  in.seekg(static_cast<std::streamoff>(first));
  in.read(body.data(), static_cast<std::streamsize>(body.size()));
  out.set_content(std::move(body), answer.contentType);
}

}  // namespace

struct LocalService::Impl {
  ServiceSettings settings;
  std::unique_ptr<ServiceDatabase> database;
  ServiceRoutes routes = ServiceRoutes::standard();
  std::unique_ptr<ServiceContext> context;
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::function<void(const std::string&)> log;
  size_t maxBodyBytes = 0;

  void handle(const httplib::Request& in, httplib::Response& out);
  // The body cap of the route a request goes to (the service's own for others).
  size_t bodyCapFor(const httplib::Request& in) const;
};

size_t LocalService::Impl::bodyCapFor(const httplib::Request& in) const {
  const ServiceRoutes::Route* route = routes.find(settings.roleFor(in.get_header_value("Host")), in.path);
  return route && route->maxBodyBytes > 0 ? route->maxBodyBytes : maxBodyBytes;
}

void LocalService::Impl::handle(const httplib::Request& in, httplib::Response& out) {
  // Ranges are the book route's business: httplib would cut every answer.
  const_cast<httplib::Request&>(in).ranges.clear();
  ServiceRequest request;
  request.method = in.method;
  request.path = in.path;
  request.body = in.body;
  request.contentType = in.get_header_value("Content-Type");
  size_t bodyBytes = in.body.size();
  for (const auto& [name, file] : in.files) {
    request.parts.push_back(ServiceFormPart{file.name, file.filename, file.content_type, file.content});
    bodyBytes += file.content.size();
  }
  request.range = in.get_header_value("Range");
  request.cookies = parseServiceCookies(in.get_header_value("Cookie"));
  std::string host = in.get_header_value("Host");
  request.role = settings.roleFor(host);
  request.host = host.substr(0, host.rfind(':') == std::string::npos ? host.size() : host.rfind(':'));
  if (const size_t question = in.target.find('?'); question != std::string::npos) {
    request.rawQuery = in.target.substr(question + 1);
  }
  auto answerWith = [&](const ServiceAnswer& answer) {
    writeServiceAnswer(answer, request, out);
    if (log) log(in.method + " " + host + " " + in.path + " " + std::to_string(out.status));
  };
  // A body without a declared length is only measured once read.
  if (bodyBytes > bodyCapFor(in)) return answerWith(ServiceAnswer::refusal(413, "the body is too large"));
  if (!decodeServiceForm(request.rawQuery, request.query)) {
    return answerWith(ServiceAnswer::refusal(400, "malformed query"));
  }
  if (in.method == "POST" && in.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0 &&
      !decodeServiceForm(in.body, request.form)) {
    return answerWith(ServiceAnswer::refusal(400, "malformed form"));
  }
  if (request.role.empty()) return answerWith(ServiceAnswer::refusal(421, "this service does not answer " + host));
  const ServiceRoutes::Route* route = routes.find(request.role, request.path);
  if (!route) return answerWith(ServiceAnswer::refusal(404, "no such request"));
  if (route->signing == ServiceRoutes::Signing::Required) {
    const auto verdict = SignedQuery::check(request.rawQuery, settings.requestToken, settings.requestKey,
                                            context->now() * 1000.0, settings.signatureWindowSeconds);
    if (verdict != SignedQuery::Verdict::Valid) {
      return answerWith(ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1));
    }
  }
  answerWith(route->handler(request, *context));
}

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
                                                                  options.stateFolder});
  impl->maxBodyBytes = options.maxBodyBytes;

  httplib::Server& server = impl->server;
  // The transport takes the largest body any route takes; each route's own cap is
  // checked on the declared length before the body is read.
  server.set_payload_max_length(std::max(options.maxBodyBytes, impl->routes.largestBodyCap()));
  server.set_keep_alive_timeout(2);
  server.set_read_timeout(10, 0);
  Impl* raw = impl.get();
  server.set_pre_routing_handler([raw](const httplib::Request& in, httplib::Response& out) {
    const std::string length = in.get_header_value("Content-Length");
    if (length.empty() || length.size() > 18 || length.find_first_not_of("0123456789") != std::string::npos) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    if (std::stoull(length) <= raw->bodyCapFor(in)) return httplib::Server::HandlerResponse::Unhandled;
    // The body is not read: the connection ends with this answer.
    out.status = 413;
    out.set_header("Connection", "close");
    out.set_content("{\"result\":0,\"errorMsg\":\"the body is too large\"}", "application/json; charset=utf-8");
    if (raw->log) raw->log(in.method + " " + in.get_header_value("Host") + " " + in.path + " 413");
    return httplib::Server::HandlerResponse::Handled;
  });
  auto handler = [raw](const httplib::Request& in, httplib::Response& out) { raw->handle(in, out); };
  server.Get(".*", handler);
  server.Post(".*", handler);
  server.set_exception_handler([](const httplib::Request&, httplib::Response& out, std::exception_ptr) {
    out.status = 500;
    out.set_content("{\"result\":0,\"errorMsg\":\"internal error\"}", "application/json; charset=utf-8");
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& out) {
    if (!out.body.empty() || out.status == 416) return;
    out.set_content(std::string("{\"result\":0,\"errorMsg\":\"bad request (HTTP ") + std::to_string(out.status) + ")" + "\"}",
                    "application/json; charset=utf-8");
  });
  if (options.port > 0) {
    if (!server.bind_to_port("127.0.0.1", options.port)) {
      error = "cannot listen on 127.0.0.1:" + std::to_string(options.port);
      return nullptr;
    }
    impl->port = options.port;
  } else {
    impl->port = server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) {
      error = "cannot listen on 127.0.0.1";
      return nullptr;
    }
  }
  impl->thread = std::thread([raw] { raw->server.listen_after_bind(); });
  // stop() only reaches a server that is running.
  while (!raw->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return std::unique_ptr<LocalService>(new LocalService(std::move(impl)));
}

LocalService::LocalService(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

LocalService::~LocalService() { stop(); }

int LocalService::port() const { return impl_->port; }

std::string LocalService::baseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

bool LocalService::rebuiltDatabase() const { return impl_->database->rebuilt(); }

void LocalService::stop() {
  if (!impl_ || !impl_->thread.joinable()) return;
  impl_->server.stop();
  impl_->thread.join();
}
