#pragma once

#include <memory>
#include <string>
#include <vector>

class KeychainStore;

// Where the chat kit finds its server and keeps its files. The client fills it
// from its settings; tests point it at their loopback server.
struct EaseMobOptions {
  // The server's XMPP domain: accounts are "<chat id>@<domain>".
  std::string domain;
  // Where to connect (the domain when empty) and the client port.
  std::string serverHost;
  int serverPort = 5222;
  // The group-chat and file-share services ("conference." and "upload." before
  // the domain when empty).
  std::string conferenceDomain;
  std::string uploadDomain;
  // A PEM file of the authorities to trust instead of the system's; the
  // server's certificate and host name are checked either way.
  std::string trustAnchorFile;
  // One fixed resource: a second login of an account replaces the first.
  std::string resource = "mobile";
  // The kit's folder (per account inside it); "<app home>/Library/ChatKit"
  // when empty.
  std::string homeFolder;
  // Where the automatic login keeps its account and password; the process's
  // keychain when empty.
  std::shared_ptr<KeychainStore> keychain;

  // Seconds on the clock.
  double loginTimeout = 30;
  double ackTimeout = 15;
  double requestTimeout = 30;
  // Waits before the attempts of an automatic reconnection; the last repeats.
  std::vector<double> reconnectDelays = {1, 2, 4, 8, 16, 30};
  // Pages of 50 the login reads from each archive at most.
  int maxArchivePages = 40;

  std::string effectiveConferenceDomain() const {
    return conferenceDomain.empty() ? "conference." + domain : conferenceDomain;
  }
  std::string effectiveUploadDomain() const { return uploadDomain.empty() ? "upload." + domain : uploadDomain; }
  std::string effectiveServerHost() const { return serverHost.empty() ? domain : serverHost; }
};
