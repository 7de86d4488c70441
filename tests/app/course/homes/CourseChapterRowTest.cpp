#include <gtest/gtest.h>

#include "app/course/homes/StudentClazzProgressView.h"

TEST(StudentClazzProgressBar, KeepsOnlyValuesFromZeroToOne) {
  StudentClazzProgressView bar(CGRectMake(0, 0, 63, 10));
  bar.setProgress(0.5);
  for (double outside : {1.5, -0.1}) {
    bar.setProgress(outside);
    EXPECT_EQ(bar.progress(), 0.5) << outside;
  }
}
