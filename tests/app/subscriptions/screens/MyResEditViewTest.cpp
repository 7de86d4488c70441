/*
 * Drives the batch editor through selection, moves into a folder, drags and deletes, and checks
 * both its lists and the stored rows. SetUp stores seven rows, then opens the owning screen and
 * lets it open the editor. The tests act through buttons or row handlers and call settle so that
 * the main loop can work before they look. Order writes may end later than the drag that starts
 * them, so waitForOrderWrites comes before a look at the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/store/RssUserFolders.h"
#include "app/subscriptions/screens/mine/MyResEditViewController.h"
#include "app/subscriptions/screens/mine/MySubscribedResViewController.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "platform/ui/UIButton.h"
#include "tests/app/subscriptions/screens/OtherSubsystemScreens.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// A parent of -1 puts the row into the root list; another number is the cfid of the folder that
// holds it.
std::shared_ptr<QMResInfo> row(const std::string& key, const std::string& cate, int64_t parent, int64_t order,
                               const std::string& json = "{}") {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = key;
  res->cateIdStr = cate;
  res->parentFid = parent;
  res->resOrder = order;
  res->resJsonContent = json;
  return res;
}

// The key is written twice, as resUID and as rzid in the content. Dumping a Json object takes care
// of the quoting of the name.
std::shared_ptr<QMResInfo> paper(const std::string& key, int64_t parent, int64_t order, const std::string& name) {
  return row(key, QMResInfo::kCateNewspaper, parent, order, Json{{"rzid", key}, {"npName", name}}.dump());
}

// The batch editor opened from the "我的" screen's add menu over a stored list:
// the shelf app, two folders (9 empty, 7 holding "in7" at order 5) and three newspapers.
class MyResEditViewTest : public ListScreenFixture {
 protected:
  OtherSubsystemScreens otherScreens;
  // The sequence matters: the base set-up provides the service, and the rows are stored before the
  // screen is created, so that it finds them when it reads its lists.
  void SetUp() override {
    ListScreenFixture::SetUp();
    // The service takes every move and cancel.
    FakeService::Answer taken;
    taken.body = R"({"result":1,"msg":""})";
    taken.contentType = "application/json";
    for (const char* path : {ResSync::kMoveFolderPath, ResSync::kCancelSubscribePath, ResSync::kDelCustomFolderPath})
      service.on(path, taken);
    rssSqlite db;
    RssUserFolders().createCustomFolderTable();
    for (const auto& res :
         {row("shelf", QMResInfo::kCateApp, -1, 0, R"({"aid":"8","appid":"rodaz","appname":"书架"})"),
          row("f9", QMResInfo::kCateUserFolder, -1, 1, R"({"cfid":9,"folderName":"空"})"),
          row("f7", QMResInfo::kCateUserFolder, -1, 2, R"({"cfid":7,"folderName":"七"})"),
          paper("b1", -1, 3, "晨报"), paper("b2", -1, 4, "晚报"), paper("b3", -1, 6, "周刊"),
          paper("in7", 7, 5, "旬刊")})
      ASSERT_TRUE(db.addToResSubscription(*res));
    screen = MySubscribedResViewController::create(true);
    push(screen);
    // Item 3 of the add menu opens the editor. The settle after it gives the push time to finish
    // before the editor is fetched.
    screen->opening().didChooseAddMenuItem(3);
    settle(0.6);
    editor = screen->opening().editViewController();
    // A failed ASSERT leaves SetUp early, perhaps without an editor, which is why TearDown tests
    // both pointers before it uses them.
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(nav->topViewController(), editor.get());
  }
  void TearDown() override {
    // Finishes the order writes while the editor that started them still exists.
    if (editor) editor->waitForOrderWrites();
    // The answers of the service come back before the screen goes.
    RunLoop::main().runUntil([this] { return !screen || !screen->changes().hasPendingChanges(); }, 5);
    editor.reset();
    screen.reset();
    ListScreenFixture::TearDown();
  }

  std::vector<std::string> keysOf(const EditedResList& list) const {
    std::vector<std::string> keys;
    for (const auto& res : list) keys.push_back(res->resUID);
    return keys;
  }
  // Null means that the row is no longer in the editor's list, which the move test uses to see
  // that it left the root.
  std::shared_ptr<QMResInfo> rowNamed(const std::string& key) const {
    for (const auto& res : editor->arrListdata())
      if (res->resUID == key) return res;
    return nullptr;
  }
  // Looks up the present index, since moves and deletes shift the rows, and calls the selection
  // handler directly. An unknown key fails and ends this helper, but the calling test goes on.
  void tapRow(const std::string& key) {
    const auto& rows = editor->arrListdata();
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const auto& res) { return res->resUID == key; });
    ASSERT_NE(at, rows.end()) << key;
    editor->didSelectRowAtIndexPath(*editor->listTableView(), NSIndexPath::indexPathForRow(at - rows.begin(), 0));
    settle();
  }
  // The stored rows of the user: key -> (folder, order).
  static std::map<std::string, std::pair<int64_t, int64_t>> stored() {
    std::map<std::string, std::pair<int64_t, int64_t>> rows;
    // Read through a new rssSqlite, so the values come from the store and not from the row objects
    // the editor holds in memory.
    for (const auto& res : rssSqlite().allResInforForCurrentUser()) rows[res->resUID] = {res->parentFid, res->resOrder};
    return rows;
  }
  void pickFolder(int64_t fid) {
    // Needs a selection beforehand, because the move button is disabled without one. The picker is
    // taken from the top of the navigation stack, so the push has to settle first. The folder is
    // then given to the picker directly and not tapped in its list.
    ui->tap(*editor->moveBtn());
    settle(0.6);
    auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
    ASSERT_NE(picker, nullptr);
    picker->moveDataToDestinationFid(fid);
    settle(0.6);
  }
  // The defaulted comparison covers all five flags, so one EXPECT_EQ checks the buttons together.
  // Values are written in member order: {true, true, false, false, false} means select-all shown
  // and enabled, cancel-all hidden, move and delete disabled.
  struct ButtonState {
    bool selectAllShown, selectAllEnabled, cancelAllShown, moveEnabled, deleteEnabled;
    bool operator==(const ButtonState&) const = default;
  };
  ButtonState buttons() const {
    return {!editor->selectAllBtn()->isHidden(), editor->selectAllBtn()->isEnabled(), !editor->cancelAllBtn()->isHidden(),
            editor->moveBtn()->isEnabled(), editor->deleteBtn()->isEnabled()};
  }

  std::shared_ptr<MySubscribedResViewController> screen;
  std::shared_ptr<MyResEditViewController> editor;
};

TEST_F(MyResEditViewTest, SelectionAndButtonsAndTheShelfOnlySorts) {
  EXPECT_EQ(keysOf(editor->arrListdata()), (std::vector<std::string>{"shelf", "f9", "f7", "b1", "b2", "b3"}))
      << "the root rows of the screen";
  EXPECT_TRUE(editor->listTableView()->isEditing());
  EXPECT_EQ(buttons(), (ButtonState{true, true, false, false, false}));

  // Tapped against the order of the list, where b1 comes before b2, so that the check can tell
  // selection order from list order.
  tapRow("b2");
  tapRow("b1");
  EXPECT_EQ(keysOf(editor->arrSelectedData()), (std::vector<std::string>{"b2", "b1"})) << "in selection order";
  EXPECT_EQ(buttons(), (ButtonState{true, true, false, true, true}));
  ui->screenshot(screenshotPath("subscriptions-edit-batch.png"));

  // A tap on the shelf gives a notice in place of a selection. The alert is dismissed before the
  // test goes on, and the two rows chosen earlier stay selected.
  tapRow("shelf");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->title(), "提示");
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "亲，书架只能参与排序哦！");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(keysOf(editor->arrSelectedData()), (std::vector<std::string>{"b2", "b1"}));

  tapRow("b2");
  EXPECT_EQ(keysOf(editor->arrSelectedData()), (std::vector<std::string>{"b1"})) << "a second tap leaves it out";

  ui->tap(*editor->selectAllBtn());
  settle();
  // Unlike a single tap, select-all does take the shelf, six rows of six. Move and delete
  // therefore have to leave it aside themselves.
  EXPECT_EQ(editor->arrSelectedData().size(), editor->arrListdata().size());
  EXPECT_EQ(buttons(), (ButtonState{false, true, true, true, true}));
  ui->tap(*editor->cancelAllBtn());
  settle();
  EXPECT_TRUE(editor->arrSelectedData().empty());
  EXPECT_EQ(buttons(), (ButtonState{true, true, false, false, false}));
}

TEST_F(MyResEditViewTest, AMoveSetsOrdersBelowTheFolderFirstInSelectionOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> select;
    int64_t folder;
    std::map<std::string, std::pair<int64_t, int64_t>> expected;  // stored afterwards
  };
  // The cases share one fixture, so the second starts from what the first left. Orders count down
  // from the folder's first row: the empty folder starts at -1, giving b3 -1 and b1 -2, while
  // folder 7 starts with in7 at 5, giving b2 4.
  const std::vector<Case> cases{
      {"into the empty folder", {"b3", "b1"}, 9, {{"b3", {9, -1}}, {"b1", {9, -2}}}},
      {"into a folder whose first row has order 5", {"b2"}, 7, {{"b2", {7, 4}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& key : c.select) tapRow(key);
    pickFolder(c.folder);
    EXPECT_EQ(nav->topViewController(), editor.get()) << "the picker closes";
    EXPECT_EQ(editor->messageView()->m_messageCenterView()->textLabel().text(), "操作成功");
    EXPECT_TRUE(editor->arrSelectedData().empty());
    const auto rows = stored();
    for (const auto& [key, place] : c.expected) EXPECT_EQ(rows.at(key), place) << key;
    for (const auto& key : c.select) EXPECT_EQ(rowNamed(key), nullptr) << key << " left the root list";
  }
  EXPECT_EQ(screen->changes().getResInFolderWithFolderID(9).size(), 2u) << "the screen's lists are rebuilt";

  // With the bookshelf among the selection ("全选"), the shelf entry stays where it is.
  ui->tap(*editor->selectAllBtn());
  // After the two moves the root holds the shelf and the two folders. The shelf keeps parent -1
  // and order 0, while f9 goes into folder 7.
  settle();
  pickFolder(7);
  const auto rows = stored();
  EXPECT_EQ(rows.at("shelf"), (std::pair<int64_t, int64_t>{-1, 0}));
  EXPECT_EQ(rows.at("f9").first, 7);
}

TEST_F(MyResEditViewTest, ADragSwapsOrdersOnMainAndWritesPositionsOnce) {
  const auto before = stored();
  editor->moveRow(3, 3);
  // Waiting before the comparison matters: a write started by this drag would have landed by then
  // and would show.
  editor->waitForOrderWrites();
  EXPECT_EQ(stored(), before) << "a drag onto itself writes nothing";

  editor->moveRow(3, 5);  // b1 below b3
  // The positions are already set on the main thread, before any write.
  std::vector<int64_t> orders;
  // The root orders were 0, 1, 2, 3, 4 and 6, as 5 belongs to the row inside folder 7. Numbering
  // by position closes the gap: b2 goes from 4 to 3, b3 from 6 to 4 and b1 from 3 to 5.
  for (const auto& res : editor->arrListdata()) orders.push_back(res->resOrder);
  EXPECT_EQ(orders, (std::vector<int64_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(keysOf(editor->arrListdata()), (std::vector<std::string>{"shelf", "f9", "f7", "b2", "b3", "b1"}));
  editor->waitForOrderWrites();
  const auto rows = stored();
  for (const auto& [key, order] : std::vector<std::pair<std::string, int64_t>>{
           {"shelf", 0}, {"f9", 1}, {"f7", 2}, {"b2", 3}, {"b3", 4}, {"b1", 5}})
    EXPECT_EQ(rows.at(key).second, order) << key;
  // in7 and b1 now both have order 5, which is no clash because they are in different folders.
  EXPECT_EQ(rows.at("in7").second, 5) << "rows in folders keep theirs";
  EXPECT_EQ(keysOf(screen->lists().arrAllResList()).back(), "b1") << "the owner moved it in memory";

  // Many drags in a row: the last order wins.
  for (int i = 0; i < 20; ++i) editor->moveRow(i % 2 ? 4 : 5, i % 2 ? 5 : 4);
  // b1 goes up to 4 on even turns and back to 5 on odd ones, so twenty drags end where they began.
  // If the write of an earlier turn landed last, 4 could be stored.
  editor->waitForOrderWrites();
  EXPECT_EQ(stored().at("b1").second, 5);
}

TEST_F(MyResEditViewTest, ADeleteIsConfirmedAndKeepsTheShelf) {
  tapRow("b1");
  ui->tap(*editor->deleteBtn());
  settle();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "真的要删除吗(>﹏<)");
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);  // "取消"
  EXPECT_EQ(stored().count("b1"), 1u);

  ui->tap(*editor->selectAllBtn());
  settle();
  ui->tap(*editor->deleteBtn());
  settle();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  // Finds the confirming button by its role, so the test does not depend on its number.
  UIAlertView::visibleAlert()->tapButtonAtIndex(UIAlertView::visibleAlert()->firstOtherButtonIndex());  // "确定"
  settle();
  EXPECT_EQ(editor->messageView()->m_messageCenterView()->textLabel().text(), "操作成功");
  // The shelf was selected with the rest and still stays: five of the six root rows go.
  EXPECT_EQ(keysOf(editor->arrListdata()), std::vector<std::string>{"shelf"});
  EXPECT_TRUE(editor->arrSelectedData().empty());
  const auto rows = stored();
  // Seven rows were stored. in7 was not in the editor's list, so it has to go with its folder 7.
  EXPECT_EQ(rows.size(), 1u) << "the folders took their rows along";
  EXPECT_EQ(rows.count("shelf"), 1u);
}

}  // namespace
