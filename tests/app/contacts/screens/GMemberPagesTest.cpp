// The member list's pages and its working choice, with no window and no service.
#include "app/friends/screens/groups/GMemberChoice.h"
#include "app/friends/screens/groups/GMemberPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/contacts/data/records/PersonInfo.h"
#include "app/course/data/records/Student.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MemberInfo.h"

namespace {

// Checks the paging of a member list and the running choice beside it as plain objects: rows are
// built by hand, handed in as the answers to pages, and read back as short strings, flags or
// counts. GMemberPages asks and tells its owner through the callbacks in a Host, so a test fills
// in the ones it needs and records the calls. The order of the answers matters, because page 1
// replaces the rows while a later page is added behind them. The choice test carries one selection
// from start to chat members, each step building on the one before.
std::shared_ptr<PersonInfo> person(const std::string& uid, int64_t type = PersonInfo::kUser, bool picked = true) {
  auto row = std::make_shared<PersonInfo>();
  row->uid = uid;
  row->addPersonType = type;
  row->hasSelected = picked;
  return row;
}

std::shared_ptr<Student> student(const std::string& id, bool picked = true) {
  auto row = std::make_shared<Student>();
  row->userid = id;
  row->isSelected = picked;
  return row;
}

// A row becomes its uid, then "+" for a friend and "*" for a picked row, so "u2+*" is both. One
// vector comparison then checks order, friends and picks together.
std::vector<std::string> uids(const GMemberPages::Persons& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row->uid + (row->attentioned ? "+" : "") + (row->hasSelected ? "*" : ""));
  return ids;
}

TEST(GMemberPages, AGroupPagesMembersBecomePersonsByTheirCreatorIdFirst) {
  auto creator = std::make_shared<MemberInfo>();
  creator->createrId = "c1";
  creator->uid = "m1";
  creator->realName = "周以宁";
  creator->phoneNumber = "13900000001";
  creator->eMail = "z@y.cn";
  creator->facilityName = "一中";
  creator->puid = "p1";
  creator->headPicUrl = "http://127.0.0.1/h.png";
  auto member = std::make_shared<MemberInfo>();
  member->uid = "m2";
  auto nameless = std::make_shared<MemberInfo>();
  nameless->realName = "无号";
  // Four entries give two rows in their old order: the null pointer and the member with only a
  // name are dropped. The first has both ids and comes out as "c1", not "m1"; the second has no
  // createrId and falls back to its uid.
  const auto rows = GMemberPages::rowsOf({creator, nullptr, member, nameless});
  ASSERT_EQ(rows.size(), 2u) << "a member without an id is no row";
  EXPECT_EQ(rows[0]->uid, "c1");
  EXPECT_EQ(rows[0]->name, "周以宁");
  EXPECT_EQ(rows[0]->mphone, "13900000001");
  EXPECT_EQ(rows[0]->email, "z@y.cn");
  EXPECT_EQ(rows[0]->schoolName, "一中");
  EXPECT_EQ(rows[0]->puid, "p1");
  EXPECT_EQ(rows[0]->headUrl, "http://127.0.0.1/h.png");
  EXPECT_EQ(rows[1]->uid, "m2");
}

TEST(GMemberPages, PagesReplaceOrFollowAndTheFriendsAndPicksMarkEveryLoadedRow) {
  std::vector<int64_t> arrived;
  GMemberPages::Host host;
  // The record is a variant of both kinds of row, so get_if gives null for a student and the
  // answer is then false.
  host.isPicked = [](const PersonRowRecord& record) {
    const auto* row = std::get_if<std::shared_ptr<PersonInfo>>(&record);
    return row && (*row)->uid == "u2";
  };
  host.arrived = [&](int64_t page) { arrived.push_back(page); };
  GMemberPages pages(1, "7001", host);
  pages.setLoading(true);

  // The rows come in unpicked; the "*" on u2 below is put there by asking isPicked. Taking the
  // page also ends loading and moves the page number on to 2.
  pages.takeGroupPage(1, {person("u1", PersonInfo::kUser, false), person("u2", PersonInfo::kUser, false)}, false, {"u1"});
  EXPECT_EQ(uids(pages.groupRows()), (std::vector<std::string>{"u1+", "u2*"}));
  EXPECT_FALSE(pages.isLoading());
  EXPECT_EQ(pages.curPageNum(), 2);
  EXPECT_FALSE(pages.hasLoadAll());

  // The second page's answer names the friends as they are now, for every row.
  pages.takeGroupPage(2, {person("u3", PersonInfo::kUser, false)}, true, {"u2", "u3"});
  // u1 loses its "+" because the second friends list leaves it out, and u2 from page 1 gains one:
  // the marks are worked out again over all loaded rows, not just the new one.
  EXPECT_EQ(uids(pages.groupRows()), (std::vector<std::string>{"u1", "u2+*", "u3+"}));
  EXPECT_TRUE(pages.hasLoadAll());
  EXPECT_EQ(pages.curPageNum(), 3);

  pages.markFriend("u1", true);
  pages.markFriend("u3", false);
  EXPECT_EQ(uids(pages.groupRows()), (std::vector<std::string>{"u1+", "u2+*", "u3"}));

  // Page 1 again replaces every row; an answer without "all" keeps what a later page said.
  pages.takeGroupPage(1, {person("u4", PersonInfo::kUser, false)}, false, {});
  EXPECT_EQ(uids(pages.groupRows()), (std::vector<std::string>{"u4"}));
  EXPECT_TRUE(pages.hasLoadAll());
  pages.restart();
  // restart puts the page number and the end mark back but is no arrival: the callback has still
  // heard 1, 2, 1.
  EXPECT_EQ(pages.curPageNum(), 1);
  EXPECT_FALSE(pages.hasLoadAll());
  EXPECT_EQ(arrived, (std::vector<int64_t>{1, 2, 1}));
  EXPECT_EQ(pages.pagesArrived(), 3);
}

