// The client in its desktop window on a virtual X screen (Xvfb), driven by real
// pointer and key events (XTest, through xdotool) as a person drives it: the first
// start, the login with the demo account (the password pasted from the desktop's
// clipboard), the home tab's page in the web engine scrolled with the mouse wheel
// and its items tapped where the page shows them, the shelf, the groups, the
// messages and the user's own pages, a copy out of a copyable label onto the
// desktop's clipboard (read back by xclip), and Chinese typed into a page's field
// through the window's input method. Each screen's picture is the window's own
// pixels (docs/screenshots/window/).
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/home/GroupCell.h"
#include "app/group/screens/home/MyGroupViewController.h"
#include "app/account/screens/UserLoginViewController.h"
#include "app/me/screens/UserCenterView.h"
#include "app/me/screens/UserCenterViewController.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/messages/data/MessageCentreModel.h"
#include "app/messages/screens/MessageListViewController.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/screens/mycollectionview/MyCollectionViewCell.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/HomeTitleBar.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/shell/screens/ClientScreens.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/internal/ScreenDamage.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/WebImageManager.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/desktop/DesktopScale.h"
#include "platform/ui/desktop/DesktopWindow.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/VirtualScreen.h"
#include "tests/support/ScreenshotPath.h"

namespace {

namespace fs = std::filesystem;

bool programExists(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A command of the X tools, run to its end (none of them waits for this process).
bool xtool(const std::string& command) { return std::system(command.c_str()) == 0; }

void walk(UIView& view, const std::function<void(UIView&)>& visit) {
  visit(view);
  for (const auto& sub : view.subviews()) walk(*sub, visit);
}

bool visible(const UIView& view) {
  if (!view.window()) return false;
  for (const UIView* up = &view; up; up = up->superview()) {
    if (up->isHidden() || up->alpha() <= 0) return false;
  }
  return true;
}

// A rectangle of a view on the screen, in points.
CGRect onScreen(const UIView& view, CGRect local) {
  const CGRect inWindow = view.convertRectToView(local, nullptr);
  const CGRect window = view.window()->frame();
  return CGRectOffset(inWindow, window.origin.x, window.origin.y);
}
CGRect screenFrame(const UIView& view) { return onScreen(view, view.bounds()); }
CGPoint middleOf(CGRect r) { return CGPointMake(CGRectGetMidX(r), CGRectGetMidY(r)); }

// What a tap at a point of the screen reaches.
UIView* viewAtScreenPoint(CGPoint point) {
  UIWindow* window = UIApplication::sharedApplication().windowForTouchAtPoint(point.x, point.y);
  if (!window) return nullptr;
  const CGRect f = window->frame();
  return window->hitTest(CGPointMake(point.x - f.origin.x, point.y - f.origin.y), nullptr);
}

// A tap at the view's centre reaches it (no screen moving in covers it).
bool reachable(UIView& view) {
  if (!visible(view)) return false;
  UIView* hit = viewAtScreenPoint(middleOf(screenFrame(view)));
  return hit && (hit == &view || hit->isDescendantOfView(&view) || view.isDescendantOfView(hit));
}

// Views of every visible window, the topmost window first.
std::vector<UIView*> viewsWhere(const std::function<bool(UIView&)>& test) {
  std::vector<UIView*> found;
  const auto windows = UIApplication::sharedApplication().windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if ((*it)->isHidden()) continue;
    walk(**it, [&](UIView& v) {
      if (test(v)) found.push_back(&v);
    });
  }
  return found;
}

WebEnginePageHost* engineOf(UIWebView& web) { return dynamic_cast<WebEnginePageHost*>(web.pageHost().get()); }

// The shown web view below `under` whose page the engine has drawn and whose
// document holds `text` (nullptr while there is none).
UIWebView* drawnPage(UIView& under, const std::string& text) {
  UIWebView* found = nullptr;
  walk(under, [&](UIView& v) {
    auto* web = dynamic_cast<UIWebView*>(&v);
    WebEnginePageHost* engine = web && !found && visible(*web) ? engineOf(*web) : nullptr;
    if (engine && engine->pageFinished() && engine->framesDrawn() > 0 && !web->isLoading() &&
        web->document().body.find(text) != std::string::npos)
      found = web;
  });
  return found;
}

// Where the page shows the first element `selector` matches, in screen points, as
// the page's own script measures it (nothing when the page has no such element).
std::optional<CGRect> pageItem(UIWebView& web, const std::string& selector) {
  const std::string script =
      "(function (e) { if (!e) return ''; var r = e.getBoundingClientRect();"
      " return JSON.stringify([r.left, r.top, r.width, r.height]); })(document.querySelector(" +
      jsonCompact(Json(selector)) + "))";
  const auto box = parseJsonLenient(web.stringByEvaluatingJavaScriptFromString(script));
  if (!box || !box->is_array() || box->size() != 4) return std::nullopt;
  for (const Json& n : *box)
    if (!n.is_number()) return std::nullopt;
  return onScreen(web, CGRectMake((*box)[0].get<double>(), (*box)[1].get<double>(), (*box)[2].get<double>(),
                                  (*box)[3].get<double>()));
}

double pageNumber(UIWebView& web, const std::string& script) {
  const std::string value = web.stringByEvaluatingJavaScriptFromString("String(" + script + ")");
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  return end && end != value.c_str() ? number : -1;
}

// The steps of a road, each run inside the window's loop once what it waits for
// holds: a view standing still where a tap reaches it, a screen, a text.
class Road {
 public:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
  };

