/*
 * Runs the login of one account as a state machine over phase_. login() and startAutoLogin() open
 * the account's store and call connectNow(); the link answers with linkConnected() or
 * linkDropped(), which choose the next phase. A network loss while online leads to Reconnecting,
 * where a timer tries again with growing waits by default. Stanzas are handed to the part that
 * deals with them, and the parts are told when a session starts and ends. Once the engine is
 * built, core_, account_ and options_ change under the mutex, so other threads can read them
 * through the locking getters.
 */
#include "platform/kits/chat/internal/ChatEngine.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/core/AppHome.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/SafePath.h"
#include "platform/kits/chat/internal/ArchiveSync.h"
#include "platform/kits/chat/internal/ChatCore.h"
#include "platform/kits/chat/internal/DelegateHub.h"
#include "platform/kits/chat/internal/FileShare.h"
#include "platform/kits/chat/internal/GroupRooms.h"
#include "platform/kits/chat/internal/MessageTransport.h"
#include "platform/system/KeychainStore.h"

namespace chat_detail {

namespace chat_engine_detail {

constexpr const char* kKeychainService = "ChatKitAutoLogin";

// Chat ids are node parts of addresses: no separators, no blanks, no escapes.
bool isValidChatId(const std::string& id) {
  // The id also names the account's folder, so it must be a plain path component. The length is
  // counted in bytes.
  if (id.empty() || id.size() > 255 || !SafePath::component(id)) return false;
  // As unsigned char, bytes from 0x80 up (parts of UTF-8 letters) pass; a signed char would make
  // them negative and fail the first test.
  for (unsigned char c : id)
    if (c <= ' ' || c == '@' || c == '/' || c == '"' || c == '&' || c == '\'' || c == ':' || c == '<' || c == '>' ||
        c == 0x7f)
      return false;
  return true;
}

bool makePrivateFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // create_directories() also returns false for a folder that is already there, so only the error
  // code tells a failure. The chmod narrows such a folder too.
  if (error) return false;
  return ::chmod(path.c_str(), 0700) == 0;
}

EMErrorPtr errorFor(LinkDrop why) {
  switch (why) {
    case LinkDrop::AuthRefused:
      return EMError::make(EMErrorServerAuthenticationFailure, "the server refused the account or password");
    case LinkDrop::TlsRefused:
      return EMError::make(EMErrorServerTlsRefused, "the server's certificate did not check out");
    case LinkDrop::Conflict:
      return EMError::make(EMErrorKickedByOtherDevice, "the account logged in on another device");
    // These three share the answer after the switch. Without a default, the compiler can warn when
    // a new LinkDrop value is not listed.
    case LinkDrop::Closed:
    case LinkDrop::Network:
    case LinkDrop::StreamError:
      break;
  }
  return EMError::make(EMErrorServerNotReachable, "the chat server cannot be reached");
}

}  // namespace chat_engine_detail

std::shared_ptr<ChatEngine> ChatEngine::create(EaseMobOptions options) {
  std::shared_ptr<ChatEngine> engine(new ChatEngine(std::move(options)));
  // The parts take a reference to the engine, so they are made in a second step, after its
  // constructor has finished.
  engine->startParts();
  return engine;
}

ChatEngine::ChatEngine(EaseMobOptions options) : options_(std::move(options)), hub_(std::make_shared<DelegateHub>()) {
  if (options_.homeFolder.empty()) options_.homeFolder = AppHome::libraryPath() + "/ChatKit";
}

void ChatEngine::startParts() {
  transport_ = std::make_unique<MessageTransport>(*this);
  archive_ = std::make_unique<ArchiveSync>(*this);
  rooms_ = std::make_unique<GroupRooms>(*this);
  files_ = std::make_unique<FileShare>(*this);
  autoLogin_ = storedCredentials().has_value();
  // Made last: the link's callbacks reach the parts above, which must exist by then.
  link_ = std::make_unique<XmppLink>(*this);
}

// The link stops before the members go, since its tasks, timers and callbacks use this engine.
ChatEngine::~ChatEngine() { shutDown(); }

