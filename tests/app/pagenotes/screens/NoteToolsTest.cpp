/*
 * Drives the note toolbars and the two choosers of the edit popover by tapping their buttons in a
 * test window. One recorder stands behind them as delegate, so the cases can check what is
 * reported and how often, next to the pictures that mark the current choice. The choosers change
 * the tools of the stroke records they are given and then report; the bars only report an index or
 * a tool. The last case lays everything out on one page and saves a picture of it.
 */
#include <gtest/gtest.h>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagenotes/screens/NoteEditChangeColorViewController.h"
#include "app/pagenotes/screens/NoteEditChangeWidthViewController.h"
#include "app/pagenotes/screens/NoteStylePictures.h"
#include "app/pagenotes/screens/NoteToolButtons.h"
#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/screens/noteToolBar.h"
#include "app/pagenotes/screens/note_toolbar_color.h"
#include "app/pagenotes/screens/note_toolbar_linewidth.h"
#include "app/pagenotes/screens/note_types.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/pagenotes/screens/NoteTestStrokes.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace note_tools_test {

// Takes the place of all the delegates at once. Values are kept in order of arrival, so a
// comparison with a whole list also catches reports that came twice or should not have come.
class NoteToolsRecorder : public notetypeDelegate,
                          public noteUndoDelegate,
                          public setNoteColorDelegate,
                          public setNoteLineWidthDelegate,
                          public NoteEditChangeColorViewControllerDelegate,
                          public NoteEditChangeWidthViewControllerDelegate {
 public:
  void note_type_changed(const std::shared_ptr<note_types>& tool) override { tools.push_back(tool); }
  void note_exit() override { ++exits; }
  void noteToolbarDidHide(bool halfHidden) override { folds.push_back(halfHidden); }
  void note_undo_last_action() override { ++undos; }
  void setNoteColor(int64_t index) override { colors.push_back(index); }
  void setNoteLineWidth(int64_t index) override { widths.push_back(index); }
  void change_color(const note_stroke&) override { ++colorReports; }
  void change_line_width(const note_stroke&) override { ++widthReports; }

  std::vector<std::shared_ptr<note_types>> tools;
  std::vector<bool> folds;
  std::vector<int64_t> colors, widths;
  int exits = 0, undos = 0, colorReports = 0, widthReports = 0;
};

// Without the last check, a misspelt picture name could pass: a button without a picture would
// equal a picture that was not found.
bool noteToolsShows(const UIButton* button, const char* image) {
  return button != nullptr && button->imageForState(UIControlStateNormal) == UIImage::imageNamed(image) &&
         UIImage::imageNamed(image) != nullptr;
}

class NoteTools : public ::testing::Test {
 protected:
  UIDriver ui;
  std::shared_ptr<NoteToolsRecorder> recorder = std::make_shared<NoteToolsRecorder>();
};

TEST_F(NoteTools, TheNoteBarChoosesToolsInItsColour) {
  auto bar = noteToolBar::create(CGRectMake(0, 502, 320, 66));
  bar->setDelegate(recorder);
  bar->setM_noteUndoDelegate(recorder);
  bar->setM_colorIndex(2);
  ui.window().addSubview(bar);
  EXPECT_EQ(bar->m_note_type()->m_note_type, note_types::kFreeLine);
  // A new bar starts with the free line at width 2 and in the default colour, although colour
  // index 2 was set before. The tool tapped below does come out in a colour of its own, the green
  // checked there.
  EXPECT_EQ(bar->m_note_type()->m_line_width, 2);
  EXPECT_EQ(bar->m_note_type()->m_note_color, color_palette::default_color());
  EXPECT_TRUE(bar->toolButton(2)->isSelected());
  // Buttons at (W − 280) / 8 steps: exit at 5, the tools from 50, undo at 275.
  EXPECT_EQ(bar->exitButton()->frame().origin.x, 5);
  EXPECT_EQ(bar->toolButton(0)->frame().origin.x, 50);
  EXPECT_EQ(bar->toolButton(4)->frame().origin.x, 230);
  EXPECT_EQ(bar->undoButton()->frame().origin.x, 275);
  // The button is 35 high and centred in the part below the top 22: 22 + (66 - 22 - 35) / 2 =
  // 26.5.
  EXPECT_EQ(bar->undoButton()->frame().origin.y, 22 + (66 - 22 - 35) / 2.0);

  ui.tap(*bar->toolButton(3));
  ASSERT_EQ(recorder->tools.size(), 1u);
  // The delegate gets the bar's own tool object, not a copy.
  EXPECT_EQ(recorder->tools[0], bar->m_note_type());
  EXPECT_EQ(recorder->tools[0]->m_note_type, note_types::kHighlightLine);
  EXPECT_EQ(recorder->tools[0]->m_line_width, 2);
  EXPECT_EQ(recorder->tools[0]->m_note_color, UIColor::colorWithRed(110 / 255.0, 220 / 255.0, 62 / 255.0, 0.5));
  EXPECT_TRUE(bar->toolButton(3)->isSelected());
  EXPECT_FALSE(bar->toolButton(2)->isSelected());

  // Two taps fold the bar and open it again, and each one is reported with the new state.
  ui.tap(*bar->thumbButton());
  ui.tap(*bar->thumbButton());
  EXPECT_EQ(recorder->folds, (std::vector<bool>{true, false}));
  ui.tap(*bar->undoButton());
  EXPECT_EQ(recorder->undos, 1);
  bar->setUndobuttonState(false);
  EXPECT_FALSE(bar->undoButton()->isEnabled());
}

