/*
 * Runs a hosted page that can switch between the classes of a course. A command from the page
 * fills moreArray_, the bar is redrawn from that list, and a tap on a row loads that class's link
 * into the same web view. The bar, the dimmed layer and the table are built in viewDidLoad and
 * stay hidden, transparent or zero high until they are needed. Whether the list is open is not
 * stored in a flag: the height of moreTable_ tells it. Other commands replace the page, push a
 * further screen or pop back out of the course.
 */
#include "app/course/homes/teacherWebViewController.h"

#include "app/course/homes/JobFinishedViewController.h"
#include "app/course/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/homes/clazzInfoCell.h"
#include "app/course/pages/MoocJSBridge.h"
#include "app/course/records/Clazz.h"
#include "app/course/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/webapp/QMJSBridge.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWebView.h"

namespace {

// The colour is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const UIColor& teacherWebCurrentColour() {
  static const UIColor colour = UIColor::colorWithRGB255(2, 153, 255);
  return colour;
}

// A page value as text: a string itself, a number as its decimal text, else none.
std::string teacherWebText(const Json& object, const char* key) {
  if (!object.is_object()) return "";
  const auto found = object.find(key);
  // Null, booleans, arrays and nested objects give "" just like a missing key, so callers cannot
  // tell these cases apart.
  if (found == object.end() || !(found->is_string() || found->is_number())) return "";
  return DictionaryValues::text(object, key);
}

// The width of one device pixel in points: 0.5 at scale 2, about 0.33 at scale 3.
CGFloat teacherWebPixel() { return 1 / UIScreen::mainScreen().scale(); }

}  // namespace

teacherWebViewController::teacherWebViewController() = default;

teacherWebViewController::~teacherWebViewController() = default;

void teacherWebViewController::viewDidLoad() {
  WebAppViewController::viewDidLoad();
  // The course service's pages command this screen as the service's own do.
  if (jsBridge()) MoocJSBridge::trustCourseHosts(jsBridge()->trust());
  // On this path the bar, the dimmed layer and the table stay null, and the methods that a page
  // command or a load can reach test for that before drawing.
  if (isFromStatics_) return;
  // The order matters: the table is added to the dimmed layer, so createBottomView has to run
  // before createMoreTableView.
  createClazzInfoBtn();
  createBottomView();
  createMoreTableView();
}

void teacherWebViewController::createClazzInfoBtn() {
  const CGFloat W = view()->bounds().size.width;
  clazzNameBtn_ = std::make_shared<UIControl>(CGRectMake(0, barHeight(), W, kBarHeight));
  clazzNameBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  clazzNameBtn_->setBackgroundColor(UIColor::whiteColor());
  // There is no class name to show yet; resetBtnView reveals the bar once a list has come.
  clazzNameBtn_->setHidden(true);
  clazzNameBtn_->addTarget([this](UIControl&, UIEvent*) { showMoreClazz(); }, UIControlEventTouchUpInside, this);
  view()->addSubview(clazzNameBtn_);
}

// Covers the area from the lower edge of the class bar to the bottom of the view. With a title bar
// of 64 and a view 568 high, the layer starts at 114 and is 454 high.
void teacherWebViewController::createBottomView() {
  const CGSize size = view()->bounds().size;
  const CGFloat top = barHeight() + kBarHeight;
  bottomView_ = std::make_shared<UIControl>(CGRectMake(0, top, size.width, size.height - top));
  bottomView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  bottomView_->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
  // Alpha 0 does more than hide the layer: UIKit gives no touches to a view this transparent, so
  // the page below it stays usable while the list is closed.
  bottomView_->setAlpha(0);
  // The layer can be seen only while the list is open, so the shared toggle acts here as "tap
  // outside to close".
  bottomView_->addTarget([this](UIControl&, UIEvent*) { showMoreClazz(); }, UIControlEventTouchUpInside, this);
  view()->addSubview(bottomView_);
}

