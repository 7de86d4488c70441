#pragma once

#include <mutex>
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
// the same ports and data. The admin shell is spoken over the server's own socket,
// one connection kept open, so that a test's accounts and rooms cost no tool start.
// Everything goes when the object goes.
class ChatServer {
 public:
  // How the server is set up. Both keep every account's messages in its archive
  // (which the kit reads after a login) and serve rooms and the file share.
  enum class Setup {
    // Stream management on, offline storage off: what came while the account was
    // away is only in the archive.
    Standard,
    // Offline storage on, no stream management: at the initial presence the server
    // hands over what it kept, each message with its delay stamp, before it answers
    // anything else; it neither offers nor understands acknowledgement requests.
    OfflineStore,
  };
  static constexpr Setup kEverySetup[] = {Setup::Standard, Setup::OfflineStore};
  static const char* nameOf(Setup setup);

  struct Room {
    std::string id;  // the room's local part, the kit's group id
    std::string subject;
    std::string description;
    std::string owner;                 // account name
    std::vector<std::string> members;  // account names
  };

  explicit ChatServer(Setup setup = Setup::Standard);
  ~ChatServer();
  // The test program's server (the standard set-up), made on first use and kept
  // until the program ends: a test that uses it calls reset() first.
  static ChatServer& shared();
  ChatServer(const ChatServer&) = delete;
  ChatServer& operator=(const ChatServer&) = delete;

  // Whether the folder, certificates and configuration were made and the
  // first start succeeded.
  bool ok() const { return ok_; }
  Setup setup() const { return setup_; }
  // Whether the server answers on its client port.
  bool running() const;
  // Starts the server (again) and waits until both ports answer.
  bool start();
  // Stops it (SIGTERM, then waits for the process); connections drop.
  void stop();
  // SIGSTOP and SIGCONT: while paused, connections stay open and nothing moves.
  void pause();
  void resume();
  // Back to a fresh server on the same ports: running and not paused, with no
  // sessions, accounts (nor their rosters and archives) or rooms (nor their archives).
  bool reset();

  // Registers the account, or gives it the new password (also while the server is stopped).
  bool registerAccount(const std::string& name, const std::string& password);
  bool createRoom(const Room& room);
  // How many of the account's sessions have stream management enabled; -1 when
  // the shell does not answer.
  int streamManagedSessions(const std::string& name) const;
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
  // The log's size now, and what it gained since a size taken before.
  size_t logSize() const;
  std::string logSince(size_t size) const;

 private:
  bool writeConfiguration();
  // Whether this start's log says the server listens on both of its ports.
  bool listensOnItsPorts() const;
  bool runTool(const std::vector<std::string>& arguments, std::string* output) const;
  // One line in the admin shell over the socket; false on an error answer or a lost
  // connection (which the next line opens again).
  bool shellLine(const std::string& line, std::string* output) const;
  void closeShell() const;

  Setup setup_;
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
  bool paused_ = false;
  // The admin shell's connection and what was read from it but not yet taken;
  // the service's threads make rooms while a test makes accounts.
  mutable std::mutex shellMutex_;
  mutable int shellSocket_ = -1;
  mutable std::string shellInput_;
};
