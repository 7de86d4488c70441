/*
 * Checks the reader's small parts one at a time, with no book opened: the cache of page pictures,
 * the page slider and its popover, the see-through toolbar and the settings popover. The cache
 * tests add entries by index and read back which indexes remain. The view tests work on live
 * views: they send control events or taps, move the driver's clock on where something takes time,
 * and read the state that results. The settings tests share a fixture whose delegate only records,
 * so a test itself calls changeZoomButtonState or setNightModeEnable where the popover needs an
 * answer.
 */
#include <gtest/gtest.h>

#include "app/epub/data/records/epubPageCacheInfo.h"
#include "app/epub/screens/EpubFontScaleViewController.h"
#include "app/epub/screens/UISliderWithPopView.h"
#include "app/epub/screens/clearToolbar.h"
#include "app/epub/screens/epubPageImageCache.h"
#include "app/epub/screens/epub_nightModeCellCell.h"
#include "app/epub/screens/sliderValueViewController.h"
#include "app/widgets/PopoverController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// --- the page cache ---

std::shared_ptr<epubPageCacheInfo> epubCacheEntry(int marker, std::vector<uint8_t> bytes = {}) {
  // The marker is kept as the start offset, which lets a test tell apart two entries that were
  // added under the same index.
  epubBookmarkInfo start;
  start.offset = marker;
  return epubPageCacheInfo::epubPageCachePageStartRecord(start, {}, std::move(bytes));
}

// Probes 0 to 19 in rising order, so the result is sorted whatever order the cache keeps. An index
// of 20 or more would go unseen; the cases stay at 14 or below.
std::vector<int> epubCachedIndexes(const epubPageImageCache& cache) {
  std::vector<int> indexes;
  for (int i = 0; i < 20; ++i) {
    if (cache.contains(i)) indexes.push_back(i);
  }
  return indexes;
}

TEST(epubPageImageCacheTest, TheFarthestPageGoesAndTheFirstEntryOfAnIndexStays) {
  struct Case {
    std::vector<int> before;
    int added;
    std::vector<int> after;
  };
  // The default cache holds three pages, and a fourth pushes out the one farthest from the page
  // added. Adding 7 to 3, 5, 9 gives distances 4, 2, 2, so 3 goes; adding 13 to 10, 11, 12 drops
  // 10. An index already present pushes nothing out, and a cache of two simply grows.
  for (const Case& c : {Case{{10, 11, 12}, 13, {11, 12, 13}}, Case{{10, 12, 14}, 12, {10, 12, 14}},
                        Case{{10, 11}, 12, {10, 11, 12}}, Case{{3, 5, 9}, 7, {5, 7, 9}}}) {
    epubPageImageCache cache;
    for (int index : c.before) cache.add(epubCacheEntry(index), index);
    cache.add(epubCacheEntry(100), c.added);
    EXPECT_EQ(epubCachedIndexes(cache), c.after) << "adding " << c.added;
  }
  epubPageImageCache cache;
  cache.add(epubCacheEntry(1), 4);
  cache.add(epubCacheEntry(2), 4);
  cache.add(nullptr, 5);
  // Offset 1 shows that the second entry for index 4 did not replace the first. The null entry for
  // index 5 took no place, so the size is 1.
  EXPECT_EQ(cache.lookup(4)->_pageStartRecord.offset, 1);
  EXPECT_EQ(cache.size(), 1u);
  cache.clear();
  EXPECT_FALSE(cache.lookup(4));
}

TEST(epubPageImageCacheTest, PicturesAreKeptAsPngAndAnEntryWithoutBytesStaysWithout) {
  UIDriver driver;
  auto picture = UIImage::imageWithPixelSize(40, 60);
  const std::vector<uint8_t> png = UIImagePNGRepresentation(*picture);
  ASSERT_FALSE(png.empty());
  epubPageImageCache cache(epubPageImageCache::kFacingPagesCapacity);
  cache.add(epubCacheEntry(1, png), 0);
  cache.add(epubCacheEntry(2), 1);
  const auto stored = cache.lookup(0)->_bmpData;
  // The size is asserted first because the next line reads stored[1], which must exist. A PNG
  // signature has the letter P as its second byte.
  ASSERT_GE(stored.size(), 8u);
  EXPECT_EQ(stored[1], 'P');
  EXPECT_EQ(UIImage::pixelSizeOfData(stored)->width, 40);
  EXPECT_TRUE(cache.lookup(1)->_bmpData.empty());
  // With these, eight indexes from 0 to 7 have been offered; the size has to stop at the larger
  // capacity given to the constructor.
  for (int i = 2; i < 8; ++i) cache.add(epubCacheEntry(i), i);
  EXPECT_EQ(cache.size(), epubPageImageCache::kFacingPagesCapacity);
}

