/*
 * Plays the page's end of a script bridge in C++: a notification goes out as a navigation that
 * carries just an id, and the client then collects its body by running a pop script. post files
 * the entry before it navigates, and answer hands it over once, records triggers and takes the
 * device. Until signalReady has set hasBridge, answer replies to the ready check alone. unload
 * drops the bridge and the outbox but leaves the id counter running, so ids are not reused after a
 * reload.
 */
#include "app/webapp/screens/BridgePageScript.h"

#include <cstdlib>

#include "app/webapp/screens/QMJSBridge.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIWebView.h"

namespace bridge_page_script_detail {

constexpr const char* kTriggerPrefix = "jsBridge.trigger(";
constexpr const char* kPopPrefix = "jsBridge.popNotificationObject(";

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace bridge_page_script_detail

bool BridgePageScript::navigate(UIWebView& webView, const std::string& command) {
  return webView.pageDidRequestNavigation(
      NSURLRequest::requestWithURL(std::string(QMJSBridge::kScheme) + "://" + command), UIWebViewNavigationTypeOther);
}

bool BridgePageScript::signalReady(UIWebView& webView) {
  // Set before the navigation, so a script the client runs while handling it already finds the
  // bridge.
  hasBridge = true;
  return navigate(webView, QMJSBridge::kReadyCommand);
}

int BridgePageScript::post(UIWebView& webView, const std::string& name, const Json& userInfo) {
  const int id = nextId_++;
  Json entry = {{"name", name}};
  if (!userInfo.is_null()) entry["userInfo"] = userInfo;
  // Filed before the navigation for the same reason: a client that pops at once must find the
  // entry.
  outbox_[id] = entry;
  navigate(webView, std::string(QMJSBridge::kPostCommand) + "-" + std::to_string(id));
  return id;
}

bool BridgePageScript::isBridgeScript(const std::string& script) {
  using namespace bridge_page_script_detail;
  return script == QMJSBridge::kReadyScript || script == QMJSBridge::kSetDeviceScript ||
         startsWith(script, kTriggerPrefix) || startsWith(script, kPopPrefix);
}

std::optional<BridgePageScript::Trigger> BridgePageScript::parseTrigger(const std::string& script) {
  using bridge_page_script_detail::kTriggerPrefix;
  const std::string prefix = kTriggerPrefix;
  if (!bridge_page_script_detail::startsWith(script, prefix) || script.back() != ')') return std::nullopt;
  const std::string inner = script.substr(prefix.size(), script.size() - prefix.size() - 1);
  // The name is a JSON string literal: find its closing quote.
  if (inner.empty() || inner[0] != '"') return std::nullopt;
  size_t i = 1;
  for (; i < inner.size(); ++i) {
    // Steps over the escaped character, so an escaped quote does not end the name. A name that
    // never closes leaves i at or past the end and is refused below.
    if (inner[i] == '\\') ++i;
    else if (inner[i] == '"') break;
  }
  if (i >= inner.size()) return std::nullopt;
  Json name = Json::parse(inner.substr(0, i + 1), nullptr, false);
  if (!name.is_string()) return std::nullopt;
  Trigger trigger{name.get<std::string>(), Json()};
  const std::string rest = inner.substr(i + 1);
  if (!rest.empty()) {
    if (rest[0] != ',') return std::nullopt;
    // A comma with nothing valid after it gives a discarded value and no trigger; without a comma
    // userInfo stays null.
    trigger.userInfo = Json::parse(rest.substr(1), nullptr, false);
    if (trigger.userInfo.is_discarded()) return std::nullopt;
  }
  return trigger;
}

std::optional<std::string> BridgePageScript::answer(const std::string& script) {
  using namespace bridge_page_script_detail;
  if (script == QMJSBridge::kReadyScript) return hasBridge ? "true" : "false";
  if (!hasBridge) return std::nullopt;
  if (script == QMJSBridge::kSetDeviceScript) {
    device = "ios";
    return "";
  }
  if (auto trigger = parseTrigger(script)) {
    triggers.push_back(*trigger);
    return "";
  }
  if (startsWith(script, kPopPrefix)) {
    const std::string id = script.substr(std::string(kPopPrefix).size());
    const int number = std::atoi(id.c_str());
    auto found = outbox_.find(number);
    // atoi stops at the first non-digit, so the text is rebuilt and compared: "7)" fetches entry
    // 7, while "07)" and "7x)" get the empty answer.
    if (found == outbox_.end() || id != std::to_string(number) + ")") return "";
    std::string text = jsonCompact(found->second);
    outbox_.erase(found);
    return text;
  }
  return std::nullopt;
}

void BridgePageScript::unload() {
  hasBridge = false;
  outbox_.clear();
}
