#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/notices/data/records/ReceiverInfo.h"
#include "platform/core/NSNotificationCenter.h"

class Clazz;
class DepartmentInfo;
class GroupInfo;
class PersonInfo;
class Student;

// The receivers a composer gathers, without a window: the ordered list its bar shows
// and its send takes, and six source lists holding the pickers' own objects as they
// came back (groups, group members, persons, departments, classes, class members),
// which go back to the pickers as their selection. The pickers answer by broadcast;
// each answer replaces the receivers of its kinds (from the end to the front) with
// one per source object, in the answer's order. `changed` follows every change.
class NoticeReceivers : public std::enable_shared_from_this<NoticeReceivers> {
 public:
  using Groups = std::vector<std::shared_ptr<GroupInfo>>;
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;
  using Classes = std::vector<std::shared_ptr<Clazz>>;
  using Students = std::vector<std::shared_ptr<Student>>;

  static std::shared_ptr<NoticeReceivers> make(std::function<void()> changed);
  explicit NoticeReceivers(std::function<void()> changed) : changed_(std::move(changed)) {}
  ~NoticeReceivers();

  // Hears the pickers' answers from now until it is released; an answer without a
  // payload is ignored.
  void observePickers();

  // A composer's classes of a course: the list and the class source list start over
  // with each class selected and a class receiver (its name, id and chat id).
  void takeClasses(const Classes& classes);
  // Replaces the receivers; each person joins the person source list (which is not
  // emptied first) by its id and name.
  void setReceiverWithArray(const std::vector<ReceiverInfo>& receivers);
  // A receiver the opener gives, after the others.
  void append(ReceiverInfo receiver);
  // Chip `index` leaves the list, and its first source object (a group, a department,
  // a person or a group member of the same id) leaves its source list; false for an
  // index past the list.
  bool didDelete(int64_t index);

  // The pickers' answers (the payload of each broadcast).
  void addReceiverFinished(const NSNotification& note);
  void addGroupFinished(const NSNotification& note);
  void addPersonFinished(const NSNotification& note);
  void addClassFinished(const NSNotification& note);

  const std::vector<ReceiverInfo>& receivers() const { return receivers_; }
  const Groups& sourceGroups() const { return groups_; }
  const Persons& sourceGroupPersons() const { return groupPersons_; }
  const Persons& sourcePersons() const { return persons_; }
  const Departments& sourceDepartments() const { return departments_; }
  const Classes& sourceClasses() const { return classes_; }
  const Students& sourceClassPersons() const { return classPersons_; }

 private:
  void changed() const {
    if (changed_) changed_();
  }

  std::function<void()> changed_;
  std::vector<ReceiverInfo> receivers_;
  Groups groups_;
  Persons groupPersons_;
  Persons persons_;
  Departments departments_;
  Classes classes_;
  Students classPersons_;
  std::vector<NSNotificationCenter::ObserverToken> observers_;
};
