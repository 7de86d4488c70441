/*
 * Shows one card of a chapter and carries out what its page asks for. viewDidCurrentView joins web
 * view, bridge and page, then loadData fetches the card and its script in the background and loads
 * them; data_, isLoadingData_ and failed_ decide whether a fetch may start. The page's events
 * arrive in jsBridgeDidReceivedNotificationName, which opens documents, homework, books and
 * addresses or starts a video. While a video plays, a timer and the player's notifications both
 * end in submitVideoProgress, with reportInfo_ naming the video and reports_ holding the state
 * shared with the background work. clearContent ends the page's use.
 */
#include "app/course/screens/pages/MyClassChapterContentViewController.h"

#include <algorithm>
#include <tuple>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/study/CardValues.h"
#include "app/course/data/study/ChapterCardVideo.h"
#include "app/course/screens/pages/ChapterWorkViewController.h"
#include "app/course/screens/pages/CourseWebView.h"
#include "app/course/screens/pages/MyClassChapterStudyViewController.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/records/card.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CoursePageCalls.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/player/data/records/CourseVideoPlay.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonScriptLiteral.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Strings.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"


MyClassChapterContentViewController::MyClassChapterContentViewController(std::shared_ptr<card> item,
                                                                         std::shared_ptr<Chapter> chapter,
                                                                         std::shared_ptr<Clazz> clazz,
                                                                         std::shared_ptr<Course> course,
                                                                         UINavigationController* nc)
    : card_(std::move(item)), chapter_(std::move(chapter)), clazz_(std::move(clazz)), course_(std::move(course)), nc_(nc) {
  // A null card is allowed: the page then has no title, and loadData returns without fetching.
  if (card_) setTitle(card_->title);
}

MyClassChapterContentViewController::~MyClassChapterContentViewController() {
  // The run loop keeps a scheduled timer alive, so it has to be stopped here and not merely
  // released. The web view and the bridge may be held elsewhere too, so their delegates are
  // cleared to end callbacks.
  if (videoTimer_) videoTimer_->invalidate();
  if (webView_) webView_->setDelegate({});
  if (jsBridge_) jsBridge_->setDelegate({});
}

void MyClassChapterContentViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  webView_ = CourseWebView::create(bounds);
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(true);
  // The order of adding is the order of stacking: the spinner lies above the web view, and the
  // message view above both.
  root.addSubview(webView_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((bounds.size.width - 20) / 2, (bounds.size.height - 20) / 2, 20, 20));
  spinner_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  messageView_ = MessageView::create(bounds);
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageView_->setHidden(true);  // until a hint is shown
  root.addSubview(messageView_);
}

// --- loading ---

void MyClassChapterContentViewController::viewDidCurrentView() {
  // The web view is made in viewDidLoad, so the view has to be loaded before webView_ is used
  // below.
  view();  // loads the page's views
  auto me = self();
  // The cast goes by way of MoocJSBridgeDelegate, which is itself a UIWebViewDelegate, so both
  // roles are served by the same base of the page.
  webView_->setMyDelegate(std::static_pointer_cast<UIWebViewDelegate>(std::static_pointer_cast<MoocJSBridgeDelegate>(me)));
  jsBridge_ = MoocJSBridge::jsBridgeWithDelegate(std::static_pointer_cast<MoocJSBridgeDelegate>(me));
  MoocJSBridge::trustCourseHosts(jsBridge_->trust());
  // From here on the bridge answers for the web view in place of the view itself, and passes
  // ordinary loads on to this page. It must be in place, with its trusted hosts, before loadData
  // puts in content that can send events.
  webView_->setDelegate(jsBridge_);
  loadData();
}

