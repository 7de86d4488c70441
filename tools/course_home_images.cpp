// Draws the course homes' pictures into resources/images/ at scale 2: the student
// home's chapter row state icons and refresh button, the cover of the list header,
// the sign-in results, the next arrow and the empty progress bar; the teacher home's
// class-chat bubble, drop-down arrows and add-plan button; the teacher directory's
// top-chapter badge; and the function bar's icons:
//   build/bin/course_home_images <resources folder>
#include <cmath>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::fillVerticalGradient;
using picture_shapes::roundPen;
using picture_shapes::strokeCross;
using picture_shapes::strokePlus;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::drawNested;

// Channels run 0 to 255 while `a` runs 0 to 1. Leaving `a` out gives an opaque colour.
UIColor courseHomeRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A padlock in a disc of `s` points.
void courseHomeLock(CGContext& c, CGFloat s) {
  // The disc goes down first because the shackle and the body are painted on top of it.
  fillDisc(c, courseHomeRgb(190, 194, 199), CGRectMake(0, 0, s, s));
  // The padlock is laid out on a 21-point grid and `k` stretches it to `s`, pen width included. At
  // 21 `k` is 1 and the numbers are plain points; at 42 the 9 by 7 body would become 18 by 14.
  const CGFloat k = s / 21;
  roundPen(c, courseHomeRgb(255, 255, 255), 1.5 * k);
  c.beginPath();
  // Half a circle of radius 3, with its ends at (7.5, 8.5) and (13.5, 8.5) on the grid. The body
  // starts at y 9, so half of the 1.5 pen is enough to bridge the gap and the shackle looks
  // attached.
  c.addArc(10.5 * k, 8.5 * k, 3 * k, M_PI, 2 * M_PI, true);
  c.strokePath();
  fillRoundedRect(c, courseHomeRgb(255, 255, 255), CGRectMake(6 * k, 9 * k, 9 * k, 7 * k), 1.2 * k);
}

// A speech bubble filling a box of w by h.
void courseHomeBubble(CGContext& c, const UIColor& colour, CGFloat w, CGFloat h) {
  // The body stops at 1 + 0.72h to leave room for the tail. For a 24 by 20 box it spans y 1 to
  // 15.4 with a corner radius of 4.4.
  fillRoundedRect(c, colour, CGRectMake(1, 1, w - 2, h * 0.72), h * 0.22);
  // The tail's two upper corners, at 0.66h and 0.7h, lie inside the body, so no seam shows. With h
  // = 20 they are at 13.2 and 14, and the tip reaches 19. The two shapes overlap, so a translucent
  // colour would come out denser there.
  fillPolygon(c, colour, {{w * 0.25, h * 0.66}, {w * 0.22, h - 1}, {w * 0.5, h * 0.7}});
}

}  // namespace

