/*
 * Shows one chapter card in a web view and turns the events its script sends into native players,
 * readers and further screens. Activation wires the script bridge and then fetches the card and
 * its script on a background queue; the reply fills the web view on the main queue. A video event
 * becomes a play dictionary, then a player, and from then on a repeating timer and the player's
 * notifications feed progress reports through one sending routine. Work in the background reaches
 * the page only through weak pointers, while the report counters are shared and outlive it.
 * Clearing the content drops the card, after which the page loads nothing more.
 */
#include "app/course/pages/MyClassChapterContentViewController.h"

#include <algorithm>
#include <tuple>

#include "app/academic/records/recentPlayInfo.h"
#include "app/academic/records/videoInfo.h"
#include "app/course/config/CourseUserAndFacilityConfig.h"
#include "app/course/pages/ChapterWorkViewController.h"
#include "app/course/pages/CourseWebView.h"
#include "app/course/pages/MyClassChapterStudyViewController.h"
#include "app/course/records/Chapter.h"
#include "app/course/records/Clazz.h"
#include "app/course/records/Course.h"
#include "app/course/records/VerificationModel.h"
#include "app/course/records/card.h"
#include "app/course/service/CourseApi.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/academic/store/fvVideoSqlite.h"
#include "app/player/records/CourseVideoPlay.h"
#include "app/pagebook/records/ReaderScreens.h"
#include "app/webapp/records/WebAppPageRequest.h"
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
#include "platform/net/HttpClient.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace chapter_content_detail {

// Treats a missing key and a JSON null alike, so callers need a single test. The pointer leads
// into the given object and is valid only as long as that object is.
const Json* cardValue(const Json& info, const char* key) {
  const Json* value = DictionaryValues::member(info, key);
  return value && !value->is_null() ? value : nullptr;
}

