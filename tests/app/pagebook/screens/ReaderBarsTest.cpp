/*
 * Drives the reader's bottom bar and the separate LumToolBar with simulated taps and drags in a
 * test window. RecordingBarReader is both delegate and data source: the bar takes its sliders'
 * starting values from it and reports actions, drags and note tools to it, and the tests then read
 * its lists. Showing and hiding are animated, so the driver's clock is advanced before the result
 * is checked. One test opens the panels side by side for a screenshot.
 */
#include <gtest/gtest.h>

#include "app/pagebook/screens/LumToolBar.h"
#include "app/pagebook/screens/ReaderGernalBar4iPhone.h"
#include "app/pagenotes/screens/note_types.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Where a slider's thumb stands on the screen.
CGPoint readerBarsThumb(UISlider& slider) {
  // The thumb's place follows from the current value, so this must be called anew after a change.
  // Passing nullptr as the view converts to window coordinates.
  const CGRect bounds = slider.bounds();
  const CGRect thumb = slider.thumbRectForBounds(bounds, slider.trackRectForBounds(bounds), slider.value());
  return slider.convertPointToView(CGPointMake(CGRectGetMidX(thumb), CGRectGetMidY(thumb)), nullptr);
}

void expectReaderBarsColour(const std::optional<UIColor>& colour, int r, int g, int b, double alpha) {
  // ASSERT_TRUE leaves this helper, not the calling test, and keeps an empty optional from being
  // dereferenced below.
  ASSERT_TRUE(colour);
  EXPECT_NEAR(colour->red(), r / 255.0, 1e-6);
  EXPECT_NEAR(colour->green(), g / 255.0, 1e-6);
  EXPECT_NEAR(colour->blue(), b / 255.0, 1e-6);
  EXPECT_NEAR(colour->alpha(), alpha, 1e-6);
}

// The reader's side of the bottom bar: what it heard and the values it gives.
class RecordingBarReader : public ReaderGernalBar4iPhoneDelegate, public ReaderGernalBar4iPhoneDataSource {
 public:
  void readerGernalBarAction(int32_t action) override { actions.push_back(action); }
  void sliderdidMoveAction(UISlider& slider) override { moves.push_back(slider.value()); }
  void sliderTouchEndAction(UISlider& slider) override { ends.push_back(slider.value()); }
  void brightnessSliderValueChanged(UISlider& slider) override { brightness.push_back(slider.value()); }
  void notebarDidExit() override { ++exits; }
  void noteTypeDidChange(const std::shared_ptr<note_types>& type) override { tools.push_back(type); }
  int64_t currentSliderValue() override { return current; }
  int64_t maxSliderValue() override { return maximum; }
  float currentBrightnessValue() override { return 0.6f; }

  std::vector<int32_t> actions;
  std::vector<float> moves, ends, brightness;
  int exits = 0;
  std::vector<std::shared_ptr<note_types>> tools;
  // Read when the page slider opens; 6 is the middle of 1 to 11.
  int64_t current = 6;
  int64_t maximum = 11;
};

class ReaderBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bar covers the bottom 44 points of a 568-point-high window, so the drag targets at 568 -
    // 22 lie on its middle line.
    bar = ReaderGernalBar4iPhone::create(CGRectMake(0, 568 - 44, 320, 44));
    bar->setDelegate(reader);
    bar->setDataSource(reader);
    ui.window().addSubview(bar);
    ui.advance(0.05);
  }
  UIDriver ui;
  std::shared_ptr<RecordingBarReader> reader = std::make_shared<RecordingBarReader>();
  std::shared_ptr<ReaderGernalBar4iPhone> bar;
};

