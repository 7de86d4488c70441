/*
 * Runs a teacher's home screen for one course: class rows with chat counts in section 0, lesson
 * plans in the other section, and buttons that open further pages. initWithCourse wires up the
 * lesson plans and the unread observer, viewDidLoad builds the views, and each appearance reloads
 * the classes. applyClasses takes that answer, recounts the chats, settles the current class and
 * then loads the lesson plans. classList_ is shared by pointer with pages opened from here, and
 * currentClazz_ and currentClazzId_ are kept in step because the page links and the lesson plans
 * depend on them.
 */
#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "app/course/data/records/TeacherCourseScreens.h"
#include "app/chat/data/ChatTool.h"
#include "app/course/data/CourseClassLookup.h"
#include "app/course/screens/homes/TeacherCourseCustomWeb.h"
#include "app/course/screens/homes/TeacherGroupChatListViewController.h"
#include "app/course/screens/homes/TeacherHomeHeader.h"
#include "app/course/screens/homes/TeacherHomeScreens.h"
#include "app/course/screens/homes/teacherWebViewController.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseServiceSettings.h"
#include "app/foundation/Device.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr CGFloat kTeacherHomeBar = CourseTitleBar::kHeight;

// Holds a replaceable source of chat summaries, shared by all instances of the screen. It returns
// a reference so that setChatSummaries can assign to the same static object.
NewTeacherCourseDetailViewController::ChatSummaries& teacherHomeChatSummaries() {
  static NewTeacherCourseDetailViewController::ChatSummaries summaries;
  return summaries;
}

// The class chat's summary from the chat kit: nothing to count for a class without a chat.
Json teacherHomeChatSummary(const std::string& chatId) {
  // An installed source is asked first, even for a class without a chat id; the chat kit is used
  // when none is set.
  if (const auto& custom = teacherHomeChatSummaries()) return custom(chatId);
  if (chatId.empty()) return Json{{"chatID", ""}, {"unReadMsgCount", 0}};
  auto conversation = EaseMob::sharedInstance().chatManager().conversationForChatter(chatId, 1);
  return ChatTool::chatDictionaryByConversation(conversation.get());
}

void teacherHomeAlert(const std::string& message) {
  UIAlertView::create("", message, {}, std::string("确定"))->show();
}

}  // namespace

// Passing an empty function removes the replacement and brings the chat kit back.
void NewTeacherCourseDetailViewController::setChatSummaries(ChatSummaries summaries) {
  teacherHomeChatSummaries() = std::move(summaries);
}

NewTeacherCourseDetailViewController::NewTeacherCourseDetailViewController() { setHidesBottomBarWhenPushed(true); }

// The notification center holds the observer independently of this screen, so it has to be removed
// here. The observer's closure has just a weak pointer and doesn't keep the screen alive.
NewTeacherCourseDetailViewController::~NewTeacherCourseDetailViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(unreadObserver_);
}

// Does the wiring that the constructor can't: the callbacks need a weak pointer to the screen, and
// that exists only after make_shared has finished. A screen made without this factory has neither
// course_ nor lessonPlans_, which the other methods use unchecked.
std::shared_ptr<NewTeacherCourseDetailViewController> NewTeacherCourseDetailViewController::initWithCourse(
    std::shared_ptr<Course> course) {
  auto screen = std::make_shared<NewTeacherCourseDetailViewController>();
  // A null course is replaced by an empty one, so course_ can be dereferenced everywhere without a
  // check.
  screen->course_ = course ? std::move(course) : std::make_shared<Course>();
  screen->firstLoad_ = true;
  // The setting lives in the app's user defaults, not in the screen, so opening the home of
  // another course overwrites it.
  NSUserDefaults::standardUserDefaults().setBool(screen->course_->isMirror, CourseApi::kMirrorSettingKey);
  std::weak_ptr<NewTeacherCourseDetailViewController> weak = screen;
  TeacherLessonPlans::Host host;
  // spinner_ is created in viewDidLoad, so the lesson plans may report being busy only after the
  // view has loaded.
  host.busy = guardedBy(weak, [](NewTeacherCourseDetailViewController& home, bool on) {
    on ? home.spinner_->startAnimating() : home.spinner_->stopAnimating();
  });
  // Looks the id up at the moment of the call, so a class picked later through sendBackClazzInfo
  // is seen. Once the screen is gone the answer is an empty id.
  host.currentClazzId = [weak] {
    auto home = weak.lock();
    return home ? home->currentClazzId_ : std::string();
  };
  host.openPage = guardedBy(weak, &NewTeacherCourseDetailViewController::pushWebPage);
  host.alert = teacherHomeAlert;
  screen->lessonPlans_ = std::make_shared<TeacherLessonPlans>(screen->course_->ID, std::move(host));
  screen->unreadObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      kUnreadNotification, nullptr, [weak](const NSNotification& note) {
        if (auto home = weak.lock()) home->refreshChatMsgIfNeeded(note);
      });
  return screen;
}

void NewTeacherCourseDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  MobClick::event("openTeacherCourse");
  auto [root, W, H, T] = CourseScreenRoot::of(*this, CourseTitleBar::kHeight);
  std::weak_ptr<NewTeacherCourseDetailViewController> weak = self();
  using Home = NewTeacherCourseDetailViewController;
  menuSheet_ = TeacherCourseMenuSheet::create(root.bounds(), {
      {"学生管理", guardedBy(weak, &Home::openStudentManagement)},
      {"教师团队", guardedBy(weak, &Home::openTeacherTeam)},
      {"统计分析", guardedBy(weak, &Home::openStatistics)},
      {"课程信息", guardedBy(weak, &Home::openCourseInformation)},
  });
  root.addSubview(menuSheet_);
  tableView_ = std::make_shared<UITableView>(CGRectMake(0, kTeacherHomeBar, W, H - kTeacherHomeBar),
                                             UITableViewStylePlain);
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  tableView_->setSeparatorInset(UIEdgeInsetsZero);
  tableView_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  tableView_->setDataSource(self());
  tableView_->setDelegate(self());
  // Hidden at first because an empty classList_ still yields one row, the "no class" one, which
  // would otherwise show before any answer has come.
  tableView_->setHidden(true);
  root.insertSubview(tableView_, 0);
  lessonPlans_->attach(tableView_);
  buildTitleBar();
  buildHeader();
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake(0, 0, 20, 20));
  spinner_->setCenter(CGPointMake(W / 2, H / 2));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  // Sits centred with its lower edge 75 points above the bottom; on a 320 by 568 view that is x
  // 60, y 433. It stays transparent until toast is called and lets touches through to the table,
  // as it remains in place between messages.
  toast_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, H - 75 - 60, 200, 60));
  toast_->setAlpha(0);
  toast_->setUserInteractionEnabled(false);
  root.addSubview(toast_);
  // The sheet was added first, so the title bar, spinner and toast would cover it without this.
  root.bringSubviewToFront(menuSheet_.get());
}

void NewTeacherCourseDetailViewController::buildTitleBar() {
  UIView& root = *view();
  const CGFloat W = root.bounds().size.width;
  std::weak_ptr<NewTeacherCourseDetailViewController> weak = self();
  toolbar_ = CourseTitleBar::make(W, course_->title, [weak] {
    if (auto home = weak.lock()) home->backAction();
  });
  menuButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  menuButton_->setFrame(CGRectMake(W - 45, 29, 45, 25));
  menuButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  menuButton_->setImage(UIImage::imageNamed(kMenuImage), UIControlStateNormal);
  // Opposite insets of the same size move the picture to the left without resizing it, by 4 or 2
  // points depending on the device.
  const CGFloat shift = Device::isIphone6OrLater() ? 4 : 2;
  menuButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, -shift, 0, shift));
  menuButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto home = weak.lock()) home->menuSheet_->toggle();
  }, UIControlEventTouchUpInside);
  toolbar_->addSubview(menuButton_);
  root.addSubview(toolbar_);
}

