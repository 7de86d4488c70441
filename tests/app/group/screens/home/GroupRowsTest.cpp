// The group row and the folder row of the groups lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/home/GroupCell.h"
#include "app/group/screens/home/GroupFolderCell.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/OneRowTable.h"
#include "tests/support/UIDriver.h"

namespace {

// Logs each callback as a verb and a row number, in call order, so a test can compare the whole
// exchange with one vector. A row at index 3 that opens and then closes leaves "show 3", "hide 3".
class RecordingGroupOwner : public GroupCellDelegate {
 public:
  bool willShowOperateMenu(GroupCell&, const NSIndexPath& indexPath) override {
    // Logged before the answer is returned, so a refused opening leaves a "show" entry as well.
    events.push_back("show " + std::to_string(indexPath.row));
    return allowOpen;
  }
  void willHideOperateMenu(GroupCell&, const NSIndexPath& indexPath) override {
    events.push_back("hide " + std::to_string(indexPath.row));
  }
  void exitActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override {
    events.push_back("exit " + std::to_string(indexPath.row));
  }
  void moveActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override {
    events.push_back("move " + std::to_string(indexPath.row));
  }
  void cancelTopActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) override {
    events.push_back("untop " + std::to_string(indexPath.row));
  }
  // The answer to the next request to open a menu. Tests flip it between swipes on the same row.
  bool allowOpen = true;
  std::vector<std::string> events;
};

// Logs events by folder name. The permission question, canShowEditStatus, leaves no entry, so a
// log compared as a whole holds just taps, edits, deletes and long presses.
class RecordingFolderOwner : public GroupFolderCellDelegate {
 public:
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& f) override {
    events.push_back("tap " + f->groupFolderName);
  }
  void didTriggerEditFolderEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& f) override {
    events.push_back("edit " + f->groupFolderName);
  }
  void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& f) override {
    events.push_back("delete " + f->groupFolderName);
  }
  void didLongPressGestureRecognizedInGroupFolderCellInfo(const std::shared_ptr<GroupFolderInfo>& f) override {
    events.push_back("press " + f->groupFolderName);
  }
  bool canShowEditStatus() override { return allowOpen; }
  bool allowOpen = true;
  std::vector<std::string> events;
};

std::shared_ptr<GroupFolderInfo> rowFolder(const std::string& name) {
  auto folder = std::make_shared<GroupFolderInfo>();
  folder->groupFolderId = "12";
  folder->groupFolderName = name;
  return folder;
}

// Folder id "0" stands for the top level; a test files the group by changing it to "12". A new
// GroupInfo already has its groupLastTopicInfo, which the tests fill without creating one.
std::shared_ptr<GroupInfo> rowGroup(const std::string& name) {
  auto group = std::make_shared<GroupInfo>();
  group->groupId = "g1";
  group->groupName = name;
  group->groupFolderID = "0";
  return group;
}

// A text search can return views that are not buttons, so the cast drops those, and hidden buttons
// are passed over. Only the button's own hidden flag is looked at, not its parents'. Returns null
// when nothing is left, which tests use to show that a button is absent.
UIButton* visibleButton(UIDriver& ui, const std::string& title) {
  for (UIView* view : ui.findViewsByText(title)) {
    if (auto* button = dynamic_cast<UIButton*>(view); button && !button->isHidden()) return button;
  }
  return nullptr;
}

