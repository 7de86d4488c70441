/*
 * Drives note layers in a simulated window with injected touches and checks the strokes they hold,
 * what they redraw and the pages they save. The fixture builds a layer from a shared tool object
 * and hands it a recording page as delegate, which collects the saved pages and undo states. Saves
 * travel over note_view::saveQueue(), so a test has to call settle() before it reads host->pages,
 * also when it expects nothing there. The tests work through drawing, selection and sticky notes,
 * sometimes by touch and sometimes by calling the view's parts directly.
 */
#include "app/pagenotes/screens/note_view.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagenotes/screens/NoteEditActionViewController.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_paper_icon_view.h"
#include "app/pagenotes/screens/note_types.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/pagenotes/screens/NoteTestStrokes.h"
#include "tests/support/UIDriver.h"

namespace note_view_test {

// The page under the note layer: every saved page record and undo state, in order.
class RecordingPage : public note_delegate {
 public:
  // Keeps the pointer, not a copy of the record. A test that compares an earlier save with a later
  // one therefore relies on the view handing over a separate note_page for each.
  void note_page_change(int64_t page, const std::shared_ptr<note_page>& info) override {
    pages.emplace_back(page, info);
  }
  void note_undobutton_state_changed(bool enabled) override { undo.push_back(enabled); }

  std::vector<std::pair<int64_t, std::shared_ptr<note_page>>> pages;
  std::vector<bool> undo;
};

// All layers of one test share `tool`, `host` and `book`. Calling layer() again changes the same
// tool object, so a test that loops over kinds removes the old view before it builds the next.
class NoteViewTest : public ::testing::Test {
 protected:
  explicit NoteViewTest(const DeviceProfile& device = DeviceProfile::iPhone5S()) : ui(device) {}

  // A note layer over the window at `frame` with the tool of `kind`.
  std::shared_ptr<note_view> layer(int32_t kind, CGRect frame = CGRectMake(0, 0, 320, 568),
                                   std::shared_ptr<note_page> page = nullptr) {
    tool->setM_note_type(kind);
    tool->setM_line_width(2);
    tool->setM_note_color(color_palette::colorForKind(0, kind));
    // The last argument is the page number: pageWith() uses the same 7, and the drawing tests
    // expect 7 back as the first value of a saved page.
    auto view = note_view::create(frame, host, book, std::move(page), tool, 7);
    ui.window().addSubview(view);
    made.push_back(view);
    view->setM_bNote_enabled(true);
    view->layoutIfNeeded();
    return view;
  }

  // A finger from `from` to `to` in `steps` moves.
  void stroke(CGPoint from, CGPoint to, int steps = 4) {
    auto& fingers = UITouchInjector::shared();
    const int id = fingers.touchDown(from);
    for (int i = 1; i <= steps; ++i) {
      // The last move lands exactly on `to`: with 4 steps from x = 100 to 200 the finger passes
      // 125, 150, 175 and 200, and is then lifted where it already is.
      const CGFloat f = static_cast<CGFloat>(i) / steps;
      fingers.touchMove(id, CGPointMake(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
      ui.advance(0.02);
    }
    fingers.touchUp(id, to);
    ui.advance(0.05);
  }

  // A finger held still at `point` for `seconds` (the long-press check sees it).
  int press(const note_view& view, CGPoint point, double seconds) {
    // The finger is still down on return, so the caller must lift the returned id. The wait comes
    // before the clock is advanced because `seconds` should count against a check that is already
    // running. EXPECT is used since gtest's ASSERT macros can't stand in a function that returns a
    // value.
    auto& fingers = UITouchInjector::shared();
    const int id = fingers.touchDown(point);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return view.isCheckingTouchTime(); }, 3)) << point.x;
    ui.advance(seconds);
    RunLoop::main().runFor(0.05);
    return id;
  }

  // Every save queued so far has reached the page.
  void settle() {
    // The empty block queues up behind the saves asked for earlier, so sync() returns after they
    // have run. Calling this while a test still blocks the queue would hang.
    note_view::saveQueue().sync([] {});
    ui.advance(0.01);
  }

