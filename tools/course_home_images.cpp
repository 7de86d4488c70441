// Draws the course homes' pictures into resources/images/ at scale 2: the teacher
// home's class-chat bubble, next arrow, drop-down arrows, add-plan button and cover
// backdrop, and the student home's function-bar icons:
//   build/bin/course_home_images <resources folder>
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
using picture_shapes::strokePlus;
using picture_shapes::strokeRing;
using picture_shapes::strokeRoundLine;
using picture_writer::drawNested;

UIColor courseHomeRgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRGB255(r, g, b, a); }

// A speech bubble filling a box of w by h.
void courseHomeBubble(CGContext& c, const UIColor& colour, CGFloat w, CGFloat h) {
  fillRoundedRect(c, colour, CGRectMake(1, 1, w - 2, h * 0.72), h * 0.22);
  fillPolygon(c, colour, {{w * 0.25, h * 0.66}, {w * 0.22, h - 1}, {w * 0.5, h * 0.7}});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "resources";
  const UIColor blue = courseHomeRgb(0, 153, 255);
  const UIColor grey = courseHomeRgb(170, 170, 170);
  const UIColor dark = courseHomeRgb(90, 96, 104);
  const UIColor white = courseHomeRgb(255, 255, 255);
  bool ok = true;
  ok &= drawNested(folder, "TeacherCourseImage.bundle/Teacher_Course_talk", {24, 20}, [blue, white](CGContext& c) {
    courseHomeBubble(c, blue, 24, 20);
    for (CGFloat x : {7.0, 12.0, 17.0}) fillDisc(c, white, CGRectMake(x - 1.3, 6.2, 2.6, 2.6));
  });
  ok &= drawNested(folder, "TeacherCourseImage.bundle/Teacher_Course_gotoNextPic", {8, 14}, [grey](CGContext& c) {
    strokeRoundLine(c, grey, 1.6, {{1.5, 1.5}, {6.5, 7}, {1.5, 12.5}});
  });
  ok &= drawNested(folder, "TeacherCourseImage.bundle/Teacher_Course_Arrow_Down", {13, 7}, [blue](CGContext& c) {
    fillPolygon(c, blue, {{0.5, 0.5}, {12.5, 0.5}, {6.5, 6.5}});
  });
  ok &= drawNested(folder, "TeacherCourseImage.bundle/Teacher_Course_Arrow_Up", {13, 7}, [blue](CGContext& c) {
    fillPolygon(c, blue, {{0.5, 6.5}, {12.5, 6.5}, {6.5, 0.5}});
  });
  ok &= drawNested(folder, "TeacherCourseImage.bundle/teacher_addLessonPlan", {30, 30}, [blue](CGContext& c) {
    strokeRing(c, blue, 1.6, CGRectMake(1.5, 1.5, 27, 27));
    strokePlus(c, blue, 2, {15, 15}, 7);
  });
  ok &= drawNested(folder, "Course.bundle/course_center_course_bg", {320, 172}, [](CGContext& c) {
    fillVerticalGradient(c, courseHomeRgb(70, 142, 214), courseHomeRgb(118, 190, 236), 172);
    // Open books on shelves, faintly.
    const UIColor shelf = courseHomeRgb(255, 255, 255, 0.18);
    for (int row = 0; row < 3; ++row) {
      const CGFloat y = 40 + row * 46;
      fillRoundedRect(c, shelf, CGRectMake(14, y, 292, 3), 1.5);
      for (int i = 0; i < 14; ++i) {
        const CGFloat h = 18 + (i * 7 + row * 5) % 14;
        fillRoundedRect(c, courseHomeRgb(255, 255, 255, 0.10 + 0.02 * (i % 4)),
                        CGRectMake(20 + i * 20.5, y - h, 14, h), 2);
      }
    }
  });
  // The function bar's icons, 25 points, in the bar's grey.
  ok &= drawNested(folder, "Course.bundle/student_course_discuss_new", {25, 25}, [dark, white](CGContext& c) {
    courseHomeBubble(c, dark, 25, 22);
    for (CGFloat x : {7.5, 12.5, 17.5}) fillDisc(c, white, CGRectMake(x - 1.3, 6.6, 2.6, 2.6));
  });
  ok &= drawNested(folder, "Course.bundle/student_course_AQ_new", {25, 25}, [dark](CGContext& c) {
    strokeRing(c, dark, 1.8, CGRectMake(2, 2, 21, 21));
    strokeRoundLine(c, dark, 2, {{9, 9.5}, {9.6, 7.2}, {12.5, 6.2}, {15.5, 7.4}, {15.8, 10.2}, {12.5, 12.6}, {12.5, 15}});
    fillDisc(c, dark, CGRectMake(11.3, 17.2, 2.4, 2.4));
  });
  ok &= drawNested(folder, "Course.bundle/student_course_classMate_new", {25, 25}, [dark](CGContext& c) {
    fillDisc(c, dark, CGRectMake(4, 3, 8, 8));
    fillDisc(c, dark, CGRectMake(14, 5, 7, 7));
    fillRoundedRect(c, dark, CGRectMake(1.5, 13, 13, 9), 4);
    fillRoundedRect(c, dark, CGRectMake(13.5, 14, 10, 8), 3.5);
  });
  ok &= drawNested(folder, "Course.bundle/student_course_homeWork_new", {25, 25}, [dark](CGContext& c) {
    roundPen(c, dark, 1.8);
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
  return ok ? 0 : 1;
}
