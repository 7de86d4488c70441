#include <gtest/gtest.h>

#include "platform/ui/UITableViewUpdate.h"

namespace {

NSIndexPath row(int64_t section, int64_t r) { return NSIndexPath::indexPathForRow(r, section); }

using Mapping = UITableViewUpdate::RowMapping;

TEST(UITableViewUpdate, RowsThatStayFillThePlacesLeftByInsertsAndMoves) {
  UITableViewUpdate insertAndDelete;
  insertAndDelete.deletedRows = {row(0, 1)};
  insertAndDelete.insertedRows = {row(0, 0)};
  EXPECT_EQ(insertAndDelete.rowMapping({3}, {3}), (Mapping{{row(0, 0), row(0, 1)}, {row(0, 2), row(0, 2)}}));

  UITableViewUpdate move;
  move.moves = {{row(0, 0), row(0, 2)}};
  EXPECT_EQ(move.rowMapping({3}, {3}),
            (Mapping{{row(0, 0), row(0, 2)}, {row(0, 1), row(0, 0)}, {row(0, 2), row(0, 1)}}));

  UITableViewUpdate across;  // a move into another section
  across.moves = {{row(0, 1), row(1, 0)}};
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
  EXPECT_EQ(appearing.size(), 7u);  // every row of new sections 0 and 2
  EXPECT_TRUE(appearing.count(row(0, 3)) && appearing.count(row(2, 2)));
  EXPECT_FALSE(appearing.count(row(1, 0)));
}

TEST(UITableViewUpdate, AMovedSectionTakesItsRowsAlongAndTheOthersCloseUp) {
  UITableViewUpdate u;
  u.movedSections = {{0, 2}};
  u.deletedRows = {row(1, 0)};
  EXPECT_EQ(u.sectionMapping(3, 3), (std::vector<int64_t>{2, 0, 1}));
  const auto mapping = u.rowMapping({2, 2, 1}, {1, 1, 2});
  ASSERT_TRUE(mapping.has_value());
  EXPECT_EQ(*mapping, (Mapping{{row(0, 0), row(2, 0)}, {row(0, 1), row(2, 1)}, {row(1, 1), row(0, 0)},
                               {row(2, 0), row(1, 0)}}));
  EXPECT_TRUE(u.appearingRows(*mapping, {1, 1, 2}).empty());
}

TEST(UITableViewUpdate, ReloadedRowsStayInPlaceButAppearAnew) {
  UITableViewUpdate u;
  u.reloadedRows = {row(0, 1)};
  u.insertedRows = {row(0, 3)};
  const auto mapping = u.rowMapping({3}, {4});
  ASSERT_TRUE(mapping.has_value());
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
    update.*member = value;
    return update;
  };
  using U = UITableViewUpdate;
  using Rows = std::set<NSIndexPath>;
  using Sections = std::set<int64_t>;
  using Moves = std::vector<std::pair<NSIndexPath, NSIndexPath>>;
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
  EXPECT_EQ(UITableViewUpdate{}.rowMapping({2}, {2}), (Mapping{{row(0, 0), row(0, 0)}, {row(0, 1), row(0, 1)}}));
}

}  // namespace