TEST_F(ReaderBarsTest, FourButtonsShareTheBarAndReportTheirCodes) {
  // Four buttons of 70 points and five gaps of 8 fill the width: 280 + 40 = 320. Each x is
  // therefore 78 more than the last.
  const struct {
    long tag;
    CGFloat x;
    int32_t code;
  } buttons[] = {{ReaderGernalBar4iPhone::kCatalogueTag, 8, 3},
                 {ReaderGernalBar4iPhone::kNoteTag, 86, 1},
                 {ReaderGernalBar4iPhone::kBrightnessTag, 164, 2},
                 {ReaderGernalBar4iPhone::kPageSliderTag, 242, 4}};
  for (const auto& b : buttons) {
    UIButton* button = bar->buttonWithTag(b.tag);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->frame(), CGRectMake(b.x, 7, 70, 29)) << b.tag;
  }
  ui.tap(*bar->buttonWithTag(ReaderGernalBar4iPhone::kCatalogueTag));
  EXPECT_EQ(reader->actions, std::vector<int32_t>{3});
  EXPECT_EQ(bar->subviews().size(), 5u) << "the contents button lays no panel over the bar";
}

TEST_F(ReaderBarsTest, ThePageSliderRunsFromOneToTheMaximumAndGoesWithTheBar) {
  // An update before the panel exists is dropped, not kept: the slider later opens at the data
  // source's 6, not at 3.
  bar->updatePageSlider(3);
  EXPECT_EQ(bar->pageSliderView(), nullptr) << "nothing to move before the slider was opened";
  ui.tap(*bar->buttonWithTag(ReaderGernalBar4iPhone::kPageSliderTag));
  EXPECT_EQ(reader->actions, std::vector<int32_t>{4});
  UISlider* slider = bar->pageSlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->frame(), CGRectMake(20, 12, 280, 20));
  EXPECT_EQ(slider->minimumValue(), 1);
  EXPECT_EQ(slider->maximumValue(), 11);
  EXPECT_EQ(slider->value(), 6);
  bar->updatePageSlider(9);
  EXPECT_EQ(slider->value(), 9);

  ui.advance(0.05);
  // The target is the slider's left edge, so the value stops at the minimum, 1. A drag may report
  // many moves but must report one end.
  ui.drag(readerBarsThumb(*slider), CGPointMake(20, 568 - 22));
  ASSERT_FALSE(reader->moves.empty());
  ASSERT_EQ(reader->ends.size(), 1u);
  EXPECT_EQ(reader->ends.back(), 1);

  bar->hide();
  ui.advance(0.3);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(bar->pageSliderView()->superview(), nullptr);
  bar->show();
  ui.advance(0.3);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->alpha(), 1);
}

TEST_F(ReaderBarsTest, TheBrightnessPanelFollowsDragsOnly) {
  ui.tap(*bar->buttonWithTag(ReaderGernalBar4iPhone::kBrightnessTag));
  UISlider* slider = bar->brightnessSlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->minimumValue(), 0.2f);
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  // A value set in code is not passed on, even when its change event is sent by hand.
  slider->setValue(0.9f);
  slider->sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_TRUE(reader->brightness.empty());
  ui.advance(0.05);
  // The thumb now stands at 0.9, so the drag starts there and has to pass 0.6 on its way left.
  ui.drag(readerBarsThumb(*slider), CGPointMake(80, 568 - 22));
  ASSERT_FALSE(reader->brightness.empty());
  EXPECT_LT(reader->brightness.back(), 0.6f);
  bar->hide();
  ui.advance(0.3);
  EXPECT_EQ(bar->brightnessSliderView()->superview(), nullptr);
}