// Missing, null and values with no text form all come back as an empty string, which callers use
// as their sign for absent.
std::string cardText(const Json& info, const char* key) {
  const Json* value = cardValue(info, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

// A missing number reads as 0, the same as a real 0. Where the difference matters, test cardValue
// first, as the report code does for the duration.
int64_t cardInteger(const Json& info, const char* key) {
  const Json* value = cardValue(info, key);
  return value ? JsonValues::integer(*value) : 0;
}

// For text that may carry escaped characters, such as file and line names; when decoding gives no
// result the text is empty.
std::string cardDecoded(const Json& info, const char* key) {
  return CourseApi::replaceUnicode(cardText(info, key)).value_or("");
}

// The loading path and the report path announce a captcha under different notifications but with
// these same keys, so a change here reaches the receivers of both.
Json demandJson(const VerificationModel& demand) {
  return {{"verify_png_path", demand.verify_png_path},
          {"unlock_form_path", demand.unlock_form_path},
          {"unlock_form_ucodename", demand.unlock_form_ucodename}};
}

}  // namespace chapter_content_detail

MyClassChapterContentViewController::MyClassChapterContentViewController(std::shared_ptr<card> item,
                                                                         std::shared_ptr<Chapter> chapter,
                                                                         std::shared_ptr<Clazz> clazz,
                                                                         std::shared_ptr<Course> course,
                                                                         UINavigationController* nc)
    : card_(std::move(item)), chapter_(std::move(chapter)), clazz_(std::move(clazz)), course_(std::move(course)), nc_(nc) {
  // Reads the member, because the parameter was moved from and is empty by now. A page without a
  // card is allowed and just has no title.
  if (card_) setTitle(card_->title);
}

// The web view and the bridge are shared pointers and may live on in other hands, so both lose
// their delegates here; the timer is stopped because the run loop would otherwise keep it firing.
MyClassChapterContentViewController::~MyClassChapterContentViewController() {
  if (videoTimer_) videoTimer_->invalidate();
  if (webView_) webView_->setDelegate({});
  if (jsBridge_) jsBridge_->setDelegate({});
}

// The static cast holds because this object is of this class. Delayed work should store the result
// as a weak pointer, or it would keep the page alive.
std::shared_ptr<MyClassChapterContentViewController> MyClassChapterContentViewController::self() {
  return std::static_pointer_cast<MyClassChapterContentViewController>(sharedController());
}

void MyClassChapterContentViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  // The subviews are added from back to front: web view, spinner, message view. The spinner thus
  // shows above an empty page and a message covers both.
  webView_ = CourseWebView::create(bounds);
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(true);
  root.addSubview(webView_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // Centres a 20-point square: bounds of 320 by 480 put it at 150, 230. The four flexible margins
  // keep it centred when the page changes size.
  spinner_->setFrame(CGRectMake((bounds.size.width - 20) / 2, (bounds.size.height - 20) / 2, 20, 20));
  spinner_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  // It is as large as the page, so left visible it would lie over the whole web view.
  messageView_ = MessageView::create(bounds);
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageView_->setHidden(true);  // until a hint is shown
  root.addSubview(messageView_);
}

// --- loading ---

void MyClassChapterContentViewController::viewDidCurrentView() {
  view();  // loads the page's views
  auto me = self();
  // The page object serves two roles: it gets the bridge's events and, as the inner delegate, the
  // web view's own callbacks. The cast reaches UIWebViewDelegate by way of MoocJSBridgeDelegate.
  webView_->setMyDelegate(std::static_pointer_cast<UIWebViewDelegate>(std::static_pointer_cast<MoocJSBridgeDelegate>(me)));
  jsBridge_ = MoocJSBridge::jsBridgeWithDelegate(std::static_pointer_cast<MoocJSBridgeDelegate>(me));
  // The course hosts are registered before the bridge becomes the web view's delegate and before
  // loading starts, so the first page already meets a bridge that is fully set up.
  MoocJSBridge::trustCourseHosts(jsBridge_->trust());
  webView_->setDelegate(jsBridge_);
  loadData();
}

void MyClassChapterContentViewController::loadData() {
  // Makes repeated activation harmless: nothing happens when the card is there, a fetch is
  // running, an earlier fetch failed or there is no card. Because failed_ isn't cleared here, a
  // failed page isn't fetched again; after a captcha it is, since then both data_ and failed_ are
  // unset.
  if (data_ || isLoadingData_ || failed_ || !card_) return;
  isLoadingData_ = true;
  spinner_->startAnimating();
  std::weak_ptr<MyClassChapterContentViewController> weak = self();
  // The ids are copied on the calling thread, so the background work reads no member of the page.
  // A missing record gives an empty id.
  const std::string cardId = card_->ID, clazzId = clazz_ ? clazz_->ID : "", courseId = course_ ? course_->ID : "";
  const std::string chapterId = chapter_ ? chapter_->ID : "";
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  // The flag is inverted on its way into the script: the teacher's view asks for "false", the
  // learner's for "true".
  const std::string control = teacherRole_ ? "false" : "true";
  MainQueueReply::run(
      DispatchQueue::global(),
      [cardId, clazzId, courseId, chapterId, userId, control] {
        // The two requests run one after the other and are answered together, so the page never
        // has to show a description whose script is still on its way.
        auto profile = CourseApi::chapterProfileWithID(cardId);
        auto script = CourseApi::workScript(cardId, clazzId, courseId, chapterId, userId, control);
        return std::make_tuple(std::move(profile), std::move(script));
      },
      [weak](auto values) {
        auto& [profile, script] = values;
        auto page = weak.lock();
        if (!page) return;
        // Each result is a variant, and get_if gives null for the alternatives it doesn't hold. A
        // result that is neither a demand nor a value counts as a failure, and one such result
        // fails the whole load.
        const auto* profileDemand = std::get_if<CaptchaDemand>(&profile);
        const auto* scriptDemand = std::get_if<CaptchaDemand>(&script);
        const auto* profileCard = std::get_if<std::shared_ptr<card>>(&profile);
        const auto* scriptText = std::get_if<std::string>(&script);
        if ((!profileDemand && !profileCard) || (!scriptDemand && !scriptText)) {
          page->isLoadingData_ = false;
          page->failed_ = true;  // stays empty, its spinner turning
          return;
        }
        page->isLoadingData_ = false;
        if ((profileDemand && *profileDemand) || (scriptDemand && *scriptDemand)) {
          // When both requests ask for a captcha only the profile's demand is announced, so the
          // user sees one request and not two.
          const CaptchaDemand& demand = profileDemand && *profileDemand ? *profileDemand : *scriptDemand;
          NSNotificationCenter::defaultCenter().postNotificationName(
              kVerificationNotification, nullptr,
              Json{{"VerificationModel", chapter_content_detail::demandJson(*demand)}});
          page->data_.reset();  // the next activation fetches again
          return;
        }
        page->data_ = *profileCard;
        page->script_ = *scriptText;
        // The order of the tests matters: loadContent runs only for a card with a description, and
        // the message appears only when that call reports failure. The spinner is stopped here
        // because no finish event will come from a page that wasn't loaded.
        if (page->data_ && !page->data_->desc.empty() &&
            !page->webView_->loadContent(page->data_->desc, *page->script_)) {
          page->spinner_->stopAnimating();
          page->showMessage(kBadTemplateText);
        }
      });
}

void MyClassChapterContentViewController::clearContent() {
  if (webView_) {
    // The load is stopped and the page detached before the blank document goes in, so the blank
    // load's callbacks no longer arrive here.
    webView_->stopLoading();
    webView_->setMyDelegate(nullptr);
    webView_->loadHTMLString("", "");
  }
  // Without a card loadData returns at once, so a cleared page can't be activated again; a new
  // page is needed.
  card_.reset();
  data_.reset();
  script_.reset();
  // The navigation controller is a plain pointer that this page doesn't own. Setting it to null
  // turns the later pushes, which test it, into no-ops.
  nc_ = nullptr;
  player_.reset();
  if (messageView_) messageView_->removeFromSuperview();
  messageView_.reset();
  clearTimer();
}

void MyClassChapterContentViewController::clearTimer() {
  // Invalidating comes first because the run loop holds a scheduled timer too: dropping only this
  // reference would leave it firing.
  if (videoTimer_) videoTimer_->invalidate();
  videoTimer_.reset();
}

void MyClassChapterContentViewController::webviewGoback() {
  if (webView_) webView_->goBack();
}

// Also false before the view is loaded, so callers needn't check that themselves.
bool MyClassChapterContentViewController::webviewCanGoback() const { return webView_ && webView_->canGoBack(); }

void MyClassChapterContentViewController::showMessage(const std::string& text) {
  if (!messageView_) return;
  view()->bringSubviewToFront(messageView_.get());
  messageView_->setHidden(false);
  // Here the message takes touches, whereas displayMessageAtBottom leaves that setting as it finds
  // it. Both bring the view to the front first and do nothing once the content has been cleared.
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
  // Script results come back as text, hence the comparison with the string "true". Without a web
  // view the answer is false.
  return webView_ && webView_->stringByEvaluatingJavaScriptFromString(kReadyScript) == "true";
}

void MyClassChapterContentViewController::didFailLoadWithError(UIWebView&, const NSError&) {
  // A failed load sends no finish event, so the spinner has to be stopped here. The error itself
  // isn't shown.
  if (spinner_->isAnimating()) spinner_->stopAnimating();
}

// --- page events ---

void MyClassChapterContentViewController::jsBridgeDidReceivedNotificationName(MoocJSBridge&, const std::string& name,
                                                                              const Json& userInfo, UIWebView&) {
  using namespace chapter_content_detail;
  // The content types are compared in lower case, so "PPT" and "ppt" both match. The three event
  // names further down are compared as sent and must match exactly.
  const std::string lower = Strings::asciiLowercase(name);
  if (lower == "video") {
    playVideoWithUserInfo(userInfo);
  } else if (lower == "doc" || lower == "ppt" || lower == "pdf") {
    // Decoded once and used twice, as the displayed name and as the source of the document type.
    const std::string fileName = cardDecoded(userInfo, "filename");
    const Json document = {{"downloadUrl", cardText(userInfo, "download")},
                           {"type", getOfficeType(fileName)},
                           {"objectID", cardText(userInfo, "objectid")},
                           {"filename", fileName}};
    // The delegate is held weakly; when it is gone the document request is dropped without a
    // message.
    if (auto delegate = delegate_.lock()) delegate->TodownLoadDocOrPptAndOpenIt(document);
  } else if (lower == "workid") {
    // The same school id fills two parameters of the address, schoolid and curschoolid.
    const std::string school = CourseUserAndFacilityConfig::getSchoolID();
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
    dismissMessageView();
    readBookWithUserInfo(userInfo);
  } else if (name == "webLoadFinish") {
    // The normal end of the spinner that loadData started.
    if (spinner_->isAnimating()) spinner_->stopAnimating();
  } else if (name == ChapterWorkViewController::kOpenUrlEvent) {
    openNewWebpageWithUserInfor(userInfo);
  }
}

void MyClassChapterContentViewController::doWork(const std::string& url, const std::string& title) {
  auto page = std::make_shared<ChapterWorkViewController>();
  page->setWorkUrl(url);
  page->setWorktitle(title);
  // Without a navigation controller the new page is simply released again.
  if (nc_) nc_->pushViewController(page, true);
}

void MyClassChapterContentViewController::openNewWebpageWithUserInfor(const Json& info) {
  using namespace chapter_content_detail;
  if (!info.is_object()) return;
  const std::string url = Strings::trimWhitespaceAndNewlines(cardText(info, "webUrl"));
  // A missing loadType reads as 0 and falls through to the last branch, which opens the address in
  // this same web view.
  const int64_t loadType = cardInteger(info, "loadType");
  if (loadType == 3) {
    // The request is built before the work is queued and copied into it, so the sending thread
    // needs nothing from the page.
    const HttpRequest request = ChapterWorkViewController::openUrlRequest(info);
    std::weak_ptr<MyClassChapterContentViewController> weak = self();
    MainQueueReply::run(
        DispatchQueue::global(DispatchQueue::Priority::High),
        [request] {
          const Json answer = ChapterWorkViewController::openUrlAnswer(HttpClient::shared().send(request));
          return answer;
        },
        [weak](auto answer) {
          auto page = weak.lock();
          // While the request ran the page may have gone away, so it, the web view and the bridge
          // are all tested before the answer is handed over.
          if (!page || !page->webView_ || !page->jsBridge_) return;
          // The answer goes back under the event name the script used to ask, which is how the
          // script can match the two.
          page->jsBridge_->postNotificationName(ChapterWorkViewController::kOpenUrlEvent, answer, *page->webView_);
        });
  } else if (loadType == 2) {
    SystemOpener::shared().open(url);  // one argument, never a shell
  } else if (loadType == 1) {
    WebAppPageRequest request;
    request.link = url;
    request.title = cardText(info, "title");
    request.webscaleEnabled = true;
    const Json* toolbar = cardValue(info, "toolbarType");
    // A missing toolbar type is passed on as JSON null, which leaves the choice of a default to
    // the converter.
    request.toolbarType = ChapterWorkViewController::webAppToolbarType(toolbar ? *toolbar : Json());
    if (nc_) nc_->pushViewController(ScreenMakers::make(request), true);
  } else if (!url.empty() && webView_) {
    // The local cache is bypassed and the request gives up after 30 seconds.
    webView_->loadRequest(NSURLRequest::requestWithURL(url, NSURLRequestReloadIgnoringLocalCacheData, 30));
  }
}

std::string MyClassChapterContentViewController::getOfficeType(const std::string& fileName) {
  // The longer type stands before the shorter one it contains: "notes.pptx" also contains ".ppt"
  // and would otherwise be reported as ppt. The search is case-sensitive and covers the whole
  // name, so the earlier type in this list wins when a name contains two.
  for (const char* type : {"pdf", "pptx", "ppt", "docx", "doc"})
    if (fileName.find(std::string(".") + type) != std::string::npos) return type;
  return "";
}

// Returns the reader's type code together with the address to open. An unknown type gives code 0
// and the address unchanged.
std::pair<int64_t, std::string> MyClassChapterContentViewController::bookTypeOf(const std::string& type,
                                                                              const std::string& address) {
  struct BookTypeRow {
    const char* text;
    int64_t code;
    bool bookScheme;
  };
  // The first row whose text occurs in the type wins, so a longer text must stand before any
  // shorter one inside it: "pdzx/path" before "pdzx", "pdzx" before "pdz", "docx" before "doc".
  // Moved below "pdz", "pdzx" would get code 31 and not 6.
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
    // The scheme is 7 characters long, so it fits into the 10-character head with at most 3
    // characters in front. With 4 in front the head ends inside the scheme, nothing is found and
    // the address stays as it is.
    const size_t at = head.find("http://");
    if (at == std::string::npos || at + 7 > 10) return {row.code, address};
    return {row.code, address.substr(0, at) + "book://" + address.substr(at + 7)};
  }
  return {0, address};
}

