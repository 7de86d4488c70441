#pragma once

#include <memory>
#include <vector>

class Clazz;
class DepartmentInfo;
class GroupInfo;
class PersonInfo;
class Student;

// What the receiver source chooser ends with, posted as the object of the
// notification "SelectReceiverFinished" (observers read it during the post): its
// six working lists, the records shared with the pickers that filled them.
struct SelectReceiverFinished {
  static constexpr const char* kName = "SelectReceiverFinished";
  std::vector<std::shared_ptr<GroupInfo>> groupinfolist;
  std::vector<std::shared_ptr<PersonInfo>> grouppersoninfolist;
  std::vector<std::shared_ptr<PersonInfo>> personinfolist;
  std::vector<std::shared_ptr<DepartmentInfo>> deptinfolist;
  std::vector<std::shared_ptr<Clazz>> classinfolist;
  std::vector<std::shared_ptr<Student>> classpersoninfolist;
};