void MyClassChapterContentViewController::loadData() {
  // Coming back to a page that is filled, still loading or has failed starts no second fetch. A
  // captcha demand sets none of these marks, so the next activation tries again.
  if (data_ || isLoadingData_ || failed_ || !card_) return;
  isLoadingData_ = true;
  spinner_->startAnimating();
  std::weak_ptr<MyClassChapterContentViewController> weak = self();
  // The ids are copied as text on the main thread, so the background work doesn't touch the page
  // or its records. A missing class, course or chapter becomes an empty id.
  const std::string cardId = card_->ID, clazzId = clazz_ ? clazz_->ID : "", courseId = course_ ? course_->ID : "";
  const std::string chapterId = chapter_ ? chapter_->ID : "";
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string control = teacherRole_ ? "false" : "true";
  MainQueueReply::run(
      DispatchQueue::global(),
      [cardId, clazzId, courseId, chapterId, userId, control] {
        auto profile = CourseApi::chapterProfileWithID(cardId);
        auto script = CourseApi::workScript(cardId, clazzId, courseId, chapterId, userId, control);
        return std::make_tuple(std::move(profile), std::move(script));
      },
      [weak](auto values) {
        auto& [profile, script] = values;
        // The fetch doesn't keep the page alive; if the page has gone in the meantime, the results
        // are dropped.
        auto page = weak.lock();
        if (!page) return;
        const auto* profileDemand = std::get_if<CaptchaDemand>(&profile);
        const auto* scriptDemand = std::get_if<CaptchaDemand>(&script);
        const auto* profileCard = std::get_if<std::shared_ptr<card>>(&profile);
        const auto* scriptText = std::get_if<std::string>(&script);
        // Both calls have to bring either a captcha demand or their value. If one brings neither,
        // the whole load counts as failed, even when the other succeeded.
        if ((!profileDemand && !profileCard) || (!scriptDemand && !scriptText)) {
          page->isLoadingData_ = false;
          page->failed_ = true;  // stays empty, its spinner turning
          return;
        }
        page->isLoadingData_ = false;
        if ((profileDemand && *profileDemand) || (scriptDemand && *scriptDemand)) {
          // When both calls ask for a captcha, the profile's demand is the one that is announced.
          const CaptchaDemand& demand = profileDemand && *profileDemand ? *profileDemand : *scriptDemand;
          NSNotificationCenter::defaultCenter().postNotificationName(
              kVerificationNotification, nullptr,
              Json{{"VerificationModel", CardValues::demandJson(*demand)}});
          page->data_.reset();  // the next activation fetches again
          return;
        }
        page->data_ = *profileCard;
        page->script_ = *scriptText;
        // A card with an empty description counts as loaded, but nothing is put into the web view.
        // If the template can't be used, no page will come that could send "webLoadFinish", so the
        // spinner is stopped here.
        if (page->data_ && !page->data_->desc.empty() &&
            !page->webView_->loadContent(page->data_->desc, *page->script_)) {
          page->spinner_->stopAnimating();
          page->showMessage(kBadTemplateText);
        }
      });
}

// Afterwards loadData starts no new fetch, because card_ is gone, and messages and pushes do
// nothing, because messageView_ and nc_ are null. Calling it again, or before the view is loaded,
// is harmless, as the pointers are tested first.
void MyClassChapterContentViewController::clearContent() {
  if (webView_) {
    webView_->stopLoading();
    webView_->setMyDelegate(nullptr);
    webView_->loadHTMLString("", "");
  }
  card_.reset();
  data_.reset();
  script_.reset();
  nc_ = nullptr;
  player_.reset();
  if (messageView_) messageView_->removeFromSuperview();
  messageView_.reset();
  clearTimer();
}

void MyClassChapterContentViewController::clearTimer() {
  // Releasing the pointer alone would not end a repeating timer, since the run loop holds it as
  // well; invalidate takes it off the loop.
  if (videoTimer_) videoTimer_->invalidate();
  videoTimer_.reset();
}

void MyClassChapterContentViewController::webviewGoback() {
  if (webView_) webView_->goBack();
}

