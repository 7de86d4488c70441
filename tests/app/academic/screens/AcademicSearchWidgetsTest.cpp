// The academic search's filter panel, search panel, the two panels' showing and
// hiding, the history drop-down and rows.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/academic/screens/search/AcademicMainPageSearchView.h"
#include "app/academic/screens/search/AcademicSearchPanels.h"
#include "app/academic/screens/search/FilterSearchView.h"
#include "app/academic/screens/search/academicGridCell.h"
#include "app/academic/screens/search/academicSearchView.h"
#include "app/academic/screens/search/academicSearchbar.h"
#include "app/academic/screens/search/academicTableViewCell.h"
#include "app/academic/data/store/academicSqlite.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Keeps each filter the panel sends as one row of three numbers, in the order of the call: field,
// sort, language. The tests compare whole rows, so changing this order would change what they
// check.
struct FilterChoice : FilterSearchViewDelegate {
  void triggerFilterEventWithSearchField(int64_t f, int64_t s, int64_t l) override { sent.push_back({f, s, l}); }
  void hideFilterView() override { ++hides; }
  std::vector<std::vector<int64_t>> sent;
  int hides = 0;
};

// Keeps new searches and searches within the results apart. Only a new search carries a channel,
// so a test can tell both which kind was started and where it was aimed.
struct PanelOwner : academicSearchViewDeletate {
  void triggerSearchEventWithWords(const std::string& w, int64_t c) override { searches.push_back({w, c}); }
  void triggerSearchEventInResultsWithWords(const std::string& w) override { within.push_back(w); }
  std::vector<std::pair<std::string, int64_t>> searches;
  std::vector<std::string> within;
};

// Keeps the flag of every quit rather than a count, so one comparison with {true} shows both that
// the view quit exactly once and that it was by cancel.
struct DropDownOwner : AcademicMainPageSearchDelegate {
  void quitMainPageSearchView(bool byCancel) override { quits.push_back(byCancel); }
  void cellSelectWithTitle(const std::string& w) override { picked.push_back(w); }
  void deleteSearchRecord() override { ++cleared; }
  void deleteCellRecord(const std::string& w) override { deleted.push_back(w); }
  std::vector<bool> quits;
  std::vector<std::string> picked, deleted;
  int cleared = 0;
};

struct GridCellChoice : UIGridCellDelegate {
  void didSelectCellWithInfor(const std::any& infor, int32_t type) override {
    // The pointer form of any_cast gives null instead of throwing when the payload is another
    // type, and the type must match exactly, shared_ptr included. A wrong payload is then recorded
    // as a null cell and fails the comparison in the test.
    const auto* cell = std::any_cast<std::shared_ptr<academicGridCell>>(&infor);
    chosen.push_back({cell ? cell->get() : nullptr, type});
  }
  std::vector<std::pair<academicGridCell*, int32_t>> chosen;
};

// The shared set-up: a signed-in user, the tables, a window with a driver, and one delegate for
// all filter panels. Tests create it as a local, so each starts with its own home and its own
// empty record of choices.
struct AcademicWidgets {
  AcademicWidgets() {
    StoreTestHome::signIn("80001", "20001");
    // The search panel stores new words in this table, and its test reads them back under 80001,
    // the user id signed in above. The tables must exist before any panel is used.
    academicSqlite store;
    store.createAcademicSqlite();
    store.createSearchRecordTable();
  }
  // visibleAlert() is static, so an alert left showing would be found by the next test. The loop
  // runs until none is left, because dismissing one may uncover another.
  ~AcademicWidgets() {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
  // Opens a filter panel the way a screen would. The field and language go in before the picker is
  // reset for the channel, and showing comes last; the half second lets the opening movement end,
  // so that taps and row readings see the settled panel. Earlier panels stay in the window and
  // report to the same choice object.
  std::shared_ptr<FilterSearchView> filter(int64_t channel, int64_t field, int32_t language) {
    auto view = FilterSearchView::create(CGRectMake(0, 64, 320, 504));
    view->setDelegate(choice);
    ui.window().addSubview(view);
    view->setFieldIndex(field);
    view->setLanguageType(language);
    view->resetPickViewWithChannelType(channel);
    view->showPickView();
    ui.advance(0.5);
    return view;
  }
  // Turns the language column as a finger would, and lets the delegate hear it.
  static void chooseLanguage(FilterSearchView& view, int64_t row) {
    // Selecting a row in code moves the wheel without telling the delegate, as in UIKit, so the
    // callback is made by hand on the next line. Without it the field list would not be rebuilt
    // for the new language.
    view.pickView().selectRow(row, FilterSearchView::kLanguageColumn, false);
    view.didSelectRow(view.pickView(), row, FilterSearchView::kLanguageColumn);
  }
  static int64_t fieldRow(FilterSearchView& view) { return view.pickView().selectedRowInComponent(FilterSearchView::kFieldColumn); }

  // Members are built in this order before the constructor body runs, so the home is in place when
  // the body signs in and opens the store. They go in reverse order, after the destructor has
  // cleared the alerts.
  StoreTestHome home;
  SettingsOverride settings{Json::object(), {"images"}};
  UIDriver ui;
  std::shared_ptr<FilterChoice> choice = std::make_shared<FilterChoice>();
};

}  // namespace

