/*
 * Shows a news item as a web page and answers the messages its script sends over the bridge.
 * Construction goes through initWithRSSInfo, which makes the shared object first and builds the
 * views after, since the bridge takes a shared pointer to the page. A local load sets a tag; its
 * finish callback uncovers the view, sends the font size and tells the reader. A subscription runs
 * from the script's message through the login check to the folder picker, with the site kept in
 * pendingSite_ until a folder is chosen, and the outcome goes back to the script as a status.
 */
#include "app/news/screens/NewsWebDetailView.h"

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/ResModel.h"
#include "app/resource/data/records/RssSiteNotice.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSBundle.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpUrl.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIColor.h"

namespace {

// The payload comes from the page's script and may not be an object; it then reads as empty text.
std::string newsWebText(const Json& userInfo, const char* key) {
  return userInfo.is_object() ? DictionaryValues::text(userInfo, key) : std::string();
}

// Every occurrence of `from`, compared without regard to ASCII case, becomes `to`.
std::string newsWebReplaceIgnoringCase(const std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern would match at `start` again and again without moving on, and the loop would
  // not end.
  if (from.empty()) return text;
  // ASCII lowercasing keeps the byte length, so an offset found in the lowered copy also fits the
  // original, from which the text between matches is copied with its case intact.
  const std::string lowerText = Strings::asciiLowercase(text);
  const std::string lowerFrom = Strings::asciiLowercase(from);
  std::string result;
  size_t start = 0;
  for (size_t at = lowerText.find(lowerFrom); at != std::string::npos; at = lowerText.find(lowerFrom, start)) {
    result.append(text, start, at - start).append(to);
    start = at + from.size();
  }
  return result.append(text, start, std::string::npos);
}

std::string newsWebBundleFolderUrl() {
  const auto bundle = NSBundle::mainBundle().bundleNamed(NewsWebDetailView::kBundleName);
  if (!bundle) return {};
  return "file://" + bundle->bundlePath() + "/";
}

}  // namespace

std::shared_ptr<NewsWebDetailView> NewsWebDetailView::initWithRSSInfo(const std::shared_ptr<rssNewsInfo>& item,
                                                                      CGRect frame) {
  auto page = std::make_shared<NewsWebDetailView>(frame);
  page->pageNewsInfo_ = item;
  page->baseAddress_ = baseAddressOf(item ? item->newsLink : "");
  page->build();
  return page;
}

NewsWebDetailView::NewsWebDetailView(CGRect frame) : NewsDetailPage(frame) {}

NewsWebDetailView::~NewsWebDetailView() { detach(); }

std::shared_ptr<NewsWebDetailView> NewsWebDetailView::self() {
  return std::static_pointer_cast<NewsWebDetailView>(sharedView());
}

std::string NewsWebDetailView::bridgeScriptAddress() {
  return ServiceHosts::hostForKey("newsApiHost") + "/" + kBridgeScriptFile;
}

// The port is kept when it is not the usual one for the scheme: an https link on 8443 keeps
// ":8443", one on 443 drops it. Any scheme but https is measured against 80.
std::string NewsWebDetailView::baseAddressOf(const std::string& link) {
  const auto url = HttpUrl::parse(link);
  if (!url) return {};
  const int standard = url->scheme == "https" ? 443 : 80;
  return url->scheme + "://" + url->host + (url->port != standard ? ":" + std::to_string(url->port) : "") + "/";
}

// The bare file names resolve against the bundle folder that the offline load passes as its base.
// A script source of "/js/jquery/jquery.js" becomes "jquery-1.7.2.min.js" and is read from there.
std::string NewsWebDetailView::offlineText(const std::string& fullText) {
  std::string text = newsWebReplaceIgnoringCase(fullText, bridgeScriptAddress(), kBridgeScriptFile);
  return newsWebReplaceIgnoringCase(text, kScriptLibraryPath, kScriptLibraryFile);
}

