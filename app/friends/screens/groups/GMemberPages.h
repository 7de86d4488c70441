#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/screens/PersonTableViewCell.h"

class DispatchQueue;
class MemberInfo;
class PersonInfo;
class Student;

// The member pages of one group (`grouptype` 1, 20 a page, from the group service
// with the friends marked) or one teaching class (`grouptype` 2, 40 a page): one
// page at a time, the next page to ask for and whether every page is in. A group's
// pages are read on a queue of their own and handed to the main thread whole; a
// first page asked for again drops the answer of the one before. Each row comes in
// marked picked when the list's choice holds it. The member list owns it.
class GMemberPages : public std::enable_shared_from_this<GMemberPages> {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Students = std::vector<std::shared_ptr<Student>>;
  static constexpr int64_t kGroupPageSize = 20;
  static constexpr int64_t kClassPageSize = 40;

  struct Host {
    // Whether the list's choice holds a row.
    std::function<bool(const PersonRowRecord&)> isPicked;
    // A page went in, or did not come (the rows shown stay).
    std::function<void(int64_t page)> arrived;
    std::function<void()> failed;
  };

  GMemberPages(int64_t grouptype, std::string listId, Host host);

  // A group page's rows: each member as a person (the creator id before the member
  // id), those without an id left out.
  static Persons rowsOf(const std::vector<std::shared_ptr<MemberInfo>>& members);

  void loadPage(int64_t page);
  // From page 1 again, every page to come.
  void restart();
  void setLoading(bool loading) { isLoading_ = loading; }
  // What a page's answer brings in: page 1 replaces the rows. The friends' ids mark
  // every loaded row of a group as a friend's or not.
  void takeGroupPage(int64_t page, Persons rows, bool hasAll, const std::vector<std::string>& friends);
  void takeClassPage(int64_t page, const Students& rows);
  // A friendship added or ended on a row.
  void markFriend(const std::string& uid, bool friends);

  Persons& groupRows() { return groupRows_; }
  Students& classRows() { return classRows_; }
  const Persons& groupRows() const { return groupRows_; }
  const Students& classRows() const { return classRows_; }
  int64_t curPageNum() const { return curPageNum_; }
  bool hasLoadAll() const { return hasLoadAll_; }
  bool isLoading() const { return isLoading_; }
  int64_t pagesArrived() const { return pagesArrived_; }

 private:
  void loadGroupPage(int64_t page);
  void loadClassPage(int64_t page);
  void getInfoSuccess(int64_t page);
  void getInfoFail();

  int64_t grouptype_;
  std::string listId_;
  Host host_;
  Persons groupRows_;
  Students classRows_;
  int64_t curPageNum_ = 1;
  bool hasLoadAll_ = false;
  bool isLoading_ = false;
  int64_t pagesArrived_ = 0;
  uint64_t loadGeneration_ = 0;
  std::shared_ptr<DispatchQueue> pageQueue_;
};
