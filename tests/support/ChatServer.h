#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// A Prosody chat server for tests, on 127.0.0.1 only: a temporary folder with its
// configuration, data and a test-made certificate authority (the anchor the chat
// kit is told to trust), free ports for clients (c2s) and for the HTTP file share
// (https). Accounts are registered with prosodyctl; group rooms are made the way
// the contacts service makes them (persistent, members-only, members' addresses
// visible, listed), through the server's admin shell; a stranger may join (register
// with) only a room whose description has "showQRCode" 1. The server can be stopped,
// paused (SIGSTOP: connections stay open, nothing answers) and started again on
// the same ports and data. Everything goes when the object goes.
class ChatServer {
 public:
  struct Room {
    std::string id;  // the room's local part, the kit's group id
    std::string subject;
    std::string description;
    std::string owner;                 // account name
    std::vector<std::string> members;  // account names
  };

  ChatServer();
  ~ChatServer();
  ChatServer(const ChatServer&) = delete;
  ChatServer& operator=(const ChatServer&) = delete;

  // Whether the folder, certificates and configuration were made and the
  // first start succeeded.
  bool ok() const { return ok_; }
  // Whether the server answers on its client port.
  bool running() const;
  // Starts the server (again) and waits until both ports answer.
  bool start();
  // Stops it (SIGTERM, then waits for the process); connections drop.
  void stop();
  // SIGSTOP and SIGCONT: while paused, connections stay open and nothing moves.
  void pause();
  void resume();

  bool registerAccount(const std::string& name, const std::string& password);
  bool createRoom(const Room& room);
  // Runs one line in the server's admin shell; its output, or nothing on failure.
  bool shell(const std::string& line, std::string* output = nullptr) const;

  const std::string& domain() const { return domain_; }
  std::string conferenceDomain() const { return "conference." + domain_; }
  std::string uploadDomain() const { return "upload." + domain_; }
  static std::string host() { return "127.0.0.1"; }
  int clientPort() const { return clientPort_; }
  int httpsPort() const { return httpsPort_; }
  // The PEM file of the authority that signed the server's certificate.
  const std::string& trustAnchorFile() const { return anchorFile_; }
  const std::string& folder() const { return folder_; }
  // The server's log, for a failing test's message.
  std::string logTail(size_t bytes = 4000) const;

 private:
  bool writeConfiguration();
  bool runTool(const std::vector<std::string>& arguments, std::string* output) const;

  std::string domain_ = "localhost";
  std::string folder_;
  std::string config_;
  std::string anchorFile_;
  int clientPort_ = 0;
  int httpsPort_ = 0;
  pid_t pid_ = -1;
  bool ok_ = false;
  // Whether the server's log says one of its ports was in use.
  bool portWasTaken() const;
  size_t logStart_ = 0;  // the log's size when the server was last started
};
