#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

// calibre's content server (calibre-server) on 127.0.0.1 over a small library of
// two EPUB books made for the run, one server per login mode, each started on its
// first use and stopped when the test program ends. A start waits for the
// server's own "listening on" line. The programs run with a configuration folder
// of the run's own, so nothing of the user's calibre is read or changed.
class CalibreServer {
 public:
  enum class Login { None, Digest, Basic };
  static constexpr const char* kUser = "reader";
  static constexpr const char* kPassword = "pw 1";
  // The books of the library: title, author and the text of their one chapter.
  static constexpr const char* kFirstTitle = "春江花月夜";
  static constexpr const char* kSecondTitle = "静夜思";
  static constexpr const char* kSecondText = "床前明月光，疑是地上霜。";
  // Both books' cover: one colour all over (calibre makes its thumbnails from it).
  static constexpr uint8_t kCoverRed = 40, kCoverGreen = 160, kCoverBlue = 90;

  // The running server of the mode; nullptr (with the reason in `failure()`) when
  // calibre could not be started.
  static CalibreServer* shared(Login login);
  static const std::string& failure();

  ~CalibreServer();
  CalibreServer(const CalibreServer&) = delete;
  CalibreServer& operator=(const CalibreServer&) = delete;

  // "http://127.0.0.1:<port>/opds"
  std::string opdsUrl() const;
  int port() const { return port_; }

 private:
  CalibreServer() = default;
  bool start(Login login, const std::string& library, const std::string& users, std::string& failure);

  pid_t pid_ = -1;
  int port_ = 0;
};
