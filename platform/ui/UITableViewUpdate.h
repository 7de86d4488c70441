#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui/NSIndexPath.h"

enum UITableViewRowAnimation {
  UITableViewRowAnimationFade,
  UITableViewRowAnimationRight,
  UITableViewRowAnimationLeft,
  UITableViewRowAnimationTop,
  UITableViewRowAnimationBottom,
  UITableViewRowAnimationNone,
  UITableViewRowAnimationMiddle,
  UITableViewRowAnimationAutomatic = 100,
};

// The operations a table collects between beginUpdates and endUpdates (a collection
// view in performBatchUpdates), and where they send its rows. Old index paths name
// rows before the update, new ones after.
struct UITableViewUpdate {
  std::set<int64_t> deletedSections, insertedSections;       // old and new sections
  std::set<NSIndexPath> deletedRows, reloadedRows;          // old rows
  std::set<NSIndexPath> insertedRows;                        // new rows
  std::vector<std::pair<NSIndexPath, NSIndexPath>> moves;    // old row, new row
  std::vector<std::pair<int64_t, int64_t>> movedSections;    // old section, new section
  std::map<NSIndexPath, UITableViewRowAnimation> animations;  // of deleted and reloaded rows
  // The rows in sight keep their places on screen: the offset follows the row under a
  // finger, else the swiped row, else the top row in sight (a list resting at its top
  // stays there).
  bool keepsRowsInSight = false;

  bool empty() const;

  // Old sections to new ones (-1 for a deleted section), given the number of old
  // sections: a moved section goes where it was moved, the others that stay keep their
  // order in the places neither inserted nor the target of a move. Nothing when the
  // operations name sections that do not exist or lead to another number than
  // `newSectionCount`.
  std::optional<std::vector<int64_t>> sectionMapping(int64_t oldSectionCount, int64_t newSectionCount) const;

  // Old rows to new rows as flat tables, one entry per old row: what a table of many
  // rows looks up without a node per row.
  struct RowPlaces {
    std::vector<std::vector<NSIndexPath>> byOld;  // per old section and row; row -1: gone
    std::vector<std::vector<NSIndexPath>> byNew;  // per new section and row; row -1: came in
    std::optional<NSIndexPath> newPlace(const NSIndexPath& old) const { return look(byOld, old); }
    std::optional<NSIndexPath> oldPlace(const NSIndexPath& now) const { return look(byNew, now); }

   private:
    static std::optional<NSIndexPath> look(const std::vector<std::vector<NSIndexPath>>& table, const NSIndexPath& p) {
      if (p.section < 0 || p.section >= static_cast<int64_t>(table.size())) return std::nullopt;
      const auto& rows = table[static_cast<size_t>(p.section)];
      if (p.row < 0 || p.row >= static_cast<int64_t>(rows.size())) return std::nullopt;
      const NSIndexPath& found = rows[static_cast<size_t>(p.row)];
      if (found.row < 0) return std::nullopt;
      return found;
    }
  };
  // As rowMapping, in flat tables.
  std::optional<RowPlaces> rowPlaces(const std::vector<int64_t>& oldCounts, const std::vector<int64_t>& newCounts) const;
  // As appearingRows, from flat tables.
  std::set<NSIndexPath> appearingRows(const RowPlaces& places, const std::vector<int64_t>& newCounts) const;

  using RowMapping = std::map<NSIndexPath, NSIndexPath>;
  // Old rows to new rows, given the rows per section before and after. Sections
  // that stay keep their order around the inserted ones; a moved row goes where
  // it was moved; the other rows that stay keep their order and fill the places
  // of their new section that are neither inserted nor the target of a move.
  // Nothing when the operations do not lead from the old counts to the new ones.
  std::optional<RowMapping> rowMapping(const std::vector<int64_t>& oldCounts,
                                       const std::vector<int64_t>& newCounts) const;
  // The new rows that come in rather than slide from an old place: inserted rows,
  // the rows of inserted sections and the new places of reloaded rows.
  std::set<NSIndexPath> appearingRows(const RowMapping& mapping, const std::vector<int64_t>& newCounts) const;
};
