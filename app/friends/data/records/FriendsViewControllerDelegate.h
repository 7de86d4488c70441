#pragma once

#include <memory>
#include <vector>

class PersonInfo;

// Receives the persons a pick of the friends list ends with; the screens that open
// the list by its request (`FriendsRequest`) hand one over.
class FriendsViewControllerDelegate {
 public:
  virtual ~FriendsViewControllerDelegate() = default;
  virtual void didSelectedFinished(const std::vector<std::shared_ptr<PersonInfo>>& persons) = 0;
};