TEST(AcademicFilterPanel, FieldsFollowTheLanguageAndNewspaperFieldsSendTheirValues) {
  AcademicWidgets w;
  // The field is followed by what it is, not by its row number: 关键词 moves from row 5 to row 4 when
  // the language becomes foreign, and back to row 5 on return.
  auto journals = w.filter(2, 5, 0);
  EXPECT_EQ(AcademicWidgets::fieldRow(*journals), 5) << "关键词";
  AcademicWidgets::chooseLanguage(*journals, 1);
  EXPECT_EQ(journals->fieldRows().size(), 5u);
  EXPECT_EQ(AcademicWidgets::fieldRow(*journals), 4) << "关键词 keeps its place among the foreign fields";
  AcademicWidgets::chooseLanguage(*journals, 0);
  EXPECT_EQ(AcademicWidgets::fieldRow(*journals), 5);
  // Only the wheel moves here; the panel is not told. It has to read the field from the wheel when
  // the language changes: going by the earlier row 5 would land on 4 again instead of falling back
  // to 0.
  journals->pickView().selectRow(4, FilterSearchView::kFieldColumn, false);
  AcademicWidgets::chooseLanguage(*journals, 1);
  EXPECT_EQ(AcademicWidgets::fieldRow(*journals), 0) << "作者单位 has no foreign field";

  // The foreign list does have a row 3, but it is 目次, a different field. Keeping the bare number
  // would silently change what is searched, so a field without a counterpart falls back to row 0.
  auto books = w.filter(1, 3, 0);
  AcademicWidgets::chooseLanguage(*books, 1);
  EXPECT_EQ(AcademicWidgets::fieldRow(*books), 0) << "主题词 becomes 全部字段";
  EXPECT_EQ(books->fieldRows()[3], "目次");

  auto papers = w.filter(3, 5, 0);
  // Looked up by title because a newspaper field's value and its row are separate things; the
  // panel was opened with the value 5.
  EXPECT_EQ(papers->fieldRows()[static_cast<size_t>(AcademicWidgets::fieldRow(*papers))], "来源");
  // The opposite of the field column: the sort order reaches the panel through the callback alone,
  // with the wheel left where it was. It then holds for both sends below, while the field is taken
  // from the wheel each time.
  papers->didSelectRow(papers->pickView(), 1, FilterSearchView::kSortColumn);
  papers->goFilter();
  papers->pickView().selectRow(4, FilterSearchView::kFieldColumn, false);
  papers->goFilter();
  // An assertion, since the next lines index into the list.
  ASSERT_EQ(w.choice->sent.size(), 2u);
  EXPECT_EQ(w.choice->sent[0], (std::vector<int64_t>{5, 1, 0})) << "来源 is sent as 5";
  EXPECT_EQ(w.choice->sent[1], (std::vector<int64_t>{4, 1, 0})) << "全文 is sent as 4";
  // Newspapers offer a single language row, which is why the third number is 0 in both sends.
  EXPECT_EQ(papers->numberOfRowsInComponent(papers->pickView(), FilterSearchView::kLanguageColumn), 1);
}