// --- the page slider ---

TEST(UISliderWithPopViewTest, TheArrowStandsElevenPointsInsideEachEnd) {
  struct Case {
    float minimum, maximum, value;
    CGFloat x;
  };
  // The arrow runs in a straight line from 11 to width - 11. For 51 in 1..101 on a width of 280
  // that is 11 + 0.5 × 258 = 140. The range from -10 to 10 checks that the minimum is subtracted
  // before scaling.
  for (const Case& c : {Case{1, 101, 1, 11}, Case{1, 101, 101, 280 - 11}, Case{1, 101, 51, 140},
                        Case{-10, 10, -10, 11}, Case{-10, 10, 10, 280 - 11}}) {
    EXPECT_NEAR(UISliderWithPopView::arrowX(c.minimum, c.maximum, c.value, 280), c.x, 0.001)
        << c.minimum << ".." << c.maximum << " at " << c.value;
  }
}

TEST(UISliderWithPopViewTest, ADragShowsThePageAndTheChapterAboveTheThumb) {
  UIDriver driver;
  auto slider = UISliderWithPopView::create(CGRectMake(20, 500, 280, 23));
  driver.window().addSubview(slider);
  slider->setMinimumValue(1);
  slider->setMaximumValue(120);
  slider->setEnabled(true);
  epubBookmarkInfo chapter;
  chapter.chapterTitle = "第三章 山居";
  slider->setEpubBookmarkInfo(chapter);
  // The fraction is cut off and not rounded: 37.8 must read as page 37, not 38.
  slider->setValue(37.8f);
  slider->sendActionsForControlEvents(UIControlEventValueChanged);
  driver.advance(0.3);
  EXPECT_EQ(slider->valueController().pageLabel().text(), "第37页");
  EXPECT_EQ(slider->valueController().chapterLabel().text(), "第三章 山居");
  EXPECT_TRUE(slider->popView().isPopoverVisible());
  // An arrow that points down means the popover stands above the thumb, where the finger does not
  // cover it.
  EXPECT_EQ(slider->popView().arrowDirection(), PopoverArrowDirectionDown);
  slider->setNightModeEnable(true);
  EXPECT_EQ(slider->valueController().pageLabel().textColor(), UIColor::colorWithRGB255(102, 102, 102));
  slider->sendActionsForControlEvents(UIControlEventTouchUpInside);
  driver.advance(0.5);
  EXPECT_FALSE(slider->popView().isPopoverVisible());
}

