#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/QMDiscoverySQLite.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMDiscoverySearchView.h"
#include "app/widgets/VoiceRecognizerPopView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/UIDriver.h"

namespace {

class SearchRecorder : public QMDiscoverySearchViewDelegate {
 public:
  void dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) override {
    received.push_back(words);
  }
  std::vector<std::optional<std::string>> received;
};

// A search view over the whole window, as a screen lays it over itself.
struct SearchScreen {
  SearchScreen() { QMDiscoverySQLite().createSqliteAndTable(); }
  void open() {
    view = QMDiscoverySearchView::create(ui.window().bounds());
    view->setDelegate(recorder);
    ui.window().addSubview(view);
    view->showSearchBar();
    ui.advance(0.3);
  }
  // Until the history read in the background has reached the table.
  void waitForRows(int64_t rows) {
    RunLoop::main().runUntil([&] { return view->searchTable().numberOfRowsInSection(0) == rows; }, 5);
    ui.advance(0.3);
  }
  std::vector<std::string> shownWords() {
    std::vector<std::string> words;
    const int64_t rows = view->searchTable().numberOfRowsInSection(0);
    for (int64_t row = 0; row + 1 < rows; ++row) {
      UITableViewCell* cell = view->searchTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
      words.push_back(cell ? cell->textLabel()->text() : "?");
    }
    return words;
  }
  void submit(const std::string& text) {
    UIKeyboard::shared().typeText(text);
    UIKeyboard::shared().pressReturn();
    ui.advance(0.5);
  }

  StoreTestHome home;
  UIDriver ui;
  std::shared_ptr<SearchRecorder> recorder = std::make_shared<SearchRecorder>();
  std::shared_ptr<QMDiscoverySearchView> view;
};

}  // namespace

TEST(QMDiscoverySearchBar, IdleAndEditingLayouts) {
  UIDriver ui;
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(10, 100, 300, 30), "搜索");
  ui.window().addSubview(field);
  const CGFloat pw = field->placeholderWidth();
  ASSERT_GT(pw, 20);
  EXPECT_EQ(field->placeholder(), "");
  EXPECT_DOUBLE_EQ(field->placeholderImageView().frame().origin.x, (300 - pw) / 2 - 25);
  EXPECT_DOUBLE_EQ(field->placeholderlabel().frame().origin.x, (300 - pw) / 2);
  EXPECT_DOUBLE_EQ(field->placeholderlabel().frame().origin.y, 5);
  EXPECT_FALSE(field->placeholderlabel().isHidden());

  field->becomeFirstResponder();
  ui.advance(0.3);
  EXPECT_DOUBLE_EQ(field->placeholderImageView().frame().origin.x, 5);
  EXPECT_DOUBLE_EQ(field->placeholderlabel().frame().origin.x, 30);
  UIKeyboard::shared().typeText("图");
  EXPECT_TRUE(field->placeholderlabel().isHidden());
  UIKeyboard::shared().deleteBackward();
  EXPECT_FALSE(field->placeholderlabel().isHidden());
  UIKeyboard::shared().typeText("图书");
  field->resignFirstResponder();
  ui.advance(0.3);
  EXPECT_DOUBLE_EQ(field->placeholderImageView().frame().origin.x, 5);  // idle with text
  EXPECT_EQ(field->textRectForBounds(field->bounds()), CGRectMake(30, 0, 250, 30));

  field->setText("");
  EXPECT_FALSE(field->placeholderlabel().isHidden());
  field->setText("期刊");
  EXPECT_TRUE(field->placeholderlabel().isHidden());

  field->setLeftView(std::make_shared<UIView>(CGRectMake(0, 0, 20, 20)));
  EXPECT_EQ(field->leftView(), nullptr);
  EXPECT_EQ(field->leftViewMode(), UITextFieldViewModeNever);
  field->setPlaceholder("");
  EXPECT_EQ(field->placeholderWidth(), 0);
  EXPECT_EQ(field->placeholder(), "");
}

