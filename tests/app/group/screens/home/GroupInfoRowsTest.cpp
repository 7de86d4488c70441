// The rows of the older group information screen, for each thing the user may do.
#include "app/group/screens/home/GroupInfoRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/home/CellRowInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MemberInfo.h"

namespace {

// Reduces a section to its tags, so a missing, extra or misplaced row fails one vector comparison
// that prints both orders.
std::vector<int64_t> rowTags(const std::vector<std::shared_ptr<CellRowInfo>>& section) {
  std::vector<int64_t> tags;
  for (const auto& row : section) tags.push_back(row->tag);
  return tags;
}

// The manager records are left at their defaults because the tests count them and read no field
// from them.
GroupInfo rowsGroup(size_t managers) {
  GroupInfo group;
  group.groupName = "读书会";
  group.groupType = "1";
  group.groupTopicCount = 12;
  group.groupMemberCount = 30;
  for (size_t i = 0; i < managers; ++i) group.groupMemberArray.push_back(std::make_shared<MemberInfo>());
  return group;
}

}  // namespace

TEST(GroupInfoRows, TheRowsFollowWhatTheUserMayDo) {
  using R = GroupInfoRows;
  struct Case {
    const char* name;
    R::Choices choices;
    std::vector<int64_t> first;
    std::vector<int64_t> second;
  };
  const std::vector<Case> cases = {
      {"a member", {false, false, true}, {R::kNameTag, R::kCreatedTag, R::kTopicsTag}, {R::kReminderTag}},
      {"one who may show the code", {false, true, true},
       {R::kNameTag, R::kQRCodeTag, R::kCreatedTag, R::kTopicsTag}, {R::kReminderTag}},
      {"an editor", {true, true, false},
       {R::kNameTag, R::kLogoTag, R::kQRCodeTag, R::kCreatedTag, R::kTopicsTag}, {R::kReminderTag, R::kVerifyTag}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sections = R::sections(rowsGroup(0), c.choices);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(rowTags(sections[0]), c.first);
    EXPECT_EQ(rowTags(sections[1]), c.second);
    // The tag lookup takes the whole list of sections, and a null result has to stop the case
    // before the row is read.
    const auto name = R::rowWithTag(sections, R::kNameTag);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->canClick, c.choices.editor);
    EXPECT_EQ(name->arrowHidden, !c.choices.editor);
    EXPECT_EQ(R::rowWithTag(sections, R::kReminderTag)->switchOn, c.choices.reminderOn);
    // The section's last row has no inset line.
    EXPECT_EQ(sections[1].back()->bottomLineMarginX, 0);
    if (c.choices.editor) { EXPECT_EQ(R::rowWithTag(sections, R::kVerifyTag)->subTitle, R::kVerifyOn); }
  }
  // The empty braces clear every choice, so the topic row does not depend on the rights. The text
  // is the count 12 with its unit.
  EXPECT_EQ(R::rowWithTag(R::sections(rowsGroup(0), {}), R::kTopicsTag)->subTitle, "12个");
}

TEST(GroupInfoRows, TheManagersStandFourToARowAndOneRowWhenThereAreNone) {
  using R = GroupInfoRows;
  // The number of avatar rows is the managers divided by four, rounded up, but at least one: 5
  // gives 4 + 1 in two rows, 9 gives 4 + 4 + 1 in three, and 0 still gives one empty row.
  for (const auto& [managers, avatarRows] : std::vector<std::pair<size_t, size_t>>{{0, 1}, {4, 1}, {5, 2}, {9, 3}}) {
    SCOPED_TRACE(managers);
    const auto third = R::sections(rowsGroup(managers), {})[2];
    ASSERT_EQ(third.size(), avatarRows + 2) << "the title, the avatar rows and all members";
    EXPECT_EQ(third.front()->tag, R::kManagersTag);
    EXPECT_EQ(third.back()->tag, R::kAllMembersTag);
    EXPECT_EQ(third.back()->subTitle, "30");
    size_t shown = 0;
    // Skips the title at index 0 and the all-members row at the end. With 9 managers the section
    // has 5 rows, so r runs over 1, 2 and 3, and r + 2 < 5 holds for 1 and 2 alone.
    for (size_t r = 1; r + 1 < third.size(); ++r) {
      EXPECT_EQ(third[r]->tag, R::kAvatarsTag);
      EXPECT_LE(third[r]->members.size(), static_cast<size_t>(R::kManagersPerRow));
      // Only the last avatar row draws its line.
      EXPECT_EQ(third[r]->bottomLineHidden, r + 2 < third.size());
      shown += third[r]->members.size();
    }
    EXPECT_EQ(shown, managers);
  }
}
