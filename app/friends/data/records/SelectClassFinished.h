#pragma once

#include <memory>
#include <vector>

class Clazz;
class Student;

// What a class pick ends with, posted as the object of the notification
// "SelectClassFinished" (observers read it during the post): the picked whole
// classes and the students picked inside classes.
struct SelectClassFinished {
  static constexpr const char* kName = "SelectClassFinished";
  std::vector<std::shared_ptr<Clazz>> classinfolist;
  std::vector<std::shared_ptr<Student>> classpersoninfolist;
};
