#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EaseMobOptions.h"
#include "platform/kits/chat/internal/XmppLink.h"

class DispatchQueue;
class EMGroup;
class EMMessage;

namespace chat_detail {

class ArchiveSync;
class ChatCore;
class DelegateHub;
class FileShare;
class GroupRooms;
class MessageTransport;

// The kit's working parts, all on the link's thread unless a method says
// otherwise: the session (login, reconnection, the account's store), the
// message transport, the archive reader, the group rooms and the file share.
// Public calls of the manager arrive through post().
class ChatEngine : public LinkListener, public std::enable_shared_from_this<ChatEngine> {
 public:
  static std::shared_ptr<ChatEngine> create(EaseMobOptions options);
  ~ChatEngine() override;
  // Stops the link's thread; the engine does nothing after it.
  void shutDown();

  // Any thread.
  void post(std::function<void()> task);
  std::shared_ptr<DelegateHub> hub() const { return hub_; }
  std::shared_ptr<ChatCore> core() const;
  std::string account() const;
  bool isConnected() const { return connectedFlag_.load(); }
  bool isAutoLoginEnabled() const { return autoLogin_.load(); }
  EaseMobOptions options() const;
  void setOptions(EaseMobOptions options);

  // Session (link thread).
  using LoginDone = std::function<void(const Json& info, const EMErrorPtr& error)>;
  void login(const std::string& username, const std::string& password, LoginDone done);
  void logoff(bool unbindDeviceToken, std::function<void(const EMErrorPtr&)> done);
  void setAutoLogin(bool on);
  void startAutoLogin();
  void reconnectSoon();  // the application came to the foreground
  void loadDataFromDatabase();

  // Parts, for one another (link thread).
  XmppLink& link() { return *link_; }
  MessageTransport& transport() { return *transport_; }
  ArchiveSync& archive() { return *archive_; }
  GroupRooms& rooms() { return *rooms_; }
  FileShare& files() { return *files_; }
  const EaseMobOptions& currentOptions() const { return options_; }
  bool online() const { return link_->connected() && sessionUp_; }
  std::string ownBareJid() const;
  std::string jidOf(const std::string& chatId) const;
  std::string roomJidOf(const std::string& groupId) const;
  // The chat id of an address of our domain ("" for any other).
  std::string chatIdOf(const std::string& jid) const;
  std::string groupIdOf(const std::string& roomJid) const;
  std::string accountFolder() const;

  // LinkListener.
  void linkConnected() override;
  void linkDropped(LinkDrop why, bool wasConnected) override;
  void linkStanza(const XmlNode& stanza) override;
  void linkAcked(uint64_t handled) override;

  static Json infoFor(const std::string& username);

 private:
  explicit ChatEngine(EaseMobOptions options);
  void startParts();
  bool openAccount(const std::string& username);
  void closeAccount();
  void connectNow();
  void scheduleReconnect();
  void cancelReconnect();
  void finishLogin(const EMErrorPtr& error);
  void sessionStarted();
  std::optional<std::pair<std::string, std::string>> storedCredentials() const;
  void storeCredentials(bool keep);
  std::string keychainAccount() const;

  enum class Phase { LoggedOff, LoggingIn, Online, Reconnecting, Kicked };

  mutable std::mutex mutex_;  // options_, core_ and account_ as other threads read them
  EaseMobOptions options_;
  std::shared_ptr<ChatCore> core_;
  std::string account_;
  std::shared_ptr<DelegateHub> hub_;
  std::atomic<bool> connectedFlag_{false};
  std::atomic<bool> autoLogin_{false};

  // Link thread.
  std::unique_ptr<XmppLink> link_;
  std::unique_ptr<MessageTransport> transport_;
  std::unique_ptr<ArchiveSync> archive_;
  std::unique_ptr<GroupRooms> rooms_;
  std::unique_ptr<FileShare> files_;
  Phase phase_ = Phase::LoggedOff;
  bool sessionUp_ = false;
  bool autoLoginRun_ = false;  // this login is the automatic one
  std::string password_;
  LoginDone loginDone_;
  uint64_t loginTimer_ = 0;
  uint64_t reconnectTimer_ = 0;
  size_t reconnectAttempt_ = 0;
};

}  // namespace chat_detail