  // Builds the page a layer starts from. Null entries are not expected in `shapes`, and the order
  // given here becomes the stroke index used by m_edit_index() and the hit test.
  static std::shared_ptr<note_page> pageWith(std::vector<std::shared_ptr<base_note_object>> shapes) {
    auto page = std::make_shared<note_page>();
    page->m_page_num = 7;
    page->m_notes_array = std::move(shapes);
    return page;
  }
  template <class Shape>
  static std::shared_ptr<Shape> shape(int32_t kind, CGPoint start, CGSize size) {
    // The template type and `kind` are set independently, so the caller must keep them in step: in
    // this file 2 goes with note_straightline, 3 with note_freeline, 4 with note_highlight_line
    // and 5 with note_rectangle. `size` is an extent, not an end point: start {40, 60} with size
    // {100, 0} is a line ending at (140, 60).
    auto s = std::make_shared<Shape>();
    s->m_note_shape_id = kind;
    s->m_pen_width = 2;
    s->m_color = 255;
    s->m_start_point = start;
    s->m_shape_size = size;
    return s;
  }

  void TearDown() override {
    // Takes every layer out, including those a test has removed already, then lets timed work run
    // off and drains the queue, so that no save is still on its way when the members are
    // destroyed.
    for (const auto& view : made) view->removeFromSuperview();
    ui.advance(0.5);
    settle();
  }

  UIDriver ui;
  std::shared_ptr<book_info> book = std::make_shared<book_info>();
  std::shared_ptr<note_types> tool = std::make_shared<note_types>();
  std::shared_ptr<RecordingPage> host = std::make_shared<RecordingPage>();
  // Keeps the layers alive until the fixture goes, even when the test's own pointer is gone after
  // a loop pass. As the last member it is destroyed first, while `host`, `tool` and `ui` still
  // exist.
  std::vector<std::shared_ptr<note_view>> made;
};

// Same helpers on an iPad profile, for the tests in which the layer is scaled against the base
// page.
class NoteViewTabletTest : public NoteViewTest {
 protected:
  NoteViewTabletTest() : NoteViewTest(DeviceProfile::iPad()) {}
};

// ---------------------------------------------------------------- drawing

TEST_F(NoteViewTest, ATapLeavesAnInvisibleStrokeThatTheFirstUndoRemoves) {
  // A tap leaves a stroke with a single record. It isn't saved, yet it counts for undo, and taking
  // it back does save: the page arrives once, with no notes.
  auto view = layer(note_types::kFreeLine);
  ui.tap(CGPointMake(100, 100));
  settle();
  ASSERT_EQ(view->strokes().size(), 1u);
  EXPECT_EQ(view->strokes()[0].size(), 1u);
  EXPECT_TRUE(host->pages.empty()) << "a tap is no stroke and saves nothing";
  EXPECT_TRUE(view->can_undo());
  EXPECT_TRUE(view->undo());
  settle();
  EXPECT_TRUE(view->strokes().empty());
  ASSERT_EQ(host->pages.size(), 1u);
  EXPECT_TRUE(host->pages[0].second->m_notes_array.empty());
  // The undo is the sole source of a state change here. can_undo() was already true after the tap,
  // but the page was not told so.
  EXPECT_EQ(host->undo, (std::vector<bool>{false}));
  EXPECT_FALSE(view->undo());
}

TEST_F(NoteViewTest, FinishedStrokesAreSnappedAndOrderedBeforeTheyAreSaved) {
  // `from` and `to` are the finger's path; `first` and `last` are the points the stroke should
  // hold once it is finished.
  struct Case {
    const char* what;
    int32_t kind;
    CGPoint from, to, first, last;
  };
  // The longer direction wins and the other coordinate is taken from the start: (100, 100) to
  // (200, 130) is 100 across and 30 down, so the end becomes (200, 100). Ordering comes after
  // snapping: (200, 100) to (100, 110) first becomes flat at y = 100 and then has its ends
  // swapped, so the left one leads.
  const Case cases[] = {
      {"line, more across than down: horizontal", note_types::kStraightLine, {100, 100}, {200, 130}, {100, 100}, {200, 100}},
      {"line, more down than across: vertical", note_types::kStraightLine, {100, 100}, {130, 200}, {100, 100}, {100, 200}},
      {"line, a tie: vertical", note_types::kStraightLine, {100, 100}, {150, 150}, {100, 100}, {100, 150}},
      {"line drawn leftwards: left end first", note_types::kStraightLine, {200, 100}, {100, 110}, {100, 100}, {200, 100}},
      {"area from bottom-right: top-left first", note_types::kRectangle, {200, 300}, {100, 200}, {100, 200}, {200, 300}},
      {"band leftwards: left end first, start's y", note_types::kHighlightLine, {250, 120}, {100, 140}, {100, 120}, {250, 120}},
      {"almost horizontal band", note_types::kHighlightLine, {60, 400}, {220, 404}, {60, 400}, {220, 400}},
  };
  for (const Case& c : cases) {
    host->pages.clear();
    auto view = layer(c.kind);
    stroke(c.from, c.to);
    settle();
    ASSERT_EQ(view->strokes().size(), 1u) << c.what;
    const note_stroke& s = view->strokes()[0];
    // Four moves still leave two records, because these kinds hold just a start and an end, unlike
    // a free line, which collects points.
    ASSERT_EQ(s.size(), 2u) << c.what;
    EXPECT_EQ(s.front()->m_point, c.first) << c.what;
    EXPECT_EQ(s.back()->m_point, c.last) << c.what;
    ASSERT_EQ(host->pages.size(), 1u) << c.what;
    EXPECT_EQ(host->pages[0].first, 7);
    ASSERT_EQ(host->pages[0].second->m_notes_array.size(), 1u) << c.what;
    EXPECT_EQ(host->pages[0].second->m_notes_array[0]->m_start_point, c.first) << c.what;
    // With the old layer gone, the next case's finger meets a single layer.
    view->removeFromSuperview();
  }
}