bool MyClassChapterContentViewController::webviewCanGoback() const { return webView_ && webView_->canGoBack(); }

// Does nothing before viewDidLoad or after clearContent, when there is no message view.
void MyClassChapterContentViewController::showMessage(const std::string& text) {
  if (!messageView_) return;
  view()->bringSubviewToFront(messageView_.get());
  messageView_->setHidden(false);
  // A message shown this way takes touches; displayMessageAtBottom leaves that setting as it finds
  // it.
  messageView_->setUserInteractionEnabled(true);
  messageView_->showMessageAtBottom(text);
}

void MyClassChapterContentViewController::displayMessageAtBottom(const std::string& text) {
  if (!messageView_) return;
  view()->bringSubviewToFront(messageView_.get());
  messageView_->setHidden(false);
  messageView_->displayMessageAtBottom(text);
}

void MyClassChapterContentViewController::dismissMessageView() {
  if (messageView_) messageView_->dismissMessageView();
}

bool MyClassChapterContentViewController::jsBridgeIsReady() const {
  // The script's result comes back as text, so it is compared with the word "true". Without a web
  // view the answer is false.
  return webView_ && webView_->stringByEvaluatingJavaScriptFromString(kReadyScript) == "true";
}

void MyClassChapterContentViewController::didFailLoadWithError(UIWebView&, const NSError&) {
  // A failed page load stops the spinner but leaves data_ in place, so the next activation does
  // not fetch the card again.
  if (spinner_->isAnimating()) spinner_->stopAnimating();
}

// --- page events ---

void MyClassChapterContentViewController::jsBridgeDidReceivedNotificationName(MoocJSBridge&, const std::string& name,
                                                                              const Json& userInfo, UIWebView&) {
  using namespace CardValues;
  // The short command names are compared without regard to letter case, the longer event names
  // further down exactly as they came: "Video" is understood, "client_read_book" is not.
  const std::string lower = Strings::asciiLowercase(name);
  if (lower == "video") {
    playVideoWithUserInfo(userInfo);
  } else if (lower == "doc" || lower == "ppt" || lower == "pdf") {
    // The decoded file name serves twice: it is passed on, and its ending gives the document type.
    const std::string fileName = cardDecoded(userInfo, "filename");
    const Json document = {{"downloadUrl", cardText(userInfo, "download")},
                           {"type", getOfficeType(fileName)},
                           {"objectID", cardText(userInfo, "objectid")},
                           {"filename", fileName}};
    // The download is left to the delegate; if that no longer exists, the request is dropped.
    if (auto delegate = delegate_.lock()) delegate->TodownLoadDocOrPptAndOpenIt(document);
  } else if (lower == "workid") {
    const std::string school = CourseUserAndFacilityConfig::getSchoolID();
    // The values fill the placeholders by position: work, school, chapter, course, school again,
    // user. A missing chapter, course or user leaves its parameter in the address with an empty
    // value.
    doWork(CourseApi::getCourseDomain() +
               stringWithFormat("/android/mworkspecial?workid=%@&schoolid=%@&needRedirect=true&knowledgeid=%@"
                                "&courseid=%@&curschoolid=%@&userid=%@",
                                cardText(userInfo, "workid"), school, chapter_ ? chapter_->ID : "",
                                course_ ? course_->ID : "", school,
                                CourseUserAndFacilityConfig::getUserId().value_or("")),
           ChapterWorkViewController::kHomeworkTitle);
  } else if (lower == "book") {
    doWork(cardText(userInfo, "bookurl"), "参考资料");
  } else if (name == "CLIENT_READ_BOOK") {
    // A hint that is still showing is taken away before the reader is asked to open the book.
    dismissMessageView();
    readBookWithUserInfo(userInfo);
  } else if (name == "webLoadFinish") {
    if (spinner_->isAnimating()) spinner_->stopAnimating();
  } else if (name == ChapterWorkViewController::kOpenUrlEvent) {
    openNewWebpageWithUserInfor(userInfo);
  }
}

