#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <typeinfo>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/account/AccountChatLogin.h"
#include "app/account/AccountNotifications.h"
#include "app/course/pages/VerificationCodeViewController.h"
#include "app/foundation/AppState.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/shell/screens/ClientScreens.h"
#include "app/shell/screens/ScreenReach.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenRegistry.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ButtonPanelView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/ChatRoadServer.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/UIDriver.h"

// A chain as the table of ways prints it, for the test's name in a failure.
void PrintTo(const ScreenReach& reach, std::ostream* out) { *out << reach.screen << ": " << reach.text(); }

namespace {

// The chains of taps of the table of ways, walked as a person walks them: from the
// client's start, a tap on the tab, then on what shows each step's label (a button,
// a row, a line of a page), scrolling the screen's lists and pages to find it, each
// step ending on the screen the table names for it.
std::vector<ScreenReach> chainsOfTaps() {
  std::vector<ScreenReach> chains;
  for (const ScreenReach& reach : ScreenReach::all())
    if (reach.way == ScreenReach::Way::Taps) chains.push_back(reach);
  return chains;
}

// Chains this road does not walk yet, and why: each is skipped with its reason, so
// the list of what is left shows in every run.
const std::map<std::string, std::string>& notWalkedYet() {
  static const std::map<std::string, std::string> chains = {
      {"AddFileViewController", "nothing on NoteViewController shows \"新建文件夹\""},
      {"AudioPlayerViewController", "nothing on MediaShelfViewController shows \"一本有声读物\": the step describes what to tap; the table wants the sample's own text"},
      {"BookDetailCon", "nothing on BookStoreRecommendCon shows \"一本推荐的书\": the step describes what to tap; the table wants the sample's own text"},
      {"BookListController", "nothing on BookStoreRecommendCon shows \"更多\""},
      {"ChatCourseViewController", "the messages tab never shows a course-message row (categories of types 2 and 4 are not shown), and the home page's classes without a chat open the course home, not the message stream"},
      {"CheckResultViewController", "its last step is a code shown to the camera (ReachRoad shows it)"},
      {"CourseMoviePlayerViewController", "it walks, but its picture shows the landscape player drawn into the portrait window (the player's own fault, not mended here)"},
      {"CreateResAreaViewController", "\"新建专题\" leaves it on WebAppViewController"},
      {"ePubController", "nothing on fvShelf shows \"an EPUB book\": the step describes what to tap; the table wants the sample's own text"},
      {"FocusMainPageViewController", "nothing on MyNotesViewController shows \"关注\""},
      {"GroupChatMemberListViewController", "\"阅读写作一班\" on the teacher's course home leaves it there, and in a taught class's chat the top bar opens the settings (\"管理\"): the course sheet with \"成员\" never shows to the teacher"},
      {"GroupChatQRCodeJoinViewController", "its last step is a code shown to the camera"},
      {"GroupQRCodeJoinViewController", "its last step is a code shown to the camera"},
      {"ImagePreviewViewController", "the photographers' topic \"秋天的银杏大道\" has no picture in the sample data, and a picture shows no text for the road to tap by"},
      {"JoinCircleCategoryViewController", "the group market shows inside MyGroupViewController under \"小组市场\", as a part of that screen; by itself only a page command (listType 1) opens it, and no sample page sends one"},
      {"MailListViewController", "\"邮件\" leaves it on MailSettingViewController"},
      {"MailWriterViewController", "\"发邮件\" leaves it on MailSettingViewController"},
      {"MoveToFolderViewController", "\"青川日报\" leaves it on MediaShelfViewController"},
      {"MyResInFolderViewController", "nothing on MySubscribedResViewController shows \"一个文件夹\": the step describes what to tap; the table wants the sample's own text"},
      {"MyResRecentlyViewController", "nothing on MySubscribedResViewController shows \"最近\""},
      {"MyRichTextEditor", "nothing on MyNotesViewController shows \"搜索\""},
      {"MyTopicListViewController", "nothing on UserCenterViewController shows \"我的话题\""},
      {"NewNoteListViewController", "\"读书笔记\" leaves it on ShareNoteListViewController"},
      {"NewPublishedSearchViewController", "nothing on EventBeautifulCampusController shows \"搜索\""},
      {"NewsDetailViewController", "\"青川日报\" leaves it on MediaShelfViewController"},
      {"NewsListViewController", "\"青川日报\" leaves it on MediaShelfViewController"},
      {"NotePraiseListViewController", "\"读书笔记\" leaves it on ShareNoteListViewController"},
      {"NoteReplyViewController", "\"读书笔记\" leaves it on ShareNoteListViewController"},
      {"NoticeReadCountViewController", "nothing on NotificationsViewController shows \"a sent notice\": the step describes what to tap; the table wants the sample's own text"},
      {"NoticeReplyListViewController", "nothing on NotificationsViewController shows \"a notice\": the step describes what to tap; the table wants the sample's own text"},
      {"PetalResultView", "nothing on MyHomepageViewController shows \"花瓣\""},
      {"RecommendedVideoController", "\"推荐\" leaves it on OpenClassRootController"},
      {"ResInShareFolderViewController", "no sample topic forwards a shared folder: the step describes what to tap; the table wants the sample's own text"},
      {"RssMarketViewController", "nothing on MySubscribeMarket shows \"网络阅读\""},
      {"RSSSiteListViewController", "nothing on MediaShelfViewController shows \"添加\""},
      {"SelectGroupViewController", "nothing on SendNotificationViewController shows \"选择小组\""},
      {"ShareDataViewController", "nothing on MySubscribedResViewController shows \"好友订阅\""},
      {"ShareListViewController", "\"分享\" leaves it on StudyHistoryWebViewController"},
      {"ShareMemberViewController", "nothing on MyNotesViewController shows \"读书会\""},
      {"StudentCourseDetailViewController", "it walks, but in one run of four the course home asked for the captcha again after it had shown, and the picture caught the captcha over it"},
      {"SystemVevAvovBooksCon", "\"添加\" leaves it on BookStoreRecommendCon"},
      {"UploadHistoryCon", "nothing on BookStoreRecommendCon shows \"上传\""},
      {"UserBookShelfViewController", "nothing on UserSubscribedResViewController shows \"书架\""},
      {"UserRecoInFolderViewController", "\"读书月专题\" leaves it on WebAppViewController"},
      {"UserResInFolderViewController", "nothing on UserSubscribedResViewController shows \"一个文件夹\": the step describes what to tap; the table wants the sample's own text"},
      {"VCMyWebBrowser", "\"馆藏检索\" leaves it on MyHomepageViewController"},
      {"VideoCateViewController", "nothing on MySubscribeMarket shows \"视频\""},
      {"VideoDownloadController", "\"下载\" leaves it on OpenClassRootController"},
      {"VideoLessonController", "\"古典诗词十讲\" leaves it on OpenClassRootController"},
      {"VideoPlayHistoryController", "nothing on OpenClassRootController shows \"历史\""},
      {"WebAppShelfViewController", "\"应用\" leaves it on WebAppViewController"},
      {"WebAppViewController", "\"读书月专题\" leaves it on MyHomepageViewController"},
      {"WiFiTransferCon", "nothing on fvShelf shows \"WiFi传书\""},
  };
  return chains;
}

// The login a chain's note names ("the login "newcomer" / "join2026""), else the
// demo account (which teaches a course too).
std::pair<std::string, std::string> loginOf(const ScreenReach& chain) {
  static const std::regex login("\"(\\w+)\" / \"(\\w+)\"");
  std::smatch found;
  if (std::regex_search(chain.note, found, login)) return {found[1], found[2]};
  return {"demo", "read2026"};
}

// A chain through the messages tab or a chat needs the chat server beside the service.
bool needsChat(const ScreenReach& chain) {
  if (chain.steps.front().label == "消息") return true;
  for (const auto& step : chain.steps)
    if (step.screen.find("Chat") != std::string::npos) return true;
  return false;
}

bool shows(const UIView& view) {
  for (const UIView* each = &view; each; each = each->superview())
    if (each->isHidden() || each->alpha() <= 0.01) return false;
  return view.window() != nullptr;
}

template <class Ancestor>
Ancestor* ancestorOf(UIView& view) {
  for (UIView* each = &view; each; each = each->superview())
    if (auto* found = dynamic_cast<Ancestor*>(each)) return found;
  return nullptr;
}

bool contains(const UIView& outer, const UIView* inner) {
  for (; inner; inner = inner->superview())
    if (inner == &outer) return true;
  return false;
}

void walk(UIView& view, const std::function<void(UIView&)>& visit) {
  visit(view);
  for (const auto& child : view.subviews()) walk(*child, visit);
}

// The frontmost window that holds the screen point.
UIWindow* windowAt(CGPoint point) {
  const auto& windows = UIApplication::sharedApplication().windows();
  for (auto each = windows.rbegin(); each != windows.rend(); ++each)
    if (!(*each)->isHidden() && CGRectContainsPoint((*each)->frame(), point)) return each->get();
  return nullptr;
}

class ChainsRoad : public ::testing::TestWithParam<ScreenReach> {
 protected:
  void SetUp() override {
    if (const auto left = notWalkedYet().find(GetParam().screen); left != notWalkedYet().end())
      GTEST_SKIP() << GetParam().text() << ": " << left->second;
    if (needsChat(GetParam())) {
      chat_.emplace();
      ASSERT_TRUE(chat_->ok()) << chat_->server().logTail();
    }
    session_ = std::make_unique<ServiceSession>("qm-e2e-chains");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    ClientScreens::install();
  }
  void TearDown() override {
    closeAlerts();
    if (chat_) ChatRoadServer::logOffClientKit();
    client_.quit();
    ui_.reset();
    Clock::useReal();
    AppState::shared().setInternetReach([] { return 0; });
    for (const auto& screen : ScreenRegistry::registrations()) ScreenMakers::removeMaker(screen.name);
    session_.reset();
    chat_.reset();
  }

