#include "platform/kits/chat/internal/XmppLink.h"

#include <signal.h>
#include <strophe.h>

#include <chrono>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace chat_detail {

namespace xmpp_link_detail {

constexpr int kMaxDepth = 32;
// How long one turn of the library's loop may wait for the network, so posted
// work and the clock's timers are never held up longer.
constexpr unsigned long kPollMilliseconds = 10;
// A clean close waits this long (real time) for the server's end of stream.
constexpr auto kCloseWait = std::chrono::milliseconds(1500);

xmpp_ctx_t* ctx(void* p) { return static_cast<xmpp_ctx_t*>(p); }
xmpp_conn_t* conn(void* p) { return static_cast<xmpp_conn_t*>(p); }

bool isStanza(const std::string& name) { return name == "message" || name == "presence" || name == "iq"; }

xmpp_stanza_t* build(xmpp_ctx_t* context, const XmlNode& node, const std::string& parentNs) {
  xmpp_stanza_t* stanza = xmpp_stanza_new(context);
  xmpp_stanza_set_name(stanza, node.name.c_str());
  if (!node.ns.empty() && node.ns != parentNs) xmpp_stanza_set_ns(stanza, node.ns.c_str());
  for (const auto& [key, value] : node.attributes)
    if (key != "xmlns") xmpp_stanza_set_attribute(stanza, key.c_str(), value.c_str());
  if (!node.text.empty()) {
    xmpp_stanza_t* text = xmpp_stanza_new(context);
    xmpp_stanza_set_text_with_size(text, node.text.data(), node.text.size());
    xmpp_stanza_add_child(stanza, text);
    xmpp_stanza_release(text);
  }
  const std::string& ns = node.ns.empty() ? parentNs : node.ns;
  for (const XmlNode& child : node.children) {
    xmpp_stanza_t* built = build(context, child, ns);
    xmpp_stanza_add_child(stanza, built);
    xmpp_stanza_release(built);
  }
  return stanza;
}

XmlNode read(xmpp_stanza_t* stanza, const std::string& parentNs, int depth) {
  XmlNode node;
  if (const char* name = xmpp_stanza_get_name(stanza)) node.name = name;
  const char* ns = xmpp_stanza_get_ns(stanza);
  node.ns = ns ? ns : parentNs;
  const int count = xmpp_stanza_get_attribute_count(stanza);
  if (count > 0) {
    std::vector<const char*> pairs(static_cast<size_t>(count) * 2, nullptr);
    const int filled = xmpp_stanza_get_attributes(stanza, pairs.data(), count * 2);
    for (int i = 0; i + 1 < filled; i += 2)
      if (pairs[i] && pairs[i + 1] && std::string_view(pairs[i]) != "xmlns")
        node.attributes.emplace_back(pairs[i], pairs[i + 1]);
  }
  for (xmpp_stanza_t* child = xmpp_stanza_get_children(stanza); child; child = xmpp_stanza_get_next(child)) {
    if (xmpp_stanza_is_text(child)) {
      if (const char* text = xmpp_stanza_get_text_ptr(child)) node.text += text;
    } else if (depth < kMaxDepth) {
      node.children.push_back(read(child, node.ns, depth + 1));
    }
  }
  return node;
}

void onConnection(xmpp_conn_t*, xmpp_conn_event_t event, int error, xmpp_stream_error_t* streamError,
                  void* userdata) {
  static_cast<XmppLink*>(userdata)->onConnectionEvent(static_cast<int>(event), error,
                                                      streamError ? static_cast<int>(streamError->type) : -1);
}

int onStanza(xmpp_conn_t*, xmpp_stanza_t* stanza, void* userdata) {
  static_cast<XmppLink*>(userdata)->onStanza(stanza);
  return 1;
}

// The library's own lines are never written out: below the error level they
// carry whole stanzas (the login among them). Errors only tell which step
// failed, which the link needs to name a refused login; and the stream features
// the server offers after the login come only this way, since the library shows
// no handler of ours anything before its login is done.
void onLibraryLog(void* userdata, xmpp_log_level_t level, const char* area, const char* message) {
  static_cast<XmppLink*>(userdata)->onLog(static_cast<int>(level), area, message);
}

// Whether the line is the library's of a received features element (its own
// text of it, with or without the stream's prefix).
bool isFeaturesReceived(std::string_view line) {
  return line.starts_with("RECV: <features") || line.starts_with("RECV: <stream:features");
}

// Whether the features' text has an element in the stream management namespace.
bool offersStreamManagement(std::string_view features) {
  for (const char quote : {'"', '\''}) {
    const std::string declared = std::string("xmlns=") + quote + xmlns::kStreamManagement + quote;
    if (features.find(declared) != std::string_view::npos) return true;
  }
  return false;
}

std::once_flag gLibraryReady;

// libstrophe's login arithmetic (SCRAM) keeps state outside its contexts: two
// links that log in at once compute wrong proofs. Logins therefore take turns: a
// link starts its connection only once it holds the turn, and keeps it until its
// session is up or the connection is gone; a link with its session up runs free.
// Starting the connection with the turn matters: the library gives a connection
// five seconds (real time) from its start to connect, and a link that waited for
// the turn behind the logins of others would find that time gone.
std::mutex gLoginTurns;
constexpr unsigned long kLoginPollMilliseconds = 2;

std::string bareDomain(const std::string& jid) {
  std::string rest = jid.substr(jid.find('@') == std::string::npos ? 0 : jid.find('@') + 1);
  return rest.substr(0, rest.find('/'));
}

}  // namespace xmpp_link_detail