TEST(AcademicFilterPanel, ATapOnTheDimmedPartClosesAndOneInThePickerDoesNot) {
  AcademicWidgets w;
  auto view = w.filter(1, 0, 0);
  // The panel covers y 64 to 568. The picker is in its lower part, so y 450 falls in it, while y
  // 150 falls on the dimmed part above.
  w.ui.tap(CGPointMake(160, 450));
  EXPECT_EQ(w.choice->hides, 0) << "inside the picker panel";
  w.ui.tap(CGPointMake(160, 150));
  EXPECT_EQ(w.choice->hides, 1);
  // No wheel was turned, so the values given at opening come back as they were, even after the
  // hide was asked for.
  view->goFilter();
  EXPECT_EQ(w.choice->sent.back(), (std::vector<int64_t>{0, 0, 0})) << "unchanged values as opened";
}

// The results screen's two panels over a bare view: a hide while a search is under
// way cancels that search and leaves the panel; the search panel closes the filter.
TEST(AcademicSearchPanels, AHideDuringASearchCancelsItAndTheSearchPanelClosesTheFilter) {
  AcademicWidgets w;
  academicSearchStatus status;
  status.channelType = academicSearchStatus::kJournals;
  status.searchWords = "检索";
  bool busy = false;
  int cancels = 0;
  // The host's functions capture the locals by reference, so a later change to busy or status is
  // seen at the panels' next question without any notice to them.
  auto panels = std::make_shared<AcademicSearchPanels>(AcademicSearchPanels::Host{
      [&] { return status; }, [&] { return busy; }, [&] { ++cancels; }});
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  w.ui.window().addSubview(root);
  panels->addDimmingLayer(*root);
  auto owner = std::make_shared<PanelOwner>();
  panels->addSearchPanel(*root, owner, false);
  // The result tells whether this call built the panel. A second call finds the first panel and
  // returns false, so a caller can do its one-time set-up on true.
  EXPECT_TRUE(panels->ensureFilterPanel(CGRectMake(0, 64, 320, 504), w.choice));
  EXPECT_FALSE(panels->ensureFilterPanel(CGRectMake(0, 64, 320, 504), w.choice)) << "made once";

  // The filter has to be fully open first; otherwise the check that the search panel closes it
  // would pass without anything having been closed.
  panels->showFilterView();
  w.ui.advance(0.5);
  ASSERT_TRUE(panels->filterShown());
  panels->showSearchView();
  w.ui.advance(0.5);
  EXPECT_FALSE(panels->filterShown()) << "the search panel closes the filter";
  EXPECT_TRUE(panels->filterPanel()->isHidden());
  EXPECT_EQ(panels->searchPanel().frame().origin.y, 0);
  EXPECT_EQ(panels->searchPanel().searchbar().text(), "检索") << "the words in use";

  struct Case {
    const char* name;
    bool busy;
    int cancels;
    bool panelHidden;
  };
  // The order matters, as both cases act on the same panels. The busy one leaves the search panel
  // up for the idle one to hide. The cancel count is a running total, so 1 in the second case
  // means the idle hide cancelled nothing.
  const Case cases[] = {
      {"a search under way is cancelled, the panel stays", true, 1, false},
      {"an idle hide slides the panel away", false, 1, true},
  };
  for (const Case& c : cases) {
    busy = c.busy;
    w.ui.tap(CGPointMake(160, 250));  // on the dimming layer, above the keyboard
    w.ui.advance(0.5);
    EXPECT_EQ(cancels, c.cancels) << c.name;
    EXPECT_EQ(panels->searchPanel().isHidden(), c.panelHidden) << c.name;
    // The dimming layer takes touches just as long as the panel is up. Left enabled after the
    // hide, it would swallow taps meant for the results underneath.
    EXPECT_EQ(panels->dimmingLayer().isUserInteractionEnabled(), !c.panelHidden) << c.name;
  }
}