void MyClassChapterContentViewController::readBookWithUserInfo(const Json& info) {
  using namespace chapter_content_detail;
  const std::string name = cardText(info, "bookName"), address = cardText(info, "remoteUrl");
  std::string id = cardText(info, "uniqueID");
  // A hash of the address stands in for a missing id, so the same address gets the same id each
  // time it is opened.
  if (id.empty()) id = CourseApi::md5(address);
  const auto [code, url] = bookTypeOf(cardText(info, "type"), address);
  VAVirOdezEd().logEventWithAppid("xueshuziyuan", "readbookonline", "在线阅读图书", Json::object());
  auto& reader = CommonReaderController::sharedController();
  // The delegate must be set before the resource is opened, because the prepared or failed
  // callback is sent to it.
  reader.setDelegate(std::static_pointer_cast<CommonReaderControllerDelegate>(self()));
  reader.openRemoteResource(name, code, id, url, false, BaseUserConfigInfo::getUserUID(),
                            BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0));
}

void MyClassChapterContentViewController::commonReaderControllerDidPrepparedReaderViewController(
    const std::shared_ptr<UIViewController>& reader) {
  if (!reader) return;
  // An office preview is presented over the page and needs no navigation controller; other readers
  // are pushed and are dropped when there is none.
  if (ScreenMakers::nameOf(*reader) == OfficePreviewRequest::kScreen) {
    presentViewController(reader, true);
  } else if (nc_) {
    // Has to be set before the push, since the navigation controller looks at it while pushing.
    reader->setHidesBottomBarWhenPushed(true);
    nc_->pushViewController(reader, true);
  }
}

