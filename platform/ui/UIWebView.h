#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIView.h"

struct HttpResponse;
class UIScrollView;
class UIWebView;

enum UIWebViewNavigationType {
  UIWebViewNavigationTypeLinkClicked, UIWebViewNavigationTypeFormSubmitted, UIWebViewNavigationTypeBackForward,
  UIWebViewNavigationTypeReload, UIWebViewNavigationTypeFormResubmitted, UIWebViewNavigationTypeOther,
};

// Every operation is optional; navigations are allowed unless the delegate refuses.
class UIWebViewDelegate {
 public:
  virtual ~UIWebViewDelegate() = default;
  virtual bool shouldStartLoadWithRequest(UIWebView&, const NSURLRequest&, UIWebViewNavigationType) { return true; }
  virtual void webViewDidStartLoad(UIWebView&) {}
  virtual void webViewDidFinishLoad(UIWebView&) {}
  virtual void didFailLoadWithError(UIWebView&, const NSError&) {}
  // A page kept off the network asked for an http or https resource; it was refused.
  virtual void webViewDidRefuseNetworkLoad(UIWebView&, const std::string& address) { (void)address; }
};

// A document loaded into the main frame.
struct UIWebDocument {
  std::string url;      // the final address (after redirects), or the base address
  int statusCode = 0;   // 0 for documents that did not come over HTTP
  std::string mimeType;
  std::string body;
};

// What runs the pages: it receives each document and answers scripts
// synchronously. Headless, tests script it; a web engine can stand behind it.
// A page starts navigations of its own through UIWebView::pageDidRequestNavigation.
class UIWebPageHost {
 public:
  virtual ~UIWebPageHost() = default;
  virtual void documentDidLoad(UIWebView&, const UIWebDocument&) {}
  virtual void documentWillUnload(UIWebView&) {}
  // A load of the main frame failed (a cancelled one is not reported).
  virtual void documentDidFail(UIWebView&, const NSError&) {}
  // "" when the page has no answer.
  virtual std::string evaluateScript(UIWebView&, const std::string& script) = 0;
};

// A web view. Requests with http or https addresses are sent through the shared
// HTTP client, so they carry the shared cookies and the user agent (the user
// default "UserAgent", else the client's default agent). Every navigation, the
// page's own ones in any frame included, is offered to the delegate first;
// addresses of other schemes ("jsbridge:", "tel:") never reach the network. A
// page loaded from a file reads files only below its own folder. A server's
// redirect is a navigation too: the delegate sees its address before it is
// followed, and a refused one ends the load.
class UIWebView : public UIView {
 public:
  static constexpr const char* kUserAgentDefaultsKey = "UserAgent";
  using PageHostFactory = std::function<std::shared_ptr<UIWebPageHost>(UIWebView&)>;

  UIWebView();
  explicit UIWebView(CGRect frame);
  ~UIWebView() override;

  std::shared_ptr<UIWebViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIWebViewDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<UIWebPageHost>& pageHost();
  void setPageHost(std::shared_ptr<UIWebPageHost> host) { host_ = std::move(host); }
  // Makes the page host of every web view that has none yet (tests, the desktop).
  static void setPageHostFactory(PageHostFactory factory);

  void loadRequest(const NSURLRequest& request);
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  void reload();
  void stopLoading();
  bool isLoading() const { return loading_; }
  bool canGoBack() const { return index_ > 0; }
  bool canGoForward() const { return index_ + 1 < static_cast<long>(history_.size()); }
  void goBack();
  void goForward();
  // The request shown (or being loaded).
  const NSURLRequest& request() const { return request_; }
  // The address of the document in the main frame ("" before the first one).
  const std::string& mainDocumentURL() const { return document_.url; }
  const UIWebDocument& document() const { return document_; }

  std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
  // A page's navigation in its main frame or a sub-frame: offered to the delegate;
  // an allowed main-frame navigation loads. Answers whether it was allowed.
  bool pageDidRequestNavigation(const NSURLRequest& request, UIWebViewNavigationType type, bool mainFrame = true);

  UIScrollView* scrollView() const { return scrollView_.get(); }
  // Room above the document for native views in the scroll view (a header at its
  // top): the document starts that far down and those views scroll with the page.
  // Page hosts read it at each load.
  CGFloat documentTopInset() const { return documentTopInset_; }
  void setDocumentTopInset(CGFloat inset) { documentTopInset_ = inset; }
  bool scalesPageToFit() const { return scalesPageToFit_; }
  void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }
  bool keyboardDisplayRequiresUserAction() const { return keyboardNeedsUser_; }
  void setKeyboardDisplayRequiresUserAction(bool on) { keyboardNeedsUser_ = on; }
  bool allowsInlineMediaPlayback() const { return inlineMedia_; }
  void setAllowsInlineMediaPlayback(bool on) { inlineMedia_ = on; }
  bool mediaPlaybackRequiresUserAction() const { return mediaNeedsUser_; }
  void setMediaPlaybackRequiresUserAction(bool on) { mediaNeedsUser_ = on; }
  unsigned dataDetectorTypes() const { return dataDetectors_; }
  void setDataDetectorTypes(unsigned types) { dataDetectors_ = types; }

  // Kept off the network: the documents handed to the page still load, but what
  // the page asks for itself over http or https (images, styles, scripts, frames,
  // fetches) is refused before any connection and reported to the delegate;
  // file:, data: and the client's own schemes pass. Takes effect with the next load.
  bool keepsOffNetwork() const { return offNetwork_; }
  void setKeepsOffNetwork(bool on) { offNetwork_ = on; }
  // The engine refused a network load of the page: kept and told to the delegate.
  void pageDidRefuseNetworkLoad(const std::string& address);
  const std::vector<std::string>& refusedNetworkLoads() const { return refusedLoads_; }

  // The agent page loads send.
  static std::string userAgent();

 private:
  struct Load;
  bool navigate(const NSURLRequest& request, UIWebViewNavigationType type, bool fromPage);
  void startHttpLoad(const NSURLRequest& request, UIWebViewNavigationType type);
  void sendHttp(const NSURLRequest& request, UIWebViewNavigationType type, int hops);
  void followRedirect(long generation, const NSURLRequest& request, UIWebViewNavigationType type, int hops,
                      const HttpResponse& answer);
  void startLocalLoad(const NSURLRequest& request, UIWebViewNavigationType type, UIWebDocument document);
  void finish(long generation, const NSURLRequest& request, UIWebViewNavigationType type, UIWebDocument document);
  void fail(long generation, const NSError& error);
  bool fileAllowed(const std::string& path) const;
  void cancelRunning(bool report);
  void install();

  std::weak_ptr<UIWebViewDelegate> delegate_;
  std::shared_ptr<UIWebPageHost> host_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<Load> running_;
  NSURLRequest request_;
  UIWebDocument document_;
  std::vector<NSURLRequest> history_;
  long index_ = -1;
  long pendingIndex_ = -1;  // the history entry a back or forward load goes to
  long generation_ = 0;
  std::string fileRoot_;
  std::vector<std::string> refusedLoads_;
  bool offNetwork_ = false;
  unsigned dataDetectors_ = 0;
  CGFloat documentTopInset_ = 0;
  bool loading_ = false;
  bool scalesPageToFit_ = false;
  bool keyboardNeedsUser_ = true;
  bool inlineMedia_ = false;
  bool mediaNeedsUser_ = true;
};
