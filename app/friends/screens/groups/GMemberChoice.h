#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/friends/data/records/GMemberListRequest.h"

// The member list's working choice: the whole groups or classes the opener chose
// (kept as they came) and the members or students picked here, in the order
// picked. A person is one by uid, a student by user id. Shared with the search
// overlay, which asks it what is picked.
class GMemberChoice {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Students = std::vector<std::shared_ptr<Student>>;

  // What the opener chose; the members and students are picked again from it.
  void start(const GMemberListSelection& given) { chosen_ = given; }
  // Whether a row's person or student is picked (isContainsObjectInTemp).
  bool contains(const PersonRowRecord& record) const;
  bool holdsPerson(const std::string& uid) const;
  // A row's own mark decides: a marked one joins once, an unmarked one leaves. The
  // count of its kind picked after.
  size_t take(const PersonRowRecord& record);
  // What the confirm button counts: those picked of the list's kind and the whole
  // groups or classes.
  size_t shownCount(size_t picked, bool classMode) const;
  const Persons& persons() const { return chosen_.grouppersoninfolist; }
  const Students& students() const { return chosen_.classpersoninfolist; }
  const GMemberListSelection& current() const { return chosen_; }
  // A chat's members: the whole groups as group entries and the picked users;
  // picked phone-book entries, which have no id yet, apart.
  void chatMembers(Persons& members, Persons& noUid) const;

 private:
  GMemberListSelection chosen_;
};
