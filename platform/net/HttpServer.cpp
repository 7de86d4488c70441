#include "platform/net/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

constexpr size_t kFileChunk = 64 * 1024;

HttpServer::Request convert(const httplib::Request& in) {
  HttpServer::Request out;
  out.method = in.method;
  out.path = in.path;
  out.body = in.body;
  out.remoteAddress = in.remote_addr;
  for (const auto& [name, value] : in.headers) out.headers.add(name, value);
  for (const auto& [name, value] : in.params) out.query.emplace_back(name, value);
  for (const auto& [name, file] : in.files)
    out.parts.push_back({file.name, file.filename, file.content_type, file.content});
  return out;
}

void apply(const HttpServer::Response& in, httplib::Response& out) {
  out.status = in.status;
  for (const auto& [name, value] : in.headers.fields()) out.set_header(name.c_str(), value);
  if (in.filePath.empty()) {
    out.set_content(in.body, in.contentType.c_str());
    return;
  }
  auto file = std::make_shared<std::ifstream>(in.filePath, std::ios::binary);
  if (!*file) {
    out.status = 404;
    out.set_content("Not Found", "text/plain");
    return;
  }
  file->seekg(0, std::ios::end);
  auto size = static_cast<size_t>(file->tellg());
  out.set_content_provider(size, in.contentType.c_str(),
                           [file](size_t offset, size_t length, httplib::DataSink& sink) {
                             std::vector<char> buffer(std::min(length, kFileChunk));
                             file->seekg(static_cast<std::streamoff>(offset));
                             file->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                             auto got = static_cast<size_t>(file->gcount());
                             return got > 0 && sink.write(buffer.data(), got);
                           });
}

// A decoded path that could step out of a folder ("..", however it was encoded)
// or cut a file name short (NUL) reaches no handler.
bool isAcceptablePath(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

struct HttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  std::atomic<int> port{0};

  httplib::Server::Handler wrap(Handler handler) {
    return [handler = std::move(handler)](const httplib::Request& in, httplib::Response& out) {
      Response response;
      handler(convert(in), response);
      apply(response, out);
    };
  }
};

std::string HttpServer::Request::param(const std::string& name) const {
  for (const auto& [key, value] : query)
    if (key == name) return value;
  return {};
}

const HttpServer::Part* HttpServer::Request::part(const std::string& name) const {
  for (const auto& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

void HttpServer::Response::setText(std::string text, std::string type) {
  body = std::move(text);
  contentType = std::move(type);
  filePath.clear();
}

void HttpServer::Response::setFile(std::string path, std::string type) {
  filePath = std::move(path);
  contentType = std::move(type);
}

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {
  // httplib shares ports between sockets by default (SO_REUSEPORT); a port of
  // ours is ours alone, and may only be bound again once we closed it.
  impl_->server.set_socket_options([](int socket) {
    int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  setMaxBodyBytes(kDefaultMaxBodyBytes);
  impl_->server.set_pre_routing_handler([](const httplib::Request& in, httplib::Response& out) {
    if (isAcceptablePath(in.path)) return httplib::Server::HandlerResponse::Unhandled;
    out.status = 400;
    out.set_content("Bad Request", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
}

void HttpServer::setMaxBodyBytes(size_t bytes) { impl_->server.set_payload_max_length(bytes); }

HttpServer::~HttpServer() { stop(); }

void HttpServer::get(const std::string& pathPattern, Handler handler) {
  impl_->server.Get(pathPattern, impl_->wrap(std::move(handler)));
}

void HttpServer::post(const std::string& pathPattern, Handler handler) {
  impl_->server.Post(pathPattern, impl_->wrap(std::move(handler)));
}

bool HttpServer::start(const std::string& address, int port) {
  if (isRunning()) return false;
  // Once bound the socket listens, so clients may connect before the thread runs.
  int bound = port == 0 ? impl_->server.bind_to_any_port(address)
                        : (impl_->server.bind_to_port(address, port) ? port : -1);
  if (bound <= 0) return false;
  impl_->port = bound;
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // Until its loop runs the server cannot be stopped; wait for it.
  for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void HttpServer::stop() {
  if (!impl_->thread.joinable()) return;
  impl_->server.stop();
  impl_->thread.join();
  impl_->port = 0;
}

bool HttpServer::isRunning() const { return impl_->thread.joinable(); }

int HttpServer::port() const { return impl_->port; }
