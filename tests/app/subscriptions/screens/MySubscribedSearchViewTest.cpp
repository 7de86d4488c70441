/*
 * Exercises the search laid over the subscribed-resource screen, from text matching to its history
 * and the screens a result opens. One test calls the matching function on plain rows; the others
 * store a folder and three apps, open the screen and tap its search entry. Typed words filter the
 * rows into the result pane, and returned words or an opened result go into the saved history
 * after a delay. The helpers therefore let animations, the save delay and worker queues finish
 * before a test looks at the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/subscriptions/screens/mine/MySubscribedResViewController.h"
#include "app/subscriptions/screens/mine/MySubscribedSearchView.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "tests/app/subscriptions/screens/OtherSubsystemScreens.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// A subscribed web app named `name` inside folder `parent` (-1: the root).
std::shared_ptr<QMResInfo> searchedApp(const std::string& id, const std::string& name, int64_t parent = -1) {
  // The app goes through the real parsers, so its title and search text are derived as for a
  // parsed app and not set by hand. The parent is not part of this JSON and is assigned
  // afterwards.
  Json dict{{"aid", id},         {"appid", id},      {"appname", name}, {"cataid", "0"},
            {"available", "1"}, {"needLogin", "0"}, {"appurl", "http://127.0.0.1:1/app/" + id}};
  auto res = QMResParser::realQMResInfoWithInfo(ResModel(WebappDictInfoParser::parserRssAppInfoInDictInfo(dict)));
  res->parentFid = parent;
  return res;
}

// The cfid in the JSON is what links members to the folder: an app built with parent 9 belongs to
// searchedFolder(9, ...). The key plays no part in that link.
std::shared_ptr<QMResInfo> searchedFolder(int64_t id, const std::string& name) {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = "folder" + std::to_string(id);
  res->cateIdStr = QMResInfo::kCateUserFolder;
  res->resJsonContent = Json{{"cfid", id}, {"folderName", name}}.dump();
  return res;
}

// The text doubles as the key, so the keys returned by keysOf read as the matched texts.
std::shared_ptr<QMResInfo> withText(const std::string& text) {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = text;
  res->searchContent = text;
  return res;
}

std::vector<std::string> keysOf(const std::vector<std::shared_ptr<QMResInfo>>& list) {
  std::vector<std::string> keys;
  for (const auto& res : list) keys.push_back(res->resUID);
  return keys;
}

TEST(MySubscribedSearchMatchTest, CaseIsIgnoredTheOrderKeptAndEmptyTextNeverMatches) {
  // The list includes a row with empty text and a null pointer; both must be passed over without
  // ending the search.
  const std::vector<std::shared_ptr<QMResInfo>> all{withText("Daily News"), withText(""), withText("news 周刊"),
                                                     withText("天气"), nullptr};
  struct Case {
    std::string words;
    std::vector<std::string> found;
  };
  // Matching looks for the words as one piece anywhere in the text: "ily n" runs across the space
  // in "Daily News". It does not work in reverse, so the longer "天气预报" fails to find "天气".
  for (const Case& c : std::vector<Case>{{"NEWS", {"Daily News", "news 周刊"}},
                                         {"ily n", {"Daily News"}},
                                         {"周刊", {"news 周刊"}},
                                         {"天气预报", {}}}) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(keysOf(MySubscribedSearchView::matching(all, c.words)), c.found);
  }
}

class MySubscribedSearchViewTest : public ListScreenFixture {
 protected:
  OtherSubsystemScreens otherScreens;
  // The tables and rows must be in place before the screen is created and the search opened,
  // because the search works on the stored resources. The search record table is needed for the
  // history.
  void SetUp() override {
    ListScreenFixture::SetUp();
    GroupSqlite groups;
    groups.createGroupSqlite();
    groups.createSearchRecordTable();
    rssSqlite db;
    for (const auto& res : {searchedFolder(9, "学习"), searchedApp("notes", "Reading Notes"),
                            searchedApp("diary", "Diary Reader", 9), searchedApp("maps", "地图")}) {
      ASSERT_TRUE(db.addToResSubscription(*res));
    }
    screen = MySubscribedResViewController::create(true);
    push(screen);
    ui->tap(*screen->searchEntryButton());
    settle();
    // A plain pointer obtained through the screen, not owned by the fixture. TearDown clears it
    // before the screen is released so that it is not left dangling.
    search = screen->search().searchSubView();
    ASSERT_NE(search, nullptr);
  }
  void TearDown() override {
    search = nullptr;
    screen.reset();
    ListScreenFixture::TearDown();
  }

  // Inserting adds to whatever the field already holds, so tests clear the field between words.
  // The wait is slightly longer than the cross-fade between history and results.
  void type(const std::string& text) {
    search->searchField().insertText(text);
    settle(MySubscribedSearchView::kCrossFadeSeconds + 0.1);
  }
  void clearField() {
    search->searchField().setText("");
    // Setting the text from code does not send the field's change event, so the handler is called
    // by hand; without it the old results would stay.
    search->textFieldChanged();
    settle();
  }
  // Waits until the saved words have come back from the history store.
  void waitForHistoryFront(const std::string& word) {
    // Three waits in order: past the save delay so that saving starts, for the workers to finish,
    // and then on the main loop until the reread history has the word in front.
    settle(MySubscribedSearchView::kSaveDelay + 0.1);
    ASSERT_TRUE(DispatchQueue::waitForWorkers(10));
    RunLoop::main().runUntil([&] { return !search->history().empty() && search->history().front() == word; }, 10);
  }
  std::vector<std::string> shownTitles() const {
    std::vector<std::string> titles;
    for (const auto& res : search->shown()) titles.push_back(QMResParser::titelForSiteInRes(*res).value_or(""));
    return titles;
  }
  std::string topName() const {
    auto* top = nav->topViewController();
    if (top == screen.get()) return "mine";
    if (dynamic_cast<WebAppViewController*>(top)) return "WebAppViewController";
    if (dynamic_cast<MoveToFolderViewController*>(top)) return "MoveToFolderViewController";
    return ScreenMakers::nameOf(*top);
  }

  std::shared_ptr<MySubscribedResViewController> screen;
  MySubscribedSearchView* search = nullptr;
};

TEST_F(MySubscribedSearchViewTest, TypingSearchesTheStoredRowsOnceTheInputIsCommitted) {
  EXPECT_EQ(search->superview(), screen->view());
  EXPECT_FALSE(search->showsResults()) << "the history comes first";
  EXPECT_TRUE(search->history().empty());
  EXPECT_NE(ui->findView(SearchWordsPanel::kNoWordsText), nullptr);

  // Uncommitted input of an input method changes nothing.
  search->searchField().setMarkedText("du");
  // The marked "du" is still being composed, so even a change event starts no search and the
  // history stays on view.
  search->textFieldChanged();
  settle();
  EXPECT_TRUE(search->shown().empty());
  EXPECT_FALSE(search->showsResults());
  // The composition has to be ended before the next input, otherwise that text would still count
  // as uncommitted.
  search->searchField().setMarkedText("");
  search->searchField().unmarkText();

  // Capitals match small letters, in the stored order, rows inside folders too; folders themselves never.
  type("  READ");
  // The two leading spaces are trimmed before the search, while the capitals are kept in the
  // stored words.
  EXPECT_EQ(search->searchWords(), "READ");
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"Reading Notes", "Diary Reader"}));
  EXPECT_TRUE(search->showsResults());
  ASSERT_EQ(search->resultList().tableView().visibleCells().size(), 2u);
  // The second hit is the diary app inside folder 9. The cells come back as their base type, so a
  // cast is needed to read the folder they show.
  auto inFolder = std::dynamic_pointer_cast<SubscribedResViewCell>(search->resultList().tableView().visibleCells()[1]);
  ASSERT_NE(inFolder, nullptr);
  ASSERT_NE(inFolder->folderInfo(), nullptr);
  EXPECT_EQ(inFolder->folderInfo()->cfid, 9) << "a hit names the folder that holds it";
  EXPECT_EQ(std::dynamic_pointer_cast<SubscribedResViewCell>(search->resultList().tableView().visibleCells()[0])
                ->folderInfo(),
            nullptr);
  ui->screenshot(screenshotPath("subscriptions-edit-search-results.png"));

  // Clearing the field empties the list and keeps the result pane.
  clearField();
  EXPECT_TRUE(search->shown().empty());
  EXPECT_TRUE(search->showsResults());

  // No hit: the hint.
  type("天气");
  EXPECT_TRUE(search->shown().empty());
  EXPECT_EQ(search->hintBox().textLabel().text(), MySubscribedSearchView::kNoMatchText);
  EXPECT_GT(search->hintBox().alpha(), 0.5);
}

TEST_F(MySubscribedSearchViewTest, ReturnedWordsGoToTheFrontOfTheHistoryOnceAndTheTrashEmptiesIt) {
  // An empty return is refused with its alert.
  type("   ");
  // Three spaces trim down to nothing, so they are refused just like an empty field.
  EXPECT_FALSE(search->textFieldShouldReturn(search->searchField()));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), MySubscribedSearchView::kInvalidWordsText);
  // Closed without animation so the alert is gone before the next words are typed.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);

  // Searches "notes" a second time after another word. The history should move it from second
  // place to the front and end with two entries, not three.
  for (const char* words : {"notes", "地图", "notes"}) {
    clearField();
    type(words);
    EXPECT_TRUE(search->textFieldShouldReturn(search->searchField()));
    waitForHistoryFront(words);
  }
  EXPECT_EQ(search->history(), (std::vector<std::string>{"notes", "地图"})) << "a repeated word stays once, in front";
  EXPECT_EQ(GroupSqlite().getSearchRecordWithUUID("u1", MySubscribedSearchView::kSearchType), search->history());
  // The records are kept per user and search type, so reading with another type number must find
  // none of these words.
  EXPECT_TRUE(GroupSqlite().getSearchRecordWithUUID("u1", 6).empty()) << "apart from other searches";
  search->textFieldDidBeginEditing(search->searchField());
  settle(MySubscribedSearchView::kCrossFadeSeconds + 0.1);
  EXPECT_EQ(search->historyPanel().wordBar().buttons().size(), 2u);
  ui->screenshot(screenshotPath("subscriptions-edit-search-history.png"));

  // A history word searches again.
  clearField();
  // The first argument is the index of the tapped word. With the history at {notes, 地图}, index 1
  // picks "地图".
  search->historyPanel().didChangeChannel(1, 5);
  settle();
  EXPECT_EQ(search->searchWords(), "地图");
  EXPECT_EQ(shownTitles(), std::vector<std::string>{"地图"});
  // A word chosen from the history is saved like a typed one, so it moves to the front and the two
  // entries swap places.
  waitForHistoryFront("地图");
  EXPECT_EQ(search->history(), (std::vector<std::string>{"地图", "notes"}));

  search->textFieldDidBeginEditing(search->searchField());  // back to the history panel
  settle(MySubscribedSearchView::kCrossFadeSeconds + 0.1);
  // The trash has to clear the stored records as well as the shown list, or the words would return
  // at the next reading.
  ui->tap(search->historyPanel().trashButton());
  settle();
  EXPECT_TRUE(search->history().empty());
  EXPECT_TRUE(GroupSqlite().getSearchRecordWithUUID("u1", MySubscribedSearchView::kSearchType).empty());
  EXPECT_NE(ui->findView(SearchWordsPanel::kNoWordsText), nullptr);
}

TEST_F(MySubscribedSearchViewTest, AResultOpensOnTheScreenAndTheBackButtonClosesTheView) {
  type("reading");
  // One hit: "Reading Notes" contains "reading", while "Diary Reader" stops matching after "read".
  ASSERT_EQ(search->resultList().tableView().visibleCells().size(), 1u);
  ui->tap(*search->resultList().tableView().visibleCells()[0]);
  settle();
  EXPECT_EQ(topName(), "WebAppViewController") << "the screen opens the tapped result";
  // Opening a result saves the words too, although the return key was not pressed.
  waitForHistoryFront("reading");
  nav->popToViewController(screen.get(), false);
  settle();
  // Back on the screen the search is as it was left: its words and results, and no
  // keyboard of its own (the field takes it when the search is laid over the screen).
  EXPECT_EQ(search->searchField().text(), "reading");
  EXPECT_EQ(search->shown().size(), 1u);
  EXPECT_FALSE(search->searchField().isFirstResponder());

  // The move-to-folder event reaches the screen's folder picker.
  search->didTriggerMoveToFolderEventInCellWithInfo(SubscribedItem(search->shown().front()));
  // The event is sent to the search view with the item itself, yet the picker appears on the
  // screen's navigation stack, so the view has to pass it on.
  settle();
  EXPECT_EQ(topName(), "MoveToFolderViewController");
  nav->popToViewController(screen.get(), false);
  settle();

  search->cancelSearch();
  settle();
  // Cancelling takes the view off the screen and empties its results but does not destroy it; the
  // pointer is used again and compared below.
  EXPECT_EQ(search->superview(), nullptr) << "faded out and removed";
  EXPECT_TRUE(search->shown().empty());

  // Shown again: the same view, the resources read anew.
  rssSqlite().addToResSubscription(*searchedApp("reads", "Fast Reads"));
  // The new app was written straight to the store, so the screen must reload before the search is
  // opened again.
  screen->reLoadListTableView();
  ui->tap(*screen->searchEntryButton());
  settle();
  EXPECT_EQ(screen->search().searchSubView(), search);
  ASSERT_FALSE(search->history().empty());
  EXPECT_EQ(search->history().front(), "reading");
  type("READ");
  const auto titles = shownTitles();
  // The two earlier apps and "Fast Reads" make three. The new title is looked up by value because
  // its position is not part of this check.
  EXPECT_EQ(titles.size(), 3u);
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Fast Reads"), titles.end()) << "a row stored since";
}

}  // namespace
