/*
 * Shows a course's statistics pages in a web view, chosen by a segment for the kind of page and a
 * drop-down for the class. Both choices end in loadItem, which builds the address from the course
 * and the class and hands it to loadAddress. Commands sent by the page arrive through the bridge
 * and may load a link here, push another screen, open the link outside or make a service call
 * whose answer goes back to the page. The classes and the course must be set before the view
 * loads, since building the controls and the first load read them.
 */
#include "app/course/screens/homes/TeacherCourseCustomWeb.h"

#include "app/course/screens/homes/teacherWebViewController.h"
#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/screens/pages/MoocJSBridge.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CoursePageCalls.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIWebView.h"
#include "app/foundation/GlobalEncoder.h"

namespace teacher_statistics_detail {

struct StatisticsItem {
  const char* title;
  const char* path;
};

// The row's position is the segment's index, so reordering rows reorders both the buttons and the
// pages. The course goes into the first marker and the class into the second. The bounds in
// itemTitle and itemPath repeat the number of rows and must change with it.
constexpr StatisticsItem kStatisticsItems[] = {
    {"成绩", "/phone/moocAnalysis/analysisScore_new?courseId=%@&classId=%@"},
    {"进度", "/phone/moocAnalysis/tch-progress?courseId=%@&classId=%@"},
    {"访问", "/phone/moocAnalysis/visitStatistic_new?courseId=%@&classId=%@"},
};

const UIColor& statisticsBlue() {
  static const UIColor colour = UIColor::colorWithRGB255(0, 153, 255);
  return colour;
}

// A value of the page's dictionary, the null marker read as nothing.
const Json* statisticsValue(const Json& info, const char* key) {
  const Json* value = DictionaryValues::member(info, key);
  return value && !value->is_null() ? value : nullptr;
}

// The path with its two "%@" filled in order, each as a query component.
std::string fillStatisticsPath(std::string path, const std::string& courseId, const std::string& classId) {
  // Each pass fills the first marker still left. Course 12 and class 34 give
  // "courseId=12&classId=34"; an empty course still uses up its marker, so the class cannot slip
  // into the course's place.
  for (const std::string* value : {&courseId, &classId}) {
    const size_t at = path.find("%@");
    if (at == std::string::npos) break;
    path.replace(at, 2, GlobalEncoder::URLEncodedBytes(*value));
  }
  return path;
}

}  // namespace teacher_statistics_detail

// Starts with an empty list rather than null, because moreArray dereferences the pointer without a
// check.
TeacherCourseCustomWeb::TeacherCourseCustomWeb() : moreArray_(std::make_shared<const ClazzList>()) {}

TeacherCourseCustomWeb::~TeacherCourseCustomWeb() {
  // The web view reports to the bridge and the bridge to this screen, so both links are cut before
  // the members go. Either is null when the view never loaded.
  if (webView_) webView_->setDelegate({});
  if (jsBridge_) jsBridge_->setDelegate({});
}

void TeacherCourseCustomWeb::install() {
  ScreenMakers::registerRequest<TeacherStatisticsRequest>(
      [](const TeacherStatisticsRequest& request) -> std::shared_ptr<UIViewController> { return make(request); });
}

std::shared_ptr<TeacherCourseCustomWeb> TeacherCourseCustomWeb::make(const TeacherStatisticsRequest& request) {
  auto screen = std::make_shared<TeacherCourseCustomWeb>();
  screen->setDelegate(request.delegate);
  screen->setClazzArray(request.clazzArray, request.course, request.curClazz);
  return screen;
}

std::string TeacherCourseCustomWeb::itemTitle(int64_t item) {
  using namespace teacher_statistics_detail;
  // An index outside the table, such as -1 for no selected segment, gives an empty string. For a
  // path, itemAddress passes that on and loadItem then loads nothing.
  return item >= 0 && item < 3 ? kStatisticsItems[item].title : "";
}

std::string TeacherCourseCustomWeb::itemPath(int64_t item) {
  using namespace teacher_statistics_detail;
  return item >= 0 && item < 3 ? kStatisticsItems[item].path : "";
}

void TeacherCourseCustomWeb::setClazzArray(std::shared_ptr<const ClazzList> classes, std::shared_ptr<Course> course,
                                           std::shared_ptr<Clazz> curClazz) {
  // Without a current class the whole call is ignored, and the list and course are left as they
  // were too.
  if (!curClazz) return;
  setClazzArray(std::move(classes), std::move(course));
  setCurrentClazz(std::move(curClazz));
}

void TeacherCourseCustomWeb::setClazzArray(std::shared_ptr<const ClazzList> classes, std::shared_ptr<Course> course) {
  // The list and the course are replaced together or not at all, which also keeps moreArray_ from
  // becoming null.
  if (!classes || !course) return;
  moreArray_ = std::move(classes);
  course_ = std::move(course);
}

const TeacherCourseCustomWeb::ClazzList& TeacherCourseCustomWeb::moreArray() const { return *moreArray_; }