void NewsWebDetailView::build() {
  setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = bounds().size.width;
  const CGFloat h = bounds().size.height;
  webView_ = std::make_shared<UIWebView>(bounds());
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(true);
  // The view stays hidden until a load finishes, so the loading hint stands on a plain white page.
  webView_->setHidden(true);
  // The bridge is the web view's delegate and the page is the bridge's, so both load callbacks and
  // script messages reach the page by way of the bridge.
  jsBridge_ = QMJSBridge::jsBridgeWithDelegate(std::static_pointer_cast<QMJSBridgeDelegate>(self()));
  // A page shown offline from the bundle is heard as a page of its item's host.
  if (pageNewsInfo_) jsBridge_->trust().addOfflineFolder(newsWebBundleFolderUrl(), pageNewsInfo_->newsLink);
  webView_->setDelegate(jsBridge_);
  addSubview(webView_);
  // The box is centred and ends 31 above the bottom edge: a page 320 wide puts it at x = 60.
  messageBox_ = std::make_shared<MessageCenterView>(CGRectMake((w - 200) / 2, h - 91, 200, 60));
  messageBox_->setAlpha(0);
  addSubview(messageBox_);
  showBottomMessage(kLoadingText, true, true);
}

// With `stays` the hint remains until removeMessage() or a later hint; otherwise it goes after two
// seconds. It needs the message box, so build() calls it last.
void NewsWebDetailView::showBottomMessage(const std::string& text, bool spinner, bool stays) {
  messageBox_->setShowIndicator(spinner);
  messageBox_->updateMessage(text);
  messageBox_->setAlpha(1);
  bringSubviewToFront(messageBox_.get());
  if (!stays) messageBox_->dismissAfterDelay(2.0);
}

void NewsWebDetailView::removeMessage() { messageBox_->setAlpha(0); }

void NewsWebDetailView::showMessage(const std::string& text) { showBottomMessage(text, true, true); }
void NewsWebDetailView::dismissMessageWithNoAnimate() { removeMessage(); }
void NewsWebDetailView::displayMessageAtBottom(const std::string& text) { showBottomMessage(text, false, false); }

void NewsWebDetailView::LoadLocalFullTextWithFontSize(int fontSize) {
  fontSize_ = fontSize;
  hasLoadFullText_ = false;
  // Marks a load whose end must be reported. webViewDidFinishLoad clears the tag, so later loads
  // inside the page do not report to the reader again.
  webView_->setTag(kLoadingTag);
  const std::string fullText = pageNewsInfo_ ? pageNewsInfo_->newsFullText : "";
  // Status 0 means no network. Online, the item's own site is the base, so relative links in the
  // text lead there; offline, the bundle folder is.
  if (BaseAppConfigInfo::getCurrentReachabilityStatus() != 0) {
    webView_->loadHTMLString(fullText, baseAddress_);
  } else {
    webView_->loadHTMLString(offlineText(fullText), newsWebBundleFolderUrl());
  }
}

// Sets no loading tag, so a remote load started on its own is uncovered at its end but sends no
// font size and does not call didLoadFullText.
void NewsWebDetailView::LoadRemoteUrlWithFontSize(int fontSize) {
  if (!pageNewsInfo_ || pageNewsInfo_->newsLink.empty()) return;
  fontSize_ = fontSize;
  hasLoadFullText_ = false;
  webView_->loadRequest(NSURLRequest::requestWithURL(pageNewsInfo_->newsLink, NSURLRequestReloadIgnoringLocalCacheData,
                                                     kRemoteTimeout));
}

// An item without full text is skipped and fontSize_ keeps its old value. The size travels as
// text: 18 is sent as {"font": "18"}.
void NewsWebDetailView::setFontSize(int fontSize) {
  if (!pageNewsInfo_ || pageNewsInfo_->newsFullText.empty()) return;
  fontSize_ = fontSize;
  jsBridge_->postNotificationName(kWebTextFont, Json{{"font", std::to_string(fontSize)}}, *webView_);
}

