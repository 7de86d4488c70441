#pragma once

// The student course home's places in the screen makers: the home of a class
// (StudentCourseDetailRequest), the class notices (NoticeListRequest) and the
// sign-in page of a scanned code ("CheckResultViewController").
class StudentHomeScreens {
 public:
  static void install();
};
