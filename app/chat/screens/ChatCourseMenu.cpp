#include "app/chat/screens/ChatCourseMenu.h"

#include "app/chat/data/records/MessageScreenRequests.h"
#include "app/course/data/records/TeacherCourseScreens.h"
#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/CourseGroupChatDetailRequest.h"
#include "app/chat/screens/ChatCourseSheet.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIView.h"

namespace {

// A path with two "%d" filled with the ids read as decimal integers.
std::string coursePagePath(const char* format, const std::string& first, const std::string& second) {
  std::string text = format;
  for (const std::string* value : {&first, &second}) {
    const size_t at = text.find("%d");
    if (at == std::string::npos) break;
    text.replace(at, 2, std::to_string(Strings::integerValue(*value)));
  }
  return text;
}

}  // namespace

StudentCourseDetailRequest ChatCourseMenu::studentHome(const ChatCourse& course) {
  return StudentCourseDetailRequest::fromJson(Json{{"classId", course.classid},
                                                   {"courseId", course.courseid},
                                                   {"bbsid", course.bbsid},
                                                   {"title", course.coursename},
                                                   {"imageUrl", course.imageUrl},
                                                   {"isMirror", course.isMirror},
                                                   {"isthirdaq", course.isthirdaq ? "1" : "0"}});
}

TeacherDirectoryRequest ChatCourseMenu::teacherDirectory(const ChatCourse& course) {
  TeacherDirectoryRequest request;
  request.course = std::make_shared<Course>();
  request.course->ID = course.courseid;
  request.course->title = course.coursename;
  request.course->imageUrl = course.imageUrl;
  request.course->creator = course.teacherfactor;
  request.course->isMirror = course.isMirror;
  request.course->courseType = Course::kTaught;
  return request;
}

std::shared_ptr<ChatCourse> ChatCourseMenu::course() const { return host_.course ? host_.course() : nullptr; }

bool ChatCourseMenu::isOwner() const { return host_.isOwner && host_.isOwner(); }

bool ChatCourseMenu::isStudent() const { return course() && !isOwner(); }

void ChatCourseMenu::push(const std::shared_ptr<UIViewController>& screen) const {
  if (host_.push) host_.push(screen);
}

Json ChatCourseMenu::menuArray() const {
  Json items = Json::array();
  if (isStudent()) {
    items.push_back(ChatCourseSheet::dictionaryWithTitle("课程目录", kCourseHomeTag));
    items.push_back(ChatCourseSheet::dictionaryWithTitle("作业", kHomeworkTag));
    items.push_back(ChatCourseSheet::dictionaryWithTitle("讨论", kDiscussTag));
    items.push_back(ChatCourseSheet::dictionaryWithTitle("课程信息", kCourseSettingsTag));
    return items;
  }
  items.push_back(ChatCourseSheet::dictionaryWithTitle("课程目录", kCourseHomeTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("作业", kHomeworkTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("考试", kExamTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("讨论", kDiscussTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("成员", kMembersTag));
  items.push_back(ChatCourseSheet::dictionaryWithTitle("管理", kCourseSettingsTag));
  return items;
}

void ChatCourseMenu::createSheetView() {
  if (sheet_ || !host_.parent) return;
  const CGRect bounds = host_.parent->bounds();
  constexpr CGFloat kTop = 56;
  sheet_ = ChatCourseSheet::create(
      CGRectMake(0, kTop, bounds.size.width, bounds.size.height - kTop), menuArray(),
      guardedBy(weak_from_this(), [](ChatCourseMenu& menu, int64_t tag) { menu.sheetBtnAction(tag); }));
  host_.parent->addSubview(sheet_);
}

void ChatCourseMenu::showOrHideSheetView() {
  if (course() && isOwner()) {
    switchAttachmentTag(kCourseSettingsTag, course());
    return;
  }
  if (!sheet_) return;
  if (sheet_->isShown()) sheet_->hideSheet();
  else sheet_->showSheet();
}

void ChatCourseMenu::hideSheetView() {
  if (sheet_) sheet_->hideSheet();
}

void ChatCourseMenu::sheetBtnAction(int64_t tag) { switchAttachmentTag(tag, course()); }

void ChatCourseMenu::switchAttachmentTag(int64_t tag, const std::shared_ptr<ChatCourse>& course) {
  const bool student = isStudent();
  const std::string courseId = course ? course->courseid : std::string();
  const std::string classId = course ? course->classid : std::string();
  switch (tag) {
    case kCourseHomeTag: openCourseHome(course); return;
    case kDiscussTag:
      if (!course || course->bbsid.empty()) return;
      push(ScreenMakers::make(EnterSectionRequest::byBoard(course->bbsid)));
      return;
    case kHomeworkTag:
      if (host_.openPage)
        host_.openPage(ServiceHosts::urlForKey(ContactsAPI::kCourseHostKey,
                                               coursePagePath(student ? kStudentWorkPath : kTeacherWorkPath, courseId,
                                                              classId)),
                       "作业");
      return;
    case kAnswerTag:
      if (host_.openPage)
        host_.openPage(
            ServiceHosts::urlForKey(ContactsAPI::kCourseHostKey, coursePagePath(kAnswerPath, courseId, "")), "答疑");
      return;
    case kMembersTag:
      push(ScreenMakers::make(GroupChatMemberListRequest{.groupID = host_.chatter,
                                                         .canAddMember = false,
                                                         .canDeleteMember = false,
                                                         .classId = classId,
                                                         .courseId = courseId,
                                                         .isTeacher = this->course() && isOwner()}));
      return;
    case kCourseSettingsTag: openCourseSettings(); return;
    default: return;  // the exam item and unknown tags open nothing
  }
}

void ChatCourseMenu::openCourseHome(const std::shared_ptr<ChatCourse>& course) {
  if (course && isStudent()) {
    push(ScreenMakers::make(studentHome(*course)));
    const int32_t system = CourseUserAndFacilityConfig::getSchoolSystemType();
    if (system == 1) studyStatistical(course->courseid, course->classid);
    else if (system == 2) courseStatistical(course->courseid);
    return;
  }
  push(ScreenMakers::make(teacherDirectory(course ? *course : ChatCourse())));
}

void ChatCourseMenu::courseStatistical(const std::string& courseId) {
  // A ping whose answer nobody reads; it touches no screen state.
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::Default), [courseId] {
    CourseApi::courseStatistical(CourseUserAndFacilityConfig::getUserId().value_or(""),
                                 CourseUserAndFacilityConfig::getSchoolID(), courseId);
  });
}

void ChatCourseMenu::studyStatistical(const std::string& courseId, const std::string& classId) {
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::Default), [courseId, classId] {
    CourseApi::studyStatistical(CourseUserAndFacilityConfig::getUserId().value_or(""), courseId, classId);
  });
}

void ChatCourseMenu::openCourseSettings() {
  CourseGroupChatDetailRequest request;
  request.chatter = host_.chatter;
  if (const auto chatCourse = course()) request.chatCourse = ChatCourse::chatCourseObjByChatCourse(*chatCourse);
  request.switchAction = host_.silenceSwitched;
  push(ScreenMakers::make(request));
}
