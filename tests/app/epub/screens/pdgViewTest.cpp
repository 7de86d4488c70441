/*
 * Puts a page view into a test window 320 points wide, plays injected touches on it and checks
 * what its delegate, note layer, labels and bitmaps have become. Most tests call show() to build
 * the page from the shared book and install() to give it a picture, then tap, hold or drag. Time
 * moves only as the driver is advanced, while bitmaps and the long-press check are awaited on the
 * main run loop. The delegate writes down what it is told, so the order of the entries can be
 * checked as well as their number.
 */
#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/epub/screens/PageStickyNotes.h"
#include "app/epub/screens/pdgView.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/screens/note_view.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_paper_icon_view.h"
#include "platform/core/DispatchQueue.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "app/widgets/PopoverController.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// Keeps each callback in the order it came. For a note change only the page number is kept, so the
// note content has to be checked on the page itself.
class PageTaps : public pdgViewDelegate {
 public:
  void touch_middle_field() override { taps.push_back("middle"); }
  void touch_left_field() override { taps.push_back("left"); }
  void touch_right_field() override { taps.push_back("right"); }
  void refreshPage(int64_t page) override { refreshed.push_back(page); }
  void note_page_change(int64_t page, const std::shared_ptr<note_page>&) override { changes.push_back(page); }
  std::vector<std::string> taps;
  std::vector<int64_t> refreshed;
  std::vector<int64_t> changes;
};

class PdgViewTest : public ::testing::Test {
 protected:
  // Sets the book up before the page is made and again on each call, so a test that altered the
  // page count gets 12 back on the next show().
  std::shared_ptr<pdgView> show(int32_t type = book_info::kTypePageFolder) {
    pdgView::g_screen_width = 320;
    book->m_n_bookType = type;
    book->m_n_pages = 12;
    book->m_n_current_page = 4;
    book->m_book_name = "春江小记";
    auto page = pdgView::create(UIImage::imageWithPixelSize(600, 800), CGSizeMake(320, 568));
    page->setDelegate(taps);
    page->setM_book_info(book);
    // The index is 5 while the book's current page is 4. The two differ so that a test can tell
    // which one was used: the label reads "5/12", but moving a note reports page 4.
    page->setM_index(5);
    page->setM_note_page(std::make_shared<note_page>());
    ui.window().setRootViewController(page);
    ui.advance(0.01);
    return page;
  }

  // The bitmap shown and the note layer over it.
  void install(pdgView& page) {
    // The bitmap reaches the content view later through the main run loop, hence the wait before
    // any touch. ASSERT_TRUE needs a void function, and its failure leaves only install(), not the
    // test that called it.
    page.resetImage(UIImage::imageWithPixelSize(640, 1136), false);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return page.m_content_view().image() != nullptr; }));
    ui.advance(0.01);
  }

  std::shared_ptr<note_notepaper> note(CGPoint at, const std::string& text) {
    auto paper = std::make_shared<note_notepaper>();
    paper->m_note_shape_id = base_note_object::kNotePaper;
    paper->m_start_point = at;
    paper->m_text = text;
    return paper;
  }

  // A finger held on the point; the check's thread is waited for before time moves.
  void hold(pdgView& page, CGPoint point, double seconds) {
    auto& fingers = UITouchInjector::shared();
    const int id = fingers.touchDown(point);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return page.stickyNotes().isCheckingLongPress(); }, 3)) << point.x;
    ui.advance(seconds);
    // The finger stays down for the whole advance, so `seconds` is the length of the press: 0.4
    // ends as a tap and 0.6 as a long press. The time after lifting lets the outcome appear before
    // the caller looks.
    fingers.touchUp(id, point);
    ui.advance(0.3);
  }

  UIDriver ui;
  std::shared_ptr<book_info> book = std::make_shared<book_info>();
  std::shared_ptr<PageTaps> taps = std::make_shared<PageTaps>();
};

