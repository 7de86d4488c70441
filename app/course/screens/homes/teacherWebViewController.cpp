/*
 * Turns commands from the hosted page into native actions and keeps a class bar above the page.
 * didReceivedNotificationName sorts commands by name and leaves unknown ones to the base class.
 * The class list arrives by such a command, fills moreArray_ and is shown by dropDown_, whose
 * choice comes back through selectedClazz. The web view makes room for the bar only when a load
 * ends, and only after the list command has set appearBtn_.
 */
#include "app/course/screens/homes/teacherWebViewController.h"

#include "app/course/screens/homes/JobFinishedViewController.h"
#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/screens/pages/MoocJSBridge.h"
#include "app/course/data/records/Clazz.h"
#include "app/webapp/screens/QMJSBridge.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWebView.h"

namespace {

// A page value as text: a string itself, a number as its decimal text, else none.
std::string teacherWebText(const Json& object, const char* key) {
  // A non-object, a missing key and a value of another type all give an empty text, so callers can
  // read page data without checking it first.
  if (!object.is_object()) return "";
  const auto found = object.find(key);
  if (found == object.end() || !(found->is_string() || found->is_number())) return "";
  return DictionaryValues::text(object, key);
}

}  // namespace

teacherWebViewController::teacherWebViewController() = default;

teacherWebViewController::~teacherWebViewController() = default;

void teacherWebViewController::viewDidLoad() {
  WebAppViewController::viewDidLoad();
  // The course service's pages command this screen as the service's own do.
  if (jsBridge()) MoocJSBridge::trustCourseHosts(jsBridge()->trust());
  // A statistics screen stops here, so dropDown_ stays null; the methods that touch the bar test
  // for that.
  if (isFromStatics_) return;
  createClazzInfoBtn();
}

void teacherWebViewController::createClazzInfoBtn() {
  // The screen owns the drop-down, which holds this callback, so a strong pointer here would keep
  // both alive for good.
  std::weak_ptr<teacherWebViewController> weak = std::static_pointer_cast<teacherWebViewController>(sharedController());
  dropDown_ = ClazzDropDown::make(*view(), WebAppTitleBar::barHeight(), [weak](const std::shared_ptr<Clazz>& clazz) {
    if (auto self = weak.lock()) self->selectedClazz(clazz);
  });
  // The list object itself is handed over. showHomeWorkORExamView refills that same object and
  // never replaces it, and then only has to call reload().
  dropDown_->setClasses(moreArray_);
}

void teacherWebViewController::didReceivedNotificationName(QMJSBridge& bridge, const std::string& name,
                                                           const Json& userInfo, UIWebView& webView) {
  if (name == kOpenWorkOrExam) {
    showHomeWorkORExamView(userInfo);
  } else if (name == kOpenUrl) {
    openNewWebpageWithUserInfor(userInfo);
  } else if (name == kExitCourse) {
    goBackToExitCourse();
  } else if (name == kOpenCompleteProcess) {
    openCompleteProcess(userInfo);
  } else {
    WebAppViewController::didReceivedNotificationName(bridge, name, userInfo, webView);
  }
}

void teacherWebViewController::showHomeWorkORExamView(const Json& userInfo) {
  if (userInfo.is_null()) return;
  // Set for any payload that is not null, even one without a usable class list; appearBtnView
  // reads it at the end of the next load.
  appearBtn_ = true;
  const Json* list = userInfo.is_object() && userInfo.contains("clazzList") ? &userInfo["clazzList"] : nullptr;
  // Checked before the clear below, so a missing or empty list leaves the earlier classes in place
  // and front() further down always has an element.
  if (!list || !list->is_array() || list->empty()) return;
  moreArray_->clear();
  for (const Json& item : *list) {
    auto clazz = std::make_shared<Clazz>();
    clazz->name = teacherWebText(item, "clazzName");
    clazz->ID = teacherWebText(item, "clazzID");
    clazz->bbsid = teacherWebText(item, "clazzBBSid");
    clazz->workOrExamUrl = teacherWebText(item, "clazzWebUrl");
    moreArray_->push_back(std::move(clazz));
  }
  setCurrentClazz(moreArray_->front());
  if (isFromStatics_ || !dropDown_) return;
  resetBtnView();
  dropDown_->reload();
}

void teacherWebViewController::resetBtnView() {
  if (!dropDown_) return;
  dropDown_->setCurrent(clazz_);
  dropDown_->resetBar();
}

