#include "platform/ui/UIWebView.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/NetError.h"
#include "platform/net/RedirectPolicy.h"
#include "platform/ui/UIScrollView.h"

namespace {

constexpr int kNoPermissionsToReadFile = -1102;
constexpr int kFileDoesNotExist = -1100;

UIWebView::PageHostFactory& hostFactory() {
  static UIWebView::PageHostFactory factory;
  return factory;
}

// Pages run nowhere: every script answers nothing.
class SilentPageHost : public UIWebPageHost {
 public:
  std::string evaluateScript(UIWebView&, const std::string&) override { return ""; }
};

std::string filePath(const std::string& url) {
  std::string rest = url.substr(url.find(':') + 1);
  if (rest.rfind("//", 0) == 0) rest = rest.substr(2);
  auto slash = rest.find('/');  // drop a host part ("file://localhost/...")
  rest = slash == std::string::npos ? "" : rest.substr(slash);
  auto end = rest.find_first_of("?#");
  return end == std::string::npos ? rest : rest.substr(0, end);
}

std::string folderOf(const std::string& path) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(path, ec);
  if (ec) return "";
  return std::filesystem::is_directory(p, ec) ? p.string() : p.parent_path().string();
}

}  // namespace

struct UIWebView::Load {
  long generation = 0;
  HttpCancelToken cancel;
};

namespace {

// As many server redirects as one load follows.
constexpr int kMaxRedirectHops = 8;

}  // namespace

UIWebView::UIWebView() : UIWebView(CGRectZero) {}

UIWebView::UIWebView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::whiteColor());
  scrollView_ = std::make_shared<UIScrollView>(bounds());
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
}

UIWebView::~UIWebView() { cancelRunning(false); }

void UIWebView::install() {
  if (scrollView_->superview() != this) {
    scrollView_->setFrame(bounds());
    addSubview(scrollView_);
  }
}

void UIWebView::setPageHostFactory(PageHostFactory factory) { hostFactory() = std::move(factory); }

const std::shared_ptr<UIWebPageHost>& UIWebView::pageHost() {
  if (!host_) {
    if (hostFactory()) host_ = hostFactory()(*this);
    if (!host_) host_ = std::make_shared<SilentPageHost>();
  }
  return host_;
}

std::string UIWebView::userAgent() {
  if (auto agent = NSUserDefaults::standardUserDefaults().stringForKey(kUserAgentDefaultsKey); agent && !agent->empty()) {
    return *agent;
  }
  return HttpClient::defaultUserAgent();
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
  auto keep = sharedView();
  return pageHost()->evaluateScript(*this, script);
}

void UIWebView::loadRequest(const NSURLRequest& request) { navigate(request, UIWebViewNavigationTypeOther, false); }

void UIWebView::pageDidRefuseNetworkLoad(const std::string& address) {
  refusedLoads_.push_back(address);
  if (auto d = delegate()) d->webViewDidRefuseNetworkLoad(*this, address);
}

bool UIWebView::pageDidRequestNavigation(const NSURLRequest& request, UIWebViewNavigationType type, bool mainFrame) {
  if (!mainFrame) {
    auto d = delegate();
    return !d || d->shouldStartLoadWithRequest(*this, request, type);
  }
  return navigate(request, type, true);
}

void UIWebView::reload() {
  if (index_ >= 0) navigate(history_[index_], UIWebViewNavigationTypeReload, false);
}

void UIWebView::goBack() {
  if (!canGoBack()) return;
  pendingIndex_ = index_ - 1;
  navigate(history_[index_ - 1], UIWebViewNavigationTypeBackForward, false);
}

void UIWebView::goForward() {
  if (!canGoForward()) return;
  pendingIndex_ = index_ + 1;
  navigate(history_[index_ + 1], UIWebViewNavigationTypeBackForward, false);
}

bool UIWebView::fileAllowed(const std::string& path) const {
  if (fileRoot_.empty()) return true;
  std::error_code ec;
  std::string p = std::filesystem::weakly_canonical(path, ec).string();
  return !ec && (p == fileRoot_ || p.rfind(fileRoot_ + "/", 0) == 0);
}

