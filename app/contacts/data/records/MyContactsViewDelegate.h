#pragma once

#include <memory>
#include <vector>

#include "app/contacts/data/records/DepartmentViewDelegate.h"

class PersonInfo;

// Receives the picks of the contacts list (`MyContactsViewController`); the screens
// that open the list by its request (`MyContactsRequest`) hand one over.
class MyContactsViewDelegate {
 public:
  virtual ~MyContactsViewDelegate() = default;
  virtual void didMyContactsAddAllSelectedObject(const std::vector<std::shared_ptr<PersonInfo>>&) {}
  virtual void didMyContactsAddAllSelectedInfo(const DepartmentPick&) {}
  virtual void didMyContactsItemSelected(const std::shared_ptr<PersonInfo>&) {}
  virtual void didMyContactsAddObject(const std::shared_ptr<PersonInfo>&) {}
  virtual void didMyContactsRemoveObjectAtIndex(const std::shared_ptr<PersonInfo>&) {}
  virtual void didMyContactsRemoveObject(const std::shared_ptr<PersonInfo>&) {}
};