TEST_F(PdgViewTest, TapsFallIntoTheLeftMiddleAndRightZones) {
  auto page = show();
  install(*page);
  // The points sit in pairs on both sides of each border: 53 is left and 54 middle, 265 is middle
  // and 266 right. On 320 points that leaves 54 at either edge for turning pages.
  for (CGFloat x : {10.0, 53.0, 54.0, 265.0, 266.0, 310.0}) {
    ui.tap(CGPointMake(x, 300));
    ui.advance(0.5);
  }
  EXPECT_EQ(taps->taps, (std::vector<std::string>{"left", "left", "middle", "middle", "right", "right"}));

  taps->taps.clear();
  ui.doubleTap(CGPointMake(160, 300));
  ui.advance(0.5);
  EXPECT_EQ(taps->taps, (std::vector<std::string>{"middle"})) << "the second tap of a double tap is no page tap";

  taps->taps.clear();
  auto first = std::make_shared<UITouch>();
  auto second = std::make_shared<UITouch>();
  first->setTapCount(1);
  second->setTapCount(1);
  // The touches are handed to the page directly, which fixes how many fingers end together. One
  // finger adds an entry and two add none, so the list stays at 1.
  page->touchesEnded({first}, nullptr);
  page->touchesEnded({first, second}, nullptr);
  EXPECT_EQ(taps->taps.size(), 1u) << "a two-finger tap is no page tap";

  taps->taps.clear();
  page->set_note_enabled(true);
  ui.tap(CGPointMake(160, 300));
  ui.advance(0.5);
  EXPECT_TRUE(taps->taps.empty()) << "taps draw notes while note editing is on";
}

TEST_F(PdgViewTest, DeletingAStickyNoteRenumbersTheOthers) {
  auto page = show();
  install(*page);
  // All three notes lie on the same point, so only the order in which they were added tells them
  // apart.
  for (const char* text : {"一", "二", "三"}) page->stickyNotes().new_notepaper(note(CGPointMake(100, 150), text));
  ASSERT_EQ(page->stickyNotes().m_icon_view_array().size(), 3u);
  // Icon ids count from 1 and the array from 0, so id 2 goes with element 1. After the deletion
  // the third note moves from id 3 to id 2, which keeps id = position + 1.
  page->stickyNotes().modify_exists_note(2, page->stickyNotes().m_icon_view_array()[1]->m_note_paper(), PageStickyNotes::kDeleteNote);
  const auto& icons = page->stickyNotes().m_icon_view_array();
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->m_icon_id(), 1);
  EXPECT_EQ(icons[1]->m_icon_id(), 2);
  EXPECT_EQ(icons[0]->m_note_paper()->m_text, "一");
  EXPECT_EQ(icons[1]->m_note_paper()->m_text, "三");
  // With only ids 1 and 2 left, id 7 must change nothing, even though no paper comes with it.
  page->stickyNotes().modify_exists_note(7, nullptr, PageStickyNotes::kDeleteNote);
  EXPECT_EQ(page->stickyNotes().m_icon_view_array().size(), 2u) << "an id outside the icons is ignored";
}

TEST_F(PdgViewTest, HoldingAnIconOpensTheEditPopoverOnlyInNoteMode) {
  auto page = show();
  install(*page);
  page->stickyNotes().new_notepaper(note(CGPointMake(160, 200), "便笺"));
  hold(*page, CGPointMake(160, 200), 0.6);
  EXPECT_EQ(page->stickyNotes().action_list_controller(), nullptr) << "note editing is off";
  EXPECT_NE(page->stickyNotes().m_note_paper_content_view().superview(), nullptr) << "a tap on an icon opens its note";
  // Takes the opened note away again, so that the later checks of its superview start from a
  // closed one.
  page->stickyNotes().note_paper_content_show(false, "");

  page->set_note_enabled(true);
  // The finger is down for a full second, longer than a long press needs, so it is the movement
  // that rules the popover out. The icon ends at (200, 260), where the next holds aim.
  ui.drag(CGPointMake(160, 200), CGPointMake(200, 260), 1.0, 10);
  ui.advance(0.3);
  EXPECT_EQ(page->stickyNotes().action_list_controller(), nullptr) << "a moved icon never opens it";

  hold(*page, CGPointMake(200, 260), 0.4);
  EXPECT_EQ(page->stickyNotes().action_list_controller(), nullptr) << "0.4 s is a tap";
  // The short hold may have opened the note as a tap does. Unless it is closed here, the null
  // superview expected below would not speak for the long press alone.
  page->stickyNotes().note_paper_content_show(false, "");
  hold(*page, CGPointMake(200, 260), 0.6);
  ASSERT_NE(page->stickyNotes().action_list_controller(), nullptr);
  EXPECT_EQ(page->stickyNotes().m_note_paper_content_view().superview(), nullptr) << "a long press opens no editor";

  // Reports the popover's choice straight to the note layer instead of tapping an entry, so this
  // checks what the choice does and not how the popover is laid out.
  page->stickyNotes().annotationDidChanged(NoteEditActions::kClearAction, NoteEditActions::kEditNotePaper);
  ui.advance(0.5);
  EXPECT_TRUE(page->stickyNotes().m_icon_view_array().empty()) << "the popover's clear deletes the note";
}