void teacherWebViewController::createMoreTableView() {
  // Height 0 means closed. showMoreClazz compares with exactly this value, so a closed table must
  // not keep even a small height.
  moreTable_ = std::make_shared<UITableView>(CGRectMake(0, 0, view()->bounds().size.width, 0), UITableViewStylePlain);
  moreTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  moreTable_->setBackgroundColor(UIColor::clearColor());
  moreTable_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  auto self = std::static_pointer_cast<teacherWebViewController>(sharedController());
  moreTable_->setDataSource(self);
  moreTable_->setDelegate(self);
  // As a child of the dimmed layer the table fades with it, and its origin (0, 0) lies directly
  // under the class bar.
  bottomView_->addSubview(moreTable_);
}

// The payload is passed on as it came; each handler that reads it checks its shape for itself.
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
  // Read by appearBtnView when a load ends or fails, which is when the web view makes room for the
  // bar. It stays set for the rest of the screen's life.
  appearBtn_ = true;
  const Json* list = userInfo.is_object() && userInfo.contains("clazzList") ? &userInfo["clazzList"] : nullptr;
  // Leaving before the clear keeps the earlier list and choice when a message brings no classes.
  // It also guarantees that front() below has an element.
  if (!list || !list->is_array() || list->empty()) return;
  moreArray_.clear();
  for (const Json& item : *list) {
    auto clazz = std::make_shared<Clazz>();
    // A missing field becomes "", and the item still gets its record, so the list has as many rows
    // as the array has items.
    clazz->name = teacherWebText(item, "clazzName");
    clazz->ID = teacherWebText(item, "clazzID");
    clazz->bbsid = teacherWebText(item, "clazzBBSid");
    clazz->workOrExamUrl = teacherWebText(item, "clazzWebUrl");
    moreArray_.push_back(std::move(clazz));
  }
  // A new list starts again at its first class, whatever was chosen from the list before.
  clazz_ = moreArray_.front();
  curSelectedClazzID_ = clazz_->ID;
  // The statistics variant keeps the data but has no bar to draw. The pointer is also null when
  // this runs before viewDidLoad.
  if (isFromStatics_ || !clazzNameBtn_) return;
  resetBtnView();
  moreTable_->reloadData();
}

// Centres the name in the bar and hangs the arrow 10 points to its right. With a bar 320 wide and
// a name 100 by 18, the label goes to (110, 16) and the arrow to x 220. It must run again whenever
// the name changes, as both positions depend on the measured width.
void teacherWebViewController::placeNameLabel() {
  // Null until resetBtnView has put a label into the bar.
  auto* label = dynamic_cast<UILabel*>(clazzNameBtn_->viewWithTag(kNameLabelTag));
  if (!label) return;
  const std::string name = clazz_ ? clazz_->name : "";
  const CGFloat height = getDefaultFontWithSize(15)->lineHeight();
  const CGFloat width = CourseApi::getStringWidth(name, 15, false, height);
  label->setText(name);
  label->setFrame(CGRectMake((clazzNameBtn_->bounds().size.width - width) / 2, (kBarHeight - height) / 2, width, height));
  if (UIView* arrow = clazzNameBtn_->viewWithTag(kArrowTag))
    arrow->setFrame(CGRectMake(label->frame().origin.x + width + 10, 21, 13, 7));
}

void teacherWebViewController::resetBtnView() {
  // A copy of the child list is walked, because each removal changes the bar's own list.
  const auto old = clazzNameBtn_->subviews();
  for (const auto& sub : old) sub->removeFromSuperview();
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(15));
  label->setTextColor(teacherWebCurrentColour());
  label->setBackgroundColor(UIColor::clearColor());
  label->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  // placeNameLabel and showMoreClazz find the label and the arrow by their tags; no field holds
  // them.
  label->setTag(kNameLabelTag);
  clazzNameBtn_->addSubview(label);
  const CGFloat pixel = teacherWebPixel();
  // The line fills the last pixel row inside the bar: at scale 2 it starts at 49.5 and is 0.5
  // high.
  auto line = std::make_shared<UIView>(CGRectMake(0, kBarHeight - pixel, view()->bounds().size.width, pixel));
  line->setBackgroundColor(UIColor::colorWithRGB255(200, 199, 204));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  clazzNameBtn_->addSubview(line);
  // With a single class there is nothing to choose, so the bar gets no arrow and is disabled,
  // which keeps showMoreClazz from being reached by a tap.
  if (moreArray_.size() > 1) {
    auto arrow = std::make_shared<UIImageView>(CGRectZero);
    arrow->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    arrow->setBackgroundColor(UIColor::clearColor());
    arrow->setImage(UIImage::imageNamed(kArrowDown));
    arrow->setTag(kArrowTag);
    clazzNameBtn_->addSubview(arrow);
    clazzNameBtn_->setEnabled(true);
  } else {
    clazzNameBtn_->setEnabled(false);
  }
  // Runs after the label and the arrow are in the bar, because it looks them up there and gives
  // them their first real frames.
  placeNameLabel();
  clazzNameBtn_->setHidden(false);
}

