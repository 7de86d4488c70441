/*
 * Drives controls the way a finger would and checks what they report and show. Touches go in
 * through the shared injector, reach the control through the window that UIDriver provides, and
 * come back as target actions, which the tests collect in a log. Time-based views are moved
 * forward with the driver's advance, so frame and step numbers can be stated exactly. The last
 * test leaves touches aside and follows the shared application object's window list, key window
 * and URL record.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {
// Stands for a target object with a member-function action. It is held by shared_ptr because
// addTarget takes the owner itself along with the method.
struct Owner {
  int taps = 0;
  void tapped() { ++taps; }
};
}  // namespace

TEST(Control, TouchEventsAndTracking) {
  UIDriver driver;
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(10, 10, 100, 40));
  driver.window().addSubview(button);
  std::vector<std::string> log;
  // The closure keeps the log by reference and the name as a bare pointer, which is fine for the
  // string literals passed here but not for a temporary string's buffer.
  auto record = [&](const char* name) { return [&log, name](UIControl&, UIEvent*) { log.push_back(name); }; };
  button->addTarget(record("down"), UIControlEventTouchDown);
  button->addTarget(record("inside"), UIControlEventTouchUpInside);
  button->addTarget(record("outside"), UIControlEventTouchUpOutside);
  button->addTarget(record("exit"), UIControlEventTouchDragExit);
  auto owner = std::make_shared<Owner>();
  button->addTarget(owner, &Owner::tapped, UIControlEventTouchUpInside);

  auto& in = UITouchInjector::shared();
  int id = in.touchDown({50, 30});
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_TRUE(button->isTracking());
  in.touchUp(id, {50, 30});
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(log, (std::vector<std::string>{"down", "inside"}));
  EXPECT_EQ(owner->taps, 1);

  log.clear();
  id = in.touchDown({50, 30});
  // The button ends at y = 50, so this point is 250 points below it. The finger is still tracked
  // after the exit, which is why lifting it there reports "outside".
  in.touchMove(id, {50, 300});  // beyond the 70-point allowance
  EXPECT_FALSE(button->isHighlighted());
  in.touchUp(id, {50, 300});
  EXPECT_EQ(log, (std::vector<std::string>{"down", "exit", "outside"}));

  log.clear();
  // Removal matches the owner together with the event: the "inside" closure registered for the
  // same event stays, as the last check of this test shows.
  button->removeTarget(owner.get(), UIControlEventTouchUpInside);
  button->setEnabled(false);
  driver.tap({50, 30});
  EXPECT_TRUE(log.empty());
  button->setEnabled(true);
  owner.reset();  // a target that is gone is skipped
  driver.tap({50, 30});
  EXPECT_EQ(log, (std::vector<std::string>{"down", "inside"}));
}

// A control disabled while a finger is on it sends no touch-up, but the tracking
// the touch started ends: the control's own end-of-tracking work (a stepper's
// repeat, a slider's drag) is never left running.
TEST(Control, DisabledDuringATouchStillEndsTheTracking) {
  // Counts the two hooks through which tracking can finish, so that a missing call and a double
  // call both show up.
  class Tracker : public UIControl {
   public:
    using UIControl::UIControl;
    int ends = 0, cancels = 0;
    void endTrackingWithTouch(UITouch*, UIEvent*) override { ++ends; }
    void cancelTrackingWithEvent(UIEvent*) override { ++cancels; }
  };
  UIDriver driver;
  auto control = std::make_shared<Tracker>(CGRectMake(10, 10, 100, 40));
  driver.window().addSubview(control);
  std::vector<std::string> log;
  control->addTarget([&](UIControl&, UIEvent*) { log.push_back("up"); },
                     UIControlEventTouchUpInside | UIControlEventTouchUpOutside);
  auto& in = UITouchInjector::shared();
  // The same control serves both rounds, so it is enabled again and its counters are cleared
  // first; the second round would otherwise start on a disabled control.
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "lifted");
    control->setEnabled(true);
    control->ends = control->cancels = 0;
    int id = in.touchDown({50, 30});
    ASSERT_TRUE(control->isTracking());
    control->setEnabled(false);
    if (cancelled) in.touchCancel(id);
    else in.touchUp(id, {50, 30});
    EXPECT_FALSE(control->isTracking());
    EXPECT_FALSE(control->isTouchInside());
    EXPECT_FALSE(control->isHighlighted());
    // The sum leaves open which hook runs for a disabled control, but demands exactly one call.
    EXPECT_EQ(control->ends + control->cancels, 1);
    EXPECT_TRUE(log.empty());
  }
}

TEST(Control, ButtonStatesAndLayout) {
  UIDriver driver;
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(0, 0, 200, 44));
  button->setTitle(std::string("Normal"), UIControlStateNormal);
  button->setTitle(std::string("Selected"), UIControlStateSelected);
  button->setTitleColor(UIColor::redColor(), UIControlStateHighlighted);
  EXPECT_EQ(button->currentTitle(), "Normal");
  EXPECT_EQ(button->currentTitleColor(), UIColor::whiteColor());  // custom buttons default to white
  button->setHighlighted(true);
  EXPECT_EQ(button->currentTitleColor(), UIColor::redColor());
  EXPECT_EQ(button->currentTitle(), "Normal");  // falls back to the normal title
  button->setHighlighted(false);
  button->setSelected(true);
  EXPECT_EQ(button->titleLabel()->text(), "Selected");
  button->setSelected(false);

  // A blank picture of 20 × 20 points, 40 × 40 pixels at scale 2. It has to be fetched before the
  // context is ended, since ending it discards the current context.
  UIGraphicsBeginImageContextWithOptions({20, 20}, false, 2);
  auto icon = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  button->setImage(icon, UIControlStateNormal);
  button->setHighlighted(true);
  EXPECT_NE(button->imageView()->image(), icon);  // the pressed look is a darker copy
  EXPECT_EQ(button->imageView()->image()->size(), icon->size());
  button->setHighlighted(false);
  EXPECT_EQ(button->imageView()->image(), icon);
  button->layoutIfNeeded();
  CGRect image = button->imageView()->frame(), title = button->titleLabel()->frame();
  EXPECT_EQ(image.size, CGSizeMake(20, 20));
  EXPECT_DOUBLE_EQ(title.origin.x, CGRectGetMaxX(image));  // side by side
  // The pair's midpoint must be that of the 200-point button. With a title 60 wide, for example,
  // the image takes 60 to 80 and the title 80 to 140, and (60 + 140) / 2 = 100.
  EXPECT_NEAR((CGRectGetMinX(image) + CGRectGetMaxX(title)) / 2, 100, 0.5);  // centred together
  // Insets run top, left, bottom, right. Minus 20 on the left and plus 20 on the right cancel out
  // in width, so the title moves 20 points left without being squeezed.
  button->setTitleEdgeInsets({0, -20, 0, 20});
  button->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(button->titleLabel()->frame().origin.x, title.origin.x - 20);
  EXPECT_EQ(button->displayedText(), "Normal");

  auto system = UIButton::buttonWithType(UIButtonTypeSystem);
  EXPECT_EQ(system->currentTitleColor(), UIColor::systemBlueColor());

  // An image larger than the button fills it, centred, not shifted to its left edge.
  auto photoButton = UIButton::buttonWithType(UIButtonTypeCustom);
  photoButton->setFrame(CGRectMake(0, 0, 50, 50));
  UIGraphicsBeginImageContextWithOptions({120, 120}, false, 1);
  photoButton->setImage(UIGraphicsGetImageFromCurrentImageContext(), UIControlStateNormal);
  UIGraphicsEndImageContext();
  photoButton->layoutIfNeeded();
  // Centring the picture at its natural size would put its origin at (50 - 120) / 2 = -35; the
  // expected frame is the button's bounds instead.
  EXPECT_EQ(photoButton->imageView()->frame(), CGRectMake(0, 0, 50, 50));
}

TEST(Control, LabelSizesShrinksAndTruncates) {
  auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 40));
  label->setFont(UIFont::fontWithName("PingFangSC-Light", 16));
  label->setText("短");
  label->sizeToFit();
  EXPECT_EQ(label->frame().size.height, std::ceil(label->font()->lineHeight()));
  // One full-width character at 16 points is 16 points wide.
  EXPECT_EQ(label->frame().size.width, 16);

  label->setFrame(CGRectMake(0, 0, 100, 44));
  label->setText("一个放不下的标题");  // 8 × 16 points
  label->setAdjustsFontSizeToFitWidth(true);
  // The 128-point title needs a font of at most 100 / 8 = 12.5 points to fit, which a minimum of 8
  // permits. Raising the minimum to 14 below leaves 8 × 14 = 112 points, still too wide, so the
  // text is cut.
  label->setMinimumFontSize(8);
  EXPECT_TRUE(label->layoutForBounds(label->bounds(), 1)->lineCount() == 1);
  auto fitted = label->layoutForBounds(label->bounds(), 1);
  EXPECT_FALSE(fitted->isTruncated());
  EXPECT_LE(fitted->size().width, 100);
  label->setMinimumFontSize(14);
  EXPECT_TRUE(label->layoutForBounds(label->bounds(), 1)->isTruncated());

  label->setText("一段需要四行以上才能放下的比较长的文字，用来检查行数的限制");
  // The last argument limits the lines, and 0 means no limit. At 16 points about six characters
  // fit on a 100-point line, so these 29 need more than two lines and the unlimited rectangle is
  // taller.
  CGRect two = label->textRectForBounds(CGRectMake(5, 5, 100, 200), 2);
  CGRect all = label->textRectForBounds(CGRectMake(5, 5, 100, 200), 0);
  EXPECT_EQ(two.origin, CGPointMake(5, 5));
  EXPECT_EQ(two.size.height, std::ceil(2 * label->font()->lineHeight()));
  EXPECT_GT(all.size.height, two.size.height);
}

TEST(Control, ImageViewPlaysItsPicturesOnce) {
  UIDriver driver;
  std::vector<UIImagePtr> frames;
  for (int i = 0; i < 5; ++i) frames.push_back(UIImage::imageWithPixelSize(2, 2));
  auto view = std::make_shared<UIImageView>(CGRectMake(0, 0, 34, 34));
  view->setAnimationImages(frames);
  // Five pictures in 0.5 s get 0.1 s each: at 0.25 s the third, index 2, is showing, and at 0.55 s
  // the single run is over.
  view->setAnimationDuration(0.5);
  view->setAnimationRepeatCount(1);
  driver.window().addSubview(view);
  view->startAnimating();
  EXPECT_EQ(view->displayedImage(), frames[0]);
  driver.advance(0.25);
  EXPECT_EQ(view->displayedImage(), frames[2]);
  driver.advance(0.3);
  EXPECT_FALSE(view->isAnimating());
  EXPECT_EQ(view->displayedImage(), nullptr);  // no still picture: nothing after the end
  EXPECT_FALSE(view->isUserInteractionEnabled());
}

TEST(Control, ActivityIndicatorTurnsWhileAnimating) {
  UIDriver driver;
  auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  driver.window().addSubview(spinner);
  // The spinner hides itself whenever it is not animating, even before its first start.
  EXPECT_TRUE(spinner->isHidden());
  EXPECT_EQ(spinner->frame().size, CGSizeMake(20, 20));
  spinner->startAnimating();
  EXPECT_FALSE(spinner->isHidden());
  driver.advance(0.5);
  // Six steps in half a second, a rate of twelve a second.
  EXPECT_EQ(spinner->step(), 6);
  spinner->stopAnimating();
  EXPECT_TRUE(spinner->isHidden());
}

TEST(Application, WindowsKeyWindowAndOpenURL) {
  UIDriver driver;
  auto& app = UIApplication::sharedApplication();
  EXPECT_EQ(app.keyWindow(), &driver.window());
  auto alert = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
  alert->setWindowLevel(UIWindowLevelAlert);
  // Showing the window is what puts it in the application's list, last because of its higher
  // level. Hiding it takes it out again and hands key status back to the driver's window.
  alert->makeKeyAndVisible();
  ASSERT_EQ(app.windows().size(), 2u);
  EXPECT_EQ(app.windows().back(), alert);
  EXPECT_TRUE(alert->isKeyWindow());
  EXPECT_EQ(app.windowForTouchAtPoint(10, 10), alert.get());
  alert->setHidden(true);
  EXPECT_EQ(app.windows().size(), 1u);
  EXPECT_EQ(app.keyWindow(), &driver.window());

  EXPECT_TRUE(app.openURL("tel://10086"));
  // Without a handler the first URL was accepted; from here the handler's answer is the result. A
  // refused URL is still recorded, so openedURLs lists attempts, not successes.
  app.setURLHandler([](const std::string& url) { return url.rfind("http", 0) == 0; });
  EXPECT_FALSE(app.openURL("weixin://x"));
  EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"tel://10086", "weixin://x"}));
  app.setApplicationIconBadgeNumber(3);
  app.setNetworkActivityIndicatorVisible(true);
  EXPECT_EQ(app.applicationIconBadgeNumber(), 3);
  EXPECT_TRUE(app.isNetworkActivityIndicatorVisible());
}