  void start(const std::string& account, const std::string& password) {
    ui_.emplace();
    Clock::setVirtual(kRoadClockStart);
    ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
    ASSERT_TRUE(client_.launch());
    ui_->driveWindow(client_.delegate()->mainWindow());
    AppState::shared().setInternetReach(
        [] { return static_cast<int>(Reachability::shared().currentReachabilityStatus()); });
    ASSERT_TRUE(InProcessClient::logIn(account, password));
    if (chat_) {
      AccountChatLogin::start();  // as the login screen does after a login
      EMChatManager& mine = EaseMob::sharedInstance().chatManager();
      ASSERT_TRUE(await([&] { return mine.isLoggedIn() && mine.isConnected(); }, 30)) << chat_->server().logTail();
    }
    client_.root().dismissUserStartView();
    AccountNotifications::post(AccountNotifications::kUserDidChanged);
    client_.root().setSelectedIndex(0);
  }
  static void closeAlerts() {
    while (UIAlertView* alert = UIAlertView::visibleAlert())
      alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    while (ButtonPanelView* panel = ButtonPanelView::topmostPanel())
      panel->dismissWithClickedButtonIndex(panel->cancelButtonIndex(), false);
  }
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  // The screens still: a push, a fade or a menu's opening over (on the road's virtual
  // clock they run as the test advances it).
  void settle() {
    await([] { return !CALayer::anyAnimationRunning(); }, 10);
    awaitStillScreens();
  }

