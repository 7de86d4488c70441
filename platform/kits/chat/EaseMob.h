#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/kits/chat/EaseMobOptions.h"

class EMChatManager;
class UIApplication;
namespace chat_detail {
class ChatEngine;
}

// The chat kit: one connection to the chat server for one account at a time,
// its store and its operations (`chatManager`). The client uses the shared
// kit; tests make kits of their own, several on one server.
class EaseMob {
 public:
  explicit EaseMob(EaseMobOptions options);
  ~EaseMob();
  EaseMob(const EaseMob&) = delete;
  EaseMob& operator=(const EaseMob&) = delete;

  static EaseMob& sharedInstance();

  // The client's app key and the push certificate of its flavour are kept for
  // the record (this kit has no push service); the other configuration
  // ("EASEMOB_CONFIG_ENABLECONSOLELOGGER") changes nothing: the kit writes
  // only warnings, never a secret.
  void registerSDKWithAppKey(const std::string& appKey, const std::string& apnsCertName, const Json& otherConfig);
  const std::string& appKey() const { return appKey_; }
  const std::string& apnsCertName() const { return apnsCertName_; }
  // Where the server is and the kit's folder; taken only while logged off.
  void setOptions(EaseMobOptions options);
  EaseMobOptions options() const;

  EMChatManager& chatManager() { return *chatManager_; }

  // The application's life cycle, handed on by its delegate. A launch starts
  // the automatic login when one is stored; coming to the foreground
  // reconnects at once when the link is down.
  void application(UIApplication* application, const Json& launchOptions);
  void applicationDidFinishLaunching(UIApplication* application);
  void applicationDidEnterBackground(UIApplication* application);
  void applicationWillEnterForeground(UIApplication* application);
  void applicationDidBecomeActive(UIApplication* application);
  void applicationWillResignActive(UIApplication* application);
  void applicationDidReceiveMemoryWarning(UIApplication* application);
  void applicationWillTerminate(UIApplication* application);
  void applicationProtectedDataWillBecomeUnavailable(UIApplication* application);
  void applicationProtectedDataDidBecomeAvailable(UIApplication* application);

 private:
  std::shared_ptr<chat_detail::ChatEngine> engine_;
  std::unique_ptr<EMChatManager> chatManager_;
  std::string appKey_;
  std::string apnsCertName_;
  bool launched_ = false;
};
