#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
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

#include "app/account/data/AccountChatLogin.h"
#include "app/account/data/AccountNotifications.h"
#include "app/course/screens/homes/CheckResultViewController.h"
#include "app/course/screens/homes/StudentCourseDetailViewController.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/members/GroupQRCodeViewController.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/screens/MailListViewController.h"
#include "app/messages/screens/settings/GroupChatQRCodeJoinViewController.h"
#include "app/messages/screens/settings/GroupChatQRCodeViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/HomeWebPage.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/shell/screens/ClientScreens.h"
#include "app/shell/screens/ScreenReach.h"
#include "app/subscriptions/screens/mine/MySubscribeMarket.h"
#include "app/subscriptions/screens/mine/MySubscribedResViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenRegistry.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/media/QRCodeImage.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ButtonPanelView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/ChatRoadServer.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadCamera.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/MailServer.h"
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
  };
  return chains;
}

// A step that types its words instead of tapping: "键入 406392".
constexpr const char* kTyped = "键入 ";
// The add button at the end of a row, a picture without a text.
constexpr const char* kAddInRow = "⊕";
// A step that taps a picture: "▣ 本周好书推荐", the largest picture of the row that
// shows the title (a topic's photo, once it has come; not its author's avatar).
constexpr const char* kPictureOf = "▣ ";
// The least side of such a picture, in points: larger than an avatar.
constexpr CGFloat kPhotoSide = 60;
// The keyboard's return key (a search field's "搜索"), pressed in the field that has it.
constexpr const char* kReturnKey = "⏎";
// A step that swipes the row showing its words leftwards (its menu of actions opens
// under it): "⇠ 常用工具".
constexpr const char* kSwipedRow = "⇠ ";
// A step that holds a code in front of the scanner's camera: "shown to the camera: a
// group's join code".
constexpr const char* kShownToCamera = "shown to the camera: ";