TEST_F(NoteTools, LeavingTheBarTakesDownTheScrollViewItSitsIn) {
  auto scroll = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 568));
  ui.window().addSubview(scroll);
  auto bar = noteToolBar::create(CGRectMake(0, 502, 320, 66));
  bar->setDelegate(recorder);
  // The bar has to sit in the scroll view before done() is called, because it is the parent view
  // that gets removed. The local pointer keeps the scroll view alive for the check afterwards.
  scroll->addSubview(bar);
  bar->done();
  EXPECT_EQ(scroll->superview(), nullptr);
  EXPECT_EQ(recorder->exits, 1);
}

TEST_F(NoteTools, ColourAndWidthBarsMarkAndReportTheirChoice) {
  auto colors = std::make_shared<note_toolbar_color>();
  colors->setM_delegate(recorder);
  ui.window().addSubview(colors->sharedViewHandle());
  UISegmentedControl& segments = *colors->m_color();
  EXPECT_EQ(segments.selectedSegmentIndex(), 0);
  EXPECT_EQ(segments.imageForSegmentAtIndex(0), UIImage::imageNamed(NoteStylePictures::colorImage(0, true)));
  // Setting the index only moves the selection; the event that a touch would raise is sent by hand
  // on the next line. The single 3 in the list shows that the initial segment 0 was not reported.
  segments.setSelectedSegmentIndex(3);
  segments.sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_EQ(recorder->colors, (std::vector<int64_t>{3}));
  EXPECT_EQ(segments.imageForSegmentAtIndex(3), UIImage::imageNamed(NoteStylePictures::colorImage(3, true)));
  // The segment left behind must return to its plain picture, or two colours would look chosen.
  EXPECT_EQ(segments.imageForSegmentAtIndex(0), UIImage::imageNamed(NoteStylePictures::colorImage(0, false)));

  auto widths = std::make_shared<note_toolbar_linewidth>();
  widths->setM_delegate(recorder);
  UIView* widthView = widths->view();
  widthView->setFrame(CGRectMake(0, 100, 222, 36));
  ui.window().addSubview(widths->sharedViewHandle());
  ui.tap(*widths->m_linewidth_wide());
  // Reports count from 0 and the picture names from 1, so the wide button is index 2 but shows
  // size3.
  EXPECT_EQ(recorder->widths, (std::vector<int64_t>{2}));
  EXPECT_TRUE(noteToolsShows(widths->m_linewidth_wide(), "Folivant.bundle/note_line_size3_select.png"));
  EXPECT_TRUE(noteToolsShows(widths->m_linewidth_thin(), "Folivant.bundle/note_line_size1.png"));
  EXPECT_TRUE(noteToolsShows(widths->m_linewidth_default(), "Folivant.bundle/note_line_size2.png"));
}