TEST(QMDiscoverySearchBar, WithoutTheIcon) {
  UIDriver ui;
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(10, 100, 300, 30), "资料", true);
  ui.window().addSubview(field);
  EXPECT_TRUE(field->placeholderImageView().isHidden());
  field->becomeFirstResponder();
  ui.advance(0.3);
  EXPECT_DOUBLE_EQ(field->placeholderlabel().frame().origin.x, 15);
  EXPECT_EQ(field->editingRectForBounds(field->bounds()), CGRectMake(10, 0, 270, 30));
}

TEST(QMDiscoverySearchBar, VoiceInputFillsTheField) {
  UIDriver ui;
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(10, 100, 300, 30), "搜索");
  ui.window().addSubview(field);
  const auto popUps = [&] { return ui.findViewsByClass("VoiceRecognizerPopView"); };
  field->becomeFirstResponder();
  field->STTButtonDown();
  EXPECT_FALSE(field->isFirstResponder());
  ASSERT_EQ(popUps().size(), 1u);
  EXPECT_EQ(ui.window().subviews().back().get(), popUps().front());  // in front of everything
  EXPECT_EQ(popUps().front()->frame(), ui.window().bounds());
  auto* popUp = dynamic_cast<VoiceRecognizerPopView*>(popUps().front());
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->delegate().get(), static_cast<VoiceRecognizerPopViewDelegate*>(field.get()));

  field->recognizeResult("数字图书馆");
  EXPECT_EQ(field->text(), "数字图书馆");
  EXPECT_TRUE(field->placeholderlabel().isHidden());
  field->quitPopViewWithResult(false);
  EXPECT_TRUE(popUps().empty());
  EXPECT_FALSE(field->isFirstResponder());

  field->STTButtonDown();
  field->quitPopViewWithResult(true);
  EXPECT_TRUE(popUps().empty());
  EXPECT_TRUE(field->isFirstResponder());
}

TEST(QMDiscoverySearchView, SubmittedWordsAreTrimmedSavedAndSent) {
  SearchScreen screen;
  screen.open();
  EXPECT_TRUE(screen.view->searchBar().isFirstResponder());
  EXPECT_EQ(screen.view->searchBar().frame(), CGRectMake(50, 27, 320 - 61, 30));
  screen.submit("  词  ");
  EXPECT_EQ(screen.recorder->received, (std::vector<std::optional<std::string>>{"词"}));
  EXPECT_EQ(QMDiscoverySQLite().getAllSearchHistory(), std::vector<std::string>{"词"});
  EXPECT_FALSE(screen.view->searchBar().isFirstResponder());
}

TEST(QMDiscoverySearchView, BlanksAreRefused) {
  SearchScreen screen;
  screen.open();
  screen.submit(" \t ");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "无效的检索词");
  EXPECT_TRUE(screen.recorder->received.empty());
  EXPECT_TRUE(QMDiscoverySQLite().getAllSearchHistory().empty());
}

TEST(QMDiscoverySearchView, TenWordsAtMostNewestFirst) {
  SearchScreen screen;
  for (int i = 1; i <= 10; ++i) QMDiscoverySQLite().saveSearchRecord("w" + std::to_string(i));
  screen.open();
  screen.waitForRows(11);
  EXPECT_EQ(screen.shownWords().front(), "w10");

  screen.submit("新词");
  auto words = QMDiscoverySQLite().getAllSearchHistory();
  ASSERT_EQ(words.size(), 10u);
  EXPECT_EQ(words.front(), "新词");
  EXPECT_EQ(words.back(), "w2");  // w1, the oldest, went

  // Shown again: a repeated word moves to the top without a copy.
  screen.view->removeFromSuperview();
  screen.ui.window().addSubview(screen.view);
  screen.submit("w5");
  words = QMDiscoverySQLite().getAllSearchHistory();
  ASSERT_EQ(words.size(), 10u);
  EXPECT_EQ(words[0], "w5");
  EXPECT_EQ(words[1], "新词");
}