bool UIWebView::navigate(const NSURLRequest& request, UIWebViewNavigationType type, bool fromPage) {
  auto keep = sharedView();
  install();
  if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, request, type)) return false;
  const std::string scheme = request.scheme();
  if (scheme == "http" || scheme == "https") {
    startHttpLoad(request, type);
  } else if (scheme == "about") {
    startLocalLoad(request, type, UIWebDocument{request.URL, 0, "text/html", ""});
  } else if (scheme == "file") {
    const std::string path = filePath(request.URL);
    if (fromPage && !fileAllowed(path)) {
      Log::warning("UIWebView: a page may not read files outside its folder");
      cancelRunning(true);
      const long generation = ++generation_;
      RunLoop::main().post([weak = std::weak_ptr<UIResponder>(weak_from_this()), generation] {
        if (auto self = weak.lock())
          static_cast<UIWebView*>(self.get())->fail(generation, NSError{NSError::kURLErrorDomain,
                                                                        kNoPermissionsToReadFile, "no permission"});
      });
      return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!fromPage) fileRoot_ = folderOf(path);
    if (!in) {
      cancelRunning(true);
      const long generation = ++generation_;
      RunLoop::main().post([weak = std::weak_ptr<UIResponder>(weak_from_this()), generation] {
        if (auto self = weak.lock())
          static_cast<UIWebView*>(self.get())->fail(generation,
                                                    NSError{NSError::kURLErrorDomain, kFileDoesNotExist, "no file"});
      });
      return true;
    }
    std::ostringstream body;
    body << in.rdbuf();
    startLocalLoad(request, type, UIWebDocument{request.URL, 0, "text/html", body.str()});
  } else {
    // Custom schemes belong to the delegate; nothing goes out.
    cancelRunning(true);
    auto d = delegate();
    if (d) d->didFailLoadWithError(*this, NSError{NSError::kURLErrorDomain, NetError::kUnsupportedURL,
                                                  "unsupported URL"});
  }
  return true;
}

void UIWebView::cancelRunning(bool report) {
  if (!running_) return;
  running_->cancel.cancel();
  running_.reset();
  ++generation_;
  const bool wasLoading = loading_;
  loading_ = false;
  if (report && wasLoading) {
    if (auto d = delegate()) d->didFailLoadWithError(*this, NSError{NSError::kURLErrorDomain, NetError::kCancelled, "cancelled"});
  }
}

void UIWebView::stopLoading() { cancelRunning(true); }

void UIWebView::startHttpLoad(const NSURLRequest& request, UIWebViewNavigationType type) {
  cancelRunning(true);
  request_ = request;
  loading_ = true;
  running_ = std::make_shared<Load>();
  running_->generation = ++generation_;
  if (auto d = delegate()) d->webViewDidStartLoad(*this);
  if (!running_) return;  // the delegate stopped it
  sendHttp(request, type, 0);
}

void UIWebView::sendHttp(const NSURLRequest& request, UIWebViewNavigationType type, int hops) {
  HttpRequest http(request.URL, request.HTTPMethod);
  // Server redirects are the view's own: each goes to the delegate first.
  http.setMaxRedirects(0);
  for (auto& [name, value] : request.headerFields) http.setHeader(name, value);
  if (request.valueForHTTPHeaderField("User-Agent").empty()) http.setUserAgent(userAgent());
  if (request.cachePolicy == NSURLRequestReloadIgnoringLocalCacheData) http.setHeader("Cache-Control", "no-cache");
  if (!request.HTTPBody.empty()) {
    std::string type = request.valueForHTTPHeaderField("Content-Type");
    http.setBody(request.HTTPBody, type.empty() ? "application/x-www-form-urlencoded" : type);
  }
  if (request.timeoutInterval > 0) http.setTimeout(request.timeoutInterval);

  const long generation = running_->generation;
  std::weak_ptr<UIResponder> weak = weak_from_this();
  // sendAsync completes on the main queue; the client's token cancels the transfer.
  HttpCancelToken transfer = HttpClient::shared().sendAsync(http, [weak, generation, request, type, hops](HttpResponse r) {
    auto self = weak.lock();
    if (!self) return;
    auto* view = static_cast<UIWebView*>(self.get());
    if (r.failed()) {
      view->fail(generation, NSError{NSError::kURLErrorDomain, r.errorCode, r.errorMessage});
      return;
    }
    if (RedirectPolicy::isRedirect(r)) {
      view->followRedirect(generation, request, type, hops, r);
      return;
    }
    view->finish(generation, request, type, UIWebDocument{r.url.empty() ? request.URL : r.url, r.statusCode,
                                                           r.mimeType(), r.bodyText()});
  });
  running_->cancel = transfer;
}

