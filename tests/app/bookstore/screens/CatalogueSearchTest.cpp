/*
 * Exercises the catalogue's search screen together with its stored history: confirming, choosing,
 * deleting, clearing, dictating and cancelling. The fixture creates the store and a root screen; a
 * test puts words into the store, then calls `open()`, which presents the search screen and waits
 * for the history to load. Words handed over by the screen collect in `received`, so a test can
 * compare what was delivered with what was stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bookstore/data/VevAvovSQLite.h"
#include "app/bookstore/screens/VevAvovSearchCon.h"
#include "app/bookstore/screens/VoiceSearchBar.h"
#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The search screen presented over a plain root screen, as a catalogue list presents it.
struct CatalogueSearchScreen {
  CatalogueSearchScreen() {
    // Done here so that tests can insert words before the screen is opened and reads them.
    VevAvovSQLite().createSqlite();
    root = std::make_shared<UIViewController>();
    ui.window().setRootViewController(root);
    ui.advance(0.1);
  }
  // `expectedRows` counts the clear row too: two stored words make 3, while an empty history makes
  // 0, not 1. The wait gives up after 5 seconds without failing, and the checks in the test then
  // show the difference.
  void open(int64_t expectedRows) {
    screen = std::make_shared<VevAvovSearchCon>();
    screen->setSearchCallBack([this](const std::string& word) { received.push_back(word); });
    root->presentViewController(screen, false);
    ui.advance(0.5);
    // The history arrives from a background read.
    RunLoop::main().runUntil([&] { return screen->searchHistoryTable().numberOfRowsInSection(0) == expectedRows; }, 5);
    ui.advance(0.1);
  }
  std::vector<std::string> shownWords() {
    std::vector<std::string> words;
    const int64_t rows = screen->searchHistoryTable().numberOfRowsInSection(0);
    // Stops one short to leave out the clear row at the end. A row without a cell gives "?", so a
    // comparison fails readably instead of crashing.
    for (int64_t row = 0; row + 1 < rows; ++row) {
      UITableViewCell* cell = screen->searchHistoryTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
      words.push_back(cell ? cell->textLabel()->text() : "?");
    }
    return words;
  }
  // Looks at direct children of the content view and takes the first button. The cell owns it, so
  // fetch it again once the rows have changed.
  UIButton* deleteButtonOfRow(int64_t row) {
    UITableViewCell* cell = screen->searchHistoryTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    if (!cell) return nullptr;
    for (const auto& sub : cell->contentView().subviews()) {
      if (auto* button = dynamic_cast<UIButton*>(sub.get())) return button;
    }
    return nullptr;
  }
  void submit(const std::string& text) {
    // Typing goes to the first responder, and a confirmed search gives that up, so focus is taken
    // anew each time. Clearing first keeps the previous word out of the new one.
    screen->searchBar().setText("");
    screen->searchBar().becomeFirstResponder();
    UIKeyboard::shared().typeText(text);
    UIKeyboard::shared().pressReturn();
    ui.advance(0.5);
  }

  StoreTestHome home;
  UIDriver ui;
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<VevAvovSearchCon> screen;
  std::vector<std::string> received;
};

}  // namespace

TEST(VevAvovSearchCon, AnEmptyHistoryShowsNoRowAtAll) {
  CatalogueSearchScreen s;
  s.open(0);
  EXPECT_EQ(s.screen->searchHistoryTable().numberOfRowsInSection(0), 0);
  EXPECT_EQ(s.ui.findView(VevAvovSearchCon::kClearTitle), nullptr);
  // With nothing stored there is no list at all; after clearing, as a later test shows, there is a
  // list and it is empty.
  EXPECT_FALSE(s.screen->searchHistory());
  EXPECT_TRUE(s.screen->searchBar().isFirstResponder());
  EXPECT_EQ(s.screen->searchBar().placeholder(), "书名、作者、主题词");
  // The bar ends at 8 + 249 = 257, 8 points before the cancel button at 265. Its text keeps 35
  // points free on the left and 15 on the right: 249 - 35 - 15 = 199.
  EXPECT_EQ(s.screen->searchBar().frame(), CGRectMake(8, 27, 320 - 71, 30));
  EXPECT_EQ(s.screen->cancelButton().frame(), CGRectMake(320 - 55, 29, 45, 25));
  EXPECT_EQ(s.screen->searchBar().textRectForBounds(CGRectMake(0, 0, 249, 30)), CGRectMake(35, 0, 199, 30));
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-search-empty.png")));
}

TEST(VevAvovSearchCon, ConfirmedWordsAreTrimmedStoredOnceAndHandedOver) {
  CatalogueSearchScreen s;
  for (const char* word : {"诗经", "楚辞"}) VevAvovSQLite().insertHistoryWithSearchWord(word);
  s.open(3);
  EXPECT_EQ(s.shownWords(), (std::vector<std::string>{"诗经", "楚辞"}));
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-search-history.png")));

  s.submit("  史记\t");
  // Already stored, so it is handed over again while the history stays at three words.
  s.submit("诗经");
  EXPECT_EQ(s.received, (std::vector<std::string>{"史记", "诗经"}));
  EXPECT_EQ(VevAvovSQLite().getAllSearchHistory(), (std::vector<std::string>{"诗经", "楚辞", "史记"}))
      << "a repeated word keeps its place";
  EXPECT_FALSE(s.screen->searchBar().isFirstResponder());

  // Nothing is left after trimming, so an alert appears and `received` stays at two.
  s.submit(" \t ");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "无效的检索词");
  EXPECT_EQ(s.received.size(), 2u);
  // The alert has to go before the next tap, which is meant for the table.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  s.ui.advance(0.5);

  // A chosen word is handed over without being stored again.
  s.ui.tap(*s.ui.findView("楚辞"));
  s.ui.advance(0.5);
  EXPECT_EQ(s.received.back(), "楚辞");
  EXPECT_EQ(VevAvovSQLite().getAllSearchHistory().size(), 3u);
}

TEST(VevAvovSearchCon, DeletingAndClearing) {
  CatalogueSearchScreen s;
  for (const char* word : {"甲", "乙", "丙"}) VevAvovSQLite().insertHistoryWithSearchWord(word);
  s.open(4);
  // Row 1 is the second word; the store must lose the same one as the table.
  UIButton* remove = s.deleteButtonOfRow(1);
  ASSERT_NE(remove, nullptr);
  s.ui.tap(*remove);
  s.ui.advance(0.5);
  EXPECT_EQ(s.shownWords(), (std::vector<std::string>{"甲", "丙"}));
  EXPECT_EQ(VevAvovSQLite().getAllSearchHistory(), (std::vector<std::string>{"甲", "丙"}));

  s.ui.tap(*s.ui.findView(VevAvovSearchCon::kClearTitle));
  s.ui.advance(0.5);
  EXPECT_EQ(s.screen->searchHistoryTable().numberOfRowsInSection(0), 0);
  EXPECT_TRUE(s.screen->searchHistory()->empty());
  EXPECT_TRUE(VevAvovSQLite().getAllSearchHistory().empty());
}

TEST(VevAvovSearchCon, DeletingTheLastWordTakesTheClearRowAlong) {
  CatalogueSearchScreen s;
  VevAvovSQLite().insertHistoryWithSearchWord("唯一");
  s.open(2);
  UIButton* remove = s.deleteButtonOfRow(0);
  ASSERT_NE(remove, nullptr);
  // Calls the handler directly, so the word has to be found from the button alone. Both rows, word
  // and clear, go in one step.
  s.screen->deleteSearchHistory(*remove);
  s.ui.advance(0.5);
  EXPECT_EQ(s.screen->searchHistoryTable().numberOfRowsInSection(0), 0);
  EXPECT_EQ(s.ui.findView(VevAvovSearchCon::kClearTitle), nullptr);
}

TEST(VevAvovSearchCon, CancelAndDictation) {
  CatalogueSearchScreen s;
  s.open(0);
  VoiceSearchBar& field = s.screen->searchBar();
  field.STTButtonDown();
  // Searches the views anew at each call, so the same lambda shows the pop-up both present and
  // gone.
  const auto popUps = [&] { return s.ui.findViewsByClass("VoiceRecognizerPopView"); };
  ASSERT_EQ(popUps().size(), 1u);
  EXPECT_FALSE(field.isFirstResponder());
  // The recognised text reaches the field when the pop-up closes with a result; nothing is handed
  // over until the user confirms.
  field.recognizeResult("数字图书馆");
  field.quitPopViewWithResult(true);
  EXPECT_TRUE(popUps().empty());
  EXPECT_EQ(field.text(), "数字图书馆");
  EXPECT_TRUE(field.isFirstResponder()) << "the user confirms with the search key";
  EXPECT_TRUE(s.received.empty());

  // Leaving with unconfirmed text in the field neither delivers nor stores it.
  s.ui.tap(s.screen->cancelButton());
  s.ui.advance(1.0);
  EXPECT_EQ(s.root->presentedViewController(), nullptr);
  EXPECT_TRUE(s.received.empty());
  EXPECT_TRUE(VevAvovSQLite().getAllSearchHistory().empty());
}
