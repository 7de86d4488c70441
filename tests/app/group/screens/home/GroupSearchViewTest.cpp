// The local search among the joined groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/home/GroupSearchView.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The id equals the name, so groups made here need different names to be different groups. Folder
// "0" is the top level.
std::shared_ptr<GroupInfo> searchedGroup(const std::string& name, const std::string& folder = "0") {
  auto group = std::make_shared<GroupInfo>();
  group->groupId = name;
  group->groupName = name;
  group->groupFolderID = folder;
  return group;
}

// Keeps the order of the groups, so a comparison checks the order of the results as well as their
// names.
std::vector<std::string> searchNames(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
  std::vector<std::string> names;
  for (const auto& group : groups) names.push_back(group->groupName);
  return names;
}

// Records openings and dismissals in one list, which shows whether choosing a group also dismisses
// the search.
class RecordingSearchOwner : public GroupSearchViewDelegate {
 public:
  void didSelectedGroupInGroupSearchView(const std::shared_ptr<GroupInfo>& group) override {
    events.push_back("open " + group->groupName);
  }
  void didDismissGroupSearchView() override { events.push_back("dismiss"); }
  std::vector<std::string> events;
};

}  // namespace

TEST(GroupSearchViewTest, TheSearchIsACaseSensitiveSubstringOfTheName) {
  // The list includes a filed group, which must be found like the others, and a group with an
  // empty name, which must match nothing.
  const std::vector<std::shared_ptr<GroupInfo>> groups = {searchedGroup("Book Club"), searchedGroup("青川读书会", "12"),
                                                          searchedGroup(""), searchedGroup("读书笔记")};
  struct Case {
    std::string text;
    std::vector<std::string> found;
  };
  // Spaces and tabs around the text are cut off, while a space inside it counts, as "ok Cl" shows.
  // Text that is empty after the cut finds nothing, although an empty string is a substring of
  // every name. "书会笔" fails because its characters do not stand together in any name.
  for (const Case& c : {Case{"读书", {"青川读书会", "读书笔记"}}, Case{"  读书会\t", {"青川读书会"}},
                        Case{"ok Cl", {"Book Club"}}, Case{"book", {}}, Case{"   ", {}}, Case{"", {}},
                        Case{"书会笔", {}}}) {
    EXPECT_EQ(searchNames(GroupSearchView::matchingGroups(groups, c.text)), c.found) << "\"" << c.text << "\"";
  }
}

TEST(GroupSearchViewTest, TypingShowsResultsOrTheNoResultTextAndATapHandsTheGroupBack) {
  UIDriver ui;
  RecordingSearchOwner owner;
  auto view = std::make_shared<GroupSearchView>(ui.window().bounds());
  view->setDelegate(&owner);
  view->setUseNoteFileLayer(true);
  // Filed in folder "12" and carrying one unread mark, so the same record serves both the folder
  // check and the check that opening clears the mark.
  auto filed = searchedGroup("青川读书会", "12");
  filed->groupUnReadMsgCount = 1;
  view->setTotalGroupArray({searchedGroup("Book Club"), filed});
  ui.window().addSubview(view);
  view->showSearchBar();
  ui.advance(0.5);
  // The event is sent by hand after the text is set, so the view reacts as it would to a key
  // press.
  const auto type = [&](const std::string& text) {
    view->searchField().setText(text);
    view->searchField().sendActionsForControlEvents(UIControlEventEditingChanged);
    ui.advance(0.1);
  };

  type("   ");
  EXPECT_TRUE(view->results().empty());
  EXPECT_TRUE(view->noResultLabel().isHidden()) << "spaces only: no results and no text";
  // This differs from "Book Club" in case only. Unlike the spaces, it is a real search without a
  // match, so the text appears.
  type("book");
  EXPECT_TRUE(view->results().empty());
  EXPECT_FALSE(view->noResultLabel().isHidden());
  EXPECT_NE(ui.findView(GroupSearchView::kNoResultText), nullptr);
  type("读书");
  ASSERT_EQ(view->results().size(), 1u) << "a group in a folder is found";
  EXPECT_TRUE(ui.screenshot(screenshotPath("groups-home-search.png", "qm-group-shots")));
  EXPECT_TRUE(view->noResultLabel().isHidden());

  // The row is fetched from the search's own table and turns out to be a GroupCell, the same kind
  // of row that opens a menu in the home.
  auto* row = dynamic_cast<GroupCell*>(view->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  ui.drag(*row, -120, 0, 0.15, 6);
  ui.advance(0.5);
  EXPECT_FALSE(row->isMenuOpen()) << "result rows open no menu";
  ui.tap(*row);
  ui.advance(0.2);
  // The view clears the count in the record it was handed, not in a copy, so every list that
  // shares the record sees the change.
  EXPECT_EQ(filed->groupUnReadMsgCount, 0) << "the shared record";
  // One entry and no "dismiss": a tap hands the group over, and taking the search away is left to
  // the owner.
  EXPECT_EQ(owner.events, std::vector<std::string>{"open 青川读书会"});

  // Leaves the no-result text on screen, so the checks after the reopening have something to find
  // if the reset is incomplete.
  type("nothing");
  view->dismissSearchView();
  EXPECT_TRUE(view->results().empty());
  EXPECT_EQ(owner.events.back(), "dismiss");
  view->showSearchBar();
  EXPECT_EQ(view->searchField().text(), "");
  EXPECT_TRUE(view->noResultLabel().isHidden()) << "a new search starts without the old text";
}
