#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DepartmentInfo;
class PersonInfo;

// The unit's directory as the service gives it to the contacts home and the
// contacts list: the unit's and the own-made departments, the members by category
// ("bycata": inner, owner and other users) and the friends; each is nothing when
// its request failed.
struct ContactsDirectory {
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;

  std::optional<Departments> units, customs;
  std::optional<Persons> inner, owner, other;
  std::optional<Persons> friends;

  // Asks the service for all of it, on the calling (worker) thread.
  static ContactsDirectory fetch(const std::string& unit, const std::string& uid);
  // Whether any department or member came (the friends do not count).
  bool delivered() const;
  bool hasDepartments() const;
  // The unit's departments, then the own-made ones.
  Departments departments() const;
  // The members a contacts list of `kind` shows: the unit's list (2) its inner
  // members; the own-made lists' (3) their owners then the other members not among
  // them; the whole book (100) inner, owner, other, each uid once (any other kind all
  // three as they came). Nothing when no member is left to show (the list then keeps
  // what it shows).
  std::optional<Persons> listedPersons(uint64_t kind) const;
  // Copies of every member (inner, owner, other), for a cache write on a worker
  // while the screen keeps the originals.
  Persons memberCopies() const;
};