TEST(AcademicSearchPanel, ChannelsDecideTheButtonsAndNewSearchesAreStoredUnderTheChosenChannel) {
  AcademicWidgets w;
  auto owner = std::make_shared<PanelOwner>();
  auto panel = academicSearchView::create(CGRectMake(0, 0, 320, 131));
  panel->setDelegate(owner);
  w.ui.window().addSubview(panel);
  // The channel of the results on show. The buttons appear while the channel chosen in the bar
  // suits it: journals over journals shows them, books over journals does not.
  panel->setChannelType(2);
  panel->relayoutSearchViews();
  w.ui.advance(0.5);
  EXPECT_TRUE(panel->searchButtonsShown());
  EXPECT_EQ(panel->searchbar().placeholder(), "标题、作者、刊名、关键词");
  // Button positions count from 0 and channels from 1, so the first button is channel 1, as the
  // stored search below confirms.
  w.ui.tap(*panel->channelBar().buttonAtIndex(0));
  w.ui.advance(0.5);
  EXPECT_FALSE(panel->searchButtonsShown()) << "books over journal results";
  EXPECT_EQ(panel->searchButton().alpha(), 0);
  panel->searchbar().setText("  \t");
  EXPECT_FALSE(panel->textFieldShouldReturn(panel->searchbar()));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "无效的检索词");
  // Dismissed so that the later blank search must raise an alert of its own; this one would
  // otherwise satisfy that check.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  // The surrounding spaces are cut before the words are sent and stored, so the history holds 史记
  // and not a padded variant.
  panel->searchbar().setText(" 史记 ");
  EXPECT_TRUE(panel->textFieldShouldReturn(panel->searchbar()));
  ASSERT_EQ(owner->searches.size(), 1u);
  EXPECT_EQ(owner->searches[0], (std::pair<std::string, int64_t>{"史记", 1}));
  EXPECT_EQ(academicSqlite().getSearchRecordWithChannelType(1, "80001"), std::vector<std::string>{"史记"});
  // Nothing is stored under 2, the channel of the results: the channel chosen in the bar decides.
  EXPECT_TRUE(academicSqlite().getSearchRecordWithChannelType(2, "80001").empty());

  panel->searchbar().setText("");
  panel->goFilter();
  EXPECT_NE(UIAlertView::visibleAlert(), nullptr) << "a blank search within starts nothing";
  EXPECT_TRUE(owner->within.empty());

  for (int64_t channel : {4, 5, 6}) {
    panel->setChannelType(channel);
    panel->relayoutSearchViews();
    // Walks through all six channels of the bar, so that no choice brings the buttons back for
    // these result channels.
    for (int64_t i = 0; i < 6; ++i) panel->channelBar().selectItemAtIndex(i);
    EXPECT_FALSE(panel->searchButtonsShown()) << channel;
  }
  panel->setShouldHideSearchBtn(true);
  panel->setChannelType(1);
  panel->relayoutSearchViews();
  EXPECT_FALSE(panel->searchButtonsShown());
  // The content is 64 points wider than the 320-point panel, so the channels do not all fit across
  // it at once.
  EXPECT_EQ(panel->channelBar().contentSize().width, 384);
}

