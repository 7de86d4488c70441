/*
 * Shows a work page in a web view and answers the messages the page posts through a JavaScript
 * bridge. viewDidLoad builds the title bar, web view, bridge and spinner; viewWillAppear then
 * loads the address. A message travels from the bridge to didReceivedNotificationName and on to
 * openNewWebpageWithUserInfor, where loadType picks a study call, the system opener, a new screen
 * or this same web view. The back button runs through goBack, which steps through the web history
 * or closes the screen.
 */
#include "app/course/screens/pages/ChapterWorkViewController.h"

#include "app/course/data/service/CoursePageCalls.h"
#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/screens/pages/MoocJSBridge.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace chapter_work_detail {

// A value of the page's dictionary, the null marker read as nothing.
const Json* workValue(const Json& info, const char* key) {
  // A missing key and a JSON null both come back as nullptr, so callers need a single test.
  const Json* value = DictionaryValues::member(info, key);
  return value && !value->is_null() ? value : nullptr;
}

}  // namespace chapter_work_detail

ChapterWorkViewController::ChapterWorkViewController() = default;

ChapterWorkViewController::~ChapterWorkViewController() {
  // The web view reports to the bridge and the bridge to this screen; both links are cut so that
  // neither calls into a destroyed object. Both pointers are null if the view was never loaded.
  if (webView_) webView_->setDelegate({});
  if (jsBridge_) jsBridge_->setDelegate({});
}

void ChapterWorkViewController::install() {
  // A request read with faults opens without an address.
  ScreenMakers::registerRequest<ChapterWorkRequest>([](const ChapterWorkRequest& request) -> std::shared_ptr<UIViewController> {
    auto page = std::make_shared<ChapterWorkViewController>();
    if (request.faulty) return page;
    // Address and title have to be set before the view loads, because viewDidLoad builds the title
    // bar from the title once.
    page->setWorkUrl(request.workUrl);
    page->setWorktitle(request.worktitle);
    // Posts the refresh while the screen is still being made, before it is shown.
    if (request.refreshHomeWork) page->refreshHomeWork();
    return page;
  });
}

void ChapterWorkViewController::refreshHomeWork() {
  // From here on goBack closes the screen at once and ignores the web history.
  isGoBackController_ = true;
  NSNotificationCenter::defaultCenter().postNotificationName(kRefreshNotification);
}

int64_t ChapterWorkViewController::webAppToolbarType(const Json& toolbarType) {
  // Anything but 0 and 1 ends as 2: null gives 2, 1 stays 1, and 5 becomes 2. Null is settled
  // before the conversion to a number.
  if (toolbarType.is_null()) return 2;
  const int64_t type = JsonValues::integer(toolbarType);
  return type == 0 || type == 1 ? type : 2;
}

void ChapterWorkViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  setAutomaticallyAdjustsScrollViewInsets(false);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  const CGRect bounds = root.bounds();
  auto self = std::static_pointer_cast<ChapterWorkViewController>(sharedController());
  // The screen owns the toolbar and the toolbar owns this closure; a strong pointer in it would
  // close a cycle and keep the screen alive.
  std::weak_ptr<ChapterWorkViewController> weak = self;
  toolbar_ = CourseTitleBar::make(bounds.size.width, worktitle_, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  }, &backButton_);
  // Only a title equal to kHomeworkTitle gives the back button a text; other titles keep the
  // button as CourseTitleBar made it.
  if (worktitle_ == kHomeworkTitle) {
    backButton_->setTitle(std::string(kBackText), UIControlStateNormal);
    backButton_->setTitleColor(UIColor::colorWithWhite(0.2), UIControlStateNormal);
    backButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  }
  const CGFloat top = CourseTitleBar::kHeight;
  webView_ = std::make_shared<UIWebView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(true);
  root.addSubview(webView_);
  root.addSubview(toolbar_);
  jsBridge_ = QMJSBridge::jsBridgeWithDelegate(std::static_pointer_cast<QMJSBridgeDelegate>(self));
  // The course hosts are registered before the bridge becomes the web view's delegate, so the list
  // is complete when the first page loads.
  MoocJSBridge::trustCourseHosts(jsBridge_->trust());
  webView_->setDelegate(jsBridge_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((bounds.size.width - 20) / 2, (bounds.size.height - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  // Added last, so it lies above the web view. It hides itself once either load callback stops it.
  root.addSubview(spinner_);
  spinner_->startAnimating();
}

void ChapterWorkViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // Runs on each appearance: coming back from a pushed screen loads workUrl_ again, past the local
  // cache, and not the page last browsed to. An empty address loads nothing.
  if (webView_ && !workUrl_.empty())
    webView_->loadRequest(
        NSURLRequest::requestWithURL(workUrl_, NSURLRequestReloadIgnoringLocalCacheData, kLoadTimeout));
}

void ChapterWorkViewController::loadWebPageWithTitle(const std::string&, const std::string& url) {
  // Blank or whitespace-only addresses are dropped, which leaves the current page standing. The
  // title argument is not used.
  const std::string address = Strings::trimWhitespaceAndNewlines(url);
  if (address.empty() || !webView_) return;
  webView_->loadRequest(NSURLRequest::requestWithURL(address));
}

void ChapterWorkViewController::webViewDidFinishLoad(UIWebView&) { spinner_->stopAnimating(); }

void ChapterWorkViewController::didFailLoadWithError(UIWebView&, const NSError&) { spinner_->stopAnimating(); }

bool ChapterWorkViewController::jsBridgeIsReady() {
  // Script results arrive as text, hence the comparison with "true".
  return webView_ && webView_->stringByEvaluatingJavaScriptFromString(QMJSBridge::kReadyScript) == "true";
}

void ChapterWorkViewController::goBack() {
  // A running load is stopped first, whether the screen then steps back or closes.
  if (webView_ && webView_->isLoading()) webView_->stopLoading();
  if (!isGoBackController_ && webView_ && webView_->canGoBack()) {
    webView_->goBack();
    return;
  }
  closeWebView();
}

void ChapterWorkViewController::closeWebView() {
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ChapterWorkViewController::didReceivedNotificationName(QMJSBridge&, const std::string& name,
                                                            const Json& userInfo, UIWebView&) {
  // Messages under other names are ignored.
  if (name == kOpenUrlEvent) openNewWebpageWithUserInfor(userInfo);
}

void ChapterWorkViewController::openNewWebpageWithUserInfor(const Json& info) {
  using namespace chapter_work_detail;
  if (!info.is_object()) return;
  const std::string url = Strings::trimWhitespaceAndNewlines(DictionaryValues::text(info, "webUrl"));
  const Json* loadTypeValue = workValue(info, "loadType");
  // A missing or null loadType counts as 0 and, like other numbers outside 1 to 3, falls through
  // to the load in this web view at the end.
  const int64_t loadType = loadTypeValue ? JsonValues::integer(*loadTypeValue) : 0;
  if (loadType == 3) {
    std::weak_ptr<ChapterWorkViewController> weak =
        std::static_pointer_cast<ChapterWorkViewController>(sharedController());
    // The answer goes back to the page under the event name it asked with. The screen may be
    // closed by then, so it is held weakly; callsAnswered_ counts only answers that still find a
    // web view. The bridge needs no check of its own, as viewDidLoad creates it together with the
    // web view.
    CoursePageCalls::sendStudyCall(info, [weak](Json answer) {
      auto screen = weak.lock();
      if (!screen || !screen->webView_) return;
      ++screen->callsAnswered_;
      screen->jsBridge_->postNotificationName(kOpenUrlEvent, answer, *screen->webView_);
    });
    return;
  }
  if (loadType == 2) {
    SystemOpener::shared().open(url);  // one argument, never a shell
    return;
  }
  if (loadType == 1) {
    WebAppPageRequest request;
    request.link = url;
    request.title = DictionaryValues::text(info, "title");
    request.webscaleEnabled = true;
    const Json* toolbar = workValue(info, "toolbarType");
    // An absent toolbarType is passed as a null Json, which the mapping turns into 2.
    request.toolbarType = webAppToolbarType(toolbar ? *toolbar : Json());
    auto page = ScreenMakers::make(request);
    // Without a navigation controller the new page is simply released.
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
    return;
  }
  loadWebPageWithTitle(DictionaryValues::text(info, "title"), url);
}
