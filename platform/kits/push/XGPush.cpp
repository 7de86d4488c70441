#include "platform/kits/push/XGPush.h"

#include <memory>

#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/crypto/Hex.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/push/DesktopNotificationBanner.h"
#include "platform/kits/push/PushDeviceTokenSource.h"
#include "platform/kits/push/PushGateway.h"
#include "platform/kits/push/PushReceiver.h"
#include "platform/ui/UIApplication.h"

namespace xg_push_detail {

// The kit's state; main thread only. The gateway's calls run on a serial queue
// and come back to the main loop; answers from before a reset are dropped.
struct State {
  bool started = false;
  PushGateway::Credentials credentials;
  std::function<void()> reregisterHook;
  bool hookScheduled = false;
  bool unregistered = false;
  std::string token;  // the text registered (or being registered) at the gateway
  bool registered = false;
  std::unique_ptr<PushReceiver> receiver;
  // Ends the receiver's thread at shutdown, so it never outlives the program's own objects.
  Shutdown::Registration shutdown;
  std::shared_ptr<int> generation = std::make_shared<int>(0);
};

State& state() {
  static State* s = new State();
  return *s;
}

DispatchQueue& gatewayQueue() {
  static std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial("push.gateway");
  return *queue;
}

PushGateway gateway() {
  return PushGateway(VendorKitSettings::text("push", "gatewayURL"), state().credentials);
}

// Runs `work` on the gateway queue and `done` with its answer on the main loop,
// unless the kit was reset in between.
void onGateway(std::function<bool()> work, std::function<void(bool)> done) {
  std::weak_ptr<int> generation = state().generation;
  gatewayQueue().async([work = std::move(work), done = std::move(done), generation] {
    const bool ok = work();
    RunLoop::main().post([done, generation, ok] {
      if (!generation.expired() && done) done(ok);
    });
  });
}

void answer(bool ok, const XGPush::Callback& success, const XGPush::Callback& error) {
  if (ok && success) success();
  if (!ok && error) error();
}

void scheduleHook() {
  State& s = state();
  if (!s.started || !s.reregisterHook || s.hookScheduled) return;
  s.hookScheduled = true;
  std::weak_ptr<int> generation = s.generation;
  RunLoop::main().post([generation] {
    if (generation.expired()) return;
    State& st = state();
    st.hookScheduled = false;
    if (st.reregisterHook) st.reregisterHook();
  });
}

void stopReceiver() {
  State& s = state();
  if (s.receiver) s.receiver->stop();
  s.receiver.reset();
}

void startReceiver() {
  State& s = state();
  stopReceiver();
  // A registration answered while the shutdown runs (its main loop turns meanwhile) starts no
  // thread after the receiver's step has gone by.
  if (Shutdown::isRunning()) return;
  std::weak_ptr<int> generation = s.generation;
  const std::string token = s.token;
  auto stillCurrent = [generation, token] {
    return !generation.expired() && !state().unregistered && state().registered && state().token == token;
  };
  const int wait = static_cast<int>(VendorKitSettings::number("push", "pollSeconds", XGPush::kDefaultPollSeconds));
  s.receiver = std::make_unique<PushReceiver>(
      gateway(), token, wait,
      [stillCurrent](const Json& payload) {
        RunLoop::main().post([stillCurrent, payload] {
          if (stillCurrent()) UIApplication::sharedApplication().receiveRemoteNotification(payload);
        });
      },
      [stillCurrent] {
        RunLoop::main().post([stillCurrent] {
          if (!stillCurrent()) return;
          Log::info("push: the gateway no longer knows this device; registering again");
          State& st = state();
          st.registered = false;
          st.token.clear();
          stopReceiver();
          scheduleHook();
        });
      });
}

}  // namespace xg_push_detail

void XGPush::startApp(uint32_t accessId, const std::string& accessKey) {
  xg_push_detail::State& s = xg_push_detail::state();
  s.started = true;
  s.credentials = {accessId, accessKey};
  if (!s.shutdown.isValid()) s.shutdown = Shutdown::add("push receiver", [] { xg_push_detail::stopReceiver(); });
  UIApplication& app = UIApplication::sharedApplication();
  if (!app.remoteNotificationTokenSource()) {
    app.setRemoteNotificationTokenSource(std::make_shared<PushDeviceTokenSource>());
  }
  if (!app.notificationPresenter() && DesktopNotificationBanner::isDesktopSession()) {
    app.setNotificationPresenter(std::make_shared<DesktopNotificationBanner>());
  }
  xg_push_detail::scheduleHook();
}