void MyClassChapterContentViewController::doWork(const std::string& url, const std::string& title) {
  auto page = std::make_shared<ChapterWorkViewController>();
  // Address and title are set before the push, because the page loads its address when it shows.
  // Without a navigation controller the new page is simply released.
  page->setWorkUrl(url);
  page->setWorktitle(title);
  if (nc_) nc_->pushViewController(page, true);
}

void MyClassChapterContentViewController::openNewWebpageWithUserInfor(const Json& info) {
  using namespace CardValues;
  // An event without a dictionary is ignored, so the values below are read from an object.
  if (!info.is_object()) return;
  const std::string url = Strings::trimWhitespaceAndNewlines(cardText(info, "webUrl"));
  const int64_t loadType = cardInteger(info, "loadType");
  if (loadType == 3) {
    std::weak_ptr<MyClassChapterContentViewController> weak = self();
    // The answer comes later, when the page may be gone or its web view missing, so all are tested
    // again. It is posted under the name of the event that asked for it, and the bridge queues it
    // if the page isn't ready.
    CoursePageCalls::sendStudyCall(info, [weak](Json answer) {
      auto page = weak.lock();
      if (!page || !page->webView_ || !page->jsBridge_) return;
      page->jsBridge_->postNotificationName(ChapterWorkViewController::kOpenUrlEvent, answer, *page->webView_);
    });
  } else if (loadType == 2) {
    SystemOpener::shared().open(url);  // one argument, never a shell
  } else if (loadType == 1) {
    WebAppPageRequest request;
    request.link = url;
    request.title = cardText(info, "title");
    request.webscaleEnabled = true;
    // A missing entry is passed on as a null value, which webAppToolbarType takes as "missing".
    const Json* toolbar = cardValue(info, "toolbarType");
    request.toolbarType = ChapterWorkViewController::webAppToolbarType(toolbar ? *toolbar : Json());
    if (nc_) nc_->pushViewController(ScreenMakers::make(request), true);
  } else if (!url.empty() && webView_) {
    webView_->loadRequest(NSURLRequest::requestWithURL(url, NSURLRequestReloadIgnoringLocalCacheData, 30));
  }
}

std::string MyClassChapterContentViewController::getOfficeType(const std::string& fileName) {
  // The longer endings stand before the shorter ones they contain: "a.pptx" also holds ".ppt" and
  // would otherwise give "ppt". The ending is looked for anywhere and in lower case, so
  // "a.doc.zip" gives "doc" and "A.PDF" gives an empty type.
  for (const char* type : {"pdf", "pptx", "ppt", "docx", "doc"})
    if (fileName.find(std::string(".") + type) != std::string::npos) return type;
  return "";
}

std::pair<int64_t, std::string> MyClassChapterContentViewController::bookTypeOf(const std::string& type,
                                                                              const std::string& address) {
  struct BookTypeRow {
    const char* text;
    int64_t code;
    bool bookScheme;
  };
  static constexpr BookTypeRow kRows[] = {{"pdf", 10, false},  {"epub", 4, false},  {"pdzx/path", 6, true},
                                          {"pdzx", 6, false},  {"pdz/path", 31, true}, {"pdz", 31, false},
                                          {"txt", 5, false},   {"docx", 22, false}, {"doc", 21, false},
                                          {"pptx", 24, false}, {"ppt", 23, false},  {"xlsx", 26, false},
                                          {"xls", 25, false}};
  const std::string lower = Strings::asciiLowercase(type);
  for (const BookTypeRow& row : kRows) {
    if (lower.find(row.text) == std::string::npos) continue;
    if (!row.bookScheme) return {row.code, address};
    // "http://" becomes "book://" when it starts within the first 10 characters.
    const std::string head = Strings::asciiLowercase(address.substr(0, std::min<size_t>(address.size(), 10)));
    const size_t at = head.find("http://");
    if (at == std::string::npos || at + 7 > 10) return {row.code, address};
    return {row.code, address.substr(0, at) + "book://" + address.substr(at + 7)};
  }
  // An unknown or empty type gives code 0 and leaves the address as it was.
  return {0, address};
}

