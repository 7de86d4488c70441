#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class ChatCourse;
struct StudentCourseDetailRequest;
struct TeacherDirectoryRequest;
class ChatCourseSheet;
class UIView;
class UIViewController;

// The course chat's menu: the sheet under the top bar (a student's four items, the
// teacher's six) and what each item opens (the course's home or directory, its
// discussion, homework and answer pages, the members, the course settings), with
// the usage pings of a student's course home.
class ChatCourseMenu : public std::enable_shared_from_this<ChatCourseMenu> {
 public:
  static constexpr int64_t kCourseHomeTag = 160305;
  static constexpr int64_t kDiscussTag = 160306;
  static constexpr int64_t kHomeworkTag = 160307;
  static constexpr int64_t kExamTag = 160308;
  static constexpr int64_t kAnswerTag = 160309;
  static constexpr int64_t kMembersTag = 160310;
  static constexpr int64_t kCourseSettingsTag = 160311;
  static constexpr const char* kStudentWorkPath = "/phone/moocAnalysis/workList?courseId=%d&classId=%d";
  static constexpr const char* kTeacherWorkPath = "/work/phone/work-tch?courseId=%d&classId=%d";
  static constexpr const char* kAnswerPath = "/third/aq?courseid=%d&isphone=true";

  struct Host {
    std::string chatter;
    // The chat's course (none in a plain chat) and whether the user owns the group.
    std::function<std::shared_ptr<ChatCourse>()> course;
    std::function<bool()> isOwner;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
    // A web page of the service, with its title.
    std::function<void(const std::string& link, const std::string& title)> openPage;
    // The settings' mute switch was turned.
    std::function<void(bool on)> silenceSwitched;
    // Where the sheet is laid out.
    UIView* parent = nullptr;
  };

  explicit ChatCourseMenu(Host host) : host_(std::move(host)) {}
  // The course home a student opens from a course chat: its class with the course.
  static StudentCourseDetailRequest studentHome(const ChatCourse& course);
  // The chapter directory the teacher opens from a course chat: the course with its
  // cover and its teacher's name (the chat's "teacherfactor", the course's creator).
  static TeacherDirectoryRequest teacherDirectory(const ChatCourse& course);
  static std::shared_ptr<ChatCourseMenu> make(Host host) { return std::make_shared<ChatCourseMenu>(std::move(host)); }

  Json menuArray() const;
  void createSheetView();
  // The owner's menu button opens the settings; anyone else's shows or hides the sheet.
  void showOrHideSheetView();
  void hideSheetView();
  void sheetBtnAction(int64_t tag);
  ChatCourseSheet* sheetBackView() const { return sheet_.get(); }
  // What an item of a tag opens for a course.
  void switchAttachmentTag(int64_t tag, const std::shared_ptr<ChatCourse>& course);
  void courseStatistical(const std::string& courseId);
  void studyStatistical(const std::string& courseId, const std::string& classId);

 private:
  std::shared_ptr<ChatCourse> course() const;
  bool isOwner() const;
  bool isStudent() const;
  void push(const std::shared_ptr<UIViewController>& screen) const;
  void openCourseHome(const std::shared_ptr<ChatCourse>& course);
  void openCourseSettings();

  Host host_;
  std::shared_ptr<ChatCourseSheet> sheet_;
};
