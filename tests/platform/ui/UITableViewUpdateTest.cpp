/*
 * Checks how the row and section operations of a UITableViewUpdate lead from the old rows to the
 * new ones. What is deleted, reloaded or moved away is named by its old place, what is inserted or
 * moved in by its new one. From the counts per section rowMapping pairs the old rows that survive
 * with their new places, or gives nothing if the operations do not fit the counts; appearingRows
 * then works from that mapping. A random test compares UITableViewPlaces with rowPlaces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/ui/UITableViewPlaces.h"
#include "platform/ui/UITableViewUpdate.h"

namespace {

// Takes the section first, while indexPathForRow takes the row first.
NSIndexPath row(int64_t section, int64_t r) { return NSIndexPath::indexPathForRow(r, section); }

using Mapping = UITableViewUpdate::RowMapping;

TEST(UITableViewUpdate, RowsThatStayFillThePlacesLeftByInsertsAndMoves) {
  UITableViewUpdate insertAndDelete;
  insertAndDelete.deletedRows = {row(0, 1)};
  insertAndDelete.insertedRows = {row(0, 0)};
  // Old row 1 is gone and new place 0 belongs to the insert, so old rows 0 and 2 fill places 1 and
  // 2 in their order.
  EXPECT_EQ(insertAndDelete.rowMapping({3}, {3}), (Mapping{{row(0, 0), row(0, 1)}, {row(0, 2), row(0, 2)}}));

  UITableViewUpdate move;
  move.moves = {{row(0, 0), row(0, 2)}};
  // The move claims new place 2 first; rows 1 and 2, which stay, then close up to 0 and 1.
  EXPECT_EQ(move.rowMapping({3}, {3}),
            (Mapping{{row(0, 0), row(0, 2)}, {row(0, 1), row(0, 0)}, {row(0, 2), row(0, 1)}}));

  UITableViewUpdate across;  // a move into another section
  across.moves = {{row(0, 1), row(1, 0)}};
  // The arriving row takes place 0 of section 1 and pushes the row that was there to place 1.
  EXPECT_EQ(across.rowMapping({2, 1}, {1, 2}),
            (Mapping{{row(0, 0), row(0, 0)}, {row(0, 1), row(1, 0)}, {row(1, 0), row(1, 1)}}));
}

TEST(UITableViewUpdate, SectionsThatStayKeepTheirOrderAroundInsertedOnes) {
  UITableViewUpdate u;
  u.deletedSections = {0};
  u.insertedSections = {0, 2};
  // Old sections 1 and 2 become new sections 1 and 3.
  const auto mapping = u.rowMapping({5, 1, 2}, {4, 1, 3, 2});
  ASSERT_TRUE(mapping.has_value());
  EXPECT_EQ(*mapping, (Mapping{{row(1, 0), row(1, 0)}, {row(2, 0), row(3, 0)}, {row(2, 1), row(3, 1)}}));
  const std::set<NSIndexPath> appearing = u.appearingRows(*mapping, {4, 1, 3, 2});
  // Four rows in new section 0 and three in new section 2, none of them reached by the mapping.
  EXPECT_EQ(appearing.size(), 7u);  // every row of new sections 0 and 2
  EXPECT_TRUE(appearing.count(row(0, 3)) && appearing.count(row(2, 2)));
  EXPECT_FALSE(appearing.count(row(1, 0)));
}

TEST(UITableViewUpdate, AMovedSectionTakesItsRowsAlongAndTheOthersCloseUp) {
  UITableViewUpdate u;
  u.movedSections = {{0, 2}};
  // Named by its old place: section 1 before the move, which ends up as section 0.
  u.deletedRows = {row(1, 0)};
  // Indexed by old section: 0 goes to 2, while 1 and 2 close up to 0 and 1.
  EXPECT_EQ(u.sectionMapping(3, 3), (std::vector<int64_t>{2, 0, 1}));
  const auto mapping = u.rowMapping({2, 2, 1}, {1, 1, 2});
  ASSERT_TRUE(mapping.has_value());
  EXPECT_EQ(*mapping, (Mapping{{row(0, 0), row(2, 0)}, {row(0, 1), row(2, 1)}, {row(1, 1), row(0, 0)},
                               {row(2, 0), row(1, 0)}}));
  // The four new rows all come from old ones. Moving with its section does not make a row appear.
  EXPECT_TRUE(u.appearingRows(*mapping, {1, 1, 2}).empty());
}

TEST(UITableViewUpdate, ReloadedRowsStayInPlaceButAppearAnew) {
  UITableViewUpdate u;
  u.reloadedRows = {row(0, 1)};
  u.insertedRows = {row(0, 3)};
  const auto mapping = u.rowMapping({3}, {4});
  ASSERT_TRUE(mapping.has_value());
  // A reloaded row is both in the mapping, as it keeps its place, and among the appearing rows, as
  // its cell is new. The inserted row 3 is only among the latter.
  EXPECT_EQ(mapping->at(row(0, 1)), row(0, 1));
  EXPECT_EQ(u.appearingRows(*mapping, {4}), (std::set<NSIndexPath>{row(0, 1), row(0, 3)}));

  // Reloaded without animation: the new cell is there at once, with nothing to fade in.
  u.animations[row(0, 1)] = UITableViewRowAnimationNone;
  EXPECT_EQ(u.appearingRows(*mapping, {4}), (std::set<NSIndexPath>{row(0, 3)}));
  u.animations[row(0, 1)] = UITableViewRowAnimationFade;
  EXPECT_EQ(u.appearingRows(*mapping, {4}), (std::set<NSIndexPath>{row(0, 1), row(0, 3)}));
}

TEST(UITableViewUpdate, OperationsThatDoNotLeadToTheNewCountsMapNothing) {
  struct Case {
    const char* name;
    UITableViewUpdate update;
    std::vector<int64_t> oldCounts, newCounts;
  };
  // One member set, the others empty.
  auto with = [](auto member, auto value) {
    UITableViewUpdate update;
    // The pointer to member picks the field to set, so one helper serves the sets and the vectors
    // of pairs.
    update.*member = value;
    return update;
  };
  using U = UITableViewUpdate;
  using Rows = std::set<NSIndexPath>;
  using Sections = std::set<int64_t>;
  using Moves = std::vector<std::pair<NSIndexPath, NSIndexPath>>;
  // Each case has to give no mapping at all rather than a partial one. Two rows deleted out of 3
  // leave 1, for example, while the new count says 2.
  const Case cases[] = {
      {"an insert the data source does not have", with(&U::insertedRows, Rows{row(0, 0)}), {3}, {3}},
      {"two rows deleted where the data source lost one", with(&U::deletedRows, Rows{row(0, 0), row(0, 1)}), {3}, {2}},
      {"a section too many", with(&U::insertedSections, Sections{1}), {3}, {3}},
      {"a section deleted and not gone", with(&U::deletedSections, Sections{0}), {3}, {3}},
      {"a move from a row that never was", with(&U::moves, Moves{{row(0, 5), row(0, 0)}}), {3}, {3}},
      {"a move beyond the new rows", with(&U::moves, Moves{{row(0, 0), row(0, 3)}}), {3}, {3}},
      {"a move into a missing section", with(&U::moves, Moves{{row(0, 0), row(1, 0)}}), {3}, {3}},
      // Counts that add up while the sections named do not exist.
      {"a section inserted beyond the new ones", with(&U::insertedSections, Sections{4}), {3}, {3, 0}},
      {"a section deleted beyond the old ones", with(&U::deletedSections, Sections{2}), {3, 0}, {3}},
      {"a section moved beyond the new ones",
       with(&U::movedSections, std::vector<std::pair<int64_t, int64_t>>{{0, 2}}), {1, 2}, {1, 2}},
      {"a section moved twice",
       with(&U::movedSections, std::vector<std::pair<int64_t, int64_t>>{{0, 1}, {0, 0}}), {1, 2}, {2, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.update.rowMapping(c.oldCounts, c.newCounts).has_value()) << c.name;
  }
  EXPECT_TRUE(UITableViewUpdate{}.empty());
  // With equal counts an empty update is valid and maps each row to itself.
  EXPECT_EQ(UITableViewUpdate{}.rowMapping({2}, {2}), (Mapping{{row(0, 0), row(0, 0)}, {row(0, 1), row(0, 1)}}));
}

// The places a table looks up, found from the rows an update names, are those of the
// table of every row: for updates of every kind (rows and sections deleted, inserted,
// moved, rows named outside the counts, updates that do not add up), every row asked.
TEST(UITableViewUpdate, PlacesFromTheNamedRowsAreThoseOfEveryRow) {
  // The seed is fixed, so a round named in a failure comes up again in the next run.
  std::mt19937 random(11);
  auto below = [&random](int n) { return static_cast<int64_t>(random() % static_cast<unsigned>(n)); };
  int valid = 0;
  for (int round = 0; round < 20000; ++round) {
    const int oldSections = static_cast<int>(below(4));
    // The number of sections changes by -1, 0 or 1; the maximum keeps no sections from turning
    // into -1.
    const int newSections = std::max(0, oldSections + static_cast<int>(below(3)) - 1);
    std::vector<int64_t> oldCounts(static_cast<size_t>(oldSections)), newCounts(static_cast<size_t>(newSections));
    for (auto& c : oldCounts) c = below(7);
    for (auto& c : newCounts) c = below(7);
    UITableViewUpdate u;
    // below(n) takes a remainder by n, so n must not be 0. Testing the number of sections first
    // keeps below(0) from being reached.
    if (below(4) == 0 && oldSections) u.deletedSections.insert(below(oldSections));
    if (below(4) == 0 && newSections) u.insertedSections.insert(below(newSections));
    if (below(8) == 0 && oldSections && newSections) u.movedSections.push_back({below(oldSections), below(newSections)});
    // May name one section past the last, and rows up to 7 where a section has at most 6, so some
    // operations point outside the table. The added 1 also keeps the argument above 0 when there
    // are no sections.
    auto anyRow = [&](int sections) { return row(below(sections + 1), below(8)); };
    for (int64_t op = below(6); op > 0; --op) {
      switch (below(4)) {
        case 0: u.deletedRows.insert(anyRow(oldSections)); break;
        case 1: u.insertedRows.insert(anyRow(newSections)); break;
        case 2: u.moves.push_back({anyRow(oldSections), anyRow(newSections)}); break;
        default: u.reloadedRows.insert(anyRow(oldSections)); break;
      }
    }
    const auto every = u.rowPlaces(oldCounts, newCounts);
    const auto named = UITableViewPlaces::of(u, oldCounts, newCounts);
    // Both ways have to agree on whether the update adds up at all; places are compared only when
    // it does.
    ASSERT_EQ(every.has_value(), named.has_value()) << "round " << round;
    if (!every) continue;
    ++valid;
    // Sections and rows start at -1 and run past the end, so both sides have to give the same
    // answer for places outside the table too.
    for (int64_t s = -1; s <= oldSections; ++s) {
      for (int64_t r = -1; r < 9; ++r) ASSERT_EQ(every->newPlace(row(s, r)), named->newPlace(row(s, r))) << "round " << round;
    }
    for (int64_t s = -1; s <= newSections; ++s) {
      for (int64_t r = -1; r < 9; ++r) ASSERT_EQ(every->oldPlace(row(s, r)), named->oldPlace(row(s, r))) << "round " << round;
    }
  }
  // Rounds whose update does not add up compare no places, so this makes sure that enough rounds
  // did.
  EXPECT_GT(valid, 1000);
}

}  // namespace