void teacherWebViewController::selectedClazz(const std::shared_ptr<Clazz>& clazz) {
  // Nothing is loaded when chooseClazz turns the class down, or when its link is blank after
  // trimming.
  if (!chooseClazz(clazz)) return;
  const std::string link = Strings::trimWhitespaceAndNewlines(clazz->workOrExamUrl);
  if (!link.empty()) loadWebPageWithTitle(options().appHomeTitle(), link);
}

void teacherWebViewController::appearBtnView() {
  if (!appearBtn_ || isFromStatics_ || !webView()) return;
  const CGSize size = view()->bounds().size;
  // With a title bar of 64, a class bar of 40 and a view 667 high, the page would start at 104 and
  // be 563 high. The frame is computed afresh from the view, so repeated loads don't shift it
  // further.
  const CGFloat top = WebAppTitleBar::barHeight() + kBarHeight;
  webView()->setFrame(CGRectMake(0, top, size.width, size.height - top));
  webView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
}

void teacherWebViewController::webViewDidFinishLoad(UIWebView& webView) {
  WebAppViewController::webViewDidFinishLoad(webView);
  appearBtnView();
}

void teacherWebViewController::didFailLoadWithError(UIWebView& webView, const NSError& error) {
  WebAppViewController::didFailLoadWithError(webView, error);
  // A failed load needs the same room for the bar, so that another class can still be chosen.
  appearBtnView();
}

void teacherWebViewController::openNewWebpageWithUserInfor(const Json& userInfo) {
  const Json info = userInfo.is_object() ? userInfo : Json::object();
  // A key holding an explicit null counts as absent, the same as a key that isn't there.
  const auto value = [&](const char* key) -> const Json* {
    const auto found = info.find(key);
    return found == info.end() || found->is_null() ? nullptr : &*found;
  };
  const std::string title = value("title") ? teacherWebText(info, "title") : "";
  const std::string link = value("webUrl") ? Strings::trimWhitespaceAndNewlines(teacherWebText(info, "webUrl")) : "";
  // An absent type stays nullopt, which equals none of 1, 2 and 3, so the link then loads in this
  // screen's own web view.
  const std::optional<int64_t> loadType =
      value("loadType") ? std::optional<int64_t>(DictionaryValues::integer(info, "loadType")) : std::nullopt;
  if (loadType == 3 || loadType == 2) return;
  if (loadType == 1) {
    int64_t type = options().toolbarType();
    if (value("toolbarType")) {
      const int64_t asked = DictionaryValues::integer(info, "toolbarType");
      // Only 0 to 2 is accepted: a request for 5 keeps this screen's own toolbar type.
      if (asked >= 0 && asked <= 2) type = asked;
    }
    auto next = std::make_shared<teacherWebViewController>();
    next->options().setToolbarType(type);
    next->options().setWebAppHomeTitle(title);
    next->options().setWebAppHomeLink(link);
    next->options().setWebscaleEnabled(true);
    next->options().setWebAppInfo(options().webAppInfo());
    next->setHidesBottomBarWhenPushed(true);
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
    return;
  }
  loadWebPageWithTitle(title, link);
}

void teacherWebViewController::goBackToExitCourse() {
  // Posted before the navigation check, so it goes out on every way of leaving.
  NSNotificationCenter::defaultCenter().postNotificationName(kResRefreshIfNeeded, nullptr);
  UINavigationController* nav = navigationController();
  if (!nav || nav->viewControllers().empty()) {
    dismissViewControllerAnimated(true);
    return;
  }
  const auto& stack = nav->viewControllers();
  for (size_t at = 0; at < stack.size(); ++at) {
    UIViewController* screen = stack[at].get();
    // A course home is recognised by its class or by its screen name, teacher's or student's,
    // since a screen registered under the name may be of another class.
    const std::string name = ScreenMakers::nameOf(*screen);
    const bool courseHome = dynamic_cast<NewTeacherCourseDetailViewController*>(screen) ||
                            name == NewTeacherCourseDetailViewController::kScreen ||
                            name == NewTeacherCourseDetailViewController::kStudentScreen;
    if (!courseHome) continue;
    // The target is the screen beneath the course home: in list, home, page the home is at 1 and
    // the pop goes to the list at 0. A home at the bottom has nothing beneath it, so the pop ends
    // on the home itself. Without a home in the stack nothing is popped.
    if (at == 0) {
      nav->popToRootViewControllerAnimated(true);
    } else {
      nav->popToViewController(stack[at - 1].get(), true);
    }
    return;
  }
}

void teacherWebViewController::openCompleteProcess(const Json& userInfo) {
  if (!userInfo.is_object()) return;
  auto lists = std::make_shared<JobFinishedViewController>();
  lists->setCourseDic(userInfo);
  lists->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(lists, true);
}
