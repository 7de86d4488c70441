/*
 * Exercises the rearranging of the shelf: merging books into groups, moving them out, deleting and
 * renumbering. Operations name an item by a tag for its level and by indexes that shift with every
 * change, so the tests follow the list in memory step by step and then read the database again to
 * see that both agree. Notifications meant for the server are gathered by an observer, and a
 * logged-in user is set up where a record is expected.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/lists/ShelfStructure.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSNotificationCenter.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/app/shelf/data/files/ShelfFilesTestSupport.h"
#include "tests/support/VirtualClockTest.h"

namespace fs = std::filesystem;

namespace {

class ShelfStructureTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    observer = NSNotificationCenter::defaultCenter().addObserverForName(
        ShelfStructure::kRecBookInfoToServer, nullptr, [this](const NSNotification& n) { posted.push_back(n.userInfo); });
  }
  void TearDown() override {
    // The observer's lambda holds a pointer to this fixture, so it has to be removed before the
    // fixture is destroyed; a later post would otherwise reach a dead object.
    NSNotificationCenter::defaultCenter().removeObserver(observer);
    VirtualClockTest::TearDown();
  }
  // Books a, b, c on the top level, each with a folder of its own in the private folder.
  void threeBooks() {
    for (const char* id : {"a", "b", "c"}) {
      // The current list size serves as the order tag, so a, b and c are stored with 0, 1 and 2.
      auto book = ShelfFiles::addShelfBook(id, 1, int(shelf.controller_all.size()));
      fs::create_directories(BookFileManager::privateFolder() + "/" + id);
      shelf.controller_all.push_back(book);
    }
  }
  static void logIn(const std::string& uid) {
    auto user = std::make_shared<User_Infor>();
    user->uuid = uid;
    user->bLogin = true;
    AppState::shared().setUserInfor(user);
  }
  static std::shared_ptr<fvBookSQLite::BookList> reload() { return fvBookSQLite().EnumLocalBookEx(); }

  ShelfTestHome home;
  ShelfStructure shelf;
  std::vector<Json> posted;
  NSNotificationCenter::ObserverToken observer;
};

TEST_F(ShelfStructureTest, DropsMakeAndFillGroupsStoredInTheDatabase) {
  threeBooks();
  // The dropped book comes first in the new group, which takes over one place at the top level: a,
  // b, c becomes group, c.
  shelf.didMergeItem(ShelfStructure::kTopLevelTag, 0, 1);  // a onto b
  ASSERT_EQ(shelf.controller_all.size(), 2u);
  auto group = shelf.controller_all[0];
  EXPECT_EQ(group->type, book_info::kTypeGroup);
  EXPECT_EQ(group->m_book_name, "自定义分组");
  // A search that may begin only at position 0 returns 0 exactly when the id starts with "group".
  EXPECT_EQ(group->m_fvid.rfind("group", 0), 0u);
  ASSERT_EQ(group->subData.size(), 2u);
  EXPECT_EQ(group->subData[0]->m_fvid, "a");
  EXPECT_EQ(group->subData[1]->m_fvid, "b");

  // The group stays the same object, so the pointer taken above sees c added at its end.
  shelf.didMergeItem(ShelfStructure::kTopLevelTag, 1, 0);  // c onto the group
  ASSERT_EQ(shelf.controller_all.size(), 1u);
  ASSERT_EQ(group->subData.size(), 3u);
  EXPECT_EQ(group->subData[2]->m_fvid, "c");

  // Read again from the database, so membership and the order inside the group are proved to be
  // stored and not just held in memory.
  auto stored = reload();
  ASSERT_EQ(stored->size(), 1u);
  EXPECT_EQ((*stored)[0]->m_fvid, group->m_fvid);
  ASSERT_EQ((*stored)[0]->subData.size(), 3u);
  EXPECT_EQ((*stored)[0]->subData[0]->m_fvid, "a");
  EXPECT_EQ((*stored)[0]->subData[2]->m_fvid, "c");
}

TEST_F(ShelfStructureTest, MovingTheLastBookOutRemovesTheGroup) {
  threeBooks();
  shelf.didMergeItem(ShelfStructure::kTopLevelTag, 0, 1);
  std::vector<int> viewDeletes;
  shelf.deleteTopLevelItemInView = [&](int item) { viewDeletes.push_back(item); };
  // The last argument is the group's index at the top level: 0 for this call, then 1 below,
  // because a has been put in front of the group. The item index stays 0, as b moves up when a
  // leaves.
  EXPECT_FALSE(shelf.moveOutItem(ShelfStructure::kGroupTag, 0, 0));  // a out, b stays
  EXPECT_EQ(shelf.controller_all[0]->m_fvid, "a");
  const std::string groupId = shelf.controller_all[1]->m_fvid;
  EXPECT_TRUE(shelf.moveOutItem(ShelfStructure::kGroupTag, 0, 1));  // b out: the group goes
  // Index 1 is the group's place in a, group, c, before b goes to the front and the list becomes
  // b, a, c.
  EXPECT_EQ(viewDeletes, std::vector<int>{1});
  ASSERT_EQ(shelf.controller_all.size(), 3u);
  EXPECT_EQ(shelf.controller_all[0]->m_fvid, "b");
  EXPECT_FALSE(fvBookSQLite().getLocolBookInfoByFVID(groupId));
  EXPECT_EQ(reload()->size(), 3u);
  EXPECT_EQ((*reload())[0]->m_fvid, "b");
  // With three books left, -1 and 3 lie just outside the list on either side; both return false.
  EXPECT_FALSE(shelf.moveOutItem(ShelfStructure::kGroupTag, 0, -1));
  EXPECT_FALSE(shelf.moveOutItem(ShelfStructure::kGroupTag, 0, 3));
}

TEST_F(ShelfStructureTest, DeletingAGroupDeletesItsBooksAndPostsOneRecord) {
  logIn("u1");
  threeBooks();
  shelf.didMergeItem(ShelfStructure::kTopLevelTag, 0, 1);
  // The id is copied now because the group leaves both the list and the database, while the posted
  // record is compared with it afterwards.
  const std::string groupId = shelf.controller_all[0]->m_fvid;
  shelf.deleteItem(ShelfStructure::kTopLevelTag, 0, -1, 3);
  ASSERT_EQ(shelf.controller_all.size(), 1u);
  EXPECT_EQ(shelf.controller_all[0]->m_fvid, "c");
  for (const char* id : {"a", "b"}) {
    EXPECT_FALSE(fvBookSQLite().getLocolBookInfoByFVID(id)) << id;
    EXPECT_FALSE(fs::exists(BookFileManager::privateFolder() + "/" + id)) << id;
  }
  EXPECT_FALSE(fvBookSQLite().getLocolBookInfoByFVID(groupId));
  ASSERT_EQ(posted.size(), 1u);
  // Two books and their group disappear, but there is a single record, keyed by the group's id and
  // not by those of its books.
  EXPECT_EQ(posted[0], Json::parse(R"([{"uid":"u1","op":"0","key":")" + groupId + R"(","src":"0"}])"));
}

TEST_F(ShelfStructureTest, NoRecordForACatalogueBookOrWithoutLogin) {
  threeBooks();
  shelf.deleteItem(ShelfStructure::kTopLevelTag, 0, -1, 3);  // nobody logged in
  logIn("u1");
  // The first deletion removed a, so this marks b. Both deletions take effect on the list, leaving
  // c, although neither posts a record.
  shelf.controller_all[0]->m_n_bookSource = 1;
  shelf.deleteItem(ShelfStructure::kTopLevelTag, 0, -1, 3);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(shelf.controller_all.size(), 1u);
  shelf.deleteItem(ShelfStructure::kTopLevelTag, 5, -1, 3);  // outside the list: nothing
  EXPECT_EQ(shelf.controller_all.size(), 1u);
}

TEST_F(ShelfStructureTest, RenumberingStoresTheListOrder) {
  shelf.setBookOrderAfterBookInfo();  // an empty shelf: nothing
  EXPECT_FALSE(shelf.isUpdatingOrders());
  threeBooks();
  // Moves c from index 2 to 0, giving c, a, b in memory; the order tags in the database are
  // checked after the renumbering below.
  shelf.didMoveItem(ShelfStructure::kTopLevelTag, 2, 0, -1);
  shelf.setBookOrderAfterBookInfo();
  // This renumbering counts from 1: c in first place gets 1 and b in third place gets 3.
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID("c")->m_n_order_tag, 1);
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID("b")->m_n_order_tag, 3);
  shelf.longPressCancell();
  EXPECT_EQ((*reload())[0]->m_fvid, "c");
  // Ending the long press numbers from 0 again, so c goes from 1 to 0 and stays first.
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID("c")->m_n_order_tag, 0);
}

}  // namespace
