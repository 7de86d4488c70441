#pragma once

#include <functional>
#include <memory>
#include <string>

// The local service: a stand-in for the servers the client talks to, on 127.0.0.1.
// It answers by the Host field's role and the path (ServiceRoutes), from the database
// it makes from its fixtures (ServiceDatabase). Bad requests get a 4xx answer and
// the service goes on.
class LocalService {
 public:
  struct Options {
    std::string dataFolder;   // service.json and the fixtures
    std::string stateFolder;  // the database
    std::string booksFolder;  // the sample books ("" serves none)
    int port = 0;             // 0: a free port
    size_t maxBodyBytes = 1 << 20;
    std::function<double()> clock;  // seconds since 1970; the system clock when empty
    // Told of every answered request ("GET sso.client.test /apis/login/userLogin.do 200")
    // and of every body refused as it arrived ("POST … refused"); never given the
    // query, which can hold a password.
    std::function<void(const std::string&)> log;
    // The digits of the library web site's code images, one a call (0 to 9); random
    // when empty. The roads take them from a seeded source, so their pictures hold.
    std::function<int()> codeDigit;
  };

  // Starts serving on threads of its own (an HttpServer); nothing (and `error` set) when the data
  // cannot be read or the port cannot be bound.
  static std::unique_ptr<LocalService> start(const Options& options, std::string& error);
  ~LocalService();
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  int port() const;
  // "http://127.0.0.1:<port>"
  std::string baseUrl() const;
  // Whether the database was made anew from the fixtures at this start.
  bool rebuiltDatabase() const;
  void stop();

 private:
  struct Impl;
  explicit LocalService(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