int main(int argc, char** argv) {
  // Without an argument the path is relative to the current directory.
  const std::string folder = argc > 1 ? argv[1] : "resources";
  const UIColor green = courseHomeRgb(123, 159, 49);
  const UIColor white = courseHomeRgb(255, 255, 255);
  const UIColor blue = courseHomeRgb(0, 153, 255);
  const UIColor grey = courseHomeRgb(170, 170, 170);
  const UIColor dark = courseHomeRgb(90, 96, 104);
  // `&=` does not short-circuit, so one failed picture clears `ok` but the remaining ones are
  // still drawn.
  bool ok = true;
  ok &= drawNested(folder, "Course.bundle/myclass_chapter_lock_new", {21, 21},
                   [](CGContext& c) { courseHomeLock(c, 21); });
  ok &= drawNested(folder, "Course.bundle/myclass_chapter_finished_new", {21, 21}, [green, white](CGContext& c) {
    fillDisc(c, green, CGRectMake(0, 0, 21, 21));
    strokeRoundLine(c, white, 2, {{5.5, 10.8}, {9, 14.2}, {15.5, 7.2}});
  });
  // The count of unfinished task points is written over this one.
  ok &= drawNested(folder, "Course.bundle/myclass_chapter_unlocked_new", {21, 21}, [](CGContext& c) {
    fillDisc(c, courseHomeRgb(255, 153, 0), CGRectMake(0, 0, 21, 21));
  });
  ok &= drawNested(folder, "Course.bundle/myclass_chapter_none_new", {21, 21}, [green](CGContext& c) {
    // The white disc has to come before the ring and the dot, since it covers the whole circle and
    // would hide them.
    fillDisc(c, courseHomeRgb(255, 255, 255), CGRectMake(0, 0, 21, 21));
    strokeRing(c, green, 1.6, CGRectMake(1, 1, 19, 19));
    fillDisc(c, green, CGRectMake(8, 8, 5, 5));
  });
  ok &= drawNested(folder, "Course.bundle/myclass_chapter_cannotenter", {21, 21}, [white](CGContext& c) {
    fillDisc(c, courseHomeRgb(200, 203, 207), CGRectMake(0, 0, 21, 21));
    strokeRoundLine(c, white, 2, {{6, 10.5}, {15, 10.5}});
  });
  ok &= drawNested(folder, "Course.bundle/Course_refresh_courseState", {45, 30}, [](CGContext& c) {
    const UIColor blue = courseHomeRgb(0, 153, 255);
    roundPen(c, blue, 1.8);
    c.beginPath();
    // The arc's ends lie at about -73 and 243 degrees, 44 degrees apart across the top of the
    // circle.
    c.addArc(22.5, 15, 7, -M_PI / 2 + 0.3, M_PI * 1.35, true);
    c.strokePath();
    // The arrowhead covers the arc's start, near (24.6, 8.3), and points right. Moving the start
    // angle means moving these three corners too.
    fillPolygon(c, blue, {{22, 4.5}, {27.5, 8}, {21.5, 11}});
  });
  ok &= drawNested(folder, "Course.bundle/course_center_course_bg", {375, 170}, [white](CGContext& c) {
    // The gradient is painted before the first `setAlpha`, so the background stays opaque. Each
    // alpha below holds for everything drawn until the next one is set.
    fillVerticalGradient(c, courseHomeRgb(38, 132, 214), courseHomeRgb(74, 190, 214), 170);
    // Open book pages and a few grid lines of a blackboard.
    c.setAlpha(0.18);
    roundPen(c, white, 1);
    // Seven slanted lines, each 30 points higher at the right edge than at the left. The first
    // runs from y 22 to -8 and so leaves through the top before reaching the right side.
    for (int i = 1; i < 8; ++i) {
      c.beginPath();
      c.moveToPoint(0, i * 22);
      c.addLineToPoint(375, i * 22 - 30);
      c.strokePath();
    }
    c.setAlpha(0.9);
    // The pages mirror each other about x = 94, with 4 points between them as the spine. Their
    // inner edges sit 12 points higher than the outer ones.
    fillPolygon(c, white, {{40, 62}, {92, 50}, {92, 112}, {40, 124}});
    fillPolygon(c, white, {{96, 50}, {148, 62}, {148, 124}, {96, 112}});
    c.setAlpha(0.5);
    roundPen(c, courseHomeRgb(38, 132, 214), 2);
    // Four text lines per page, 12 points apart and sloping roughly like the page edges. The last
    // left one starts at y 108; a fifth would start at 120, almost on the page's lower edge near
    // 122.
    for (int i = 0; i < 4; ++i) {
      // `12.0` keeps the sum floating-point: a non-constant int inside braces would be a narrowing
      // conversion, which the compiler rejects.
      strokeRoundLine(c, courseHomeRgb(38, 132, 214), 2, {{48, 72 + i * 12.0}, {84, 63 + i * 12.0}});
      strokeRoundLine(c, courseHomeRgb(38, 132, 214), 2, {{104, 63 + i * 12.0}, {140, 72 + i * 12.0}});
    }
    c.setAlpha(0.25);
    // This disc runs past the top and right edges on purpose of its rectangle: x reaches 410 of
    // 375 and y starts at -30. It does not touch the smaller disc below, so their translucent
    // whites never add up.
    fillDisc(c, white, CGRectMake(290, -30, 120, 120));
    fillDisc(c, white, CGRectMake(230, 110, 60, 60));
    c.setAlpha(1);
  });
  ok &= drawNested(folder, "Course.bundle/student_codeSign_success", {50, 50}, [white](CGContext& c) {
    fillDisc(c, courseHomeRgb(59, 186, 109), CGRectMake(0, 0, 50, 50));
    strokeRoundLine(c, white, 4, {{14, 26}, {22, 34}, {37, 17}});
  });
  ok &= drawNested(folder, "Course.bundle/student_codeSign_failure", {50, 50}, [white](CGContext& c) {
    fillDisc(c, courseHomeRgb(160, 160, 160), CGRectMake(0, 0, 50, 50));
    // The cross's box runs from 17 to 33 both ways, which centres it on the disc's middle at 25.
    strokeCross(c, white, 4, CGRectMake(17, 17, 16, 16));
  });
  ok &= drawNested(folder, "TeacherCourseImage.bundle/Teacher_Course_gotoNextPic", {8, 14}, [grey](CGContext& c) {
    strokeRoundLine(c, grey, 1.6, {{1.5, 1.5}, {6.5, 7}, {1.5, 12.5}});
  });
  ok &= drawNested(folder, "TeacherCourseImage.bundle/Teacher_Course_Zero", {63, 10}, [](CGContext& c) {
    // A radius of 5 is half the height, so the bar's ends are full half circles.
    fillRoundedRect(c, courseHomeRgb(221, 224, 228), CGRectMake(0, 0, 63, 10), 5);
  });
  ok &= drawNested(folder, "TeacherCourseImage.bundle/Teacher_Course_talk", {24, 20}, [blue, white](CGContext& c) {
    courseHomeBubble(c, blue, 24, 20);
    for (CGFloat x : {7.0, 12.0, 17.0}) fillDisc(c, white, CGRectMake(x - 1.3, 6.2, 2.6, 2.6));
  });
  ok &= drawNested(folder, "TeacherCourseImage.bundle/Teacher_Course_Arrow_Down", {13, 7}, [blue](CGContext& c) {
    fillPolygon(c, blue, {{0.5, 0.5}, {12.5, 0.5}, {6.5, 6.5}});
  });
  ok &= drawNested(folder, "TeacherCourseImage.bundle/Teacher_Course_Arrow_Up", {13, 7}, [blue](CGContext& c) {
    // The down arrow mirrored within the same 13 by 7 box: each y becomes 7 - y. Change both
    // together to keep them matching.
    fillPolygon(c, blue, {{0.5, 6.5}, {12.5, 6.5}, {6.5, 0.5}});
  });
  ok &= drawNested(folder, "TeacherCourseImage.bundle/teacher_addLessonPlan", {30, 30}, [blue](CGContext& c) {
    strokeRing(c, blue, 1.6, CGRectMake(1.5, 1.5, 27, 27));
    strokePlus(c, blue, 2, {15, 15}, 7);
  });
  // The function bar's icons, 25 points, in the bar's grey.
  ok &= drawNested(folder, "Course.bundle/student_course_discuss_new", {25, 25}, [dark, white](CGContext& c) {
    // The bubble is given a height of 22, not 25, so its tail ends at y 21 and the picture's last
    // points stay empty.
    courseHomeBubble(c, dark, 25, 22);
    for (CGFloat x : {7.5, 12.5, 17.5}) fillDisc(c, white, CGRectMake(x - 1.3, 6.6, 2.6, 2.6));
  });
  ok &= drawNested(folder, "Course.bundle/student_course_AQ_new", {25, 25}, [dark](CGContext& c) {
    strokeRing(c, dark, 1.8, CGRectMake(2, 2, 21, 21));
    strokeRoundLine(c, dark, 2, {{9, 9.5}, {9.6, 7.2}, {12.5, 6.2}, {15.5, 7.4}, {15.8, 10.2}, {12.5, 12.6}, {12.5, 15}});
    // Centred at x 12.5, under the question mark's stem. The stem ends at y 15 and its pen adds 1,
    // which leaves about 1.2 points of gap above the dot.
    fillDisc(c, dark, CGRectMake(11.3, 17.2, 2.4, 2.4));
  });
  ok &= drawNested(folder, "Course.bundle/student_course_classMate_new", {25, 25}, [dark](CGContext& c) {
    fillDisc(c, dark, CGRectMake(4, 3, 8, 8));
    fillDisc(c, dark, CGRectMake(14, 5, 7, 7));
    fillRoundedRect(c, dark, CGRectMake(1.5, 13, 13, 9), 4);
    // The second body overlaps the first by one point, x 13.5 to 14.5, so in the same opaque
    // colour the two people join into one silhouette.
    fillRoundedRect(c, dark, CGRectMake(13.5, 14, 10, 8), 3.5);
  });
  ok &= drawNested(folder, "Course.bundle/student_course_homeWork_new", {25, 25}, [dark](CGContext& c) {
    roundPen(c, dark, 1.8);
    // `strokeRect` takes no colour or width of its own, so it relies on the pen set just before.
    // The exam icon uses the same sheet outline.
    c.strokeRect(CGRectMake(4, 2.5, 17, 20));
    strokeRoundLine(c, dark, 1.6, {{8, 8}, {17, 8}});
    strokeRoundLine(c, dark, 1.6, {{8, 12.5}, {17, 12.5}});
    strokeRoundLine(c, dark, 1.6, {{8, 17}, {13, 17}});
  });
  ok &= drawNested(folder, "Course.bundle/student_course_exam_new", {25, 25}, [dark](CGContext& c) {
    roundPen(c, dark, 1.8);
    c.strokeRect(CGRectMake(4, 2.5, 17, 20));
    strokeRoundLine(c, dark, 2, {{8, 12.5}, {11.5, 16}, {17.5, 8.5}});
  });
  // The teacher directory's top-chapter badge: a pale tab with a book mark on the left
  // and a white disc on the right that the chapter number sits on.
  ok &= drawNested(folder, "Course.bundle/chapter_index_new", {48, 23}, [blue, white](CGContext& c) {
    // The radius of 11 is half the height of 22, making both ends round.
    fillRoundedRect(c, courseHomeRgb(214, 236, 255), CGRectMake(0.5, 0.5, 47, 22), 11);
    fillRoundedRect(c, blue, CGRectMake(8, 6, 5, 11), 1);
    fillRoundedRect(c, blue, CGRectMake(14, 6, 5, 11), 1);
    // The disc's centre is (37, 11.5), halfway down the 23-point picture; a number placed over the
    // badge has to be centred there.
    fillDisc(c, white, CGRectMake(28, 2.5, 18, 18));
  });
  // The exit status is 1 if at least one picture failed, so a calling script can notice.
  return ok ? 0 : 1;
}