void NewTeacherCourseDetailViewController::buildHeader() {
  using Home = NewTeacherCourseDetailViewController;
  std::weak_ptr<Home> weak = self();
  // Actions are passed by position, so their order is fixed: directory, homework, exams,
  // discussion, notices. The header is only created here; applyClasses puts it on the table once a
  // class list has arrived.
  header_ = TeacherHomeHeader::create(view()->bounds().size.width, course_->imageUrl,
                                      {guardedBy(weak, &Home::openDirectory), guardedBy(weak, &Home::openHomework),
                                       guardedBy(weak, &Home::openExams), guardedBy(weak, &Home::openDiscussion),
                                       guardedBy(weak, &Home::openNotices)});
}

void NewTeacherCourseDetailViewController::attachHeader() { tableView_->setTableHeaderView(header_); }

// Reloads on each appearance, not just the first, so changes made on a page opened from here show
// up when the user comes back.
void NewTeacherCourseDetailViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  loadClasses();
}

// --- loading ---

void NewTeacherCourseDetailViewController::loadClasses() {
  spinner_->startAnimating();
  // The callback owns the screen, which keeps it alive until the answer has been applied.
  CourseClassLookup::taughtCourseClasses(course_->ID, [home = self()](CourseClassLookup::TaughtClasses answer) {
    home->applyClasses(std::move(answer));
  });
}

bool NewTeacherCourseDetailViewController::presentCaptcha(const VerificationModel& demand) {
  return VerificationCodeViewController::presentOnTop(*this, demand) != nullptr;
}

// Handles each kind of answer. A captcha demand or a failure with a message ends here, without
// loading the lesson plans. A class list, a result without a payload and a failure without a
// message all go on to load them.
void NewTeacherCourseDetailViewController::applyClasses(CourseAnswer<CourseResult<ClazzList>, CourseCookieFailure> answer) {
  ++classAnswers_;
  spinner_->stopAnimating();
  // Returns before hasClasses_ is cleared, so the classes from an earlier load stay usable while
  // the captcha is open.
  if (auto* demand = std::get_if<CaptchaDemand>(&answer)) {
    if (*demand) presentCaptcha(**demand);
    return;
  }
  // Pessimistic until a list with at least one class has been taken in; needsClasses relies on it
  // to hold back pages that can't work without students.
  hasClasses_ = false;
  if (auto* result = std::get_if<CourseResult<ClazzList>>(&answer)) {
    if (!result->requestErrorCodeMsg.empty()) {
      teacherHomeAlert(std::string(kServiceFailedText) + "（" + result->requestErrorCodeMsg + "）");
      return;
    }
    if (result->payload) {
      // Refilled in place, since other pages may hold a pointer to this very vector. Null entries
      // are left out because recountClasses and the class rows dereference each entry without a
      // check.
      classList_.clear();
      for (const auto& clazz : *result->payload)
        if (clazz) classList_.push_back(clazz);
      // Must come before front() is taken below: the recount sorts the list, so the class chosen
      // by default is the one with the latest chat message.
      recountClasses(false);
      if (!classList_.empty()) {
        // The default is chosen on the first list that isn't empty. Later loads leave the current
        // class alone, so one picked on the statistics pages survives coming back here.
        if (firstLoad_) {
          firstLoad_ = false;
          currentClazz_ = classList_.front();
        }
        if (currentClazz_) currentClazzId_ = currentClazz_->ID;
        hasClasses_ = true;
      }
      // Also reached with an empty list, so a course without classes still gets its header
      // buttons.
      attachHeader();
    }
  } else if (auto* cookie = std::get_if<CourseCookieFailure>(&answer)) {
    const std::string message = DictionaryValues::text(cookie->cookie, CourseApi::kErrorMsgKey);
    if (!message.empty()) {
      teacherHomeAlert(std::string(kServiceFailedText) + "（" + message + "）");
      return;
    }
  }
  lessonPlans_->load();
}