bool XGPush::isStarted() { return xg_push_detail::state().started; }

void XGPush::initForReregister(std::function<void()> hook) {
  xg_push_detail::state().reregisterHook = std::move(hook);
  xg_push_detail::scheduleHook();
}

bool XGPush::isUnRegisterStatus() { return xg_push_detail::state().unregistered; }

std::string XGPush::deviceTokenText() {
  const xg_push_detail::State& s = xg_push_detail::state();
  return s.registered ? s.token : std::string();
}

void XGPush::handleLaunching(const Json& launchOptions, Callback success, Callback error) {
  xg_push_detail::State& s = xg_push_detail::state();
  if (!s.started) {
    RunLoop::main().post([error] { xg_push_detail::answer(false, {}, error); });
    return;
  }
  std::string messageId;
  if (const Json* payload = DictionaryValues::member(launchOptions, UIApplication::kLaunchOptionsRemoteNotificationKey)) {
    messageId = PushGateway::messageIdOf(*payload);
  }
  const PushGateway gateway = xg_push_detail::gateway();
  const std::string token = s.token;
  xg_push_detail::onGateway(
      [gateway, token, messageId] {
        return gateway.reportLaunch(token, messageId) == PushGateway::Outcome::Success;
      },
      [success, error](bool ok) { xg_push_detail::answer(ok, success, error); });
}

std::string XGPush::registerDevice(const std::vector<uint8_t>& deviceToken, Callback success, Callback error) {
  xg_push_detail::State& s = xg_push_detail::state();
  if (!s.started || deviceToken.empty()) {
    RunLoop::main().post([error] { xg_push_detail::answer(false, {}, error); });
    return {};
  }
  const std::string text = Hex::encode(deviceToken);
  s.unregistered = false;
  if (s.token == text) {
    // Registered already, or the registration is on its way: once per token.
    RunLoop::main().post([success] { xg_push_detail::answer(true, success, {}); });
    return text;
  }
  xg_push_detail::stopReceiver();
  s.token = text;
  s.registered = false;
  const PushGateway gateway = xg_push_detail::gateway();
  const std::string bundleId = NSBundle::mainBundle().bundleIdentifier();
  xg_push_detail::onGateway(
      [gateway, text, bundleId] {
        return gateway.registerDevice(text, bundleId) == PushGateway::Outcome::Success;
      },
      [text, success, error](bool ok) {
        xg_push_detail::State& st = xg_push_detail::state();
        if (st.token != text || st.unregistered) return;  // replaced or withdrawn meanwhile
        if (ok) {
          st.registered = true;
          xg_push_detail::startReceiver();
        } else {
          Log::warning("push: the gateway refused the device's registration");
          st.token.clear();  // the next token delivery tries again
        }
        xg_push_detail::answer(ok, success, error);
      });
  return text;
}

void XGPush::unRegisterDevice(Callback success, Callback error) {
  xg_push_detail::State& s = xg_push_detail::state();
  s.unregistered = true;
  xg_push_detail::stopReceiver();
  const std::string token = s.token;
  s.token.clear();
  s.registered = false;
  if (!s.started || token.empty()) {
    RunLoop::main().post([success] { xg_push_detail::answer(true, success, {}); });
    return;
  }
  const PushGateway gateway = xg_push_detail::gateway();
  xg_push_detail::onGateway(
      [gateway, token] { return gateway.unregisterDevice(token) == PushGateway::Outcome::Success; },
      [success, error](bool ok) { xg_push_detail::answer(ok, success, error); });
}

void XGPush::handleReceiveNotification(const Json& payload, Callback success, Callback error) {
  xg_push_detail::State& s = xg_push_detail::state();
  const std::string messageId = PushGateway::messageIdOf(payload);
  if (!s.started || !s.registered || messageId.empty()) {
    RunLoop::main().post([error] { xg_push_detail::answer(false, {}, error); });
    return;
  }
  const PushGateway gateway = xg_push_detail::gateway();
  const std::string token = s.token;
  xg_push_detail::onGateway(
      [gateway, token, messageId] {
        return gateway.acknowledge(token, messageId) == PushGateway::Outcome::Success;
      },
      [success, error](bool ok) { xg_push_detail::answer(ok, success, error); });
}

void XGPush::reset() {
  xg_push_detail::stopReceiver();
  xg_push_detail::State& s = xg_push_detail::state();
  s = xg_push_detail::State();
}