TEST_F(NoteViewTest, AFreeLineKeepsOnlyPointsBeyondFiveUnitsAndRedrawsTheNewestSegment) {
  auto view = layer(note_types::kFreeLine);
  auto& fingers = UITouchInjector::shared();
  const int id = fingers.touchDown(CGPointMake(100, 100));
  // Clears the redraw asked for by the touch down, so that needsDisplay() below speaks for the
  // next move alone.
  view->displayIfNeeded();
  // The finger is 4 across and 5 down from the start, about 6.4 in a straight line, and still adds
  // no point. The limit therefore applies to each axis separately, and exactly 5 counts as within
  // it.
  fingers.touchMove(id, CGPointMake(104, 105));
  EXPECT_EQ(view->strokes().back().size(), 1u) << "within 5 units: no point";
  EXPECT_FALSE(view->needsDisplay()) << "and nothing redrawn";
  fingers.touchMove(id, CGPointMake(110, 100));
  ASSERT_EQ(view->strokes().back().size(), 2u);
  view->displayIfNeeded();
  // The points (100, 100) and (110, 100) grown by 15 on each side give x from 85 to 125 and y from
  // 85 to 115, hence 40 by 30.
  EXPECT_EQ(view->lastDrawnRect(), CGRectMake(85, 85, 40, 30)) << "the previous point and the finger, 15 around";
  fingers.touchMove(id, CGPointMake(120, 105));
  view->displayIfNeeded();
  // Three points count now, (100, 100), (110, 100) and (120, 105): x runs from 85 to 135 and y
  // from 85 to 120. Starting one point earlier covers the joint where two segments meet.
  EXPECT_EQ(view->lastDrawnRect(), CGRectMake(85, 85, 50, 35)) << "from the point before the previous one";
  fingers.touchUp(id, CGPointMake(130, 110));
  ui.advance(0.05);
  view->displayIfNeeded();
  EXPECT_EQ(view->lastDrawnRect(), view->bounds()) << "a finished stroke redraws the whole page";
  settle();
  ASSERT_EQ(host->pages.size(), 1u);
  const auto* line = dynamic_cast<const note_freeline*>(host->pages[0].second->m_notes_array.at(0).get());
  ASSERT_NE(line, nullptr);
  // The touch down, the two accepted moves and the lift at (130, 110) make four; the move to (104,
  // 105) is missing.
  EXPECT_EQ(line->m_points.size(), 4u);
}

TEST_F(NoteViewTest, StrokesLoadedFromThePageAreNotUndone) {
  auto view = layer(note_types::kStraightLine, CGRectMake(0, 0, 320, 568),
                    pageWith({shape<note_straightline>(2, {40, 60}, {100, 0})}));
  ASSERT_EQ(view->strokes().size(), 1u);
  EXPECT_FALSE(view->can_undo());
  // With nothing drawn since loading, undo() reports false and leaves the loaded stroke in place.
  EXPECT_FALSE(view->undo());
  EXPECT_EQ(view->strokes().size(), 1u);
  stroke({40, 300}, {200, 300});
  EXPECT_TRUE(view->undo());
  EXPECT_FALSE(view->undo());
  settle();
  // Drawing reports true and the undo that uses up the last drawn stroke reports false. The
  // refused second undo adds no entry.
  EXPECT_EQ(host->undo, (std::vector<bool>{true, false}));
  EXPECT_EQ(host->pages.back().second->m_notes_array.size(), 1u);
}