  void add(std::string what, std::function<bool()> ready, std::function<void()> act) {
    steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  }
  bool finished() const { return next_ >= steps_.size(); }
  const std::string& waitingFor() const { return steps_[next_].what; }
  // One look: runs the next step when it is ready.
  void poll() {
    if (finished() || !steps_[next_].ready()) return;
    steps_[next_].act();
    ++next_;
    since_ = std::chrono::steady_clock::now();
  }
  double secondsWaiting() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - since_).count(); }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

class DesktopWindowRoad : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 1024, kScreenHeight = 1400;
  static constexpr double kStepSeconds = 120;  // the longest wait of one step, on a busy machine
  static constexpr CGFloat kWheelStep = 40;    // points a page moves for a turn of the wheel

  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xclip"}) {
      if (!programExists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    }
    screen_ = std::make_unique<VirtualScreen>(kScreenWidth, kScreenHeight);
    ASSERT_FALSE(screen_->display().empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", screen_->display().c_str(), 1);
    // The window's input method: GTK's own, whose Ctrl+Shift+U composes a character
    // from its code (shown in the field until it is typed) as a Chinese one does.
    ::setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
    session_ = std::make_unique<ServiceSession>("qm-e2e-window");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    // As the client program does: every screen in the registry, and web views in the
    // web engine (on this test's own X screen).
    ClientScreens::install();
    ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine cannot start on the X screen";
  }
  void TearDown() override {
    if (delegate_) {
      delegate_->removetimerForuserData();
      RunLoop::main().runUntil([] { return !AppDelegate::hasPendingBackgroundWork(); }, 20);
      InProcessClient::endAfterBackgroundWork(delegate_);
    }
    UIWebView::setPageHostFactory({});
    session_.reset();
    screen_.reset();
  }

  // The GTK window on the screen and its pixels.
  static GdkWindow* desktopWindow() {
    GList* toplevels = gtk_window_list_toplevels();
    GdkWindow* found = nullptr;
    for (GList* it = toplevels; it && !found; it = it->next) {
      GtkWidget* widget = GTK_WIDGET(it->data);
      if (gtk_widget_get_mapped(widget)) found = gtk_widget_get_window(widget);
    }
    g_list_free(toplevels);
    return found;
  }
  // The window's pixels as they are on the X screen now (drawn first).
  static GdkPixbuf* windowPixels() {
    GdkWindow* window = desktopWindow();
    if (!window) return nullptr;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_invalidate_rect(window, nullptr, TRUE);
    gdk_window_process_updates(window, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gdk_display_sync(gdk_window_get_display(window));
    return gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window), gdk_window_get_height(window));
  }
  // The window's pixels as the X server holds them, without drawing the window
  // first: what the window's own frames put there.
  static GdkPixbuf* pixelsAsShown() {
    GdkWindow* window = desktopWindow();
    if (!window) return nullptr;
    gdk_display_sync(gdk_window_get_display(window));
    return gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window), gdk_window_get_height(window));
  }
  // The same pixels on two looks in a row, with no change waiting to be drawn: every
  // animation has ended and the window shows the tree as it stands.
  bool windowSettled() {
    // Two looks alike while a row's picture is still on its way (the groups' logos) are
    // not the window as it settles.
    if (!ui_internal::ScreenDamage::shared().isEmpty() || WebImageManager::shared().runningTransfers() > 0) {
      forgetLastLook();
      return false;
    }
    GdkPixbuf* now = windowPixels();
    if (!now) return false;
    const bool same = last_ && gdk_pixbuf_get_byte_length(now) == gdk_pixbuf_get_byte_length(last_) &&
                      std::equal(gdk_pixbuf_read_pixels(now), gdk_pixbuf_read_pixels(now) + gdk_pixbuf_get_byte_length(now),
                                 gdk_pixbuf_read_pixels(last_));
    if (last_) g_object_unref(last_);
    last_ = now;
    return same;
  }
  void forgetLastLook() {
    if (last_) g_object_unref(last_);
    last_ = nullptr;
  }
  // How many pixels of two pictures of one size differ beyond what rounding gives.
  static size_t differingPixels(GdkPixbuf* pixels, GdkPixbuf* headless) {
    size_t differing = 0;
    const int w = gdk_pixbuf_get_width(pixels), h = gdk_pixbuf_get_height(pixels);
    const int na = gdk_pixbuf_get_n_channels(pixels), nb = gdk_pixbuf_get_n_channels(headless);
    for (int y = 0; y < h; ++y) {
      const guint8* a = gdk_pixbuf_read_pixels(pixels) + y * gdk_pixbuf_get_rowstride(pixels);
      const guint8* b = gdk_pixbuf_read_pixels(headless) + y * gdk_pixbuf_get_rowstride(headless);
      for (int x = 0; x < w; ++x) {
        for (int c = 0; c < 3; ++c) {
          if (std::abs(a[x * na + c] - b[x * nb + c]) > 8) {
            ++differing;
            break;
          }
        }
      }
    }
    return differing;
  }
  static bool sameSize(GdkPixbuf* a, GdkPixbuf* b) {
    return gdk_pixbuf_get_width(a) == gdk_pixbuf_get_width(b) && gdk_pixbuf_get_height(a) == gdk_pixbuf_get_height(b);
  }
  static size_t pixelCount(GdkPixbuf* pixels) {
    return static_cast<size_t>(gdk_pixbuf_get_width(pixels)) * gdk_pixbuf_get_height(pixels);
  }
  // Whether the window shows what the headless screen draws of the tree now (drawn at
  // the same scale the two agree nearly everywhere; a window drawn small and
  // stretched would differ at every edge of every glyph). A screen whose books are
  // still arriving changes between the two looks, so the road waits for this.
  bool windowAgreesWithHeadless() {
    const std::string path = (session_->scratchFolder() / "headless-now.png").string();
    GdkPixbuf* pixels = windowPixels();
    if (!pixels) return false;
    GdkPixbuf* headless = UIScreenWriteSnapshotPNG(path) ? gdk_pixbuf_new_from_file(path.c_str(), nullptr) : nullptr;
    const bool agree = headless && sameSize(pixels, headless) && differingPixels(pixels, headless) < pixelCount(pixels) / 100;
    if (headless) g_object_unref(headless);
    g_object_unref(pixels);
    return agree;
  }
  // The window's pictures, beside the roads' (docs/screenshots/window/).
  static std::string windowPicturePath(const std::string& name) {
    const fs::path folder = screenshotPath("window");
    std::error_code error;
    fs::create_directories(folder, error);
    return (folder / (name + ".png")).string();
  }
  // The window's pixels as its own frames drew them, saved as the screen's picture
  // and looked at as a road's (no placeholder, no raw JSON, not one colour); and the
  // headless screen's picture of the same moment, which they must match nearly
  // everywhere (what the window redrew in parts is what a whole drawing gives).
  void windowPicture(const std::string& name) {
    const std::string windowPath = windowPicturePath(name);
    const std::string headlessPath = (session_->scratchFolder() / ("headless-" + name + ".png")).string();
    GdkPixbuf* pixels = pixelsAsShown();
    ASSERT_NE(pixels, nullptr);
    ASSERT_TRUE(gdk_pixbuf_save(pixels, windowPath.c_str(), "png", nullptr, nullptr));
    EXPECT_TRUE(checkRoadPicture("window/" + name, windowPath));
    ASSERT_TRUE(UIScreenWriteSnapshotPNG(headlessPath));
    GdkPixbuf* headless = gdk_pixbuf_new_from_file(headlessPath.c_str(), nullptr);
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(pixels), gdk_pixbuf_get_width(headless)) << name;
    EXPECT_EQ(gdk_pixbuf_get_height(pixels), gdk_pixbuf_get_height(headless)) << name;
    if (sameSize(pixels, headless)) {
      const size_t differing = differingPixels(pixels, headless);
      EXPECT_LT(differing, pixelCount(pixels) / 100) << name << ": the window and the headless screen differ in "
                                                     << differing << " of " << pixelCount(pixels) << " pixels";
    }
    g_object_unref(headless);
    g_object_unref(pixels);
  }

  // Pointer and keys, at a point of the screen (points) in the window's pixels on the X screen.
  static std::string pixelAt(CGPoint point) {
    const CGFloat scale = UIScreen::mainScreen().scale();
    gint x = 0, y = 0;
    gdk_window_get_origin(desktopWindow(), &x, &y);
    return std::to_string(x + static_cast<int>(point.x * scale)) + " " + std::to_string(y + static_cast<int>(point.y * scale));
  }
  static std::string pixelOf(const UIView& view) { return pixelAt(middleOf(screenFrame(view))); }
  // A click held as long as a person's (a table tells a tap from the start of a drag by it).
  static void clickAt(CGPoint point) {
    EXPECT_TRUE(xtool("xdotool mousemove " + pixelAt(point) + " mousedown 1 sleep 0.1 mouseup 1"));
  }
  static void click(const UIView& view) { clickAt(middleOf(screenFrame(view))); }
  // A finger's swipe across `view` from its right part to the left (or back): the
  // button held down while the pointer moves in steps, then let go.
  static void swipeAcross(const UIView& view, bool leftwards) {
    const CGRect frame = screenFrame(view);
    const CGFloat y = CGRectGetMidY(frame);
    const CGFloat from = leftwards ? CGRectGetMaxX(frame) - 30 : CGRectGetMinX(frame) + 30;
    std::string command = "xdotool mousemove " + pixelAt(CGPointMake(from, y)) + " mousedown 1";
    for (int step = 1; step <= 6; ++step)
      command += " sleep 0.02 mousemove " + pixelAt(CGPointMake(from + (leftwards ? -25 : 25) * step, y));
    EXPECT_TRUE(xtool(command + " mouseup 1"));
  }
  // Turns of the mouse wheel with the pointer at a point: down (positive) or up.
  static void wheel(CGPoint point, int turns) {
    EXPECT_TRUE(xtool("xdotool mousemove " + pixelAt(point) + " click --repeat " + std::to_string(std::abs(turns)) +
                      " --delay 60 " + (turns > 0 ? "5" : "4")));
  }
  static void keys(const std::string& names) { EXPECT_TRUE(xtool("xdotool key --delay 30 " + names)); }
  static void type(const std::string& text) { EXPECT_TRUE(xtool("xdotool type --delay 30 '" + text + "'")); }

  // The first view showing `text` that a tap reaches and that stood still since the last look.
  UIView* standingText(const std::string& text) {
    for (UIView* view : viewsWhere([&](UIView& v) { return v.displayedText() == text; })) {
      if (!reachable(*view)) continue;
      const CGRect frame = screenFrame(*view);
      const bool still = positions_.count(text) && positions_[text] == frame;
      positions_[text] = frame;
      if (still) return view;
      return nullptr;
    }
    return nullptr;
  }
  void clickText(Road& road, const std::string& text) {
    // The window's pixels standing still too: a screen sliding in takes no taps.
    road.add("\"" + text + "\" on screen", [this, text] { return standingText(text) != nullptr && windowSettled(); },
             [this, text] {
               click(*standingText(text));
               forgetLastLook();
             });
  }
  // The same for a row of a list that may lie below what the screen shows: the
  // wheel over the list brings it up a turn at a time.
  void clickRow(Road& road, const std::string& text) {
    road.add("\"" + text + "\" in the list", [this, text] {
      if (!windowSettled()) return false;
      if (standingText(text)) return true;
      wheel(CGPointMake(UIScreen::mainScreen().bounds().size.width / 2, UIScreen::mainScreen().bounds().size.height / 2), 1);
      forgetLastLook();
      return false;
    }, [this, text] {
      click(*standingText(text));
      forgetLastLook();
    });
  }
  // An element of a page tapped where the page shows it, once it shows whole where a
  // tap reaches the page; until then the wheel over the page brings it into sight, a
  // turn at a time, each once the page has moved by the last.
  void tapPageItem(Road& road, const std::string& what, std::function<UIWebView*()> page, const std::string& selector) {
    road.add(what + " where a tap reaches it", [this, page, selector] {
      UIWebView* web = page();
      if (!web || !windowSettled()) return false;
      const std::optional<CGRect> box = pageItem(*web, selector);
      if (!box) return false;
      const auto onPage = [web](CGPoint p) {
        UIView* hit = viewAtScreenPoint(p);
        return hit && hit->isDescendantOfView(web);
      };
      const CGFloat x = CGRectGetMidX(*box);
      if (onPage(CGPointMake(x, CGRectGetMinY(*box) + 1)) && onPage(CGPointMake(x, CGRectGetMaxY(*box) - 1))) return true;
      const double y = pageNumber(*web, "window.scrollY");
      if (wheeledFrom_ && *wheeledFrom_ == y) return false;  // the last turn has not moved the page yet
      wheeledFrom_ = y;
      const CGRect shown = screenFrame(*web);
      wheel(middleOf(shown), CGRectGetMinY(*box) < CGRectGetMinY(shown) ? -1 : 1);
      forgetLastLook();
      return false;
    }, [this, page, selector] {
      wheeledFrom_.reset();
      const std::optional<CGRect> box = pageItem(*page(), selector);
      ASSERT_TRUE(box.has_value());
      clickAt(middleOf(*box));
      forgetLastLook();
    });
  }

  RootTabbarViewController& root() const {
    return dynamic_cast<RootTabbarViewController&>(*delegate_->rootViewController());
  }
  // The screen on top: of the presented screens, the tabs and the stacks.
  UIViewController* topScreen() const {
    UIViewController* top = &root();
    for (;;) {
      if (UIViewController* presented = top->presentedViewController()) top = presented;
      else if (auto* tabs = dynamic_cast<UITabBarController*>(top); tabs && tabs->selectedViewController())
        top = tabs->selectedViewController();
      else if (auto* stack = dynamic_cast<UINavigationController*>(top); stack && stack->topViewController())
        top = stack->topViewController();
      else return top;
    }
  }
  template <typename Screen>
  Screen* topIs() const {
    return delegate_ ? dynamic_cast<Screen*>(topScreen()) : nullptr;
  }
  SimpleSessionViewController* sessions() const {
    auto stack = delegate_ ? delegate_->navMessage() : nullptr;
    return stack && !stack->viewControllers().empty()
               ? dynamic_cast<SimpleSessionViewController*>(stack->viewControllers().front().get())
               : nullptr;
  }
  // The messages tab's reminder row of that title.
  const SessionRow* sessionRow(const std::string& title) const {
    if (!sessions()) return nullptr;
    for (const auto& row : sessions()->tableData()) {
      const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&row);
      if (remind && *remind && (*remind)->title == title) return &row;
    }
    return nullptr;
  }
  UserLoginViewController* loginScreen() const {
    const auto stack = root().userLoginViewController();
    return stack ? dynamic_cast<UserLoginViewController*>(stack->topViewController()) : nullptr;
  }
  UITextField* field(long tag) const {
    auto found = viewsWhere([tag](UIView& v) { return v.tag() == tag && dynamic_cast<UITextField*>(&v); });
    return found.empty() ? nullptr : dynamic_cast<UITextField*>(found.front());
  }
  // The home tab's page, drawn by the engine, while the home tab shows it.
  UIWebView* homePage() const {
    auto* home = topIs<MyHomepageViewController>();
    return home && !UIAlertView::visibleAlert() ? drawnPage(*home->view(), "我的书架") : nullptr;
  }
  // The "绑定" button a tap reaches in the row that shows `name`.
  UIView* bindButtonOf(const std::string& name) {
    UIView* row = standingText(name);
    if (!row) return nullptr;
    const CGRect rowFrame = screenFrame(*row);
    for (UIView* view : viewsWhere([](UIView& v) { return v.displayedText() == "绑定"; })) {
      const CGFloat y = CGRectGetMidY(screenFrame(*view));
      if (y > CGRectGetMinY(rowFrame) && y < CGRectGetMaxY(rowFrame) && reachable(*view)) return view;
    }
    return nullptr;
  }
  // The back arrow at the top left of the screen on top, where a tap reaches it.
  UIButton* backArrow() const {
    for (UIView* view : viewsWhere([](UIView& v) { return dynamic_cast<UIButton*>(&v) != nullptr; })) {
      const CGRect f = screenFrame(*view);
      if (CGRectGetMidX(f) < 60 && CGRectGetMidY(f) > 20 && CGRectGetMidY(f) < 70 && reachable(*view))
        return static_cast<UIButton*>(view);
    }
    return nullptr;
  }
  void clickBack(Road& road, const std::string& from, std::function<bool()> left) {
    road.add("the back arrow of " + from, [this] { return backArrow() && windowSettled(); }, [this] {
      click(*backArrow());
      forgetLastLook();
    });
    road.add(from + " left", std::move(left), [] {});
  }
  fvShelf* shelf() const { return topIs<fvShelf>(); }
  // The titles of the shelf's rows on its first screen.
  std::vector<std::string> shelfTitles() const {
    std::vector<std::string> titles;
    if (!shelf()) return titles;
    for (const auto& visible : shelf()->collection().collectionView()->visibleCells()) {
      auto* cell = dynamic_cast<MyCollectionViewCell*>(visible.get());
      if (cell && cell->record()) titles.push_back(cell->record()->m_book_name);
    }
    return titles;
  }

  // Runs the client in the window with the road's steps, until the road is done (the
  // window then closes) or its time is up.
  void drive(Road& road) {
    road_ = &road;
    DesktopWindowOptions options;
    options.launchOptions = Json::object();
    const int status = runDesktopWindow(options, [this] {
      // The road's clock (the session's). A first start names the shelf's built-in books
      // after the clock's second (their ids pick their default covers): the launch runs
      // on a held minute after the roads' date, as InProcessClient::launch holds it, and
      // the time goes on from there once the window's loop runs.
      constexpr double kFirstStart = kRoadClockStart + 60;
      if (!Clock::current().isVirtual() && Clock::nowSeconds() < kFirstStart) {
        Clock::useVirtual(kFirstStart);
        g_idle_add_full(G_PRIORITY_HIGH, [](gpointer) -> gboolean {
          Clock::useRealFrom(Clock::nowSeconds());
          return G_SOURCE_REMOVE;
        }, nullptr, nullptr);
      }
      AppDelegate::initialize();
      delegate_ = AppDelegate::create();
      UIApplication::sharedApplication().setDelegate(delegate_);
      g_timeout_add(100, [](gpointer data) -> gboolean {
        auto* self = static_cast<DesktopWindowRoad*>(data);
        self->road_->poll();
        if (!self->road_->finished() && self->road_->secondsWaiting() < kStepSeconds) return G_SOURCE_CONTINUE;
        if (!self->road_->finished()) {
          self->timedOutWaitingFor_ = self->road_->waitingFor();
          // What the window showed then, beside the test's other pictures.
          if (GdkPixbuf* pixels = windowPixels()) {
            gdk_pixbuf_save(pixels, screenshotPath("desktop-timed-out.png").c_str(), "png", nullptr, nullptr);
            g_object_unref(pixels);
          }
        }
        UIApplication::sharedApplication().terminate();
        return G_SOURCE_REMOVE;
      }, this);
    });
    forgetLastLook();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(road.finished()) << "still waiting for " << timedOutWaitingFor_;
  }

  std::unique_ptr<VirtualScreen> screen_;
  std::unique_ptr<ServiceSession> session_;
  std::shared_ptr<AppDelegate> delegate_;
  Road* road_ = nullptr;
  std::string timedOutWaitingFor_;
  std::map<std::string, CGRect> positions_;
  GdkPixbuf* last_ = nullptr;
  std::optional<double> wheeledFrom_;  // where the page stood at the last turn of the wheel
  std::shared_ptr<UIWindow> labelWindow_;
  std::string clipboardRead_;
};