// Reads each class's chat summary again, adds up the unread counts and puts the latest chat first.
// Unread counts of 2, 0 and 5 make totalUnread_ 7. The total restarts from 0 on each call, so
// repeated calls don't add up.
void NewTeacherCourseDetailViewController::recountClasses(bool redraw) {
  totalUnread_ = 0;
  for (const auto& clazz : classList_) {
    const Json summary = teacherHomeChatSummary(clazz->chatID);
    clazz->unReadMsgCount = DictionaryValues::integer(summary, "unReadMsgCount");
    // A class without a message gets 0 and sinks to the end. The stable sort below keeps the
    // existing order among classes with equal times, so rows don't swap places without cause.
    clazz->noticeTime = summary.contains("latestMessageTime") ? DictionaryValues::integer(summary, "latestMessageTime") : 0;
    totalUnread_ += clazz->unReadMsgCount;
  }
  std::stable_sort(classList_.begin(), classList_.end(),
                   [](const auto& a, const auto& b) { return a->noticeTime > b->noticeTime; });
  // A notification can arrive before the view is loaded, hence the check on tableView_. Only
  // section 0 is redrawn; the lesson plans don't depend on the chats.
  if (redraw && tableView_ && lessonPlans_->shown()) tableView_->reloadSections({0}, UITableViewRowAnimationAutomatic);
}

// The payload serves merely as a signal that something is unread. The numbers come from the chat
// summaries, which recountClasses reads afresh.
void NewTeacherCourseDetailViewController::refreshChatMsgIfNeeded(const NSNotification& notification) {
  // The broadcast's payload is the list of unread entries itself.
  const Json& list = notification.userInfo;
  if (!list.is_array() || list.empty()) return;
  recountClasses(true);
}

// --- class rows ---

void NewTeacherCourseDetailViewController::addClassForTheCourse() { openStudentManagement(); }

void NewTeacherCourseDetailViewController::gotoGroupChat(const std::shared_ptr<Clazz>& clazz) {
  if (!clazz) return;
  push(TeacherHomeScreens::makeClassChat(*course_, *clazz));
}

// The pointer given to the list screen shares ownership of this home but points at its classList_
// member. The vector therefore can't vanish while that screen holds the pointer, and the home
// stays alive just as long.
void NewTeacherCourseDetailViewController::showAllClass() {
  auto list = std::make_shared<TeacherGroupChatListViewController>();
  // The home's own list, not a copy: a later recount shows in the list.
  list->setClassList(std::shared_ptr<std::vector<std::shared_ptr<Clazz>>>(self(), &classList_));
  list->setCourse(course_);
  push(list);
}

// Called back by the statistics pages when another class is shown. It changes the object and the
// id together; openDiscussion uses the one and openExams the other, so they must not drift apart.
void NewTeacherCourseDetailViewController::sendBackClazzInfo(const std::shared_ptr<Clazz>& clazz) {
  if (!clazz || clazz->ID == currentClazzId_) return;
  currentClazz_ = clazz;
  currentClazzId_ = clazz->ID;
}

// --- buttons and pages ---

void NewTeacherCourseDetailViewController::toast(const std::string& text) {
  // Keeps the text of the latest message. The alpha has to be raised because the view is created
  // fully transparent.
  lastToast_ = text;
  toast_->setAlpha(1);
  toast_->showWithMessage(text, kToastSeconds);
}

// Both tests and tells the user: when it returns false the toast is already showing, so callers
// simply return.
bool NewTeacherCourseDetailViewController::needsClasses() {
  if (hasClasses_) return true;
  toast(kNeedStudentsText);
  return false;
}

