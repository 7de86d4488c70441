// The member list's rows without a window: pages sorted by role, friends marked, and
// removals, role changes and friend changes made with the search's own objects,
// which are other objects for the same people.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/data/GroupMemberRoster.h"
#include "app/group/data/records/MemberInfo.h"

namespace {

// A call makes a fresh object, so two calls with one uid give two objects that agree in createrId
// and not in address. The tests rely on this to stand in for a search result and a list row of the
// same person.
std::shared_ptr<MemberInfo> rosterMember(const std::string& uid, int64_t role = MemberInfo::kMember) {
  auto m = std::make_shared<MemberInfo>();
  m->createrId = uid;
  m->memberManageType = role;
  return m;
}

std::vector<std::string> rosterUids(const std::vector<std::shared_ptr<MemberInfo>>& list) {
  std::vector<std::string> out;
  for (const auto& m : list) out.push_back(m->createrId);
  return out;
}

using RosterUids = std::vector<std::string>;

TEST(GroupMemberRoster, PagesSortByRoleAndMarkFriendsAndTheUser) {
  GroupMemberRoster roster;
  roster.setFriends({"f1"});
  // Five entries go in and one is null. held() must then be 4, so a null entry has to be passed
  // over and not read.
  roster.takePage(1, {rosterMember("c", MemberInfo::kCreator), rosterMember("f1"), rosterMember("m1", MemberInfo::kManager), rosterMember("me"),
                      nullptr},
                  "me");
  EXPECT_EQ(rosterUids(roster.managers()), (RosterUids{"c", "m1"}));
  EXPECT_EQ(rosterUids(roster.members()), (RosterUids{"f1", "me"}));
  EXPECT_EQ(roster.members()[0]->attentioned, 1) << "a friend";
  EXPECT_EQ(roster.members()[1]->attentioned, 1) << "the user";
  EXPECT_EQ(roster.managers()[0]->attentioned, 0);
  EXPECT_EQ(roster.held(), 4u);

  roster.takePage(2, {rosterMember("p2"), rosterMember("f1")}, "me");
  EXPECT_EQ(rosterUids(roster.members()), (RosterUids{"f1", "me", "p2"})) << "a later page adds; one listed stays once";

  // The new page lists neither the old managers nor the old members, so a row left over from
  // before would show in one of the two checks below.
  roster.takePage(1, {rosterMember("p3")}, "me");
  EXPECT_EQ(rosterUids(roster.members()), (RosterUids{"p3"})) << "page 1 replaces both lists";
  EXPECT_TRUE(roster.managers().empty());
}

TEST(GroupMemberRoster, RemovalIsByUid) {
  GroupMemberRoster roster;
  roster.takePage(1, {rosterMember("m1", MemberInfo::kManager), rosterMember("p1"), rosterMember("p2")}, "me");
  roster.removeMember(*rosterMember("p1"));
  roster.removeMember(*rosterMember("m1"));
  // A uid found in neither list must leave both as they are.
  roster.removeMember(*rosterMember("nobody"));
  EXPECT_TRUE(roster.managers().empty());
  EXPECT_EQ(rosterUids(roster.members()), (RosterUids{"p2"}));
  EXPECT_FALSE(roster.empty());
}

TEST(GroupMemberRoster, RoleChangesMoveTheListsOwnRow) {
  struct Case {
    const char* what;
    std::string uid;
    int64_t newType;
    RosterUids managers, members;
  };
  const std::vector<Case> cases = {
      {"made manager", "p1", 1, {"m1", "p1"}, {"p2"}},
      {"made a plain member", "m1", 2, {}, {"p1", "p2", "m1"}},
      {"someone not listed is added", "x", 1, {"m1", "x"}, {"p1", "p2"}},
  };
  for (const auto& c : cases) {
    GroupMemberRoster roster;
    roster.takePage(1, {rosterMember("m1", MemberInfo::kManager), rosterMember("p1"), rosterMember("p2")}, "me");
    // The lambda runs at once, before changeRole, so `listed` keeps hold of the row's object
    // wherever the row goes afterwards. It is null for "x", who is in no list yet.
    const auto listed = [&]() -> std::shared_ptr<MemberInfo> {
      for (const auto* list : {&roster.managers(), &roster.members()})
        for (const auto& m : *list)
          if (m->createrId == c.uid) return m;
      return nullptr;
    }();
    // The search's object starts as a plain member and carries the wanted role in newManageType.
    // changeRole must write the outcome to memberManageType on this object as well as on the
    // list's row.
    auto fromSearch = rosterMember(c.uid);
    fromSearch->newManageType = c.newType;
    roster.changeRole(fromSearch);
    EXPECT_EQ(rosterUids(roster.managers()), c.managers) << c.what;
    EXPECT_EQ(rosterUids(roster.members()), c.members) << c.what;
    // The request and the stored role are two fields: newType 1 ends as kManager, and the other
    // value used here, 2, ends as kMember.
    const int64_t role = c.newType == 1 ? MemberInfo::kManager : MemberInfo::kMember;
    EXPECT_EQ(fromSearch->memberManageType, role) << c.what;
    if (listed) {
      EXPECT_EQ(listed->memberManageType, role) << c.what << ": the list's own row carries the role";
      EXPECT_EQ(listed->newManageType, c.newType) << c.what;
    }
    // A later page that still shows the old role does not list the person twice.
    roster.takePage(2, {rosterMember(c.uid)}, "me");
    // Page 2 is used because page 1 would replace the lists. With "p1" made manager, the lists
    // hold 2 + 1 = 3 rows. The page brings "p1" back as a plain member, and looking for the uid
    // among the members alone would give 4.
    EXPECT_EQ(roster.held(), c.managers.size() + c.members.size()) << c.what;
  }
}

TEST(GroupMemberRoster, FriendChangesKeepOneUidEach) {
  GroupMemberRoster roster;
  auto p1 = rosterMember("p1");
  // p1 was never part of a page, so the mark has to be set on the object passed in. The second
  // call repeats the first and must not add the uid again.
  roster.setFriend(*p1, true);
  roster.setFriend(*p1, true);
  EXPECT_EQ(roster.friends(), (RosterUids{"p1"}));
  EXPECT_EQ(p1->attentioned, 1);
  EXPECT_TRUE(roster.isFriend("p1"));
  roster.setFriend(*p1, false);
  EXPECT_TRUE(roster.friends().empty());
  EXPECT_EQ(p1->attentioned, 0);
  EXPECT_FALSE(roster.isFriend("p1"));
}

}  // namespace
