#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class UIWebView;

// The page half of the client's page bridge, as a served page's script speaks it:
// the `jsBridge` object (there once the script has run), the outbox of the
// notifications the page posts, and the events the client triggers on the page.
// The pages that stand in for a web engine's (the desktop's, the tests') share it.
class BridgePageScript {
 public:
  struct Trigger {
    std::string name;
    Json userInfo;  // null when the client gave none
  };

  bool hasBridge = false;  // the script has run: `jsBridge` exists
  std::string device;      // from jsBridge.setDevice
  std::vector<Trigger> triggers;

  // The script tells the client it is ready (jsbridge://NotificationReady).
  // Answers whether the navigation was allowed (false: the client took it).
  bool signalReady(UIWebView& webView);
  // Puts a notification into the outbox and tells the client its id; "userInfo" is
  // left out when `userInfo` is null. Answers the id.
  int post(UIWebView& webView, const std::string& name, const Json& userInfo);
  // A raw bridge navigation ("jsbridge://" + command).
  static bool navigate(UIWebView& webView, const std::string& command);
  size_t outboxSize() const { return outbox_.size(); }

  // The page's answer to a script of the bridge's own (the ready check, the device,
  // a trigger, an outbox fetch); nothing for any other script, and for all but the
  // ready check while the bridge does not exist.
  std::optional<std::string> answer(const std::string& script);
  static bool isBridgeScript(const std::string& script);
  // The parts of a trigger script, or nothing when it is none.
  static std::optional<Trigger> parseTrigger(const std::string& script);

  // The page went, and its script object and outbox with it.
  void unload();

 private:
  std::map<int, Json> outbox_;
  int nextId_ = 1;
};
