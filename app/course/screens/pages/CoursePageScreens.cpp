/*
 * Calls the static installers of three screens in turn; it has to run before another screen asks
 * for one of them by name.
 */
#include "app/course/screens/pages/CoursePageScreens.h"

#include "app/course/screens/pages/ChapterWorkViewController.h"
#include "app/course/screens/pages/MyClassChapterStudyViewController.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"

void CoursePageScreens::install() {
  VerificationCodeViewController::install();
  ChapterWorkViewController::install();
  MyClassChapterStudyViewController::install();
}
