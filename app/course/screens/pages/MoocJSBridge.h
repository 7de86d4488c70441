#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/webapp/WebPageTrust.h"
#include "platform/core/Json.h"
#include "platform/ui/UIWebView.h"

class MoocJSBridge;

// The course card page that owns the bridge: page notifications and commands
// arrive as a name and a dictionary (null when none); the web view's load
// callbacks are passed on as a web view's delegate gets them.
class MoocJSBridgeDelegate : public UIWebViewDelegate {
 public:
  virtual void jsBridgeDidReceivedNotificationName(MoocJSBridge& bridge, const std::string& name,
                                                   const Json& userInfo, UIWebView& webView) = 0;
};

// The web view delegate of a course card page. The page speaks by navigating:
// "jsbridge://NotificationReady" and "jsbridge://PostNotificationWithId-<digits>"
// (the notification protocol of the client's page bridge), "nativeapi:" followed
// by a percent-encoded JSON command, and reading links containing "realRead?".
// None of them is loaded. The app speaks by running jsBridge.trigger in the page;
// events for a page that is not ready wait in a queue per web view, which every
// ready signal delivers again (it is never emptied).
//
// Only pages whose main document is on a trusted host (WebPageTrust) are heard;
// texts go into scripts as JSON literals, ids only when all digits. Main thread only.
class MoocJSBridge : public UIWebViewDelegate {
 public:
  static constexpr const char* kNativeApiScheme = "nativeapi";
  static constexpr const char* kBookCommand = "book";
  static constexpr const char* kBookLinkMark = "realRead?";

  struct Event {
    std::string name;
    Json userInfo;  // null: none
  };

  static std::shared_ptr<MoocJSBridge> jsBridgeWithDelegate(std::weak_ptr<MoocJSBridgeDelegate> delegate);
  MoocJSBridge();
  ~MoocJSBridge() override;

  void postNotificationName(const std::string& name, const Json& userInfo, UIWebView& webView);
  bool isReadyForWebView(UIWebView& webView);
  void triggerJSEvent(const std::string& name, const Json& userInfo, UIWebView& webView);
  const std::vector<Event>& notificationQueueForWebView(const UIWebView& webView) const;

  void dispatchNotification(const std::string& host, UIWebView& webView);
  void dispatchNativApiNotification(const std::string& address, UIWebView& webView);
  void dispatchBookNotification(const std::string& address, UIWebView& webView);
  // The page's notification {"name", "userInfo"}; nothing for an id that is not all
  // digits or an answer that is no dictionary.
  std::optional<Json> fetchNotificationWithId(const std::string& notificationId, UIWebView& webView);
  // The first of "video", "workid", "doc", "CLIENT_EXIT_CARDPAGE", "webLoadFinish"
  // found anywhere in the text (letter case counting), else "".
  static std::string attackmentType(const std::string& text);
  static bool readBook(const std::string& address);

  bool shouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                  UIWebViewNavigationType type) override;
  void webViewDidStartLoad(UIWebView& webView) override;
  void webViewDidFinishLoad(UIWebView& webView) override;
  void didFailLoadWithError(UIWebView& webView, const NSError& error) override;

  std::shared_ptr<MoocJSBridgeDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MoocJSBridgeDelegate> delegate) { delegate_ = std::move(delegate); }
  WebPageTrust& trust() { return trust_; }
  // Adds the course service's hosts (the open course's mirror or the settings').
  static void trustCourseHosts(WebPageTrust& trust);
  bool pageIsTrusted(const UIWebView& webView) const;

 private:
  struct Queue {
    std::weak_ptr<UIResponder> view;
    std::vector<Event> events;
  };
  Queue& queueFor(UIWebView& webView);
  void deliver(const std::string& name, const Json& userInfo, UIWebView& webView);

  std::map<const UIWebView*, Queue> infoList_;
  std::weak_ptr<MoocJSBridgeDelegate> delegate_;
  WebPageTrust trust_;
};
