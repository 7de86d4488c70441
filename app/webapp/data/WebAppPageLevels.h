#pragma once

#include <optional>
#include <string>
#include <vector>

// The host's own page levels (toolbar type 2), each a loaded address and its title:
// a load of another address is a level up, one whose address holds "#INNER" (in
// any case) takes the top level's place, and back goes one level down.
class WebAppPageLevels {
 public:
  static constexpr const char* kInnerMarker = "#INNER";

  struct Level {
    std::string link;
    std::string title;
  };

  void clear();
  void record(const std::string& link, const std::string& title);
  // Drops the top level and gives the one under it; none below two levels.
  std::optional<Level> back();

  const std::vector<std::string>& links() const { return links_; }
  const std::vector<std::string>& titles() const { return titles_; }

 private:
  std::vector<std::string> links_;
  std::vector<std::string> titles_;
};