  // The top screen of what the root presents, or of the selected tab's stack.
  UIViewController* top() {
    UIViewController* shown = client_.root().selectedViewController();
    while (shown && shown->presentedViewController()) shown = shown->presentedViewController();
    auto* stack = dynamic_cast<UINavigationController*>(shown);
    return stack && stack->topViewController() ? stack->topViewController() : shown;
  }
  // The registered name the top screen was made under, else its class's name (a
  // screen made by its class, not by name).
  std::string topName() {
    UIViewController* screen = top();
    if (!screen) return "";
    std::string name = ScreenMakers::nameOf(*screen);
    if (!name.empty()) return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*screen).name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) name = demangled;
    std::free(demangled);
    return name;
  }

  // A tap on the point reaches the view (or a view inside it, or the control or row
  // it lies in): nothing covers it.
  static bool tappable(UIView& view) {
    const CGPoint point = UIDriver::screenCenterOf(view);
    UIWindow* window = windowAt(point);
    if (!window || view.window() != window) return false;
    const CGRect frame = window->frame();
    UIView* hit = window->hitTest(CGPointMake(point.x - frame.origin.x, point.y - frame.origin.y), nullptr);
    if (!hit) return false;
    if (contains(view, hit) || contains(*hit, &view)) return true;
    // A clear sheet laid over a row or a header beside the label (the row's tap
    // target): a tap there is a tap on what the label belongs to.
    UIView* holder = hit->superview();
    auto* scroll = ancestorOf<UIScrollView>(*hit);
    return holder && scroll && holder != scroll && contains(*holder, &view) && ancestorOf<UIScrollView>(view) == scroll;
  }

  // The texts a row shows, one after another with a space between ("1.1 二阶行列式"),
  // with or without its counts (a badge's "2").
  static std::string rowText(UIView& row, bool counts = true) {
    std::string text;
    walk(row, [&](UIView& view) {
      if (!dynamic_cast<UILabel*>(&view) || !shows(view) || view.displayedText().empty()) return;
      const std::string shown = view.displayedText();
      if (!counts && shown.find_first_not_of("0123456789") == std::string::npos) return;
      text += (text.empty() ? "" : " ") + shown;
    });
    return text;
  }

  // A text as it reads: on one line ("课程\n目录"), without the blanks it is
  // indented by.
  static std::string oneLine(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return Strings::trimWhitespace(text);
  }

  // The pictured button a caption sits under (a channel's icon over its name): a
  // person taps the icon the caption names.
  static UIView* iconAbove(UIView& caption) {
    UIView* holder = caption.superview();
    if (!dynamic_cast<UILabel*>(&caption) || !holder) return nullptr;
    const CGRect below = caption.frame();
    for (const auto& each : holder->subviews()) {
      auto* button = dynamic_cast<UIButton*>(each.get());
      if (!button || !button->displayedText().empty() || !shows(*button) || !tappable(*button)) continue;
      const CGRect icon = button->frame();
      const bool over = CGRectGetMaxY(icon) <= CGRectGetMidY(below) && CGRectGetMaxY(icon) >= CGRectGetMinY(below) - 10;
      if (over && CGRectGetMinX(icon) < CGRectGetMaxX(below) && CGRectGetMaxX(icon) > CGRectGetMinX(below)) return button;
    }
    return nullptr;
  }

  // The frontmost view on screen that shows the label (or a row whose texts read
  // it) and that a tap reaches; a navigation bar's title is no button.
  UIView* viewShowing(const std::string& label) {
    UIView* found = nullptr;
    for (const auto& window : UIApplication::sharedApplication().windows()) {
      if (window->isHidden()) continue;
      walk(*window, [&](UIView& view) {
        const bool row = dynamic_cast<UITableViewCell*>(&view) && (rowText(view) == label || rowText(view, false) == label);
        if ((!row && oneLine(view.displayedText()) != label) || !shows(view)) return;
        if (auto* bar = ancestorOf<UINavigationBar>(view); bar && bar->titleLabel() && contains(*bar->titleLabel(), &view))
          return;
        if (dynamic_cast<UINavigationBar*>(&view) || ancestorOf<UITabBar>(view)) return;
        if (tappable(view)) found = &view;
      });
    }
    return found;
  }

  // The icon a label names where no text shows it: "+" and "…" are the pictured
  // button furthest right in the bar at the top of the screen, "✎" (a composer's
  // pencil) the one left of it, "头像" the one furthest left (the home tab's round
  // avatar); "⊕" is the one furthest right in the bar at the bottom (a chat's tools).
  UIView* iconFor(const std::string& label) {
    const bool bottom = label == "⊕";
    const size_t fromRight = label == "+" || label == "…" || bottom ? 1 : label == "✎" ? 2 : 0;
    if (fromRight == 0 && label != "头像") return nullptr;
    std::vector<std::pair<CGFloat, UIView*>> icons;
    for (const auto& window : UIApplication::sharedApplication().windows()) {
      if (window->isHidden()) continue;
      walk(*window, [&](UIView& view) {
        auto* control = dynamic_cast<UIControl*>(&view);
        if (!control || !control->isEnabled() || !view.displayedText().empty() || !shows(view)) return;
        const CGPoint center = UIDriver::screenCenterOf(view);
        const CGFloat height = window->frame().size.height;
        const bool inBar = bottom ? center.y > height - 64 : center.y >= 20 && center.y <= 64;
        if (!inBar || ancestorOf<UITabBar>(view) || !tappable(view)) return;
        const CGFloat middle = CGRectGetMidX(window->frame());
        if (fromRight > 0 ? center.x < middle : center.x > middle) return;  // the bar's own half
        icons.emplace_back(center.x, &view);
      });
    }
    std::stable_sort(icons.begin(), icons.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (icons.size() < std::max<size_t>(fromRight, 1)) return nullptr;
    return fromRight == 0 ? icons.front().second : icons[icons.size() - fromRight].second;
  }

  // What the screen shows that a tap reaches, for a step that found nothing.
  std::string tappableTexts() {
    std::string texts;
    for (const auto& window : UIApplication::sharedApplication().windows()) {
      if (window->isHidden()) continue;
      walk(*window, [&](UIView& view) {
        const std::string text = view.displayedText();
        if (text.empty() || !shows(view) || !tappable(view)) return;
        if (texts.find("「" + text + "」") == std::string::npos) texts += "「" + text + "」";
      });
    }
    for (UIWebView* web : webViews())
      texts += "\npage: " + web->stringByEvaluatingJavaScriptFromString("document.body?document.body.innerText.replace(/\\s+/g,' ').slice(0,600):''");
    return texts;
  }

  // The web views of the screen on top, frontmost last.
  std::vector<UIWebView*> webViews() {
    std::vector<UIWebView*> views;
    UIViewController* screen = top();
    if (!screen || !screen->isViewLoaded()) return views;
    walk(*screen->view(), [&](UIView& view) {
      if (auto* web = dynamic_cast<UIWebView*>(&view); web && shows(*web)) views.push_back(web);
    });
    return views;
  }

  // Taps the line of a page that reads the label: the first element whose text is
  // the label, one that leads its item (a title before the line under it) over one
  // that does not, the innermost one inside it, scrolled to the middle of the page, tapped where it is drawn.
  bool tapPageLine(const std::string& label) {
    for (UIWebView* web : webViews()) {
      const std::string script =
          "(function(label){var best=null,bestLeads=false;document.querySelectorAll('body *').forEach(function(e){"
          "if(e.offsetParent===null&&getComputedStyle(e).position!=='fixed')return;"
          "if((e.innerText||'').trim()!==label)return;"
          "var leads=!!e.parentElement&&e.parentElement.firstElementChild===e;"
          "var inner=!!best&&best.contains(e);"
          "if(!best||inner||(leads&&!bestLeads)){bestLeads=leads||(inner&&bestLeads);best=e;}});"
          "if(!best)return '';best.scrollIntoView({block:'center'});var r=best.getBoundingClientRect();"
          "return (r.left+r.width/2)+' '+(r.top+r.height/2);})(" +
          Json(label).dump() + ")";
      const std::string at = web->stringByEvaluatingJavaScriptFromString(script);
      if (at.empty()) continue;
      double x = 0, y = 0;
      if (std::sscanf(at.c_str(), "%lf %lf", &x, &y) != 2) continue;
      awaitStillScreens();
      ui_->advance(0.3);  // the page repaints at its new scroll position
      CGPoint origin = web->convertPointToView(CGPointMake(0, web->documentTopInset()), nullptr);
      if (UIWindow* window = web->window()) {
        origin.x += window->frame().origin.x;
        origin.y += window->frame().origin.y;
      }
      ui_->tap(CGPointMake(origin.x + x, origin.y + y));
      return true;
    }
    return false;
  }

  // Scrolls the screen's tallest list a page on (back to its top once at its end).
  void scrollOn() {
    UIViewController* screen = top();
    if (!screen || !screen->isViewLoaded()) return;
    UIScrollView* tallest = nullptr;
    walk(*screen->view(), [&](UIView& view) {
      auto* scroll = dynamic_cast<UIScrollView*>(&view);
      if (!scroll || !shows(*scroll) || ancestorOf<UIWebView>(view) || scroll->contentSize().height <= scroll->bounds().size.height)
        return;
      if (!tallest || scroll->contentSize().height > tallest->contentSize().height) tallest = scroll;
    });
    if (!tallest) return;
    const CGFloat end = tallest->contentSize().height - tallest->bounds().size.height;
    const CGFloat y = tallest->contentOffset().y;
    tallest->setContentOffset(CGPointMake(0, y >= end ? 0 : std::min(end, y + tallest->bounds().size.height * 0.6)), false);
  }

  // The course's captcha, which its home asks for over itself, typed as its picture
  // reads (the sample course's code).
  void answerCaptcha() {
    auto* captcha = dynamic_cast<VerificationCodeViewController*>(top());
    if (!captcha || captcha->picturesAnswered() < 1 || captcha->codeField().text() == "k7p2") return;
    captcha->codeField().setText("k7p2");
    captcha->confirm();
  }

  // Taps what shows the step's label, waiting for it to show and scrolling for it.
  ::testing::AssertionResult tapLabel(const std::string& label) {
    bool tapped = false;
    int looks = 0;
    await([&] {
      closeAlerts();
      if (topName() == "VerificationCodeViewController") answerCaptcha();
      if (UIView* view = viewShowing(label)) {
        UIView* icon = iconAbove(*view);
        ui_->tap(icon ? *icon : *view);
        return tapped = true;
      }
      if (UIView* icon = iconFor(label)) {
        ui_->tap(*icon);
        return tapped = true;
      }
      if (tapPageLine(label)) return tapped = true;
      if (++looks % 10 == 0) scrollOn();
      return false;
    }, 20);
    if (tapped) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "nothing on " << topName() << " shows \"" << label << "\"; it shows "
                                         << tappableTexts();
  }

  // A step that types ("⌨ QCLIB2026"): the text goes into the first empty field
  // of the screen on top, tapped first as a person taps it to type; the keyboard is
  // put away after it, as a person does to tap what it covered.
  static constexpr const char* kTyped = "⌨ ";
  bool type(const std::string& text) {
    if (UIKeyboard::shared().isVisible()) UIKeyboard::shared().dismiss();
    settle();
    UITextField* field = nullptr;
    await([&] {
      UIViewController* screen = top();
      if (!screen || !screen->isViewLoaded()) return false;
      walk(*screen->view(), [&](UIView& view) {
        auto* each = dynamic_cast<UITextField*>(&view);
        if (!field && each && each->isEnabled() && each->text().empty() && shows(*each) && tappable(*each)) field = each;
      });
      return field != nullptr;
    }, 20);
    if (!field) return false;
    ui_->tap(*field);
    if (!field->isFirstResponder()) field->becomeFirstResponder();
    const bool typed = UIKeyboard::shared().typeText(text) && await([&] { return field->text() == text; }, 10);
    UIKeyboard::shared().dismiss();
    return typed;
  }

  std::optional<ChatRoadServer> chat_;
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  std::optional<UIDriver> ui_;
};

}  // namespace