TEST_F(NoteViewTest, SavesConvertACopyTakenWhenTheyWereAsked) {
  auto view = layer(note_types::kSelect, CGRectMake(0, 0, 320, 568),
                    pageWith({shape<note_straightline>(2, {40, 60}, {100, 0})}));
  // Hold the queue so the first save waits while the stroke moves on.
  DispatchSemaphore gate(0);
  // With this block at the head of the queue, both saves below are requested before either can
  // run. Had they read the live stroke when they ran, both pages would show its final place, y =
  // 260, instead of 160 and 260.
  note_view::saveQueue().async([&gate] { gate.wait(); });
  stroke({70, 60}, {70, 160}, 2);
  // The second drag has to start at (70, 160), because the line has already moved there from y =
  // 60.
  stroke({70, 160}, {70, 260}, 2);
  // Must come before settle(), which waits on the same queue and would never return with the gate
  // closed. The block also holds `gate` by reference, so it has to finish before the test ends.
  gate.signal();
  settle();
  ASSERT_EQ(host->pages.size(), 2u);
  EXPECT_EQ(host->pages[0].second->m_notes_array[0]->m_start_point, CGPointMake(40, 160));
  EXPECT_EQ(host->pages[1].second->m_notes_array[0]->m_start_point, CGPointMake(40, 260));
}

TEST_F(NoteViewTabletTest, TheBasePageIs1004PointsHigh) {
  auto page = pageWith({shape<note_rectangle>(5, {100, 200}, {40, 40})});
  auto tall = layer(note_types::kFreeLine, CGRectMake(0, 0, 754, 1004), page);
  // The zoom values are read after this call. A height of 1004 gives 1, and the 502 of the second
  // layer gives 502 / 1004 = 0.5 for zoomIn() and the inverse, 2, for zoomOut().
  tall->get_zoom_type();
  EXPECT_EQ(tall->zoomIn(), 1.0f);
  tall->removeFromSuperview();

  auto view = layer(note_types::kFreeLine, CGRectMake(0, 0, 377, 502), page);
  view->get_zoom_type();
  EXPECT_EQ(view->zoomIn(), 0.5f);
  EXPECT_EQ(view->zoomOut(), 2.0f);
  view->setNeedsDisplay();
  view->displayIfNeeded();
  const auto& image = view->backingImage();
  ASSERT_NE(image, nullptr);
  const double scale = image->scale();
  // Takes a position in view points and multiplies it by the image's scale, since pixelAt() counts
  // pixels.
  auto alphaAt = [&](double x, double y) {
    return image->pixelAt(static_cast<int>(x * scale), static_cast<int>(y * scale)).a;
  };
  // The 40 by 40 area at (100, 200) shrinks to 20 by 20 at (50, 100), so (60, 110) is its middle
  // and (45, 95) lies outside. The point (110, 210) would be painted if the area were drawn
  // unscaled.
  EXPECT_GT(alphaAt(60, 110), 0) << "(100, 200) is drawn at (50, 100)";
  EXPECT_EQ(alphaAt(45, 95), 0);
  EXPECT_EQ(alphaAt(110, 210), 0);
  view->set_note_view_screen_mode(1);
  view->setM_screen_mode(1);
  view->get_zoom_type();
  EXPECT_EQ(view->zoomIn(), 1.0f) << "screen mode 1 turns scaling off";
}

// ---------------------------------------------------------------- selection

TEST_F(NoteViewTest, ALongPressLiftsTheFirstDrawnOfOverlappingStrokes) {
  auto view = layer(note_types::kFreeLine, CGRectMake(0, 0, 320, 568),
                    pageWith({shape<note_straightline>(2, {50, 200}, {200, 0}),
                              shape<note_straightline>(2, {150, 100}, {0, 200})}));
  // The horizontal line from (50, 200) to (250, 200) and the vertical one from (150, 100) to (150,
  // 300) cross at this point, so both are hit and the lower index decides.
  const int id = press(*view, CGPointMake(150, 200), 0.7);
  EXPECT_EQ(view->editing().m_edit_index(), 0);
  EXPECT_TRUE(view->strokes()[0].front()->m_edit);
  EXPECT_EQ(view->strokes().size(), 2u) << "the touch's own one-record stroke goes again";
  EXPECT_EQ(view->editing().m_note_edit_view()->superview(), view.get());
  ASSERT_NE(view->editing().action_list_controller(), nullptr);
  EXPECT_TRUE(view->editing().action_list_controller()->isPopoverVisible());
  UITouchInjector::shared().touchUp(id, CGPointMake(150, 200));
  ui.advance(0.1);
  settle();
  EXPECT_TRUE(host->pages.empty()) << "lifting saves nothing";
}