// Reads the desktop's clipboard with xclip without blocking the window's loop, which
// has to answer xclip when the client owns the clipboard.
void readClipboard(std::string& into, bool& done) {
  gchar* argv[] = {const_cast<gchar*>("xclip"), const_cast<gchar*>("-o"), const_cast<gchar*>("-selection"),
                   const_cast<gchar*>("clipboard"), nullptr};
  GPid pid = 0;
  gint out = -1;
  if (!g_spawn_async_with_pipes(nullptr, argv, nullptr, static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                                nullptr, nullptr, &pid, nullptr, &out, nullptr, nullptr)) {
    done = true;
    return;
  }
  struct Reading {
    std::string* into;
    bool* done;
    gint fd;
  };
  g_child_watch_add(pid, [](GPid child, gint, gpointer data) {
    std::unique_ptr<Reading> reading(static_cast<Reading*>(data));
    char buffer[4096];
    for (ssize_t n; (n = ::read(reading->fd, buffer, sizeof buffer)) > 0;) reading->into->append(buffer, static_cast<size_t>(n));
    ::close(reading->fd);
    g_spawn_close_pid(child);
    *reading->done = true;
  }, new Reading{&into, &done, out});
}

// The phone's 568 points at 2 need 1136 pixels of the work area; less gets 1, and a
// scale asked for is taken as it is.
TEST(DesktopScale, TwoWhereTheScreenIsTallEnoughUnlessAsked) {
  const struct {
    int requested;
    int workAreaHeight;
    int scale;
  } cases[] = {{0, 1400, 2}, {0, 1136, 2}, {0, 1135, 1}, {0, 0, 1}, {1, 1400, 1}, {3, 1000, 3}, {4, 1400, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(desktop_scale::choose(c.requested, 568, c.workAreaHeight), c.scale) << c.requested << " " << c.workAreaHeight;
  }
}

// From the first start, by taps, wheel turns and keys alone: the login, the home
// tab's page in the web engine (scrolled by the wheel, its items tapped where the
// page shows them), the shelf and a copy from it, the groups, the messages, the
// user's own page and its settings, and Chinese typed into the account field of a
// share platform's login page through the input method, the composition showing
// in the field while it is composed.
TEST_F(DesktopWindowRoad, FromTheFirstStartToEveryAreaByTapsWheelAndKeys) {
  Road road;
  bool clipboardDone = false;
  // The window: 640 × 1136 pixels, the phone's screen at scale 2, on a 1024 × 1400 screen.
  road.add("the window on the screen", [] { return desktopWindow() != nullptr; }, [] {
    EXPECT_EQ(gdk_window_get_width(desktopWindow()), 640);
    EXPECT_EQ(gdk_window_get_height(desktopWindow()), 1136);
    EXPECT_EQ(UIScreen::mainScreen().scale(), 2);
  });
  road.add("the start view settled", [this] { return standingText("先用用看") && windowSettled(); },
           [this] { windowPicture("start"); });
  clickText(road, "立即登录");
  clickText(road, "请选择单位");
  clickText(road, "青川市");
  clickText(road, "青川大学");
  road.add("the login screen with the unit",
           [this] { return loginScreen() && loginScreen()->unitLabel()->text() == "青川大学" && field(UserLoginViewController::kAccountFieldTag) &&
                           reachable(*field(UserLoginViewController::kAccountFieldTag)) && windowSettled(); },
           [this] {
             forgetLastLook();
             click(*field(UserLoginViewController::kAccountFieldTag));
             type("demo");
           });
  // Ctrl+A and Ctrl+X take the name out onto the clipboard, Ctrl+V puts it back.
  road.add("the name typed", [this] { return field(UserLoginViewController::kAccountFieldTag)->text() == "demo"; },
           [] { keys("ctrl+a ctrl+x"); });
  road.add("the name cut", [this] { return field(UserLoginViewController::kAccountFieldTag)->text().empty(); },
           [] { keys("ctrl+v"); });
  // The password comes from another program's copy on the desktop's clipboard.
  road.add("the name pasted back", [this] { return field(UserLoginViewController::kAccountFieldTag)->text() == "demo"; },
           [this] {
             EXPECT_TRUE(xtool("printf read2026 | xclip -selection clipboard -i"));
             click(*field(UserLoginViewController::kPasswordFieldTag));
             keys("ctrl+v");
           });
  road.add("the password pasted", [this] { return field(UserLoginViewController::kPasswordFieldTag)->text() == "read2026"; },
           [] {});
  road.add("the login screen settled", [this] { return windowSettled(); }, [this] {
    windowPicture("login");
    forgetLastLook();
  });
  clickText(road, "登 录");
  road.add("logged in, the start view gone",
           [this] { return !root().presentedViewController() && !root().userStartView() && AppState::shared().userInfor()->bLogin; },
           [] {});
  // The listed books downloaded and the demo push's alert closed before the home page.
  road.add("the listed books downloaded and the demo push's alert", [this] {
    return fvBookSQLite().count_in_sql("SELECT fvid FROM local_book WHERE fvid IN ('b1005', 'b1006') AND status = 1") == 2 &&
           UIAlertView::visibleAlert() && UIAlertView::visibleAlert()->buttonAtIndex(0) &&
           reachable(*UIAlertView::visibleAlert()->buttonAtIndex(0)) && windowSettled();
  }, [this] {
    forgetLastLook();
    click(*UIAlertView::visibleAlert()->buttonAtIndex(0));
  });

  // The home tab's page as the engine draws it, its script ready; three turns of the
  // wheel over it move it by three steps (or to its end).
  double homeTop = 0, homeEnd = 0;
  road.add("the home page drawn by the web engine", [this] {
    UIWebView* page = homePage();
    return page && page->stringByEvaluatingJavaScriptFromString("jsBridge.device") == "ios" && windowSettled() &&
           windowAgreesWithHeadless();
  }, [this, &homeTop, &homeEnd] {
    windowPicture("home");
    UIWebView& page = *homePage();
    homeTop = pageNumber(page, "window.scrollY");
    homeEnd = pageNumber(page, "document.documentElement.scrollHeight - window.innerHeight");
    EXPECT_GE(homeEnd, kWheelStep) << "the home page is taller than the web view";
    wheel(middleOf(screenFrame(page)), 3);
    forgetLastLook();
  });
  road.add("the home page moved by the wheel", [this, &homeTop, &homeEnd] {
    UIWebView* page = homePage();
    return page && std::abs(pageNumber(*page, "window.scrollY") - std::min(homeTop + 3 * kWheelStep, homeEnd)) <= 1 &&
           windowSettled();
  }, [this] { windowPicture("home-wheel"); });

  // The shelf item, tapped where the page shows it.
  tapPageItem(road, "the home page's shelf item", [this] { return homePage(); }, "[data-key=\"home-shelf\"]");
  road.add("the shelf's rows settled", [this] {
    if (!shelf()) return false;
    if (shelfTitles().size() < 6) {
      // The downloaded books join the list on a reload; the window then draws it anew.
      shelf()->reload_collectionView();
      forgetLastLook();
      return false;
    }
    return windowSettled() && windowAgreesWithHeadless();
  }, [this] {
    // Each sample book once, by its title: the four the client carries and the
    // demo user's two books of the store.
    std::map<std::string, int> counts;
    for (const auto& title : shelfTitles()) ++counts[title];
    const std::map<std::string, int> expected = {{"山居随笔 · Notae Montanae", 1}, {"Hortus Litterarum", 1}, {"春江小记", 1},
                                                 {"青川图志", 1}, {"Liber Stellarum", 1}, {"Via Fluminis", 1}};
    EXPECT_EQ(counts, expected);
    windowPicture("shelf");
    forgetLastLook();
    // A copyable label over the shelf, as the screens that show copyable text make it.
    labelWindow_ = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    labelWindow_->setWindowLevel(UIWindowLevelAlert);
    labelWindow_->setBackgroundColor(UIColor::clearColor());
    auto label = QMCopyableLabel::create(CGRectMake(40, 260, 240, 44));
    label->setText("索书号 I267.1/2026");
    label->setBackgroundColor(UIColor::whiteColor());
    label->setCopyingEnabled(true);
    labelWindow_->addSubview(label);
    labelWindow_->makeKeyAndVisible();
  });
  // A long press opens the edit menu; its "复制" puts the text on the desktop's clipboard.
  road.add("the copyable label", [this] { return standingText("索书号 I267.1/2026") != nullptr; }, [this] {
    EXPECT_TRUE(xtool("xdotool mousemove " + pixelOf(*standingText("索书号 I267.1/2026")) + " mousedown 1"));
  });
  road.add("the edit menu", [] { return UIMenuController::sharedMenuController().isMenuVisible(); },
           [] { EXPECT_TRUE(xtool("xdotool mouseup 1")); });
  clickText(road, "复制");
  road.add("the copy on the pasteboard",
           [] { return UIPasteboard::generalPasteboard().string() == std::optional<std::string>("索书号 I267.1/2026"); },
           [this, &clipboardDone] { readClipboard(clipboardRead_, clipboardDone); });
  road.add("xclip read the desktop's clipboard", [&clipboardDone] { return clipboardDone; }, [this] {
    EXPECT_EQ(clipboardRead_, "索书号 I267.1/2026");
    labelWindow_->setHidden(true);
    labelWindow_.reset();
    forgetLastLook();
  });
  clickBack(road, "the shelf", [this] { return homePage() != nullptr; });

  // The groups from the page's row of them.
  tapPageItem(road, "the home page's row of groups", [this] { return homePage(); }, "[data-key=\"home-groups\"]");
  road.add("the groups home loaded", [this] {
    auto* groups = topIs<MyGroupViewController>();
    return groups && !groups->isRefreshingJoinedGroup() && !groups->lists().listCurDataArray().empty() && windowSettled();
  }, [this] { windowPicture("groups"); });
  // A group row's own menu by a swipe of the pointer (the table's swipe opens it),
  // then its "退出" (or "解散" for the group's creator): the question's "确定" takes
  // the group away, its row leaves the list, and the service no longer lists it among
  // the user's groups.
  std::shared_ptr<GroupInfo> quitting;
  std::string leaveTitle;
  const auto quitRow = [this, &quitting]() -> GroupCell* {
    auto* groups = topIs<MyGroupViewController>();
    if (!groups) return nullptr;
    for (const auto& cell : groups->tableView().visibleCells()) {
      auto* row = dynamic_cast<GroupCell*>(cell.get());
      if (!row || !row->groupInfo() || !reachable(*row)) continue;
      const bool leavable = row->exitActionEnabled || row->dismissActionEnabled;
      if (quitting ? row->groupInfo()->groupId == quitting->groupId : leavable) return row;
    }
    return nullptr;
  };
  road.add("a group row the user may quit", [this, quitRow] { return quitRow() && windowSettled(); },
           [this, quitRow, &quitting, &leaveTitle] {
             quitting = quitRow()->groupInfo();
             leaveTitle = quitRow()->exitActionEnabled ? GroupCell::kExitTitle : GroupCell::kDismissTitle;
             swipeAcross(*quitRow(), true);
             forgetLastLook();
           });
  road.add("the row's own menu, opened by the table's swipe", [this, quitRow, &leaveTitle] {
    GroupCell* row = quitRow();
    auto* groups = topIs<MyGroupViewController>();
    return row && row->isMenuOpen() && groups->tableView().swipedRow() && standingText(leaveTitle) && windowSettled();
  }, [this, &leaveTitle] {
    windowPicture("groups-swiped-row");
    click(*standingText(leaveTitle));
    forgetLastLook();
  });
  road.add("the question to quit", [this] {
    return UIAlertView::visibleAlert() && UIAlertView::visibleAlert()->buttonAtIndex(1) &&
           reachable(*UIAlertView::visibleAlert()->buttonAtIndex(1)) && windowSettled();
  }, [this] {
    EXPECT_EQ(UIAlertView::visibleAlert()->buttonAtIndex(1)->displayedText(), "确定");
    click(*UIAlertView::visibleAlert()->buttonAtIndex(1));
    forgetLastLook();
  });
  road.add("the quit group's row gone", [this, quitRow] {
    auto* groups = topIs<MyGroupViewController>();
    return groups && !UIAlertView::visibleAlert() && !quitRow() && windowSettled();
  }, [&quitting] {
    const auto listed = GroupAPI::getGroupListInfo(BaseUserConfigInfo::getUserUID(), "");
    ASSERT_TRUE(listed.has_value());
    for (const auto& group : listed->groupList) EXPECT_NE(group->groupId, quitting->groupId) << group->groupName;
  });
  clickBack(road, "the groups home", [this] { return homePage() != nullptr; });

  // The messages tab, and back to the home tab.
  clickText(road, "消息");
  road.add("the messages tab", [this] {
    return root().selectedViewController() == delegate_->navMessage().get() && windowSettled();
  }, [this] { windowPicture("messages"); });
  // A finger held on "系统消息" while the reminders' answer puts "回复我的" (stuck
  // meanwhile) on top: the lifted finger opens the system messages, the row it pressed.
  std::string stuckRow;
  road.add("\"系统消息\" held while the reminders are asked again",
           [this] { return standingText("系统消息") && sessionRow("回复我的") && windowSettled(); }, [this, &stuckRow] {
             EXPECT_TRUE(xtool("xdotool mousemove " + pixelOf(*standingText("系统消息")) + " mousedown 1"));
             stuckRow = MessageCentreModel::rowId(*sessionRow("回复我的"));
             ChatTool::updateSessionMenuDictWithId(stuckRow, true);
             sessions()->getDataWithPage();
             forgetLastLook();
           });
  road.add("the reminders' answer with \"回复我的\" on top", [this, &stuckRow] {
    return !sessions()->reminders().isLoadingData() && !sessions()->tableData().empty() &&
           MessageCentreModel::rowId(sessions()->tableData().front()) == stuckRow;
  }, [] { EXPECT_TRUE(xtool("xdotool mouseup 1")); });
  road.add("the system messages opened", [this] {
    auto* list = topIs<MessageListViewController>();
    return list && list->toolbarTitle == "系统消息" && windowSettled();
  }, [&stuckRow] { ChatTool::updateSessionMenuDictWithId(stuckRow, false); });
  clickBack(road, "the system messages", [this] { return topIs<SimpleSessionViewController>() != nullptr; });
  clickText(road, "首页");

  // The user's own page from the home tab's corner, its settings, the share bindings.
  road.add("the home tab's user button", [this] {
    auto* home = topIs<MyHomepageViewController>();
    return home && home->titleBar() && homePage() && reachable(*home->titleBar()->userCenterBtn()) && windowSettled();
  }, [this] {
    click(*topIs<MyHomepageViewController>()->titleBar()->userCenterBtn());
    forgetLastLook();
  });
  road.add("the user's own page", [this] {
    auto* me = topIs<UserCenterViewController>();
    return me && me->userCenterView() && me->userCenterView()->userInfo() && windowSettled();
  }, [this] { windowPicture("me"); });
  clickRow(road, "设置");
  clickRow(road, "分享绑定");
  road.add("the share bindings", [this] { return standingText("新浪微博") && windowSettled(); },
           [this] { windowPicture("share-bindings"); });
  // The button of Sina's row (each row has one).
  road.add("Sina's \"绑定\"", [this] { return bindButtonOf("新浪微博") && windowSettled(); }, [this] {
    click(*bindButtonOf("新浪微博"));
    forgetLastLook();
  });

  // The platform's login page in the engine: its account field tapped, then 中文
  // typed through the input method, each character composed from its code.
  const auto loginPage = [this]() -> UIWebView* {
    UIViewController* top = delegate_ ? topScreen() : nullptr;
    return top ? drawnPage(*top->view(), "登录并授权") : nullptr;
  };
  const std::string account = "document.querySelector('[name=userId]')";
  road.add("Sina's login page", [this, loginPage] { return loginPage() && windowSettled(); },
           [this, loginPage, account] {
             EXPECT_EQ(loginPage()->stringByEvaluatingJavaScriptFromString("document.title"), "新浪微博");
             windowPicture("share-login");
             // What the page hears of compositions, as pages that follow them do.
             loginPage()->stringByEvaluatingJavaScriptFromString(
                 "window.heard = []; ['compositionstart', 'compositionupdate', 'compositionend'].forEach(function (n) {"
                 "  " + account + ".addEventListener(n, function (e) { heard.push(n.slice(11) + ':' + e.data); });"
                 "}); 'listening'");
           });
  tapPageItem(road, "the account field", loginPage, "[name=userId]");
  road.add("the page's field has the keyboard", [loginPage] {
    auto* input = dynamic_cast<UIView*>(UIKeyboard::shared().activeInput());
    UIWebView* page = loginPage();
    return input && page && input->isDescendantOfView(page);
  }, [] {
    keys("ctrl+shift+u");
    type("4e2d");
  });
  const auto fieldShows = [loginPage, account](const std::string& text) {
    UIWebView* page = loginPage();
    return page && page->stringByEvaluatingJavaScriptFromString(account + ".value") == text;
  };
  road.add("the composition shown in the field", [this, fieldShows] { return fieldShows("u4e2d") && windowSettled(); },
           [this] {
             windowPicture("share-login-composing");
             keys("space");
           });
  road.add("the first character typed", [fieldShows] { return fieldShows("中"); }, [] {
    keys("ctrl+shift+u");
    type("6587");
    keys("space");
  });
  road.add("中文 in the field", [this, fieldShows] { return fieldShows("中文") && windowSettled(); },
           [this, loginPage] {
             const std::string heard = loginPage()->stringByEvaluatingJavaScriptFromString("heard.join('|')");
             EXPECT_NE(heard.find("start:"), std::string::npos) << heard;
             EXPECT_NE(heard.find("update:u4e2d"), std::string::npos) << heard;
             EXPECT_NE(heard.find("end:中"), std::string::npos) << heard;
             EXPECT_NE(heard.find("end:文"), std::string::npos) << heard;
             windowPicture("share-login-typed");
           });
  drive(road);
}

}  // namespace