TEST_F(NoteTools, WidthChoicesFollowTheStrokesKind) {
  // The same choice means different widths by kind: the widest gives 15 for a highlight, while an
  // area keeps 0 whatever is chosen. The names are the labels by which the buttons are found.
  const struct {
    int32_t kind;
    int32_t width;
    int64_t choice;
    int32_t expected;
    const char* name;
  } cases[] = {{note_types::kHighlightLine, 10, 2, 15, "超粗"},
               {note_types::kStraightLine, 2, 0, 1, "纤细"},
               {note_types::kFreeLine, 3, 1, 2, "中常"},
               {note_types::kRectangle, 0, 2, 0, "超粗"}};
  for (const auto& c : cases) {
    auto chooser = std::make_shared<NoteEditChangeWidthViewController>();
    chooser->setDelegate(recorder);
    const note_stroke stroke = noteTestStroke(c.kind, c.width, color_palette::default_color());
    // The stroke holds shared records, so the new width can be read from the local list after the
    // tap.
    chooser->setM_action_array(stroke);
    ui.window().addSubview(chooser->sharedViewHandle());
    ui.tap(*ui.findView(c.name));
    for (const auto& record : stroke) EXPECT_EQ(record->m_types->m_line_width, c.expected) << c.kind;
    EXPECT_TRUE(noteToolsShows(chooser->button(c.choice), NoteStylePictures::widthImage(c.choice, true)));
    // Taken down before the next round, since findView searches by label and the first and last
    // cases tap the same one.
    chooser->view()->removeFromSuperview();
  }
  // The area counts too: its width does not change, but the choice is still reported.
  EXPECT_EQ(recorder->widthReports, 4);
}

TEST_F(NoteTools, TheColourRowMarksThePresentColourOnly) {
  const struct {
    int32_t kind;
    UIColor color;
    int64_t marked;  // -1: nothing marked
  } cases[] = {{note_types::kFreeLine, color_palette::color_at_index(0, 0.8f), 0},
               {note_types::kFreeLine, color_palette::color_at_index(0, 0.5f), -1},
               {note_types::kHighlightLine, color_palette::color_at_index(3, 0.5f), 3},
               {note_types::kStraightLine, UIColor::colorWithRed(1, 0, 0, 0.8), -1}};
  for (const auto& c : cases) {
    auto chooser = std::make_shared<NoteEditChangeColorViewController>();
    chooser->setM_action_array(noteTestStroke(c.kind, 2, c.color));
    // Asking for the view builds it, and the buttons exist only after that.
    chooser->view();
    // No index equals -1, so for the unmarked cases all five buttons must show the plain picture.
    for (int64_t index = 0; index < 5; ++index) {
      EXPECT_TRUE(noteToolsShows(chooser->button(index), NoteStylePictures::colorImage(index, index == c.marked)))
          << c.kind << " " << index;
    }
  }
  // Without a stroke there is no present colour or width; the choosers must still open and leave
  // the buttons checked here unmarked.
  auto empty = std::make_shared<NoteEditChangeColorViewController>();
  empty->view();
  EXPECT_TRUE(noteToolsShows(empty->button(0), NoteStylePictures::colorImage(0, false)));
  auto emptyWidths = std::make_shared<NoteEditChangeWidthViewController>();
  emptyWidths->view();
  EXPECT_TRUE(noteToolsShows(emptyWidths->button(1), NoteStylePictures::widthImage(1, false)));
}

TEST_F(NoteTools, AColourChoiceColoursEveryRecordAtTheKindsAlpha) {
  auto chooser = std::make_shared<NoteEditChangeColorViewController>();
  chooser->setDelegate(recorder);
  const note_stroke band = noteTestStroke(note_types::kHighlightLine, 10, color_palette::color_at_index(0, 0.5f), 2);
  chooser->setM_action_array(band);
  ui.window().addSubview(chooser->sharedViewHandle());
  EXPECT_EQ(chooser->button(1)->frame().origin.x, 56);
  // Tapped twice on purpose: choosing the colour that is already set is reported again. The label
  // belongs to palette entry 3.
  ui.tap(*ui.findView("蓝色"));
  ui.tap(*ui.findView("蓝色"));
  EXPECT_EQ(recorder->colorReports, 2);
  // All records of the stroke must change, each having its own tool. The alpha stays at the 0.5 of
  // a highlight and does not become the 0.8 of a line.
  for (const auto& record : band) EXPECT_EQ(record->m_types->m_note_color, color_palette::color_at_index(3, 0.5f));
  EXPECT_TRUE(noteToolsShows(chooser->button(3), NoteStylePictures::colorImage(3, true)));
  EXPECT_TRUE(noteToolsShows(chooser->button(0), NoteStylePictures::colorImage(0, false)));
}

}  // namespace note_tools_test