void NewsWebDetailView::loadFullTextFailed() { showBottomMessage(kFailedText, false, false); }

// The destructor calls this too, so a web view or bridge that outlives the page no longer refers
// to it. The null checks cover a page whose build() has not run, and a second call changes
// nothing.
void NewsWebDetailView::detach() {
  if (webView_) webView_->setDelegate({});
  if (jsBridge_) jsBridge_->setDelegate({});
}

void NewsWebDetailView::answer(const std::string& name, const std::string& status) {
  jsBridge_->postNotificationName(name, Json{{"status", status}}, *webView_);
}

void NewsWebDetailView::didReceivedNotificationName(QMJSBridge&, const std::string& name, const Json& userInfo,
                                                    UIWebView&) {
  if (name == kLoginStatus) {
    const auto user = AppState::shared().userInfor();
    // A missing user and any type code other than 1 both count as not logged in.
    answer(kLoginStatus, user && user->userTypeCode == 1 ? "1" : "0");
  } else if (name == kOpenUrl) {
    const std::string type = newsWebText(userInfo, "loadType");
    const std::string address = newsWebText(userInfo, "webUrl");
    if (type == "2") {
      if (!address.empty()) SystemOpener::shared().open(address);  // one argument, no shell
    } else if (type == "1") {
      if (auto reader = delegate_.lock(); reader && !address.empty()) reader->showOrignalWebView(address);
    } else {
      // Any other loadType, a missing one included, loads the item's own link and ignores webUrl.
      LoadRemoteUrlWithFontSize(fontSize_);
    }
  } else if (name == kSubscriptionStatus) {
    const bool subscribed =
        rssSqlite().rssExist(newsWebText(userInfo, "siteUUID"), rssSqlite::kSourceTable, "siteUUID");
    answer(kSubscriptionStatus, subscribed ? "1" : "0");
  } else if (name == kAddSubscription) {
    addSubscription(userInfo);
  }
}

// Maps the script's scribeType to a site type: "5" gives a web reading source whose content holds
// channel, uuid, imgUrl and cataName. With an unlisted scribeType the record keeps its default
// type and the logo is not taken over.
std::shared_ptr<rssSiteInfo> NewsWebDetailView::siteOfSubscription(const Json& userInfo) {
  const std::string uuid = newsWebText(userInfo, "siteUUID");
  const std::string name = newsWebText(userInfo, "siteName");
  if (uuid.empty() || name.empty()) return nullptr;
  auto site = std::make_shared<rssSiteInfo>();
  site->cateIdStr = newsWebText(userInfo, "cataid");
  site->siteUUID = uuid;
  site->siteName = name;
  const std::string scribeType = newsWebText(userInfo, "scribeType");
  const std::string logo = newsWebText(userInfo, "siteLogoURL");
  if (scribeType == "2" || scribeType == "3" || scribeType == "4" || scribeType == "5") {
    site->siteType = scribeType == "2" ? rssSiteInfo::kNewspaper
                     : scribeType == "3" ? rssSiteInfo::kVideo
                     : scribeType == "4" ? rssSiteInfo::kAudioBook
                                         : rssSiteInfo::kWebReading;
    site->siteLogoURL = logo;
  }
  // Types without a layout below are stored with an empty object, "{}", rather than an empty
  // string, so the field still parses as JSON.
  Json content = Json::object();
  if (site->siteType == rssSiteInfo::kNewspaper) {
    content = {{"npName", name}, {"rzid", uuid}, {"cover", site->siteLogoURL}, {"coverUrl", ""}};
  } else if (site->siteType == rssSiteInfo::kWebReading) {
    content = {{"channel", name}, {"uuid", uuid}, {"imgUrl", site->siteLogoURL}, {"cataName", ""}};
  }
  site->jsonContent = content.dump();
  return site;
}

