#pragma once

#include <functional>
#include <memory>

class Clazz;
class Course;

// The course user's first class, for the class screens opened by name: the first
// class of the first course the user teaches (its course marked as taught, with
// its classes), else the first class the user studies; the course comes with its
// chapter tree. Looked up on a background queue, answered on the main queue
// (nullptr and nullptr when there is none).
class CourseClassLookup {
 public:
  using Done = std::function<void(std::shared_ptr<Course>, std::shared_ptr<Clazz>)>;
  static void firstClass(bool taughtFirst, Done done);
};