// --- building ---

void TeacherCourseCustomWeb::viewDidLoad() {
  QMViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  createToolbar();
  createWebView();
  createIndicator();
  createClazzInfoBtn();
  // The build order matters: the indicator must exist before it is started, and the web view
  // before loadItem, as loadAddress quietly does nothing without one. Adding the indicator and
  // drop-down after the web view also places them above it.
  activityIndicator_->startAnimating();
  setAutomaticallyAdjustsScrollViewInsets(false);
  setEdgesForExtendedLayout(UIRectEdgeNone);
  loadItem(0);
}

void TeacherCourseCustomWeb::createToolbar() {
  using namespace teacher_statistics_detail;
  const CGFloat W = view()->bounds().size.width;
  // The callbacks hold the screen weakly because the screen owns the controls that store them; a
  // strong pointer would keep both alive for good.
  std::weak_ptr<TeacherCourseCustomWeb> weak = std::static_pointer_cast<TeacherCourseCustomWeb>(sharedController());
  toolbar_ = CourseTitleBar::make(W, "", [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  }, &backButton_);
  std::vector<std::string> titles;
  for (const StatisticsItem& item : kStatisticsItems) titles.emplace_back(item.title);
  segmentView_ = std::make_shared<UISegmentedControl>(titles);
  segmentView_->setFrame(CGRectMake((W - kSegmentWidth) / 2, 27, kSegmentWidth, 27));
  segmentView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  segmentView_->setTintColor(statisticsBlue());
  segmentView_->layer().setBorderColor(statisticsBlue());
  segmentView_->layer().setCornerRadius(4);
  segmentView_->setBackgroundColor(UIColor::clearColor());
  segmentView_->setTitleTextAttributes(getDefaultFontWithSize(14), statisticsBlue(), UIControlStateNormal);
  segmentView_->setTitleTextAttributes(getDefaultFontWithSize(14), UIColor::whiteColor(), UIControlStateSelected);
  // Selected before the target is added, so this cannot start a load; viewDidLoad asks for item 0
  // itself, matching this selection.
  segmentView_->setSelectedSegmentIndex(0);
  segmentView_->addTarget([weak](UIControl& control, UIEvent*) {
    if (auto screen = weak.lock()) screen->segmentedControlDidChange(static_cast<UISegmentedControl&>(control));
  }, UIControlEventValueChanged);
  toolbar_->addSubview(segmentView_);
  view()->addSubview(toolbar_);
}

void TeacherCourseCustomWeb::createWebView() {
  const CGSize size = view()->bounds().size;
  // The page begins under the title bar and the class bar, and its height is reduced by the same
  // amount so that its foot stays on the screen.
  const CGFloat top = CourseTitleBar::kHeight + ClazzDropDown::kBarHeight;
  webView_ = std::make_shared<UIWebView>(CGRectMake(0, top, size.width, size.height - top));
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(true);
  view()->addSubview(webView_);
  jsBridge_ = QMJSBridge::jsBridgeWithDelegate(std::static_pointer_cast<QMJSBridgeDelegate>(
      std::static_pointer_cast<TeacherCourseCustomWeb>(sharedController())));
  // The course service's pages are heard as the service's own are; no other page.
  MoocJSBridge::trustCourseHosts(jsBridge_->trust());
  // Attached only once the bridge knows its hosts, and before viewDidLoad starts the first page.
  webView_->setDelegate(jsBridge_);
}

void TeacherCourseCustomWeb::createIndicator() {
  const CGSize size = view()->bounds().size;
  activityIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // A 20 point square in the middle: a 320 by 480 view puts it at 150, 230. The four flexible
  // margins keep it centred when the size changes.
  activityIndicator_->setFrame(CGRectMake((size.width - 20) / 2, (size.height - 20) / 2, 20, 20));
  activityIndicator_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                          UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  activityIndicator_->setHidesWhenStopped(true);
  view()->addSubview(activityIndicator_);
}

void TeacherCourseCustomWeb::createClazzInfoBtn() {
  std::weak_ptr<TeacherCourseCustomWeb> weak = std::static_pointer_cast<TeacherCourseCustomWeb>(sharedController());
  dropDown_ = ClazzDropDown::make(*view(), CourseTitleBar::kHeight, [weak](const std::shared_ptr<Clazz>& clazz) {
    if (auto screen = weak.lock()) screen->selectedClazz(clazz);
  });
  dropDown_->setClasses(moreArray_);
  dropDown_->setCurrent(clazz_);
  dropDown_->resetBar();  // shown at once, from the opener's classes
}

// --- pages ---

std::string TeacherCourseCustomWeb::itemAddress(int64_t item) const {
  const std::string path = itemPath(item);
  if (path.empty()) return "";
  // A missing course or class leaves its parameter empty; the page is requested all the same.
  return CourseApi::getMoocDomain() + teacher_statistics_detail::fillStatisticsPath(
                                          path, course_ ? course_->ID : "", clazz_ ? clazz_->ID : "");
}

