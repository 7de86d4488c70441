/*
 * Checks the plain-text page and the waiting screen. A tap on the text page reaches its delegate
 * as a page turn or a toolbar change depending on where it falls, and setText converts paragraph
 * marks before showing the text and stopping the activity indicator.
 */
#include <gtest/gtest.h>

#include "app/pagebook/screens/content/processTips.h"
#include "app/pagebook/screens/content/textReadView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

class TextPageTaps : public textReadViewDelegate {
 public:
  void prevPage() override { taps.push_back("prev"); }
  void nextPage() override { taps.push_back("next"); }
  void changeToolbarState() override { taps.push_back("toolbar"); }
  std::vector<std::string> taps;
};

TEST(textReadViewTest, TapsTurnPagesAtTheSidesAndTheToolbarBetween) {
  UIDriver ui;
  auto view = textReadView::create();
  view->setFrame(CGRectMake(0, 0, 320, 460));
  auto taps = std::make_shared<TextPageTaps>();
  view->setM_delegate(taps);
  ui.window().addSubview(view);
  EXPECT_TRUE(view->m_activity_view()->isAnimating());
  // The values straddle both borders on a 320-point view: 53 still turns back and 54 does not, 266
  // is still the middle and 267 turns forward.
  for (CGFloat x : {53.0, 54.0, 266.0, 267.0, 319.0}) {
    ui.tap(CGPointMake(x, 300));
    ui.advance(0.5);
  }
  EXPECT_EQ(taps->taps, (std::vector<std::string>{"prev", "toolbar", "toolbar", "next", "next"}));
}

TEST(textReadViewTest, ParagraphMarksInAnyCaseBecomeTabsAndBlankLines) {
  UIDriver ui;
  // An opening mark becomes a tab and a closing one two line breaks. Only the whole mark counts,
  // so a longer tag that merely starts with the same letter stays as it is.
  EXPECT_EQ(textReadView::convertParagraphs("<P>one</P><p>two</p>"), "\tone\n\n\ttwo\n\n");
  EXPECT_EQ(textReadView::convertParagraphs("a <Pre> b"), "a <Pre> b");
  auto view = textReadView::create();
  view->setText("<P>first</P>");
  EXPECT_EQ(view->m_text_view()->text(), "\tfirst\n\n");
  EXPECT_FALSE(view->m_activity_view()->isAnimating()) << "the text is shown";

  // This way of making the view only stores the text, unconverted. It builds no subviews and no
  // gesture recognizers, so the accessors for those views return null.
  auto bare = textReadView::createWithText("<p>kept</p>");
  EXPECT_EQ(bare->m_text(), "<p>kept</p>");
  EXPECT_EQ(bare->m_text_view(), nullptr);
  EXPECT_EQ(bare->m_activity_view(), nullptr);
  EXPECT_TRUE(bare->gestureRecognizers().empty());
}

TEST(textReadViewTest, TheWaitingScreenStaysUpright) {
  processTips tips;
  EXPECT_TRUE(tips.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
  EXPECT_FALSE(tips.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
  EXPECT_EQ(tips.supportedInterfaceOrientations(), static_cast<unsigned>(UIInterfaceOrientationMaskPortrait));
}

}  // namespace