// Toggles the list. The present height decides the direction, and the arrow image, the fade and
// the new height all follow from that one test.
void teacherWebViewController::showMoreClazz() {
  if (!moreTable_ || !bottomView_) return;
  auto* arrow = dynamic_cast<UIImageView*>(clazzNameBtn_->viewWithTag(kArrowTag));
  const bool closed = moreTable_->frame().size.height == 0;
  if (arrow) arrow->setImage(UIImage::imageNamed(closed ? kArrowUp : kArrowDown));
  // Three classes open to 3 * 44 = 132 points; closing goes back to 0.
  const CGFloat height = closed ? kRowHeight * static_cast<CGFloat>(moreArray_.size()) : 0;
  std::weak_ptr<teacherWebViewController> weak = std::static_pointer_cast<teacherWebViewController>(sharedController());
  UIView::animateWithDuration(
      kListSeconds,
      [this, closed, height] {
        bottomView_->setAlpha(closed ? 1 : 0);
        moreContentAnimate(height);
      },
      [weak, closed](bool) {
        // The reload after opening runs willDisplayCell again, so the mark follows the current
        // curSelectedClazzID_. The weak pointer keeps the animation from holding a closed screen
        // alive.
        if (auto self = weak.lock(); self && closed) self->loadTable();
      });
}

void teacherWebViewController::moreContentAnimate(CGFloat height) {
  const CGRect frame = moreTable_->frame();
  moreTable_->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, height));
}

void teacherWebViewController::loadTable() {
  if (moreTable_) moreTable_->reloadData();
}

// Makes the class current, renames the bar, closes the list and loads the class's page. The name
// goes first because it does not depend on whether a link exists.
void teacherWebViewController::selectedClazz(const std::shared_ptr<Clazz>& clazz) {
  if (!clazz) return;
  clazz_ = clazz;
  curSelectedClazzID_ = clazz->ID;
  if (clazzNameBtn_) placeNameLabel();
  // This is a toggle, not a plain close: it closes the list because the call comes from a tap on a
  // row of the open list.
  showMoreClazz();
  const std::string link = Strings::trimWhitespaceAndNewlines(clazz->workOrExamUrl);
  // A link of nothing but white space counts as empty after the trim; then the page on show stays,
  // while the bar already names the new class.
  if (!link.empty()) loadWebPageWithTitle(appHomeTitle(), link);
}

// Moves the web view below the class bar. It runs after every load and sets the same frame each
// time, so repeating it changes nothing.
void teacherWebViewController::appearBtnView() {
  if (!appearBtn_ || isFromStatics_ || !webView()) return;
  const CGSize size = view()->bounds().size;
  const CGFloat top = barHeight() + kBarHeight;
  webView()->setFrame(CGRectMake(0, top, size.width, size.height - top));
  webView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
}

void teacherWebViewController::webViewDidFinishLoad(UIWebView& webView) {
  WebAppViewController::webViewDidFinishLoad(webView);
  appearBtnView();
}

// A failed load makes room for the bar too, so the user can still switch to another class.
void teacherWebViewController::didFailLoadWithError(UIWebView& webView, const NSError& error) {
  WebAppViewController::didFailLoadWithError(webView, error);
  appearBtnView();
}

