#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class PersonInfo;
class book_info;

// The root's follow-up work for the account: the contacts cache, the time the
// user's groups were first seen, and the carry-over of an older library account.
// The requests run on threads of their own, counted as the root's pending work.
class RootUserData {
 public:
  // With a user logged in: the contacts cache when it is empty, and the time the
  // user's groups were first found (written only while the value is empty).
  static void toRefreshGroupTabImage();
  // Fills an empty contacts cache from the unit's person and department lists.
  static void refreshContactsData();
  // The inner, owner and other persons joined in that order, each uid once (the
  // first list's entry wins).
  static std::vector<std::shared_ptr<PersonInfo>> personsStoredOnce(
      const std::vector<std::shared_ptr<PersonInfo>>& inner, const std::vector<std::shared_ptr<PersonInfo>>& owner,
      const std::vector<std::shared_ptr<PersonInfo>>& other);
  // The carry-over of an older account ("oldUID", "newUID", "opacAccount"): its
  // favourites and the page-note files of the shelf's books go to the new uid.
  static void updateUserData(const Json& info);
  // The page-note file of the book for a user; nothing when the book's folder or
  // id is no usable path component.
  static std::optional<std::string> noteFilePathWithInfo(const book_info& book, const std::string& userUIDStr);
};