// Ignores null, which lets callers pass on the result of ScreenMakers::make without checking it.
void NewTeacherCourseDetailViewController::push(const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// An empty title isn't copied, so the request keeps its own default for it.
void NewTeacherCourseDetailViewController::pushWebPage(const std::string& title, const std::string& link,
                                                       int64_t toolbarType) {
  WebAppPageRequest request;
  request.link = link;
  if (!title.empty()) request.title = title;
  request.toolbarType = toolbarType;
  push(ScreenMakers::make(request));
}

// No title at all is different from a given one: with nullopt the page's title option is left
// untouched.
void NewTeacherCourseDetailViewController::pushTeacherPage(const std::optional<std::string>& title,
                                                           const std::string& link) {
  auto page = std::make_shared<teacherWebViewController>();
  if (title) page->options().setWebAppHomeTitle(*title);
  page->options().setWebAppHomeLink(link);
  page->options().setToolbarType(2);
  push(page);
}

void NewTeacherCourseDetailViewController::openDirectory() {
  if (!needsClasses()) return;
  push(ScreenMakers::make(TeacherDirectoryRequest{course_}));
}

// Has no needsClasses check, unlike the directory, discussion and notices, as the link carries
// nothing but the course id.
void NewTeacherCourseDetailViewController::openHomework() {
  pushWebPage("作业", CourseServiceSettings::teacherHomeworkHost() + "/work/phone/work-tch?courseId=" + course_->ID, 1);
}

// The link includes currentClazzId_ as it is at the time of the tap, so it follows a class chosen
// on the statistics pages.
void NewTeacherCourseDetailViewController::openExams() {
  pushTeacherPage(std::string("已发放"), CourseApi::getMoocDomain() + "/exam/phone/exam-tch?courseId=" + course_->ID +
                                            "&classId=" + currentClazzId_);
}

void NewTeacherCourseDetailViewController::openDiscussion() {
  if (!needsClasses()) return;
  // A current class without a discussion board gets the same message as a course without classes.
  if (!currentClazz_ || currentClazz_->bbsid.empty()) {
    toast(kNeedStudentsText);
    return;
  }
  push(ScreenMakers::make(EnterSectionRequest::byBoard(currentClazz_->bbsid)));
}

void NewTeacherCourseDetailViewController::openNotices() {
  // noticeLoading_ drops further taps while a request is running; otherwise each one would push a
  // page of its own. The reply clears it whatever the outcome.
  if (!needsClasses() || noticeLoading_) return;
  noticeLoading_ = true;
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The image width is asked for in physical pixels: view width less the margins, times the screen
  // scale, cut to a whole number. A 320 point view at scale 2 with the 20 point margin gives 600.
  const double points = view()->bounds().size.width - (Device::isIphone6OrLater() ? 30 : 20);
  const double maxW = std::trunc(UIScreen::mainScreen().scale() * points);
  const std::string tag = "courseId" + course_->ID;
  // These values are gathered on the main thread because the request runs on a background queue
  // and must not read the view. The owning pointer keeps the screen alive for the reply.
  auto home = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, maxW, tag] { return NotificationAPI::getMySendNoticeListInfo(uid, 1, 20, maxW, 1, tag); },
      [home, tag](std::optional<NotificationAPI::NoticeList> reply) {
        ++home->noticeAnswers_;
        home->noticeLoading_ = false;
        home->spinner_->stopAnimating();
        home->courseID_ = tag;
        // Built when the reply arrives, so it lists the classes in their order at that moment, not
        // at the time of the tap.
        Json classes = Json::array();
        for (const auto& clazz : home->classList_)
          classes.push_back(Json{{"ID", clazz->ID}, {"name", clazz->name}, {"chatID", clazz->chatID}});
        // There are three outcomes. Notices already sent open their list; an empty list opens the
        // composer to write the first one; a failed request opens the composer as well and adds an
        // error toast.
        if (reply && !reply->myNoticeList.empty()) {
          home->sentNotices_ = reply->myNoticeList;
          home->push(ScreenMakers::make(
              NotificationsRequest{.isOk = true, .CouseId = tag, .CourseList = classes, .dataType = 1}));
          return;
        }
        NoticeComposerRequest request;
        request.clazzList = home->classList_;
        request.courseID = tag;
        home->push(ScreenMakers::make(request));
        if (!reply) home->toast(kNoticeErrorText);
      });
}

void NewTeacherCourseDetailViewController::openStudentManagement() {
  pushTeacherPage(std::nullopt, CourseApi::getMoocDomain() +
                                    "/teachingClassPhoneManage/phone/stu-setting-tch?courseId=" + course_->ID + "&ut=t");
}

void NewTeacherCourseDetailViewController::openTeacherTeam() {
  pushWebPage("教师团队",
              CourseApi::getMoocDomain() + "/teachingClassPhoneManage/phone/teach-setting-tch?courseId=" + course_->ID +
                  "&ut=t",
              2);
}

