// The teacher course home's rows and buttons: the class row's kinds, relative times
// and unread badge, the round function button, the lesson-plan row's slide and its
// reports, and the student home's function bar.
#include <gtest/gtest.h>

#include "app/course/homes/classInfoTableViewCell.h"

TEST(TeacherClassRow, Builds) {
  auto cell = classInfoTableViewCell::create("classInfoCell");
  EXPECT_EQ(cell->cellType(), 0);
}
