#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UIWebView.h"

// A page that speaks the page side of the client's page bridge, scripted by a test:
// a `jsBridge` object (present once the test says the page script has run), an
// outbox of notifications the page posts, and a record of every script the client
// evaluates, with the events it triggers parsed. "document.title;" answers the
// <title> of the loaded document; other scripts answer from `answers`.
//
//   BridgePages pages;                        // every new web view gets a BridgePage
//   ... the screen loads its page ...
//   BridgePage& page = pages.last();
//   page.signalReady();                       // jsbridge://NotificationReady
//   page.post("CLIENT_EXIT_LEVEL", Json::object());
class BridgePage : public UIWebPageHost {
 public:
  struct Trigger {
    std::string name;
    Json userInfo;  // null when the script gave none
  };

  explicit BridgePage(UIWebView* webView = nullptr) : webView_(webView) {}

  // Whether a newly loaded document defines `jsBridge` by itself (it still has to
  // signal ready). Off by default: the test decides when the script has run.
  bool bridgeOnLoad = false;
  bool hasBridge = false;
  std::string device;  // from jsBridge.setDevice
  std::map<std::string, std::string> answers;
  std::vector<std::string> scripts;
  std::vector<Trigger> triggers;
  std::vector<UIWebDocument> documents;

  void attach(UIWebView& webView) { webView_ = &webView; }
  UIWebView* webView() const { return webView_; }

  // The page's script has run and tells the client (jsbridge://NotificationReady).
  // Answers whether the navigation was allowed (false: the client took it).
  bool signalReady();
  // Puts a notification into the outbox and tells the client its id. "userInfo"
  // is left out when `userInfo` is null. Answers the id.
  int post(const std::string& name, const Json& userInfo);
  // A raw bridge navigation ("jsbridge://" + command).
  bool navigate(const std::string& command);
  // Outbox entries the client has not fetched.
  size_t outboxSize() const { return outbox_.size(); }
  // The names of the triggered events, in order.
  std::vector<std::string> triggerNames() const;
  // Scripts other than the bridge's own (ready check, set device, trigger, pop, title).
  std::vector<std::string> pageScripts() const;

  void documentDidLoad(UIWebView& webView, const UIWebDocument& document) override;
  void documentWillUnload(UIWebView& webView) override;
  std::string evaluateScript(UIWebView& webView, const std::string& script) override;

  // The parts of a trigger script, or nothing when it is none.
  static std::optional<Trigger> parseTrigger(const std::string& script);

 private:
  UIWebView* webView_ = nullptr;
  std::map<int, Json> outbox_;
  int nextId_ = 1;
};

// Installs a page-host factory that gives every new web view its own BridgePage,
// until the object goes.
class BridgePages {
 public:
  BridgePages();
  ~BridgePages();
  BridgePages(const BridgePages&) = delete;
  BridgePages& operator=(const BridgePages&) = delete;

  bool bridgeOnLoad = false;
  const std::vector<std::shared_ptr<BridgePage>>& pages() const { return pages_; }
  BridgePage& last() const { return *pages_.back(); }
  // The page of a web view; nullptr when it has none of ours.
  BridgePage* pageOf(const UIWebView& webView) const;

 private:
  std::vector<std::shared_ptr<BridgePage>> pages_;
};