XmppLink::XmppLink(LinkListener& listener)
    : listener_(listener), loginTurn_(xmpp_link_detail::gLoginTurns, std::defer_lock) {
  std::call_once(xmpp_link_detail::gLibraryReady, [] { xmpp_initialize(); });
  thread_ = std::thread([this] { run(); });
}

XmppLink::~XmppLink() { shutDown(); }

void XmppLink::shutDown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
}

void XmppLink::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_all();
}

bool XmppLink::onLinkThread() const { return std::this_thread::get_id() == threadId_; }

std::string XmppLink::newId() { return Hex::encode(SecureRandom::bytes(12)); }

void XmppLink::run() {
  threadId_ = std::this_thread::get_id();
  // A write to a socket the server has closed must fail with EPIPE on this
  // thread, not end the process.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  auto* log = new xmpp_log_t{xmpp_link_detail::onLibraryLog, this};
  log_ = log;
  ctx_ = xmpp_ctx_new(nullptr, log);
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    const bool worked = runTasks();
    runDueTimers();
    if (conn_ && !connected_) {
      if (takeLoginTurn()) {
        if (connectPending_) startConnect();
        if (conn_ && !dropPending_)
          xmpp_run_once(xmpp_link_detail::ctx(ctx_), xmpp_link_detail::kLoginPollMilliseconds);
      } else if (!worked) {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(xmpp_link_detail::kLoginPollMilliseconds),
                       [this] { return stopping_ || !tasks_.empty(); });
      }
      if (dropPending_) finishDrop();
    } else if (conn_) {
      if (loginTurn_.owns_lock()) loginTurn_.unlock();
      xmpp_run_once(xmpp_link_detail::ctx(ctx_), xmpp_link_detail::kPollMilliseconds);
      if (dropPending_) finishDrop();
    } else if (!worked) {
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, std::chrono::milliseconds(xmpp_link_detail::kPollMilliseconds),
                     [this] { return stopping_ || !tasks_.empty(); });
    }
  }
  // Quietly: the owner is going away and hears nothing more.
  quiet_ = true;
  closing_ = true;
  if (conn_ && !connectPending_) {
    xmpp_disconnect(xmpp_link_detail::conn(conn_));
    const auto end = std::chrono::steady_clock::now() + xmpp_link_detail::kCloseWait;
    while (!dropPending_ && std::chrono::steady_clock::now() < end)
      xmpp_run_once(xmpp_link_detail::ctx(ctx_), xmpp_link_detail::kPollMilliseconds);
    releaseConnection();
  }
  pendingIqs_.clear();
  timers_.clear();
  xmpp_ctx_free(xmpp_link_detail::ctx(ctx_));
  ctx_ = nullptr;
  delete log;
  log_ = nullptr;
}

bool XmppLink::runTasks() {
  std::deque<std::function<void()>> tasks;
  {
    std::lock_guard lock(mutex_);
    tasks.swap(tasks_);
  }
  for (auto& task : tasks) task();
  return !tasks.empty();
}

void XmppLink::runDueTimers() {
  const double now = Clock::nowSeconds();
  while (!timers_.empty() && timers_.begin()->first.first <= now) {
    auto node = timers_.extract(timers_.begin());
    timerKeys_.erase(node.key().second);
    node.mapped()();
  }
}

uint64_t XmppLink::runAt(double clockTime, std::function<void()> task) {
  const uint64_t id = nextTimer_++;
  const auto key = std::make_pair(clockTime, id);
  timers_.emplace(key, std::move(task));
  timerKeys_.emplace(id, key);
  return id;
}

uint64_t XmppLink::runAfter(double seconds, std::function<void()> task) {
  return runAt(Clock::nowSeconds() + seconds, std::move(task));
}

void XmppLink::cancelTimer(uint64_t timer) {
  const auto found = timerKeys_.find(timer);
  if (found == timerKeys_.end()) return;
  timers_.erase(found->second);
  timerKeys_.erase(found);
}