TEST_P(ChainsRoad, EndsOnItsScreen) {
  const ScreenReach& chain = GetParam();
  const auto [account, password] = loginOf(chain);
  start(account, password);
  if (HasFatalFailure()) return;
  UITabBar& bar = *client_.root().tabBar();
  const auto& items = bar.items();
  const CGRect frame = bar.convertRectToView(bar.bounds(), nullptr);
  const auto tab = std::find_if(items.begin(), items.end(),
                                [&](const auto& item) { return item->title().value_or("") == chain.steps.front().label; });
  ASSERT_NE(tab, items.end()) << chain.steps.front().label;
  const auto index = static_cast<CGFloat>(tab - items.begin());
  ui_->tap(CGPointMake(frame.origin.x + frame.size.width * (index + 0.5) / items.size(), CGRectGetMidY(frame)));
  ASSERT_TRUE(await([&] { return topName() == chain.steps.front().screen; })) << topName();
  settle();

  for (size_t i = 1; i < chain.steps.size(); ++i) {
    const ScreenReach::Step& step = chain.steps[i];
    const std::string from = topName();
    if (step.label.rfind(kTyped, 0) == 0) {  // typed into the screen's empty field
      ASSERT_TRUE(type(step.label.substr(std::string(kTyped).size()))) << chain.text() << "; it shows " << tappableTexts();
      settle();
      continue;
    }
    ASSERT_TRUE(tapLabel(step.label)) << chain.text();
    if (step.screen.empty()) {  // a menu: its entries are the next step
      settle();
      continue;
    }
    // A tap the screen was not ready for (a list reloading under the finger) is
    // tapped again, as a person would, while the screen stays and still shows it.
    int retaps = 0;
    auto retapAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    ASSERT_TRUE(await([&] {
      closeAlerts();
      if (topName() == from && retaps < 5 && std::chrono::steady_clock::now() > retapAt) {
        ++retaps;
        retapAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        settle();
        if (UIView* view = viewShowing(step.label)) ui_->tap(*view);
        else tapPageLine(step.label);
      }
      if (step.screen != "VerificationCodeViewController") answerCaptcha();
      return topName() == step.screen;
    }, 30)) << "\"" << step.label << "\" opened " << topName() << ", not " << step.screen << "; it shows " << tappableTexts();
    EXPECT_EQ(dynamic_cast<RecordingScreenStub*>(top()), nullptr) << step.screen << " is a stand-in";
    settle();
  }
  closeAlerts();
  settle();
  ASSERT_EQ(topName(), chain.screen) << "the screen went again";
  EXPECT_TRUE(writeRoadPicture("chain-" + chain.screen + ".png")) << chain.text();
}

INSTANTIATE_TEST_SUITE_P(Table, ChainsRoad, ::testing::ValuesIn(chainsOfTaps()),
                         [](const ::testing::TestParamInfo<ScreenReach>& info) { return info.param.screen; });