TEST(AcademicHistoryDropDown, RowsAreTheWordsAndAClearingRow) {
  AcademicWidgets w;
  auto owner = std::make_shared<DropDownOwner>();
  auto view = AcademicMainPageSearchView::create(CGRectMake(0, 0, 320, 568));
  view->setDelegate(owner);
  w.ui.window().addSubview(view);
  EXPECT_EQ(view->numberOfRowsInSection(view->table(), 0), 0) << "no words, no rows";
  std::vector<std::string> words;
  for (int i = 0; i < 10; ++i) words.push_back("词" + std::to_string(i));
  view->setSearchRecordArray(words);
  view->setSearchRecordTableHeight(300);
  w.ui.advance(0.1);
  // Ten words take rows 0 to 9 and the clearing row is row 10. With no words the clearing row is
  // left out too, as checked above.
  EXPECT_EQ(view->numberOfRowsInSection(view->table(), 0), 11);
  view->didSelectRowAtIndexPath(view->table(), NSIndexPath::indexPathForRow(10, 0));
  view->didSelectRowAtIndexPath(view->table(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_EQ(owner->cleared, 1);
  EXPECT_EQ(owner->picked, std::vector<std::string>{"词2"});

  // After scrolling reuses rows, a delete button deletes the word its row shows.
  view->table().setContentOffset(CGPointMake(0, 40 * 5));
  w.ui.advance(0.1);
  // cellForRowAtIndexPath gives null for a row out of sight. The offset of 200 points is five rows
  // of 40, which puts row 5 at the top and row 7 in view.
  auto cell = view->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(7, 0));
  ASSERT_NE(cell, nullptr);
  UIButton* remove = nullptr;
  for (const auto& sub : cell->contentView().subviews())
    if (auto* button = dynamic_cast<UIButton*>(sub.get())) remove = button;
  ASSERT_NE(remove, nullptr);
  // A button that kept the word its cell was first made for would delete the wrong record once the
  // cell is reused; the word has to follow the row on show.
  remove->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(owner->deleted, std::vector<std::string>{"词7"});

  // The owner is told only when the fade has ended, so it can remove the view without cutting the
  // fade short. The two waits, 0.5 and then 0.8 seconds in total, stand on either side of that
  // moment.
  view->cancelButtonDown();
  w.ui.advance(0.5);
  EXPECT_TRUE(owner->quits.empty()) << "the fade takes 0.7 seconds";
  w.ui.advance(0.3);
  EXPECT_EQ(owner->quits, std::vector<bool>{true});
  EXPECT_EQ(view->alpha(), 0);
}

// The line builders put a comma only before a part that is present, so an empty year, issue, page
// or date leaves no trailing comma. A page number is also wrapped: 12 becomes 第12页.
TEST(AcademicResultRow, SecondLinesAndVariants) {
  struct Case {
    std::string line;
    std::string expected;
  } cases[] = {
      {academicTableViewCell::journalLine("甲", "", "3"), "甲"},
      {academicTableViewCell::journalLine("甲", "2020", ""), "甲,2020"},
      {academicTableViewCell::journalLine("甲", "2020", "3"), "甲,2020,3"},
      {academicTableViewCell::chapterLine("正文", ""), "正文"},
      {academicTableViewCell::chapterLine("正文", "12"), "正文,第12页"},
      {academicTableViewCell::joinedLine("报", ""), "报"},
      {academicTableViewCell::joinedLine("报", "2026-01-02"), "报,2026-01-02"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
  academicTableViewCell ordinary(1, academicTableViewCell::kOrdinary, UITableViewCellStyleDefault, "cellIdentifier1");
  academicTableViewCell scanned(1, academicTableViewCell::kScannedBook, UITableViewCellStyleDefault, "cellIdentifier1");
  // The third label is created only for variants that show it, so code using lableInforId() must
  // expect null.
  EXPECT_EQ(ordinary.lableInforId(), nullptr) << "two lines in a search";
  EXPECT_NE(scanned.lableInforId(), nullptr) << "three for a scanned book";
  academicTableViewCell news(1, academicTableViewCell::kNewsListItem, UITableViewCellStyleDefault, "n");
  // The line break is dropped, not turned into a space, and the channel name goes in front in
  // brackets.
  news.reSetTitleLabelTitleWithTitle("上\n下", "图书");
  EXPECT_EQ(news.lableTitle()->text(), "[图书] 上下");
}

TEST(AcademicGridCell, IconAboveItsTitleSelectionColoursAndATapTellsTheCellAndItsChannel) {
  AcademicWidgets w;
  auto cell = academicGridCell::create(CGRectMake(0, 0, 80, 70));
  cell->channelType = 3;
  cell->title = "报纸";
  cell->iconName = "academic_channel_newspaper";
  cell->iconSelectedName = "academic_channel_newspaper_selected";
  w.ui.window().addSubview(cell);
  cell->setNeedsLayout();
  // Forces the layout now, so the frames can be read without waiting for the window's next pass.
  cell->layoutIfNeeded();
  // The icon is centred in the width of 80: (80 - 38) / 2 = 21. The title is centred likewise, (80
  // - 65) / 2 = 7.5, and starts at y 38, where the icon ends.
  EXPECT_EQ(cell->iconButton().frame(), CGRectMake(21, 0, 38, 38)) << "top centre";
  EXPECT_EQ(cell->titleLable().frame(), CGRectMake(7.5, 38, 65, 20)) << "centred under the icon";
  EXPECT_EQ(cell->titleLable().text(), "报纸");
  EXPECT_EQ(cell->titleLable().textColor(), UIColor::grayColor());

  cell->set_selected(true);
  EXPECT_TRUE(cell->iconButton().isSelected());
  EXPECT_EQ(cell->titleLable().textColor(), UIColor::colorWithRGB255(0, 160, 222));
  cell->set_selected(false);
  EXPECT_FALSE(cell->iconButton().isSelected());
  EXPECT_EQ(cell->titleLable().textColor(), UIColor::grayColor());

  w.ui.tap(cell->iconButton());  // no delegate: nothing to tell
  auto choice = std::make_shared<GridCellChoice>();
  cell->setDelegate(choice);
  w.ui.tap(cell->iconButton());
  // One entry after two taps: the tap made before the delegate was set was dropped, not kept for
  // later.
  ASSERT_EQ(choice->chosen.size(), 1u);
  EXPECT_EQ(choice->chosen[0].first, cell.get());
  EXPECT_EQ(choice->chosen[0].second, 3);
}