// The text of the code a step shows the camera, made from the sample data as the one
// who hands it out makes it: the teacher's sign-in code of the class 线性代数 (sign
// s-12), the join code that 校园跑团's details draw (its id and the service's time,
// sealed with the request key), the join link of the class chat 高数三班.
std::optional<std::string> codeShownAs(const std::string& what) {
  if (what == "a class's sign-in code") return std::string(R"({"signId":"s-12","time":"1767398400000"})");
  if (what == "a group's join code") {
    const std::string time = std::to_string(static_cast<long long>(kRoadClockStart) * 1000);
    const Json sealed = GroupAPI::getParamsDesDictionaryWithUUID(std::nullopt, "1003", time);
    return GroupQRCodeViewController::groupCodeText(sealed.value("sn", ""));
  }
  if (what == "a group chat's join code") return std::string(GroupChatQRCodeViewController::kLinkPrefix) + "chat3101";
  return std::nullopt;
}
bool showsTheCamera(const ScreenReach& chain) {
  for (const auto& step : chain.steps)
    if (step.label.rfind(kShownToCamera, 0) == 0) return true;
  return false;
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

// A chain through the inbox needs a mail server beside the service, with the
// mailbox its binding step types.
bool needsMail(const ScreenReach& chain) {
  for (const auto& step : chain.steps)
    if (step.screen == "MailListViewController") return true;
  return false;
}
constexpr const char* kMailbox = "demo@client.test";
constexpr const char* kMailboxPassword = "demo-mail";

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

// The window a touch at the screen point goes to: the frontmost one with a view
// there that takes touches (a keyboard's window passes the rest on).
UIWindow* windowAt(CGPoint point) { return UIApplication::sharedApplication().windowForTouchAtPoint(point.x, point.y); }

class ChainsRoad : public ::testing::TestWithParam<ScreenReach> {
 protected:
  void SetUp() override {
    if (const auto left = notWalkedYet().find(GetParam().screen); left != notWalkedYet().end())
      GTEST_SKIP() << GetParam().text() << ": " << left->second;
    if (needsChat(GetParam())) {
      chat_.emplace();
      ASSERT_TRUE(chat_->ok()) << chat_->server().logTail();
    }
    if (needsMail(GetParam())) startMail();
    if (HasFatalFailure()) return;
    if (showsTheCamera(GetParam())) camera_ = std::make_unique<RoadCamera>("chains");
    session_ = std::make_unique<ServiceSession>("qm-e2e-chains");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    ClientScreens::install();
  }
  void TearDown() override {
    closeAlerts();
    camera_.reset();
    if (chat_) ChatRoadServer::logOffClientKit();
    client_.quit();
    ui_.reset();
    Clock::useReal();
    AppState::shared().setInternetReach([] { return 0; });
    for (const auto& screen : ScreenRegistry::registrations()) ScreenMakers::removeMaker(screen.name);
    session_.reset();
    chat_.reset();
    mail_.reset();
  }

  // The mail server with the mailbox and a mail in its inbox, the client's mail
  // kit sent to it.
  void startMail() {
    mail_.emplace();
    ASSERT_TRUE(mail_->ok()) << mail_->logTail();
    ASSERT_TRUE(mail_->addUser(kMailbox, kMailboxPassword));
    ASSERT_TRUE(mail_->addMessage(kMailbox, "INBOX",
                                  "From: Library <library@client.test>\r\nTo: Demo <demo@client.test>\r\n"
                                  "Subject: 借阅到期提醒\r\nDate: Fri, 18 Dec 2026 09:00:00 +0800\r\n"
                                  "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
                                  "您借阅的《平凡的世界》将于下周一到期。\r\n"));
    ASSERT_TRUE(MailCommon::useLocalServers("imap=" + std::to_string(mail_->imapPort()) + " smtp=" +
                                            std::to_string(mail_->smtpPort()) + " anchor=" + mail_->trustAnchorFile()));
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
    await([] { return !CALayer::anyAnimationRunning() && !scrollingOnScreen(); }, 10);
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
    return screen ? nameOf(*screen) : "";
  }
  static std::string nameOf(UIViewController& screen) {
    std::string name = ScreenMakers::nameOf(screen);
    if (!name.empty()) return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) name = demangled;
    std::free(demangled);
    return name;
  }
  // The top screen is the screen, or shows it as the page of its own that a segment
  // or a bar of buttons chose (a child screen on view), or lays its view over
  // itself (a panel such as the share sheet).
  bool showsScreen(const std::string& name) {
    if (topName() == name) return true;
    UIViewController* screen = top();
    if (!screen) return false;
    bool laid = false;
    if (screen->isViewLoaded())
      walk(*screen->view(), [&](UIView& view) {
        auto* owner = dynamic_cast<UIViewController*>(view.owningResponder());
        if (!laid && owner && owner != screen && shows(view) && nameOf(*owner) == name) laid = true;
      });
    if (laid) return true;
    std::function<bool(UIViewController&)> shown = [&](UIViewController& parent) {
      for (const auto& child : parent.childViewControllers()) {
        if (!child->isViewLoaded() || !shows(*child->view())) continue;
        if (nameOf(*child) == name || shown(*child)) return true;
      }
      return false;
    };
    return shown(*screen);
  }

  // The screen on top holds what a person waits for before looking at it or tapping
  // on: the course home its chapters with the class's progress, which come after the
  // captcha its member check asks for (a row tapped before is locked); a mailbox its
  // mails, the hint that they are being fetched gone; a scanned code's screen the
  // answer about it (a sign-in's, a group chat's members); the home tab its unit's
  // page, loaded; the subscriptions tab and the market their lists.
  bool ready() {
    if (auto* home = dynamic_cast<MyHomepageViewController*>(top()))
      return home->webPage().loadSucced() && !home->webPage().isHomeLoading();
    if (auto* mine = dynamic_cast<MySubscribedResViewController*>(top())) return !mine->lists().arrCurResList().empty();
    if (auto* market = dynamic_cast<MySubscribeMarket*>(top())) return !market->isLoading() && !market->arrListdata().empty();
    if (auto* sign = dynamic_cast<CheckResultViewController*>(top())) return sign->signsAnswered() >= 1;
    if (auto* chat = dynamic_cast<GroupChatQRCodeJoinViewController*>(top()))
      return chat->isViewLoaded() && !chat->isBusy();
    if (auto* home = dynamic_cast<StudentCourseDetailViewController*>(top()))
      return home->progressLoadsAnswered() >= 1 && !home->presentedViewController();
    if (auto* mailbox = dynamic_cast<MailListViewController*>(top()))
      return mailbox->pendingOperations() == 0 && !mailbox->shownList().empty() &&
             !hintShowing(MailListViewController::kLoadingText);
    return true;
  }
  static bool hintShowing(const std::string& text) {
    bool found = false;
    for (const auto& window : UIApplication::sharedApplication().windows())
      walk(*window, [&](UIView& view) {
        auto* hint = dynamic_cast<ProgressHUD*>(&view);
        found = found || (hint && hint->isShowing() && hint->labelText() == text);
      });
    return found;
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
    if (holder && scroll && holder != scroll && contains(*holder, &view) && ancestorOf<UIScrollView>(view) == scroll)
      return true;
    // A text-less button laid over the label and its field (a search row's cover).
    return dynamic_cast<UIButton*>(hit) && hit->displayedText().empty() && hit->superview() &&
           contains(*hit->superview(), &view);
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
      // Centred over it, as an icon over its name: a name button of the line above a
      // left-aligned label (a sender over a read count) is no icon of it.
      if (over && CGRectGetMinX(icon) <= CGRectGetMidX(below) && CGRectGetMaxX(icon) >= CGRectGetMidX(below)) return button;
    }
    return nullptr;
  }

  // The frontmost view on screen that shows the label (or a row whose texts read
  // it) and that a tap reaches; a navigation bar's title is no button. Else a label
  // whose first line reads it (a topic's title over its text, in one label).
  // After a swipe only the swiped row counts (its menu opened under it, the others'
  // menus lie covered under their rows).
  UIView* viewShowing(const std::string& label) {
    if (UIView* found = viewShowing(label, false)) return found;
    return viewShowing(label, true);
  }
  UIView* viewShowing(const std::string& label, bool firstLine) {
    UIView* found = nullptr;
    const std::shared_ptr<UIView> swiped = swiped_.lock();
    for (const auto& window : UIApplication::sharedApplication().windows()) {
      if (window->isHidden() || (swiped && swiped->window() != window.get())) continue;
      walk(swiped ? *swiped : *window, [&](UIView& view) {
        // A clear button over the first words of a label (a sharer's name before what
        // was shared): a tap on those words is a tap on it.
        auto* words = dynamic_cast<UILabel*>(view.superview());
        if (!firstLine && dynamic_cast<UIButton*>(&view) && view.displayedText().empty() && words &&
            view.frame().origin.x <= 0.5 && oneLine(words->displayedText()).rfind(label + " ", 0) == 0 && shows(view) &&
            tappable(view)) {
          found = &view;
          return;
        }
        const std::string text = view.displayedText();
        const bool row = !firstLine && dynamic_cast<UITableViewCell*>(&view) &&
                         (rowText(view) == label || rowText(view, false) == label);
        const bool reads = firstLine ? text.find('\n') != std::string::npos &&
                                           Strings::trimWhitespaceAndNewlines(text.substr(0, text.find('\n'))) == label
                                     : oneLine(text) == label;
        if ((!row && !reads) || !shows(view)) return;
        if (auto* bar = ancestorOf<UINavigationBar>(view); bar && bar->titleLabel() && contains(*bar->titleLabel(), &view))
          return;
        if (dynamic_cast<UINavigationBar*>(&view) || ancestorOf<UITabBar>(view)) return;
        if (tappable(view)) found = pictureNamedBy(view);
      });
    }
    return found;
  }

  // A tile's title names the picture right above it in the tile (a shelf's or a
  // strip's cover, which takes the tap): the tile's one button without a text of
  // its own, ending where the title begins.
  static UIView* pictureNamedBy(UIView& label) {
    if (!dynamic_cast<UILabel*>(&label) || ancestorOf<UIControl>(label) || !label.superview())
      return &label;
    const CGRect title = label.frame();
    UIView* picture = nullptr;
    for (const auto& sibling : label.superview()->subviews()) {
      auto* button = dynamic_cast<UIButton*>(sibling.get());
      if (!button || !shows(*button) || !button->displayedText().empty()) continue;
      const CGRect cover = button->frame();
      if (std::abs(CGRectGetMaxY(cover) - CGRectGetMinY(title)) > 4 || CGRectGetMaxX(cover) <= CGRectGetMinX(title) ||
          CGRectGetMinX(cover) >= CGRectGetMaxX(title))
        continue;
      if (picture) return &label;  // more than one: no telling which
      picture = button;
    }
    return picture && tappable(*picture) ? picture : &label;
  }

  // Where a person taps what shows a label: on its text, which a left-aligned label
  // wider than its text draws at its left (a button over the text alone takes it).
  static CGPoint tapPointOf(UIView& view) {
    CGPoint point = UIDriver::screenCenterOf(view);
    auto* label = dynamic_cast<UILabel*>(&view);
    if (!label || label->textAlignment() != NSTextAlignmentLeft) return point;
    const CGFloat width = view.bounds().size.width;
    const CGFloat text = std::min(width, label->sizeThatFits(view.bounds().size).width);
    point.x += (text - width) / 2;
    return point;
  }

  // The largest picture a tap reaches in a row on screen with a text whose first
  // line reads the title (a topic's title over its text).
  UIView* pictureInRowOf(const std::string& title) {
    UIView* found = nullptr;
    CGFloat largest = 0;
    for (const auto& window : UIApplication::sharedApplication().windows()) {
      if (window->isHidden()) continue;
      walk(*window, [&](UIView& row) {
        if (!dynamic_cast<UITableViewCell*>(&row) || !shows(row)) return;
        bool titled = false;
        walk(row, [&](UIView& view) {
          const std::string text = view.displayedText();
          titled = titled || (shows(view) && Strings::trimWhitespaceAndNewlines(text.substr(0, text.find('\n'))) == title);
        });
        if (!titled) return;
        walk(row, [&](UIView& view) {
          auto* picture = dynamic_cast<UIImageView*>(&view);
          if (!picture || !picture->image() || !shows(view) || !tappable(view)) return;
          const CGSize size = view.bounds().size;
          if (std::min(size.width, size.height) < kPhotoSide) return;  // an avatar, a badge
          if (size.width * size.height > largest) {
            largest = size.width * size.height;
            found = &view;
          }
        });
      });
    }
    return found;
  }

  // The segment of a segmented control that reads the label, as a point on screen.
  std::optional<CGPoint> segmentShowing(const std::string& label) {
    std::optional<CGPoint> found;
    for (const auto& window : UIApplication::sharedApplication().windows()) {
      if (window->isHidden()) continue;
      walk(*window, [&](UIView& view) {
        auto* control = dynamic_cast<UISegmentedControl*>(&view);
        if (!control || !shows(view) || !tappable(view)) return;
        for (size_t i = 0; i < control->numberOfSegments(); ++i) {
          if (Strings::trimWhitespace(control->titleForSegmentAtIndex(i).value_or("")) != label) continue;
          const CGRect rect = control->segmentRect(i);
          const CGRect bounds = control->bounds();
          const CGPoint center = UIDriver::screenCenterOf(view);
          found = CGPointMake(center.x + CGRectGetMidX(rect) - CGRectGetMidX(bounds),
                              center.y + CGRectGetMidY(rect) - CGRectGetMidY(bounds));
        }
      });
    }
    return found;
  }

  // The icon a label names where no text shows it: "+", "…" and "上传" (an upload
  // arrow) are the pictured button furthest right in the bar at the top of the
  // screen, "✎" (a composer's pencil) and "👥" (a notebook's members, left of its
  // write button) the one left of it, "头像" the one furthest
  // left (the home tab's round avatar). "⊕" is the one furthest right in the bar at
  // the bottom (a chat's tools) where the screen has one, else the add button at the
  // end of the topmost row under the top bar (a composer's receivers).
  UIView* iconFor(const std::string& label) {
    const CGRect screen = UIScreen::mainScreen().bounds();
    const CGFloat middle = screen.size.width / 2, height = screen.size.height;
    if (label == kAddInRow) {
      if (UIView* tools = picturedButton([=](CGPoint at) { return at.y > height - 64 && at.x >= middle; },
                                         [](CGPoint at) { return -at.x; }))
        return tools;
      return picturedButton([=](CGPoint at) { return at.y > 64 && at.x >= middle; }, [](CGPoint at) { return at.y; });
    }
    const bool second = label == "✎" || label == "👥";
    const bool right = label == "+" || label == "…" || label == "上传" || second;
    if (!right && label != "头像") return nullptr;
    return picturedButton([=](CGPoint at) { return at.y >= 20 && at.y <= 64 && (right ? at.x >= middle : at.x < middle); },
                          [right](CGPoint at) { return right ? -at.x : at.x; }, second ? 2 : 1);
  }

  // The enabled control without a text of its own (a picture) that a tap reaches,
  // whose centre lies where `where` says, the nth ranked lowest first (a tab bar's
  // items are no such button).
  UIView* picturedButton(const std::function<bool(CGPoint)>& where, const std::function<CGFloat(CGPoint)>& rank,
                         size_t nth = 1) {
    std::vector<std::pair<CGFloat, UIView*>> found;
    for (const auto& window : UIApplication::sharedApplication().windows()) {
      if (window->isHidden()) continue;
      walk(*window, [&](UIView& view) {
        auto* control = dynamic_cast<UIControl*>(&view);
        if (!control || !control->isEnabled() || !view.displayedText().empty() || !shows(view)) return;
        const CGPoint center = UIDriver::screenCenterOf(view);
        if (!where(center) || ancestorOf<UITabBar>(view) || !tappable(view)) return;
        found.emplace_back(rank(center), &view);
      });
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return nth >= 1 && found.size() >= nth ? found[nth - 1].second : nullptr;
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
  // the label, one whose line (the item a tap goes to) begins with it and that leads
  // its item (a title before the line under it, not another line's category) over
  // one that is either, over one that is neither (the last of those), the innermost
  // one inside it, scrolled to the middle of the page, tapped where it is drawn.
  bool tapPageLine(const std::string& label) {
    for (UIWebView* web : webViews()) {
      const std::string script =
          "(function(label){var best=null,bestScore=-1,last=null;document.querySelectorAll('body *').forEach(function(e){"
          "if(e.offsetParent===null&&getComputedStyle(e).position!=='fixed')return;"
          "if((e.innerText||'').trim()!==label)return;last=e;"
          "if(best&&best.contains(e)){best=e;return;}"
          "var line=e.closest('li,a,button,[onclick],[data-bridge-name]')||e.parentElement||e;"
          "var score=((line.innerText||'').trim().indexOf(label)===0?1:0)+"
          "(e.parentElement&&e.parentElement.firstElementChild===e?1:0);"
          "if(score>bestScore){best=e;bestScore=score;}});if(bestScore===0)best=last;"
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

  // Taps what shows the step's label, waiting for it to show and scrolling for it;
  // a step "键入 …" types the words into the field that has the keyboard, "⏎"
  // presses the keyboard's return key, "⇠ …" swipes the row that shows the words.
  ::testing::AssertionResult tapLabel(const std::string& label) {
    if (label.rfind(kShownToCamera, 0) == 0) return showCamera(label.substr(std::string(kShownToCamera).size()));
    if (label.rfind(kSwipedRow, 0) == 0) {
      const std::string words = label.substr(std::string(kSwipedRow).size());
      UIView* row = nullptr;
      int looks = 0;
      await([&] {
        UIView* view = viewShowing(words);
        row = view ? ancestorOf<UITableViewCell>(*view) : nullptr;
        if (!row && ++looks % 10 == 0) scrollOn();
        return row != nullptr;
      }, 20);
      if (!row) return ::testing::AssertionFailure() << "no row on " << topName() << " shows \"" << words << "\"";
      ui_->drag(*row, -120, 0, 0.15, 6);
      swiped_ = row->sharedView();
      return ::testing::AssertionSuccess();
    }
    if (label == kReturnKey) {
      if (!await([] { return UIKeyboard::shared().isVisible(); }, 20) || !UIKeyboard::shared().pressReturn())
        return ::testing::AssertionFailure() << "no field on " << topName() << " takes the keyboard's return key";
      return ::testing::AssertionSuccess();
    }
    if (label.rfind(kTyped, 0) == 0) {
      const std::string words = label.substr(std::string(kTyped).size());
      if (!await([] { return UIKeyboard::shared().isVisible(); }, 20))
        return ::testing::AssertionFailure() << "no field on " << topName() << " has the keyboard for \"" << words << "\"";
      if (!UIKeyboard::shared().typeText(words)) return ::testing::AssertionFailure() << "\"" << words << "\" not typed";
      return ::testing::AssertionSuccess();
    }
    bool tapped = false;
    int looks = 0;
    // The wait may ask its condition once more after it held: one tap, however often.
    await([&] {
      if (tapped) return true;
      closeAlerts();
      if (topName() == "VerificationCodeViewController") answerCaptcha();
      if (label.rfind(kPictureOf, 0) == 0) {
        UIView* picture = pictureInRowOf(label.substr(std::string(kPictureOf).size()));
        if (picture) ui_->tap(*picture);
        else if (++looks % 10 == 0) scrollOn();
        return tapped = picture != nullptr;
      }
      if (UIView* view = viewShowing(label)) {
        if (UIView* icon = iconAbove(*view)) ui_->tap(*icon);
        else ui_->tap(tapPointOf(*view));
        return tapped = true;
      }
      if (const auto segment = segmentShowing(label)) {
        ui_->tap(*segment);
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

  // The code's picture in front of the camera of the scanner on top, once the
  // scanner reads what its camera sees.
  ::testing::AssertionResult showCamera(const std::string& what) {
    const auto code = codeShownAs(what);
    if (!code) return ::testing::AssertionFailure() << "no code is \"" << what << "\"";
    if (!await([&] {
          auto* scanner = dynamic_cast<BookScanController*>(top());
          return scanner && scanner->isScanning() && camera_ && camera_->started();
        }, 20))
      return ::testing::AssertionFailure() << "no scanner reads its camera on " << topName();
    const auto picture = QRCodeImage::pictureForText(*code, 330);
    if (!picture) return ::testing::AssertionFailure() << "no picture of \"" << *code << "\"";
    camera_->show("code.png", *picture);
    return ::testing::AssertionSuccess();
  }

  // A step that types ("⌨ QCLIB2026"): the text goes into the first empty field
  // of the screen on top, tapped first as a person taps it to type; the keyboard is
  // put away after it, as a person does to tap what it covered.
  static constexpr const char* kTypedInField = "⌨ ";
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

  std::weak_ptr<UIView> swiped_;  // the row the last step swiped, for the step after it
  std::optional<ChatRoadServer> chat_;
  std::optional<MailServer> mail_;
  std::unique_ptr<ServiceSession> session_;
  std::unique_ptr<RoadCamera> camera_;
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
  ASSERT_TRUE(await([&] { return showsScreen(chain.steps.front().screen) && (chain.steps.size() > 1 || ready()); }))
      << topName();
  settle();

  for (size_t i = 1; i < chain.steps.size(); ++i) {
    const ScreenReach::Step& step = chain.steps[i];
    const std::string from = topName();
    if (chain.steps[i - 1].label.rfind(kSwipedRow, 0) != 0) swiped_.reset();
    if (step.label.rfind(kTypedInField, 0) == 0) {  // typed into the screen's empty field
      ASSERT_TRUE(type(step.label.substr(std::string(kTypedInField).size()))) << chain.text() << "; it shows " << tappableTexts();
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
    // The screen the label is on counts as staying too: a check laid over it (the
    // course's captcha) can have been on top when the step began.
    const std::string on = chain.steps[i - 1].screen;
    int retaps = 0;
    auto retapAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    ASSERT_TRUE(await([&] {
      closeAlerts();
      if ((topName() == from || (!on.empty() && topName() == on)) && retaps < 5 && std::chrono::steady_clock::now() > retapAt) {
        ++retaps;
        retapAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        settle();
        if (step.label.rfind(kShownToCamera, 0) == 0) {
          // Held up again while the scanner still looks (it read nothing yet).
          if (auto* scanner = dynamic_cast<BookScanController*>(top()); scanner && scanner->isScanning())
            showCamera(step.label.substr(std::string(kShownToCamera).size()));
        } else if (step.label.rfind(kPictureOf, 0) == 0) {
          if (UIView* picture = pictureInRowOf(step.label.substr(std::string(kPictureOf).size()))) ui_->tap(*picture);
        } else if (UIView* view = viewShowing(step.label)) {
          ui_->tap(tapPointOf(*view));
        } else {
          tapPageLine(step.label);
        }
      }
      if (step.screen != "VerificationCodeViewController") answerCaptcha();
      return showsScreen(step.screen) && ready();
    }, 30)) << "\"" << step.label << "\" opened " << topName() << ", not " << step.screen << "; it shows " << tappableTexts();
    EXPECT_EQ(dynamic_cast<RecordingScreenStub*>(top()), nullptr) << step.screen << " is a stand-in";
    settle();
  }
  closeAlerts();
  // The pages on the screen as they stand: each engine finished the document it was
  // handed, and drew a frame after that (one that never finishes is taken as it shows).
  for (UIWebView* web : webViews()) awaitPageStanding(*web, &*ui_, 20);
  settle();
  ASSERT_TRUE(showsScreen(chain.screen) && ready()) << "the screen went again: " << topName();
  EXPECT_TRUE(writeRoadPicture("chain-" + chain.screen + ".png")) << chain.text();
}

INSTANTIATE_TEST_SUITE_P(Table, ChainsRoad, ::testing::ValuesIn(chainsOfTaps()),
                         [](const ::testing::TestParamInfo<ScreenReach>& info) { return info.param.screen; });
