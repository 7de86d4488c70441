#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/webapp/screens/PlainBridgePage.h"
#include "platform/core/Json.h"
#include "platform/ui/UIWebView.h"

// A page that speaks the page side of the client's page bridge, scripted by a test:
// its script object (present once the test says the page script has run), the
// outbox of notifications the page posts, and a record of every script the client
// evaluates, with the events it triggers parsed. "document.title;" answers the
// <title> of the loaded document; other scripts answer from `answers`. It is the
// client's fallback page (PlainBridgePage), not drawn unless the test asks (setDraws).
//
//   BridgePages pages;                        // every new web view gets a BridgePage
//   ... the screen loads its page ...
//   BridgePage& page = pages.last();
//   page.signalReady();                       // jsbridge://NotificationReady
//   page.post("CLIENT_EXIT_LEVEL", Json::object());
//   page.script().triggers                    // what the client triggered
class BridgePage : public PlainBridgePage {
 public:
  using Trigger = BridgePageScript::Trigger;

  explicit BridgePage(UIWebView* webView = nullptr, bool bridgeOnLoad = false)
      : PlainBridgePage(Options{bridgeOnLoad, false}), webView_(webView) {
    setDraws(false);
  }

  std::map<std::string, std::string> answers;
  std::vector<std::string> scripts;
  std::vector<UIWebDocument> documents;

  void attach(UIWebView& webView) { webView_ = &webView; }
  UIWebView* webView() const { return webView_; }

  // The page's script has run and tells the client (jsbridge://NotificationReady).
  // Answers whether the navigation was allowed (false: the client took it).
  bool signalReady() { return !webView_ || script().signalReady(*webView_); }
  // Puts a notification into the outbox and tells the client its id. Answers the id.
  int post(const std::string& name, const Json& userInfo) {
    return webView_ ? script().post(*webView_, name, userInfo) : 0;
  }
  // A raw bridge navigation ("jsbridge://" + command).
  bool navigate(const std::string& command) {
    return !webView_ || BridgePageScript::navigate(*webView_, command);
  }
  size_t outboxSize() const { return script().outboxSize(); }
  // The names of the triggered events, in order.
  std::vector<std::string> triggerNames() const {
    std::vector<std::string> names;
    for (const auto& t : script().triggers) names.push_back(t.name);
    return names;
  }
  // Scripts other than the bridge's own (ready check, set device, trigger, pop, title).
  std::vector<std::string> pageScripts() const {
    std::vector<std::string> out;
    for (const auto& s : scripts) {
      if (!BridgePageScript::isBridgeScript(s) && s != "document.title;") out.push_back(s);
    }
    return out;
  }
  static std::optional<Trigger> parseTrigger(const std::string& script) {
    return BridgePageScript::parseTrigger(script);
  }

  void documentDidLoad(UIWebView& webView, const UIWebDocument& document) override {
    webView_ = &webView;
    documents.push_back(document);
    PlainBridgePage::documentDidLoad(webView, document);
  }
  std::string evaluateScript(UIWebView& webView, const std::string& script) override {
    scripts.push_back(script);
    if (std::optional<std::string> answer = this->script().answer(script)) return *answer;
    if (script == "document.title;") return PlainBridgePage::evaluateScript(webView, script);
    auto found = answers.find(script);
    return found == answers.end() ? "" : found->second;
  }

 private:
  UIWebView* webView_ = nullptr;
};

// Installs a page-host factory that gives every new web view its own BridgePage,
// until the object goes.
class BridgePages {
 public:
  BridgePages() {
    UIWebView::setPageHostFactory([this](UIWebView& webView) {
      auto page = std::make_shared<BridgePage>(&webView, bridgeOnLoad);
      page->setDraws(draws);
      pages_.push_back(page);
      return page;
    });
  }
  ~BridgePages() { UIWebView::setPageHostFactory({}); }
  BridgePages(const BridgePages&) = delete;
  BridgePages& operator=(const BridgePages&) = delete;

  bool bridgeOnLoad = false;
  bool draws = false;  // whether new pages draw their documents
  const std::vector<std::shared_ptr<BridgePage>>& pages() const { return pages_; }
  BridgePage& last() const { return *pages_.back(); }
  // The page of a web view; nullptr when it has none of ours.
  BridgePage* pageOf(const UIWebView& webView) const {
    // The newest first: a freed web view's address may be taken by a new one.
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it)
      if ((*it)->webView() == &webView) return it->get();
    return nullptr;
  }

 private:
  std::vector<std::shared_ptr<BridgePage>> pages_;
};