TEST(UISliderWithPopViewTest, TheProgressBarFillsTheTrackAndGoesAfterTheEnd) {
  UIDriver driver;
  auto slider = UISliderWithPopView::create(CGRectMake(20, 500, 280, 23));
  driver.window().addSubview(slider);
  slider->setMinimumTrackTintColor(UIColor::redColor());
  // Disabling the slider is what brings in the progress bar and hides the slider's own track;
  // enabling it reverses the latter.
  slider->setEnabled(false);
  slider->layoutIfNeeded();
  const auto& bar = slider->secondaryProgressImageView();
  ASSERT_EQ(bar->superview(), slider.get());
  EXPECT_TRUE(slider->subviews().front()->isHidden());  // the slider's own track
  const CGFloat track = slider->trackRectForBounds(slider->bounds()).size.width;
  EXPECT_EQ(bar->frame().size.width, 0);
  slider->setSecondaryProgress(0.5);
  // Widths are read only after layoutIfNeeded, so that a pending layout has been carried out.
  // Progress 0.5 gives half the track's width.
  slider->layoutIfNeeded();
  EXPECT_NEAR(bar->frame().size.width, track / 2, 0.001);
  slider->setSecondaryProgress(1);
  slider->layoutIfNeeded();
  EXPECT_NEAR(bar->frame().size.width, track, 0.001);
  // Full progress takes the bar away after a short delay, not at once: it is still in the slider
  // after 0.05 s and gone after 0.11 s in all.
  driver.advance(0.05);
  EXPECT_EQ(bar->superview(), slider.get());
  driver.advance(0.06);
  EXPECT_EQ(bar->superview(), nullptr);
  EXPECT_EQ(slider->progressBackgroundImageView()->superview(), nullptr);

  // Enabled with the real page count, then disabled again for a new layout: an
  // empty bar that grows from 0.
  slider->setEnabled(true);
  EXPECT_FALSE(slider->subviews().front()->isHidden());
  slider->setEnabled(false);
  slider->layoutIfNeeded();
  // The progress had reached 1 before; disabling has to set it back to 0, or the new count would
  // start with a full bar.
  EXPECT_EQ(slider->secondaryProgress(), 0);
  ASSERT_EQ(bar->superview(), slider.get());
  EXPECT_EQ(bar->frame().size.width, 0);
}

// --- the clear bar ---

TEST(clearToolbarTest, ThePageShowsThroughTheBar) {
  UIDriver driver;
  auto page = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
  page->setBackgroundColor(UIColor::redColor());
  page->addSubview(std::make_shared<clearToolbar>(CGRectMake(0, 0, 100, 44)));
  // The plain toolbar is the counter-check: it must hide the red page, so the red under the clear
  // bar is known to come through the bar. At scale 1 points are pixels, and y 20 and y 80 fall
  // inside the two bars.
  auto plain = std::make_shared<UIToolbar>(CGRectMake(0, 56, 100, 44));
  page->addSubview(plain);
  auto picture = UIViewSnapshot(*page, 1);
  EXPECT_EQ(picture->pixelAt(50, 20), (UIImage::RGBA{255, 0, 0, 255}));
  EXPECT_NE(picture->pixelAt(50, 80), (UIImage::RGBA{255, 0, 0, 255}));
}

// --- the settings popover ---

class FontScaleDelegateRecorder : public EpubFontScaleDelegate {
 public:
  // The step range depends on this size: for 8 the steps run from -3 to 4.
  int getFontSizeNum() override { return 8; }
  void flipModeChanged(int on) override { calls.push_back("flip:" + std::to_string(on)); }
  void scaleFontBig() override { calls.push_back("big"); }
  void scaleFontSmall() override { calls.push_back("small"); }
  void lightness_value_chanhed(float value) override { lightness = value; }
  void setNightModeEnable(bool night) override { calls.push_back(night ? "night" : "day"); }
  std::vector<std::string> calls;
  // Starts at a value the brightness test does not send, so 0.4 can only have come from the
  // callback.
  float lightness = -1;
};

// Sets up the popover in curl mode at step 0, in day colours and in the window. The controller is
// declared last and so is let go first, before the delegate and the driver.
class EpubFontScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = EpubFontScaleViewController::create();
    controller->setDelegate(delegate);
    controller->setZoomRatio(0);
    controller->setFlipMode(1);
    controller->view()->setFrame(CGRectMake(35, 100, EpubFontScaleViewController::kWidth,
                                            EpubFontScaleViewController::kHeight));
    driver.window().addSubview(controller->sharedViewHandle());
    controller->setNightModeEnable(false);
    driver.advance(0.1);
  }
  UIDriver driver;
  std::shared_ptr<FontScaleDelegateRecorder> delegate = std::make_shared<FontScaleDelegateRecorder>();
  std::shared_ptr<EpubFontScaleViewController> controller;
};