TEST_F(NoteViewTest, TheHitTestMeasuresEachKindItsOwnWay) {
  auto freeLine = [](std::vector<CGPoint> points) {
    // The first point is read before `points` is moved into the shape. The size stays zero because
    // a free line is described by its points.
    auto s = shape<note_freeline>(3, points.front(), {0, 0});
    s->m_points = std::move(points);
    return s;
  };
  struct Case {
    const char* what;
    std::shared_ptr<base_note_object> note;
    CGPoint at;
    bool hit;
  };
  // The limit is 11 and excludes 11 itself. For a free line the segments count, not just the
  // points: (22, 109) is more than 18 from both (0, 100) and (40, 100), but 9 from the line
  // between them. With points 4 apart the ends differ: 10 to the right of the last point hits,
  // while 8 to the left of the first one misses.
  const Case cases[] = {
      {"line at 10.99", shape<note_straightline>(2, {100, 100}, {100, 0}), {150, 110.99}, true},
      {"line at 11", shape<note_straightline>(2, {100, 100}, {100, 0}), {150, 111}, false},
      {"line beyond its end", shape<note_straightline>(2, {100, 100}, {100, 0}), {215, 100}, false},
      {"area inside its corner", shape<note_rectangle>(5, {100, 100}, {100, 100}), {100, 100}, true},
      {"area just outside", shape<note_rectangle>(5, {100, 100}, {100, 100}), {99, 150}, false},
      {"band 10 beyond its end", shape<note_highlight_line>(4, {100, 100}, {100, 0}), {210, 110}, true},
      {"band 11 beyond its end", shape<note_highlight_line>(4, {100, 100}, {100, 0}), {211, 100}, false},
      {"free line between points 40 apart", freeLine({{0, 100}, {40, 100}, {80, 100}}), {22, 109}, true},
      {"free line 11 beside", freeLine({{0, 100}, {40, 100}, {80, 100}}), {22, 111}, false},
      {"free line 4 apart, near the second point", freeLine({{20, 20}, {24, 20}, {28, 20}}), {38, 20}, true},
      {"free line 4 apart, near only the first", freeLine({{20, 20}, {24, 20}, {28, 20}}), {12, 20}, false},
  };
  for (const Case& c : cases) {
    auto view = layer(note_types::kFreeLine, CGRectMake(0, 0, 320, 568), pageWith({c.note}));
    // Asks for the stroke under a position without any touch. The page holds one stroke, so a hit
    // is index 0; -1 means nothing was hit.
    EXPECT_EQ(view->editing().currentShapeIDWithPoint(c.at), c.hit ? 0 : -1) << c.what;
    view->removeFromSuperview();
  }
}

TEST_F(NoteViewTest, ALiftedStrokeStaysFiftyPointsInside) {
  // A bare overlay with a flat line from (60, 100) to (160, 100), used without a layer or a window
  // since canMove() is plain arithmetic on its points and bounds.
  note_edit_view overlay(CGRectMake(0, 0, 320, 568));
  overlay.setM_shape_array({noteTestPoint(60, 100, 2, 2, UIColor::redColor()),
                            noteTestPoint(160, 100, 2, 2, UIColor::redColor())});
  struct Case {
    CGFloat dx, dy;
    bool allowed;
  };
  // Every offset counts from the line's original place, because asking does not move it. The box
  // need not lie wholly inside the margin: -20 puts the line from x = 40 to 140 and is allowed.
  // Downwards, 417 gives y = 517, and 517 + 50 = 567 still fits under 568.
  const Case cases[] = {
      {-9, 0, true},     // starts 51 in
      {-10, 0, false},   // starts exactly 50 in
      {-20, 0, true},    // straddles the 50-point line
      {-110, 0, false},  // ends exactly 50 in
      {110, 0, true},    // starts 170 in, 50 + 170 < 320
      {260, 0, false},   // starts 320 - 50 before the far edge... and beyond
      {0, -50, false},   // a flat box exactly 50 from the top
      {0, 417, true},
      {0, 418, false},   // 518 + 50 is the view's height
  };
  for (const Case& c : cases)
    EXPECT_EQ(overlay.canMove(CGPointMake(c.dx, c.dy)), c.allowed) << c.dx << ", " << c.dy;
}