void ChatEngine::shutDown() {
  if (link_) link_->shutDown();
}

void ChatEngine::post(std::function<void()> task) { link_->post(std::move(task)); }

std::shared_ptr<ChatCore> ChatEngine::core() const {
  std::lock_guard lock(mutex_);
  return core_;
}

std::string ChatEngine::account() const {
  std::lock_guard lock(mutex_);
  return account_;
}

EaseMobOptions ChatEngine::options() const {
  std::lock_guard lock(mutex_);
  return options_;
}

void ChatEngine::setOptions(EaseMobOptions options) {
  // Filled in before the options are used, because the folder is also the key of the keychain
  // entry.
  if (options.homeFolder.empty()) options.homeFolder = AppHome::libraryPath() + "/ChatKit";
  post([this, options = std::move(options)]() mutable {
    // Checked when the task runs, not when the caller asks, so a login begun in between also
    // blocks the change.
    if (phase_ != Phase::LoggedOff) {
      Log::warning("chat: options change while logged in, ignored");
      return;
    }
    {
      std::lock_guard lock(mutex_);
      options_ = std::move(options);
    }
    // A new folder or keychain can hold a different stored login.
    autoLogin_ = storedCredentials().has_value();
  });
}

Json ChatEngine::infoFor(const std::string& username) {
  Json info = Json::object();
  info["username"] = username;
  return info;
}

std::string ChatEngine::ownBareJid() const { return jidOf(account_); }

std::string ChatEngine::jidOf(const std::string& chatId) const { return chatId + "@" + options_.domain; }

std::string ChatEngine::roomJidOf(const std::string& groupId) const {
  return groupId + "@" + options_.effectiveConferenceDomain();
}

// Gives the node part for an address of the chat domain only: "amy@<domain>/mobile" yields "amy".
// Another domain, a missing node or a bare domain yields an empty string, so callers must test for
// that.
std::string ChatEngine::chatIdOf(const std::string& jid) const {
  const std::string bare = jid.substr(0, jid.find('/'));
  const size_t at = bare.find('@');
  if (at == std::string::npos || at == 0) return {};
  if (bare.substr(at + 1) != options_.domain) return {};
  return bare.substr(0, at);
}

// The same test against the conference domain, so a person's address does not pass for a group
// while the two domains differ.
std::string ChatEngine::groupIdOf(const std::string& roomJid) const {
  const std::string bare = roomJid.substr(0, roomJid.find('/'));
  const size_t at = bare.find('@');
  if (at == std::string::npos || at == 0) return {};
  if (bare.substr(at + 1) != options_.effectiveConferenceDomain()) return {};
  return bare.substr(0, at);
}

std::string ChatEngine::accountFolder() const { return options_.homeFolder + "/" + account_; }

// Everything that can fail comes before core_ and account_ are set, so a failure leaves both as
// they were.
bool ChatEngine::openAccount(const std::string& username) {
  const std::string folder = options_.homeFolder + "/" + username;
  if (!chat_engine_detail::makePrivateFolder(options_.homeFolder) || !chat_engine_detail::makePrivateFolder(folder) ||
      !chat_engine_detail::makePrivateFolder(folder + "/files"))
    return false;
  auto store = ChatStore::open(folder + "/chat.sqlite");
  if (!store) return false;
  // Done before the core exists, so no message object is built from a row that this call is about
  // to change.
  store->failUnfinishedSends();
  auto core = std::make_shared<ChatCore>(username, std::move(store), hub_);
  std::lock_guard lock(mutex_);
  core_ = std::move(core);
  account_ = username;
  return true;
}

// Whoever still holds the core keeps it alive; from here on core() returns null.
void ChatEngine::closeAccount() {
  std::lock_guard lock(mutex_);
  core_.reset();
  account_.clear();
}

void ChatEngine::loadDataFromDatabase() {
  if (const auto current = core()) {
    current->loadConversations();
    current->notifyConversationListChanged();
  }
}

