// The media players' control bar: its layout, the slider's geometry and what it
// tells its owner, driven with touches on the virtual clock.
#include <gtest/gtest.h>

#include <memory>

#include "app/player/screens/bar/MediaPlayerControlView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Counts each message, so a test can tell one release from several and compare the counts before
// and after a gesture.
struct ControlBarOwner : MediaPlayerControViewDelegate {
  int playOrPause = 0, changing = 0, changed = 0;
  void goPlayOrPause() override { ++playOrPause; }
  void progressChanging() override { ++changing; }
  void progressChanged() override { ++changed; }
};

// An owner that answers only the button.
struct ControlBarButtonOwner : MediaPlayerControViewDelegate {
  int playOrPause = 0;
  // The slider's two messages are left to the base class, which must therefore give them bodies of
  // its own; otherwise this type could not be created.
  void goPlayOrPause() override { ++playOrPause; }
};

class MediaPlayerControlViewTest : public ::testing::Test {
 protected:
  // A landscape screen with the bar along its bottom, as the players make it.
  std::shared_ptr<MediaPlayerControlView> showBar() {
    // The window is sized before the screen is attached, so the bar's fixed numbers match their
    // surroundings: 45 points high at y = 275 in a window 320 high.
    ui.window().setFrame(CGRectMake(0, 0, 568, 320));
    auto screen = std::make_shared<UIViewController>();
    ui.window().setRootViewController(screen);
    screen->view()->setBackgroundColor(UIColor::colorWithRGB255(30, 60, 90));
    auto bar = std::make_shared<MediaPlayerControlView>(CGRectMake(0, 320 - 45, 568, 45));
    bar->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed(MediaPlayerControlView::kBackgroundPattern)));
    // The width follows the screen and the space above the bar stretches, which keeps it at the
    // bottom when the screen changes size.
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    screen->view()->addSubview(bar);
    ui.advance(0.1);
    return bar;
  }

  UIDriver ui;
};

TEST_F(MediaPlayerControlViewTest, ANewBarShowsZeroesThePlayingLookAndTheThumbAtTheLeftEnd) {
  auto bar = showBar();
  EXPECT_EQ(bar->currTimeLable()->text(), "00:00");
  EXPECT_EQ(bar->maxTimeLable()->text(), "00:00");
  // Checked first because two missing images would compare equal on the next line. That line
  // compares the image objects themselves, relying on imageNamed returning the same cached object
  // for the same name.
  ASSERT_NE(bar->playButton()->imageForState(UIControlStateNormal), nullptr);
  EXPECT_EQ(bar->playButton()->imageForState(UIControlStateNormal), UIImage::imageNamed(MediaPlayerControlView::kPauseImage));
  EXPECT_EQ(bar->playButton()->frame(), CGRectMake(20, 7, 35, 31));
  EXPECT_EQ(bar->currTimeLable()->frame(), CGRectMake(65, 12, 40, 10));
  // The right-hand parts are placed from the bar's width: the total starts at 568 - 60 = 508 and
  // ends at 548. The slider is 568 - 85 = 483 wide from x = 65, so it ends at 548 too.
  EXPECT_EQ(bar->maxTimeLable()->frame(), CGRectMake(508, 12, 40, 10));
  EXPECT_EQ(bar->progressSlider()->frame(), CGRectMake(65, 27, 483, 23));
  EXPECT_FLOAT_EQ(bar->progressSlider()->maximumValue(), 100);
  EXPECT_FLOAT_EQ(bar->progressSlider()->value(), 0);

  // A narrower screen: the slider follows the width, the total keeps its right distance.
  bar->setFrame(CGRectMake(0, 320 - 45, 320, 45));
  EXPECT_EQ(bar->progressSlider()->frame().size.width, 320 - 85);
  EXPECT_EQ(bar->maxTimeLable()->frame().origin.x, 320 - 60);
  EXPECT_EQ(bar->currTimeLable()->frame().origin.x, 65);

  const std::string path = screenshotPath("player-control-bar.png");
  // The maximum goes up before the value, as 1200 would be cut to the old maximum of 100. The
  // picture then shows the thumb a third of the way along.
  bar->progressSlider()->setMaximumValue(3600);
  bar->progressSlider()->setValue(1200);
  bar->currTimeLable()->setText("20:00");
  bar->maxTimeLable()->setText("1:00:00");
  bar->setFrame(CGRectMake(0, 320 - 45, 568, 45));
  ui.advance(0.1);
  EXPECT_TRUE(ui.screenshot(path));
}