TEST_F(EpubFontScaleTest, TheFontButtonsFollowTheStepRange) {
  EXPECT_EQ(EpubFontScaleViewController::minimumStep(8), -3);
  EXPECT_EQ(EpubFontScaleViewController::maximumStep(8), 4);
  EXPECT_EQ(EpubFontScaleViewController::minimumStep(7), -3);
  struct Case {
    int step;
    bool smaller, bigger;
  };
  // At the lowest step only the larger button works, at the highest only the smaller one; one step
  // inside either end both do.
  for (const Case& c : {Case{-3, false, true}, Case{-2, true, true}, Case{3, true, true}, Case{4, true, false}}) {
    controller->changeZoomButtonState(c.step);
    EXPECT_EQ(controller->btn_scale_small().isEnabled(), c.smaller) << c.step;
    EXPECT_EQ(controller->btn_scale_big().isEnabled(), c.bigger) << c.step;
  }
}

TEST_F(EpubFontScaleTest, TwoQuickTapsStartOneChange) {
  controller->changeZoomButtonState(0);
  driver.tap(controller->btn_scale_big());
  driver.advance(0.1);
  // The first tap has switched the controls off until the reader answers, so neither of these two
  // taps reaches the delegate.
  driver.tap(controller->btn_scale_big());
  driver.tap(controller->btn_scale_small());
  driver.advance(0.1);
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"big"});
  EXPECT_FALSE(controller->flipModeSwitch().isEnabled());
  // Plays the reader's answer for the new step. Without it the buttons would stay off and the next
  // tap would be lost.
  controller->changeZoomButtonState(1);
  driver.tap(controller->btn_scale_small());
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"big", "small"}));
}

TEST_F(EpubFontScaleTest, TheSwitchTellsOnlyARealChangeAndATouchThatChangesNothingGivesTheControlsBack) {
  controller->changeZoomButtonState(0);
  // A touch that goes down and up with no value change: the delegate hears nothing, and the
  // controls must be usable afterwards.
  controller->flipModeSwitch().sendActionsForControlEvents(UIControlEventTouchDown);
  controller->flipModeSwitch().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(delegate->calls.empty());
  EXPECT_TRUE(controller->btn_scale_big().isEnabled());
  // SetUp chose mode 1, so switching off is a change and is told as flip:0.
  controller->flipModeSwitch().setOn(false);
  controller->flipModeSwitch().sendActionsForControlEvents(UIControlEventValueChanged);
  // A change takes the controls away as it is told.
  EXPECT_FALSE(controller->btn_scale_big().isEnabled());
  EXPECT_FALSE(controller->flipModeSwitch().isEnabled());
  // The touch that made the change ends here; it must not report the change a second time.
  controller->flipModeSwitch().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"flip:0"});
}

TEST_F(EpubFontScaleTest, BrightnessAndTheDayAndNightList) {
  controller->m_lightness().setValue(0.4f);
  controller->m_lightness().sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_FLOAT_EQ(delegate->lightness, 0.4f);
  EXPECT_FLOAT_EQ(controller->m_lum_value(), 0.4f);

  auto rows = driver.findViewsByClass("epub_nightModeCellCell");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(controller->isTableviewOpen());
  // The title label lies two levels below its cell, hence the two superview steps. The cast is
  // unchecked and depends on that nesting.
  auto* night = static_cast<epub_nightModeCellCell*>(driver.findView("夜间")->superview()->superview());
  EXPECT_TRUE(night->checkMark().isHidden());
  driver.tap(*driver.findView("夜间"));
  driver.advance(0.1);
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"night"});
  // The reader answers by restyling the popover.
  controller->setNightModeEnable(true);
  driver.advance(0.1);
  // The rows are looked up again after the restyling, as the list need not show the same cell
  // objects as before.
  auto* nightRow = static_cast<epub_nightModeCellCell*>(driver.findView("夜间")->superview()->superview());
  auto* dayRow = static_cast<epub_nightModeCellCell*>(driver.findView("日间")->superview()->superview());
  EXPECT_FALSE(nightRow->checkMark().isHidden());
  EXPECT_TRUE(dayRow->checkMark().isHidden());
  EXPECT_EQ(nightRow->titleLabel().textColor(), UIColor::colorWithRGB255(93, 93, 93));
  EXPECT_EQ(controller->tableView().backgroundColor(), UIColor::colorWithRGB255(51, 51, 51));
  EXPECT_EQ(controller->flipModeSwitch().tintColor(), UIColor::colorWithRGB255(26, 26, 26));
}

}  // namespace