TEST_F(NoteViewTest, DraggingALiftedStrokeSavesOnceAtTheTapAndTheClearButtonSavesAtOnce) {
  auto view = layer(note_types::kFreeLine, CGRectMake(0, 0, 320, 568),
                    pageWith({shape<note_straightline>(2, {60, 200}, {100, 0}),
                              shape<note_straightline>(2, {60, 400}, {100, 0})}));
  // press() is evaluated first and leaves the finger down; the lift at the same spot then ends the
  // touch without a drag, and the stroke stays lifted.
  UITouchInjector::shared().touchUp(press(*view, CGPointMake(100, 200), 0.7), CGPointMake(100, 200));
  ui.advance(0.1);
  ASSERT_EQ(view->editing().m_edit_index(), 0);
  // A drag on the overlay: the stroke follows, 30 points down, nothing saved yet.
  stroke({100, 200}, {100, 230}, 3);
  // Drains the queue before the check for no saves, otherwise a save still waiting would go
  // unnoticed.
  settle();
  EXPECT_EQ(view->strokes()[0].front()->m_point, CGPointMake(60, 230));
  EXPECT_TRUE(host->pages.empty());
  // This tap lands on the line at its new height. It ends the edit: the overlay is taken off the
  // layer, the stroke loses its m_edit mark and the page is saved.
  ui.tap(CGPointMake(140, 230));
  ui.advance(0.3);
  settle();
  ASSERT_EQ(host->pages.size(), 1u) << "the tap puts it down and saves once";
  EXPECT_EQ(host->pages[0].second->m_notes_array[0]->m_start_point, CGPointMake(60, 230));
  EXPECT_EQ(view->editing().m_note_edit_view()->superview(), nullptr);
  EXPECT_FALSE(view->strokes()[0].front()->m_edit);

  // The second line, lifted and cleared.
  UITouchInjector::shared().touchUp(press(*view, CGPointMake(100, 400), 0.7), CGPointMake(100, 400));
  ui.advance(0.1);
  ASSERT_EQ(view->editing().m_edit_index(), 1);
  auto* clear = dynamic_cast<NoteEditActionViewController*>(
      view->editing().action_list_controller()->contentViewController().get());
  ASSERT_NE(clear, nullptr);
  EXPECT_NE(clear->widthController(), nullptr) << "a line's popover has the width row";
  // Clearing needs no closing tap: the stroke is removed and the second save, now with one line,
  // follows straight from the button.
  ui.tap(*clear->clearButton());
  settle();
  ASSERT_EQ(host->pages.size(), 2u);
  EXPECT_EQ(host->pages[1].second->m_notes_array.size(), 1u);
  EXPECT_EQ(view->strokes().size(), 1u);
}

TEST_F(NoteViewTest, TheAreaPopoverHasNoWidthRow) {
  auto view = layer(note_types::kFreeLine, CGRectMake(0, 0, 320, 568),
                    pageWith({shape<note_rectangle>(5, {60, 200}, {100, 80})}));
  UITouchInjector::shared().touchUp(press(*view, CGPointMake(100, 240), 0.7), CGPointMake(100, 240));
  ui.advance(0.1);
  auto* content = dynamic_cast<NoteEditActionViewController*>(
      view->editing().action_list_controller()->contentViewController().get());
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->editType(), NoteEditActionViewController::kEditArea);
  // The missing row shows as a null controller, which is why the line test above expects a
  // non-null one from the same accessor.
  EXPECT_EQ(content->widthController(), nullptr);
  EXPECT_NE(content->colorController(), nullptr);
  EXPECT_EQ(content->view()->bounds().size, CGSizeMake(280, 146));
  // A colour choice changes the stroke, keeps it lifted and saves.
  content->colorController()->color_blue();
  settle();
  ASSERT_EQ(host->pages.size(), 1u);
  // The page stores the colour as an integer, so the expected palette colour goes through the same
  // conversion before the two are compared.
  EXPECT_EQ(host->pages[0].second->m_notes_array[0]->m_color,
            note_xml_controller::uicolor_to_longint(color_palette::colorForKind(3, 5)));
  EXPECT_TRUE(view->strokes()[0].front()->m_edit);
}

TEST_F(NoteViewTabletTest, TheSelectToolMovesByBaseUnits) {
  auto view = layer(note_types::kSelect, CGRectMake(0, 0, 377, 502),
                    pageWith({shape<note_straightline>(2, {100, 100}, {100, 0})}));
  // At half scale the line from (100, 100) to (200, 100) is drawn from (50, 50) to (100, 50), so
  // the finger lands on its middle. Moving it 10 points is worth 10 * 2 = 20 on the base page, and
  // both ends shift by that much.
  stroke({75, 50}, {85, 50}, 1);
  settle();
  EXPECT_EQ(view->strokes()[0].front()->m_point, CGPointMake(120, 100)) << "10 points are 20 base units";
  EXPECT_EQ(view->strokes()[0].back()->m_point, CGPointMake(220, 100));
  ASSERT_EQ(host->pages.size(), 1u);
  // Starts far away from the line, so nothing is picked up, and still a second page arrives.
  stroke({10, 400}, {60, 400}, 1);
  settle();
  EXPECT_EQ(host->pages.size(), 2u) << "the select tool saves whether or not it moved anything";
}

