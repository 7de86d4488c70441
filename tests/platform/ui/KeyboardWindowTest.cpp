/*
 * Drives the on-screen keyboard through a text field and checks what the application sees of it:
 * the window list, the notifications, the frames on a 320 by 568 screen, the return key and the
 * ways a scroll view puts it away. The fixture adds one field to its window and collects the
 * keyboard's notifications in a list that the cases read back. A case makes the field first
 * responder, runs the main loop until the slide is over when it needs the keyboard at rest, then
 * compares positions. The keyboard is a shared object, so each case has to leave it down for the
 * next. The last test stands outside the fixture and checks pixels of a screenshot that it writes
 * and reads back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputSetHostView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIKeyboardView.h"
#include "platform/ui/UIRemoteKeyboardWindow.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScrollDriver.h"
#include "tests/platform/ui/UIFixture.h"

namespace {

// Serves as delegate to a field and to a text view alike, so one list shows the order of the calls
// from both. It agrees to each request, which means a return key that does nothing was stopped
// before the delegate was asked.
class ReturnDelegate : public UITextFieldDelegate, public UITextViewDelegate {
 public:
  std::vector<std::string> calls;
  bool textFieldShouldReturn(UITextField&) override {
    calls.push_back("should-return");
    return true;
  }
  bool shouldChangeTextInRange(UITextView&, NSRange r, const std::string& s) override {
    calls.push_back("change " + std::to_string(r.location) + " '" + s + "'");
    return true;
  }
};

// A finger on the screen, moved a frame at a time.
class Finger : public ScrollDriver {
 public:
  using ScrollDriver::ScrollDriver;
  using ScrollDriver::down;
  using ScrollDriver::moveTo;
  using ScrollDriver::up;
};

class KeyboardWindowTest : public UIWindowFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since the window it provides receives the field just
    // below.
    UIWindowFixture::SetUp();
    field = std::make_shared<UITextField>(CGRectMake(10, 100, 200, 30));
    window->addSubview(field);
    // All six names feed the same list, so the order between different kinds of notification is
    // kept and notices.front() is the earliest of any kind.
    for (const char* name : {UIKeyboard::kWillShowNotification, UIKeyboard::kDidShowNotification,
                             UIKeyboard::kWillHideNotification, UIKeyboard::kDidHideNotification,
                             UIKeyboard::kWillChangeFrameNotification, UIKeyboard::kDidChangeFrameNotification}) {
      // The block captures the fixture by pointer. Its token must be given back before the fixture
      // dies, or a later notification would write into a destroyed vector.
      tokens.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
          name, nullptr, [this](const NSNotification& n) { notices.push_back(n); }));
    }
  }
  void TearDown() override {
    // Observers go before editing ends, so the hide that this sets off is no longer recorded.
    for (auto& t : tokens) NSNotificationCenter::defaultCenter().removeObserver(t);
    window->endEditing(true);
    UIWindowFixture::TearDown();
  }

  std::vector<std::string> windowClasses() const {
    std::vector<std::string> out;
    for (auto& w : UIApplication::sharedApplication().windows()) out.push_back(w->className());
    return out;
  }
  size_t count(const char* name) const {
    size_t n = 0;
    for (auto& note : notices) n += note.name == name;
    return n;
  }
  // The window a toast goes to: the keyboard's when one is up.
  static UIWindow* toastWindow(UIWindow* fallback) {
    // The keyboard's window wins at once, while the text effects window is only remembered,
    // because the keyboard's window may come after it. With UIWindow, UITextEffectsWindow and
    // UIRemoteKeyboardWindow in the list, the second becomes the candidate and the third is
    // returned.
    UIWindow* target = fallback;
    for (auto& w : UIApplication::sharedApplication().windows()) {
      const std::string name = w->className();
      if (name == "UIRemoteKeyboardWindow") return w.get();
      if (name == "UITextEffectsWindow") target = w.get();
    }
    return target;
  }
  // Bounds are passed rather than the frame, because the conversion starts from the view's own
  // coordinates and the frame is in its superview's.
  static CGRect onScreen(const UIView& view) { return view.convertRectToView(view.bounds(), nullptr); }

  std::shared_ptr<UITextField> field;
  std::vector<NSNotificationCenter::ObserverToken> tokens;
  // Grows in order of arrival. A case that wants to judge only what follows a certain step clears
  // it first.
  std::vector<NSNotification> notices;
};

TEST_F(KeyboardWindowTest, KeyboardStandsInItsOwnWindowWhileUp) {
  auto& keyboard = UIKeyboard::shared();
  ASSERT_TRUE(field->becomeFirstResponder());
  RunLoop::main().runFor(UIKeyboard::kAnimationDuration);
  EXPECT_EQ(windowClasses(), (std::vector<std::string>{"UIWindow", "UITextEffectsWindow", "UIRemoteKeyboardWindow"}));
  EXPECT_EQ(toastWindow(window.get()), &keyboard.window());
  EXPECT_FALSE(keyboard.window().isKeyWindow());

  // The first notification already carries the final frame: 352 + 216 = 568, the bottom of the
  // screen. Without an accessory the host view and the keys cover that same rectangle.
  const CGRect end = UIKeyboardFrameFromUserInfo(notices.front().userInfo, UIKeyboard::kFrameEndUserInfoKey);
  EXPECT_EQ(end, CGRectMake(0, 352, 320, 216));
  EXPECT_EQ(onScreen(keyboard.hostView()), end);
  EXPECT_EQ(onScreen(keyboard.keyboardView()), end);

  // Touches above the keyboard still reach the screen below it.
  auto& app = UIApplication::sharedApplication();
  EXPECT_EQ(app.windowForTouchAtPoint(160, 200), window.get());
  EXPECT_EQ(app.windowForTouchAtPoint(160, 500), &keyboard.window());

  window->endEditing(true);
  RunLoop::main().runFor(UIKeyboard::kAnimationDuration);
  // Both extra windows leave the list once the slide down is over, so the toast falls back to the
  // window passed in.
  EXPECT_EQ(windowClasses(), (std::vector<std::string>{"UIWindow"}));
  EXPECT_EQ(toastWindow(window.get()), window.get());
}

// A reset takes the keyboard down at once: a slide under way ends with it rather than
// at its time (a case that follows may run on another clock).
TEST_F(KeyboardWindowTest, AResetEndsTheSlideUnderWay) {
  auto& keyboard = UIKeyboard::shared();
  ASSERT_TRUE(field->becomeFirstResponder());
  // Half the duration stops in mid-slide. The assertion that follows makes sure of it, since the
  // checks after the reset would prove nothing if no animation were left to end.
  RunLoop::main().runFor(UIKeyboard::kAnimationDuration / 2);
  ASSERT_FALSE(keyboard.hostView().layer().animationKeys().empty()) << "the slide is under way";
  keyboard.reset();
  // The loop isn't run between the reset and these checks, so the animation must be gone and the
  // window hidden by the time reset() returns.
  EXPECT_TRUE(keyboard.hostView().layer().animationKeys().empty());
  EXPECT_TRUE(keyboard.window().isHidden());
}

// A layout that shows windows (a page that focuses its field, and the keyboard's
// windows come up; panels of its own) in the middle of a display pass: the pass goes
// on over the windows it began with, however the list grows.
TEST_F(KeyboardWindowTest, WindowsShownDuringLayoutLeaveTheDisplayPassSound) {
  // Changes the window list from inside its own layout. The panels vector both keeps the new
  // windows alive and marks that the work is done.
  class ShowingView : public UIView {
   public:
    using UIView::UIView;
    std::shared_ptr<UITextField> target;
    std::vector<std::shared_ptr<UIWindow>> panels;
    void layoutSubviews() override {
      UIView::layoutSubviews();
      // Without this guard a second layout would add another 32 panels and the count checked below
      // would be wrong.
      if (!panels.empty()) return;
      target->becomeFirstResponder();
      // So many additions would make a list held in a vector move its storage, which a pass
      // walking the live list by iterator would not survive.
      for (int i = 0; i < 32; ++i) {
        panels.push_back(std::make_shared<UIWindow>(CGRectMake(0, 0, 10, 10)));
        panels.back()->setHidden(false);
      }
    }
  };
  auto page = std::make_shared<ShowingView>(CGRectMake(0, 0, 320, 300));
  // The target has to be set before a layout can run, as layoutSubviews uses it unchecked.
  page->target = field;
  window->addSubview(page);
  page->setNeedsLayout();
  UIViewRunDisplayPass();
  ASSERT_EQ(page->panels.size(), 32u);
  for (auto& panel : page->panels) EXPECT_FALSE(panel->needsLayout()) << "the windows shown during the pass are laid out in it";
  EXPECT_TRUE(field->isFirstResponder());
  // Hidden again so that the panels don't stay on show after the case.
  for (auto& panel : page->panels) panel->setHidden(true);
}

TEST_F(KeyboardWindowTest, AccessorySitsOnTheKeysAndMovingItSendsNothingUntilTheHide) {
  // The width of 100 is not kept: the bar is stretched to the keyboard's 320, while its height of
  // 44 stays and puts its top at 352 - 44 = 308.
  auto bar = std::make_shared<UIView>(CGRectMake(0, 0, 100, 44));
  field->setInputAccessoryView(bar);
  auto& keyboard = UIKeyboard::shared();
  ASSERT_TRUE(field->becomeFirstResponder());
  RunLoop::main().runFor(UIKeyboard::kAnimationDuration);

  ASSERT_EQ(bar->superview(), &keyboard.hostView());
  EXPECT_EQ(onScreen(*bar), CGRectMake(0, 308, 320, 44));
  EXPECT_EQ(CGRectGetMaxY(onScreen(*bar)), CGRectGetMinY(onScreen(keyboard.keyboardView())));
  // The announced frame spans bar and keys together: 44 + 216 = 260 points, starting at 308.
  EXPECT_EQ(UIKeyboardFrameFromUserInfo(notices.front().userInfo, UIKeyboard::kFrameEndUserInfoKey),
            CGRectMake(0, 308, 320, 260));

  // A screen moves the keyboard through the accessory's superview.
  notices.clear();
  UIView* host = bar->superview();
  CGRect moved = host->frame();
  moved.origin.y += 100;
  host->setFrame(moved);
  // A full second gives a delayed notification time to arrive before the list is found empty.
  RunLoop::main().runFor(1);
  EXPECT_TRUE(notices.empty());

  ASSERT_TRUE(field->resignFirstResponder());
  RunLoop::main().runFor(1);
  EXPECT_EQ(count(UIKeyboard::kWillHideNotification), 1u);
  EXPECT_EQ(count(UIKeyboard::kDidHideNotification), 1u);
  EXPECT_EQ(count(UIKeyboard::kWillShowNotification), 0u);
  // The hide begins where the screen left the keyboard, not at its usual place: 308 + 100 = 408,
  // with the height unchanged.
  EXPECT_EQ(UIKeyboardFrameFromUserInfo(notices.front().userInfo, UIKeyboard::kFrameBeginUserInfoKey),
            CGRectMake(0, 408, 320, 260));
  EXPECT_EQ(bar->superview(), nullptr);
}

TEST_F(KeyboardWindowTest, AutomaticReturnKeyWaitsForText) {
  auto delegate = std::make_shared<ReturnDelegate>();
  field->setDelegate(delegate);
  field->setReturnKeyType(UIReturnKeySend);
  field->setEnablesReturnKeyAutomatically(true);
  auto& keyboard = UIKeyboard::shared();
  ASSERT_TRUE(field->becomeFirstResponder());
  // The field is still empty, so the key is off both in the keyboard and in the view that draws
  // it, and pressing it returns false without asking the delegate.
  EXPECT_FALSE(keyboard.isReturnKeyEnabled());
  EXPECT_FALSE(keyboard.keyboardView().isReturnKeyEnabled());
  EXPECT_EQ(UIKeyboardView::returnKeyTitle(keyboard.keyboardView().returnKeyType(), "zh-Hans"), "发送");
  EXPECT_FALSE(keyboard.pressReturn());
  EXPECT_TRUE(delegate->calls.empty());

  keyboard.typeText("好");
  EXPECT_TRUE(keyboard.keyboardView().isReturnKeyEnabled());
  EXPECT_TRUE(keyboard.pressReturn());
  // Typing leaves no entry, because the delegate records text changes for text views only.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"should-return"}));

  // A text view's Send key is the line break its delegate watches for.
  auto view = std::make_shared<UITextView>(CGRectMake(10, 200, 200, 80));
  window->addSubview(view);
  view->setDelegate(delegate);
  view->setReturnKeyType(UIReturnKeySend);
  view->setEnablesReturnKeyAutomatically(true);
  // The delegate is shared with the field, so its earlier call is dropped before the text view is
  // tried.
  delegate->calls.clear();
  ASSERT_TRUE(view->becomeFirstResponder());
  EXPECT_FALSE(keyboard.pressReturn());
  EXPECT_TRUE(delegate->calls.empty());
  keyboard.setMarkedText("ni");  // a composition counts as text
  EXPECT_TRUE(keyboard.isReturnKeyEnabled());
}

TEST_F(KeyboardWindowTest, ScrollViewDismissModes) {
  struct Case {
    UIScrollViewKeyboardDismissMode mode;
    CGFloat fingerTo;   // screen y the finger is dragged to from y 200
    bool lift;          // lifting while still moving down
    bool stillEditing;  // after the release
  };
  // In the interactive mode the outcome depends on both distance and release: 300 stays above the
  // keyboard's top at 352, whereas 450 is 98 points below it and the way the finger lifts decides.
  const Case cases[] = {
      {UIScrollViewKeyboardDismissModeNone, 500, true, true},
      {UIScrollViewKeyboardDismissModeOnDrag, 260, false, false},
      {UIScrollViewKeyboardDismissModeInteractive, 300, true, true},   // never reached the keyboard
      {UIScrollViewKeyboardDismissModeInteractive, 450, false, true},  // held still: back it goes
      {UIScrollViewKeyboardDismissModeInteractive, 450, true, false},  // released moving down: gone
  };
  auto& keyboard = UIKeyboard::shared();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " to " << c.fingerTo << " lift " << c.lift);
    auto scroll = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 568));
    scroll->setContentSize(CGSizeMake(320, 2000));
    scroll->setKeyboardDismissMode(c.mode);
    // Index 0 puts the full-screen scroll view beneath the field, which stays in the window and
    // can take focus.
    window->insertSubview(scroll, 0);
    ASSERT_TRUE(field->becomeFirstResponder());
    RunLoop::main().runFor(UIKeyboard::kAnimationDuration);

    Finger finger(*scroll);
    finger.down(CGPointMake(160, 200));
    finger.moveTo(CGPointMake(160, c.fingerTo), 0.3);
    if (c.mode == UIScrollViewKeyboardDismissModeInteractive) {
      // The keys follow the finger below their top, never above it.
      EXPECT_EQ(keyboard.hostView().frame().origin.y, std::max<CGFloat>(352, c.fingerTo));
    }
    // The argument is the reverse of lift: true stands for a finger held still before it is
    // released.
    finger.up(!c.lift);
    RunLoop::main().runFor(1);
    EXPECT_EQ(field->isFirstResponder(), c.stillEditing);
    EXPECT_EQ(keyboard.isVisible(), c.stillEditing);
    if (c.stillEditing) {
      EXPECT_EQ(keyboard.hostView().frame().origin.y, 352);
    }

    // Some cases end with the keyboard still up. It is taken down and the scroll view removed, so
    // the next case starts from the same state.
    window->endEditing(true);
    RunLoop::main().runFor(1);
    scroll->removeFromSuperview();
  }
}

TEST(KeyboardAccessoryScreenshot, TextViewKeyboardWithAccessoryAndToast) {
  // The virtual clock is set before the loop and the application are reset, and the real one comes
  // back last, after both have been reset again.
  Clock::useVirtual();
  RunLoop::main().reset();
  UIApplication::sharedApplication().reset();
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
  window->setBackgroundColor(UIColor::colorWithRed(0.94, 0.94, 0.96));
  window->makeKeyAndVisible();
  auto text = std::make_shared<UITextView>(CGRectMake(10, 74, 300, 200));
  text->setFont(UIFont::fontWithName("PingFangSC-Light", 16));
  text->setText("今天读完了第三章，笔记写在这里。明天继续读第四章，记得把书带到图书馆还。");
  text->layer().setCornerRadius(5);
  window->addSubview(text);

  auto bar = std::make_shared<UIView>(CGRectMake(0, 0, 320, 44));
  bar->setBackgroundColor(UIColor::colorWithRed(0.97, 0.97, 0.98));
  auto done = std::make_shared<UIButton>(CGRectMake(250, 0, 60, 44));
  done->setTitle("完成", UIControlStateNormal);
  done->setTitleColor(UIColor::colorWithRed(0, 0.48, 1), UIControlStateNormal);
  bar->addSubview(done);
  // Attached before the text view takes focus, so the bar comes up together with the keys.
  text->setInputAccessoryView(bar);
  ASSERT_TRUE(text->becomeFirstResponder());
  RunLoop::main().runFor(1);

  UIWindow& keyboardWindow = UIKeyboard::shared().window();
  // The toast goes into the keyboard's window because the windows are drawn lowest first, and one
  // in the main window would be covered by the keys.
  auto hud = ProgressHUD::showHUDAddedTo(keyboardWindow, false);
  hud->setMode(ProgressHUDMode::Text);
  hud->setLabelText("笔记已保存");
  hud->setMargin(10);
  // Counted from the middle of the screen: 284 + 200 = 484, the row where the toast's box is
  // looked for below.
  hud->setYOffset(200);  // as the toasts of a 568-point screen
  hud->setUserInteractionEnabled(false);
  RunLoop::main().runFor(0.5);

  // Every visible window, lowest first, as the screen shows them.
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(320, 568), true, 2);
  for (auto& w : UIApplication::sharedApplication().windows()) UIViewRenderInContext(*w, *UIGraphicsGetCurrentContext());
  auto shot = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  ASSERT_NE(shot, nullptr);

  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "ui_screenshots";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "keyboard-accessory.png").string();
  {
    const std::vector<uint8_t> bytes = UIImagePNGRepresentation(*shot);
    ASSERT_FALSE(bytes.empty());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }

  auto png = UIImage::imageWithContentsOfFile(path);
  ASSERT_NE(png, nullptr);
  // 320 points at scale 2 give 640 pixels, which is why the points probed below are multiplied by
  // 2.
  EXPECT_EQ(png->pixelWidth(), 640);
  auto grey = [](const auto& p) { return p.r > 190 && p.r < 225 && p.b > p.r; };
  EXPECT_TRUE(grey(png->pixelAt(2 * 3, 2 * 560)));   // the keyboard's face at the bottom
  // The bar covers y 308 to 352, so 330 is its middle, and x 5 is well clear of the button that
  // starts at 250.
  EXPECT_GT(png->pixelAt(2 * 5, 2 * 330).r, 240);    // the accessory bar above it
  EXPECT_LT(png->pixelAt(2 * 114, 2 * 484).r, 100);  // the toast's dark box over the keys

  text->resignFirstResponder();
  UIApplication::sharedApplication().reset();
  RunLoop::main().reset();
  Clock::useReal();
}

}  // namespace
