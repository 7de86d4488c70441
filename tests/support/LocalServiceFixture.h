#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "service/LocalService.h"
#include "tests/support/TestFiles.h"

// The local service for in-process tests, in a test program that links
// `service_local`: started on a free loopback port from the source tree's
// service/data (QM_SOURCE_DIR, else the working folder), its state in a fresh
// temporary folder named after `name`, the tests' clock as its clock, and every host
// of the client connected to it. Its request lines go nowhere unless `options.log`
// says where. The destructor disconnects the hosts and removes the folder.
// Header-only: test_support itself does not link the service.
class LocalServiceFixture {
 public:
  explicit LocalServiceFixture(const std::string& name, LocalService::Options options = {})
      : root_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    const char* source = std::getenv("QM_SOURCE_DIR");
    if (options.dataFolder.empty()) options.dataFolder = std::string(source ? source : ".") + "/service/data";
    if (options.stateFolder.empty()) options.stateFolder = (root_ / "state").string();
    if (!options.clock) options.clock = [] { return Clock::nowSeconds(); };
    if (!options.log) options.log = [](const std::string&) {};
    options_ = options;
    service_ = LocalService::start(options_, error_);
    if (!service_) {
      if (error_.empty()) error_ = "the local service did not start";
      return;
    }
    if (!HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_->port())))
      error_ = "cannot connect the hosts to the local service";
  }
  ~LocalServiceFixture() {
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
    service_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  LocalServiceFixture(const LocalServiceFixture&) = delete;
  LocalServiceFixture& operator=(const LocalServiceFixture&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  LocalService& service() { return *service_; }
  int port() const { return service_->port(); }
  const LocalService::Options& options() const { return options_; }
  const std::filesystem::path& scratchFolder() const { return root_; }

  // Logs in through the service's login route, the password sent as the client
  // sends it (DES with the service's login key, in hex); true when the service
  // accepts it ("result" 1). The session's cookie stays with the shared HTTP client.
  bool logIn(const std::string& account = "demo", const std::string& password = "read2026") const {
    const std::string settings = test_files::readFile(options_.dataFolder + "/service.json");
    const std::string loginKey = parseJsonLenient(settings).value_or(Json::object()).value("loginKey", "");
    if (loginKey.size() < 8) return false;
    const auto cipher = Des::encryptEcb(asBytes(password), asBytes(loginKey.substr(0, 8)));
    if (!cipher) return false;
    const HttpResponse login = HttpClient::shared().send(
        HttpRequest("http://sso.client.test/apis/login/userLogin.do?username=" + account +
                    "&password=" + Hex::encode(*cipher) + "&encrypted=0"));
    if (login.statusCode != 200) return false;
    const Json reply = parseJsonLenient(login.bodyText()).value_or(Json::object());
    return JsonValues::integer(reply.value("result", Json())) == 1;
  }

 private:
  std::filesystem::path root_;
  LocalService::Options options_;
  std::unique_ptr<LocalService> service_;
  std::string error_;
};
