#include "app/webapp/data/WebAppPageLevels.h"

#include "platform/core/Strings.h"

void WebAppPageLevels::clear() {
  links_.clear();
  titles_.clear();
}

void WebAppPageLevels::record(const std::string& link, const std::string& title) {
  if (links_.empty()) {
    links_.push_back(link);
    titles_.push_back(title);
  } else if (Strings::lowercase(link).find(Strings::lowercase(kInnerMarker)) != std::string::npos) {
    links_.back() = link;
    if (!titles_.empty()) titles_.back() = title;
  } else if (links_.back() != link) {
    links_.push_back(link);
    titles_.push_back(title);
  }
}

std::optional<WebAppPageLevels::Level> WebAppPageLevels::back() {
  if (links_.size() < 2 || titles_.size() < 2) return std::nullopt;
  links_.pop_back();
  titles_.pop_back();
  return Level{links_.back(), titles_.back()};
}
