/*
 * Tests selecting, moving, changing and deleting strokes through NoteStrokeEditing. Its Host is
 * filled with callbacks that lead to plain fields of the fixture, so a case can see both the
 * changed strokes and how often saving, refreshing and ending were asked for. Touches are in view
 * points and strokes in base units, two to a point. A stroke has to be selected before a change
 * has any effect.
 */
#include "app/pagenotes/screens/NoteStrokeEditing.h"

#include <gtest/gtest.h>

#include "app/pagenotes/screens/NoteEditActionViewController.h"
#include "tests/app/pagenotes/screens/NoteTestStrokes.h"

namespace {

// The selection part over a plain list of strokes, with no note layer around it.
class NoteStrokeEditingTest : public ::testing::Test {
 protected:
  NoteStrokeEditingTest() {
    // The lines lie 200 base units apart, so a touch near one cannot be taken for the other.
    strokes.push_back(line(10, 100));
    strokes.push_back(line(10, 300));
  }

  // A straight line from (x, y) to (x + 100, y) in base units.
  static note_stroke line(double x, double y) {
    return {noteTestPoint(x, y, note_types::kStraightLine, 2, UIColor::redColor()),
            noteTestPoint(x + 100, y, note_types::kStraightLine, 2, UIColor::redColor())};
  }

  // The callbacks hold a plain pointer to the fixture, so the result must not outlive it. Without
  // a layer the stroke list is null, not empty.
  std::shared_ptr<NoteStrokeEditing> make(bool withLayer = true) {
    NoteStrokeEditing::Host host;
    host.view = layer;
    host.strokes = [this, withLayer] { return withLayer ? &strokes : nullptr; };
    host.save = [this] { ++saves; };
    host.refreshZoom = [this] { ++refreshes; };
    // Two base units to a point.
    host.zoom = [] { return std::make_pair(0.5f, 2.0f); };
    // Twice the 320 by 568 layer, in keeping with the zoom factors above.
    host.baseSize = [] { return CGSizeMake(640, 1136); };
    host.touchStart = [this] { return start; };
    host.setTouchStart = [this](CGPoint point) { start = point; };
    host.screenMode = [] { return 0; };
    host.editEnded = [this] { ++editsEnded; };
    return NoteStrokeEditing::make(std::move(host), layer->bounds());
  }

  std::shared_ptr<UIView> layer = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  std::vector<note_stroke> strokes;
  CGPoint start = CGPointZero;
  int saves = 0;
  int refreshes = 0;
  int editsEnded = 0;
};

TEST_F(NoteStrokeEditingTest, TheSelectedStrokeMovesChangesAndGoesThroughTheHost) {
  auto editing = make();
  // (40, 152) in the view is (80, 304) in base units: within the line's span from 10 to 110 and 4
  // units below its height of 300.
  EXPECT_EQ(editing->currentShapeIDWithPoint(CGPointMake(40, 152)), 1) << "the second line, in view points";
  EXPECT_EQ(refreshes, 1) << "the factors are refreshed before the hit test";
  EXPECT_EQ(start, CGPointMake(40, 152));

  editing->selectShapeAtTouchStart();
  ASSERT_EQ(editing->m_edit_index(), 1);
  // The move is cut to whole points, (3, -1), then doubled to (6, -2), which takes the start from
  // (10, 300) to (16, 298). Moving does not save; the count is still only 1 after the colour
  // change.
  editing->moveSelectedStroke(CGPointMake(0, 0), CGPointMake(3.7, -1.2));
  EXPECT_EQ(strokes[1].front()->m_point, CGPointMake(16, 298)) << "whole points, times two";
  EXPECT_EQ(strokes[0].front()->m_point, CGPointMake(10, 100)) << "the other stroke stays";

  // The stroke passed in takes the place of the selected one, position included, and is saved at
  // once.
  editing->change_color(line(50, 50));
  EXPECT_EQ(strokes[1].front()->m_point, CGPointMake(50, 50));
  EXPECT_EQ(saves, 1);

  editing->annotationDidChanged(NoteEditActionViewController::kClearAction, 0);
  ASSERT_EQ(strokes.size(), 1u) << "the clear button deletes the selected stroke";
  EXPECT_EQ(strokes[0].front()->m_point, CGPointMake(10, 100));
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(editsEnded, 1);

  editing->change_line_width(line(0, 0));
  EXPECT_EQ(saves, 2) << "no stroke is selected any more";
}

TEST_F(NoteStrokeEditingTest, WithoutItsLayerItFindsNothingAndChangesNothing) {
  auto editing = make(false);
  // This point is (80, 104) in base units and would hit the first line, so -1 comes from the
  // missing list and not from a miss.
  EXPECT_EQ(editing->currentShapeIDWithPoint(CGPointMake(40, 52)), -1);
  editing->selectShapeAtTouchStart();
  editing->moveSelectedStroke(CGPointMake(0, 0), CGPointMake(30, 30));
  editing->change_color(line(0, 0));
  editing->delete_selected_note();
  // Index 0 exists in the fixture's own list, so an unchanged m_edit shows that the call did not
  // get through.
  editing->set_shape_state_edit(0, true);
  EXPECT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].front()->m_point, CGPointMake(10, 100));
  EXPECT_FALSE(strokes[0].front()->m_edit);
  EXPECT_EQ(saves, 0);
}

}  // namespace
