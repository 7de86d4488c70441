#include "platform/net/DeviceHttpConnection.h"

#include <utility>

#include "platform/net/DocumentRoot.h"
#include "platform/net/MimeType.h"

namespace device_http_connection {

// Escapes every byte but the unreserved ones of RFC 3986.
std::string percentEscaped(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace device_http_connection

DeviceHttpConnection::DeviceHttpConnection(Config config) : config_(std::move(config)) {}

DeviceHttpConnection::~DeviceHttpConnection() = default;

bool DeviceHttpConnection::supportsMethod(const std::string& method, const std::string&) const {
  return method == "GET" || method == "HEAD" || method == "POST";
}

int DeviceHttpConnection::prepareForRequest(const HttpServer::Request&) { return 0; }

int DeviceHttpConnection::processBodyData(std::string_view) { return 0; }

HttpServer::Response DeviceHttpConnection::responseForRequest(const HttpServer::Request& request) {
  if (request.method == "GET" || request.method == "HEAD") return documentResponse(request);
  return notFoundResponse();
}

void DeviceHttpConnection::connectionDidDie(const HttpServer::Request&) {}

HttpServer::Response DeviceHttpConnection::documentResponse(const HttpServer::Request& request) const {
  const std::optional<std::string> file = DocumentRoot::fileForTarget(config_.documentRoot, request.target);
  return file ? fileResponse(*file) : notFoundResponse();
}

HttpServer::Response DeviceHttpConnection::dataResponse(std::string bytes, std::string contentType) {
  HttpServer::Response response;
  response.setText(std::move(bytes), std::move(contentType));
  return response;
}

HttpServer::Response DeviceHttpConnection::fileResponse(const std::string& path, bool asAttachment) {
  HttpServer::Response response;
  response.setFile(path, MimeType::forPath(path));
  if (asAttachment) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    response.headers.set("Content-Disposition",
                         "attachment;filename=" + device_http_connection::percentEscaped(name));
  }
  return response;
}

HttpServer::Response DeviceHttpConnection::notFoundResponse() {
  HttpServer::Response response;
  response.status = 404;
  response.setText("Not Found", "text/plain; charset=utf-8");
  return response;
}