TEST_F(ReaderBarsTest, TheNotePanelMakesToolsAndStaysUntilItsExit) {
  ui.tap(*bar->buttonWithTag(ReaderGernalBar4iPhone::kNoteTag));
  EXPECT_EQ(reader->actions, std::vector<int32_t>{1});
  UIView* panel = bar->noteView();
  ASSERT_NE(panel, nullptr);
  auto* band = dynamic_cast<UIButton*>(panel->viewWithTag(3));
  ASSERT_NE(band, nullptr);
  // Six 40-point slots and seven gaps of 80/7 fill the 320 points. This button is in the fifth
  // slot, at 4 * 40 + 5 * 80/7, about 217.1.
  EXPECT_EQ(band->frame(), CGRectMake(40 * 3 + 5 * (80.0 / 7) + 40, 4.5, 40, 35));
  ui.tap(*band);
  ASSERT_EQ(reader->tools.size(), 1u);
  const note_types& tool = *reader->tools[0];
  EXPECT_EQ(tool.m_note_type, note_types::kHighlightLine);
  EXPECT_EQ(tool.m_line_width, 2);
  expectReaderBarsColour(tool.m_note_color, 229, 63, 63, 0.5);
  EXPECT_TRUE(band->isSelected());
  auto* line = dynamic_cast<UIButton*>(panel->viewWithTag(1));
  ui.tap(*line);
  // The styles exclude each other: picking the line clears the mark on the highlight. The colour
  // stays the same and just the alpha differs, 0.8 against 0.5.
  EXPECT_FALSE(band->isSelected());
  EXPECT_EQ(reader->tools.back()->m_note_type, note_types::kStraightLine);
  expectReaderBarsColour(reader->tools.back()->m_note_color, 229, 63, 63, 0.8);

  bar->hide();
  ui.advance(0.3);
  EXPECT_EQ(panel->superview(), bar.get()) << "only the exit button takes the note panel down";
  bar->show();
  ui.advance(0.3);
  // The exit button is hit by position: the first slot starts at 80/7, and 20 more is its middle,
  // about x 31.4.
  ui.tap(CGPointMake(80.0 / 7 + 20, 568 - 22));
  EXPECT_EQ(reader->exits, 1);
  EXPECT_EQ(panel->superview(), nullptr);
}

// The bar and each of its panels, one above the other.
TEST(ReaderBarsPicture, TheBarAndItsPanels) {
  UIDriver ui;
  ui.window().setBackgroundColor(UIColor::colorWithRGB255(250, 247, 240));
  auto reader = std::make_shared<RecordingBarReader>();
  std::vector<std::shared_ptr<ReaderGernalBar4iPhone>> bars;
  const long tags[] = {0, ReaderGernalBar4iPhone::kPageSliderTag, ReaderGernalBar4iPhone::kBrightnessTag,
                       ReaderGernalBar4iPhone::kNoteTag};
  // The bars stand at y 120, 190, 260 and 330. Tag 0 leaves a bar without a panel; for the others
  // the button's action is called directly, without a tap.
  for (int i = 0; i < 4; ++i) {
    auto bar = ReaderGernalBar4iPhone::create(CGRectMake(0, 120 + 70 * i, 320, 44));
    bar->setDelegate(reader);
    bar->setDataSource(reader);
    ui.window().addSubview(bar);
    if (tags[i] != 0) bar->functionBarAction(*bar->buttonWithTag(tags[i]));
    bars.push_back(bar);
  }
  // bars[3] is the bar opened with kNoteTag, so this index has to follow if `tags` is reordered.
  auto line = dynamic_cast<UIButton*>(bars[3]->noteView()->viewWithTag(2));
  ASSERT_NE(line, nullptr);
  bars[3]->styleButtonClicked(*line);
  ui.advance(0.1);
  ASSERT_TRUE(ui.screenshot(screenshotPath("reader-bars.png")));
}

TEST(LumToolBar, TheSliderReportsItsDrags) {
  UIDriver ui;
  class Listener : public lumDelegate {
   public:
    void lumChange(float value) override { values.push_back(value); }
    std::vector<float> values;
  };
  auto listener = std::make_shared<Listener>();
  auto bar = LumToolBar::create(CGRectMake(0, 500, 320, 44));
  bar->setDelegate(listener);
  ui.window().addSubview(bar);
  // The slider is centred, 61 + 198 + 61 = 320, so 0.5 puts the thumb near x 160 and the drag to x
  // 240 must end above it.
  bar->setLumValue(0.5f);
  EXPECT_FLOAT_EQ(bar->getLumValue(), 0.5f);
  EXPECT_EQ(bar->lumSlider()->frame(), CGRectMake(61, 11, 198, 22));
  ui.advance(0.05);
  ui.drag(readerBarsThumb(*bar->lumSlider()), CGPointMake(240, 522));
  ASSERT_FALSE(listener->values.empty());
  EXPECT_GT(bar->lumValue(), 0.5f);
  EXPECT_FLOAT_EQ(listener->values.back(), bar->lumValue());
}

}  // namespace