void ChatEngine::login(const std::string& username, const std::string& password, LoginDone done) {
  auto fail = [&](int code, const char* text) {
    if (done) done(Json::object(), EMError::make(code, text));
  };
  if (phase_ != Phase::LoggedOff) {
    // Asking again for the account that is online succeeds without a new connection. In the other
    // phases, Kicked included, a logoff() has to come first.
    if (username == account_ && phase_ == Phase::Online) {
      if (done) done(infoFor(account_), nullptr);
      return;
    }
    fail(EMErrorServerAlreadyLoggedIn, "another login is in place; log off first");
    return;
  }
  if (!chat_engine_detail::isValidChatId(username)) return fail(EMErrorInvalidUsername, "not a chat id");
  if (password.empty()) return fail(EMErrorServerAuthenticationFailure, "no password");
  if (options_.domain.empty()) return fail(EMErrorServerNotReachable, "no chat server is set");
  if (!openAccount(username)) return fail(EMErrorServerNotReachable, "the chat store cannot be opened");
  phase_ = Phase::LoggingIn;
  autoLoginRun_ = false;
  password_ = password;
  loginDone_ = std::move(done);
  connectNow();
}

void ChatEngine::startAutoLogin() {
  if (phase_ != Phase::LoggedOff) return;
  const auto credentials = storedCredentials();
  // With no stored login there is no attempt to tell of, so the delegates hear nothing.
  if (!credentials || options_.domain.empty()) return;
  if (!openAccount(credentials->first)) return;
  phase_ = Phase::LoggingIn;
  autoLoginRun_ = true;
  password_ = credentials->second;
  hub_->notify([info = infoFor(credentials->first)](IChatManagerDelegate& d) { d.willAutoLoginWithInfo(info, nullptr); });
  connectNow();
}

void ChatEngine::connectNow() {
  LinkSettings settings;
  settings.jid = ownBareJid() + "/" + options_.resource;
  settings.password = password_;
  settings.host = options_.effectiveServerHost();
  settings.port = options_.serverPort;
  settings.trustAnchorFile = options_.trustAnchorFile;
  // Each attempt replaces the timer of the one before, so an old deadline cannot cut off a new
  // connection.
  link_->cancelTimer(loginTimer_);
  loginTimer_ = link_->runAfter(options_.loginTimeout, [this] {
    loginTimer_ = 0;
    if (link_->connected()) return;
    Log::warning("chat: the server did not answer the login in time");
    // Dropped as a network failure: a login fails, a reconnection tries again.
    link_->disconnect();
  });
  link_->connect(settings);
}

void ChatEngine::finishLogin(const EMErrorPtr& error) {
  // Built before `done` runs, since that callback may change the account.
  const Json info = error ? Json::object() : infoFor(account_);
  // Emptied before the call, so the answer goes out once and a login begun inside the callback can
  // set its own.
  if (auto done = std::exchange(loginDone_, nullptr)) done(info, error);
  if (autoLoginRun_)
    hub_->notify([info, error](IChatManagerDelegate& d) { d.didAutoLoginWithInfo(info, error); });
  else
    hub_->notify([info, error](IChatManagerDelegate& d) { d.didLoginWithInfo(info, error); });
}

void ChatEngine::linkConnected() {
  link_->cancelTimer(loginTimer_);
  loginTimer_ = 0;
  // A connection can complete after the login was given up; without this check the account would
  // come online again.
  if (phase_ == Phase::LoggedOff || phase_ == Phase::Kicked) {
    link_->disconnect();
    return;
  }
  // Available, so messages to the account reach this session.
  link_->send(XmlNode("presence"));
  sessionUp_ = true;
  connectedFlag_ = true;
  reconnectAttempt_ = 0;
  const Phase before = phase_;
  phase_ = Phase::Online;
  if (before == Phase::LoggingIn) {
    // Stored only now that the server has accepted the password. An automatic run took its login
    // from the keychain, so it has nothing new to write.
    if (autoLogin_ && !autoLoginRun_) storeCredentials(true);
    finishLogin(nullptr);
  } else if (before == Phase::Reconnecting) {
    hub_->notify([](IChatManagerDelegate& d) { d.didAutoReconnectFinishedWithError(nullptr); });
  }
  // Must follow the presence: ArchiveSync::takeKept() counts on the offline store arriving before
  // the first archive query is answered.
  sessionStarted();
}

