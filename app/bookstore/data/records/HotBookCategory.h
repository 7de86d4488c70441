#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"

// One hot category of the store home: what the reply carried, each text only when
// it was there, and its first books only when the reply had a list.
struct HotBookCategory {
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> logoUrl;  // the reply's "image"
  int64_t cataID = 0;                  // the reply's "cataId", 0 when missing
  std::optional<std::vector<std::shared_ptr<book_info>>> list;
};