void TeacherCourseCustomWeb::loadItem(int64_t item) {
  const std::string address = itemAddress(item);
  if (!address.empty()) loadAddress(address);
}

void TeacherCourseCustomWeb::loadAddress(const std::string& address) {
  if (!webView_ || address.empty()) return;
  // The local cache is passed over, so returning to a segment fetches its figures again instead of
  // showing stored ones.
  webView_->loadRequest(NSURLRequest::requestWithURL(address, NSURLRequestReloadIgnoringLocalCacheData, kPageTimeout));
}

void TeacherCourseCustomWeb::segmentedControlDidChange(UISegmentedControl& control) {
  loadItem(control.selectedSegmentIndex());
}

void TeacherCourseCustomWeb::loadWebPageWithTitle(const std::string&, const std::string& url) {
  // The title is not used. A link of blanks alone trims to nothing, and loadAddress then leaves
  // the present page in place.
  loadAddress(Strings::trimWhitespaceAndNewlines(url));
}

// The spinner runs only for the first page: nothing starts it again.
void TeacherCourseCustomWeb::webViewDidFinishLoad(UIWebView&) {
  activityIndicator_->stopAnimating();
}

void TeacherCourseCustomWeb::didFailLoadWithError(UIWebView&, const NSError&) {
  activityIndicator_->stopAnimating();
}

void TeacherCourseCustomWeb::backAction() { closeWebView(); }

void TeacherCourseCustomWeb::closeWebView() {
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void TeacherCourseCustomWeb::viewDidDisappear(bool animated) {
  QMViewController::viewDidDisappear(animated);
  // Runs whenever the screen disappears, also when openNewWebpageWithUserInfor pushes a page over
  // it, so the delegate can be told the class more than once.
  if (delegate_) delegate_->sendBackClazzInfo(clazz_);
}

// --- the class list ---

void TeacherCourseCustomWeb::selectedClazz(const std::shared_ptr<Clazz>& clazz) {
  // A refused choice leaves the page alone. After an accepted one the segment on show is loaded
  // again, so a teacher looking at the second page stays on it.
  if (!chooseClazz(clazz)) return;
  if (segmentView_) loadItem(segmentView_->selectedSegmentIndex());
}

// --- page commands ---

void TeacherCourseCustomWeb::didReceivedNotificationName(QMJSBridge&, const std::string& name, const Json& userInfo,
                                                         UIWebView&) {
  if (!name.empty() && name == kOpenUrl) openNewWebpageWithUserInfor(userInfo);
}

void TeacherCourseCustomWeb::openNewWebpageWithUserInfor(const Json& userInfo) {
  using namespace teacher_statistics_detail;
  // Anything but an object is read as an empty dictionary, so no load type is found and control
  // falls through to the last line.
  const Json info = userInfo.is_object() ? userInfo : Json::object();
  const std::string title = DictionaryValues::text(info, "title");
  const std::string link = Strings::trimWhitespaceAndNewlines(DictionaryValues::text(info, "webUrl"));
  const Json* loadTypeValue = statisticsValue(info, "loadType");
  // An absent or null type stays empty, which equals none of the numbers compared below.
  const std::optional<int64_t> loadType =
      loadTypeValue ? std::optional<int64_t>(JsonValues::integer(*loadTypeValue)) : std::nullopt;
  if (loadType == 3) {
    // The page's dictionary (with the link) and this screen live until the answer is sent.
    auto self = std::static_pointer_cast<TeacherCourseCustomWeb>(sharedController());
    CoursePageCalls::sendStatisticsCall(info, callTimeout_, [self](Json answer) {
      if (!self->webView_ || !self->jsBridge_) return;
      // Counts only answers that are posted to the page; one arriving without a web view or bridge
      // is dropped above.
      ++self->callsAnswered_;
      self->jsBridge_->postNotificationName(kOpenUrl, answer, *self->webView_);
    });
    return;
  }
  if (loadType == 2) {
    SystemOpener::shared().open(link);  // one argument, never through a shell
    return;
  }
  if (loadType == 1) {
    // Only 0 and 1 are taken from the page. A 5, a null or no value at all leaves it at 2.
    int64_t toolbarType = 2;
    if (const Json* asked = statisticsValue(info, "toolbarType")) {
      const int64_t type = JsonValues::integer(*asked);
      if (type == 0 || type == 1) toolbarType = type;
    }
    auto page = std::make_shared<teacherWebViewController>();
    page->options().setToolbarType(toolbarType);
    page->options().setWebAppHomeTitle(title);
    page->options().setWebAppHomeLink(link);
    page->options().setWebscaleEnabled(true);
    page->setIsFromStatics(true);
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
    return;
  }
  // Any other type, or none, opens the link in this web view. The selected segment does not
  // change, so the next class choice goes back to that segment's page.
  loadAddress(link);
}
