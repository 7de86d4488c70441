/*
 * Passes one install call on to each of the three screens, so a caller need not know them one by
 * one.
 */
#include "app/course/screens/homes/StudentHomeScreens.h"

#include "app/course/screens/homes/CheckResultViewController.h"
#include "app/course/screens/homes/NoticeListViewController.h"
#include "app/course/screens/homes/StudentCourseDetailViewController.h"

void StudentHomeScreens::install() {
  StudentCourseDetailViewController::install();
  NoticeListViewController::install();
  CheckResultViewController::install();
}
