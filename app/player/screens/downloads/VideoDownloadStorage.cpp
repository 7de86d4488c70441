/*
 * Measures the file system holding the private documents and turns it into the bar's two titles
 * and three coloured shares. If the file system can't be read, the bar is left untouched.
 */
#include "app/player/screens/downloads/VideoDownloadStorage.h"

#include <cstdio>
#include <string>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/player/screens/downloads/MultiColorProgress.h"
#include "platform/core/NSFileManager.h"

namespace VideoDownloadStorage {

void fill(MultiColorProgress& bar, int64_t takenBytes) {
  const auto space = NSFileManager::defaultManager().attributesOfFileSystemForPath(
      BaseAppConfigInfo::applicationPrivateDocumentsDirectory());
  if (!space) return;
  constexpr double kGiB = 1073741824.0;
  const double total = static_cast<double>(space->totalBytes) / kGiB;
  const double free = static_cast<double>(space->freeBytes) / kGiB;
  const double taken = static_cast<double>(takenBytes) / kGiB;
  // Also keeps the divisions below away from a zero total.
  if (total < 1) return;
  char used[48], rest[64];
  std::snprintf(used, sizeof used, "已用%.1fG", total - free);
  std::snprintf(rest, sizeof rest, "预用%.1fG/剩余%.1fG", taken, free);
  bar.setTitles({used, rest});
  bar.setColors({UIColor::colorWithRGB255(148, 151, 153), UIColor::colorWithRGB255(173, 176, 178),
                 UIColor::colorWithRGB255(198, 202, 204)});
  // The shares add up to 1: with 64 GiB in total, 24 free and 4 taken they are 0.625, 0.0625 and
  // 0.3125.
  bar.setProgresses({(total - free) / total, taken / total, (free - taken) / total});
}

}  // namespace VideoDownloadStorage