void ChatEngine::sessionStarted() {
  transport_->sessionStarted();
  rooms_->sessionStarted();
  // Comes after the rooms' own start, because the list of archives to read is theirs.
  archive_->start(rooms_->knownRoomJids());
}

void ChatEngine::linkDropped(LinkDrop why, bool wasConnected) {
  link_->cancelTimer(loginTimer_);
  loginTimer_ = 0;
  sessionUp_ = false;
  connectedFlag_ = false;
  // The parts end their session before the phase is looked at, so this happens on every path
  // below.
  transport_->sessionEnded();
  rooms_->sessionEnded();
  archive_->sessionEnded();
  const EMErrorPtr error = chat_engine_detail::errorFor(why);
  // No reconnection here: with one fixed resource, two devices would keep replacing each other's
  // session. The account's store stays open until logoff().
  if (why == LinkDrop::Conflict && phase_ != Phase::LoggedOff) {
    phase_ = Phase::Kicked;
    hub_->notify([](IChatManagerDelegate& d) { d.didLoginFromOtherDevice(); });
    return;
  }
  switch (phase_) {
    case Phase::LoggingIn:
      if (autoLoginRun_ && why != LinkDrop::AuthRefused && why != LinkDrop::TlsRefused) {
        // The stored login stays in place while the server is away.
        finishLogin(error);
        phase_ = Phase::Reconnecting;
        scheduleReconnect();
        return;
      }
      // Logged off before the answer goes out, so its receiver finds no login.
      phase_ = Phase::LoggedOff;
      password_.clear();
      // A stored login that was refused is removed, or the next launch would try it again.
      if (autoLoginRun_) storeCredentials(false);
      closeAccount();
      finishLogin(error);
      return;
    case Phase::Online:
      if (why == LinkDrop::Closed) return;
      phase_ = Phase::Reconnecting;
      reconnectAttempt_ = 0;
      scheduleReconnect();
      return;
    case Phase::Reconnecting:
      hub_->notify([error](IChatManagerDelegate& d) { d.didAutoReconnectFinishedWithError(error); });
      // The same password would be refused again, so the attempts end. Other causes go on to the
      // next wait.
      if (why == LinkDrop::AuthRefused) {
        phase_ = Phase::Kicked;
        return;
      }
      scheduleReconnect();
      return;
    case Phase::LoggedOff:
    case Phase::Kicked:
      return;
  }
  (void)wasConnected;
}

void ChatEngine::scheduleReconnect() {
  cancelReconnect();
  const auto& delays = options_.reconnectDelays;
  // With the default list, attempt 0 waits 1 second, attempt 5 waits 30 and attempt 9 also 30, as
  // the index stops at the last entry. The empty list is tested first because size() - 1 would
  // wrap around.
  const double delay = delays.empty() ? 5.0 : delays[std::min(reconnectAttempt_, delays.size() - 1)];
  ++reconnectAttempt_;
  reconnectTimer_ = link_->runAfter(delay, [this] {
    reconnectTimer_ = 0;
    // The phase may have changed while the timer waited.
    if (phase_ != Phase::Reconnecting) return;
    hub_->notify([](IChatManagerDelegate& d) { d.willAutoReconnect(); });
    connectNow();
  });
}

void ChatEngine::cancelReconnect() {
  link_->cancelTimer(reconnectTimer_);
  reconnectTimer_ = 0;
}

void ChatEngine::reconnectSoon() {
  // An attempt under way is left to finish. Otherwise the rest of the wait is skipped and the
  // delays start over, so a failure here is followed by the shortest default wait.
  if (phase_ != Phase::Reconnecting || link_->busy()) return;
  cancelReconnect();
  reconnectAttempt_ = 0;
  hub_->notify([](IChatManagerDelegate& d) { d.willAutoReconnect(); });
  connectNow();
}

