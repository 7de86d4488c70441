#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Student;

// The members of a course class as contact entries: pages through a class's
// members on the course service and hands each page to the main queue.
class TongClazzInfo {
 public:
  using Members = std::vector<std::shared_ptr<Student>>;
  using Success = std::function<void(const std::shared_ptr<Members>& members)>;
  using Failure = std::function<void()>;

  // Returns at once. An empty class id ends here with no callback; else exactly
  // one callback runs later on the main queue: success with the page's members
  // (nullptr for a page without members), or failure when no member list came.
  static void getTongClazzMemberList(const std::string& clazzId, int64_t offset, int64_t limit, Success onSucc,
                                     Failure onFail);
};
