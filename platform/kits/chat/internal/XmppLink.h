#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/kits/chat/internal/XmlNode.h"

namespace chat_detail {

struct LinkSettings {
  std::string jid;  // full: node@domain/resource
  std::string password;
  std::string host;
  int port = 5222;
  std::string trustAnchorFile;  // empty: the system's roots
};

enum class LinkDrop {
  Closed,       // we closed it
  Network,      // no connection, or it broke
  AuthRefused,  // the server refused the account or password
  TlsRefused,   // the certificate or the host name did not check out, or TLS was not offered
  Conflict,     // the same account and resource logged in elsewhere
  StreamError,  // any other error of the server's
};

// Told by the link, always on the link's thread.
class LinkListener {
 public:
  virtual ~LinkListener() = default;
  // The session is up (TLS, login and resource binding done).
  virtual void linkConnected() = 0;
  virtual void linkDropped(LinkDrop why, bool wasConnected) = 0;
  // A message, presence or iq that no pending iq claimed.
  virtual void linkStanza(const XmlNode& stanza) = 0;
  // The server has handled this many of the stanzas sent since the session began.
  virtual void linkAcked(uint64_t handled) = 0;
};

// One XMPP client connection over libstrophe, on a thread of its own. TLS is
// required and the server's certificate and host name are checked (against the
// trust anchor when one is set). Stream management, where the server offers it,
// counts every stanza both ways: the server's acknowledgements are passed on as
// counts, its requests are answered; where the server does not offer it or
// refuses it, a ping stands in for the acknowledgement request. Everything but
// post() runs on the link's thread only; work reaches it through post(), and its
// own timers run on the clock.
class XmppLink {
 public:
  explicit XmppLink(LinkListener& listener);
  ~XmppLink();
  XmppLink(const XmppLink&) = delete;
  XmppLink& operator=(const XmppLink&) = delete;

  // Any thread.
  void post(std::function<void()> task);
  bool onLinkThread() const;
  // Ends the thread (closing the connection quietly); no listener call after it.
  void shutDown();

  // Link thread.
  void connect(const LinkSettings& settings);
  void disconnect();
  bool connected() const { return connected_; }
  bool busy() const { return conn_ != nullptr; }
  // Sends a stanza; its number in the acknowledgement count, 0 when no session.
  uint64_t send(const XmlNode& stanza);
  uint64_t sentCount() const { return sent_; }
  void requestAck();
  // `reply` gets the answer (result or error), or nothing after the time-out or
  // when the link drops. Only an answer from the addressee counts.
  using IqReply = std::function<void(const XmlNode* reply)>;
  void sendIq(XmlNode iq, IqReply reply, double timeoutSeconds);
  uint64_t runAt(double clockTime, std::function<void()> task);
  uint64_t runAfter(double seconds, std::function<void()> task);
  void cancelTimer(uint64_t timer);
  const std::string& boundJid() const { return boundJid_; }

  static std::string newId();

  // Library callbacks (C linkage trampolines call these).
  void onConnectionEvent(int event, int error, int streamErrorType);
  void onStanza(void* stanza);
  void onLog(int level, const char* area, const char* message);

 private:
  struct PendingIq {
    IqReply reply;
    std::string peer;  // "" for the own server
    uint64_t timer = 0;
  };

  void run();
  bool runTasks();
  void runDueTimers();
  void releaseConnection();
  // Logins take turns (see the source); true while this link has the turn.
  bool takeLoginTurn();
  void startConnect();
  void finishDrop();
  void failPendingIqs();
  void handleStreamManagement(const XmlNode& node);

  LinkListener& listener_;
  std::thread thread_;
  std::thread::id threadId_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;

  // Link thread only.
  void* ctx_ = nullptr;
  void* conn_ = nullptr;
  void* log_ = nullptr;
  bool connected_ = false;
  // Made and set up, but its connection starts only with the login turn, so that
  // no connect timeout runs while the link waits for it.
  bool connectPending_ = false;
  std::string connectHost_;
  unsigned short connectPort_ = 0;
  std::unique_lock<std::mutex> loginTurn_;
  bool closing_ = false;
  bool quiet_ = false;  // shutting down: no listener call any more
  bool dropPending_ = false;
  bool wasConnected_ = false;
  bool authFailed_ = false;
  bool tlsFailed_ = false;
  int streamError_ = -1;
  std::string boundJid_;
  std::string domain_;
  uint64_t sent_ = 0;
  uint64_t received_ = 0;
  // Stream management of this connection, from the server's offer on.
  enum class StreamManagement { NotOffered, Offered, Asked, Enabled, Refused };
  StreamManagement sm_ = StreamManagement::NotOffered;
  std::map<std::string, PendingIq> pendingIqs_;
  std::map<std::pair<double, uint64_t>, std::function<void()>> timers_;
  std::map<uint64_t, std::pair<double, uint64_t>> timerKeys_;
  uint64_t nextTimer_ = 1;
};

}  // namespace chat_detail