void MyClassChapterContentViewController::commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(
    const std::string& message) {
  UIAlertView::create("", message, {}, std::string(kConfirmTitle))->show();
}

// --- videos and reports ---

std::vector<CdnInfo> MyClassChapterContentViewController::cdnLinesOf(const Json& info, int64_t nowSeconds) {
  using namespace chapter_content_detail;
  std::vector<CdnInfo> lines;
  const Json* list = cardValue(info, "cdn");
  // An absent or malformed list isn't an error: the empty result makes the caller fall back to the
  // plain "http" address.
  if (!list || !list->is_array()) return lines;
  for (const Json& entry : *list) {
    // Entries that aren't objects are skipped and the rest keep their order, which matters because
    // the first line supplies the address to play.
    if (!entry.is_object()) continue;
    CdnInfo line;
    line.cdnName = cardDecoded(entry, "name");
    line.cdnNetWorkType = cardInteger(entry, "networkType");
    line.cdnResolution = cardInteger(entry, "resolution");
    if (cardValue(entry, "px")) line.cdnPx = cardDecoded(entry, "px");
    if (cardValue(entry, "line")) line.cdnLine = cardDecoded(entry, "line");
    const std::string url = cardText(entry, "url");
    // The time is added as one more query parameter, with the separator the address needs. At
    // second 1000 "v.mp4" becomes "v.mp4?_rd={1000}" and "v.mp4?a=1" becomes
    // "v.mp4?a=1&_rd={1000}".
    line.cdnUrl = url + (url.find('?') == std::string::npos ? "?_rd={%@}" : "&_rd={%@}");
    line.cdnUrl = stringWithFormat(line.cdnUrl, stringWithFormat("%lld", static_cast<long long>(nowSeconds)));
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<Json> MyClassChapterContentViewController::playDictionaryWithUserInfo(const Json& info, int64_t nowSeconds) {
  using namespace chapter_content_detail;
  const auto lines = cdnLinesOf(info, nowSeconds);
  // The first CDN line goes before the plain address. If the chosen address is empty there is
  // nothing to play, and the caller shows an alert.
  const std::string playUrl = lines.empty() ? cardText(info, "http") : lines.front().cdnUrl;
  if (playUrl.empty()) return std::nullopt;
  int64_t duration = cardInteger(info, "duration");
  const std::string vbegin = cardText(info, "vbegin"), vend = cardText(info, "vend");
  // For a clip the length comes from its two ends: vbegin 30 and vend 90 give 60, whatever the
  // duration field says. Both ends must be present.
  if (!vbegin.empty() && !vend.empty()) duration = Strings::integerValue(vend) - Strings::integerValue(vbegin);
  // The saved position is used only when more than 10 seconds remain. With a duration of 100,
  // position 89 is kept, while 90 starts again from 0.
  const int64_t playTime = cardInteger(info, "playTime");
  // A positive value sets dragTime to the whole duration; otherwise the headOffset field is used.
  // The number also travels on as text, which play() compares with "0" to set isCanDrag.
  const int64_t fastforward = cardInteger(info, "fastforward");
  Json lineList = Json::array(), pxNames = Json::array(), lineNames = Json::array();
  for (const CdnInfo& line : lines) {
    lineList.push_back({{"cdnName", line.cdnName}, {"cdnNetWorkType", line.cdnNetWorkType},
                        {"cdnResolution", line.cdnResolution}, {"cdnUrl", line.cdnUrl},
                        {"cdnPx", line.cdnPx}, {"cdnLine", line.cdnLine}});
    // Each resolution name is listed once, in order of first appearance: lines with HD, HD, SD
    // give HD, SD. Lines without a name add nothing. The line names below are collected in the
    // same way.
    if (!line.cdnPx.empty() && std::find(pxNames.begin(), pxNames.end(), Json(line.cdnPx)) == pxNames.end())
      pxNames.push_back(line.cdnPx);
    if (!line.cdnLine.empty() && std::find(lineNames.begin(), lineNames.end(), Json(line.cdnLine)) == lineNames.end())
      lineNames.push_back(line.cdnLine);
  }
  // The whole event is kept under videoSubmitInfo, because the progress reports later read their
  // own fields from it. Control logging is asked for only when the event has a job id.
  Json play = {{"playUrl", playUrl},
               {"playtime", playTime < duration - 10 ? playTime : 0},
               {"dragTime", fastforward > 0 ? duration : cardInteger(info, "headOffset")},
               {"reportTimeInterval", cardInteger(info, "reportTimeInterval")},
               {"duration", duration},
               {"cdnArray", lineList},
               {"needSubmitControlLog", !cardText(info, "jobid").empty()},
               {"fastforward", stringWithFormat("%ld", fastforward)},
               {"videoSubmitInfo", info},
               {"cdnPxArray", pxNames},
               {"cdnLineArray", lineNames}};
  // The optional keys are left out when empty; play() reads a missing key as empty text, so both
  // sides agree.
  if (const std::string id = cardText(info, "objectId"); !id.empty()) play["objectID"] = id;
  if (const std::string id = cardText(info, "knowledgeid"); !id.empty()) play["knowledgeID"] = id;
  if (const std::string url = cardText(info, "initDataUrl"); !url.empty()) play["testPageurl"] = url;
  if (cardValue(info, "mid")) play["ViedoMid"] = cardText(info, "mid");
  return play;
}

void MyClassChapterContentViewController::playVideoWithUserInfo(const Json& info) {
  // Failures of the previous video mustn't count towards the alert for this one.
  reports_->failedNum.store(0);
  // Must be stored before play() runs, since the timer fires there at once and sends nothing while
  // this is null.
  reportInfo_ = info;
  const auto play = playDictionaryWithUserInfo(info, static_cast<int64_t>(Clock::nowSeconds()));
  if (!play) {
    UIAlertView::create("", kNoPlayAddress, {}, std::string(kConfirmTitle))->show();
    return;
  }
  this->play(*play);
}

void MyClassChapterContentViewController::play(const Json& dictionary) {
  using namespace chapter_content_detail;
  // The previous video's timer goes first, so that only one timer reports at a time.
  clearTimer();
  // An interval of 0 or less would fire without pause: one second at least.
  reportInterval_ = std::max<double>(1.0, static_cast<double>(cardInteger(dictionary, "reportTimeInterval")));
  // The repeating timer would keep the page alive if its block held a strong pointer.
  std::weak_ptr<MyClassChapterContentViewController> weak = self();
  videoTimer_ = NSTimer::scheduledTimerWithTimeInterval(reportInterval_, true, [weak](NSTimer&) {
    if (auto page = weak.lock()) page->submitVideoProgressWithTimer();
  });
  // Reports at once and doesn't wait for the first interval. The new player is made further down,
  // so on a first video there is no player yet and the position sent is 0.
  videoTimer_->fire();

  fvVideoSqlite store;
  // The database and its table are created before the query, so a first use finds an empty list
  // and not a missing table.
  store.createFVVideoSqlite();
  store.createTablePlayList();
  auto video = std::make_shared<videoInfo>();
  // In the local store the object id plays the part of the series and the knowledge id that of the
  // video; both are needed to find the saved row.
  video->m_series_id = cardText(dictionary, "objectID");
  video->m_video_id = cardText(dictionary, "knowledgeID");
  video->m_m3u8_url = cardText(dictionary, "playUrl");
  video->m_dragTime = cardInteger(dictionary, "dragTime");
  video->m_current_playtime = cardInteger(dictionary, "playtime");
  const int64_t duration = cardInteger(dictionary, "duration");
  if (store.EnumTableOfPlayListWithSeriesID(stringWithFormat("%@_webappVideo", video->m_series_id))) {
    for (const auto& row : store.arrayData) {
      if (!row || row->m_video_id != video->m_video_id) continue;
      // The larger of the server's and the local value wins, for the drag limit and the position
      // alike: 120 from the server and 300 on the device resume at 300. The search ends at the
      // first matching row.
      video->m_dragTime = std::max<int64_t>(video->m_dragTime, row->dragTime);
      video->m_current_playtime = std::max<int64_t>(video->m_current_playtime, row->m_current_playtime);
      break;
    }
  }
  // Checked again because the local row may have moved the position forward. With a duration of
  // 600, 591 starts from 0 while 590 is kept.
  if (video->m_current_playtime > duration - 10) video->m_current_playtime = 0;

  CourseVideoPlayRequest request;
  request.video = video;
  auto& course = request.course;
  course.isCanDrag = cardText(dictionary, "fastforward") == "0";
  // Reads back the keys that playDictionaryWithUserInfo wrote, so a key renamed there has to be
  // renamed here too.
  if (const Json* lines = cardValue(dictionary, "cdnArray"); lines && lines->is_array()) {
    for (const Json& entry : *lines) {
      CdnInfo line;
      line.cdnName = cardText(entry, "cdnName");
      line.cdnNetWorkType = cardInteger(entry, "cdnNetWorkType");
      line.cdnResolution = cardInteger(entry, "cdnResolution");
      line.cdnUrl = cardText(entry, "cdnUrl");
      line.cdnPx = cardText(entry, "cdnPx");
      line.cdnLine = cardText(entry, "cdnLine");
      course.playCdnArray.push_back(std::move(line));
    }
  }
  course.needSubmitControlLog = JsonValues::flag(dictionary.value("needSubmitControlLog", Json(false)));
  course.submitInfo = dictionary.value("videoSubmitInfo", Json());
  course.subTitlesMID = cardText(dictionary, "ViedoMid");
  course.testPageURL = cardText(dictionary, "testPageurl");
  for (const Json& name : dictionary.value("cdnPxArray", Json::array())) course.pxArray.push_back(JsonValues::text(name).value_or(""));
  for (const Json& name : dictionary.value("cdnLineArray", Json::array()))
    course.lineArray.push_back(JsonValues::text(name).value_or(""));
  // Kept as a member because the report timer asks this player for its position.
  player_ = ScreenMakers::make(request);

  UIViewController* owner = traverseResponderChainForUIViewController();
  // With no owner the cast gives null and nothing is recorded or presented. The study page also
  // gets the video, as the same shared object the player was given.
  if (auto* study = dynamic_cast<MyClassChapterStudyViewController*>(owner)) study->addPlayedVideo(video);
  if (owner) owner->presentViewController(player_, true);
}

UIViewController* MyClassChapterContentViewController::traverseResponderChainForUIViewController() const {
  // Tested first because view() would load the views, which a mere lookup must not do.
  if (!isViewLoaded()) return nullptr;
  // Starts at the parent because the next responder of the page's own view is this page itself,
  // and the search is for the controller around it.
  for (UIView* at = const_cast<MyClassChapterContentViewController*>(this)->view()->superview(); at;
       at = at->superview()) {
    if (auto* controller = dynamic_cast<UIViewController*>(at->nextResponder())) return controller;
  }
  return nullptr;
}

void MyClassChapterContentViewController::submitVideoProgressWithTimer() {
  // No report goes out before a first video or while reporting is switched off. The timer itself
  // keeps running and looks again at its next turn.
  if (reportInfo_.is_null() || !reports_->timerCanWork.load()) return;
  auto* player = dynamic_cast<CourseVideoPlayer*>(player_.get());
  // Without a course video player the position counts as 0.
  const int64_t position = player ? player->coursePlaybackSeconds() : 0;
  // Built with the same keys as the player's own notifications, so both kinds of report pass
  // through one routine.
  submitVideoProgress({{"currentTime", stringWithFormat("%d", static_cast<int>(position))},
                       {"isDrag", CourseVideoNotifications::kPeriodic},
                       {"videoSubmitInfo", reportInfo_},
                       {"submitAgain", false}});
}

void MyClassChapterContentViewController::toSubmitVideoProgress(const NSNotification& notification) {
  // Forwarded unchanged, so the sender has to supply the same keys; a report without a
  // videoSubmitInfo object is dropped in sendReport.
  submitVideoProgress(notification.userInfo);
}

void MyClassChapterContentViewController::submitVideoProgress(const Json& report) {
  std::weak_ptr<MyClassChapterContentViewController> weak = self();
  // The counters are captured as a shared pointer and the ids by value, so the report can finish
  // and be counted after the page is gone.
  MainQueueReply::runWithSteps(DispatchQueue::global(),
                               [weak, reports = reports_, report, clazzId = clazz_ ? clazz_->ID : "",
                                userId = CourseUserAndFacilityConfig::getUserId().value_or("")](auto post) {
                                 sendReport(weak, reports, report, clazzId, userId, post);
                               });
}

void MyClassChapterContentViewController::sendReport(std::weak_ptr<MyClassChapterContentViewController> weak,
                                                     std::shared_ptr<Reports> reports, Json report,
                                                     std::string clazzId, std::string userId,
                                                     const std::function<void(std::function<void()>)>& onMain) {
  using namespace chapter_content_detail;
  // Runs on the background queue. Anything that touches the page or posts a notification goes
  // through onMain, and the page is looked up again there.
  const Json* info = report.is_object() ? cardValue(report, "videoSubmitInfo") : nullptr;
  if (!info || !info->is_object()) return;
  const int code = static_cast<int>(cardInteger(report, "isDrag"));
  // A missing duration stays empty and keeps the report from being sent, whereas a real 0 becomes
  // "0" and is sent.
  const std::string duration = cardValue(*info, "duration") ? stringWithFormat("%ld", cardInteger(*info, "duration")) : "";
  const std::string vbegin = cardText(*info, "vbegin"), vend = cardText(*info, "vend");
  // Describes the part played as begin and end: a clip from 30 to 90 gives "30_90", and a whole
  // video of 600 seconds gives "0_600".
  const std::string clip = stringWithFormat("%@_%@", vbegin.empty() ? "0" : vbegin, vend.empty() ? duration : vend);
  const std::string reportUrl = cardText(*info, "reportUrl");
  if (!duration.empty() && !reportUrl.empty()) {
    // Queued before the request, so that a pause can stop the periodic reports while this one is
    // still waiting for its answer.
    onMain([weak, code] {
      if (auto page = weak.lock()) page->pauseOrOpenTimer(code);
    });
    CourseApi::VideoProgress progress;
    progress.clazzId = clazzId;
    progress.playingTime = cardText(report, "currentTime");
    progress.duration = duration;
    progress.originalDuration = duration;
    progress.clipTime = clip;
    progress.objectId = cardText(*info, "objectid");
    progress.otherInfo = cardText(*info, "otherInfo");
    progress.jobId = cardText(*info, "jobid");
    progress.userId = userId;
    progress.isDrag = code;
    progress.type = cardText(*info, "type");
    progress.baseUrl = reportUrl;
    const auto answer = CourseApi::commitVideoProgressWithClazzID(progress);
    // A captcha is neither success nor failure: the return skips the counters and the failure
    // check, and the video side is told to ask for the code.
    if (const auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
      const Json data = demandJson(**demand);
      onMain([data] {
        NSNotificationCenter::defaultCenter().postNotificationName(CourseVideoNotifications::kVerifyCodePresent,
                                                                   nullptr, Json{{"verifyCodeData", data}});
      });
      return;
    }
    const auto* reply = std::get_if<Json>(&answer);
    const bool success = reply != nullptr;
    // A repeated report has someone waiting for its outcome, so the result is announced whether it
    // succeeded or not.
    if (JsonValues::flag(report.value("submitAgain", Json(false)))) {
      onMain([success] {
        NSNotificationCenter::defaultCenter().postNotificationName(CourseVideoNotifications::kSubmitAgainResult,
                                                                   nullptr, Json{{"result", success}});
      });
    }
    if (success) {
      // The script function is called only if the page has set it. Both arguments are written as
      // script literals, so quotes inside the data can't break the call.
      const std::string script = stringWithFormat("proxy_completed && proxy_completed(%@,%@);",
                                                  jsonScriptLiteral(*info), jsonScriptLiteral(*reply));
      // One success clears the count, which makes it a count of consecutive failures.
      reports->failedNum.store(0);
      onMain([weak, script] {
        if (auto page = weak.lock()) page->postJsString(script);
      });
    } else {
      reports->failedNum.fetch_add(1);
    }
    // Counts every answered report, failed ones included, but not those that ended in a captcha
    // demand.
    reports->answered.fetch_add(1);
  }
  // Three failures in a row ask the learner (also after a report not sent).
  int32_t failed = reports->failedNum.load();
  // Several reports can run at once, and the exchange lets just one of them claim the alert. If
  // the count is 3 and another thread resets it first, the exchange fails, reloads 0 into the
  // local copy and ends the loop without an alert.
  while (failed > kFailuresBeforeAlert - 1 && !reports->failedNum.compare_exchange_weak(failed, 0)) {
  }
  // After a successful exchange the local copy still holds the old count, so this is true only for
  // the thread that did the reset.
  if (failed > kFailuresBeforeAlert - 1) {
    // The same position and code are offered for another try, marked submitAgain so that its
    // outcome is announced above.
    const Json again = {{"currentTime", report.value("currentTime", Json())},
                        {"isDrag", report.value("isDrag", Json())},
                        {"videoSubmitInfo", *info},
                        {"submitAgain", true}};
    onMain([again] {
      NSNotificationCenter::defaultCenter().postNotificationName(CourseVideoNotifications::kShowSubmitFailedAlert,
                                                                 nullptr, again);
    });
  }
}

void MyClassChapterContentViewController::pauseOrOpenTimer(int code) {
  // Pausing or stopping turns the periodic reports off; seeking or playing turns them on. A code
  // outside these four leaves the state as it was, and the timer itself isn't touched.
  if (code == CourseVideoNotifications::kPaused || code == CourseVideoNotifications::kStopped)
    reports_->timerCanWork.store(false);
  if (code == CourseVideoNotifications::kSeek || code == CourseVideoNotifications::kPlaying)
    reports_->timerCanWork.store(true);
}

void MyClassChapterContentViewController::postJsString(const std::string& script) {
  // Does nothing when the view was never loaded, so a late answer to a report can arrive without
  // harm.
  if (webView_) webView_->stringByEvaluatingJavaScriptFromString(script);
}