TEST(QMDiscoverySearchView, ChoosingDeletingAndClearing) {
  SearchScreen screen;
  for (const char* word : {"甲", "乙", "丙"}) QMDiscoverySQLite().saveSearchRecord(word);
  screen.open();
  screen.waitForRows(4);
  EXPECT_EQ(screen.shownWords(), (std::vector<std::string>{"丙", "乙", "甲"}));

  // A chosen word is sent as it stands and keeps its place.
  screen.ui.tap(*screen.ui.findView("乙"));
  screen.ui.advance(0.5);  // the keyboard goes down and the table grows back
  EXPECT_EQ(screen.recorder->received, (std::vector<std::optional<std::string>>{"乙"}));
  EXPECT_EQ(QMDiscoverySQLite().getAllSearchHistory(), (std::vector<std::string>{"丙", "乙", "甲"}));

  // The delete button of a row removes that word.
  UITableViewCell* cell = screen.view->searchTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
  ASSERT_NE(cell, nullptr);
  UIButton* remove = nullptr;
  for (const auto& sub : cell->contentView().subviews()) {
    if (auto* b = dynamic_cast<UIButton*>(sub.get())) remove = b;
  }
  ASSERT_NE(remove, nullptr);
  EXPECT_DOUBLE_EQ(remove->frame().size.width, 40);
  screen.ui.tap(*remove);
  screen.ui.advance(0.5);
  EXPECT_EQ(screen.shownWords(), (std::vector<std::string>{"丙", "甲"}));
  EXPECT_EQ(QMDiscoverySQLite().getAllSearchHistory(), (std::vector<std::string>{"丙", "甲"}));

  // The last row clears them all.
  screen.ui.tap(*screen.ui.findView("清除历史记录"));
  screen.ui.advance(0.5);
  EXPECT_EQ(screen.view->searchTable().numberOfRowsInSection(0), 0);
  EXPECT_TRUE(QMDiscoverySQLite().getAllSearchHistory().empty());
}

TEST(QMDiscoverySearchView, DeletingTheOnlyWordLeavesNoClearRow) {
  SearchScreen screen;
  QMDiscoverySQLite().saveSearchRecord("唯一");
  screen.open();
  screen.waitForRows(2);
  UITableViewCell* cell = screen.view->searchTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(cell, nullptr);
  for (const auto& sub : cell->contentView().subviews()) {
    if (auto* b = dynamic_cast<UIButton*>(sub.get())) screen.view->deleteSearchHistory(*b);
  }
  screen.ui.advance(0.5);
  EXPECT_EQ(screen.view->searchTable().numberOfRowsInSection(0), 0);
  EXPECT_EQ(screen.view->searchTable().separatorStyle(), UITableViewCellSeparatorStyleNone);
  EXPECT_EQ(screen.ui.findView("清除历史记录"), nullptr);
}

TEST(QMDiscoverySearchView, BackSendsNothingAndTheKeyboardBoundsTheTable) {
  SearchScreen screen;
  screen.open();
  screen.ui.advance(UIKeyboard::kAnimationDuration + 0.4);
  ASSERT_TRUE(UIKeyboard::shared().isVisible());
  const CGRect table = screen.view->searchTable().frame();
  EXPECT_DOUBLE_EQ(CGRectGetMaxY(table), UIKeyboard::shared().frame().origin.y);

  UIKeyboard::shared().typeText("未提交");
  screen.ui.tap(screen.view->backButton());
  screen.ui.advance(0.5);
  EXPECT_EQ(screen.recorder->received, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_TRUE(QMDiscoverySQLite().getAllSearchHistory().empty());
  EXPECT_DOUBLE_EQ(screen.view->searchTable().frame().size.height, 568 - 64);

  screen.view->dismissSearchBar();
  screen.ui.advance(0.3);
  EXPECT_EQ(screen.view->searchBar().frame(), CGRectMake(50, 64 + 27, 300, 30));
}