void UIWebView::followRedirect(long generation, const NSURLRequest& request, UIWebViewNavigationType type, int hops,
                               const HttpResponse& answer) {
  if (generation != generation_) return;
  auto keep = sharedView();
  const auto from = HttpUrl::parse(request.URL);
  const auto to = from ? from->resolve(answer.headers.value("Location")) : std::nullopt;
  int refused = NetError::kNone;
  if (hops >= kMaxRedirectHops) {
    refused = NetError::kHTTPTooManyRedirects;
  } else if (!to) {
    refused = NetError::kUnsupportedURL;
  } else {
    refused = RedirectPolicy::check(*from, *to);
  }
  if (refused != NetError::kNone) {
    fail(generation, NSError{NSError::kURLErrorDomain, refused, NetError::description(refused)});
    return;
  }
  NSURLRequest next = request;
  next.URL = to->text;
  next.HTTPMethod = RedirectPolicy::methodAfter(answer.statusCode, request.HTTPMethod);
  if (next.HTTPMethod != request.HTTPMethod) {
    next.HTTPBody.clear();
    std::erase_if(next.headerFields, [](const auto& field) { return field.first == "Content-Type"; });
  }
  // A refused redirect ends the load, as a stopped one does.
  if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, next, type)) {
    cancelRunning(true);
    return;
  }
  if (generation != generation_) return;  // the delegate started another load
  request_ = next;
  sendHttp(next, type, hops + 1);
}

void UIWebView::startLocalLoad(const NSURLRequest& request, UIWebViewNavigationType type, UIWebDocument document) {
  cancelRunning(true);
  request_ = request;
  loading_ = true;
  running_ = std::make_shared<Load>();
  running_->generation = ++generation_;
  const long generation = running_->generation;
  std::weak_ptr<UIResponder> weak = weak_from_this();
  // Like a network load, the callbacks come on a later turn of the run loop.
  RunLoop::main().post([weak, generation, request, type, document] {
    auto self = weak.lock();
    if (!self) return;
    auto* view = static_cast<UIWebView*>(self.get());
    if (generation != view->generation_) return;
    if (auto d = view->delegate()) d->webViewDidStartLoad(*view);
    view->finish(generation, request, type, document);
  });
}

void UIWebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  auto keep = sharedView();
  install();
  NSURLRequest request = NSURLRequest::requestWithURL(baseURL.empty() ? "about:blank" : baseURL);
  if (request.scheme() == "file") fileRoot_ = folderOf(filePath(request.URL));
  startLocalLoad(request, UIWebViewNavigationTypeOther, UIWebDocument{request.URL, 0, "text/html", html});
}

void UIWebView::finish(long generation, const NSURLRequest& request, UIWebViewNavigationType type,
                       UIWebDocument document) {
  if (generation != generation_) return;
  auto keep = sharedView();
  running_.reset();
  if (type == UIWebViewNavigationTypeBackForward && pendingIndex_ >= 0 &&
      pendingIndex_ < static_cast<long>(history_.size())) {
    index_ = pendingIndex_;
  } else if (type != UIWebViewNavigationTypeReload || index_ < 0) {
    if (index_ + 1 < static_cast<long>(history_.size())) history_.resize(static_cast<size_t>(index_ + 1));
    history_.push_back(request);
    index_ = static_cast<long>(history_.size()) - 1;
  }
  pendingIndex_ = -1;
  auto& host = pageHost();
  if (!document_.url.empty()) host->documentWillUnload(*this);
  document_ = std::move(document);
  host->documentDidLoad(*this, document_);
  loading_ = false;
  if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void UIWebView::fail(long generation, const NSError& error) {
  if (generation != generation_) return;
  auto keep = sharedView();
  running_.reset();
  loading_ = false;
  if (error.code != NetError::kCancelled) pageHost()->documentDidFail(*this, error);
  if (auto d = delegate()) d->didFailLoadWithError(*this, error);
}