void XmppLink::connect(const LinkSettings& settings) {
  if (conn_) disconnect();
  connected_ = false;
  closing_ = false;
  dropPending_ = false;
  wasConnected_ = false;
  authFailed_ = false;
  tlsFailed_ = false;
  streamError_ = -1;
  sent_ = 0;
  received_ = 0;
  sm_ = StreamManagement::NotOffered;
  domain_ = xmpp_link_detail::bareDomain(settings.jid);
  xmpp_conn_t* connection = xmpp_conn_new(xmpp_link_detail::ctx(ctx_));
  conn_ = connection;
  // Our own acknowledgement bookkeeping replaces the library's resumption.
  xmpp_conn_set_flags(connection, XMPP_CONN_FLAG_MANDATORY_TLS | XMPP_CONN_FLAG_DISABLE_SM);
  xmpp_conn_set_jid(connection, settings.jid.c_str());
  xmpp_conn_set_pass(connection, settings.password.c_str());
  xmpp_conn_set_password_retries(connection, 1);
  if (!settings.trustAnchorFile.empty()) xmpp_conn_set_cafile(connection, settings.trustAnchorFile.c_str());
  xmpp_conn_set_sockopt_callback(connection, xmpp_sockopt_cb_keepalive);
  connectHost_ = settings.host;
  connectPort_ = static_cast<unsigned short>(settings.port);
  connectPending_ = true;
}

bool XmppLink::takeLoginTurn() { return loginTurn_.owns_lock() || loginTurn_.try_lock(); }

void XmppLink::startConnect() {
  connectPending_ = false;
  const int started = xmpp_connect_client(xmpp_link_detail::conn(conn_), connectHost_.c_str(), connectPort_,
                                          xmpp_link_detail::onConnection, this);
  if (started != XMPP_EOK) dropPending_ = true;
}

void XmppLink::disconnect() {
  if (!conn_) return;
  closing_ = true;
  if (!dropPending_ && !connectPending_) {
    xmpp_disconnect(xmpp_link_detail::conn(conn_));
    const auto end = std::chrono::steady_clock::now() + xmpp_link_detail::kCloseWait;
    while (!dropPending_ && std::chrono::steady_clock::now() < end)
      xmpp_run_once(xmpp_link_detail::ctx(ctx_), xmpp_link_detail::kPollMilliseconds);
  }
  dropPending_ = true;
  finishDrop();
}

void XmppLink::releaseConnection() {
  if (!conn_) return;
  xmpp_conn_t* connection = xmpp_link_detail::conn(conn_);
  conn_ = nullptr;
  xmpp_conn_release(connection);
  connected_ = false;
  connectPending_ = false;
  if (loginTurn_.owns_lock()) loginTurn_.unlock();
}

void XmppLink::failPendingIqs() {
  auto pending = std::move(pendingIqs_);
  pendingIqs_.clear();
  for (auto& [id, iq] : pending) {
    cancelTimer(iq.timer);
    if (iq.reply) iq.reply(nullptr);
  }
}

void XmppLink::finishDrop() {
  dropPending_ = false;
  if (quiet_) {
    releaseConnection();
    return;
  }
  const bool wasConnected = wasConnected_;
  releaseConnection();
  wasConnected_ = false;
  LinkDrop why = LinkDrop::Network;
  if (closing_)
    why = LinkDrop::Closed;
  else if (streamError_ == XMPP_SE_CONFLICT)
    why = LinkDrop::Conflict;
  else if (authFailed_)
    why = LinkDrop::AuthRefused;
  else if (tlsFailed_)
    why = LinkDrop::TlsRefused;
  else if (streamError_ == XMPP_SE_NOT_AUTHORIZED)
    why = LinkDrop::AuthRefused;
  else if (streamError_ >= 0 && streamError_ != XMPP_SE_SYSTEM_SHUTDOWN)
    why = LinkDrop::StreamError;
  failPendingIqs();
  listener_.linkDropped(why, wasConnected);
}

void XmppLink::onConnectionEvent(int event, int, int streamErrorType) {
  if (event == XMPP_CONN_CONNECT) {
    if (quiet_) return;
    connected_ = true;
    wasConnected_ = true;
    if (const char* bound = xmpp_conn_get_bound_jid(xmpp_link_detail::conn(conn_))) boundJid_ = bound;
    xmpp_handler_add(xmpp_link_detail::conn(conn_), xmpp_link_detail::onStanza, nullptr, nullptr, nullptr, this);
    // Only a server that offered stream management may be asked for it: one that
    // did not ignores the request, or ends the stream over it.
    if (sm_ == StreamManagement::Offered) {
      send(XmlNode("enable", xmlns::kStreamManagement));
      sm_ = StreamManagement::Asked;
    }
    listener_.linkConnected();
    return;
  }
  if (event == XMPP_CONN_RAW_CONNECT) return;
  if (streamErrorType >= 0) streamError_ = streamErrorType;
  connected_ = false;
  dropPending_ = true;
}

