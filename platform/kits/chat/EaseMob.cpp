/*
 * Ties the chat engine and the chat manager together and turns application lifecycle events into
 * engine work. Launch posts the automatic login, and coming to the foreground or becoming active
 * posts a reconnect; the other events need no action.
 */
#include "platform/kits/chat/EaseMob.h"

#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/internal/ChatEngine.h"

// The manager is built from engine_, so engine_ has to be declared before chatManager_ in the
// class.
EaseMob::EaseMob(EaseMobOptions options)
    : engine_(chat_detail::ChatEngine::create(std::move(options))),
      chatManager_(std::make_unique<EMChatManager>(engine_)) {}

EaseMob::~EaseMob() {
  // The manager goes first, so the kit no longer offers operations on the engine while it shuts
  // down.
  chatManager_.reset();
  engine_->shutDown();
}

EaseMob& EaseMob::sharedInstance() {
  // Built on the first call, with default options; the language makes that initialisation happen
  // once even with several threads calling.
  static EaseMob kit{EaseMobOptions()};
  return kit;
}

void EaseMob::registerSDKWithAppKey(const std::string& appKey, const std::string& apnsCertName,
                                    const Json&) {
  appKey_ = appKey;
  apnsCertName_ = apnsCertName;
}

void EaseMob::setOptions(EaseMobOptions options) { engine_->setOptions(std::move(options)); }

EaseMobOptions EaseMob::options() const { return engine_->options(); }

void EaseMob::application(UIApplication* application, const Json&) { applicationDidFinishLaunching(application); }

void EaseMob::applicationDidFinishLaunching(UIApplication*) {
  // Both launch entry points lead here, and the flag keeps a second call from starting another
  // automatic login.
  if (launched_) return;
  launched_ = true;
  auto* engine = engine_.get();
  engine->post([engine] { engine->startAutoLogin(); });
}

void EaseMob::applicationDidEnterBackground(UIApplication*) {}

void EaseMob::applicationWillEnterForeground(UIApplication*) {
  auto* engine = engine_.get();
  engine->post([engine] { engine->reconnectSoon(); });
}

void EaseMob::applicationDidBecomeActive(UIApplication* application) { applicationWillEnterForeground(application); }

void EaseMob::applicationWillResignActive(UIApplication*) {}

void EaseMob::applicationDidReceiveMemoryWarning(UIApplication*) {}

void EaseMob::applicationWillTerminate(UIApplication*) {}

void EaseMob::applicationProtectedDataWillBecomeUnavailable(UIApplication*) {}

void EaseMob::applicationProtectedDataDidBecomeAvailable(UIApplication*) {}

// Goes through the shared kit, so the first call may also create it.
std::shared_ptr<EMGroup> EMGroup::groupWithId(const std::string& groupId) {
  return EaseMob::sharedInstance().chatManager().groupWithId(groupId);
}
