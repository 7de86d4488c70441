#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/webapp/data/WebPageTrust.h"
#include "platform/core/Json.h"
#include "platform/ui/UIWebView.h"

class QMJSBridge;

// The screen that hosts pages talking to the client. The web view's load callbacks
// reach it through the bridge (each optional, as for a web view's delegate); the
// page's notifications through didReceivedNotificationName.
class QMJSBridgeDelegate : public UIWebViewDelegate {
 public:
  // `userInfo` is the page's dictionary, or null when it gave none.
  virtual void didReceivedNotificationName(QMJSBridge& bridge, const std::string& name, const Json& userInfo,
                                           UIWebView& webView) = 0;
};

// The transport between the service's pages and the screen that shows them. The
// page navigates to "jsbridge://NotificationReady" once its script object
// `jsBridge` exists, and to "jsbridge://PostNotificationWithId-<id>" for each
// notification waiting in its outbox; the bridge cancels those navigations and
// answers them. The screen sends events with postNotificationName: at once to a
// ready page, else into the web view's queue, which every later ready signal
// delivers again (the queue is never emptied).
//
// Pages are only listened to while their main document is on a trusted host
// (WebPageTrust: the service hosts of the settings and the start links the screen
// adds); other pages still load, but their bridge messages are dropped with a
// warning and events meant for them wait in the queue. Every text placed into a
// script is a JSON literal, with U+2028 and U+2029 escaped. Main thread only.
class QMJSBridge : public UIWebViewDelegate {
 public:
  static constexpr const char* kScheme = "jsbridge";
  static constexpr const char* kReadyCommand = "NotificationReady";
  static constexpr const char* kPostCommand = "PostNotificationWithId";
  static constexpr const char* kReadyScript = "window['jsBridge']?'true':'false'";
  static constexpr const char* kSetDeviceScript = "jsBridge.setDevice('ios')";

  struct Event {
    std::string name;
    Json userInfo;  // null: none
  };

  static std::shared_ptr<QMJSBridge> jsBridgeWithDelegate(std::weak_ptr<QMJSBridgeDelegate> delegate);
  QMJSBridge();
  ~QMJSBridge() override;

  // The events waiting for the web view's page (empty before the first).
  const std::vector<Event>& notificationQueueForWebView(const UIWebView& webView) const;
  bool isReadyForWebView(UIWebView& webView);
  void postNotificationName(const std::string& name, const Json& userInfo, UIWebView& webView);
  void triggerJSEvent(const std::string& name, const Json& userInfo, UIWebView& webView);
  // A jsbridge command (the address's host part).
  void dispatchNotification(const std::string& command, UIWebView& webView);
  void fetchNotificationWithId(const std::string& notificationId, UIWebView& webView);

  bool shouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                  UIWebViewNavigationType type) override;
  void webViewDidStartLoad(UIWebView& webView) override;
  void webViewDidFinishLoad(UIWebView& webView) override;
  void didFailLoadWithError(UIWebView& webView, const NSError& error) override;

  std::shared_ptr<QMJSBridgeDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QMJSBridgeDelegate> delegate) { delegate_ = std::move(delegate); }

  WebPageTrust& trust() { return trust_; }
  const WebPageTrust& trust() const { return trust_; }
  bool pageIsTrusted(const UIWebView& webView) const;

  // A JSON string literal of the text that is safe inside a script.
  static std::string scriptString(const std::string& text);
  // The compact JSON text of a value, safe inside a script.
  static std::string scriptJson(const Json& value);
  // "jsBridge.trigger(<name>,<json>)", or "jsBridge.trigger(<name>)" without a dictionary.
  static std::string triggerScript(const std::string& name, const Json& userInfo);

 private:
  struct Queue {
    std::weak_ptr<UIResponder> view;  // tells a freed web view from a new one at its address
    std::vector<Event> events;
  };
  Queue& queueFor(UIWebView& webView);

  std::map<const UIWebView*, Queue> infoList_;
  std::weak_ptr<QMJSBridgeDelegate> delegate_;
  WebPageTrust trust_;
};
