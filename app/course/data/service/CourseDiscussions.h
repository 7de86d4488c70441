#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/course/data/service/CourseApi.h"

class Course;
class Discuss;

// The class discussions of the course service host: lists, a discussion's replies,
// replying, publishing and praise. Each operation runs one request on the caller's
// thread, through CourseApi's GET and POST, and answers a captcha demand as CourseApi does.
class CourseDiscussions {
 public:
  // The class's discussions, of one point when `chapterId` is given.
  static CourseAnswer<DiscussList> discussWithClazzId(const std::string& clazzId,
                                                      const std::optional<std::string>& chapterId,
                                                      const Course& course);
  // The same, the best discussions only.
  static CourseAnswer<DiscussList> delicateDiscussWithClazzId(const std::string& clazzId,
                                                              const std::optional<std::string>& chapterId,
                                                              const Course& course);
  static CourseAnswer<DiscussList> parseDiscussList(const std::string& url);
  static std::shared_ptr<Discuss> parseDiscuss(const Json& item);
  // A discussion holding only its replies, two levels, in the service's order.
  static CourseAnswer<std::shared_ptr<Discuss>> discussDetail(const std::string& discussId);
  // `rootId`: the reply answered, "" for the discussion itself.
  static CourseAnswer<bool> discussReply(const std::string& discussId, const std::string& content,
                                         const std::string& userId, const std::string& clazzId,
                                         const std::string& rootId);
  static CourseAnswer<bool> discussPublish(const std::string& userId, const std::string& courseId,
                                           const std::string& clazzId, const std::string& title,
                                           const std::string& content, const std::vector<std::string>& selectedIds,
                                           bool askTeacher, const std::string& ut);
  static CourseAnswer<Json> discussPraise(const std::string& discussId, const std::string& schoolId,
                                          const std::string& userId);
};
