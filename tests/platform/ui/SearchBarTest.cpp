/*
 * Drives a UISearchBar and its UISearchDisplayController through a whole search with taps and
 * typed text. One SearchScreen object is the delegate of both and the data source of the results
 * table: a text change refills its filtered list, and the table reads its rows from there. The
 * calls also go into one shared log, so a test can check their order across the bar and the
 * display.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UISearchDisplayController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {
// Records the bar's and the display's calls and filters a list of names.
class SearchScreen : public UISearchBarDelegate,
               public UISearchDisplayDelegate,
               public UITableViewDataSource,
               public UITableViewDelegate {
 public:
  // Logged before the answer is given, so a refused attempt leaves an entry too.
  bool searchBarShouldBeginEditing(UISearchBar&) override {
    log.push_back("shouldBegin");
    return allowEditing;
  }
  void textDidChange(UISearchBar&, const std::string& text) override { log.push_back("text:" + text); }
  void searchBarSearchButtonClicked(UISearchBar&) override { log.push_back("search"); }
  void searchBarCancelButtonClicked(UISearchBar&) override { log.push_back("cancel"); }
  void searchDisplayControllerWillBeginSearch(UISearchDisplayController&) override { log.push_back("willBegin"); }
  void searchDisplayControllerDidEndSearch(UISearchDisplayController&) override { log.push_back("didEnd"); }
  // Rebuilds the list from the full set of names each time, so deleting text can bring names back.
  // Returning true has the table reload from the new list; this call is not logged.
  bool shouldReloadTableForSearchString(UISearchDisplayController&, const std::string& text) override {
    filtered.clear();
    for (const auto& n : names)
      if (n.find(text) != std::string::npos) filtered.push_back(n);
    return true;
  }
  void didShowSearchResultsTableView(UISearchDisplayController&, UITableView&) override { log.push_back("shown"); }
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(filtered.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "r");
    // The row indexes the filtered list directly, so it must stay below the count given by
    // numberOfRowsInSection.
    cell->textLabel()->setText(filtered[static_cast<size_t>(path.row)]);
    return cell;
  }

  bool allowEditing = true;
  std::vector<std::string> log;
  // Two names contain 北京 and one does not, so a filter that lets everything through would be
  // noticed.
  std::vector<std::string> names{"北京大学", "北京师范大学", "南京大学"};
  std::vector<std::string> filtered;
};

struct SearchFixture : ::testing::Test {
  UIDriver driver;
  std::shared_ptr<SearchScreen> screen = std::make_shared<SearchScreen>();
  std::shared_ptr<UIViewController> contents = std::make_shared<UIViewController>();
  std::shared_ptr<UISearchBar> bar = std::make_shared<UISearchBar>(CGRectMake(0, 64, 320, 44));
  // Created in SetUp, since it is built from the bar and the contents controller.
  std::shared_ptr<UISearchDisplayController> display;
  void SetUp() override {
    driver.window().setRootViewController(contents);
    contents->view()->addSubview(bar);
    bar->setPlaceholder("搜索");
    bar->setDelegate(screen);
    display = UISearchDisplayController::create(bar, contents);
    display->setDelegate(screen);
    display->setSearchResultsDataSource(screen);
    display->setSearchResultsDelegate(screen);
  }
};
}  // namespace

TEST_F(SearchFixture, EditingShowsCancelAndResultsFollowTheText) {
  EXPECT_EQ(bar->textField().placeholder(), "搜索");
  EXPECT_TRUE(bar->cancelButton().isHidden());
  driver.tap(bar->textField());
  EXPECT_TRUE(bar->isEditing());
  EXPECT_TRUE(display->isActive());
  EXPECT_TRUE(bar->showsCancelButton());
  EXPECT_EQ(bar->cancelButton().titleForState(UIControlStateNormal), "取消");
  driver.advance(1);
  // After a second for the layout to finish, the field must end where the cancel button starts,
  // with less than one point of overlap allowed.
  EXPECT_LT(CGRectGetMaxX(bar->textField().frame()), bar->cancelButton().frame().origin.x + 1);
  // An active search shows no results until text is entered.
  EXPECT_FALSE(display->isShowingResults());

  UIKeyboard::shared().typeText("北京");
  EXPECT_TRUE(display->isShowingResults());
  UITableView& results = display->searchResultsTableView();
  EXPECT_EQ(results.numberOfRowsInSection(0), 2);
  // The bar starts at 64 and is 44 high: 64 + 44 = 108.
  EXPECT_DOUBLE_EQ(results.frame().origin.y, 108);  // below the bar
  UIKeyboard::shared().pressReturn();

  driver.tap(bar->cancelButton());
  EXPECT_FALSE(display->isActive());
  EXPECT_FALSE(bar->isEditing());
  EXPECT_EQ(bar->text(), "");
  EXPECT_FALSE(display->isShowingResults());
  driver.advance(1);
  EXPECT_TRUE(bar->cancelButton().isHidden());
  // An exact match, so extra calls fail it as well. Cancelling clears the text, which is why an
  // empty text change comes between the cancel and the end of the search.
  EXPECT_EQ(screen->log, (std::vector<std::string>{"shouldBegin", "willBegin", "text:北京", "shown", "search",
                                                   "cancel", "text:", "didEnd"}));
}

TEST_F(SearchFixture, DelegateCanRefuseEditingAndDimmedAreaEndsTheSearch) {
  screen->allowEditing = false;
  driver.tap(bar->textField());
  EXPECT_FALSE(bar->isEditing());
  EXPECT_FALSE(display->isActive());

  screen->allowEditing = true;
  // Activating the display in code puts the bar into editing without a tap.
  display->setActive(true, true);
  EXPECT_TRUE(bar->isEditing());
  driver.advance(1);
  driver.tap({160, 300});  // the dimmed screen between the bar and the keyboard
  EXPECT_FALSE(display->isActive());
  EXPECT_FALSE(bar->isEditing());

  // Text set in code reaches the delegate as well.
  screen->log.clear();
  // The log was just cleared and must hold one entry, so the change is reported once and starts no
  // new search.
  bar->setText("南");
  EXPECT_EQ(screen->log, std::vector<std::string>{"text:南"});
}
