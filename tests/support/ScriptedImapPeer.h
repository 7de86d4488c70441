#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestAuthority.h"

// An IMAP server for the faults a real one never makes, on 127.0.0.1 over
// implicit TLS with a test authority: it answers greeting, CAPABILITY, LOGIN,
// LIST, SELECT and LOGOUT like a server with one message in INBOX, and every
// FETCH with the next scripted answer (the good answer once the script is used
// up). A scripted answer may end the connection after it is sent, or leave it
// open and silent.
class ScriptedImapPeer {
 public:
  struct Answer {
    std::string bytes;     // sent after the command, before any tagged reply
    bool close = false;    // drop the connection after the bytes
    bool silent = false;   // send nothing more on this connection
  };

  ScriptedImapPeer();
  ~ScriptedImapPeer();
  ScriptedImapPeer(const ScriptedImapPeer&) = delete;
  ScriptedImapPeer& operator=(const ScriptedImapPeer&) = delete;

  bool ok() const { return ok_; }
  int port() const { return port_; }
  const std::string& trustAnchorFile() const { return authority_.anchorFile; }
  // Answers for the next FETCH commands, in order.
  void script(std::vector<Answer> answers);
  // The good answer to a FETCH of message 1 (with the command's tag appended).
  static std::string goodFetch();

 private:
  void acceptLoop();
  void serve(int fd);
  bool nextAnswer(Answer& answer);

  std::string folder_;
  TestAuthority authority_;
  void* context_ = nullptr;  // SSL_CTX
  int listener_ = -1;
  int port_ = 0;
  int wakeup_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<Answer> answers_;
  std::vector<std::thread> connections_;
  std::vector<int> openSockets_;
  std::thread acceptor_;
  bool ok_ = false;
};
