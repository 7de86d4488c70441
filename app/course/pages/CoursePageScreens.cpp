/*
 * Passes one install call on to three course page screens, in a fixed order, and keeps no state
 * itself.
 */
#include "app/course/pages/CoursePageScreens.h"

#include "app/course/pages/ChapterWorkViewController.h"
#include "app/course/pages/MyClassChapterStudyViewController.h"
#include "app/course/pages/VerificationCodeViewController.h"

void CoursePageScreens::install() {
  VerificationCodeViewController::install();
  ChapterWorkViewController::install();
  MyClassChapterStudyViewController::install();
}
