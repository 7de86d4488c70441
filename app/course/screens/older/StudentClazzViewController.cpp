#include "app/course/screens/older/StudentClazzViewController.h"

#include <utility>

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/LoadView.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIImageView.h"

namespace {

// What a list load brings: the classes, a captcha demand, or nothing.
struct ClazzListLoad {
  CourseAnswer<ClazzList> answer;
  bool asked = false;
};

// What opening a class brings: its course, a captcha demand, or nothing.
using ClazzProfileLoad = std::variant<std::monostate, std::shared_ptr<Course>, CaptchaDemand>;

}  // namespace

StudentClazzViewController::StudentClazzViewController() = default;

void StudentClazzViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  view()->setBackgroundColor(UIColor::colorWithRGB255(243, 245, 247));
  createSubviews();
}

void StudentClazzViewController::createSubviews() {
  createClazzTableView();
  createToolbar();
  createIndicator();
  createRefreshView();
  createNoClassView();
}

void StudentClazzViewController::createClazzTableView() {
  UIView& root = *view();
  const CGFloat T = ScreenParts::barHeight();
  const CGSize size = root.bounds().size;
  tableView_ = std::make_shared<UITableView>(CGRectMake(0, T, size.width, size.height - T), UITableViewStylePlain);
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  tableView_->setSeparatorInset(UIEdgeInsetsZero);
  tableView_->setContentInset(UIEdgeInsetsMake(0, 0, 20, 0));
  auto clear = std::make_shared<UIView>(CGRectZero);
  clear->setBackgroundColor(UIColor::clearColor());
  tableView_->setTableHeaderView(clear);
  auto footer = std::make_shared<UIView>(CGRectZero);
  footer->setBackgroundColor(UIColor::clearColor());
  tableView_->setTableFooterView(footer);
  tableView_->setDataSource(self());
  tableView_->setDelegate(self());
  root.addSubview(tableView_);
}

void StudentClazzViewController::createToolbar() {
  const std::weak_ptr<StudentClazzViewController> weak = self();
  UIView& root = *view();
  const CGFloat T = ScreenParts::barHeight();
  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, root.bounds().size.width, T));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  toolbar_->setTitle("我的课程");
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, T > 44 ? 22 : 2, 65, 40));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  back->imageView()->setContentMode(UIViewContentModeScaleAspectFit);
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->backAction();
  }, UIControlEventTouchUpInside);
  toolbar_->addSubview(back);
  root.addSubview(toolbar_);
}

void StudentClazzViewController::createIndicator() {
  activityIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityIndicator_->setFrame(CGRectMake(0, 0, 20, 20));
  const CGSize size = view()->bounds().size;
  activityIndicator_->setCenter(CGPointMake(size.width / 2, size.height / 2));
  activityIndicator_->setHidesWhenStopped(true);
  view()->addSubview(activityIndicator_);
}

void StudentClazzViewController::createRefreshView() {
  const CGFloat T = ScreenParts::barHeight();
  const CGSize size = view()->bounds().size;
  refreshView_ = std::make_shared<LoadView>(CGRectMake(0, T, size.width, size.height - T));
  refreshView_->noticeLabel().setText(kReloadText);
  const std::weak_ptr<StudentClazzViewController> weak = self();
  refreshView_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->refreshCourseList();
  }, UIControlEventTouchUpInside);
  refreshView_->setHidden(true);
  view()->addSubview(refreshView_);
}

void StudentClazzViewController::createNoClassView() {
  const CGFloat T = ScreenParts::barHeight();
  const CGSize size = view()->bounds().size;
  const CGFloat areaHeight = size.height - T;
  noClassView_ = std::make_shared<UIView>(CGRectMake(0, T, size.width, areaHeight));
  noClassView_->setBackgroundColor(UIColor::whiteColor());
  const UIFontPtr font = getDefaultFontWithSize(13);
  const CGFloat line = font->lineHeight();
  const char* texts[] = {"亲，暂时还不能在手机选课程哦", "请到课程网站添加感兴趣的课程吧"};
  for (int i = 0; i < 2; ++i) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, (areaHeight - 2 * line) / 2 + i * line, size.width, line));
    label->setFont(font);
    label->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setBackgroundColor(UIColor::clearColor());
    label->setText(texts[i]);
    noClassView_->addSubview(label);
  }
  noClassView_->setHidden(true);
  view()->addSubview(noClassView_);
}

void StudentClazzViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  loadData();
}

void StudentClazzViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  if (isCodeVerfy_ && dataMode_) DiscussScreenParts::presentCaptchaPage(*this, *dataMode_);
}