// The centre is value / maximum * track width, so on a 200-point track 25 of 100 lies at 50. At
// either end half the thumb hangs over the track, unlike a plain UISlider, which keeps the whole
// thumb inside. Vertically it is centred on the 4-point track, at 2.
TEST_F(MediaPlayerControlViewTest, TheThumbCentreSitsAtTheValuesShareOfTheWholeTrack) {
  mediaProgressSlider slider(CGRectMake(0, 0, 200, 23));
  slider.setThumbImage(UIImage::imageNamed("media_control_thumb.png"), UIControlStateNormal);
  ASSERT_NE(slider.currentThumbImage(), nullptr);
  const CGSize thumb = slider.currentThumbImage()->size();
  const CGRect track = slider.trackRectForBounds(slider.bounds());
  EXPECT_EQ(track, CGRectMake(0, 0, 200, 4));
  slider.setMaximumValue(100);
  struct Place {
    float value;
    CGFloat centre;
  };
  for (const Place place : {Place{0, 0}, Place{50, 100}, Place{100, 200}, Place{25, 50}}) {
    const CGRect rect = slider.thumbRectForBounds(slider.bounds(), track, place.value);
    EXPECT_DOUBLE_EQ(rect.origin.x + rect.size.width / 2, place.centre) << place.value;
    EXPECT_DOUBLE_EQ(rect.origin.y + rect.size.height / 2, 2) << place.value;
    EXPECT_EQ(rect.size, thumb);
  }
  // The share would be 0 / 0 here, so this case needs an answer of its own: the centre stays at
  // the left end, and the origin is half a thumb to the left of it.
  slider.setMaximumValue(0);  // a movie of no length
  EXPECT_DOUBLE_EQ(slider.thumbRectForBounds(slider.bounds(), track, 0).origin.x, -thumb.width / 2);
}

TEST_F(MediaPlayerControlViewTest, TapsAndDragsReachTheOwnerThatAnswersThem) {
  auto bar = showBar();
  // Nobody listening: nothing happens.
  ui.tap(*bar->playButton());
  auto owner = std::make_shared<ControlBarOwner>();
  bar->setDelegate(owner);
  ui.tap(*bar->playButton());
  EXPECT_EQ(owner->playOrPause, 1);

  // A drag inside: a change per move, one release.
  const CGRect slider = bar->progressSlider()->frame();
  // The value is still 0, so the thumb's centre is at the slider's left edge and 2 points down, in
  // the middle of the track. The drag has to begin on the thumb and needs window coordinates,
  // hence the conversion with no target view.
  const CGPoint thumb = CGPointMake(slider.origin.x, slider.origin.y + 2);
  const CGPoint base = bar->convertPointToView(thumb, nullptr);
  ui.drag(base, CGPointMake(base.x + 200, base.y), 0.3, 10);
  EXPECT_GT(owner->changing, 1);
  EXPECT_EQ(owner->changed, 1);
  EXPECT_GT(bar->progressSlider()->value(), 0);

  // Released outside the slider: no release told.
  const int changing = owner->changing;
  // The first drag moved the thumb, so its centre is worked out again from the value. Dividing by
  // 100 is right because the maximum has not been changed in this test.
  const CGPoint at = bar->convertPointToView(CGPointMake(slider.origin.x + slider.size.width * bar->progressSlider()->value() / 100, slider.origin.y + 2), nullptr);
  // Ends 150 points above the track, well outside the slider. Moves are still reported during the
  // drag, so the change count grows while the release count stays at 1.
  ui.drag(at, CGPointMake(at.x - 100, at.y - 150), 0.3, 10);
  EXPECT_GT(owner->changing, changing);
  EXPECT_EQ(owner->changed, 1);

  // An owner without the slider's messages.
  auto buttonsOnly = std::make_shared<ControlBarButtonOwner>();
  bar->setDelegate(buttonsOnly);
  ui.drag(base, CGPointMake(base.x + 50, base.y), 0.3, 10);
  ui.tap(*bar->playButton());
  // The drag before it must pass quietly with no handler for the slider's messages, and the button
  // must still reach this owner afterwards.
  EXPECT_EQ(buttonsOnly->playOrPause, 1);
}

}  // namespace
