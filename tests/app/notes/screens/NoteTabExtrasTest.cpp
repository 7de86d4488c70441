// The notes tab's widgets beside its lists: the filter sheet, the friend note
// directory row and where a note row's forwarded item leads, driven headless.
#include <gtest/gtest.h>

#include "app/academic/data/store/academicSqlite.h"
#include "app/widgets/PopMenuView.h"
#include "platform/core/NSNotificationCenter.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIImage.h"
#include "app/notes/screens/editor/NoteViewController.h"
#include "platform/ui/UIButton.h"
#include "app/notes/screens/list/FriendGroupSheetView.h"
#include "app/notes/screens/list/FriendNoteDirCell.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/screens/list/NotesListOpenings.h"
#include "app/notes/screens/list/NoteCell.h"
#include "app/notes/data/records/FriendNoteDirInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "app/group/data/records/GroupMemberScreenRequests.h"

namespace note_tab_extras_test {

// Stands in for the sheet's owner by recording what the sheet reports: each chosen row in order,
// and the number of close requests. It never closes the sheet itself, so a sheet that still shows
// after a callback proves that the sheet leaves closing to its owner.
class SheetAnswers : public FriendGroupSheetViewDelegate {
 public:
  void didSelectedWithIndexPath(const NSIndexPath& indexPath) override { chosen.push_back(indexPath.row); }
  void didClose() override { ++closes; }
  std::vector<int64_t> chosen;
  int closes = 0;
};

TEST(NoteTabExtrasTest, TheFilterSheetIsCutToItsMaximumAndMarksTheLastChoiceWhenShownAgain) {
  UIDriver ui;
  auto root = std::make_shared<UIViewController>();
  ui.window().setRootViewController(root);
  ui.advance(0.1);
  UIView& parent = *root->view();
  parent.setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto answers = std::make_shared<SheetAnswers>();
  const std::vector<std::string> choices{"全部", "小组", "好友", "特别关注"};
  auto sheet = FriendGroupSheetView::initWithParentView(parent, CGRectMake(44, 56, 120, 164), choices, answers);
  EXPECT_EQ(sheet->frame().size.height, 164) << "4 × 40 + 5 = 165, cut to the maximum";
  // Two rows need 2 × 40 + 5 = 85, which is under the maximum of 164, so here the height follows
  // the rows instead of being cut.
  EXPECT_EQ(FriendGroupSheetView::rectWithDataSource({"一", "二"}, CGRectMake(0, 0, 100, 164)).size.height, 85);
  EXPECT_FALSE(sheet->isShow());
  EXPECT_TRUE(sheet->control().isHidden());

  sheet->show();
  ui.advance(0.3);
  EXPECT_TRUE(sheet->isShow());
  EXPECT_EQ(sheet->selectedIndex(), 0) << "a fresh sheet marks \"全部\"";
  // Reads a row's mark from the view tagged 2 in its cell. A row without a cell counts as
  // unmarked, so a false answer alone doesn't prove that the row was drawn; the true answers for
  // the same rows do that.
  const auto markOf = [&](int64_t row) {
    UITableViewCell* cell = sheet->friendGroupList().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    return cell ? !cell->contentView().viewWithTag(2)->isHidden() : false;
  };
  EXPECT_TRUE(markOf(0));
  EXPECT_FALSE(markOf(2));
  EXPECT_TRUE(ui.screenshot(screenshotPath("notes-tab-sheet.png")));

  // Choosing "好友" tells the owner; the mark moves only when the sheet shows again.
  sheet->didSelectRowAtIndexPath(sheet->friendGroupList(), NSIndexPath::indexPathForRow(2, 0));
  // The delegate hears of the choice at once, within the call, so no time has to pass before this
  // check.
  EXPECT_EQ(answers->chosen, std::vector<int64_t>{2});
  EXPECT_TRUE(sheet->isShow()) << "the owner closes it";
  EXPECT_TRUE(markOf(0));
  // The test closes the sheet in the owner's place, since SheetAnswers only records. It takes the
  // second show() to move the mark from row 0 to the chosen row 2.
  sheet->close();
  sheet->show();
  ui.advance(0.1);
  EXPECT_TRUE(markOf(2));
  EXPECT_FALSE(markOf(0));
  // A tap outside the sheet is reported; closing stays the owner's.
  sheet->control().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(answers->closes, 1);
  EXPECT_TRUE(sheet->isShow());
}

TEST(NoteTabExtrasTest, TheDirectoryRowsBadgeStopsAtNinetyNine) {
  // The cell is made directly, without a table, so the test calls its setters and
  // prepareForReuse() by itself, in the order a table would.
  FriendNoteDirCell cell(UITableViewCellStyleDefault, "friendNoteDir");
  struct Case {
    int64_t count;
    const char* text;
    bool red;
  };
  // The cases sit on the edges: 0 clears both the text and the red, 99 is the last count written
  // out and 100 the first to become "99+". The count -3 is shown as it is and in red, so the badge
  // depends on the count not being zero rather than on its being positive.
  for (const Case& c : std::vector<Case>{{0, "", false}, {1, "1", true}, {99, "99", true}, {100, "99+", true},
                                         {12345, "99+", true}, {-3, "-3", true}}) {
    cell.setMsgCount(c.count);
    EXPECT_EQ(cell.badgeLabel().text(), c.text) << c.count;
    // Compares two booleans, so the zero case asks only for some colour other than red and does
    // not fix which one.
    EXPECT_EQ(cell.badgeView().backgroundColor() == UIColor::redColor(), c.red) << c.count;
  }
  FriendNoteDirInfo info;
  info.imgName = "note_shareTo.png";
  info.title = "好友的笔记";
  info.subTitle = "周以宁";
  info.time = "12-19 10:00";
  info.unreadMsgCount = 7;
  // Setting the record must carry its unread count through to the badge. The last case left "-3"
  // there, so reading "7" below shows that the old count was replaced.
  cell.setFriendNoteDirInfo(info);
  EXPECT_EQ(cell.titleLabel().text(), "好友的笔记");
  EXPECT_EQ(cell.timeLabel().text(), "12-19 10:00");
  EXPECT_NE(cell.iconView().image(), nullptr);
  EXPECT_EQ(cell.badgeLabel().text(), "7");
  // A table hands the same cell object to another row, and a row without unread notes must not
  // inherit the 7 set above.
  cell.prepareForReuse();
  EXPECT_EQ(cell.badgeLabel().text(), "") << "a reused row shows no old count";
  // Empty text has a width of exactly 0. For real text only a width above 0 is asked for, because
  // the exact value depends on the font.
  EXPECT_EQ(FriendNoteDirCell::getStringWidth("", 15, false, 20), 0);
  EXPECT_GT(FriendNoteDirCell::getStringWidth("笔记", 15, true, 20), 0);
}

TEST(NoteTabExtrasTest, ANoteRowsForwardedItemOpensItsScreenAndUnknownKindsNothing) {
  // Declared first and so destroyed last, after the store, the driver and the screens that are
  // made while it is in place.
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  NoteSqlite store;
  ASSERT_TRUE(store.createNoteSqlite());
  ASSERT_TRUE(store.createNoteTables());
  NoteInfo quoted;
  quoted.noteCid = "N-QUOTED";
  quoted.title = "转发";
  quoted.content = "看看这个";
  // The forwarded item is a JSON array with one entry: the kind in attachmentType and the topic,
  // with its group, under att_topic. This note is the only one inserted, which is why the test can
  // look for it in row 0.
  quoted.setQuoteInfo(R"([{"attachmentType":1,"att_topic":{"id":"2003","title":"下一本书投票","att_group":{"id":"1001","name":"青川读书会"}}}])");
  ASSERT_TRUE(store.insertNoteInfo(quoted));
  UIDriver ui;
  auto root = MyNotesViewController::initWithMyNotesType(1);
  auto nav = UINavigationController::withRootViewController(root);
  nav->setNavigationBarHidden(true);
  ui.window().setRootViewController(nav);
  ui.advance(0.3);
  // Changing the index in code sends no action in UIKit, so the handler is called by hand, as a
  // tap would cause it to be. Segment 2 holds the personal list; the tab starts on the feed, where
  // that list is hidden.
  root->segments()->segmentView()->setSelectedSegmentIndex(2);
  root->segments()->segmentedControlDidChange();
  ui.advance(0.1);
  RecordingScreenStub::clearRecords();
  // The cast gives null both for a missing cell and for a cell of another class, so the one
  // assertion below covers both before the row is used.
  auto* row = dynamic_cast<NoteCell*>(root->myTableView().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  // Both callbacks have to be set before they are called, since calling an empty std::function
  // throws.
  ASSERT_TRUE(row->transmitContentWithQuote && row->transmitSourceWithQuote);
  // The callbacks take the quoted item and its kind as arguments, so a short topic with just the
  // two ids is enough to choose the screen.
  const Json topic{{"id", "2003"}, {"att_group", {{"id", "1001"}}}};
  row->transmitContentWithQuote(topic, 1);
  ui.advance(0.6);
  EXPECT_EQ(ScreenMakers::nameOf(*nav->viewControllers().back()), "TopicReplyListViewController");
  EXPECT_TRUE(nav->viewControllers().back()->hidesBottomBarWhenPushed());
  // Back to the root, so that the next push is again the last screen on the stack and can't be
  // mistaken for the one just checked.
  nav->popViewControllerAnimated(false);
  ui.advance(0.3);
  row->transmitSourceWithQuote(topic, 1);
  ui.advance(0.6);
  EXPECT_EQ(ScreenMakers::nameOf(*nav->viewControllers().back()), ScreenMakers::kEnterSection);
  nav->popViewControllerAnimated(false);
  ui.advance(0.3);
  // Nine kinds that open nothing, then a value that is not a JSON object under kind 1, which
  // opened a screen above. The stack stands at its root before these ten calls, so a size of 1
  // afterwards shows that none of them pushed a screen.
  for (int64_t type : {15, 4, 5, 6, 7, 9, 12, 13, 14}) row->transmitContentWithQuote(Json{{"id", "1"}}, type);
  row->transmitContentWithQuote(Json("no object"), 1);
  ui.advance(0.3);
  EXPECT_EQ(nav->viewControllers().size(), 1u) << "nothing opens";
}

// --- The tab root's segments ---

TEST(NoteTabSegmentsTest, TheFeedSegmentFiltersThroughTheSheetAndTheFriendButtonWritesIntoTheShareNotebook) {
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  NoteSqlite store;
  ASSERT_TRUE(store.createNoteSqlite());
  ASSERT_TRUE(store.createNoteTables());
  UIDriver ui;
  auto root = MyNotesViewController::initWithMyNotesType(1);
  auto nav = UINavigationController::withRootViewController(root);
  nav->setNavigationBarHidden(true);
  ui.window().setRootViewController(nav);
  ui.advance(0.3);
  ASSERT_NE(root->segments()->segmentView(), nullptr);
  EXPECT_EQ(root->segments()->segmentView()->selectedSegmentIndex(), 0);
  // The three trailing spaces are part of the segment's title and are compared too; the titles for
  // the other filters end the same way.
  EXPECT_EQ(root->segments()->segmentView()->titleForSegmentAtIndex(0), "全部   ");
  EXPECT_EQ(ScreenMakers::nameOf(*root->segments()->shareListViewController()), MyNotesSegments::kFeedScreen);
  EXPECT_TRUE(root->myTableView().isHidden()) << "the feed first";
  EXPECT_TRUE(root->writeButton()->isHidden());
  EXPECT_FALSE(root->segments()->friendButton()->isHidden());
  EXPECT_EQ(root->segments()->sheetView()->frame().size.height, MyNotesSegments::kSheetHeight) << "165 cut to 164";
  // Filter 3 is titled "关注" in the segment, while the choices in the sheet test above spell it
  // "特别关注". The segment's title is therefore not always the sheet's text with spaces added.
  EXPECT_EQ(MyNotesSegments::segmentZeroTitle(3), "关注   ");

  // The arrow opens the sheet; "好友" filters the feed and titles the segment.
  root->segments()->indicatorBtnAction();
  ui.advance(0.3);
  EXPECT_TRUE(root->segments()->sheetView()->isShow());
  EXPECT_EQ(root->segments()->sheetView()->selectedIndex(), 0) << "a fresh sheet marks \"全部\"";
  EXPECT_TRUE(ui.screenshot(screenshotPath("notes-tab-segments.png")));
  // Here the segments object is the sheet's owner, so one choice does everything within the call:
  // it closes the sheet, stores row 2 as the filter, changes the title of segment 0 and passes the
  // filter on to the feed.
  root->segments()->sheetView()->didSelectRowAtIndexPath(root->segments()->sheetView()->friendGroupList(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_FALSE(root->segments()->sheetView()->isShow());
  EXPECT_EQ(root->segments()->selectType(), 2);
  EXPECT_EQ(root->segments()->segmentView()->titleForSegmentAtIndex(0), "好友   ");
  // The default of -1 makes a missing argument fail the check, as it equals no filter.
  EXPECT_EQ(ScreenMakers::argumentsOf(*root->segments()->shareListViewController()).value("selectType", -1), 2);
  EXPECT_EQ(root->segments()->indicatorImage()->image(), UIImage::imageNamed(MyNotesSegments::kArrowImage));

  // On another segment the arrow is blue; a tap selects the feed, a second opens the sheet.
  for (int64_t segment : {1, 2}) {
    // As in the test above, the index is set first and the handler called after it, because the
    // handler acts on the segment that is selected by then.
    root->segments()->segmentView()->setSelectedSegmentIndex(segment);
    root->segments()->segmentedControlDidChange();
    EXPECT_EQ(root->segments()->indicatorImage()->image(), UIImage::imageNamed(MyNotesSegments::kBlueArrowImage)) << segment;
    EXPECT_FALSE(root->writeButton()->isHidden()) << segment;
    EXPECT_TRUE(root->segments()->friendButton()->isHidden()) << segment;
  }
  // The loop ends on segment 2, so this check is about the personal list and not about the groups
  // on segment 1.
  EXPECT_FALSE(root->myTableView().isHidden());
  EXPECT_EQ(root->segments()->segmentView()->titleForSegmentAtIndex(0), "好友   ") << "the last filter's title stays";
  // What the arrow does depends on the state it finds. On segment 2 the first call only selects
  // the feed and leaves the sheet closed; on the feed the second call opens the sheet and the
  // third closes it again.
  root->segments()->indicatorBtnAction();
  EXPECT_EQ(root->segments()->segmentView()->selectedSegmentIndex(), 0);
  EXPECT_FALSE(root->segments()->sheetView()->isShow());
  root->segments()->indicatorBtnAction();
  EXPECT_TRUE(root->segments()->sheetView()->isShow());
  root->segments()->indicatorBtnAction();
  EXPECT_FALSE(root->segments()->sheetView()->isShow());

  // The friend button: the first tap makes "共享" with scope 3 (sort 2, no notebook yet).
  root->segments()->friendBtnAction();
  ui.advance(0.6);
  // The cast is not null only if the screen on top is the note editor, so it checks both that
  // something was pushed and what it is.
  EXPECT_NE(dynamic_cast<NoteViewController*>(nav->viewControllers().back().get()), nullptr);
  nav->popViewControllerAnimated(false);
  ui.advance(0.3);
  NoteFileInfo key;
  // Only the name is set in the key, and finding one row for it means the tap made the notebook
  // exactly once.
  key.fileName = MyNotesSegments::kShareNotebookName;
  NoteSqlite found;
  found.selectNoteFileInfo(key);
  ASSERT_EQ(found.noteFileArray().size(), 1u);
  const auto share = found.noteFileArray()[0];
  EXPECT_EQ(share->open, NoteFileInfo::kFriendsAndUnit);
  EXPECT_EQ(share->sort, 2);
  EXPECT_EQ(root->segments()->defaultShareNoteFileCid(), share->fileCid) << "later taps reuse it";
  // A fresh lookup after asking for the share notebook's id once more: still one row, so the call
  // found the existing notebook and did not add a second "共享".
  NoteSqlite again;
  again.selectNoteFileInfo(key);
  EXPECT_EQ(again.noteFileArray().size(), 1u);
  // A share notebook of scope 1 turns 3.
  share->open = NoteFileInfo::kAllFriends;
  NoteSqlite().updateNoteFileInfo(*share);
  // This call is more than a read. It finds the notebook with the narrower scope, saves it with
  // kFriendsAndUnit and still returns the same id. The share object held here keeps the old scope,
  // which is why the store is queried again below.
  EXPECT_EQ(root->segments()->defaultShareNoteFileCid(), share->fileCid);
  NoteSqlite turned;
  turned.selectNoteFileInfo(key);
  EXPECT_EQ(turned.noteFileArray()[0]->open, NoteFileInfo::kFriendsAndUnit);
  // The keyboard is shared by the whole process and the editor was opened above, so it is
  // dismissed here rather than left up for the next test.
  UIKeyboard::shared().dismiss();
}

// The groups segment's write button opens the groups home's menu under it, and
// the way back to the feed (the arrow's tap) has the feed load its first page again.
TEST(NoteTabSegmentsTest, TheGroupsSegmentsWriteButtonOpensTheGroupsMenuAndTheFeedReloadsOnReturn) {
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  NoteSqlite store;
  ASSERT_TRUE(store.createNoteSqlite());
  ASSERT_TRUE(store.createNoteTables());
  {
    // The inner block ends the life of the driver and of the local references to the screens
    // before the keyboard is dismissed, while the store and its home are still there.
    UIDriver ui;
    auto root = MyNotesViewController::initWithMyNotesType(1);
    auto nav = UINavigationController::withRootViewController(root);
    nav->setNavigationBarHidden(true);
    ui.window().setRootViewController(nav);
    ui.advance(0.3);
    int feedReloads = 0;
    // Used only as an address to compare with the sender of a notification, never to reach the
    // screen.
    const void* feed = root->segments()->shareListViewController();
    // The observer is registered without an object, so the block does the filtering itself: a
    // refresh meant for another object is not counted.
    auto token = NSNotificationCenter::defaultCenter().addObserverForName(
        MyNotesSegments::kFeedRefresh, nullptr, [&](const NSNotification& note) {
          if (note.object == feed) ++feedReloads;
        });

    ui.tap(*root->segments()->segmentView());  // its middle: "小组"
    ui.advance(0.3);
    ASSERT_EQ(root->segments()->segmentView()->selectedSegmentIndex(), 1);
    ASSERT_FALSE(root->writeButton()->isHidden());
    ui.tap(*root->writeButton());
    ui.advance(0.3);
    // Exactly one menu is expected; the assertion also guards the use of menus[0] further down.
    auto menus = ui.findViewsByClass("PopMenuView");
    ASSERT_EQ(menus.size(), 1u) << "the write button opened no menu";
    for (const char* title : {MyNotesSegments::kNewGroupFolderTitle, MyNotesSegments::kNewGroupTitle})
      EXPECT_FALSE(ui.findViewsByText(title).empty()) << title;
    EXPECT_TRUE(ui.findViewsByText(NotesListOpenings::kMenuNewNote).empty()) << "not the personal list's menu";
    // A null target converts the rectangle into window coordinates, so the button's bottom edge
    // can be compared with the top of the menu.
    const CGRect button = root->writeButton()->convertRectToView(root->writeButton()->bounds(), nullptr);
    EXPECT_GE(menus[0]->frame().origin.y, button.origin.y + button.size.height) << "the menu stands below the button";
    // "新建小组" opens the group creation over the tab.
    UIView* newGroup = ui.findView(MyNotesSegments::kNewGroupTitle);
    ASSERT_NE(newGroup, nullptr);
    ui.tap(*newGroup);
    ui.advance(0.6);
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(ScreenMakers::nameOf(*nav->viewControllers().back()), CreateCircleRequest::kScreen);
    EXPECT_TRUE(nav->viewControllers().back()->hidesBottomBarWhenPushed());
    EXPECT_TRUE(ui.findViewsByClass("PopMenuView").empty()) << "the menu closes on a choice";
    // Removes the group creation screen, so that the arrow of the tab root can be tapped again
    // below.
    nav->popViewControllerAnimated(false);
    ui.advance(0.3);
    // Opening the menu, pushing a screen and coming back to the groups segment must not reload the
    // feed. With the count still 0 here, the single reload below can come only from the arrow.
    EXPECT_EQ(feedReloads, 0);

    // The arrow brings the feed back and has it reload.
    ui.tap(*root->segments()->indicatorButton());
    ui.advance(0.3);
    EXPECT_EQ(root->segments()->segmentView()->selectedSegmentIndex(), 0);
    EXPECT_EQ(feedReloads, 1);
    // The block refers to local variables of this scope while the notification center outlives
    // them, so the observer has to be removed before the scope ends.
    NSNotificationCenter::defaultCenter().removeObserver(token);
  }
  UIKeyboard::shared().dismiss();
}

// --- The search page ---

class NotesSearchTest : public ::testing::Test {
 protected:
  // Prepares two stores before any screen exists: one for the notes and one for the remembered
  // search words. The records object is gone after SetUp, but its table stays, and later objects
  // of the same class read from it. A failed assertion here makes the test body be skipped.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(store_.createNoteSqlite());
    ASSERT_TRUE(store_.createNoteTables());
    academicSqlite records;
    ASSERT_TRUE(records.createAcademicSqlite());
    ASSERT_TRUE(records.createSearchRecordTable());
    root_ = MyNotesViewController::initWithMyNotesType(1);
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.3);
  }
  // Runs before the members are destroyed, so the keyboard goes down while the driver and the
  // search page still exist.
  void TearDown() override { UIKeyboard::shared().dismiss(); }
  // The search page is a second MyNotesViewController pushed over the root, told apart by
  // isSearch. If another kind of screen is on top, the cast gives null and that is returned, so
  // callers check the result before they use it.
  std::shared_ptr<MyNotesViewController> openSearch() {
    root_->openings().searchBtnAction();
    ui_.advance(0.6);
    auto page = std::dynamic_pointer_cast<MyNotesViewController>(nav_->viewControllers().back());
    EXPECT_TRUE(page && page->isSearch);
    return page;
  }
  // Types the text into the field as a user edits it, then lets the queued search run.
  void type(MyNotesViewController& page, const std::string& text) {
    // Setting the text in code sends no editing event in UIKit, so the event is sent separately;
    // without it the page would not learn of the change.
    page.search()->searchField()->setText(text);
    page.search()->searchField()->sendActionsForControlEvents(UIControlEventEditingChanged);
    ui_.advance(0.1);
  }
  // Writes the result rows as one string, so that their order, kind and name are checked in a
  // single comparison. Notebooks get "b:" and notes "n:", separated by a blank: a notebook "甲"
  // followed by a note "乙" gives "b:甲 n:乙".
  std::string rows(const MyNotesViewController& page) {
    std::string text;
    for (const auto& row : page.myDataSource()) {
      text += text.empty() ? "" : " ";
      if (const auto* notebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&row)) text += "b:" + (*notebook)->fileName;
      else text += "n:" + std::get<std::shared_ptr<NoteInfo>>(row)->title;
    }
    return text;
  }

  // Members are destroyed in reverse order: the references to the screens go first, then the
  // driver and the store, and the test home last.
  StoreTestHome home_;
  NoteSqlite store_;
  UIDriver ui_;
  std::shared_ptr<MyNotesViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
};

TEST_F(NotesSearchTest, TheSearchFindsTextOutsidePictureMarkersAndMarksTheWord) {
  NoteFileInfo book;
  book.fileCid = "B-SEARCH";
  book.fileName = "读书读书";
  ASSERT_TRUE(store_.insertNoteFileInfo(book));
  // The falling times 3, 2 and 1 give the notes distinct ages; the expected list has the notebook
  // first and then the notes from newest to oldest. An assertion that fails inside the lambda
  // leaves only the lambda, not the test.
  const auto add = [&](const char* cid, const char* title, const std::string& content, int64_t time) {
    NoteInfo note;
    note.noteCid = cid;
    note.title = title;
    note.content = content;
    note.updateTime = note.createTime = time;
    ASSERT_TRUE(store_.insertNoteInfo(note));
  };
  add("N-TEXT", "正文里有", "今天读书一小时", 3);
  add("N-TITLE", "读书的标题", "", 2);
  // The raw content does contain the word, but only within the picture's id, and what a reader
  // sees is "图片". A search over the raw text alone would wrongly list this note.
  add("N-MARKER", "只在图里", std::string("图片") + NoteTool::kMarkerOpen + "读书-1" + NoteTool::kMarkerClose, 1);
  auto page = openSearch();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->myTableView().isHidden()) << "the recent words first";
  EXPECT_FALSE(page->search()->recentPane()->isHidden());
  type(*page, "读书");
  EXPECT_EQ(page->search()->searchWord(), "读书");
  EXPECT_EQ(rows(*page), "b:读书读书 n:正文里有 n:读书的标题") << "a word only inside a picture marker is not found";
  const auto* notebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&page->myDataSource()[0]);
  // The notebook's row must carry a styled name, which is what marks the word; the plain fileName
  // stays beside it and is what rows() prints.
  ASSERT_TRUE(notebook && (*notebook)->atrributedFileName);
  EXPECT_FALSE(page->myTableView().isHidden());
  ui_.advance(0.3);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-search-results.png")));
  EXPECT_EQ(academicSqlite().getSearchRecordWithChannelType(MyNotesSearch::kSearchChannel, "80001").size(), 0u)
      << "live typing stores no word";

  // A letter typed and deleted: an empty list and no toast.
  type(*page, "x");
  EXPECT_EQ(page->messageView().message(), MyNotesSearch::kNothingFound);
  // The message is emptied by hand, so that the check after the next edit shows whether clearing
  // the field sets a new one.
  page->messageView().setMessage("");
  type(*page, "");
  EXPECT_TRUE(page->myDataSource().empty());
  EXPECT_EQ(page->messageView().message(), "");
}

