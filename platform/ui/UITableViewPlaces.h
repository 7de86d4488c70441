#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewUpdate.h"

// Where an update sends a table's rows, as UITableViewUpdate::rowPlaces gives it, found
// from the few rows the update names rather than from a table of every row: a table asks
// only for the rows it shows, the selected and the touched ones, so a change of a few
// rows in a long list costs as much as the change, not as the list.
class UITableViewPlaces {
 public:
  // Nothing when the operations do not lead from the old counts to the new ones (as
  // rowPlaces).
  static std::optional<UITableViewPlaces> of(const UITableViewUpdate& update, const std::vector<int64_t>& oldCounts,
                                             const std::vector<int64_t>& newCounts);

  std::optional<NSIndexPath> newPlace(const NSIndexPath& old) const;
  std::optional<NSIndexPath> oldPlace(const NSIndexPath& now) const;

 private:
  std::vector<int64_t> oldCounts_, newCounts_;
  std::vector<int64_t> newSectionOf_, oldSectionOf_;  // -1: deleted, inserted
  // Per old section its rows that leave their order (deleted or moved), per new section
  // its places already taken (inserted or moved to), each sorted and once.
  std::vector<std::vector<int64_t>> leaving_, taken_;
  std::vector<std::pair<NSIndexPath, NSIndexPath>> moves_;  // old, new
};