void NewTeacherCourseDetailViewController::openStatistics() {
  // The pages share the home's own class list and hand the class shown back here.
  TeacherStatisticsRequest request;
  // The same kind of pointer as in showAllClass, but to a const vector, so these pages can follow
  // the list without adding, removing or reordering classes.
  request.clazzArray = std::shared_ptr<const std::vector<std::shared_ptr<Clazz>>>(self(), &classList_);
  request.course = course_;
  request.curClazz = currentClazz_;
  request.delegate = self();
  push(TeacherCourseCustomWeb::make(request));
}

void NewTeacherCourseDetailViewController::openCourseInformation() {
  pushTeacherPage(std::string("课程信息"),
                  CourseApi::getMoocDomain() + "/phone/coursecontroller/editcourseinfo?courseId=" + course_->ID);
}

void NewTeacherCourseDetailViewController::backAction() {
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// --- table ---

int64_t NewTeacherCourseDetailViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // Two classes at most get rows of their own. An empty list gives one row for the "no class"
  // cell, 1 or 2 classes give as many rows, and 3 or more give 3: two classes and the row for all.
  // cellForRowAtIndexPath has to split the rows in the same way.
  if (section == 0) {
    if (classList_.empty()) return 1;
    return classList_.size() <= 2 ? static_cast<int64_t>(classList_.size()) : 3;
  }
  return lessonPlans_->rowCount();
}

std::optional<CGFloat> NewTeacherCourseDetailViewController::heightForRowAtIndexPath(UITableView&,
                                                                                    const NSIndexPath& indexPath) {
  return indexPath.section == 0 ? kClassRowHeight : kLessonPlanRowHeight;
}

// Section 0 ends in a coloured band as high as the header's own gap, drawn by
// viewForFooterInSection; the two must use the same height.
std::optional<CGFloat> NewTeacherCourseDetailViewController::heightForFooterInSection(UITableView&, int64_t section) {
  return section == 0 ? TeacherHomeHeader::kGap : 0;
}

std::shared_ptr<UIView> NewTeacherCourseDetailViewController::viewForFooterInSection(UITableView& table,
                                                                                    int64_t section) {
  if (section != 0) return nullptr;
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, TeacherHomeHeader::kGap));
  band->setBackgroundColor(TeacherHomeHeader::band());
  return band;
}

std::shared_ptr<UITableViewCell> NewTeacherCourseDetailViewController::cellForRowAtIndexPath(
    UITableView& table, const NSIndexPath& indexPath) {
  if (indexPath.section == 0) {
    auto cell =
        std::dynamic_pointer_cast<classInfoTableViewCell>(table.dequeueReusableCellWithIdentifier(kClassCellIdentifier));
    if (!cell) {
      cell = classInfoTableViewCell::create(kClassCellIdentifier);
      // Set once when the cell is made, since a reused cell keeps it. What differs from row to row
      // is set further down on each call.
      cell->setDelegate(std::static_pointer_cast<classInfoCellDelegate>(self()));
      cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    }
    const size_t row = static_cast<size_t>(indexPath.row);
    if (classList_.empty()) {
      cell->setCellType(classInfoTableViewCell::kNoClass);
    } else if (row < 2 || classList_.size() <= 2) {
      // The index is capped at the last class, so a row asked for from before the list shrank
      // can't read past its end.
      const auto& clazz = classList_[std::min(row, classList_.size() - 1)];
      cell->setCellType(classInfoTableViewCell::kOneClass);
      cell->setClazz(clazz);
      cell->setTimeInfo(clazz->noticeTime);
      cell->setMsgCount(clazz->unReadMsgCount);
    } else {
      // Third row of a longer list. With 5 classes it shows the count 5 and the unread total of
      // all of them, including the two that have their own rows.
      cell->setCellType(classInfoTableViewCell::kAllClasses);
      cell->setClazzCount(static_cast<int64_t>(classList_.size()));
      cell->setMsgCount(totalUnread_);
    }
    return cell;
  }
  // Rows outside section 0 belong to lessonPlans_, which supplies their number as well as their
  // cells, so the two agree.
  return lessonPlans_->cellForRow(table, indexPath.row);
}