void StudentClazzViewController::backAction() {
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void StudentClazzViewController::addObjectsToCurrentArray() {
  currentArray_.clear();
  if (data_) currentArray_.insert(currentArray_.end(), data_->begin(), data_->end());
  tableView_->reloadData();
}

void StudentClazzViewController::showRefreshView() {
  view()->bringSubviewToFront(refreshView_.get());
  refreshView_->setHidden(false);
}

void StudentClazzViewController::hideRefreshView() { refreshView_->setHidden(true); }
void StudentClazzViewController::showNOClassView() { noClassView_->setHidden(false); }
void StudentClazzViewController::hideNOClassView() { noClassView_->setHidden(true); }

void StudentClazzViewController::refreshCourseList() {
  if (!refreshView_->isHidden()) hideRefreshView();
  loadData();
}

void StudentClazzViewController::loadData() {
  isCodeVerfy_ = false;
  if (isLoadingData_) return;
  const bool shown = data_.has_value();
  if (shown) {
    UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  } else {
    activityIndicator_->startAnimating();
  }
  isLoadingData_ = true;
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [] {
        ClazzListLoad load;
        const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
        const Json cookie = CourseApi::getUserLoginCookie(userId);
        const std::string status = cookie.is_object() ? cookie.value(CourseApi::kCookieStatusKey, "") : "";
        const bool haveCookie =
            NSUserDefaults::standardUserDefaults().boolForKey(CourseApi::kHaveCourseCookieKey);
        if (haveCookie || status == "0") {
          load.asked = true;
          load.answer = CourseApi::studentClazz(userId);
        }
        return load;
      },
      [screen](ClazzListLoad load) {
        ++screen->loadsAnswered_;
        if (load.asked) ++screen->listRequests_;
        const bool shownBefore = screen->data_.has_value();
        auto* classes = std::get_if<ClazzList>(&load.answer);
        auto* demand = std::get_if<CaptchaDemand>(&load.answer);
        if (classes && !classes->empty()) {
          screen->data_ = *classes;
          screen->hideRefreshView();
          screen->hideNOClassView();
          screen->addObjectsToCurrentArray();
        } else if (demand && *demand) {
          screen->isCodeVerfy_ = true;
          screen->dataMode_ = **demand;
          if (!shownBefore) {
            screen->hideNOClassView();
            screen->showRefreshView();
          }
        } else if (!shownBefore) {
          if (classes) {
            screen->hideRefreshView();
            screen->showNOClassView();
          } else {
            screen->hideNOClassView();
            screen->showRefreshView();
          }
        }
        if (screen->activityIndicator_->isAnimating()) {
          screen->activityIndicator_->stopAnimating();
        } else {
          UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        }
        screen->isLoadingData_ = false;
      });
}

int64_t StudentClazzViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return (static_cast<int64_t>(currentArray_.size()) + 1) / 2;
}

std::shared_ptr<UITableViewCell> StudentClazzViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<StudentClazzCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = StudentClazzCell::create(kCellIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    cell->setDelegate(self());
  }
  std::vector<std::shared_ptr<Clazz>> pair;
  for (size_t at = static_cast<size_t>(indexPath.row) * 2; at < currentArray_.size() && pair.size() < 2; ++at)
    pair.push_back(currentArray_[at]);
  cell->setClazzData(pair);
  return cell;
}

void StudentClazzViewController::clazzItemSelected(const std::shared_ptr<Clazz>& clazz) {
  if (!clazz || hud_) return;
  course_.reset();
  hud_ = ProgressHUD::showHUDAddedTo(*view(), true);
  hud_->setLabelText(DiscussScreenParts::kWaitText);
  const std::string clazzId = clazz->ID;
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [clazzId]() -> ClazzProfileLoad {
        auto answer = CourseApi::courseProfileWithID(clazzId);
        if (auto* demand = std::get_if<CaptchaDemand>(&answer)) return *demand;
        auto* result = std::get_if<CourseResult<std::shared_ptr<Course>>>(&answer);
        if (result && result->payload && *result->payload) return *result->payload;
        return {};
      },
      [screen, clazz](ClazzProfileLoad load) {
        ++screen->profilesAnswered_;
        if (screen->hud_) {
          screen->hud_->hide(false);
          screen->hud_->removeFromSuperview();
          screen->hud_.reset();
        }
        if (auto* demand = std::get_if<CaptchaDemand>(&load); demand && *demand) {
          DiscussScreenParts::presentCaptchaPage(*screen, **demand);
          return;
        }
        auto* course = std::get_if<std::shared_ptr<Course>>(&load);
        if (!course) {
          DiscussScreenParts::alert(kProfileFailed);
          return;
        }
        screen->course_ = *course;
        // The class carries what the list knew of its course; the chapters come new.
        if (clazz->course) {
          screen->course_->title = screen->course_->title.empty() ? clazz->course->title : screen->course_->title;
          screen->course_->imageUrl = clazz->course->imageUrl;
          screen->course_->creator = clazz->course->creator;
          screen->course_->provideSchool = clazz->course->provideSchool;
        }
        auto opened = std::make_shared<Clazz>(*clazz);
        opened->course = std::make_shared<Course>(*screen->course_);
        auto home = ScreenMakers::make(StudentCourseDetailRequest{opened});
        home->setHidesBottomBarWhenPushed(true);
        if (UINavigationController* nav = screen->navigationController()) nav->pushViewController(home, true);
        const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
        const std::string courseId = screen->course_->ID;
        const std::string clazzId = clazz->ID;
        const int32_t systemType = CourseUserAndFacilityConfig::getSchoolSystemType();
        if (systemType == 1) {
          MainQueueReply::runUnanswered(DispatchQueue::global(), [userId, courseId, clazzId] {
            CourseApi::studyStatistical(userId, courseId, clazzId);
          });
        } else if (systemType == 2) {
          const std::string schoolId = CourseUserAndFacilityConfig::getSchoolID();
          MainQueueReply::runUnanswered(DispatchQueue::global(), [userId, schoolId, courseId] {
            CourseApi::courseStatistical(userId, schoolId, courseId);
          });
        }
      });
}
