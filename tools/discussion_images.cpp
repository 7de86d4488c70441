// Draws the course screens' pictures into resources/images/Course.bundle/ at scale
// 2: the dark back arrow, the default avatar, the praise and reply marks of the
// discussion rows, the best switch's boxes, the new-discussion pencil, the chapter
// chip's delete mark, chapter study's download cancel mark and the teacher's
// task-point states (open, timed, locked, task); and the older course home's,
// course list's and work list's: the More dots, the menu's backing, the task-point
// and lock marks, the work and exam group icons, and the teacher rows' arrow (the
// course cover is the course home's, drawn by course_home_images):
//   build/bin/discussion_images <resources folder>
#include <string>

#include "platform/ui/CGContext.h"
#include "tools/PictureShapes.h"
#include "tools/PictureWriter.h"

namespace {

using picture_shapes::beginShouldersPath;
using picture_shapes::fillDisc;
using picture_shapes::fillPolygon;
using picture_shapes::fillRoundedRect;
using picture_shapes::roundPen;
using picture_shapes::strokeCross;
using picture_shapes::strokeLeftChevron;
using picture_shapes::strokeRoundLine;
using picture_writer::draw;
using picture_writer::drawNested;

UIColor discussionRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A thumb raised, in a box of `s` points.
void discussionThumb(CGContext& c, const UIColor& colour, CGFloat s) {
  const CGFloat k = s / 15;
  fillRoundedRect(c, colour, CGRectMake(1 * k, 6.5 * k, 3 * k, 7.5 * k), 0.8 * k);
  fillPolygon(c, colour, {{5 * k, 6.5 * k}, {8 * k, 1 * k}, {9.6 * k, 1.6 * k}, {9 * k, 5.6 * k}, {13.2 * k, 5.6 * k},
                          {14 * k, 7 * k}, {12.2 * k, 14 * k}, {5 * k, 14 * k}});
}

// A speech bubble, in a box of `s` points.
void discussionBubble(CGContext& c, const UIColor& colour, CGFloat s) {
  const CGFloat k = s / 15;
  fillRoundedRect(c, colour, CGRectMake(1 * k, 1.5 * k, 13 * k, 9.5 * k), 2.5 * k);
  fillPolygon(c, colour, {{4 * k, 10 * k}, {4 * k, 14 * k}, {8.5 * k, 10 * k}});
}

// A task-point state chip, 45 by 25: a rounded outline with its sign inside.
void courseStatusChip(CGContext& c, const UIColor& colour) {
  roundPen(c, colour, 1.2);
  c.addPath(*UIBezierPath::bezierPathWithRoundedRect(CGRectMake(1, 1, 43, 23), 4));
  c.strokePath();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  const UIColor green = discussionRgb(123, 159, 49);
  const UIColor grey = discussionRgb(185, 185, 185);
  bool ok = true;
  ok &= drawNested(folder, "Course.bundle/go_back_dark", {28, 40}, [](CGContext& c) {
    strokeLeftChevron(c, discussionRgb(51, 51, 51), 2.4, {9, 20}, 8, 8);
  });
  ok &= drawNested(folder, "Course.bundle/default_avatar", {30, 30}, [](CGContext& c) {
    fillDisc(c, discussionRgb(214, 221, 228), CGRectMake(0, 0, 30, 30));
    const UIColor white = discussionRgb(255, 255, 255);
    fillDisc(c, white, CGRectMake(10, 6, 10, 10));
    beginShouldersPath(c, {5, 27}, {15, 17}, 6, 3);
    c.closePath();
    c.setFillColor(white);
    c.fillPath();
  });
  ok &= drawNested(folder, "Course.bundle/praise_show", {12, 12}, [grey](CGContext& c) { discussionThumb(c, grey, 12); });
  ok &= drawNested(folder, "Course.bundle/reply_show", {12, 12}, [grey](CGContext& c) { discussionBubble(c, grey, 12); });
  ok &= drawNested(folder, "Course.bundle/praise_green", {15, 15},
                   [green](CGContext& c) { discussionThumb(c, green, 15); });
  ok &= drawNested(folder, "Course.bundle/reply_green", {15, 15},
                   [green](CGContext& c) { discussionBubble(c, green, 15); });
  ok &= drawNested(folder, "Course.bundle/unSelect_essence", {18, 18}, [](CGContext& c) {
    roundPen(c, discussionRgb(160, 166, 172), 1.4);
    c.strokeRect(CGRectMake(1.5, 1.5, 15, 15));
  });
  ok &= drawNested(folder, "Course.bundle/select_essence", {18, 18}, [green](CGContext& c) {
    fillRoundedRect(c, green, CGRectMake(1, 1, 16, 16), 2);
    strokeRoundLine(c, discussionRgb(255, 255, 255), 2, {{4.5, 9}, {7.8, 12.3}, {13.5, 5.5}});
  });
  ok &= drawNested(folder, "Course.bundle/new_discuss_green", {20, 20}, [green](CGContext& c) {
    roundPen(c, green, 1.6);
    c.strokeRect(CGRectMake(2, 4, 13, 14));
    strokeRoundLine(c, green, 2.2, {{8, 12}, {17.5, 2.5}});
  });
  ok &= drawNested(folder, "Course.bundle/delete_chapter", {14, 14}, [](CGContext& c) {
    fillDisc(c, discussionRgb(200, 200, 200), CGRectMake(0, 0, 14, 14));
    strokeCross(c, discussionRgb(255, 255, 255), 1.6, CGRectMake(4.5, 4.5, 5, 5));
  });
  ok &= drawNested(folder, "Course.bundle/downLoad_cancel", {21, 21}, [](CGContext& c) {
    fillDisc(c, discussionRgb(179, 179, 179), CGRectMake(0.5, 0.5, 20, 20));
    strokeCross(c, discussionRgb(255, 255, 255), 1.8, CGRectMake(7, 7, 7, 7));
  });
  const UIColor blue = discussionRgb(0, 156, 251);
  ok &= drawNested(folder, "Course.bundle/teacher_status_open", {45, 25}, [green](CGContext& c) {
    courseStatusChip(c, green);
    fillPolygon(c, green, {{19, 7}, {19, 18}, {28, 12.5}});
  });
  ok &= drawNested(folder, "Course.bundle/teacher_status_time", {45, 25}, [blue](CGContext& c) {
    courseStatusChip(c, blue);
    roundPen(c, blue, 1.4);
    c.strokeEllipseInRect(CGRectMake(16.5, 6, 12, 12));
    strokeRoundLine(c, blue, 1.4, {{22.5, 8.5}, {22.5, 12}, {25.5, 13.5}});
  });
  ok &= drawNested(folder, "Course.bundle/teacher_status_lock", {45, 25}, [](CGContext& c) {
    const UIColor red = discussionRgb(200, 80, 60);
    courseStatusChip(c, red);
    fillRoundedRect(c, red, CGRectMake(17, 11, 11, 8), 1.5);
    roundPen(c, red, 1.5);
    c.addArc(22.5, 11, 3.5, 3.14159265358979, 0, true);
    c.strokePath();
  });
  ok &= drawNested(folder, "Course.bundle/teacher_status_task", {45, 25}, [](CGContext& c) {
    const UIColor orange = discussionRgb(226, 150, 40);
    courseStatusChip(c, orange);
    strokeRoundLine(c, orange, 1.5, {{18, 6}, {18, 19}});
    fillPolygon(c, orange, {{18.5, 6.5}, {28, 9}, {18.5, 12}});
  });
  // The older course home, the course list and the work lists.
  ok &= drawNested(folder, "Course.bundle/chapter_showMore", {20, 20}, [](CGContext& c) {
    const UIColor dark = discussionRgb(51, 51, 51);
    for (int i = 0; i < 3; ++i) fillDisc(c, dark, CGRectMake(2 + 6.5 * i, 8.5, 3.2, 3.2));
  });
  ok &= drawNested(folder, "Course.bundle/myclass_moreTable_bg", {20, 20}, [](CGContext& c) {
    fillRoundedRect(c, discussionRgb(0, 0, 0, 0.08), CGRectMake(0, 1, 20, 19), 3);
    fillRoundedRect(c, discussionRgb(255, 255, 255), CGRectMake(0.5, 0, 19, 19), 3);
  });
  ok &= drawNested(folder, "Course.bundle/taskPoint", {11, 11}, [](CGContext& c) {
    fillDisc(c, discussionRgb(245, 116, 13), CGRectMake(0, 0, 11, 11));
    strokeRoundLine(c, discussionRgb(255, 255, 255), 1.4, {{3, 5.7}, {4.8, 7.5}, {8, 3.8}});
  });
  ok &= drawNested(folder, "Course.bundle/chapter_lock", {18, 18}, [](CGContext& c) {
    const UIColor lock = discussionRgb(170, 170, 170);
    roundPen(c, lock, 1.8);
    c.moveToPoint(5.5, 8.5);
    c.addLineToPoint(5.5, 6);
    c.addArc(9, 6, 3.5, 3.14159265, 0, true);
    c.addLineToPoint(12.5, 8.5);
    c.strokePath();
    fillRoundedRect(c, lock, CGRectMake(3.5, 8, 11, 8.5), 1.6);
  });
  const auto groupIcon = [](const UIColor& colour, bool exam) {
    return [colour, exam](CGContext& c) {
      fillRoundedRect(c, colour, CGRectMake(0, 0, 52, 52), 8);
      const UIColor white = discussionRgb(255, 255, 255);
      fillRoundedRect(c, white, CGRectMake(15, 11, 22, 30), 2.5);
      for (int i = 0; i < 3; ++i)
        strokeRoundLine(c, colour, 2, {{19.5, 19.0 + 6 * i}, {exam ? 28.0 : 32.5, 19.0 + 6 * i}});
      if (exam) strokeRoundLine(c, discussionRgb(255, 255, 255), 2.6, {{30, 36}, {34, 40}, {42, 30}});
    };
  };
  ok &= drawNested(folder, "TeacherCourseImage.bundle/teacherCourse_Next", {9, 16}, [](CGContext& c) {
    strokeRoundLine(c, discussionRgb(190, 190, 190), 1.6, {{1.5, 1.5}, {7.5, 8}, {1.5, 14.5}});
  });
  ok &= draw(folder, "student_homeWork_new", {52, 52}, groupIcon(discussionRgb(52, 152, 219), false));
  ok &= draw(folder, "student_test_new", {52, 52}, groupIcon(discussionRgb(243, 156, 18), true));
  return ok ? 0 : 1;
}