class GroupRowsTest : public ::testing::Test {
 protected:
  // The index path is set by hand because the owner's log is built from it: the default row 3 is
  // the 3 in "show 3". The row is 320 wide and 70 high, and the button frames expected below
  // follow from that size.
  std::shared_ptr<GroupCell> placeRow(bool noteFile = false, int64_t row = 3) {
    auto cell = std::make_shared<GroupCell>(UITableViewCellStyleDefault, "group", noteFile);
    cell->setDelegate(&owner);
    cell->setIndexPath(NSIndexPath::indexPathForRow(row, 0));
    host(cell, CGRectMake(0, 100, 320, 70));
    return cell;
  }
  // Shows `cell` as the only row of a table at `frame` of the window.
  void host(const std::shared_ptr<UITableViewCell>& cell, CGRect frame) {
    // The vector keeps the table alive until the test ends, and tables.back() is the table of the
    // newest row.
    tables.push_back(OneRowTable::host(cell, ui.window(), frame));
  }
  void swipe(GroupCell& cell, CGFloat dx) {
    // A negative dx is a left swipe. The half second afterwards lets the slide finish, so frames
    // read next are resting positions and not points on the way.
    ui.drag(cell, dx, 0, 0.15, 6);
    ui.advance(0.5);
  }
  std::shared_ptr<GroupFolderCell> placeFolderRow() {
    auto cell = std::make_shared<GroupFolderCell>(0, "folder");
    cell->setDelegate(&folderOwner);
    host(cell, CGRectMake(0, 200, 320, 60));
    return cell;
  }
  UIDriver ui;
  std::vector<std::shared_ptr<UITableView>> tables;
  RecordingGroupOwner owner;
  RecordingFolderOwner folderOwner;
};

}  // namespace

