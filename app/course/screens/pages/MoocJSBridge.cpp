/*
 * Stands between a card page and the screen that owns it and carries messages both ways.
 * Navigations of the page come in through shouldStartLoadWithRequest, which checks the page's
 * trust, picks the dispatch method for the kind of address and refuses the load; the dispatch
 * methods turn the address into a name and a dictionary and hand both to the delegate. Messages of
 * the app enter through postNotificationName, which runs them in the page at once or puts them
 * into infoList_ until the page reports that it is ready. The trusted hosts have to be added
 * before the page speaks, or its messages are dropped.
 */
#include "app/course/screens/pages/MoocJSBridge.h"

#include <algorithm>
#include <cctype>

#include "app/course/data/config/CourseConfigUtil.h"
#include "app/course/data/service/CourseApi.h"
#include "app/webapp/screens/QMJSBridge.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "app/foundation/GlobalEncoder.h"

namespace mooc_js_bridge_detail {

// notificationQueueForWebView returns a reference, so the empty answer needs an object that
// outlives the call.
const std::vector<MoocJSBridge::Event> kMoocNoEvents;

// An empty text is refused, although all_of alone would accept it. The parameter is an unsigned
// char because isdigit is undefined for negative values.
bool moocAllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The search goes on from the place of the cut and doesn't step back: taking "ab" out of "aabb"
// leaves "ab", since the new match starts before that place.
std::string moocRemoveAll(std::string text, const std::string& part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

}  // namespace mooc_js_bridge_detail

std::shared_ptr<MoocJSBridge> MoocJSBridge::jsBridgeWithDelegate(std::weak_ptr<MoocJSBridgeDelegate> delegate) {
  auto bridge = std::make_shared<MoocJSBridge>();
  bridge->setDelegate(std::move(delegate));
  return bridge;
}

MoocJSBridge::MoocJSBridge() = default;
MoocJSBridge::~MoocJSBridge() = default;

MoocJSBridge::Queue& MoocJSBridge::queueFor(UIWebView& webView) {
  Queue& queue = infoList_[&webView];
  // Queues are found by the view's address, which a new view can get after an old one is gone. An
  // expired weak pointer shows this, and the old view's events are dropped; a queue that was just
  // created starts expired and is filled in the same way.
  if (queue.view.expired()) {
    queue.events.clear();
    queue.view = webView.weak_from_this();
  }
  return queue;
}

const std::vector<MoocJSBridge::Event>& MoocJSBridge::notificationQueueForWebView(const UIWebView& webView) const {
  // Uses find and not the index operator, so asking about an unknown view adds no entry to the
  // map.
  auto found = infoList_.find(&webView);
  if (found == infoList_.end() || found->second.view.expired()) return mooc_js_bridge_detail::kMoocNoEvents;
  return found->second.events;
}

void MoocJSBridge::trustCourseHosts(WebPageTrust& trust) {
  // The open course's hosts (a mirror's, when it is one), and the build's course
  // service hosts whatever the unit.
  for (const std::string& host : {CourseApi::getMoocDomain(), CourseApi::getCourseDomain(),
                                  CourseApi::getStudyStatisticalDomain(), CourseApi::getStatisticalWebDomain(),
                                  CourseApi::getVeldoAppDomain()})
    if (!host.empty()) trust.addTrustedLink(host + "/");
  // The settings' hosts are added beside the ones above and don't replace them. A missing,
  // non-text or empty value is skipped, because an empty one would register a bare "/".
  if (auto settings = CourseConfigUtil::DictionaryWithKey(CourseApi::kDomainSystemKey, CourseApi::kDomainInfoKey);
      settings && settings->is_object())
    for (const char* key : {CourseApi::kMoocDomainKey, CourseApi::kCourseDomainKey,
                            CourseApi::kStudyStatisticalDomainKey, CourseApi::kStatisticalWebDomainKey,
                            CourseApi::kVeldoAppDomainKey})
      if (auto it = settings->find(key); it != settings->end() && it->is_string() && !it->get<std::string>().empty())
        trust.addTrustedLink(it->get<std::string>() + "/");
}

bool MoocJSBridge::pageIsTrusted(const UIWebView& webView) const {
  // The address of the main document decides, not that of the request being judged.
  return trust_.isTrusted(webView.mainDocumentURL());
}

bool MoocJSBridge::isReadyForWebView(UIWebView& webView) {
  return webView.stringByEvaluatingJavaScriptFromString(QMJSBridge::kReadyScript) == "true";
}

void MoocJSBridge::postNotificationName(const std::string& name, const Json& userInfo, UIWebView& webView) {
  // Trust is tested first, so the ready script is not run in a page outside the trusted hosts. An
  // event for such a page is queued just like one for a page that is still loading.
  if (pageIsTrusted(webView) && isReadyForWebView(webView)) {
    triggerJSEvent(name, userInfo, webView);
    return;
  }
  queueFor(webView).events.push_back(Event{name, userInfo.is_object() ? userInfo : Json()});
}

// Runs the event at once, with no test of trust or readiness; postNotificationName makes both
// tests before it calls this.
void MoocJSBridge::triggerJSEvent(const std::string& name, const Json& userInfo, UIWebView& webView) {
  webView.stringByEvaluatingJavaScriptFromString(
      QMJSBridge::triggerScript(name, userInfo.is_object() ? userInfo : Json()));
}

void MoocJSBridge::deliver(const std::string& name, const Json& userInfo, UIWebView& webView) {
  // The local shared pointer keeps the delegate alive during the call; once the delegate is gone,
  // the message is dropped.
  if (auto d = delegate()) d->jsBridgeDidReceivedNotificationName(*this, name, userInfo, webView);
}

std::string MoocJSBridge::attackmentType(const std::string& text) {
  // The order of the names decides, not their place in the text: one that holds both "doc" and
  // "workid" gives "workid".
  for (const char* name : {"video", "workid", "doc", "CLIENT_EXIT_CARDPAGE", "webLoadFinish"})
    if (text.find(name) != std::string::npos) return name;
  return "";
}

bool MoocJSBridge::readBook(const std::string& address) { return address.find(kBookLinkMark) != std::string::npos; }

void MoocJSBridge::dispatchNativApiNotification(const std::string& address, UIWebView& webView) {
  // A malformed escape leaves the text as it came.
  std::string text = GlobalEncoder::URLDecodedString(address).value_or(address);
  // The prefix is removed after decoding and wherever it occurs, so that what remains can be
  // parsed as JSON.
  text = mooc_js_bridge_detail::moocRemoveAll(text, "nativeapi:");
  Json userInfo;
  // Text that can't be parsed is still delivered, with a null dictionary and whatever name
  // attackmentType finds in it, possibly an empty one.
  if (auto parsed = parseJsonLenient(text)) userInfo = *parsed;
  deliver(attackmentType(text), userInfo, webView);
}

void MoocJSBridge::dispatchBookNotification(const std::string& address, UIWebView& webView) {
  deliver(kBookCommand, Json({{"bookurl", address}}), webView);
}

void MoocJSBridge::dispatchNotification(const std::string& host, UIWebView& webView) {
  if (host == QMJSBridge::kReadyCommand) {
    // The device script runs before the queued events, so their handlers in the page can already
    // rely on it.
    webView.stringByEvaluatingJavaScriptFromString(QMJSBridge::kSetDeviceScript);
    const std::vector<Event> events = queueFor(webView).events;  // a delivery may post more
    for (const auto& event : events) triggerJSEvent(event.name, event.userInfo, webView);
    return;
  }
  // The id is everything after the first "-": "PostNotificationWithId-12" gives "12". With "1-2"
  // as the id the digit test in fetchNotificationWithId fails and nothing is delivered.
  if (host.rfind(QMJSBridge::kPostCommand, 0) == 0 && host.find('-') != std::string::npos) {
    auto notification = fetchNotificationWithId(host.substr(host.find('-') + 1), webView);
    if (notification) {
      std::string name;
      if (auto n = notification->find("name"); n != notification->end() && n->is_string()) name = n->get<std::string>();
      Json userInfo;
      if (auto info = notification->find("userInfo"); info != notification->end() && info->is_object())
        userInfo = *info;
      deliver(name, userInfo, webView);
    }
    return;
  }
  Log::warning("MoocJSBridge: unknown jsbridge host: " + host);
}

std::optional<Json> MoocJSBridge::fetchNotificationWithId(const std::string& notificationId, UIWebView& webView) {
  // The id is put into the script below without quotes, so anything but digits would become part
  // of the code that is run.
  if (!mooc_js_bridge_detail::moocAllDigits(notificationId)) {
    Log::warning("MoocJSBridge: a notification id that is not all digits is ignored");
    return std::nullopt;
  }
  auto parsed = parseJsonLenient(
      webView.stringByEvaluatingJavaScriptFromString("jsBridge.popNotificationObject(" + notificationId + ")"));
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return *parsed;
}

bool MoocJSBridge::shouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                              UIWebViewNavigationType type) {
  const std::string scheme = request.scheme();
  // Reading links count as bridge addresses although their scheme is an ordinary one, so they need
  // a trusted page too.
  const bool bridgeAddress = scheme == kNativeApiScheme || scheme == QMJSBridge::kScheme || readBook(request.URL);
  if (bridgeAddress && !pageIsTrusted(webView)) {
    Log::warning("MoocJSBridge: a " + scheme + " address from a page outside the trusted hosts is ignored");
    return false;
  }
  // The scheme is tested before the reading mark, so a "nativeapi" address that contains
  // "realRead?" is handled as a command and not as a book.
  if (scheme == kNativeApiScheme) {
    dispatchNativApiNotification(request.URL, webView);
    return false;
  }
  if (scheme == QMJSBridge::kScheme) {
    dispatchNotification(request.host(), webView);
    return false;
  }
  if (readBook(request.URL)) {
    dispatchBookNotification(request.URL, webView);
    return false;
  }
  auto d = delegate();
  // Without a delegate, ordinary addresses are allowed to load.
  return d ? d->shouldStartLoadWithRequest(webView, request, type) : true;
}

void MoocJSBridge::webViewDidStartLoad(UIWebView& webView) {
  if (auto d = delegate()) d->webViewDidStartLoad(webView);
}

void MoocJSBridge::webViewDidFinishLoad(UIWebView& webView) {
  if (auto d = delegate()) d->webViewDidFinishLoad(webView);
}

void MoocJSBridge::didFailLoadWithError(UIWebView& webView, const NSError& error) {
  if (auto d = delegate()) d->didFailLoadWithError(webView, error);
}