namespace note_tools_test {

// The note tools over a page: the edit popover's colour and width rows for a
// selected highlight band, the colour and width bars, and the note bar at the foot.
TEST_F(NoteTools, Screenshot) {
  UIView& root = ui.window();
  root.setBackgroundColor(UIColor::colorWithRGB255(250, 247, 240));
  const char* lines[] = {"第三章　清江县志的源流", "清江旧有县志三种，皆成于明清之际，",
                         "其体例略同，而详略互异。今以道光本为", "底本，参校乾隆、同治二本，录其异同，",
                         "附于各卷之末，以备检阅。"};
  // The first text is the heading and gets the larger font. The rows are 30 apart, starting at 40.
  for (size_t i = 0; i < 5; ++i) {
    auto line = std::make_shared<UILabel>(CGRectMake(28, 40 + 30.0 * i, 270, 24));
    line->setText(lines[i]);
    line->setFont(getDefaultFontWithSize(i == 0 ? 17 : 15));
    line->setTextColor(UIColor::colorWithRGB255(50, 46, 40));
    line->setBackgroundColor(std::nullopt);
    root.addSubview(line);
  }
  // The third text line starts at 40 + 2 * 30 = 100, so the band covers it. It is added after the
  // labels and lies over them, which is why its colour has to be half transparent.
  auto band = std::make_shared<UIView>(CGRectMake(26, 101, 250, 22));
  band->setBackgroundColor(color_palette::color_at_index(3, 0.5f));
  root.addSubview(band);

  auto popover = std::make_shared<UIView>(CGRectMake(20, 150, 280, 150));
  popover->setBackgroundColor(UIColor::whiteColor());
  popover->layer().setCornerRadius(8);
  popover->layer().setShadowOpacity(0.25);
  popover->layer().setShadowRadius(6);
  root.addSubview(popover);
  // Shared by both choosers. Palette entry 3 at 0.5 and width 10 lead to the marks on colour 3 and
  // width 1 that are checked at the end.
  const note_stroke stroke = noteTestStroke(note_types::kHighlightLine, 10, color_palette::color_at_index(3, 0.5f), 2);
  auto colors = std::make_shared<NoteEditChangeColorViewController>();
  colors->setM_action_array(stroke);
  // The colour row takes 80 and the width row 70, which together fill the popover's height of 150.
  colors->view()->setFrame(CGRectMake(0, 0, 280, 80));
  popover->addSubview(colors->sharedViewHandle());
  auto widths = std::make_shared<NoteEditChangeWidthViewController>();
  widths->setM_action_array(stroke);
  widths->view()->setFrame(CGRectMake(0, 80, 280, 70));
  popover->addSubview(widths->sharedViewHandle());

  auto colorBar = std::make_shared<note_toolbar_color>();
  colorBar->view()->setFrame(CGRectMake(35, 330, 250, 43));
  colorBar->view()->setBackgroundColor(UIColor::whiteColor());
  colorBar->view()->layer().setCornerRadius(6);
  root.addSubview(colorBar->sharedViewHandle());
  auto widthBar = std::make_shared<note_toolbar_linewidth>();
  widthBar->view()->setFrame(CGRectMake(49, 390, 222, 36));
  widthBar->view()->setBackgroundColor(UIColor::whiteColor());
  widthBar->view()->layer().setCornerRadius(6);
  root.addSubview(widthBar->sharedViewHandle());
  // A tap marks the middle width for the picture. No delegate is set here, so the bars must work
  // without one.
  ui.tap(*widthBar->m_linewidth_default());

  auto bar = noteToolBar::create(CGRectMake(0, 502, 320, 66));
  root.addSubview(bar);
  // Lets time pass before the picture is taken, so that it does not catch the views halfway
  // through a change.
  ui.advance(0.3);
  // These checks do not stop the case, so the picture is still written when a mark is wrong and
  // can be used to see why.
  EXPECT_TRUE(noteToolsShows(colors->button(3), NoteStylePictures::colorImage(3, true)));
  EXPECT_TRUE(noteToolsShows(widths->button(1), NoteStylePictures::widthImage(1, true)));
  ASSERT_TRUE(ui.screenshot(screenshotPath("note-tools.png")));
}

}  // namespace note_tools_test
