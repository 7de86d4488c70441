/*
 * Answers questions about a shelf type: its texts, its database table and category, its sync name
 * and its grid measurements. The functions keep no state, and each has a fallback for an unknown
 * type. The measurements build on the device class and the tile sizes, so a change to a tile's
 * size has to be carried over here.
 */
#include "app/resource/screens/MediaShelfKinds.h"

#include "app/resource/screens/MediaShelfItems.h"
#include "app/resource/data/store/rssSqlite.h"

std::string MediaShelfKinds::titleOfType(int32_t type) {
  switch (type) {
    case 0: return "图书";
    case 1: return "报纸";
    case 2: return "视频";
    case 3: return "有声读物";
    case 4: return "网络阅读";
    case 5: return "期刊";
    default: return "";
  }
}

std::string MediaShelfKinds::tipOfType(int32_t type) {
  switch (type) {
    case 1: return "想知天下事？快去添加报纸吧！";
    case 2: return "想与名师亲密交流？快去添加视频吧！";
    case 3: return "添加有声读物，享受听觉盛宴！";
    case 4: return "想知天下事？快去看看网络阅读吧！";
    case 5: return "期刊从未如此近，快去添加期刊吧！";
    default: return "";
  }
}

// Only journals (5) use the bound-app table; all other values, unknown ones included, get the
// source table.
const char* MediaShelfKinds::tableOfType(int32_t type) {
  return type == 5 ? rssSqlite::kBoundAppTable : rssSqlite::kSourceTable;
}

std::string MediaShelfKinds::cataIdOfType(int32_t type) { return type == 5 ? kJournalCategory : "0"; }

// Books, journals and unknown types have no sync name, so the caller must check for a value before
// using it.
std::optional<std::string> MediaShelfKinds::syncKindOfType(int32_t type) {
  switch (type) {
    case 1: return "np";
    case 2: return "video";
    case 3: return "audio";
    case 4: return "rss";
    default: return std::nullopt;
  }
}

int64_t MediaShelfKinds::itemsInRowOfType(int32_t type) {
  switch (type) {
    case 2:
    case 4: return 2;
    case 3: return 1;
    default: return 3;
  }
}

CGFloat MediaShelfKinds::itemTopMarginOfType(int32_t type) {
  const auto device = mediaShelfDeviceClass();
  switch (type) {
    case 1:
    case 5: return device == MediaShelfDeviceClass::S ? 10 : 12;
    case 4: return device == MediaShelfDeviceClass::S ? 6 : device == MediaShelfDeviceClass::M ? 7 : 8;
    default: return 10;
  }
}

CGFloat MediaShelfKinds::itemBottomMarginOfType(int32_t type) {
  switch (type) {
    case 1:
    case 4:
    case 5: return itemTopMarginOfType(type);
    case 3: return 5;
    default: return 0;
  }
}

// Halves the width left over after the tiles and the gaps between them. For books at width 320:
// three 68-point tiles take 204 and the gaps 18, which leaves (320 - 222) / 2 = 49 on each side. A
// width too small for the row gives a negative margin.
CGFloat MediaShelfKinds::itemHorizontalMarginOfType(int32_t type, CGFloat width) {
  const auto device = mediaShelfDeviceClass();
  const CGFloat item = myMediaShelfItem::itemSizeOfType(type).width;
  switch (type) {
    case 0: return (width - 204 - 18) / 2;
    case 1:
    case 5: return (width - 3 * item - (device == MediaShelfDeviceClass::S ? 18 : 22)) / 2;
    case 2: {
      const CGFloat gap = device == MediaShelfDeviceClass::M ? 32 : device == MediaShelfDeviceClass::L ? 46 : 14;
      return (width - 270 - gap) / 2;
    }
    case 3: return (width - 300) / 2;
    case 4: {
      const CGFloat gap = device == MediaShelfDeviceClass::S ? 6 : device == MediaShelfDeviceClass::M ? 7 : 8;
      return (width - 2 * item - gap) / 2;
    }
    default: return 0;
  }
}

// Each known height equals the tile height plus its bottom margin: 159 + 10 = 169 for newspapers
// on S, 130 + 7 = 137 for web reading on M, 70 + 5 = 75 for audio. The sums are written out, so
// they do not follow when a tile or margin changes.
CGFloat MediaShelfKinds::cellHeightOfType(int32_t type) {
  const auto device = mediaShelfDeviceClass();
  auto by = [device](CGFloat s, CGFloat m, CGFloat l) {
    return device == MediaShelfDeviceClass::S ? s : device == MediaShelfDeviceClass::M ? m : l;
  };
  switch (type) {
    case 1:
    case 5: return by(169, 194, 211);
    case 2: return 114;
    case 3: return 75;
    case 4: return by(111, 137, 154);
    default: return 124;
  }
}
