#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "app/shelf/data/WiFiTransfer/CustomHttpServer.h"

// A transfer server on 127.0.0.1 with the bundle's page, and what curl (a real
// client, also for targets that HttpClient would tidy up) gets from it.
class WiFiTransferServerFixture {
 public:
  WiFiTransferServerFixture() {
    server.setDocumentRoot(CustomHttpServer::documentRootInBundle());
    started = server.start("127.0.0.1", 0);
  }
  ~WiFiTransferServerFixture() { server.stop(); }

  std::string url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(server.port()) + target;
  }
  std::string host() const { return "127.0.0.1:" + std::to_string(server.port()); }

  // Runs curl with `arguments` and gives what it printed.
  static std::string curl(const std::string& arguments) {
    const std::string command = "curl -s -S --max-time 30 " + arguments + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (const size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    return out;
  }
  // The status of a request sent exactly as given (no dot segments removed).
  std::string status(const std::string& target, const std::string& extra = "") const {
    return curl("--path-as-is -o /dev/null -w '%{http_code}' " + extra + " '" + url(target) + "'");
  }

  CustomHttpServer server;
  bool started = false;
};
