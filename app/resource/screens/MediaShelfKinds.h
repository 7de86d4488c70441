#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/CGGeometry.h"

// What differs between the media shelf's kinds (`mediaViewType`: 0 books, 1 newspapers,
// 2 videos, 3 audio books, 4 web reading, 5 journals): the title, the empty-shelf tip,
// the store table, the category, the list kind of the server's request, and how the
// tiles of the kind sit on the shelf on this device.
struct MediaShelfKinds {
  static constexpr const char* kJournalCategory = "100000006";
  // The journals' guide page: their market and their search.
  static constexpr const char* kGuideHostKey = "guideHost";
  static constexpr const char* kGuidePath = "/views/guide/qolbern/mobiletransferpage.jsp";

  static std::string titleOfType(int32_t type);
  static std::string tipOfType(int32_t type);
  static const char* tableOfType(int32_t type);
  static std::string cataIdOfType(int32_t type);
  // The `st` of the list request; nothing for the kinds the server does not list.
  static std::optional<std::string> syncKindOfType(int32_t type);

  static int64_t itemsInRowOfType(int32_t type);
  static CGFloat itemTopMarginOfType(int32_t type);
  static CGFloat itemBottomMarginOfType(int32_t type);
  // The margin left and right of a row on a shelf of this width.
  static CGFloat itemHorizontalMarginOfType(int32_t type, CGFloat shelfWidth);
  static CGFloat cellHeightOfType(int32_t type);
};