// ---------------------------------------------------------------- sticky notes

TEST_F(NoteViewTest, AStickyNoteClosedEmptyGoesAgain) {
  auto view = layer(note_types::kNotePaper);
  // One tap with this tool places the icon at the finger, opens the editor with empty text and
  // saves the new note.
  ui.tap(CGPointMake(100, 150));
  ASSERT_EQ(view->stickyNotes().m_icon_view_array().size(), 1u);
  EXPECT_EQ(view->stickyNotes().m_icon_view_array()[0]->center(), CGPointMake(100, 150));
  EXPECT_TRUE(view->stickyNotes().annotationTagShow());
  EXPECT_TRUE(view->stickyNotes().m_note_paper_content_view()->isEditing());
  EXPECT_EQ(view->stickyNotes().m_note_paper_content_view()->text(), "");
  // A tap outside the editor just closes it. Since the text is still empty, the note and its icon
  // are removed and a second, empty page is saved.
  ui.tap(CGPointMake(200, 400));
  settle();
  EXPECT_FALSE(view->stickyNotes().annotationTagShow());
  EXPECT_TRUE(view->stickyNotes().m_icon_view_array().empty());
  EXPECT_TRUE(view->strokes().empty()) << "the closing tap draws nothing";
  ASSERT_EQ(host->pages.size(), 2u) << "made, then deleted";
  EXPECT_EQ(host->pages[0].second->m_notes_array.size(), 1u);
  EXPECT_TRUE(host->pages[1].second->m_notes_array.empty());
}

TEST_F(NoteViewTest, ClosingTheEditorKeepsTextAsTypedAndDropsBlankText) {
  struct Case {
    std::string typed;
    bool kept;
  };
  for (const Case& c : {Case{"  leading spaces", true}, Case{" \n \t", false}}) {
    host->pages.clear();
    auto view = layer(note_types::kNotePaper);
    ui.tap(CGPointMake(100, 150));
    // Sets the text directly in the editor; the closing tap then decides whether it is kept.
    // Spaces, line breaks and tabs alone count as blank, but spaces before real text are stored
    // unchanged.
    view->stickyNotes().m_note_paper_content_view()->set_text(c.typed);
    ui.tap(CGPointMake(200, 400));
    settle();
    ASSERT_FALSE(host->pages.empty());
    // The last page is the one to look at, because creating the note has already saved one before
    // any text was entered.
    const auto& notes = host->pages.back().second->m_notes_array;
    ASSERT_EQ(notes.size(), c.kept ? 1u : 0u) << c.typed;
    if (c.kept) {
      EXPECT_EQ(dynamic_cast<const note_notepaper&>(*notes[0]).m_text, c.typed);
    }
    EXPECT_EQ(view->stickyNotes().m_icon_view_array().size(), c.kept ? 1u : 0u);
    view->removeFromSuperview();
  }
}

TEST_F(NoteViewTest, IconTitlesAndNumbersFollowTheNotes) {
  auto view = layer(note_types::kNotePaper);
  // An icon without a note shows the default title. Neither making it nor deleting it again saves
  // a page, as the count of five at the end of the test shows.
  view->stickyNotes().new_note_paper_icon(nullptr);
  EXPECT_EQ(view->stickyNotes().m_icon_view_array()[0]->title(), "新便笺");
  view->stickyNotes().modify_note_paper_icon(1, nullptr, note_view::kDeleteNote);
  for (const char* text : {"abcdefghij", "second", "third"}) {
    auto note = std::make_shared<note_notepaper>();
    note->m_note_shape_id = base_note_object::kNotePaper;
    note->m_text = text;
    note->m_start_point = CGPointMake(100, 100);
    view->stickyNotes().new_notepaper(note);
  }
  // Refers to the live array, so the same name shows the shorter list after the deletion below.
  const auto& icons = view->stickyNotes().m_icon_view_array();
  EXPECT_EQ(icons[0]->title(), "abcdef");
  // Numbers start at 1 while the array starts at 0: number 2 is icons[1], "second". Once it is
  // gone, "third" moves up and must take number 2, or the next change would reach the wrong note.
  view->stickyNotes().modify_exists_note(2, icons[1]->m_note_paper(), note_view::kDeleteNote);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[1]->m_icon_id(), 2) << "the third icon is now the second";
  // Edits a copy, so the new text can reach the stroke only through modify_exists_note() and not
  // through the shared note object.
  auto changed = std::make_shared<note_notepaper>(*icons[1]->m_note_paper());
  changed->m_text = "changed";
  view->stickyNotes().modify_exists_note(2, changed, note_view::kChangeNote);
  EXPECT_EQ(view->strokes()[1].front()->m_text, "changed") << "the edit reaches the second sticky stroke";
  view->stickyNotes().modify_exists_note(9, changed, note_view::kDeleteNote);
  settle();
  EXPECT_EQ(host->pages.size(), 5u) << "three made, one deleted, one changed; number 9 is ignored";
}