TEST_F(NotesSearchTest, TheSearchKeyKeepsTheNewestTenWordsAndTheTestCodeOpensTheTestPage) {
  auto page = openSearch();
  ASSERT_NE(page, nullptr);
  EXPECT_NE(ui_.findView(MyNotesSearch::kNoRecords), nullptr) << "no words yet";
  // Blanks: the toast, nothing stored.
  page->search()->searchField()->setText("   ");
  // Called directly in place of the keyboard's search key. It returns false for blanks, and the
  // list of words must stay empty.
  EXPECT_FALSE(page->search()->textFieldShouldReturn(*page->search()->searchField()));
  EXPECT_EQ(page->messageView().message(), MyNotesSearch::kEmptyWord);
  EXPECT_TRUE(page->search()->arrFlagKey().empty());
  // Eleven words go into a list that holds ten, newest first. After 词11 the list runs from 词11
  // down to 词2, and 词1 has dropped out.
  for (int n = 1; n <= 11; ++n) {
    page->search()->searchField()->setText("词" + std::to_string(n));
    page->search()->textFieldShouldReturn(*page->search()->searchField());
    ui_.advance(0.05);
  }
  ASSERT_EQ(page->search()->arrFlagKey().size(), 10u);
  EXPECT_EQ(page->search()->arrFlagKey().front(), "词11");
  EXPECT_EQ(page->search()->arrFlagKey().back(), "词2");
  // A tapped older word moves to the front, once.
  page->search()->didChangeChannel(9, 5);
  ui_.advance(0.1);
  EXPECT_EQ(page->search()->searchField()->text(), "词2");
  EXPECT_EQ(page->search()->arrFlagKey().front(), "词2");
  EXPECT_EQ(std::count(page->search()->arrFlagKey().begin(), page->search()->arrFlagKey().end(), "词2"), 1);
  EXPECT_EQ(page->search()->arrFlagKey().size(), 10u);
  page->search()->didChangeChannel(10, 5);  // beyond the words: nothing
  page->search()->hideResultTable();
  ui_.advance(0.3);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-search-recent.png")));

  // "406392" opens the test page (and searches); with a blank after it, only searches.
  RecordingScreenStub::clearRecords();
  // The blank at the end is kept when the text is compared with the code, so this text is just a
  // search. The edit that follows, without the blank, has to open exactly one page.
  type(*page, "406392 ");
  EXPECT_TRUE(screenStubsNamed(MyNotesSearch::kTestPage).empty());
  type(*page, MyNotesSearch::kTestPageCode);
  ui_.advance(0.6);
  EXPECT_EQ(screenStubsNamed(MyNotesSearch::kTestPage).size(), 1u);
  EXPECT_EQ(page->search()->searchWord(), MyNotesSearch::kTestPageCode);
  // The search page must be on top again before its back button is pressed below, so that the
  // press leaves just the root on the stack.
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);

  // The trash empties the bar back to its text.
  EXPECT_TRUE(page->search()->deleteSearchRecordAll());
  EXPECT_TRUE(page->search()->arrFlagKey().empty());
  page->search()->btnBackPressed();
  ui_.advance(0.6);
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
}

}  // namespace note_tab_extras_test
