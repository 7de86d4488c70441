// The composers' receivers without a composer: what a deleted chip takes out of the
// source lists, and that a released list hears no picker.
#include "app/notices/data/NoticeReceivers.h"

#include <gtest/gtest.h>

#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notices/data/records/SelectReceiverFinished.h"

namespace {

// The name is derived from the id, so uid "7" becomes "p7". Two calls with the same id give equal
// but separate objects.
std::shared_ptr<PersonInfo> person(const std::string& uid) {
  auto found = std::make_shared<PersonInfo>();
  found->uid = uid;
  found->name = "p" + uid;
  return found;
}

std::shared_ptr<GroupInfo> group(const std::string& id) {
  auto found = std::make_shared<GroupInfo>();
  found->groupId = id;
  found->groupName = "g" + id;
  return found;
}

std::shared_ptr<DepartmentInfo> department(const std::string& id) {
  auto found = std::make_shared<DepartmentInfo>();
  found->departmentId = id;
  found->departmentName = "d" + id;
  return found;
}

// The source lists' sizes: groups, group members, persons, departments.
std::vector<size_t> sourceSizes(const NoticeReceivers& receivers) {
  // The order is the one used in the sources column below: {1, 0, 2, 1} means one group, no
  // members, two persons and one department.
  return {receivers.sourceGroups().size(), receivers.sourceGroupPersons().size(), receivers.sourcePersons().size(),
          receivers.sourceDepartments().size()};
}

TEST(NoticeReceivers, ADeletedChipTakesItsFirstSourceObjectOfTheSameIdAndKind) {
  // One of each kind, the same id "7" as a group member and as a person; the
  // combined answer lists groups, members, persons, departments in that order.
  struct Case {
    const char* what;
    // A position in the combined list, here group 1, member 7, person 7, person 8, department 3 at
    // 0 to 4.
    int64_t index;
    std::vector<size_t> sources;
    size_t left;
  };
  // Index 1 and index 2 both carry id "7". Deleting 1 must empty the members and leave both
  // persons, while deleting 2 must take one person and leave the member, so the id alone cannot
  // pick the list.
  const std::vector<Case> cases = {
      {"a group", 0, {0, 1, 2, 1}, 4},
      {"a group member leaves the members, not the persons", 1, {1, 0, 2, 1}, 4},
      {"the first person of that id", 2, {1, 1, 1, 1}, 4},
      {"a department", 4, {1, 1, 2, 0}, 4},
      {"past the list", 5, {1, 1, 2, 1}, 5},
      {"before the list", -1, {1, 1, 2, 1}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int changes = 0;
    auto receivers = NoticeReceivers::make([&] { ++changes; });
    SelectReceiverFinished answer;
    answer.groupinfolist = {group("1")};
    answer.grouppersoninfolist = {person("7")};
    answer.personinfolist = {person("7"), person("8")};
    answer.deptinfolist = {department("3")};
    // The notification is handed over directly, without the centre, so only the handling of the
    // answer is tested here.
    receivers->addReceiverFinished(NSNotification{SelectReceiverFinished::kName, &answer, {}});
    ASSERT_EQ(receivers->receivers().size(), 5u);
    // Adding the answer reports changes too, so the count restarts and the check below sees only
    // the deletion.
    changes = 0;
    // Five receivers less one is four, so left == 4 doubles as the mark of a row where something
    // is deleted. Both out-of-range rows expect false and untouched lists.
    EXPECT_EQ(receivers->didDelete(c.index), c.left == 4);
    EXPECT_EQ(sourceSizes(*receivers), c.sources);
    EXPECT_EQ(receivers->receivers().size(), c.left);
    EXPECT_EQ(changes, c.left == 4 ? 1 : 0) << "a change is told once, nothing else is";
  }
}

TEST(NoticeReceivers, PickersAreHeardOnlyWhileTheListLives) {
  auto& center = NSNotificationCenter::defaultCenter();
  int changes = 0;
  auto receivers = NoticeReceivers::make([&] { ++changes; });
  receivers->observePickers();
  SelectGroupFinished groups;
  groups.groupinfolist = {group("1002")};
  center.postNotificationName(SelectGroupFinished::kName, &groups);
  ASSERT_EQ(receivers->receivers().size(), 1u);
  // A null object reaches the handler as an answer without a payload. The count stays at the 1
  // that the group brought.
  center.postNotificationName(SelectPersonFinished::kName, nullptr);
  EXPECT_EQ(changes, 1) << "an answer without a payload changes nothing";
  // This drops the test's only reference. The centre must not keep the list alive or call into it
  // afterwards, so the next post has to leave the count at 1.
  receivers.reset();
  center.postNotificationName(SelectGroupFinished::kName, &groups);
  EXPECT_EQ(changes, 1);
}

}  // namespace
