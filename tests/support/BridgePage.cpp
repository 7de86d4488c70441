/*
 * Plays the web page behind a UIWebView: evaluateScript records and answers what the client runs,
 * and navigate carries messages the other way as jsbridge requests. A notification goes out in two
 * steps: post stores it and announces only its id, then the client's pop script fetches the body
 * and removes it. Triggers, pops and the device script take effect only while hasBridge is set.
 * BridgePages makes and keeps a page for each new web view.
 */
#include "tests/support/BridgePage.h"

#include "platform/ui/NSURLRequest.h"

namespace bridge_page_detail {

constexpr const char* kTriggerPrefix = "jsBridge.trigger(";
constexpr const char* kPopPrefix = "jsBridge.popNotificationObject(";

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Matches the bare lowercase tags only; a missing opening or closing tag gives an empty title.
std::string titleOf(const std::string& body) {
  auto start = body.find("<title>");
  if (start == std::string::npos) return "";
  start += 7;
  auto end = body.find("</title>", start);
  return end == std::string::npos ? "" : body.substr(start, end - start);
}

}  // namespace bridge_page_detail

bool BridgePage::navigate(const std::string& command) {
  // With no web view nothing can refuse the request, so it counts as allowed.
  if (!webView_) return true;
  return webView_->pageDidRequestNavigation(NSURLRequest::requestWithURL("jsbridge://" + command),
                                            UIWebViewNavigationTypeOther);
}

bool BridgePage::signalReady() {
  // Set before navigating, so that scripts the client evaluates while handling the request already
  // find the bridge.
  hasBridge = true;
  return navigate("NotificationReady");
}

int BridgePage::post(const std::string& name, const Json& userInfo) {
  const int id = nextId_++;
  Json entry = {{"name", name}};
  if (!userInfo.is_null()) entry["userInfo"] = userInfo;
  // Stored before the navigation, since the client may pop this id while still handling it.
  outbox_[id] = entry;
  navigate("PostNotificationWithId-" + std::to_string(id));
  return id;
}

std::vector<std::string> BridgePage::triggerNames() const {
  std::vector<std::string> names;
  for (const auto& t : triggers) names.push_back(t.name);
  return names;
}

std::vector<std::string> BridgePage::pageScripts() const {
  std::vector<std::string> out;
  for (const auto& s : scripts) {
    if (s == "window['jsBridge']?'true':'false'" || s == "jsBridge.setDevice('ios')" || s == "document.title;" ||
        bridge_page_detail::startsWith(s, bridge_page_detail::kTriggerPrefix) ||
        bridge_page_detail::startsWith(s, bridge_page_detail::kPopPrefix))
      continue;
    out.push_back(s);
  }
  return out;
}

void BridgePage::documentDidLoad(UIWebView& webView, const UIWebDocument& document) {
  webView_ = &webView;
  documents.push_back(document);
  // Each load starts over: unless bridgeOnLoad is set, the page must signal ready again.
  hasBridge = bridgeOnLoad;
}

void BridgePage::documentWillUnload(UIWebView&) { hasBridge = false; }

// For example, jsBridge.trigger("A",{"x":1}) gives the name A and userInfo {"x":1}; without a
// second argument userInfo stays null.
std::optional<BridgePage::Trigger> BridgePage::parseTrigger(const std::string& script) {
  using bridge_page_detail::kTriggerPrefix;
  if (!bridge_page_detail::startsWith(script, kTriggerPrefix) || script.back() != ')') return std::nullopt;
  const std::string inner = script.substr(std::string(kTriggerPrefix).size(),
                                          script.size() - std::string(kTriggerPrefix).size() - 1);
  // The name is a JSON string literal: find its closing quote.
  if (inner.empty() || inner[0] != '"') return std::nullopt;
  size_t i = 1;
  for (; i < inner.size(); ++i) {
    // Skips the escaped character, so in "a\"b" the scan passes the quote at index 3 and stops at
    // index 5.
    if (inner[i] == '\\') ++i;
    else if (inner[i] == '"') break;
  }
  if (i >= inner.size()) return std::nullopt;
  // Parsing without exceptions: bad JSON comes back as a discarded value, which is not a string.
  Json name = Json::parse(inner.substr(0, i + 1), nullptr, false);
  if (!name.is_string()) return std::nullopt;
  Trigger trigger{name.get<std::string>(), Json()};
  const std::string rest = inner.substr(i + 1);
  if (!rest.empty()) {
    if (rest[0] != ',') return std::nullopt;
    trigger.userInfo = Json::parse(rest.substr(1), nullptr, false);
    if (trigger.userInfo.is_discarded()) return std::nullopt;
  }
  return trigger;
}

std::string BridgePage::evaluateScript(UIWebView&, const std::string& script) {
  scripts.push_back(script);
  if (script == "window['jsBridge']?'true':'false'") return hasBridge ? "true" : "false";
  if (script == "document.title;") return documents.empty() ? "" : bridge_page_detail::titleOf(documents.back().body);
  // Before the bridge exists, its scripts are looked up in answers like others and record no
  // trigger.
  if (!hasBridge) {
    auto found = answers.find(script);
    return found == answers.end() ? "" : found->second;
  }
  if (script == "jsBridge.setDevice('ios')") {
    device = "ios";
    return "";
  }
  if (auto trigger = parseTrigger(script)) {
    triggers.push_back(*trigger);
    return "";
  }
  if (bridge_page_detail::startsWith(script, bridge_page_detail::kPopPrefix)) {
    const std::string id = script.substr(std::string(bridge_page_detail::kPopPrefix).size());
    int number = std::atoi(id.c_str());
    auto found = outbox_.find(number);
    // For pop script id 7 the rest is "7)"; comparing the whole text rejects "07)" or trailing
    // characters that atoi would let through.
    if (found == outbox_.end() || id != std::to_string(number) + ")") return "";
    // Serialized before the erase, which invalidates the iterator.
    std::string text = jsonCompact(found->second);
    outbox_.erase(found);
    return text;
  }
  auto found = answers.find(script);
  return found == answers.end() ? "" : found->second;
}

BridgePages::BridgePages() {
  UIWebView::setPageHostFactory([this](UIWebView& webView) {
    auto page = std::make_shared<BridgePage>(&webView);
    page->bridgeOnLoad = bridgeOnLoad;
    // Shared ownership keeps a page's records readable after its web view is gone.
    pages_.push_back(page);
    return page;
  });
}

// The factory captures this object, so it must not outlive it.
BridgePages::~BridgePages() { UIWebView::setPageHostFactory({}); }

BridgePage* BridgePages::pageOf(const UIWebView& webView) const {
  // The newest first: a freed web view's address may be taken by a new one.
  for (auto it = pages_.rbegin(); it != pages_.rend(); ++it)
    if ((*it)->webView() == &webView) return it->get();
  return nullptr;
}
