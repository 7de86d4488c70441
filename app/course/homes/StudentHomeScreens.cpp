/*
 * Gathers the registration of the student course home, notice list and check result screens behind
 * one install call.
 */
#include "app/course/homes/StudentHomeScreens.h"

#include "app/course/homes/CheckResultViewController.h"
#include "app/course/homes/NoticeListViewController.h"
#include "app/course/homes/StudentCourseDetailViewController.h"

void StudentHomeScreens::install() {
  StudentCourseDetailViewController::install();
  NoticeListViewController::install();
  CheckResultViewController::install();
}