TEST_F(NoteViewTest, DraggedIconsStayInsideTheirLimits) {
  // The layer ends 168 points above the window's bottom: its own limit binds.
  auto shortView = layer(note_types::kFreeLine, CGRectMake(0, 0, 320, 400));
  auto note = std::make_shared<note_notepaper>();
  note->m_note_shape_id = base_note_object::kNotePaper;
  note->m_start_point = CGPointMake(100, 200);
  shortView->stickyNotes().new_notepaper(note);
  auto& icon = *shortView->stickyNotes().m_icon_view_array()[0];
  auto& fingers = UITouchInjector::shared();
  struct Step {
    CGFloat y, expected;
  };
  int id = fingers.touchDown(CGPointMake(100, 200));
  // A move past a limit is ignored, not cut back to the limit: going to 30 leaves the icon at 40,
  // although 36 is allowed and reached by the next step. In the same way 386 leaves it at 380.
  for (const Step& s : {Step{40, 40}, Step{30, 40}, Step{36, 36}, Step{380, 380}, Step{386, 380}}) {
    fingers.touchMove(id, CGPointMake(100, s.y));
    EXPECT_EQ(icon.center().y, s.expected) << s.y;
  }
  fingers.touchUp(id, CGPointMake(100, 380));
  ui.advance(0.4);
  settle();
  ASSERT_FALSE(host->pages.empty());
  // The saved position is the last accepted one, recorded after the finger is lifted.
  EXPECT_EQ(host->pages.back().second->m_notes_array[0]->m_start_point, CGPointMake(100, 380));
  shortView->removeFromSuperview();

  // Down to the window's bottom: 103 points above it.
  auto view = layer(note_types::kFreeLine);
  view->stickyNotes().new_notepaper(note);
  auto& low = *view->stickyNotes().m_icon_view_array()[0];
  id = fingers.touchDown(CGPointMake(100, 200));
  // The window is 568 high and 568 - 103 = 465 is already refused, so 464 is the lowest place.
  // Here the window sets the limit; the layer's own edge would allow more.
  for (const Step& s : {Step{464, 464}, Step{465, 464}, Step{520, 464}}) {
    fingers.touchMove(id, CGPointMake(100, s.y));
    EXPECT_EQ(low.center().y, s.expected) << s.y;
  }
  fingers.touchUp(id, CGPointMake(100, 464));
  ui.advance(0.4);
}

TEST_F(NoteViewTest, ALongPressOnAnIconOpensThePopoverAndNeitherMovesNorOpensTheNote) {
  auto view = layer(note_types::kFreeLine);
  auto note = std::make_shared<note_notepaper>();
  note->m_note_shape_id = base_note_object::kNotePaper;
  note->m_text = "便笺";
  note->m_start_point = CGPointMake(100, 200);
  view->stickyNotes().new_notepaper(note);
  const int id = press(*view, CGPointMake(100, 200), 0.7);
  ASSERT_NE(view->stickyNotes().annotationTagPopController(), nullptr);
  EXPECT_TRUE(view->stickyNotes().annotationTagPopController()->isPopoverVisible());
  // The finger that opened the popover goes on to move and lift. Neither may count any more, or
  // the icon would follow to (150, 260) or the editor would open.
  UITouchInjector::shared().touchMove(id, CGPointMake(150, 260));
  UITouchInjector::shared().touchUp(id, CGPointMake(150, 260));
  ui.advance(0.4);
  EXPECT_EQ(view->stickyNotes().m_icon_view_array()[0]->center(), CGPointMake(100, 200));
  EXPECT_FALSE(view->stickyNotes().annotationTagShow());
  auto* content = dynamic_cast<NoteEditActionViewController*>(
      view->stickyNotes().annotationTagPopController()->contentViewController().get());
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->editType(), NoteEditActionViewController::kEditNotePaper);
  EXPECT_EQ(content->colorController(), nullptr);
  // Deletes the note behind the pressed icon, and the page saved afterwards holds no notes.
  ui.tap(*content->clearButton());
  settle();
  EXPECT_TRUE(view->stickyNotes().m_icon_view_array().empty()) << "the popover's clear deletes the note";
  EXPECT_TRUE(host->pages.back().second->m_notes_array.empty());
}

}  // namespace note_view_test