void MyClassChapterContentViewController::readBookWithUserInfo(const Json& info) {
  using namespace CardValues;
  const std::string name = cardText(info, "bookName"), address = cardText(info, "remoteUrl");
  std::string id = cardText(info, "uniqueID");
  // A book without an id gets one made from its address, so the same address leads to the same id
  // each time. The address is taken before bookTypeOf may change its scheme.
  if (id.empty()) id = CourseApi::md5(address);
  const auto [code, url] = bookTypeOf(cardText(info, "type"), address);
  VAVirOdezEd().logEventWithAppid("xueshuziyuan", "readbookonline", "在线阅读图书", Json::object());
  auto& reader = CommonReaderController::sharedController();
  // The reader is shared, so this page has to be named as its delegate before the opening starts;
  // the outcome comes back through the two commonReaderController methods below.
  reader.setDelegate(std::static_pointer_cast<CommonReaderControllerDelegate>(self()));
  reader.openRemoteResource(name, code, id, url, false, BaseUserConfigInfo::getUserUID(),
                            BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0));
}

void MyClassChapterContentViewController::commonReaderControllerDidPrepparedReaderViewController(
    const std::shared_ptr<UIViewController>& reader) {
  if (!reader) return;
  // The office preview is presented over this page and needs no navigation controller; other
  // readers are pushed, and are dropped when nc_ is null.
  if (ScreenMakers::nameOf(*reader) == OfficePreviewRequest::kScreen) {
    presentViewController(reader, true);
  } else if (nc_) {
    // This has to be set before the push, which is when the navigation controller reads it.
    reader->setHidesBottomBarWhenPushed(true);
    nc_->pushViewController(reader, true);
  }
}

void MyClassChapterContentViewController::commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(
    const std::string& message) {
  UIAlertView::create("", message, {}, std::string(kConfirmTitle))->show();
}

// --- videos and reports ---

void MyClassChapterContentViewController::playVideoWithUserInfo(const Json& info) {
  // Failures counted for the previous video must not weigh on the new one, so the count starts at
  // zero. reportInfo_ is replaced along with it, because later timer reports carry it.
  reports_->failedNum.store(0);
  reportInfo_ = info;
  const auto play = ChapterCardVideo::playDictionaryWithUserInfo(info, static_cast<int64_t>(Clock::nowSeconds()));
  // Without an address to play there is just the alert: no timer is started and no player is made.
  if (!play) {
    UIAlertView::create("", kNoPlayAddress, {}, std::string(kConfirmTitle))->show();
    return;
  }
  this->play(*play);
}

void MyClassChapterContentViewController::play(const Json& dictionary) {
  using namespace CardValues;
  // The previous video's timer is stopped first, so two timers don't report side by side.
  clearTimer();
  // An interval of 0 or less would fire without pause: one second at least.
  reportInterval_ = std::max<double>(1.0, static_cast<double>(cardInteger(dictionary, "reportTimeInterval")));
  std::weak_ptr<MyClassChapterContentViewController> weak = self();
  // The timer holds the page weakly; a strong pointer here would let the run loop keep the page
  // alive through its own timer.
  videoTimer_ = NSTimer::scheduledTimerWithTimeInterval(reportInterval_, true, [weak](NSTimer&) {
    if (auto page = weak.lock()) page->submitVideoProgressWithTimer();
  });
  // Asks for a first report right away instead of after one full interval.
  videoTimer_->fire();

  CourseVideoPlayRequest request = ChapterCardVideo::playRequest(dictionary);
  const std::shared_ptr<videoInfo> video = request.video;
  player_ = ScreenMakers::make(request);

  UIViewController* owner = traverseResponderChainForUIViewController();
  // If the screen above is chapter study, it is told about the video before the player covers it.
  if (auto* study = dynamic_cast<MyClassChapterStudyViewController*>(owner)) study->addPlayedVideo(video);
  // The player is presented by the screen that contains this page; with no such screen it is made
  // but not shown.
  if (owner) owner->presentViewController(player_, true);
}