TEST_F(GroupRowsTest, TheDetailLineNamesTheCreatorAndTheLastTopic) {
  // The body of the line is the title, else the text, else "[图片]" when the topic has an id, else
  // nothing. The creator goes in front, and the colon appears only when both parts exist: "王" with
  // an empty topic gives "王", not "王：".
  struct Case {
    std::string creator, title, text, id, expected;
  };
  const std::vector<Case> cases = {
      {"王", "标题", "正文", "t1", "王：标题"}, {"", "标题", "正文", "t1", "标题"},
      {"王", "", "正文", "t1", "王：正文"},     {"", "", "正文", "", "正文"},
      {"王", "", "", "t1", "王：[图片]"},       {"", "", "", "t1", "[图片]"},
      {"王", "", "", "", "王"},                 {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    auto group = rowGroup("组");
    group->groupLastTopicInfo->createrName = c.creator;
    group->groupLastTopicInfo->title = c.title;
    group->groupLastTopicInfo->textContent = c.text;
    group->groupLastTopicInfo->ID = c.id;
    EXPECT_EQ(GroupCell::detailTextForGroup(*group), c.expected) << c.creator << "/" << c.title << "/" << c.text;
  }
  // The record may have no topic at all; the line is then empty and nothing is dereferenced.
  auto bare = rowGroup("组");
  bare->groupLastTopicInfo = nullptr;
  EXPECT_EQ(GroupCell::detailTextForGroup(*bare), "");
}

TEST_F(GroupRowsTest, ALeftSwipeUncoversTheEnabledButtonsAndReportsThemToTheOwner) {
  // `slide` is how far the open row moves. Pin, move and quit or dismiss take 66 each and unpin
  // takes 82: unpin, dismiss and move give 82 + 66 + 66 = 214, pin and move 132. Quit with move
  // but no pin button still gives 198, because the pin slot keeps its 66.
  struct Case {
    bool top, cancelTop, exit, dismiss;
    CGFloat slide;
  };
  for (const Case& c : {Case{true, false, true, false, 198}, Case{false, true, false, true, 214},
                        Case{true, false, false, false, 132}, Case{false, true, false, false, 148},
                        Case{false, false, true, false, 198}}) {
    auto cell = placeRow();
    cell->topActionEnabled = c.top;
    cell->cancelTopActionEnabled = c.cancelTop;
    cell->exitActionEnabled = c.exit;
    cell->dismissActionEnabled = c.dismiss;
    // Move is on in every case, so 66 of each expected width belongs to it.
    cell->moveActionEnabled = true;
    cell->setGroupInfo(rowGroup("读书会"), 320, 0);
    // The drag of 120 is shorter than every expected slide, so the panel has to settle at the full
    // button width and not where the finger let go.
    swipe(*cell, -120);
    EXPECT_EQ(cell->contentPanel().frame().origin.x, -c.slide) << c.top << c.cancelTop << c.exit << c.dismiss;
    // The next row is placed at the same frame, so the old table has to leave the window first.
    tables.back()->removeFromSuperview();
  }

  // Quit alone: quit at the right edge, move left of it, an empty strip for the pin slot.
  owner.events.clear();
  auto cell = placeRow();
  cell->exitActionEnabled = true;
  cell->moveActionEnabled = true;
  cell->setGroupInfo(rowGroup("读书会"), 320, 0);
  swipe(*cell, -120);
  UIButton* exit = visibleButton(ui, GroupCell::kExitTitle);
  UIButton* move = visibleButton(ui, GroupCell::kMoveTitle);
  ASSERT_TRUE(exit && move);
  // Frames run from the right edge of the 320 wide row: 320 - 66 = 254 for quit and 254 - 66 = 188
  // for move. The 66 points left of that, from 122, stay empty.
  EXPECT_EQ(exit->frame(), CGRectMake(254, 0, 66, 70));
  EXPECT_EQ(move->frame(), CGRectMake(188, 0, 66, 70));
  EXPECT_EQ(visibleButton(ui, GroupCell::kTopTitle), nullptr);
  ui.tap(*exit);
  ui.tap(*move);
  EXPECT_EQ(owner.events, (std::vector<std::string>{"show 3", "exit 3", "move 3"})) << "a tap does not close the row";
  EXPECT_TRUE(cell->isMenuOpen());

  swipe(*cell, 120);
  EXPECT_FALSE(cell->isMenuOpen());
  EXPECT_EQ(owner.events.back(), "hide 3");
  // The count is taken after the row has closed, so a second "hide" for a row that is already
  // closed would show up as growth.
  const size_t before = owner.events.size();
  swipe(*cell, 120);
  EXPECT_EQ(owner.events.size(), before) << "a right swipe on a closed row sends nothing";
}

TEST_F(GroupRowsTest, AnOwnerThatSaysNoKeepsTheRowClosedAndReuseClosesAnOpenRow) {
  auto cell = placeRow();
  cell->exitActionEnabled = true;
  cell->setGroupInfo(rowGroup("读书会"), 320, 0);
  owner.allowOpen = false;
  swipe(*cell, -120);
  EXPECT_FALSE(cell->isMenuOpen());
  owner.allowOpen = true;
  swipe(*cell, -120);
  ASSERT_TRUE(cell->isMenuOpen());
  // No time is advanced between this call and the checks: reuse has to close the row on the spot,
  // and the owner is still told.
  cell->prepareForReuse();
  EXPECT_FALSE(cell->isMenuOpen());
  EXPECT_EQ(owner.events.back(), "hide 3");
  EXPECT_EQ(visibleButton(ui, GroupCell::kExitTitle), nullptr);
  cell->setGroupInfo(rowGroup("读书会"), 320, 0);
  swipe(*cell, -120);
  // Closing from code, with no finger involved; the row needs the same half second to slide back.
  cell->closeOperateMenu();
  ui.advance(0.5);
  EXPECT_FALSE(cell->isMenuOpen());
}

TEST_F(GroupRowsTest, ThePinnedMarkShowsAtTheTopLevelOnlyAndTheDotNeverCounts) {
  auto cell = placeRow();
  auto group = rowGroup("读书会");
  group->isTop = true;
  // A count of 7 must change the dot's colour and nothing else; the missing subviews show that no
  // number is drawn.
  group->groupUnReadMsgCount = 7;
  cell->setGroupInfo(group, 320, 0);
  EXPECT_FALSE(cell->topMark().isHidden());
  EXPECT_EQ(cell->unreadDot().backgroundColor(), UIColor::colorWithRGB255(255, 126, 0));
  EXPECT_TRUE(cell->unreadDot().subviews().empty()) << "the dot carries no number";
  EXPECT_EQ(cell->topMark().frame().origin.x, CGRectGetMaxX(cell->nameLabel().frame()) + 5);

  // isTop stays true here. Only the folder id changes, so the hidden mark comes from the folder
  // and not from a lost pin.
  group->groupFolderID = "12";
  group->groupUnReadMsgCount = 0;
  cell->setGroupInfo(group, 320, 0);
  EXPECT_TRUE(cell->topMark().isHidden()) << "a pinned group in a folder shows no mark";
  // Without news the dot is judged by its colour, which turns clear.
  EXPECT_EQ(cell->unreadDot().backgroundColor(), UIColor::clearColor());

  // A long name stops short of the mark, or of the right margin (no time here).
  group->groupFolderID = "0";
  // Sixty wide letters are far longer than the row, so the label's width is set by its limit and
  // not by its text.
  group->groupName = std::string(60, 'W');
  cell->setGroupInfo(group, 320, 0);
  EXPECT_EQ(cell->timeLabel().text(), "");
  // 320 - 65 - 35 - 10 = 210 with the mark. Once the pin is gone the 35 kept for the mark is given
  // back, which makes 245.
  EXPECT_EQ(cell->nameLabel().frame().size.width, 320 - 65 - 35 - 10);
  group->isTop = false;
  cell->setGroupInfo(group, 320, 0);
  EXPECT_EQ(cell->nameLabel().frame().size.width, 320 - 65 - 10);
}

TEST_F(GroupRowsTest, TheNoteFileLayoutShowsTheMemberLineAndTheTopicCount) {
  auto cell = placeRow(true);
  auto group = rowGroup("读书会");
  group->groupMemberCount = 23;
  group->groupTopicCount = 5;
  // This layout must ignore the last topic: the detail line is built from the member count even
  // though a title is present.
  group->groupLastTopicInfo->title = "不显示";
  cell->setGroupInfo(group, 320, 0);
  EXPECT_EQ(cell->detailLabel().text(), "共享给23人");
  EXPECT_EQ(cell->topicCountLabel().text(), "5");
  EXPECT_FALSE(cell->topicCountLabel().isHidden());
  EXPECT_TRUE(cell->timeLabel().isHidden());
  EXPECT_EQ(cell->nameLabel().frame().origin.x, 10 + 45 + 8);
  // Hides the topic count again without binding another group.
  cell->closeRightViews();
  EXPECT_TRUE(cell->topicCountLabel().isHidden());
}

TEST_F(GroupRowsTest, AFolderRowOpensOnALeftSwipeAndATapOnAnOpenRowOnlyClosesIt) {
  auto cell = placeFolderRow();
  auto folder = rowFolder("课程");
  cell->bindDataToCellWithInfo(folder, 0);
  // The null folder comes with a count of 5. The dot is still hidden further down, so the count is
  // dropped together with the folder.
  cell->bindDataToCellWithInfo(nullptr, 5);
  EXPECT_EQ(cell->dataInfo(), folder) << "nothing to bind leaves the row as it was";
  // Checked first, because two missing images would compare equal and the next line would then
  // prove nothing.
  ASSERT_NE(UIImage::imageNamed(GroupFolderCell::kFolderImage), nullptr);
  EXPECT_EQ(cell->iconView().image(), UIImage::imageNamed(GroupFolderCell::kFolderImage));
  EXPECT_TRUE(cell->unreadDot().isHidden());
  for (const int64_t count : {-1, 0}) {
    cell->bindDataToCellWithInfo(folder, count);
    EXPECT_TRUE(cell->unreadDot().isHidden()) << count;
  }
  for (const int64_t count : {1, 9}) {
    cell->bindDataToCellWithInfo(folder, count);
    EXPECT_FALSE(cell->unreadDot().isHidden()) << count;
    EXPECT_TRUE(cell->unreadDot().subviews().empty());
  }
  // The last bound count was 9, so this call overrides a dot that would otherwise show.
  cell->hideMsgCount(true);
  EXPECT_TRUE(cell->unreadDot().isHidden());

  // A right swipe on a closed row does nothing.
  ui.drag(cell->contentPanel(), 120, 0, 0.15, 6);
  ui.advance(0.5);
  EXPECT_EQ(cell->contentPanel().frame().origin.x, 0);

  folderOwner.allowOpen = false;
  ui.drag(cell->contentPanel(), -120, 0, 0.15, 6);
  ui.advance(0.5);
  EXPECT_FALSE(cell->editStatus());
  folderOwner.allowOpen = true;
  ui.drag(cell->contentPanel(), -120, 0, 0.15, 6);
  // Read before any time passes: the state changes when the swipe is accepted, while the panel is
  // still on its way.
  EXPECT_TRUE(cell->editStatus()) << "set as soon as the swipe is taken";
  ui.advance(0.5);
  // Two buttons of 50 each make the 100.
  EXPECT_EQ(cell->contentPanel().frame().origin.x, -100);
  // The panel behind the row takes touches while the row is open; after closing by reuse it no
  // longer does.
  EXPECT_TRUE(cell->controlPanel().isUserInteractionEnabled());
  ui.drag(cell->contentPanel(), -120, 0, 0.15, 6);
  ui.advance(0.5);
  EXPECT_EQ(cell->contentPanel().frame().origin.x, -100) << "an open row moves no further";

  UIView* edit = ui.findView(GroupFolderCell::kEditTitle);
  UIView* remove = ui.findView(GroupFolderCell::kDeleteTitle);
  ASSERT_TRUE(edit && remove);
  EXPECT_EQ(edit->frame(), CGRectMake(220, 0, 50, 60));
  EXPECT_EQ(remove->frame(), CGRectMake(270, 0, 50, 60));
  // Neither button closes the row. The next tap on the row is used up by closing it, which is why
  // the log ends with a single "tap".
  ui.tap(*edit);
  ui.tap(*remove);

  // The row covers y 200 to 260, and its open panel still covers x up to 220, so this point hits
  // the panel and not a button. The first tap closes the row silently; the second, on the closed
  // row, is reported.
  ui.tap(CGPointMake(60, 230));
  ui.advance(0.5);
  EXPECT_FALSE(cell->editStatus());
  EXPECT_EQ(cell->contentPanel().frame().origin.x, 0);
  ui.tap(CGPointMake(60, 230));
  ui.advance(0.5);
  EXPECT_EQ(folderOwner.events, (std::vector<std::string>{"edit 课程", "delete 课程", "tap 课程"}));
}

TEST_F(GroupRowsTest, AFolderRowReportsLongPressesOnlyWhenAllowedAndReuseClosesItAtOnce) {
  auto cell = placeFolderRow();
  auto folder = rowFolder(std::string(200, 'W'));
  cell->bindDataToCellWithInfo(folder, 0);
  // Laid out by hand so that the label's frame is up to date before it is read.
  cell->layoutSubviews();
  EXPECT_EQ(cell->nameLabel().frame().origin.x, 63);
  EXPECT_LE(cell->nameLabel().frame().size.width, 320 - 80);
  // The extra 0.5 leaves room for rounding of the line height.
  EXPECT_LE(cell->nameLabel().frame().size.height, 2 * cell->nameLabel().font()->lineHeight() + 0.5)
      << "a long name is cut after two lines";
  // Long presses are off in a new row, so this one must leave the log empty.
  ui.longPress(cell->contentPanel());
  EXPECT_TRUE(folderOwner.events.empty());
  cell->canLongPressGesture = true;
  ui.longPress(cell->contentPanel());
  EXPECT_EQ(folderOwner.events, std::vector<std::string>{"press " + folder->groupFolderName});

  ui.drag(cell->contentPanel(), -120, 0, 0.15, 6);
  ui.advance(0.5);
  ASSERT_TRUE(cell->editStatus());
  // The panel is back at 0 with no time advanced, so reuse does not animate. It also drops the
  // folder and switches long presses off, which means that whoever reuses the row has to allow
  // them again.
  cell->prepareForReuse();
  EXPECT_FALSE(cell->editStatus());
  EXPECT_EQ(cell->contentPanel().frame().origin.x, 0);
  EXPECT_FALSE(cell->controlPanel().isUserInteractionEnabled());
  EXPECT_FALSE(cell->canLongPressGesture);
  EXPECT_EQ(cell->dataInfo(), nullptr);
}