void NewsWebDetailView::addSubscription(const Json& userInfo) {
  auto site = siteOfSubscription(userInfo);
  if (!site) {
    // A description without its id or name stores nothing.
    answer(kSubscriptionStatus, "0");
    showBottomMessage(kSubscribeFailedText, false, false);
    return;
  }
  // The cases are tried in order: a user who may subscribe goes straight to the picker, a login
  // already running gets just a hint, a silent login resumes with the picker, and the last resort
  // asks for a login and drops this request.
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    openFolderPicker(site);
  } else if (FunctionAccessGate::isLoginRunning()) {
    showBottomMessage(FunctionAccessGate::kLoggingInText, true, true);
  } else if (BaseUserConfigInfo::canReLoginSilently()) {
    // The login callback holds the page weakly, so waiting for the login does not keep a closed
    // page alive.
    std::weak_ptr<NewsWebDetailView> weak = self();
    if (!gate_) gate_ = std::make_unique<FunctionAccessGate>(std::static_pointer_cast<FunctionAccessGateHost>(self()));
    gate_->reLogin([weak, site] {
      if (auto page = weak.lock()) page->openFolderPicker(site);
    });
  } else {
    FunctionAccessGate::postLoginRequest(0);
  }
}

void NewsWebDetailView::openFolderPicker(const std::shared_ptr<rssSiteInfo>& site) {
  // The picker reports back a folder id and no site, so the site is remembered here. A new request
  // before the choice replaces the earlier one.
  pendingSite_ = site;
  auto reader = delegate_.lock();
  if (!reader) return;
  reader->customPushStyleShowViewController(
      ScreenMakers::make(MoveToFolderRequest{ResModel(site), 1, std::static_pointer_cast<MoveToFolderViewDelegate>(self())}),
      true);
}

void NewsWebDetailView::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&,
                                                                        int64_t parentFid) {
  auto site = pendingSite_;
  if (!site) return;
  site->parentFid = parentFid;
  rssSqlite store;
  const int64_t lowest = store.getMinOrderInAllRssInfoInTable(rssSqlite::kSourceTable);
  // The new source gets an order below the lowest one stored: -3 leads to -4. INT64_MIN is read as
  // "no order yet" and gives -1, which also avoids an overflow in the subtraction.
  site->siteOrder = (lowest == INT64_MIN ? 0 : lowest) - 1;
  // The existence test comes first and stops the insert, so a source already in the table does not
  // get a second row.
  const bool stored = !store.rssExist(site->siteUUID, rssSqlite::kSourceTable, "siteUUID") &&
                      store.addToRssSiteSubscription(*site);
  if (stored) {
    RssSiteNotice::post(RssSiteNotice::kAdded, site);
    answer(kSubscriptionStatus, "1");
    if (auto reader = delegate_.lock()) reader->didAddSubscription();
    showBottomMessage(kSubscribedText, false, false);
  } else {
    answer(kSubscriptionStatus, "0");
    showBottomMessage(kSubscribeFailedText, false, false);
  }
}

bool NewsWebDetailView::shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType) {
  // The marker is sought in a lowered copy, but the image address is cut from the original to keep
  // its case. The 9 is the length of "imgclick:", so "IMGCLICK:Ab.png" yields "Ab.png". Returning
  // false cancels the navigation, since this is a message and not a page.
  const std::string lower = Strings::asciiLowercase(request.URL);
  const auto at = lower.find("imgclick:");
  if (at == std::string::npos) return true;
  if (auto reader = delegate_.lock()) reader->showImage(request.URL.substr(at + 9));
  return false;
}

void NewsWebDetailView::webViewDidFinishLoad(UIWebView&) {
  removeMessage();
  webView_->setHidden(false);
  hasLoadFullText_ = true;
  if (webView_->tag() != kLoadingTag) return;
  webView_->setTag(0);
  // The font size can be sent only now, because the script that receives it exists once the page
  // has loaded.
  setFontSize(fontSize_);
  if (auto reader = delegate_.lock()) reader->didLoadFullText(*this);
}

void NewsWebDetailView::didFailLoadWithError(UIWebView&, const NSError&) { removeMessage(); }