void teacherWebViewController::openNewWebpageWithUserInfor(const Json& userInfo) {
  // A payload that is no object is replaced by an empty one, so the lookups below find nothing and
  // the defaults apply. The pointers returned by `value` point into this copy and are valid as
  // long as it lives.
  const Json info = userInfo.is_object() ? userInfo : Json::object();
  const auto value = [&](const char* key) -> const Json* {
    const auto found = info.find(key);
    return found == info.end() || found->is_null() ? nullptr : &*found;
  };
  const std::string title = value("title") ? teacherWebText(info, "title") : "";
  const std::string link = value("webUrl") ? Strings::trimWhitespaceAndNewlines(teacherWebText(info, "webUrl")) : "";
  const std::optional<int64_t> loadType =
      value("loadType") ? std::optional<int64_t>(DictionaryValues::integer(info, "loadType")) : std::nullopt;
  // An empty optional equals no number, so a missing loadType passes both tests and reaches the
  // plain load at the end.
  if (loadType == 3 || loadType == 2) return;
  if (loadType == 1) {
    // The new screen takes over this screen's toolbar type unless the page asks for 0, 1 or 2; a
    // request for 5 is ignored.
    int64_t type = toolbarType();
    if (value("toolbarType")) {
      const int64_t asked = DictionaryValues::integer(info, "toolbarType");
      if (asked >= 0 && asked <= 2) type = asked;
    }
    // The pushed page gets a screen of this same class, so it can send the same commands, a class
    // list included.
    auto next = std::make_shared<teacherWebViewController>();
    next->setToolbarType(type);
    next->setWebAppHomeTitle(title);
    next->setWebAppHomeLink(link);
    next->setWebscaleEnabled(true);
    next->setWebAppInfo(webAppInfo());
    next->setHidesBottomBarWhenPushed(true);
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
    return;
  }
  loadWebPageWithTitle(title, link);
}

// Announces the refresh, then leaves the whole course: it looks from the bottom of the stack for
// the first course home and pops to the screen beneath it. With [list, course home, this page] the
// home is at 1, so it pops to the list at 0. If no course home is found, the stack stays as it is.
void teacherWebViewController::goBackToExitCourse() {
  NSNotificationCenter::defaultCenter().postNotificationName(kResRefreshIfNeeded, nullptr);
  UINavigationController* nav = navigationController();
  if (!nav || nav->viewControllers().empty()) {
    dismissViewControllerAnimated(true);
    return;
  }
  const auto& stack = nav->viewControllers();
  for (size_t at = 0; at < stack.size(); ++at) {
    UIViewController* screen = stack[at].get();
    const std::string name = ScreenMakers::nameOf(*screen);
    // A course home is recognised by its class or by the name it is registered under, since a
    // screen made by name need not be of this class.
    const bool courseHome = dynamic_cast<NewTeacherCourseDetailViewController*>(screen) ||
                            name == NewTeacherCourseDetailViewController::kScreen ||
                            name == NewTeacherCourseDetailViewController::kStudentScreen;
    if (!courseHome) continue;
    // A course home at the bottom has no screen beneath it, so the pop ends on the home itself.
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

int64_t teacherWebViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(moreArray_.size());
}

std::shared_ptr<UITableViewCell> teacherWebViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  // The range test also covers a negative row, which becomes a huge number in the cast; such a row
  // gets an empty name.
  return clazzInfoCell::dropDownRow(table, kCellIdentifier, at < moreArray_.size() ? moreArray_[at]->name : "");
}

void teacherWebViewController::willDisplayCell(UITableView& table, UITableViewCell& cell, const NSIndexPath& indexPath) {
  if (moreArray_.size() <= 1) return;
  const size_t at = static_cast<size_t>(indexPath.row);
  if (at >= moreArray_.size()) return;
  // The mark goes by ID and not by row, so classes that share an ID are marked together.
  clazzInfoCell::markDropDownRow(table, cell, indexPath, moreArray_[at]->ID == curSelectedClazzID_);
}

void teacherWebViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  if (at < moreArray_.size()) selectedClazz(moreArray_[at]);
}