void XmppLink::onLog(int level, const char* area, const char* message) {
  if (!area) return;
  const std::string_view where(area);
  if (level == XMPP_LEVEL_DEBUG) {
    // Every features element replaces the last: those before the login offer no
    // stream management, the one after it may.
    if (!connected_ && where == "xmpp" && message && xmpp_link_detail::isFeaturesReceived(message)) {
      sm_ = xmpp_link_detail::offersStreamManagement(message) ? StreamManagement::Offered
                                                                : StreamManagement::NotOffered;
    }
    return;
  }
  if (level < XMPP_LEVEL_ERROR) return;
  if (where == "auth" || where == "sasl") authFailed_ = true;
  if (where == "tls") tlsFailed_ = true;
}

uint64_t XmppLink::send(const XmlNode& stanza) {
  if (!conn_ || !connected_) return 0;
  xmpp_stanza_t* built = xmpp_link_detail::build(xmpp_link_detail::ctx(ctx_), stanza, xmlns::kClient);
  xmpp_send(xmpp_link_detail::conn(conn_), built);
  xmpp_stanza_release(built);
  if (!xmpp_link_detail::isStanza(stanza.name)) return 0;
  return ++sent_;
}

void XmppLink::requestAck() {
  if (!connected_) return;
  // Asked and not yet answered: the server takes the request after the enabling.
  if (sm_ == StreamManagement::Asked || sm_ == StreamManagement::Enabled) {
    send(XmlNode("r", xmlns::kStreamManagement));
    return;
  }
  // Without stream management, the answer to a ping shows that the server has
  // handled everything sent before it.
  const uint64_t handled = sent_;
  XmlNode ping("iq");
  ping.set("type", "get");
  ping.add(XmlNode("ping", xmlns::kPing));
  sendIq(
      std::move(ping),
      [this, handled](const XmlNode* reply) {
        if (reply) listener_.linkAcked(handled);
      },
      60);
}

void XmppLink::sendIq(XmlNode iq, IqReply reply, double timeoutSeconds) {
  if (!connected_) {
    if (reply) reply(nullptr);
    return;
  }
  const std::string id = newId();
  iq.set("id", id);
  PendingIq pending;
  pending.reply = std::move(reply);
  pending.peer = iq.attr("to");
  pending.timer = runAfter(timeoutSeconds, [this, id] {
    const auto found = pendingIqs_.find(id);
    if (found == pendingIqs_.end()) return;
    IqReply callback = std::move(found->second.reply);
    pendingIqs_.erase(found);
    if (callback) callback(nullptr);
  });
  pendingIqs_.emplace(id, std::move(pending));
  send(iq);
}

void XmppLink::handleStreamManagement(const XmlNode& node) {
  if (node.name == "enabled") {
    sm_ = StreamManagement::Enabled;
  } else if (node.name == "failed") {
    // Requests sent while the answer was on its way go unanswered: a ping stands
    // in for them.
    const bool asked = sm_ == StreamManagement::Asked;
    sm_ = StreamManagement::Refused;
    if (asked) requestAck();
  } else if (node.name == "r") {
    XmlNode answer("a", xmlns::kStreamManagement);
    answer.set("h", std::to_string(received_ & 0xffffffffu));
    send(answer);
  } else if (node.name == "a") {
    char* end = nullptr;
    const unsigned long long handled = std::strtoull(node.attr("h").c_str(), &end, 10);
    if (end && *end == '\0' && !node.attr("h").empty()) listener_.linkAcked(handled);
  }
}

void XmppLink::onStanza(void* raw) {
  if (quiet_) return;
  const XmlNode node = xmpp_link_detail::read(static_cast<xmpp_stanza_t*>(raw), xmlns::kClient, 0);
  if (node.ns == xmlns::kStreamManagement) {
    handleStreamManagement(node);
    return;
  }
  if (!xmpp_link_detail::isStanza(node.name)) return;
  if (sm_ == StreamManagement::Enabled) ++received_;
  if (node.name == "iq" && (node.attr("type") == "result" || node.attr("type") == "error")) {
    const auto found = pendingIqs_.find(node.attr("id"));
    if (found != pendingIqs_.end()) {
      const std::string& from = node.attr("from");
      const std::string own = boundJid_.substr(0, boundJid_.find('/'));
      const bool fromPeer = found->second.peer.empty()
                                ? (from.empty() || from == domain_ || from == own || from == boundJid_)
                                : from == found->second.peer;
      if (fromPeer) {
        PendingIq pending = std::move(found->second);
        pendingIqs_.erase(found);
        cancelTimer(pending.timer);
        if (pending.reply) pending.reply(&node);
        return;
      }
    }
  }
  listener_.linkStanza(node);
}

}  // namespace chat_detail
