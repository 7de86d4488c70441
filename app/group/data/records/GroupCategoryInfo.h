#pragma once

#include <string>
#include <vector>

// A category of the group market.
class GroupCategoryInfo {
 public:
  std::string categoryId;
  std::string categoryName;
  std::string categoryPicUrl;
  std::vector<std::string> categoryPicArray;  // member photos of a category without a picture
};