TEST_F(PdgViewTest, IconsStayInsideTheDragLimits) {
  auto page = show();
  install(*page);
  page->set_note_enabled(true);
  page->stickyNotes().new_notepaper(note(CGPointMake(160, 200), "便笺"));
  // The empty block returns once the saves queued before it have run, and the short advance lets
  // the main loop deliver their result. Without both, the list of changes could still be empty.
  note_view::saveQueue().sync([] {});
  ui.advance(0.01);
  EXPECT_EQ(taps->changes, (std::vector<int64_t>{0})) << "the note layer saves the added note as its page";
  auto icon = page->stickyNotes().m_icon_view_array().front();
  ui.drag(CGPointMake(160, 200), CGPointMake(160, 240), 0.3, 8);
  ui.advance(0.3);
  EXPECT_EQ(icon->center(), CGPointMake(160, 240));
  EXPECT_EQ(taps->changes, (std::vector<int64_t>{0, 4})) << "a moved note is a change of the current page";
  // Moving changes the stored note in place: a second entry here would mean the drag had added a
  // copy.
  EXPECT_EQ(page->m_note_page()->m_notes_array.size(), 1u);

  // The finger covers 220 points in 22 moves, 10 at a time, and aims beyond the upper limit of 35.
  // The icon may halt up to 15 points short of it, which leaves room for one such move.
  ui.drag(CGPointMake(160, 240), CGPointMake(160, 20), 0.3, 22);
  ui.advance(0.3);
  EXPECT_GT(icon->center().y, 35);
  EXPECT_LE(icon->center().y, 50);

  // The same check at the bottom, where the limit is 568 - 103 = 465. The icon has to stop from
  // 450 up to but not including 465, although the finger goes on to 540.
  ui.drag(icon->center(), CGPointMake(160, 540), 0.5, 50);
  ui.advance(0.3);
  EXPECT_LT(icon->center().y, 568 - 103);
  EXPECT_GE(icon->center().y, 568 - 103 - 15);
}

TEST_F(PdgViewTest, TextBooksShowTitleAndPageLabel) {
  book->m_n_pages = 12;
  auto page = show(book_info::kTypeEpub);
  ASSERT_NE(page->m_page_label(), nullptr);
  EXPECT_EQ(page->m_page_label()->text(), "5/12");
  EXPECT_FALSE(page->m_page_label()->isHidden());
  EXPECT_EQ(page->m_title_label()->text(), "春江小记");

  book->m_n_pages = pdgView::kUnknownPageCount;
  auto unknown = pdgView::create(nullptr, CGSizeMake(320, 568));
  unknown->setM_book_info(book);
  unknown->setM_index(8);
  // This page never enters the window, so its view is loaded by hand before the labels are read.
  // With an unknown count the text is the bare index, and the label stays hidden.
  unknown->loadViewIfNeeded();
  EXPECT_EQ(unknown->m_page_label()->text(), "8");
  EXPECT_TRUE(unknown->m_page_label()->isHidden());

  auto picture = show(book_info::kTypePageFolder);
  EXPECT_EQ(picture->m_page_label(), nullptr);
}

TEST_F(PdgViewTest, ScaledBitmapsFollowTheScreenScale) {
  auto page = pdgView::create(nullptr, CGSizeMake(300, 400));
  page->setM_book_info(book);
  ui.window().setRootViewController(page);
  ui.advance(0.01);
  EXPECT_TRUE(page->m_active_view().isAnimating());
  // Asking for scaling fits the bitmap to the page at two pixels a point: 300 by 400 points give
  // 600 by 800 pixels out of 1200 by 1600. The spinner, running since the page opened without a
  // picture, has to stop as well.
  page->resetImage(UIImage::imageWithPixelSize(1200, 1600), true);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->m_content_view().image() != nullptr; }));
  ASSERT_NE(page->m_scaled_image(), nullptr);
  EXPECT_EQ(page->m_scaled_image()->pixelWidth(), 600);
  EXPECT_EQ(page->m_scaled_image()->pixelHeight(), 800);
  EXPECT_FALSE(page->m_active_view().isAnimating());
  EXPECT_TRUE(page->refreshView().isHidden());

  // A null bitmap counts as a failed load and brings up the reload box, which goes as soon as its
  // button is tapped.
  page->resetImage(nullptr, false);
  EXPECT_FALSE(page->refreshView().isHidden()) << "no bitmap, the reload box";
  ui.tap(*ui.findView("重新加载"));
  EXPECT_TRUE(page->refreshView().isHidden());
}

}  // namespace