void ChatEngine::logoff(bool /*unbindDeviceToken*/, std::function<void(const EMErrorPtr&)> done) {
  cancelReconnect();
  const bool wasLoggedIn = phase_ != Phase::LoggedOff;
  // A login still waiting for its answer gets one before its state is cleared.
  if (phase_ == Phase::LoggingIn) finishLogin(EMError::make(EMErrorServerNotLogin, "logged off"));
  // Set before disconnect(), so a linkDropped() that follows finds LoggedOff and neither
  // reconnects nor reports anything.
  phase_ = Phase::LoggedOff;
  link_->disconnect();
  transport_->sessionEnded();
  rooms_->sessionEnded();
  archive_->sessionEnded();
  sessionUp_ = false;
  connectedFlag_ = false;
  password_.clear();
  // Logging off also forgets the automatic login, so the next launch does not start one.
  storeCredentials(false);
  closeAccount();
  if (done) done(wasLoggedIn ? nullptr : EMError::make(EMErrorServerNotLogin, "not logged in"));
  if (wasLoggedIn) hub_->notify([](IChatManagerDelegate& d) { d.didLogoffWithError(nullptr); });
}

void ChatEngine::setAutoLogin(bool on) {
  autoLogin_ = on;
  // Turned on while logged off, this stores nothing and removes an earlier entry; linkConnected()
  // writes the login once the server accepts it.
  storeCredentials(on && phase_ != Phase::LoggedOff && !password_.empty());
}

// One entry per kit folder, so kits with folders of their own do not overwrite each other's login.
std::string ChatEngine::keychainAccount() const { return options_.homeFolder; }

std::optional<std::pair<std::string, std::string>> ChatEngine::storedCredentials() const {
  KeychainStore& keychain = options_.keychain ? *options_.keychain : KeychainStore::shared();
  const auto text = keychain.passwordFor(chat_engine_detail::kKeychainService, keychainAccount());
  if (!text) return std::nullopt;
  const auto parsed = parseJsonLenient(*text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const Json* user = DictionaryValues::member(*parsed, "username");
  const Json* password = DictionaryValues::member(*parsed, "password");
  // An entry that is not an object with both strings counts as no stored login.
  if (!user || !password || !user->is_string() || !password->is_string()) return std::nullopt;
  return std::make_pair(user->get<std::string>(), password->get<std::string>());
}

void ChatEngine::storeCredentials(bool keep) {
  KeychainStore& keychain = options_.keychain ? *options_.keychain : KeychainStore::shared();
  if (!keep) {
    keychain.removePassword(chat_engine_detail::kKeychainService, keychainAccount());
    return;
  }
  Json credentials = Json::object();
  // Taken from the current login, so with `keep` set the account and password must still be in
  // place.
  credentials["username"] = account_;
  credentials["password"] = password_;
  keychain.setPassword(jsonCompact(credentials), chat_engine_detail::kKeychainService, keychainAccount());
}

void ChatEngine::linkStanza(const XmlNode& stanza) {
  if (stanza.name == "message") {
    transport_->handleMessage(stanza);
  } else if (stanza.name == "presence") {
    rooms_->handlePresence(stanza);
  } else if (stanza.name == "iq") {
    const std::string& type = stanza.attr("type");
    // Replies get no answer, or two sides could go on answering each other.
    if (type != "get" && type != "set") return;
    // Pings are answered; every other request is refused, as a client must.
    XmlNode answer("iq");
    // The id is repeated so that the asker can match the answer to its request. A request without
    // a `from` came from the server, and its answer needs no address.
    answer.set("id", stanza.attr("id"));
    if (!stanza.attr("from").empty()) answer.set("to", stanza.attr("from"));
    if (type == "get" && stanza.child("ping", xmlns::kPing)) {
      answer.set("type", "result");
    } else {
      answer.set("type", "error");
      XmlNode& error = answer.add(XmlNode("error"));
      error.set("type", "cancel");
      error.add(XmlNode("service-unavailable", xmlns::kStanzas));
    }
    link_->send(answer);
  }
}

void ChatEngine::linkAcked(uint64_t handled) { transport_->acked(handled); }

}  // namespace chat_detail
