#include "app/webapp/screens/QMJSBridge.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace qm_js_bridge_detail {

const std::vector<QMJSBridge::Event> kNoEvents;

// U+2028 and U+2029 end a line in older script engines, even inside a string.
std::string escapeLineSeparators(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) == 0xE2 && i + 2 < text.size() &&
        static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace qm_js_bridge_detail

std::shared_ptr<QMJSBridge> QMJSBridge::jsBridgeWithDelegate(std::weak_ptr<QMJSBridgeDelegate> delegate) {
  auto bridge = std::make_shared<QMJSBridge>();
  bridge->setDelegate(std::move(delegate));
  return bridge;
}

QMJSBridge::QMJSBridge() = default;
QMJSBridge::~QMJSBridge() = default;

std::string QMJSBridge::scriptString(const std::string& text) { return scriptJson(Json(text)); }

std::string QMJSBridge::scriptJson(const Json& value) {
  return qm_js_bridge_detail::escapeLineSeparators(jsonCompact(value));
}

std::string QMJSBridge::triggerScript(const std::string& name, const Json& userInfo) {
  if (userInfo.is_null()) return "jsBridge.trigger(" + scriptString(name) + ")";
  return "jsBridge.trigger(" + scriptString(name) + "," + scriptJson(userInfo) + ")";
}

QMJSBridge::Queue& QMJSBridge::queueFor(UIWebView& webView) {
  Queue& queue = infoList_[&webView];
  if (queue.view.expired()) {
    queue.events.clear();
    queue.view = webView.weak_from_this();
  }
  return queue;
}

const std::vector<QMJSBridge::Event>& QMJSBridge::notificationQueueForWebView(const UIWebView& webView) const {
  auto found = infoList_.find(&webView);
  if (found == infoList_.end() || found->second.view.expired()) return qm_js_bridge_detail::kNoEvents;
  return found->second.events;
}

bool QMJSBridge::pageIsTrusted(const UIWebView& webView) const { return trust_.isTrusted(webView.mainDocumentURL()); }

bool QMJSBridge::isReadyForWebView(UIWebView& webView) {
  return webView.stringByEvaluatingJavaScriptFromString(kReadyScript) == "true";
}

void QMJSBridge::postNotificationName(const std::string& name, const Json& userInfo, UIWebView& webView) {
  if (pageIsTrusted(webView) && isReadyForWebView(webView)) {
    triggerJSEvent(name, userInfo, webView);
    return;
  }
  queueFor(webView).events.push_back(Event{name, userInfo.is_object() ? userInfo : Json()});
}

void QMJSBridge::triggerJSEvent(const std::string& name, const Json& userInfo, UIWebView& webView) {
  webView.stringByEvaluatingJavaScriptFromString(triggerScript(name, userInfo.is_object() ? userInfo : Json()));
}

void QMJSBridge::dispatchNotification(const std::string& command, UIWebView& webView) {
  if (!pageIsTrusted(webView)) {
    Log::warning("QMJSBridge: " + std::string(kScheme) + " command " + command +
                 " from a page outside the trusted hosts is ignored");
    return;
  }
  if (command == kReadyCommand) {
    webView.stringByEvaluatingJavaScriptFromString(kSetDeviceScript);
    // A copy: a delivered event's script may lead to more posts.
    const std::vector<Event> events = queueFor(webView).events;
    for (const auto& event : events) triggerJSEvent(event.name, event.userInfo, webView);
    return;
  }
  if (qm_js_bridge_detail::startsWith(command, kPostCommand)) {
    auto dash = command.find('-');
    std::string id = dash == std::string::npos ? "" : command.substr(dash + 1);
    if (qm_js_bridge_detail::allDigits(id)) {
      fetchNotificationWithId(id, webView);
      return;
    }
  }
  Log::warning("QMJSBridge: unknown " + std::string(kScheme) + " command: " + command);
}

void QMJSBridge::fetchNotificationWithId(const std::string& notificationId, UIWebView& webView) {
  if (!qm_js_bridge_detail::allDigits(notificationId)) return;
  std::string text = webView.stringByEvaluatingJavaScriptFromString("jsBridge.popNotificationObject(" +
                                                                    notificationId + ")");
  auto parsed = parseJsonLenient(text);
  std::string name;
  Json userInfo;
  if (parsed && parsed->is_object()) {
    auto n = parsed->find("name");
    if (n != parsed->end() && n->is_string()) name = n->get<std::string>();
    auto info = parsed->find("userInfo");
    if (info != parsed->end() && info->is_object()) userInfo = *info;
  }
  if (auto d = delegate()) d->didReceivedNotificationName(*this, name, userInfo, webView);
}

bool QMJSBridge::shouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                            UIWebViewNavigationType type) {
  if (request.scheme() == kScheme) {
    dispatchNotification(request.host(), webView);
    return false;
  }
  auto d = delegate();
  return d ? d->shouldStartLoadWithRequest(webView, request, type) : true;
}

void QMJSBridge::webViewDidStartLoad(UIWebView& webView) {
  if (auto d = delegate()) d->webViewDidStartLoad(webView);
}

void QMJSBridge::webViewDidFinishLoad(UIWebView& webView) {
  if (auto d = delegate()) d->webViewDidFinishLoad(webView);
}

void QMJSBridge::didFailLoadWithError(UIWebView& webView, const NSError& error) {
  if (auto d = delegate()) d->didFailLoadWithError(webView, error);
}
