/*
 * Turns a card's HTML and script into a full page and loads it into the web view. loadContent
 * reads the template from the bundle, pageText checks it and fills its placeholders, and the
 * result is loaded with the course service address as its base. Apart from that, the view answers
 * load questions as its own delegate until setDelegate names another object, asking the delegate
 * kept in myDelegate_ first.
 */
#include "app/course/screens/pages/CourseWebView.h"

#include <fstream>
#include <iterator>

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/service/CourseApi.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Format.h"
#include "platform/core/NSBundle.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIViewController.h"

std::shared_ptr<CourseWebView> CourseWebView::create(CGRect frame) {
  auto view = std::make_shared<CourseWebView>(frame);
  // This can't be done in the constructor, because no shared pointer to the view exists until
  // make_shared has returned.
  view->setDelegate(std::static_pointer_cast<UIWebViewDelegate>(view));
  return view;
}

CourseWebView::CourseWebView(CGRect frame) : UIWebView(frame) {}

// The search moves on by two characters, so the one after a percent sign is not read again: "%%@"
// is an escaped percent followed by a plain "@" and counts as no placeholder. A lone "%" at the
// very end, as in "100%", makes the text unfit.
bool CourseWebView::templateIsFit(const std::string& templateText) {
  int placeholders = 0;
  for (size_t at = templateText.find('%'); at != std::string::npos; at = templateText.find('%', at + 2)) {
    if (at + 1 >= templateText.size()) return false;
    const char next = templateText[at + 1];
    if (next == '@') {
      ++placeholders;
    } else if (next != '%') {
      return false;
    }
  }
  return placeholders == kTemplatePlaceholders;
}

std::string CourseWebView::parentDomain(const std::string& address) {
  const size_t scheme = address.find("://");
  const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t dot = address.find('.', hostStart);
  const size_t slash = address.find('/', hostStart);
  if (dot == std::string::npos || (slash != std::string::npos && dot > slash)) return address.substr(hostStart);
  return address.substr(dot + 1);
}

std::optional<std::string> CourseWebView::pageText(const std::string& templateText, const std::string& html,
                                                   const std::string& script) {
  if (!templateIsFit(templateText)) return std::nullopt;
  const std::string domain = CourseApi::getMoocDomain();
  const std::string today = DateFormatter::format(Clock::nowSeconds(), "yyyyMMdd");
  // The arguments must stay in the order of the template's placeholders, since nothing but their
  // position ties them together. The date is worked out once, so its three uses agree even around
  // midnight.
  return stringWithFormat(templateText, domain, parentDomain(domain), script, today, today, today,
                          CourseUserAndFacilityConfig::getUserId().value_or(""), html);
}

bool CourseWebView::loadContent(const std::string& html, const std::string& script) {
  const std::string path = NSBundle::mainBundle().pathForResource(kTemplateName, kTemplateType);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return false;
  const std::string templateText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto page = pageText(templateText, html, script);
  if (!page) return false;
  loadHTMLString(*page, CourseApi::getMoocDomain());
  return true;
}

void CourseWebView::setMyDelegate(std::shared_ptr<UIWebViewDelegate> delegate) {
  // The lock covers just the exchange of the pointer. myDelegate() returns its own shared pointer,
  // which keeps the delegate alive while it is being called outside the lock.
  std::lock_guard<std::mutex> guard(delegateMutex_);
  myDelegate_ = std::move(delegate);
}

std::shared_ptr<UIWebViewDelegate> CourseWebView::myDelegate() const {
  std::lock_guard<std::mutex> guard(delegateMutex_);
  return myDelegate_;
}

UIViewController* CourseWebView::viewController() const {
  // The next responder of a controller's root view is that controller, while other views answer
  // with their superview, so the first match is the nearest controller above this view.
  for (UIView* view = superview(); view; view = view->superview()) {
    if (auto* controller = dynamic_cast<UIViewController*>(view->nextResponder())) return controller;
  }
  return nullptr;
}

bool CourseWebView::shouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                               UIWebViewNavigationType type) {
  // The comparison with this keeps the view from calling itself without end when it has been set
  // as its own myDelegate. A refusal here also stops a tapped link from reaching the system's
  // opener.
  if (auto mine = myDelegate(); mine && mine.get() != this &&
                                !mine->shouldStartLoadWithRequest(webView, request, type))
    return false;
  if (type == UIWebViewNavigationTypeLinkClicked) {
    SystemOpener::shared().open(request.URL);  // one argument, never a shell
    return false;
  }
  return true;
}

void CourseWebView::webViewDidFinishLoad(UIWebView& webView) {
  if (auto mine = myDelegate(); mine && mine.get() != this) mine->webViewDidFinishLoad(webView);
}