TEST(GMemberPages, AShortClassPageIsTheLastAndAClassWithoutAnIdFails) {
  int failed = 0;
  GMemberPages::Host host;
  host.isPicked = [](const PersonRowRecord& record) {
    const auto* row = std::get_if<std::shared_ptr<Student>>(&record);
    return row && (*row)->userid == "s2";
  };
  host.failed = [&] { ++failed; };
  GMemberPages pages(2, "k-101", host);
  GMemberPages::Students full;
  // The ids run from s0 to s39, so index 2 is the "s2" that the host calls picked. A full page
  // can't tell whether more follows, which is why the end mark stays off.
  for (int i = 0; i < GMemberPages::kClassPageSize; ++i) full.push_back(student("s" + std::to_string(i), false));
  pages.takeClassPage(1, full);
  EXPECT_FALSE(pages.hasLoadAll());
  EXPECT_TRUE(pages.classRows()[2]->isSelected);
  EXPECT_FALSE(pages.classRows()[1]->isSelected);
  // One row is fewer than a full page and sets the end mark. It goes behind the first 40, giving
  // 41.
  pages.takeClassPage(2, {student("s40", false)});
  EXPECT_TRUE(pages.hasLoadAll());
  EXPECT_EQ(pages.classRows().size(), 41u);

  auto unnamed = std::make_shared<GMemberPages>(2, "", host);
  unnamed->setLoading(true);
  // With no class id the load fails inside the call itself: the callback runs, loading ends, and
  // the attempt still counts as an arrived page.
  unnamed->loadPage(1);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(unnamed->isLoading());
  EXPECT_EQ(unnamed->pagesArrived(), 1);
}

TEST(GMemberChoice, ARowsMarkPicksItOnceOrLetsItGoAndTheConfirmCountsWholeGroups) {
  GMemberListSelection given;
  auto club = std::make_shared<GroupInfo>();
  club->groupId = "7001";
  club->groupName = "读书会";
  given.groupinfolist = {club};
  given.grouppersoninfolist = {person("u1")};
  GMemberChoice choice;
  choice.start(given);
  // The row asked about is a new, unpicked object, yet it counts as held: the choice goes by uid,
  // not by pointer or mark.
  EXPECT_TRUE(choice.contains(person("u1", PersonInfo::kUser, false)));
  EXPECT_FALSE(choice.contains(person("u2")));

  // The row's own hasSelected decides the direction: a picked row is added unless its uid is held,
  // an unpicked one is let go. The held count comes back as 2, 2, 1, 1, leaving u2 alone.
  EXPECT_EQ(choice.take(person("u2")), 2u);
  EXPECT_EQ(choice.take(person("u2")), 2u) << "picked once";
  EXPECT_EQ(choice.take(person("u1", PersonInfo::kUser, false)), 1u);
  EXPECT_EQ(choice.take(person("u9", PersonInfo::kUser, false)), 1u) << "an unpicked row not held changes nothing";
  EXPECT_TRUE(choice.holdsPerson("u2"));
  EXPECT_FALSE(choice.holdsPerson("u1"));
  // The one person plus the one whole group makes 2. With the flag true, whole classes would be
  // added instead, and there are none.
  EXPECT_EQ(choice.shownCount(1, false), 2u) << "the whole group counts";
  EXPECT_EQ(choice.shownCount(1, true), 1u) << "no whole class chosen";

  // Students are counted apart from persons: the first gives 1 although u2 is still held.
  EXPECT_EQ(choice.take(student("s1")), 1u);
  EXPECT_TRUE(choice.contains(student("s1", false)));
  EXPECT_EQ(choice.take(student("s1", false)), 0u);

  choice.take(person("b1", PersonInfo::kAddressBookEntry));
  GMemberChoice::Persons members, noUid;
  // The whole group comes first, turned into a person of type kGroup with the group's id and name,
  // and u2 follows. b1 goes to the second list although its uid is filled: the address book type
  // decides.
  choice.chatMembers(members, noUid);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]->addPersonType, PersonInfo::kGroup);
  EXPECT_EQ(members[0]->uid, "7001");
  EXPECT_EQ(members[0]->name, "读书会");
  EXPECT_EQ(members[1]->uid, "u2");
  ASSERT_EQ(noUid.size(), 1u);
  EXPECT_EQ(noUid[0]->uid, "b1");
  // Splitting the members leaves the choice as it was, with its one group and the persons u2 and
  // b1.
  EXPECT_EQ(choice.current().groupinfolist.size(), 1u);
  EXPECT_EQ(choice.current().grouppersoninfolist.size(), 2u);
}

}  // namespace