UIViewController* MyClassChapterContentViewController::traverseResponderChainForUIViewController() const {
  // Calling view() would load the view, so the question is asked first; a page that isn't loaded
  // has no screen above it.
  if (!isViewLoaded()) return nullptr;
  // The walk begins above the page's own view, whose next responder is this page, and so finds the
  // controller that contains it.
  for (UIView* at = const_cast<MyClassChapterContentViewController*>(this)->view()->superview(); at;
       at = at->superview()) {
    if (auto* controller = dynamic_cast<UIViewController*>(at->nextResponder())) return controller;
  }
  return nullptr;
}

void MyClassChapterContentViewController::submitVideoProgressWithTimer() {
  // The timer goes on firing during a pause; this test is what holds the reports back. There is
  // also nothing to report before the first video has set reportInfo_.
  if (reportInfo_.is_null() || !reports_->timerCanWork.load()) return;
  auto* player = dynamic_cast<CourseVideoPlayer*>(player_.get());
  // If player_ is empty or is another kind of screen, the position is reported as 0.
  const int64_t position = player ? player->coursePlaybackSeconds() : 0;
  // The position goes out as text, 75 seconds as "75", and "isDrag" carries the code that marks
  // this as a periodic report.
  submitVideoProgress({{"currentTime", stringWithFormat("%d", static_cast<int>(position))},
                       {"isDrag", CourseVideoNotifications::kPeriodic},
                       {"videoSubmitInfo", reportInfo_},
                       {"submitAgain", false}});
}

void MyClassChapterContentViewController::toSubmitVideoProgress(const NSNotification& notification) {
  // The notification's dictionary is passed on unchanged and takes the same way as a timer report.
  submitVideoProgress(notification.userInfo);
}

void MyClassChapterContentViewController::submitVideoProgress(const Json& report) {
  std::weak_ptr<MyClassChapterContentViewController> weak = self();
  // Both steps are bound to a weak pointer, so a report that finishes after the page is gone has
  // no page to act on. The reports_ object is passed as a shared pointer and stays valid for the
  // background work even then.
  ChapterCardVideo::ReportSteps steps{guardedBy(weak, &MyClassChapterContentViewController::pauseOrOpenTimer),
                                      guardedBy(weak, &MyClassChapterContentViewController::postJsString)};
  MainQueueReply::runWithSteps(DispatchQueue::global(),
                               [steps, reports = reports_, report, clazzId = clazz_ ? clazz_->ID : "",
                                userId = CourseUserAndFacilityConfig::getUserId().value_or("")](auto post) {
                                 ChapterCardVideo::sendReport(steps, reports, report, clazzId, userId, post);
                               });
}

void MyClassChapterContentViewController::pauseOrOpenTimer(int code) {
  // Pausing or stopping holds back timer reports, seeking or playing lets them through again, and
  // any other code leaves the flag as it was. The timer itself is not touched, so its rhythm goes
  // on.
  if (code == CourseVideoNotifications::kPaused || code == CourseVideoNotifications::kStopped)
    reports_->timerCanWork.store(false);
  if (code == CourseVideoNotifications::kSeek || code == CourseVideoNotifications::kPlaying)
    reports_->timerCanWork.store(true);
}

void MyClassChapterContentViewController::postJsString(const std::string& script) {
  // The result of the script is not used, and without a web view the script is dropped.
  if (webView_) webView_->stringByEvaluatingJavaScriptFromString(script);
}
