// The group information rows, the check sheet, the rename page and the group
// settings, against a fake group service.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/home/CellRowInfo.h"
#include "app/group/screens/home/CheckedActionSheet.h"
#include "app/group/screens/home/CreateGroupDetailViewController.h"
#include "app/group/screens/home/GroupDetailInfoMemberCell.h"
#include "app/group/screens/home/GroupDetailInfoViewController.h"
#include "app/group/screens/home/GroupMemberQuestions.h"
#include "app/group/screens/home/EditInfoViewController.h"
#include "app/group/screens/home/GroupInfoOptionViewController.h"
#include "app/group/screens/home/GroupInfoTableCell.h"
#include "app/group/screens/home/GroupInfoViewController.h"
#include "app/group/screens/members/GroupMemberListViewController.h"
#include "app/group/screens/members/InviteGroupMemberViewController.h"
#include "app/group/screens/members/MemberListScreens.h"
#include "app/group/screens/members/SetManagerViewController.h"
#include "app/group/screens/topic/EnterSectionViewController.h"
#include "app/group/data/records/GroupMemberListRequest.h"
#include "app/group/data/records/SetManagerRequest.h"
#include "app/foundation/Device.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/QMUploadLogoView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/CameraPictureSource.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/UIImagePickerController.h"
#include "app/group/data/records/GroupAuthority.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/userinfo/screens/PersonalPageScreens.h"
#include "app/userinfo/screens/PersonalPageRows.h"
#include "app/userinfo/screens/UserInforViewController.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/UIPanelDriver.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Takes the delegate's place for a single row. Both callbacks write into one list of strings, so a
// test can compare the kind of event, its content and the order in a single vector.
class RecordingInfoOwner : public GroupInfoTableCellDelegate {
 public:
  void didGroupInfoCellSelectedSubItem(int64_t index, const NSIndexPath&, bool) override {
    events.push_back("slot " + std::to_string(index));
  }
  void didGroupInfoCellAddButtonAction(UIButton*, const std::string& name, const std::string& text,
                                       const NSIndexPath&) override {
    events.push_back("add [" + name + "] [" + text + "]");
  }
  std::vector<std::string> events;
};

// Collects what the sheets report. A sheet that closes without an answer adds nothing, so the
// length of the list tells a silent close from a cancel.
class RecordingSheetOwner : public CheckedActionSheetDelegate {
 public:
  void dismissCheckedActionSheetView(CheckedActionSheet&, int64_t index) override { answers.push_back(index); }
  std::vector<int64_t> answers;
};

// Builds a record whose name follows from its id: uid "3" becomes "成员3". The creator id is set to
// the same value.
std::shared_ptr<MemberInfo> member(const std::string& uid) {
  auto info = std::make_shared<MemberInfo>();
  info->uid = uid;
  info->createrId = uid;
  info->realName = "成员" + uid;
  return info;
}

// Starts from a joined group that is visible in the market and needs no check on joining, so a
// switch test knows which way the first flip goes. The three parameters are the rights that decide
// the rows and the footer button.
std::shared_ptr<GroupInfo> settingsGroup(bool expose, int64_t quit, int64_t dismiss) {
  auto group = std::make_shared<GroupInfo>();
  group->groupId = "9144";
  group->groupName = "读书会";
  group->hasJoin = true;
  group->groupMarketVisible = true;
  group->needCheckJoin = false;
  group->userAuth->groupAuth->modifyExpose = expose ? 1 : 0;
  group->userAuth->groupAuth->quit = quit;
  group->userAuth->groupAuth->dismiss = dismiss;
  return group;
}

// The shape of a successful answer in these tests: "result" 1 and the text to show. A refusal is
// written out where it is needed, as its text may sit under another key.
Json accepted(const std::string& msg) { return Json{{"result", 1}, {"msg", msg}}; }

// Gives each test a signed-in user, a local store, a window and a fake service. The helpers lay
// out one row, push a screen and operate its switches and footer. Screens run against the service
// for real, so tests wait on the main run loop for a visible effect of the reply and then read the
// requests the service recorded.
class GroupInfoScreensTest : public ::testing::Test {
 protected:
  // Signs in before the store is created, and creates the store before its tables. The ASSERT
  // matters here: a fatal failure in SetUp keeps the test body from running against a store that
  // is not there.
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    ASSERT_TRUE(store.createGroupSqlite());
    store.createGroupTables();
  }
  // Lets go of the navigation stack before the shared state is reset. This runs while the
  // fixture's members still exist, so the window and the service are there until afterwards.
  void TearDown() override {
    nav.reset();
    AppState::shared().resetState();
  }
  // A row laid out in a window at the phone's width.
  std::shared_ptr<GroupInfoTableCell> layRow(std::shared_ptr<CellRowInfo> row, CGFloat height = 60,
                                             std::shared_ptr<GroupInfoTableCell> cell = nullptr) {
    // Without a cell the helper makes one and puts it in the window. With a cell it lays the new
    // row into that one, which is how the tests see whether views of the previous row kind are put
    // away again.
    if (!cell) {
      cell = std::make_shared<GroupInfoTableCell>(UITableViewCellStyleDefault, "row");
      cell->setFrame(CGRectMake(0, 0, 320, height));
      ui.window().addSubview(cell);
    }
    // Set again for a reused cell, because the height can differ from the row before: the QR block
    // is laid out at 260 points and the icon row after it at 60.
    cell->setFrame(CGRectMake(0, 0, 320, height));
    cell->setDelegate(owner);
    cell->setCellContent(std::move(row));
    // Forces the layout pass now, so the frames and hidden flags can be read on return without
    // running the loop.
    cell->layoutIfNeeded();
    return cell;
  }
  // A screen pushed on a stack above two others, as the group's page opens it.
  template <class Screen>
  void open(const std::shared_ptr<Screen>& screen) {
    // A new stack for each opening, which replaces the previous one as the window's root. A test
    // that opens several screens in turn therefore starts each of them at the same depth.
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    // Two blank screens lie below the opened one. This lets a test tell a return by one screen
    // from a return by two, which ends at index 0.
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(screen, false);
    // Lets the screen appear and settle before the test looks at it. Replies from the service are
    // waited for separately.
    ui.advance(0.5);
  }
  // Reads the newest request to the path, so it has to be called after the test has waited for
  // that request's effect; otherwise it sees an earlier one.
  std::string lastValue(const std::string& path, const std::string& key) {
    return service.lastRequest(path).queryValue(key);
  }
  // Looks the cell up in the table at the time of the call, not once per test, so a call after a
  // change gets the cell that is shown then. The switch is expected in row 0 of the section.
  UISwitch& switchOfSection(GroupInfoOptionViewController& screen, int64_t section) {
    auto* cell = dynamic_cast<GroupInfoTableCell*>(
        screen.table()->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
    EXPECT_NE(cell, nullptr);
    return cell->switchView();
  }
  // Scrolls the details' footer into sight and taps `button` there once nothing lies
  // over it (a hint box shown a moment ago takes touches until it has faded).
  void tapInFooter(GroupDetailInfoViewController& screen, UIButton& button) {
    UITableView& table = screen.table()->tableView();
    // The lowest offset is the content height less the visible height. For a table shorter than
    // its view that difference is negative, so it is held at 0: content 300 in a view of 480 gives
    // -180 and scrolls to 0.
    table.setContentOffset({0, std::max<CGFloat>(0, table.contentSize().height - table.bounds().size.height)});
    table.layoutIfNeeded();
    const CGPoint centre = UIDriver::screenCenterOf(button);
    // Advances the interface in steps of 0.1 until a hit test at the button's centre returns the
    // button itself. The limit of 100 steps, ten seconds of interface time, keeps a button that
    // stays covered from hanging the test.
    for (int step = 0; step < 100 && ui.window().hitTest(centre, nullptr) != &button; ++step) ui.advance(0.1);
    // Fails with the view tree printed, which shows what still lies over the button. Without this
    // check the tap would land on another view and the failure would turn up much later.
    ASSERT_EQ(ui.window().hitTest(centre, nullptr), &button) << ui.dumpTree();
    ui.tap(centre);
  }
  void tapExpandStrip(GroupDetailInfoViewController& screen) { tapInFooter(screen, *screen.members().expandButton()); }
  // Setting a UISwitch in code sends no action, so the value-changed event is sent by hand. Both
  // steps are needed: the first gives the new value, the second makes the screen react to it.
  void flip(UISwitch& control) {
    control.setOn(!control.isOn());
    control.sendActionsForControlEvents(UIControlEventValueChanged);
  }

  // The order of these members matters, as they are built from top to bottom and destroyed in
  // reverse. The test home comes before the store, and the service before the settings that need
  // its address.
  StoreTestHome home_;
  UIDriver ui;
  FakeService service;
  // Points the service hosts at the fake service, whose base address must already exist here. This
  // member therefore has to stay below the service.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  GroupSqlite store;
  std::shared_ptr<RecordingInfoOwner> owner = std::make_shared<RecordingInfoOwner>();
  std::shared_ptr<UINavigationController> nav;
};

}  // namespace

// One cell is given all the row kinds one after another, so a view that belongs to the previous
// kind has to be hidden again as well as the new one shown. The value text is set for every kind,
// but only kinds 1 and 10 are expected to display it.
TEST_F(GroupInfoScreensTest, EachRowKindShowsItsOwnViewsAndADefaultRowItsTitleAlone) {
  struct Case {
    int64_t kind;
    bool title, value, logo, qr, toggle, add, field, copy;
  };
  // The first number is the row kind, the flags after it are the views expected to be visible.
  // Kinds 0 and 11 stand for values without a layout of their own: they fall back to the title
  // alone.
  const Case cases[] = {
      {0, true, false, false, false, false, false, false, false},  // unknown
      {1, true, true, false, false, false, false, false, false},
      {2, true, false, true, false, false, false, false, false},
      {3, true, false, false, true, false, false, false, false},
      {4, true, false, false, false, true, false, false, false},
      {6, true, false, false, false, false, true, false, false},
      {7, true, false, false, false, false, true, false, false},
      {8, true, false, false, false, false, false, false, false},
      {10, true, true, false, false, false, false, false, true},
      {11, true, false, false, false, false, false, false, false},  // unknown
  };
  // A default row creates the cell that the loop then reuses.
  auto cell = layRow(std::make_shared<CellRowInfo>());
  for (const Case& c : cases) {
    auto row = std::make_shared<CellRowInfo>();
    row->setCellInfo(1, "标题", "值", c.kind);
    // Passing the cell makes this a reuse. Leaving the argument out would test fresh cells, and a
    // view left over from the kind before would go unnoticed.
    layRow(row, 60, cell);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(!cell->titleLabel().isHidden(), c.title);
    EXPECT_EQ(!cell->subTitleLabel().isHidden(), c.value);
    if (c.value) {
      EXPECT_EQ(cell->subTitleLabel().text(), "值");
    }
    EXPECT_EQ(!cell->logoView().isHidden(), c.logo);
    EXPECT_EQ(!cell->QRView().isHidden(), c.qr);
    EXPECT_EQ(!cell->switchView().isHidden(), c.toggle);
    EXPECT_EQ(!cell->addButton().isHidden(), c.add);
    EXPECT_EQ(!cell->mailPhoneField().isHidden(), c.kind == 7);
    EXPECT_EQ(!cell->copyLabel().isHidden(), c.copy);
    EXPECT_TRUE(cell->arrowView().isHidden());
    EXPECT_TRUE(cell->topLine().isHidden());
    EXPECT_FALSE(cell->bottomLine().isHidden());
    // The separator is inset by 10 points on both sides: 10 + 300 + 10 is the cell's width of 320.
    EXPECT_EQ(cell->bottomLine().frame().origin.x, 10);
    EXPECT_EQ(cell->bottomLine().frame().size.width, 300);
  }
}

// The strip has a fixed number of slots, and the add slot takes one of them after the last member.
// One cell serves all the cases, so going from four avatars or from the empty text to another case
// also checks that the old state is cleared.
TEST_F(GroupInfoScreensTest, TheMemberStripShowsUpToFourAndAnAddSlotOnlyWhileThereIsRoom) {
  struct Case {
    size_t members;
    bool canAdd;
    int avatars;     // slots with an avatar shown
    bool emptyText;  // "暂无管理员"
    int addSlot;     // index of the add slot, -1 for none
  };
  // Three members with the right to add fill slots 0 to 2 and put the add slot at index 3, so four
  // avatars show. With four members there is no room and the right has no effect; of six members,
  // four show. The empty text needs both no members and no right to add.
  const Case cases[] = {{0, false, 0, true, -1}, {0, true, 1, false, 0}, {3, true, 4, false, 3},
                        {4, true, 4, false, -1}, {6, false, 4, false, -1}};
  auto cell = layRow(std::make_shared<CellRowInfo>(), 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.members) + (c.canAdd ? " +" : ""));
    auto row = std::make_shared<CellRowInfo>();
    row->setCellInfo(5, "管理员", "", CellRowInfo::kMemberStrip);
    for (size_t i = 0; i < c.members; ++i) row->members.push_back(member(std::to_string(i)));
    row->canAddManager = c.canAdd;
    layRow(row, 100, cell);
    // The recorder is shared by the cases, so it is emptied before this case's tap is judged.
    owner->events.clear();
    // Counts visible avatar views, and the add slot is among them: no members with the right to
    // add gives 1, not 0.
    int shown = 0;
    for (int i = 0; i < GroupInfoTableCell::kSlots; ++i) shown += cell->slotAvatar(i).isHidden() ? 0 : 1;
    EXPECT_EQ(shown, c.avatars);
    EXPECT_EQ(!cell->emptyLabel().isHidden(), c.emptyText);
    EXPECT_TRUE(cell->titleLabel().isHidden());
    if (c.addSlot >= 0) {
      EXPECT_EQ(cell->slotName(c.addSlot).isHidden(), true) << "the add slot has no name";
      // The add slot reports through the same callback as a member's slot. The receiver has to
      // tell the two apart by comparing the index with the number of members.
      ui.tap(cell->slotButton(c.addSlot));
      EXPECT_EQ(owner->events, std::vector<std::string>{"slot " + std::to_string(c.addSlot)});
    }
  }
}

// Three row kinds pass through one cell: the large QR block, the small QR icon and the address
// entry. The first two share the code's view, so the icon row has to undo the block's size and
// buttons; the entry checks which ways of confirming are open.
TEST_F(GroupInfoScreensTest, QRBlockForwardButtonIconAfterBlockAndTheReturnKeyHonoursADisabledConfirm) {
  auto block = std::make_shared<CellRowInfo>();
  block->setCellInfo(9, "", "扫一扫二维码加入小组", CellRowInfo::kQRCodeBlock, false);
  block->QRCodeUrl = "";  // nothing to load: the reload button shows
  auto cell = layRow(block, 260);
  // The code is centred in the 320 point row: (320 - 180) / 2 = 70 on either side.
  EXPECT_EQ(cell->QRView().frame(), CGRectMake(70, 15, 180, 180));
  // The reload button comes only after the attempt to load has ended, so it is waited for instead
  // of being read straight after the layout.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return !cell->reloadButton().isHidden(); }, 10));
  EXPECT_FALSE(cell->addButton().isHidden()) << "the forward button";
  // The button starts 18 points right of the code's right edge at 250, so x is 268. Its y is 170,
  // and with a height of 30 it ends at 200, 5 points below the code's lower edge at 195.
  EXPECT_EQ(cell->addButton().frame(), CGRectMake(70 + 180 + 18, 15 + 180 - 25, 30, 30));
  EXPECT_FALSE(cell->arrowView().isHidden());

  auto icon = std::make_shared<CellRowInfo>();
  icon->setCellInfo(3, "二维码", "", CellRowInfo::kQRCodeIcon);
  // Goes into the cell that has just shown the block. Without a reset the icon would keep 180
  // points and the reload and forward buttons would stay over the row.
  layRow(icon, 60, cell);
  EXPECT_EQ(cell->QRView().frame().size, CGSizeMake(17, 17)) << "back at its icon place";
  EXPECT_TRUE(cell->reloadButton().isHidden());
  EXPECT_TRUE(cell->addButton().isHidden());

  auto entry = std::make_shared<CellRowInfo>();
  entry->setCellInfo(7, "", "", CellRowInfo::kAddressEntry);
  layRow(entry, 60, cell);
  // The field takes the focus first, as typed text goes to the first responder.
  cell->mailPhoneField().becomeFirstResponder();
  // The text starts with an ordinary and an ideographic space and ends with an ordinary one. Both
  // kinds have to be trimmed for the row to hold the bare address.
  cell->mailPhoneField().insertText(" 　a@b.cn ");
  EXPECT_EQ(entry->textMailPhone, "a@b.cn") << "the typed text lives in the row, trimmed";
  cell->mailPhoneField().returnKeyPressed();
  EXPECT_TRUE(owner->events.empty()) << "the confirm button is disabled";
  entry->canClickAddBtn = true;
  // The flag was changed in the row, not in the cell. Laying the row out again carries it over,
  // and the typed address survives because the row holds it.
  layRow(entry, 60, cell);
  cell->mailPhoneField().returnKeyPressed();
  entry->arrowHidden = false;  // no confirm button: the return key still sends
  entry->canClickAddBtn = false;
  layRow(entry, 60, cell);
  cell->mailPhoneField().returnKeyPressed();
  // Two events for three presses of the return key: the first was swallowed by the disabled
  // button. The name part is empty, as this entry has no title.
  EXPECT_EQ(owner->events, (std::vector<std::string>{"add [] [a@b.cn]", "add [] [a@b.cn]"}));
}

// Runs sheets with a valid, an unset and an out-of-range marked option, then one without options.
// A single owner collects the answers of all four, so its list shows both what cancel reports and
// that the background reports nothing.
TEST_F(GroupInfoScreensTest, TheSheetMarksTheOptionInForceAndAnswersAsItCloses) {
  auto root = std::make_shared<UIViewController>();
  ui.window().setRootViewController(root);
  auto sheetOwner = std::make_shared<RecordingSheetOwner>();
  struct Case {
    int64_t checked;
    int marked;  // the option with the mark, -1 for none
  };
  // -1 means no option is in force. 5 lies beyond the two titles and has to be taken the same way,
  // without a mark and without an access past the end.
  for (const Case& c : {Case{-1, -1}, Case{1, 1}, Case{5, -1}}) {
    auto sheet = CheckedActionSheet::make(*root->view());
    sheet->setDelegate(sheetOwner);
    sheet->setOtherButtonTitles({"允许任何人加入", "需要验证身份"});
    sheet->setCheckedIndex(c.checked);
    sheet->show();
    ui.advance(0.5);
    // Compares both marks, so a mark on the wrong option fails as well as a missing one.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(!sheet->checkMarks()[i]->isHidden(), i == c.marked) << c.checked;
    EXPECT_EQ(sheet->optionButtons()[0]->frame().origin.y, 0) << "no title row";
    if (c.checked == 1) {
      EXPECT_TRUE(ui.screenshot(screenshotPath("group-info-check-sheet.png", "qm-group-shots")));
    }
    ui.tap(*sheet->cancelButton());
    ui.advance(0.5);
    EXPECT_EQ(sheet->superview(), nullptr);
  }
  // Cancel answers with the largest int64_t, a value no option index can reach, once for each of
  // the three sheets. Code that receives the answer has to test for it before using it as an
  // index.
  EXPECT_EQ(sheetOwner->answers, std::vector<int64_t>(3, std::numeric_limits<int64_t>::max()));

  auto sheet = CheckedActionSheet::make(*root->view());
  sheet->setDelegate(sheetOwner);
  sheet->show();
  ui.advance(0.5);
  EXPECT_EQ(sheet->box()->frame().size.height, 0) << "no options";
  // The content ends 10 points above the sheet's lower edge even when the option box has no
  // height.
  EXPECT_EQ(sheet->content()->frame().origin.y + sheet->content()->frame().size.height,
            sheet->bounds().size.height - 10);
  ui.tap(*sheet->backgroundButton());
  ui.advance(0.5);
  EXPECT_EQ(sheet->superview(), nullptr);
  // Still the three answers from the sheets before. A tap on the background removes the sheet, and
  // the owner hears nothing of it.
  EXPECT_EQ(sheetOwner->answers.size(), 3u) << "the background closes without an answer";
}

// Follows one page through the input limit, a blank name, a refused save and an accepted one, then
// opens a second page for a name left as it is. The request count at the end also proves that the
// blank name was not sent.
TEST_F(GroupInfoScreensTest, TheRenameCutsAtSixteenKeepsARefusedNameOutOfTheRecordAndAnnouncesASuccess) {
  auto group = settingsGroup(true, 1, 0);
  auto screen = std::make_shared<EditInfoViewController>();
  screen->setGroupInfo(group);
  open(screen);
  UITextField& field = screen->nameField();
  EXPECT_TRUE(field.isFirstResponder()) << "the keyboard is up from the start";
  EXPECT_EQ(field.text(), "读书会");
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-info-rename.png", "qm-group-shots")));

  field.setText("");
  // Inserted as one piece, as a paste would be, so the cut has to work on a text that passes the
  // limit by several characters at once.
  field.insertText("一二三四五六七八九十一二三四五六七八九十");
  EXPECT_EQ(field.text(), "一二三四五六七八九十一二三四五六") << "a paste of 20 leaves 16";
  field.setText("");
  // The emoji takes two UTF-16 units, so 15 characters and the emoji make 17 units against a limit
  // of 16. Cutting at 16 would leave half of a surrogate pair; the whole emoji goes instead and 15
  // characters remain.
  field.insertText("一二三四五六七八九十一二三四五😀");
  EXPECT_EQ(field.text(), "一二三四五六七八九十一二三四五") << "an emoji across the limit goes whole";

  // Ordinary and ideographic spaces together count as an empty name. Saving it brings up the
  // placeholder's text as an alert.
  field.setText("  　 ");
  screen->save();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), EditInfoViewController::kPlaceholder);
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ui.advance(0.5);

  service.onJson(GroupAPI::kUpdateCircle, Json{{"result", 0}, {"msg", "只有管理员可以修改小组名称"}});
  // The blanks around the name are typed on purpose: the request below carries it without them,
  // while the comparison with the old name has to see a change.
  field.setText(" 新名字 ");
  screen->save();
  // The hint with the service's text is the sign that the reply has been handled. The request and
  // the record are read after it.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->hintBox().message() == "只有管理员可以修改小组名称"; }, 30));
  EXPECT_EQ(lastValue(GroupAPI::kUpdateCircle, "name"), "新名字");
  EXPECT_EQ(group->groupName, "读书会") << "a refused name stays out of the record";
  EXPECT_FALSE(field.isEnabled()) << "no input while the reply shows";
  // The refusal stays on screen for this delay. Afterwards the page is still open, the saving
  // state has ended and the field takes input again, so the user can correct the name.
  ui.advance(EditInfoViewController::kCloseDelay);
  EXPECT_FALSE(screen->isSaving());
  EXPECT_TRUE(field.isEnabled());

  int announced = 0;
  std::string nameWhenAnnounced;
  // The observer is bound to this very record as the sender, so a notice posted for another group
  // object would not be counted.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      EditInfoViewController::kNameChangedNotification, group.get(), [&](const NSNotification&) {
        ++announced;
        // The name is copied inside the callback, because the order is what counts: the record has
        // to hold the new name before the notice goes out, or listeners would redraw the old one.
        nameWhenAnnounced = group->groupName;
      });
  service.onJson(GroupAPI::kUpdateCircle, accepted("修改成功"));
  // Saves without typing again. The field kept the refused name, so this is the user's second try
  // with the same text.
  screen->save();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return announced == 1; }, 30));
  EXPECT_EQ(nav->topViewController(), screen.get()) << "announced before it closes";
  // The page closes only after the delay, once the success text has been seen. The notice was
  // already out while it was still on top.
  ui.advance(EditInfoViewController::kCloseDelay);
  EXPECT_NE(nav->topViewController(), screen.get());
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(service.requestsTo(GroupAPI::kUpdateCircle).size(), 2u) << "the refused name was sent again";
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(nameWhenAnnounced, "新名字");
  EXPECT_EQ(group->groupName, "新名字");

  auto again = std::make_shared<EditInfoViewController>();
  again->setGroupInfo(group);
  open(again);
  // The name equals the one in the record, so there is nothing to send: the page just closes and
  // the count stays at two.
  again->save();
  ui.advance(0.5);
  EXPECT_NE(nav->topViewController(), again.get()) << "an unchanged name closes the page";
  EXPECT_EQ(service.requestsTo(GroupAPI::kUpdateCircle).size(), 2u);
}

// Opens the settings as a member, as an outsider and as a manager, then works the manager's
// switches. It fixes two rules: one change runs at a time, and a switch shows the record's state
// again when the service refuses.
TEST_F(GroupInfoScreensTest, SettingsShowRowsByRightsAndSwitchesSendTheirValuesOneAtATime) {
  auto member = std::make_shared<GroupInfoOptionViewController>();
  member->setGroupInfo(settingsGroup(false, 1, 0));
  open(member);
  // Without the right to change the group's exposure the reminder is the one section left. Its
  // header has no height, so the row starts at the top.
  ASSERT_EQ(member->sections().size(), 1u);
  EXPECT_EQ(member->sections()[0][0]->title, GroupInfoOptionViewController::kReminderTitle);
  EXPECT_EQ(member->table()->tableView().delegate()->heightForHeaderInSection(member->table()->tableView(), 0), 0);
  ASSERT_NE(member->leaveButton(), nullptr);
  EXPECT_EQ(member->leaveButton()->currentTitle(), GroupInfoOptionViewController::kQuitTitle);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-info-settings-member.png", "qm-group-shots")));

  auto notJoined = settingsGroup(false, 1, 0);
  // The right to quit is still set here; having left the group is enough to take the footer button
  // away.
  notJoined->hasJoin = false;
  auto outsider = std::make_shared<GroupInfoOptionViewController>();
  outsider->setGroupInfo(notJoined);
  open(outsider);
  EXPECT_EQ(outsider->leaveButton(), nullptr) << "no footer button";

  // Has the right to quit and to dismiss at once. The dismiss title is the one that shows, so that
  // right comes first when both are given.
  auto group = settingsGroup(true, 1, 1);
  auto manager = std::make_shared<GroupInfoOptionViewController>();
  manager->setGroupInfo(group);
  open(manager);
  ASSERT_EQ(manager->sections().size(), 3u);
  EXPECT_EQ(manager->sections()[0][0]->tag, GroupInfoOptionViewController::kMarketTag);
  EXPECT_EQ(manager->sections()[1][0]->tag, GroupInfoOptionViewController::kVerifyTag);
  EXPECT_EQ(manager->leaveButton()->currentTitle(), GroupInfoOptionViewController::kDismissTitle);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-info-settings-manager.png", "qm-group-shots")));

  // Off sends "1", and a second change while it runs sends nothing.
  service.onJson(GroupAPI::kUpdateCircle, accepted("设置成功"));
  flip(switchOfSection(*manager, 0));
  // Flipped again before the first reply is back. The request count below has to stay at one, so
  // this second change is dropped and not queued.
  flip(switchOfSection(*manager, 0));
  // The record changes when the reply arrives, not at the flip, so the record is what the test
  // waits on.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !group->groupMarketVisible; }, 30));
  // Leaves a moment in which a second request, had one been held back, would still reach the
  // service and break the count.
  ui.advance(0.1);
  ASSERT_EQ(service.requestsTo(GroupAPI::kUpdateCircle).size(), 1u);
  // The field is sent inverted to the switch: visible off becomes "1", and on becomes "0" below.
  // Taking the switch's own value would publish a group that its manager wanted hidden.
  EXPECT_EQ(lastValue(GroupAPI::kUpdateCircle, "ispublic"), "1");
  flip(switchOfSection(*manager, 0));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return group->groupMarketVisible; }, 30));
  EXPECT_EQ(lastValue(GroupAPI::kUpdateCircle, "ispublic"), "0") << "on sends 0";

  // A refusal without text: the network text, and the switch goes back.
  service.onJson(GroupAPI::kUpdateCircle, Json{{"result", 0}});
  flip(switchOfSection(*manager, 1));
  // The refusal text depends on whether the machine has a network, so the test asks the same
  // question as the screen and expects the matching text.
  const std::string networkText = BaseAppConfigInfo::isNetWorkReachable()
                                      ? GroupInfoOptionViewController::kNetworkBusyText
                                      : GroupInfoOptionViewController::kOfflineText;
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return manager->hintBox().message() == networkText; }, 30));
  // The value did go out as "1", since needing a check is sent as it stands. The record and the
  // switch remain off because the service turned it down.
  EXPECT_EQ(lastValue(GroupAPI::kUpdateCircle, "check"), "1");
  EXPECT_FALSE(group->needCheckJoin);
  EXPECT_FALSE(switchOfSection(*manager, 1).isOn());
}

// The first half keeps the reminder on the device across two openings, the second leaves the
// group. Together they show which data is local and that a successful quit clears the group's rows
// from the store.
TEST_F(GroupInfoScreensTest, TheReminderIsKeptOnTheDeviceAndLeavingReturnsPastTheGroupsPage) {
  auto first = std::make_shared<GroupInfoOptionViewController>();
  auto group = settingsGroup(false, 1, 0);
  first->setGroupInfo(group);
  open(first);
  UISwitch& reminder = switchOfSection(*first, 0);
  EXPECT_TRUE(reminder.isOn()) << "a group without a stored row reminds";
  flip(reminder);
  // The flag is the opposite of the switch: reminder off means that the unread count is ignored.
  EXPECT_TRUE(group->isIgnoreUnReadMsgCount);
  EXPECT_TRUE(service.requests().empty()) << "nothing is sent";
  auto reopened = std::make_shared<GroupInfoOptionViewController>();
  // A new record with the same group id and the default state. The switch can be off only because
  // the stored row for that id says so.
  reopened->setGroupInfo(settingsGroup(false, 1, 0));
  open(reopened);
  EXPECT_FALSE(switchOfSection(*reopened, 0).isOn()) << "kept across openings";

  // Leaving: the question, the request, the notice and the way back.
  int escaped = 0;
  // No sender is given, so the notice is counted whichever object posts it.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      GroupInfoOptionViewController::kEscapeNotification, nullptr, [&](const NSNotification&) { ++escaped; });
  // Puts a state row into the store first; otherwise the check that it is gone after leaving would
  // pass without anything having been deleted.
  ASSERT_TRUE(store.insertMemberStateInfo(*group));
  auto screen = std::make_shared<GroupInfoOptionViewController>();
  screen->setGroupInfo(group);
  open(screen);
  // The bottom of the three screens, kept as a plain pointer for comparison. The stack still owns
  // it when it is compared.
  const UIViewController* below = nav->viewControllers()[0].get();
  service.onJson(GroupAPI::kQuitCircle, accepted("退出成功"));
  ui.tap(*screen->leaveButton());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), GroupInfoOptionViewController::kQuitQuestion);
  // Button 1 confirms and button 0 cancels, as in the other questions of these tests.
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return escaped == 1; }, 30));
  // The screen closes after the delay, and the half second on top covers the animation. Two
  // screens go: the settings and the one below them that stands for the group's page.
  ui.advance(GroupInfoOptionViewController::kLeaveDelay + 0.5);
  EXPECT_EQ(nav->topViewController(), below) << "past the group's page";
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(escaped, 1);
  EXPECT_FALSE(group->hasJoin);
  EXPECT_FALSE(store.existMemberStateInfo(*group)) << "the group's rows leave the device";
  EXPECT_FALSE(store.getGroupInfoRedDotIgnoreState(*group));
  // Quitting and dismissing are separate requests; the user's rights here must lead to the first
  // and not touch the second.
  EXPECT_EQ(service.requestsTo(GroupAPI::kDisCircle).size(), 0u);
}

namespace {

// The group as the service describes it, with the rights nested under "userAuth". A test states
// the rights, whether the user has joined and the fields it wants different.
Json detailsReply(const Json& rights, bool joined, const Json& extra = Json::object()) {
  Json circle = {{"id", "1006"},
                 {"name", "高等数学答疑"},
                 {"status_join", joined ? 1 : 0},
                 {"mem_count", 2},
                 {"showQrcode", 1},
                 {"showQrcode_img", 1},
                 {"inviteCode", "GS2026"},
                 {"expireTime", "1798732740000"},
                 {"memberVisible", 1},
                 {"qrcode_img", ""},
                 {"userAuth", rights}};
  // Copied last, so a field in `extra` replaces the default of the same name: {"expireTime", ""}
  // turns the set expiry into an unknown one. New names are simply added.
  for (const auto& [key, value] : extra.items()) circle[key] = value;
  return Json{{"result", 1}, {"data", circle}};
}

// The row order as numbers. The tests compare the complete list, so a row that should have stayed
// away fails as clearly as one that is missing.
std::vector<int64_t> tagsOf(const GroupDetailInfoViewController& screen) {
  std::vector<int64_t> tags;
  for (const auto& row : screen.groupRows()) tags.push_back(row->tag);
  return tags;
}

}  // namespace

// The same screen for different rights, then two users in more detail: a member who opens the
// code's rows on the device, and a visitor who joins. Rows 18, 19 and 21 belong to the invite
// code, 20 to the members' visibility and 24 to adding members.
TEST_F(GroupInfoScreensTest, TheDetailsRowsFollowTheRightsAndAVisitorJoinsOnce) {
  const Json none = Json::object();
  const Json editor = {{"modifyName", 1}, {"addMem", 1}, {"showBarcode", 0}};
  const Json manager = {{"modifyName", 1}, {"addMem", 1}, {"showBarcode", 1}, {"modifyVisibleState", 1},
                        {"modifyExpose", 1}};
  struct Case {
    const char* name;
    Json rights;
    bool joined;
    std::vector<int64_t> tags;
    bool nameArrow;
  };
  // The service reports the code as switched on in all four cases. "inviter outside" shows that
  // this is not enough: with the right to invite but without having joined, the list stays at the
  // first three rows.
  const Case cases[] = {
      {"no rights", none, true, {1, 2, 3}, false},
      // May invite and has joined: the server's switch state opens the rows.
      {"joined editor", editor, true, {1, 2, 3, 18, 19, 21, 24}, true},
      {"inviter outside", Json{{"addMem", 1}}, false, {1, 2, 3}, false},
      {"manager", manager, true, {1, 2, 3, 18, 19, 21, 20, 24}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.onJson(GroupAPI::kGetCircle, detailsReply(c.rights, c.joined));
    auto screen = std::make_shared<GroupDetailInfoViewController>();
    screen->setGroupId("1006");
    open(screen);
    // The group record is null until the reply has been read, which makes it the signal that the
    // rows have been built.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->groupInfo() != nullptr; }, 30));
    EXPECT_EQ(tagsOf(*screen), c.tags);
    EXPECT_EQ(!screen->rowWithTag(GroupDetailInfoViewController::kNameTag)->arrowHidden, c.nameArrow);
    // The key is looked up before it is read because two of the cases leave it out. With the right
    // at 1 the invite row carries a switch, otherwise the plain QR icon.
    EXPECT_EQ(screen->rowWithTag(GroupDetailInfoViewController::kInviteTag)->subTitleType,
              c.rights.contains("showBarcode") && c.rights["showBarcode"] == 1 ? CellRowInfo::kSwitch
                                                                               : CellRowInfo::kQRCodeIcon);
    if (std::string(c.name) == "manager") {
      // The members come in a request of their own after the group's, and the picture is to show
      // them.
      ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->members().isLoadingMembers(); }, 30));
      EXPECT_TRUE(ui.screenshot(screenshotPath("group-info-details-manager.png", "qm-group-shots")));
    }
  }

  // A member without the server switch opens the rows on the device, and they stay open.
  service.onJson(GroupAPI::kGetCircle, detailsReply(none, true, {{"expireTime", ""}}));
  auto member = std::make_shared<GroupDetailInfoViewController>();
  member->setGroupId("1006");
  open(member);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return member->groupInfo() != nullptr; }, 30));
  // Row 2 is the invite row. For a member without the switch right a tap opens the rows in place,
  // and no update is sent to the service.
  member->didSelectRowAtIndexPath(member->table()->tableView(), NSIndexPath::indexPathForRow(2, 0));
  // Row 24 is missing next to the opened rows, as this member may not add others.
  EXPECT_EQ(tagsOf(*member), (std::vector<int64_t>{1, 2, 3, 18, 19, 21}));
  EXPECT_EQ(member->rowWithTag(GroupDetailInfoViewController::kExpiryTag)->title,
            GroupDetailInfoViewController::kExpiryUnknown);
  EXPECT_TRUE(service.requestsTo(GroupAPI::kUpdateCircle).empty());
  // A new controller for the same group and the same reply. Nothing but the device can have
  // remembered that the rows were opened.
  auto again = std::make_shared<GroupDetailInfoViewController>();
  again->setGroupId("1006");
  open(again);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return again->groupInfo() != nullptr; }, 30));
  EXPECT_EQ(tagsOf(*again).size(), 6u) << "the rows are open again";

  // A visitor who may join: one request for two taps, one notice, gone half a second later.
  service.onJson(GroupAPI::kGetCircle, detailsReply(Json{{"join", 1}}, false));
  service.onJson(GroupAPI::kJoinCircle, accepted("加入成功"));
  auto visitor = std::make_shared<GroupDetailInfoViewController>();
  visitor->setGroupId("1006");
  open(visitor);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return visitor->groupInfo() != nullptr; }, 30));
  ASSERT_FALSE(visitor->joinButton().isHidden());
  int joined = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      "AddGroupFinished", nullptr, [&](const NSNotification&) { ++joined; });
  // The second tap comes before the first reply. It must not become a second request, which the
  // counts of notices and requests at the end confirm.
  ui.tap(visitor->joinButton());
  ui.tap(visitor->joinButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return joined > 0; }, 30));
  // Still on top when the notice goes out. The page leaves after its delay, so listeners are
  // called while it exists.
  EXPECT_EQ(nav->topViewController(), visitor.get());
  ui.advance(GroupDetailInfoViewController::kLeaveDelay + 0.1);
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_NE(nav->topViewController(), visitor.get());
  // Checked after the page has gone, so a second notice posted on closing would be counted too.
  EXPECT_EQ(joined, 1);
  EXPECT_EQ(service.requestsTo(GroupAPI::kJoinCircle).size(), 1u);
}

// Drives one screen through the answers the service can give to its updates: off with an empty
// text, on with a new code, a chosen expiry, an answer without a result. Later steps build on the
// record that the earlier ones left.
TEST_F(GroupInfoScreensTest, TheInviteCodeSwitchExpiryAndBadAnswers) {
  const Json manager = {{"showBarcode", 1}, {"modifyVisibleState", 1}, {"modifyExpose", 1}, {"modifyName", 1}, {"addMem", 1}};
  service.onJson(GroupAPI::kGetCircle, detailsReply(manager, true));
  auto screen = std::make_shared<GroupDetailInfoViewController>();
  screen->setGroupId("1006");
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->groupInfo() != nullptr; }, 30));
  // Row 2 of the first section is the invite row; its tag is checked before the switch is used, as
  // the position depends on the rows above it.
  auto* cell = dynamic_cast<GroupInfoTableCell*>(
      screen->table()->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
  ASSERT_NE(cell, nullptr);

  // Off asks first; "取消" sends nothing and the switch shows on again.
  ASSERT_EQ(cell->rowInfo()->tag, GroupDetailInfoViewController::kInviteTag) << ::testing::PrintToString(tagsOf(*screen));
  // The switch itself has already moved when the question appears. Cancelling therefore has to set
  // the row's state back, not just skip the request.
  flip(cell->switchView());
  ui.advance(0.5);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), GroupDetailInfoViewController::kCloseQuestion);
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ui.advance(0.5);
  EXPECT_TRUE(service.requestsTo(GroupAPI::kUpdateCircle).empty());
  // Read from the row's data, from which the table draws the switch.
  EXPECT_TRUE(screen->rowWithTag(GroupDetailInfoViewController::kInviteTag)->switchOn);

  // "确定": the code goes, and the member-visibility right with it.
  service.onJson(GroupAPI::kUpdateCircle, accepted(""));
  // Looked up again, since cancelling may have reloaded the row and the earlier pointer need not
  // be the cell on screen.
  cell = dynamic_cast<GroupInfoTableCell*>(
      screen->table()->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
  flip(cell->switchView());
  ui.advance(0.5);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  // Waits for the record's flag, which changes once the service has accepted.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->groupInfo()->QRCodeSwitchIsOn; }, 30));
  EXPECT_EQ(lastValue(GroupAPI::kUpdateCircle, "showQrcode"), "0");
  // Rows 18, 19, 21 and 20 have gone with the code. Row 24 stays, as adding members does not
  // depend on it.
  EXPECT_EQ(tagsOf(*screen), (std::vector<int64_t>{1, 2, 3, 24}));
  const std::string networkText = BaseAppConfigInfo::isNetWorkReachable()
                                      ? GroupDetailInfoViewController::kNetworkBusyText
                                      : GroupDetailInfoViewController::kOfflineText;
  // The request succeeded, but its "msg" was empty. The screen falls back to the network text
  // whenever it has no text to show, not just after a failure.
  EXPECT_EQ(screen->hintBox().message(), networkText) << "an empty msg shows the network text";

  // On: the code, its expiry and its picture come from the reply.
  service.onJson(GroupAPI::kUpdateCircle,
                 Json{{"result", 1},
                      {"msg", "已开启"},
                      {"data", {{"inviteCode", "NEW1"}, {"expireTime", "1800000000000"}, {"qrcode_img", ""},
                                {"memberVisible", 0}, {"showQrcode", 1}}}});
  // Called directly, without the switch, because turning the code on asks no question.
  screen->submitQRCodeVisibleState("1");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->groupInfo()->QRCodeSwitchIsOn; }, 30));
  EXPECT_EQ(screen->groupInfo()->inviteCode, "NEW1");
  // The row's copy text has to follow the new code; a row kept from before would put the old one
  // on the clipboard.
  EXPECT_EQ(screen->rowWithTag(GroupDetailInfoViewController::kCodeTag)->toCopyText, "NEW1");
  EXPECT_EQ(screen->rowWithTag(GroupDetailInfoViewController::kMemberVisibleTag), nullptr)
      << "the rights stay away until a reply brings them back";

  // A chosen day goes as that day at 23:59, in milliseconds.
  service.onJson(GroupAPI::kUpdateCircle, accepted("设置成功"));
  screen->submitInviteCodeExpireDate("2027-03-01");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->hintBox().message() == "设置成功"; }, 30));
  // The value as the service received it, kept so that both the conversion and the record can be
  // compared with it.
  const std::string sent = lastValue(GroupAPI::kUpdateCircle, "expireTime");
  // The expected time is computed from the text, not written as a number, because the milliseconds
  // of a local time depend on the time zone of the machine.
  EXPECT_EQ(sent, BaseApi::getIntervalTimeWithTimeStr("2027-03-01 23:59", "yyyy-MM-dd HH:mm"));
  // This reply brings no "data", so the record takes over the time that was sent.
  EXPECT_EQ(screen->groupInfo()->inviteCodeExpireTime, sent);

  // A switch answer without "result" changes nothing and shows the network text.
  service.onJson(GroupAPI::kUpdateCircle, Json{{"msg", "?"}});
  screen->submitMemberVisibleState("1");
  // The hint still held the success text of the step before, so the change to the network text can
  // come only from this answer.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->hintBox().message() == networkText; }, 30));

  // A details reply without "data": the reload view, no spinner.
  service.onJson(GroupAPI::kGetCircle, Json{{"result", 1}});
  auto broken = std::make_shared<GroupDetailInfoViewController>();
  broken->setGroupId("1006");
  open(broken);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !broken->reloadView().isHidden(); }, 30));
  EXPECT_FALSE(broken->isBusy());
  EXPECT_EQ(broken->groupInfo(), nullptr);
}

namespace {

// A group of `count` members (uid "u0"...; "u0" the creator, the first `managers`
// after it managers) served 20 a page; `failPage` answers not found.
void serveDetailMembers(FakeService& service, int count, int managers, int* failPage = nullptr) {
  // The counts are copied into the handler, but the failing page is read through its pointer at
  // each request. A test can thus end the failure by changing its variable, which has to live as
  // long as requests may come.
  service.on(GroupAPI::kCircleMems, [count, managers, failPage](const FakeService::Request& request) {
    const int page = std::atoi(request.queryValue("page").c_str());
    FakeService::Answer answer;
    answer.contentType = "application/json";
    // The chosen page answers with status 500 and an empty object. Without a pointer no page
    // fails, and a value of 0 has the same effect because pages count from 1.
    if (failPage && page == *failPage) {
      answer.status = 500;
      answer.body = "{}";
      return answer;
    }
    Json list = Json::array();
    // Page 2 of 45 covers the indexes 20 to 39, page 3 just 40 to 44. With two managers u0 gets
    // role 5, u1 and u2 get role 1 and the rest 0; with none, not even u0 is the creator.
    for (int i = (page - 1) * 20; i < count && i < page * 20; ++i)
      list.push_back({{"uid", "u" + std::to_string(i)},
                      {"name", "读者" + std::to_string(i)},
                      {"manager", managers == 0 ? 0 : i == 0 ? 5 : i <= managers ? 1 : 0}});
    // The page count is rounded up: (45 + 19) / 20 is 3, while 40 members give 59 / 20 = 2 and no
    // empty last page.
    answer.body = Json{{"result", 1}, {"data", {{"list", list}, {"pageCount", (count + 19) / 20}, {"allCount", count}}}}.dump();
    return answer;
  });
}

// Asks the controller as the table would, so it gives the number for the current data even if the
// table has not been reloaded yet. Section 1 holds the managers, section 2 the plain members.
int64_t detailRows(GroupDetailInfoViewController& screen, int64_t section) {
  return screen.numberOfRowsInSection(screen.table()->tableView(), section);
}

}  // namespace

// The first look is cut to five members, and the strip below them loads the rest page by page. The
// cases count the rows after each tap; the last part lets a page fail and checks that nothing is
// lost or skipped.
TEST_F(GroupInfoScreensTest, MembersComeFiveFirstThenPageByPageAndAFailedPageIsAskedAgain) {
  const Json member = {{"quit", 1}};
  struct Case {
    const char* name;
    int count;
    int managers;
    std::vector<int64_t> shown;  // members after the first load and after each strip tap
  };
  // For 45 people with a creator and two managers, three of the first 20 go to the managers'
  // section. The members then number 20 - 3 = 17, after the second page 37 and after the third 42.
  const Case cases[] = {
      {"five plain members", 5, 0, {5}},
      {"six members", 6, 0, {5, 6}},
      {"45 members", 45, 0, {5, 20, 40, 45}},
      // Managers are never cut; the members are counted apart from them.
      {"45 with a creator and two managers", 45, 2, {5, 17, 37, 42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.onJson(GroupAPI::kGetCircle, detailsReply(member, true, {{"mem_count", c.count}}));
    serveDetailMembers(service, c.count, c.managers);
    auto screen = std::make_shared<GroupDetailInfoViewController>();
    screen->setGroupId("1006");
    open(screen);
    // Both conditions are needed: before the first request starts nothing is loading either, and
    // the rows tell that state from the finished one.
    auto settled = [&] { return !screen->members().isLoadingMembers() && detailRows(*screen, 2) > 0; };
    ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
    // The creator stands in the managers' section as well, so two managers make three rows. No
    // managers means that nobody has a rank.
    const int64_t managers = c.managers == 0 ? 0 : c.managers + 1;
    EXPECT_EQ(detailRows(*screen, 1), managers);
    // The header counts the whole group less the people of rank, not the rows shown: 45 - 3 = 42
    // while five rows are visible.
    EXPECT_EQ(screen->members().membersHeaderText(), "成员（" + std::to_string(c.count - managers) + "人）");
    for (size_t step = 0; step < c.shown.size(); ++step) {
      SCOPED_TRACE(step);
      EXPECT_EQ(detailRows(*screen, 2), c.shown[step]);
      // At the last step no members are left to load, so the strip disappears and the footer
      // shrinks by the strip's 45 points, from 205 to 160.
      const bool last = step + 1 == c.shown.size();
      EXPECT_EQ(screen->members().expandStrip()->isHidden(), last);
      // Joined and may quit: 160 blank points, and the strip above them while there is more.
      EXPECT_EQ(screen->members().footer()->frame().size.height, last ? 160 : 205);
      if (last) break;
      // Taken before the tap, so the wait below can tell the new request from the earlier ones.
      // Waiting for the end of loading alone could succeed before the tap's request had begun.
      const size_t asked = service.requestsTo(GroupAPI::kCircleMems).size();
      tapExpandStrip(*screen);
      ASSERT_TRUE(RunLoop::main().runUntil(
          [&] { return service.requestsTo(GroupAPI::kCircleMems).size() > asked && !screen->members().isLoadingMembers(); }, 30));
      ui.advance(0.1);
    }
    if (c.count == 45 && c.managers == 0) {
      EXPECT_EQ(detailRows(*screen, 1), 0);
      // An empty managers' section gives up its header too, so no title stands over nothing.
      EXPECT_EQ(screen->heightForHeaderInSection(screen->table()->tableView(), 1), 0);
    }
  }

  // Page 2 fails: nothing changes, and the next tap asks page 2 again.
  int failPage = 2;
  // A fresh group of three pages without managers, where the second page is set to fail. The first
  // page is good, so there is something to lose.
  service.onJson(GroupAPI::kGetCircle, detailsReply(member, true, {{"mem_count", 45}}));
  serveDetailMembers(service, 45, 0, &failPage);
  auto screen = std::make_shared<GroupDetailInfoViewController>();
  screen->setGroupId("1006");
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return detailRows(*screen, 2) == 5 && !screen->members().isLoadingMembers(); }, 30));
  tapExpandStrip(*screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return detailRows(*screen, 2) == 20 && !screen->members().isLoadingMembers(); }, 30));
  const size_t before = service.requestsTo(GroupAPI::kCircleMems).size();
  tapExpandStrip(*screen);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return service.requestsTo(GroupAPI::kCircleMems).size() > before && !screen->members().isLoadingMembers(); }, 30));
  // The rows of the first page are still there after the failure.
  EXPECT_EQ(detailRows(*screen, 2), 20);
  // The page number names the page to ask for next. It moves on with a success alone; raising it
  // on the failure would skip the members 20 to 39.
  EXPECT_EQ(screen->members().currPage(), 2);
  EXPECT_FALSE(screen->members().expandStrip()->isHidden());
  // The handler reads this variable at the next request, so the service recovers without being set
  // up again.
  failPage = 0;
  tapExpandStrip(*screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return detailRows(*screen, 2) == 40; }, 30));
  EXPECT_EQ(service.lastRequest(GroupAPI::kCircleMems).queryValue("page"), "2");
  ui.advance(0.5);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-details-members.png", "qm-group-shots")));
}

// The "添加成员" row's ⊕ opens the invitation as the row does; the managers' header
// opens their own list with the loaded creator and managers, editable by a joined
// user who may name managers.
TEST_F(GroupInfoScreensTest, TheAddMembersIconAndTheManagersHeaderOpenTheirScreens) {
  // Adds the right to name managers to the editor's rights. That right is what lets the list
  // behind the managers' header be edited.
  const Json editor = {{"modifyName", 1}, {"addMem", 1}, {"showBarcode", 0}, {"addManager", 1}};
  service.onJson(GroupAPI::kGetCircle, detailsReply(editor, true, {{"mem_count", 6}}));
  serveDetailMembers(service, 6, 2);
  auto screen = std::make_shared<GroupDetailInfoViewController>();
  screen->setGroupId("1006");
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return detailRows(*screen, 1) == 3; }, 30)) << "a creator, two managers";
  UITableView& table = screen->table()->tableView();
  const auto tags = tagsOf(*screen);
  // The row's place is searched by tag, because the rows above it depend on the rights and the
  // invite code.
  const auto found = std::find(tags.begin(), tags.end(), GroupDetailInfoViewController::kAddMemberTag);
  ASSERT_NE(found, tags.end());
  const int64_t addRow = found - tags.begin();
  // A table returns cells for visible rows only, so the row is scrolled into sight before its cell
  // is asked for.
  table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(addRow, 0), UITableViewScrollPositionMiddle, false);
  ui.advance(0.3);
  auto* cell = dynamic_cast<GroupInfoTableCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(addRow, 0)));
  ASSERT_NE(cell, nullptr);
  ASSERT_FALSE(cell->addButton().isHidden());
  // Taps the icon and not the row. The button takes the touch itself, so it needs its own way to
  // the invitation.
  ui.tap(cell->addButton());
  ui.advance(0.5);
  ASSERT_NE(nav->topViewController(), screen.get()) << "the ⊕ opens the invitation";
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), "InviteGroupMemberViewController");
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())["groupId"], "1006");
  // Back to the details without animation, as the second half of the test starts from there.
  nav->popToViewController(screen.get(), false);
  ui.advance(0.3);

  auto header = screen->viewForHeaderInSection(table, 1);
  ASSERT_NE(header, nullptr);
  UIButton* open = nullptr;
  // The header is a plain view with a button somewhere among its children, so it is found by type.
  // From here on `open` is this button and not the fixture's helper.
  for (const auto& view : header->subviews())
    if (auto* button = dynamic_cast<UIButton*>(view.get())) open = button;
  ASSERT_NE(open, nullptr) << "the managers' header takes taps";
  // The action is sent directly, since the header was requested from the controller and need not
  // be the one in the window.
  open->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui.advance(0.5);
  ASSERT_NE(nav->topViewController(), screen.get());
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), "SetManagerViewController");
  // The argument is the number of loaded people of rank: the creator and two managers.
  const Json managers = ScreenMakers::argumentsOf(*nav->topViewController());
  EXPECT_EQ(managers["groupID"], "1006");
  EXPECT_EQ(managers["managers"], 3);
  EXPECT_EQ(managers["canEdit"], true);
}

// An invitation sent from the screen that "添加成员" opens announces the group with its
// new member count in a record of its own; the details' members header counts them.
TEST_F(GroupInfoScreensTest, AnInvitationFromTheAddMembersRowCountsTheNewMembersInTheHeader) {
  MemberListScreens::install();
  // A local object whose destructor removes the maker again. It runs when an ASSERT leaves the
  // test early too, so the next test does not find this screen registered.
  struct Makers {
    ~Makers() { ScreenMakers::removeMaker(InviteGroupMemberViewController::kScreen); }
  } makers;
  const Json editor = {{"modifyName", 1}, {"addMem", 1}, {"showBarcode", 0}};
  service.onJson(GroupAPI::kGetCircle, detailsReply(editor, true, {{"mem_count", 6}}));
  serveDetailMembers(service, 6, 2);
  auto screen = std::make_shared<GroupDetailInfoViewController>();
  screen->setGroupId("1006");
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return detailRows(*screen, 1) == 3 && !screen->members().isLoadingMembers(); }, 30));
  // Six people less the creator and two managers.
  EXPECT_EQ(screen->members().membersHeaderText(), "成员（3人）");

  UITableView& table = screen->table()->tableView();
  const auto tags = tagsOf(*screen);
  const auto found = std::find(tags.begin(), tags.end(), GroupDetailInfoViewController::kAddMemberTag);
  ASSERT_NE(found, tags.end());
  const int64_t addRow = found - tags.begin();
  table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(addRow, 0), UITableViewScrollPositionMiddle, false);
  ui.advance(0.3);
  auto* cell = dynamic_cast<GroupInfoTableCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(addRow, 0)));
  ASSERT_NE(cell, nullptr);
  // A tap on the row itself here, the other way to the invitation besides its icon.
  ui.tap(*cell);
  ui.advance(0.5);
  auto invite = std::dynamic_pointer_cast<InviteGroupMemberViewController>(nav->viewControllers().back());
  ASSERT_NE(invite, nullptr) << "the row opens the invitation";

  service.onJson(GroupAPI::kAddCmems2, Json{{"result", 1},
                                            {"msg", "邀请成功"},
                                            {"data", {{"id", 1006}, {"name", "高等数学答疑"}, {"allMemCount", 9}}}});
  // The member pages are changed along with the invitation's reply, before anything is sent. The
  // details load their members again afterwards and must find the nine people that the reply
  // announces.
  serveDetailMembers(service, 9, 2);
  invite->nameField().setText("书友");
  invite->contactField().setText("13800138000");
  ui.tap(invite->addButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !service.requestsTo(GroupAPI::kAddCmems2).empty(); }, 30));
  EXPECT_EQ(service.lastRequest(GroupAPI::kAddCmems2).queryValue("circleId"), "1006");
  // The details keep their own record, and the count in it has to follow from the notice. The
  // pointer is tested first, as a reload could leave it empty for a moment.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->groupInfo() && screen->groupInfo()->groupMemberCount == 9; }, 30));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->members().isLoadingMembers(); }, 30));
  // 9 - 3 = 6: the new total less the same three people of rank.
  EXPECT_EQ(screen->members().membersHeaderText(), "成员（6人）");
  ui.advance(1.5);
}

// A creator removes a manager, is refused a removal, cancels a change of rank and carries one out.
// The steps run on one screen and in this order, so the index 1 among the managers means someone
// else after the first step.
TEST_F(GroupInfoScreensTest, MemberActionsConfirmThenChangeTheListsAndTheCounts) {
  const Json creator = {{"quit", 0}, {"dismiss", 1}, {"delMem", 1}, {"addManager", 1}, {"addMem", 1}};
  service.onJson(GroupAPI::kGetCircle, detailsReply(creator, true, {{"mem_count", 8}}));
  // u0 is the creator, u1 and u2 are managers, and u3 to u7 are the five plain members.
  serveDetailMembers(service, 8, 2);
  service.onJson(GroupAPI::kFriendIds, {{"result", true}, {"msg", {"u4"}}});
  auto screen = std::make_shared<GroupDetailInfoViewController>();
  screen->setGroupId("1006");
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return detailRows(*screen, 2) == 5 && !screen->members().isLoadingMembers(); }, 30));
  EXPECT_EQ(screen->members().OPLevelForUser(), 2);
  // The friends come as a list of ids, which has to be matched to the loaded members. u4 is the
  // second plain member, after u3.
  EXPECT_TRUE(screen->members().membersData()[1]->attentioned) << "u4 is a friend";

  // Removing a manager: the question, then the count from "allMemCount" and the managers' section shorter.
  service.onJson(GroupAPI::kDelCmems, {{"result", 1}, {"msg", "删除成功"}, {"data", {{"allMemCount", 7}}}});
  int removed = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      GroupDetailMembers::kMemberRemovedNotice, nullptr, [&](const NSNotification&) { ++removed; });
  // Index 0 is the creator, so this is u1.
  auto manager = screen->members().managersData()[1];
  // The cell's delegate method is called directly. The swipe that leads to it is tested with the
  // roles further down.
  screen->members().didTriggerDeleteEventInCellWithInfo(manager);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把读者1从小组中删除吗？");
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return removed == 1; }, 30));
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(service.lastRequest(GroupAPI::kDelCmems).queryValue("uids"), "u1");
  EXPECT_EQ(detailRows(*screen, 1), 2);
  // The reply says that 7 people remain, and two of them have rank: 7 - 2 = 5. The count of plain
  // members is unchanged, as the removed person was a manager.
  EXPECT_EQ(screen->members().membersHeaderText(), "成员（5人）");
  EXPECT_EQ(screen->hintBox().message(), "删除成功");

  // A refused removal shows the service's text as it stands.
  service.onJson(GroupAPI::kDelCmems, {{"result", 0}, {"errorMsg", "你没有删除该成员的权限"}});
  // The refused one is u3, a plain member. The question appears as before, because the refusal
  // comes from the service and is not foreseen on the device.
  screen->members().didTriggerDeleteEventInCellWithInfo(screen->members().membersData()[0]);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->hintBox().message() == "你没有删除该成员的权限"; }, 30));
  EXPECT_EQ(detailRows(*screen, 2), 5);

  // Making a manager asks, then reloads page 1; a cancelled question sends nothing.
  const size_t pages = service.requestsTo(GroupAPI::kCircleMems).size();
  // The same method makes and unmakes managers and picks its question by the person's present
  // rank. This first one is cancelled.
  screen->members().didTriggerSetAdminEventInCellWithInfo(screen->members().membersData()[0]);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把读者3设为管理员吗？");
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  EXPECT_TRUE(service.requestsTo(GroupAPI::kSetManager).empty());
  service.onJson(GroupAPI::kSetManager, {{"result", 1}, {"msg", "已设为管理员"}});
  // Now u2, since u1 was removed above. As u2 is a manager, the request carries "0".
  screen->members().didTriggerSetAdminEventInCellWithInfo(screen->members().managersData()[1]);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把读者2取消管理员吗？");
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  // The lists are not changed on the spot: the first page is loaded again, and the service's
  // answer decides who stands where.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return service.requestsTo(GroupAPI::kCircleMems).size() > pages && !screen->members().isLoadingMembers(); }, 30));
  EXPECT_EQ(service.lastRequest(GroupAPI::kSetManager).queryValue("manager"), "0");
  EXPECT_EQ(service.lastRequest(GroupAPI::kCircleMems).queryValue("page"), "1");
  // A refused change without a text shows the network's text.
  const std::string networkText = BaseAppConfigInfo::isNetWorkReachable() ? GroupInfoScreen::kNetworkBusyText
                                                                          : GroupInfoScreen::kOfflineText;
  service.onJson(GroupAPI::kSetManager, {{"result", 0}});
  screen->members().didTriggerSetAdminEventInCellWithInfo(screen->members().membersData()[0]);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  // Waits for the end of the change and for the text together, since the hint may still show an
  // earlier message while the request runs.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return !screen->members().isChangingMembers() && screen->hintBox().message() == networkText; }, 30));
  ui.advance(0.5);
}

// The members of the group as the service keeps them: a role change is answered and
// read back in the next page, as the service does.
class GroupRoles {
 public:
  // The map goes from uid to role: 5 for the creator, 1 for a manager and 0 for a plain member.
  explicit GroupRoles(std::map<std::string, int> roles) : roles_(std::move(roles)) {}
  // Registers both paths with handlers that point back to this object, so it has to exist for as
  // long as the service may be asked.
  void serve(FakeService& service) {
    service.on(GroupAPI::kCircleMems, [this](const FakeService::Request& request) {
      // Both handlers use the same map and may be called away from the test's own thread, so the
      // page and the change take the same lock.
      std::lock_guard lock(mutex_);
      // A missing or unreadable page number becomes 1. With 0 the unsigned start index (0 - 1) *
      // 20 would wrap to a huge number and the page would be empty.
      const size_t page = std::max(1, std::atoi(request.queryValue("page").c_str()));
      Json list = Json::array();
      size_t at = 0;
      // People come in the order of their ids, because the map sorts its keys as text. Ids
      // therefore need the same number of digits: "u10" would stand before "u2".
      for (const auto& [uid, role] : roles_) {
        if (at >= (page - 1) * 20 && at < page * 20)
          list.push_back({{"uid", uid}, {"name", "读者" + uid.substr(1)}, {"manager", role}});
        ++at;
      }
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.body = Json{{"result", 1},
                         {"data", {{"list", list}, {"pageCount", (roles_.size() + 19) / 20}, {"allCount", roles_.size()}}}}
                        .dump();
      return answer;
    });
    service.on(GroupAPI::kSetManager, [this](const FakeService::Request& request) {
      std::lock_guard lock(mutex_);
      // Changes the role in the map that the page handler reads. The next page shows the person
      // with the new role, which is what the screen's reload relies on.
      roles_[request.queryValue("uids")] = request.queryValue("manager") == "1" ? 1 : 0;
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.body = Json{{"result", 1}, {"msg", "设置成功"}}.dump();
      return answer;
    });
  }

 private:
  std::mutex mutex_;
  std::map<std::string, int> roles_;
};

// The names the rows of a section show, in order.
std::vector<std::string> shownNames(GroupDetailInfoViewController& screen, int64_t section) {
  std::vector<std::string> names;
  UITableView& table = screen.table()->tableView();
  for (int64_t row = 0; row < detailRows(screen, section); ++row) {
    const NSIndexPath path = NSIndexPath::indexPathForRow(row, section);
    // Each row is brought into view before its cell is read, as rows outside the visible part have
    // none. The table is left scrolled to the last row of the section.
    table.scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
    table.layoutIfNeeded();
    auto* cell = dynamic_cast<GroupDetailInfoMemberCell*>(table.cellForRowAtIndexPath(path));
    // A row without a member cell is listed as "?", so the following names keep their places and
    // the comparison shows where it went wrong.
    names.push_back(cell ? cell->nameLabel().text() : std::string("?"));
  }
  return names;
}

// Goes the user's way: swipe the row, tap its button, confirm. The point is the reload that
// follows, which has to move the person to the other section without leaving her in the first.
TEST_F(GroupInfoScreensTest, AMemberMadeOrUnmadeManagerByHerRowMovesToTheOtherSectionOnce) {
  const Json creator = {{"quit", 0}, {"dismiss", 1}, {"delMem", 1}, {"addManager", 1}, {"addMem", 1}};
  service.onJson(GroupAPI::kGetCircle, detailsReply(creator, true, {{"mem_count", 4}, {"createrId", "me"}}));
  // Two people in each section, so that a move in either direction leaves both non-empty.
  GroupRoles roles({{"u0", 5}, {"u1", 1}, {"u2", 0}, {"u3", 0}});
  roles.serve(service);
  auto screen = std::make_shared<GroupDetailInfoViewController>();
  screen->setGroupId("1006");
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return detailRows(*screen, 2) == 2 && !screen->members().isLoadingMembers(); }, 30));
  ASSERT_EQ(shownNames(*screen, 1), (std::vector<std::string>{"读者0", "读者1"}));

  // The cases run on the same screen and the second starts from the result of the first. After u2
  // has been promoted the managers are u0, u1 and u2; taking u1 back leaves u0 and u2, and u1
  // stands before u3 by id.
  const struct {
    const char* name;
    int64_t from, to;
    std::vector<std::string> managers, members;
  } cases[] = {
      {"读者2", 2, 1, {"读者0", "读者1", "读者2"}, {"读者3"}},  // made a manager
      {"读者1", 1, 2, {"读者0", "读者2"}, {"读者1", "读者3"}},  // no longer one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto names = shownNames(*screen, c.from);
    // If the name is not there, find returns the end and the row equals the number of names, which
    // the next check turns into a clear failure.
    const int64_t row = std::find(names.begin(), names.end(), c.name) - names.begin();
    ASSERT_LT(row, static_cast<int64_t>(names.size()));
    const NSIndexPath path = NSIndexPath::indexPathForRow(row, c.from);
    UITableView& table = screen->table()->tableView();
    // Listing the names has scrolled the table to the end of a section, so the row is brought back
    // before its cell is used.
    table.scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
    table.layoutIfNeeded();
    auto* cell = dynamic_cast<GroupDetailInfoMemberCell*>(table.cellForRowAtIndexPath(path));
    ASSERT_NE(cell, nullptr);
    // Moves the row's panel 120 points to the left, past the point where its buttons stay open.
    ui.drag(cell->contentPanel(), -120, 0, 0.15, 6);
    ui.advance(0.5);
    ASSERT_TRUE(cell->editStatus()) << "the swipe opens the row's buttons";
    const size_t changes = service.requestsTo(GroupAPI::kSetManager).size();
    ui.tap(cell->adminButton());
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    UIAlertView::visibleAlert()->tapButtonAtIndex(1);
    // Four conditions, because none is enough alone. The hint still shows the same text from the
    // first case during the second, so the new request has to be seen, and both the change and the
    // reload have to be over.
    ASSERT_TRUE(RunLoop::main().runUntil([&] {
      return service.requestsTo(GroupAPI::kSetManager).size() > changes && !screen->members().isChangingMembers() &&
             !screen->members().isLoadingMembers() && screen->hintBox().message() == "设置成功";
    }, 30));
    ui.advance(0.5);
    EXPECT_EQ(shownNames(*screen, 1), c.managers);
    EXPECT_EQ(shownNames(*screen, 2), c.members);
    // The members' header follows the move: one plain member after the promotion, two after it is
    // taken back.
    EXPECT_EQ(screen->members().membersHeaderText(), "成员（" + std::to_string(c.members.size()) + "人）");
  }
}

// The managers' list opened from the details' header: a member picked there from the
// member list becomes a manager, and back on the details she is listed once, among
// the managers.
TEST_F(GroupInfoScreensTest, AManagerAddedOnTheManagersListIsListedOnceAmongTheManagersBack) {
  // The managers' list and the member list have to be the real screens here, as the test works
  // with their rows.
  MemberListScreens::install();
  struct Makers {
    ~Makers() {
      ScreenMakers::removeMaker(SetManagerRequest::kScreen);
      ScreenMakers::removeMaker(GroupMemberListRequest::kScreen);
    }
  } makers;
  const Json creator = {{"quit", 0}, {"dismiss", 1}, {"delMem", 1}, {"addManager", 1}, {"addMem", 1}};
  service.onJson(GroupAPI::kGetCircle, detailsReply(creator, true, {{"mem_count", 4}, {"createrId", "me"}}));
  // The same four people as in the test before, kept by the service, so that three screens in turn
  // read one state.
  GroupRoles roles({{"u0", 5}, {"u1", 1}, {"u2", 0}, {"u3", 0}});
  roles.serve(service);
  auto screen = std::make_shared<GroupDetailInfoViewController>();
  screen->setGroupId("1006");
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return detailRows(*screen, 2) == 2 && !screen->members().isLoadingMembers(); }, 30));
  UITableView& table = screen->table()->tableView();
  auto header = screen->viewForHeaderInSection(table, 1);
  ASSERT_NE(header, nullptr);
  UIButton* managersButton = nullptr;
  // Goes through the header's children for its button, as the header offers no accessor for it.
  for (const auto& view : header->subviews())
    if (auto* button = dynamic_cast<UIButton*>(view.get())) managersButton = button;
  ASSERT_NE(managersButton, nullptr);
  managersButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui.advance(0.5);
  // The stack owns the screen, and this pointer is used again below to recognise the return to it.
  auto* managers = dynamic_cast<SetManagerViewController*>(nav->topViewController());
  ASSERT_NE(managers, nullptr) << "the managers' list";

  ui.tap(managers->addButton());
  ui.advance(0.5);
  auto* picker = dynamic_cast<GroupMemberListViewController*>(nav->topViewController());
  ASSERT_NE(picker, nullptr) << "the member list to pick from";
  // Two rows, because the list to pick from leaves out the creator and the existing manager.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !picker->isLoading() && picker->table().tableView().numberOfRowsInSection(0) == 2; }, 30));
  GroupDetailInfoMemberCell* pick = nullptr;
  for (int64_t row = 0; row < 2; ++row) {
    // The person is found by the name her cell shows and not by a fixed index.
    auto* cell = dynamic_cast<GroupDetailInfoMemberCell*>(
        picker->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    if (cell && cell->nameLabel().text() == "读者2") pick = cell;
  }
  ASSERT_NE(pick, nullptr);
  ui.tap(pick->contentPanel());
  // The pick sends one request, closes the member list and reloads the managers' list to three
  // rows. Waiting for all three keeps the next step from starting on a half-finished return.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return service.requestsTo(GroupAPI::kSetManager).size() == 1 && nav->topViewController() == managers &&
           managers->table().tableView().numberOfRowsInSection(0) == 3;
  }, 30));
  EXPECT_EQ(service.lastRequest(GroupAPI::kSetManager).queryValue("uids"), "u2");

  // Returning to the details makes them load the members again by themselves: three rows appear
  // among the managers without any further action here.
  nav->popViewControllerAnimated(false);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return detailRows(*screen, 1) == 3 && !screen->members().isLoadingMembers(); }, 30));
  EXPECT_EQ(shownNames(*screen, 1), (std::vector<std::string>{"读者0", "读者1", "读者2"}));
  EXPECT_EQ(shownNames(*screen, 2), (std::vector<std::string>{"读者3"}));
}

// A long list: the first look, then both pages; a member of either page made a
// manager is listed once, among the managers, when the pages have come again.
TEST_F(GroupInfoScreensTest, InALongListAMemberMadeManagerIsListedOnceAmongTheManagers) {
  const Json creator = {{"quit", 0}, {"dismiss", 1}, {"delMem", 1}, {"addManager", 1}, {"addMem", 1}};
  std::map<std::string, int> people{{"u00", 5}, {"u01", 1}};
  // Ids are padded to two digits, "u02" to "u24", so that the text order of the map equals the
  // number order and the page borders are known. Together with the first two there are 25 people
  // on two pages.
  for (int i = 2; i < 25; ++i) people[(i < 10 ? "u0" : "u") + std::to_string(i)] = 0;
  service.onJson(GroupAPI::kGetCircle, detailsReply(creator, true, {{"mem_count", 25}, {"createrId", "me"}}));
  GroupRoles roles(people);
  roles.serve(service);
  auto screen = std::make_shared<GroupDetailInfoViewController>();
  screen->setGroupId("1006");
  open(screen);
  // Covers both kinds of running work, since a change of rank is followed by a reload.
  const auto settled = [&] { return !screen->members().isLoadingMembers() && !screen->members().isChangingMembers(); };
  // Starts from the first look: u00 and u01 in the managers' section and five plain members, u02
  // to u06.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return detailRows(*screen, 2) == 5 && settled(); }, 30));
  // The swipe, the button and the confirmation as one step. An ASSERT inside leaves the lambda and
  // not the test, so the failure is recorded and the checks after the call still run.
  const auto makeManager = [&](const std::string& name) {
    const auto names = shownNames(*screen, 2);
    const int64_t row = std::find(names.begin(), names.end(), name) - names.begin();
    ASSERT_LT(row, static_cast<int64_t>(names.size())) << name;
    const NSIndexPath path = NSIndexPath::indexPathForRow(row, 2);
    UITableView& table = screen->table()->tableView();
    table.scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
    table.layoutIfNeeded();
    auto* cell = dynamic_cast<GroupDetailInfoMemberCell*>(table.cellForRowAtIndexPath(path));
    ASSERT_NE(cell, nullptr);
    ui.drag(cell->contentPanel(), -120, 0, 0.15, 6);
    ui.advance(0.5);
    const size_t changes = service.requestsTo(GroupAPI::kSetManager).size();
    ui.tap(cell->adminButton());
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    UIAlertView::visibleAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return service.requestsTo(GroupAPI::kSetManager).size() > changes && settled(); }, 30));
    ui.advance(0.5);
  };
  // One tap on the strip and the wait for the page it asks for. The number of requests is taken
  // first, as nothing is loading before the tap either.
  const auto expand = [&] {
    const size_t pages = service.requestsTo(GroupAPI::kCircleMems).size();
    ASSERT_NE(screen->members().expandButton(), nullptr);
    tapExpandStrip(*screen);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return service.requestsTo(GroupAPI::kCircleMems).size() > pages && settled(); }, 30));
  };
  // Looks for the person in both sections: a doubled entry can come from the reload adding to the
  // managers, or from a plain member's row that was not removed.
  const auto once = [&](const std::string& name) {
    auto managers = shownNames(*screen, 1), members = shownNames(*screen, 2);
    const auto count = [&](const std::vector<std::string>& names) { return std::count(names.begin(), names.end(), name); };
    EXPECT_EQ(count(managers), 1) << name << " among the managers";
    EXPECT_EQ(count(members), 0) << name << " no longer a plain member";
  };

  // "读者04" is among the five members of the first look, so she can be promoted before the list is
  // expanded.
  makeManager("读者04");
  once("读者04");
  EXPECT_EQ(shownNames(*screen, 1), (std::vector<std::string>{"读者00", "读者01", "读者04"}));
  EXPECT_EQ(detailRows(*screen, 2), 5) << "still the first look";
  // The first tap completes page 1 and the second brings page 2, which holds the remaining five
  // people.
  expand();
  expand();
  EXPECT_EQ(detailRows(*screen, 1) + detailRows(*screen, 2), 25);
  // This person is from the second page, so after the reload of page 1 her new role is not yet
  // among the loaded people.
  makeManager("读者21");
  // How many pages are loaded after the change is left open: the strip is tapped until all 25
  // people are there, three times at the most.
  for (int step = 0; step < 3 && detailRows(*screen, 1) + detailRows(*screen, 2) < 25; ++step) expand();
  once("读者04");
  once("读者21");
  // The sum alone would hide a duplicate that makes up for a missing person, which is why both
  // names were counted before it.
  EXPECT_EQ(detailRows(*screen, 1) + detailRows(*screen, 2), 25) << "each member once";
}

// The pages a tap here opens are the real ones: the group's page by its id and a
// member's personal page, each showing what it was opened for.
TEST_F(GroupInfoScreensTest, ANewGroupsDoneShowsItsPageAndAMembersRowShowsHerPage) {
  EnterSectionViewController::install();
  PersonalPageScreens::install();
  struct Makers {
    ~Makers() {
      ScreenMakers::removeMaker(ScreenMakers::kEnterSection);
      ScreenMakers::removeMaker(UserInforViewController::kScreen);
    }
  } makers;
  const Json creator = {{"quit", 0}, {"dismiss", 1}, {"delMem", 1}, {"addManager", 1}, {"addMem", 1}};
  service.onJson(GroupAPI::kGetCircle, detailsReply(creator, true, {{"mem_count", 4}, {"createrId", "me"}}));
  GroupRoles roles({{"u0", 5}, {"u1", 1}, {"u2", 0}, {"u3", 0}});
  roles.serve(service);
  service.onJson(GroupAPI::kGetTopTopicList, {{"result", 1}, {"data", {{"allCount", 0}, {"list", Json::array()}}}});
  // One topic under a known title, by which the group's page is recognised later on.
  service.onJson(GroupAPI::kGetTopicList,
                 {{"result", 1},
                  {"data", {{"allCount", 1},
                            {"list", Json::array({{{"id", "t1"}, {"createrId", "u2"}, {"createrName", "读者2"},
                                                   {"title", "期末复习安排"}, {"content", "第一周复习前四章"},
                                                   {"create_time", "1766000000000"}, {"top", 0}}})}}}});
  service.onJson("/apis/user/getUser",
                 {{"result", true}, {"msg", {{"uid", "u2"}, {"puid", "p-u2"}, {"name", "读者2"}, {"fid", "9"}}}});

  // A member's row: her personal page, with her name.
  auto details = std::make_shared<GroupDetailInfoViewController>();
  details->setGroupId("1006");
  open(details);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return detailRows(*details, 2) == 2 && !details->members().isLoadingMembers(); }, 30));
  UITableView& table = details->table()->tableView();
  // Section 2 begins with u2, the first person without rank.
  const NSIndexPath path = NSIndexPath::indexPathForRow(0, 2);
  table.scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
  table.layoutIfNeeded();
  auto* cell = dynamic_cast<GroupDetailInfoMemberCell*>(table.cellForRowAtIndexPath(path));
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->nameLabel().text(), "读者2");
  // The panel covers the cell, so it is the view that takes the tap on a member's row.
  ui.tap(cell->contentPanel());
  ui.advance(0.5);
  auto* person = dynamic_cast<UserInforViewController*>(nav->topViewController());
  ASSERT_NE(person, nullptr) << "the member's personal page";
  // Waits for the person's data and for the table to be shown, as the name label is filled from
  // the reply.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return person->userInfo && !person->tableView()->isHidden(); }, 30));
  EXPECT_EQ(service.lastRequest("/apis/user/getUser").queryValue("uid"), "u2");
  EXPECT_EQ(person->rows().nameLabel()->text(), "读者2");
  // Either no button was made or it is hidden; both count as not being able to edit this person.
  EXPECT_TRUE(person->bars().editButton() == nullptr || person->bars().editButton()->isHidden())
      << "another person's page has no edit button";

  // A new group's "确定": the group's page in its place, with its name and its topics.
  auto created = std::make_shared<CreateGroupDetailViewController>(0);
  created->setGroupId("1006");
  open(created);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return created->groupInfo() != nullptr; }, 30));
  // The group's page takes the place of this screen, so the page found on top is the one that a
  // new group leads to.
  ui.tap(*created->doneButton());
  ui.advance(0.5);
  auto* page = dynamic_cast<EnterSectionViewController*>(nav->topViewController());
  ASSERT_NE(page, nullptr) << "the group's page";
  // The list is filled before the loading ends, so both are awaited before the rows are counted.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page->lists().topicList().size() == 1u && !page->isBusy(); }, 30));
  EXPECT_EQ(service.lastRequest(GroupAPI::kGetCircle).queryValue("circleId"), "1006");
  EXPECT_EQ(page->titleBar().title(), "高等数学答疑");
  EXPECT_EQ(page->lists().topicList()[0]->title, "期末复习安排");
  ASSERT_GE(page->numberOfRowsInSection(page->table().tableView(), 1), 1) << "the topic's row";
}

// One method serves both directions: for a stranger it asks the service to add the person, for a
// friend it first asks the user whether to remove her. The recorded states show that a notice goes
// out for a completed change alone.
TEST_F(GroupInfoScreensTest, FriendActionsFromTheMemberRows) {
  service.onJson(GroupAPI::kGetCircle, detailsReply(Json{{"quit", 1}}, true, {{"mem_count", 4}}));
  // Nobody has rank here, so u0 to u3 are all in section 2 and the row number equals the number in
  // the id.
  serveDetailMembers(service, 4, 0);
  service.onJson(GroupAPI::kFriendIds, {{"result", true}, {"msg", {"u2"}}});
  auto screen = std::make_shared<GroupDetailInfoViewController>();
  screen->setGroupId("1006");
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return detailRows(*screen, 2) == 4 && !screen->members().isLoadingMembers(); }, 30));
  // The right to quit gives no power over others, hence level 0; the creator in the test of the
  // member actions has level 2.
  EXPECT_EQ(screen->members().OPLevelForUser(), 0);
  std::vector<int64_t> states;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      GroupDetailMembers::kFriendChangedNotice, nullptr,
      [&](const NSNotification& note) { states.push_back(DictionaryValues::integer(note.userInfo, "state")); });
  const NSIndexPath first = NSIndexPath::indexPathForRow(0, 2);

  // The person asks for validation: the validation screen, nothing else.
  service.onJson("/apis/friend/needValidate", {{"result", 2}, {"data", {{"friendid", 61}}}});
  screen->members().didAddFriendClickedWithIndexPath(first);
  // Result 2 opens another screen instead of changing the friendship. Neither the mark nor a
  // notice may come before the person has agreed.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return nav->topViewController() != screen.get(); }, 30));
  EXPECT_TRUE(states.empty());
  EXPECT_FALSE(screen->members().membersData()[0]->attentioned);
  nav->popViewControllerAnimated(false);

  // Added at once: marked, announced with state 1.
  service.onJson("/apis/friend/needValidate", {{"result", 1}, {"msg", "添加成功"}});
  // The same row is asked again with another answer, which shows that the first attempt left
  // nothing blocked.
  screen->members().didAddFriendClickedWithIndexPath(first);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !states.empty(); }, 30));
  EXPECT_TRUE(screen->members().membersData()[0]->attentioned);
  EXPECT_EQ(screen->hintBox().message(), "添加成功");

  // Removing a friend asks first; state 0 follows.
  service.onJson("/apis/friend/cancelUserFriend", {{"result", 1}, {"msg", "已删除"}});
  ui.advance(0.5);
  // Row 2 is u2, who was marked as a friend from the list of ids, so the question comes up before
  // any request.
  screen->members().didAddFriendClickedWithIndexPath(NSIndexPath::indexPathForRow(2, 2));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), GroupMemberQuestions::kRemoveFriendQuestion);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  // Counts the notices of both changes. The first entry is from the friend added above.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return states.size() == 2; }, 30));
  EXPECT_EQ(states, (std::vector<int64_t>{1, 0}));
  EXPECT_FALSE(screen->members().membersData()[2]->attentioned);
  NSNotificationCenter::defaultCenter().removeObserver(token);
  ui.advance(0.5);  // the question's fade-out ends with the test
}

// ---- the older group information screen ----

namespace {

// The rights object an opener hands over, {"groupAuth": {...}}.
std::shared_ptr<UserAuthority> olderRights(const Json& groupAuth) {
  return UserAuthority::configUserAuthority(Json{{"groupAuth", groupAuth}});
}

// A section that does not exist gives an empty list, so a screen without rows fails the comparison
// and does not read past the end.
std::vector<int64_t> olderTags(const GroupInfoViewController& screen, size_t section) {
  std::vector<int64_t> tags;
  if (section < screen.sections().size())
    for (const auto& row : screen.sections()[section]) tags.push_back(row->tag);
  return tags;
}

}  // namespace

// The rights handed over by the opener decide the rows, while the service's reply gives the
// counts, the dates and whether the user has joined. The reply's own rights are left empty in
// order to show that they play no part.
TEST_F(GroupInfoScreensTest, TheOlderScreenBuildsItsRowsFromTheOpenersRightsAndRowsOfFourManagers) {
  const Json editor = {{"modifyName", 1}, {"showBarcode", 1}, {"quit", 1}};
  struct Case {
    const char* name;
    Json rights;
    bool joined;
    int managers;  // after the creator, who counts as one
    int64_t createTime;
    std::vector<int64_t> first, second;
    size_t avatarRows;
    const char* footer;  // the footer button's title, "" for none
  };
  // "editor outside" may rename, but has not joined, so the logo and verification rows are
  // missing. Its four managers and the creator make five people and need two avatar rows; in the
  // other cases one row is enough.
  const Case cases[] = {
      {"member without rights", Json{{"quit", 1}}, true, -1, 0, {1, 4, 5}, {6}, 1, "退出小组"},
      {"joined editor", editor, true, 2, 1766102400000, {1, 2, 3, 4, 5}, {6, 7}, 1, "退出小组"},
      {"editor outside", editor, false, 4, 0, {1, 3, 4, 5}, {6}, 2, ""},
      {"dismisser", Json{{"dismiss", 1}, {"modifyName", 1}}, true, 1, 0, {1, 2, 4, 5}, {6, 7}, 1, "解散小组"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rights in this reply are an empty object. Rows such as the logo can come only from the
    // object set on the screen below.
    service.onJson(GroupAPI::kGetCircle, detailsReply(Json::object(), c.joined,
                                                      {{"mem_count", 12}, {"topic_Count", 7}, {"createTime", c.createTime}}));
    // managers -1: nobody of rank, else the creator and `managers` managers.
    serveDetailMembers(service, 12, c.managers < 0 ? 0 : c.managers);
    auto screen = std::make_shared<GroupInfoViewController>();
    screen->setGroupId("1006");
    screen->setUserAuth(olderRights(c.rights));
    open(screen);
    // The table stays hidden until there is something to show, so its appearing marks the end of
    // the first load.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->table()->isHidden(); }, 30));
    EXPECT_EQ(olderTags(*screen, 0), c.first);
    EXPECT_EQ(olderTags(*screen, 1), c.second);
    // The title and the all-members row frame the avatar rows, hence the two extra rows.
    const auto third = olderTags(*screen, 2);
    ASSERT_EQ(third.size(), c.avatarRows + 2);
    EXPECT_EQ(third.front(), GroupInfoRows::kManagersTag);
    EXPECT_EQ(third.back(), GroupInfoRows::kAllMembersTag);
    EXPECT_EQ(screen->rowWithTag(GroupInfoRows::kAllMembersTag)->subTitle, "12");
    EXPECT_EQ(screen->rowWithTag(GroupInfoRows::kTopicsTag)->subTitle, "7个");
    EXPECT_EQ(screen->rowWithTag(GroupInfoRows::kCreatedTag)->subTitle,
              c.createTime == 0 ? "" : BaseApi::getDateTimeWithTimeStr(Json("1766102400000"), "yyyy-MM-dd"));
    // The second section has two rows only when the verification row is there, so its length in
    // the table above tells the joined editors from the rest.
    const bool editorJoined = c.second.size() == 2;
    EXPECT_EQ(screen->rowWithTag(GroupInfoRows::kNameTag)->canClick, editorJoined);
    EXPECT_EQ(screen->rowWithTag(GroupInfoRows::kReminderTag)->bottomLineMarginX, editorJoined ? 10 : 0)
        << "the reminder runs full width when it ends its section";
    // Avatar rows: every one but the last without a bottom line; never an add slot.
    const auto& avatars = screen->sections()[2];
    // Adds up the people over the avatar rows, leaving out the first and the last row of the
    // section. The sum has to match the creator plus the managers, so nobody is dropped where a
    // new row begins.
    size_t held = 0;
    for (size_t r = 1; r + 1 < avatars.size(); ++r) {
      EXPECT_EQ(avatars[r]->bottomLineHidden, r + 2 < avatars.size());
      EXPECT_FALSE(avatars[r]->canAddManager);
      held += avatars[r]->members.size();
    }
    EXPECT_EQ(held, c.managers < 0 ? 0u : static_cast<size_t>(c.managers + 1));
    // The record's number of managers is counted from the loaded people and includes the creator.
    EXPECT_EQ(screen->groupInfo()->groupManagerCount, static_cast<int64_t>(held));
    UITableView& table = screen->table()->tableView();
    // Row 1 follows the title and is the first avatar row; it exists in all cases, if need be
    // empty.
    const CGFloat avatarHeight = screen->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 2));
    if (held == 0) {
      // An empty row is lower than one with avatars and names, and its height depends on the
      // device.
      EXPECT_EQ(avatarHeight, Device::isIphone6OrLater() ? 68 : 58);
      auto* cell = dynamic_cast<GroupInfoTableCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 2)));
      ASSERT_NE(cell, nullptr);
      EXPECT_FALSE(cell->emptyLabel().isHidden()) << GroupInfoTableCell::kNoManagerText;
    } else {
      EXPECT_GT(avatarHeight, 76);
    }
    EXPECT_EQ(screen->heightForHeaderInSection(table, 0), 0);
    // A missing button is compared as an empty title, which lets one line cover users with and
    // without a way to leave.
    EXPECT_EQ(screen->leaveButton() ? screen->leaveButton()->currentTitle() : "", c.footer);
    // The footer takes its 160 points only when it holds the button.
    EXPECT_EQ(table.tableFooterView()->frame().size.height, std::string(c.footer).empty() ? 0 : 160);
    EXPECT_TRUE(screen->joinButton().isHidden()) << "nobody here may join";
    if (std::string(c.name) == "joined editor") {
      EXPECT_TRUE(ui.screenshot(screenshotPath("group-info-older.png", "qm-group-shots")));
    }
    if (c.avatarRows == 2) {
      // A tap on the fifth manager (second row, first slot) opens that person's page.
      RecordingScreenStub::clearRecords();
      // The row and the slot together give the person: (2 - 1) * 4 + 0 = 4, so u4. Counting from
      // the slot alone would open the creator's page.
      screen->didGroupInfoCellSelectedSubItem(0, NSIndexPath::indexPathForRow(2, 2), false);
      screen->didGroupInfoCellSelectedSubItem(1, NSIndexPath::indexPathForRow(2, 2), true);  // editing: nothing
      // One page for two taps, as the second was made with the editing flag set.
      ASSERT_EQ(RecordingScreenStub::madeStubs().size(), 1u);
      EXPECT_EQ(RecordingScreenStub::madeStubs()[0].arguments["userUUID"], "u4");
      nav->popViewControllerAnimated(false);
    }
  }

  // The reminder is the device's: switching it off mutes the group and sends nothing.
  service.onJson(GroupAPI::kGetCircle, detailsReply(Json::object(), true));
  serveDetailMembers(service, 3, 0);
  auto screen = std::make_shared<GroupInfoViewController>();
  screen->setGroupId("1006");
  // The right to join is given to someone who has joined already, so that the hidden button at the
  // end is due to the membership.
  screen->setUserAuth(olderRights(Json{{"join", 1}}));
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->table()->isHidden(); }, 30));
  // Forgets the requests of the opening, so the check for an empty list below speaks of the switch
  // alone.
  service.clearRequests();
  // The reminder is the first row of the second section.
  auto* cell = dynamic_cast<GroupInfoTableCell*>(
      screen->table()->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->switchView().isOn());
  flip(cell->switchView());
  // Read from the store and not from the record, because the setting has to outlast the screen.
  EXPECT_TRUE(store.getGroupInfoRedDotIgnoreState(*screen->groupInfo()));
  EXPECT_TRUE(service.requests().empty());
  EXPECT_TRUE(screen->joinButton().isHidden()) << "already joined";
}

// The screen loads the group and its members separately, so one may fail without the other. The
// notices then show what leads to a reload and that the page number and the rows survive bad
// answers.
TEST_F(GroupInfoScreensTest, TheOlderScreensMemberPagesFailWithoutLossAndReloadOnTheirNotices) {
  // The first member page fails: the rows of the group show, nothing is said, and
  // the page number has not moved.
  int failPage = 1;
  service.onJson(GroupAPI::kGetCircle, detailsReply(Json::object(), true, {{"mem_count", 3}}));
  // One manager besides the creator among three people, and a first page that fails until the
  // variable is changed.
  serveDetailMembers(service, 3, 1, &failPage);
  auto screen = std::make_shared<GroupInfoViewController>();
  screen->setGroupId("1006");
  screen->setUserAuth(olderRights(Json{{"quit", 1}}));
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->table()->isHidden(); }, 30));
  // The page stays due: the next load asks for page 1 again and does not go on to page 2.
  EXPECT_EQ(screen->nextPage(), 1);
  EXPECT_TRUE(screen->members().empty());
  // The title, the empty avatar row and the all-members row. The section keeps its form even
  // without a single loaded member.
  EXPECT_EQ(olderTags(*screen, 2).size(), 3u) << "one empty avatar row";
  EXPECT_TRUE(screen->hintBox().message().empty());

  // The invite screen's notice: the count row at once, and the single page asked again.
  failPage = 0;
  // The notice names its group as a text id and brings the new count with it, so the row can
  // change before any request.
  NSNotificationCenter::defaultCenter().postNotificationName("InviteGroupMemberFinished", nullptr,
                                                             Json{{"groupId", "1006"}, {"groupMemberCount", 5}});
  // Checked without waiting in between: the count is taken from the notice itself, and the members
  // follow through the service.
  EXPECT_EQ(screen->rowWithTag(GroupInfoRows::kAllMembersTag)->subTitle, "5");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->members().size() == 3 && !screen->isLoadingMembers(); }, 30));
  EXPECT_EQ(service.lastRequest(GroupAPI::kCircleMems).queryValue("page"), "1");
  // The creator and one manager, counted once the page has arrived.
  EXPECT_EQ(screen->groupInfo()->groupManagerCount, 2);
  // Another group's notice changes nothing.
  NSNotificationCenter::defaultCenter().postNotificationName("InviteGroupMemberFinished", nullptr,
                                                             Json{{"groupId", "9"}, {"groupMemberCount", 50}});
  // The id in the notice is compared with the screen's own group; without that the count of 50
  // would show up here.
  EXPECT_EQ(screen->rowWithTag(GroupInfoRows::kAllMembersTag)->subTitle, "5");

  // A manager change elsewhere reloads page 1; a page without its list keeps the table.
  const size_t asked = service.requestsTo(GroupAPI::kCircleMems).size();
  // The page count is a word and the list is missing. Both have to be taken without an exception,
  // and the loading state has to end.
  service.onJson(GroupAPI::kCircleMems, Json{{"result", 1}, {"data", {{"pageCount", "many"}}}});
  NSNotificationCenter::defaultCenter().postNotificationName("SetGroupManagerTypeSuccessFinished", nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return service.requestsTo(GroupAPI::kCircleMems).size() > asked && !screen->isLoadingMembers(); }, 30));
  EXPECT_FALSE(screen->table()->isHidden());
  EXPECT_EQ(olderTags(*screen, 2).size(), 3u);

  // Coming back from the QR code loads the group again and its first page.
  serveDetailMembers(service, 3, 1);
  // Counted so that exactly one new load of the group can be shown, not a series of them.
  const size_t loads = service.requestsTo(GroupAPI::kGetCircle).size();
  NSNotificationCenter::defaultCenter().postNotificationName("qrcodeViewBackToGroupInfoVC", nullptr);
  // Waits for three members again, as the answer without a list has brought none.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->members().size() == 3 && !screen->isLoadingMembers(); }, 30));
  EXPECT_EQ(service.requestsTo(GroupAPI::kGetCircle).size(), loads + 1);

  // The group itself does not come: its "errorMsg" and the reload view.
  service.onJson(GroupAPI::kGetCircle, Json{{"result", 0}, {"errorMsg", "小组不存在"}});
  auto missing = std::make_shared<GroupInfoViewController>();
  missing->setGroupId("404");
  open(missing);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !missing->reloadView().isHidden(); }, 30));
  // The text of this refusal is under "errorMsg" and still reaches the user.
  EXPECT_EQ(missing->hintBox().message(), "小组不存在");
  // Without a group there are no rows at all, and the reload view stands in place of the table.
  EXPECT_TRUE(missing->sections().empty());
}

// The screen sends a request when the chosen state differs from the one in force, and not for a
// cancel or for the same option again. The second half changes managers through the pick from the
// member list and compares three outcomes.
TEST_F(GroupInfoScreensTest, TheOlderScreensVerificationAndManagerRequestsSendOnlyRealChanges) {
  // The creator (by the loaded group) with the rename right from the opener.
  service.onJson(GroupAPI::kGetCircle,
                 detailsReply(Json::object(), true, {{"createrId", "me"}, {"isCheck", "0"}, {"mem_count", 3}}));
  serveDetailMembers(service, 3, 0);
  auto screen = std::make_shared<GroupInfoViewController>();
  screen->setGroupId("1006");
  screen->setUserAuth(olderRights(Json{{"modifyName", 1}}));
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->table()->isHidden(); }, 30));
  // The signed-in user is "me", the creator in the reply, which makes her a manager although the
  // member pages give nobody a rank.
  ASSERT_TRUE(screen->isManager());
  // The verification row follows the reminder in the second section.
  const NSIndexPath verifyRow = NSIndexPath::indexPathForRow(1, 1);
  UITableView& table = screen->table()->tableView();

  struct Case {
    int64_t answer;
    const char* sent;  // "" for no request
  };
  // The state in force and a cancel send nothing; the other option sends its value.
  for (const Case& c : {Case{0, ""}, Case{std::numeric_limits<int64_t>::max(), ""}, Case{1, "1"}}) {
    SCOPED_TRACE(c.answer);
    // The number before this case; for a request that must not happen it has to be the same
    // afterwards.
    const size_t before = service.requestsTo(GroupAPI::kUpdateCircle).size();
    service.onJson(GroupAPI::kUpdateCircle, accepted("设置成功"));
    // Opens the sheet anew in each round, because an answered one is finished.
    screen->didSelectRowAtIndexPath(table, verifyRow);
    ASSERT_NE(screen->verifySheet(), nullptr);
    // Hands the answer to the delegate method directly. The largest value is the one a real sheet
    // reports for its cancel button.
    screen->dismissCheckedActionSheetView(*screen->verifySheet(), c.answer);
    if (std::string(c.sent).empty()) {
      // There is no event to wait for when nothing is to be sent, so a short time has to pass in
      // which a wrong request would show.
      ui.advance(0.2);
      EXPECT_EQ(service.requestsTo(GroupAPI::kUpdateCircle).size(), before);
      continue;
    }
    // The state is kept as text in the record and changes when the service has accepted, so it can
    // be compared with the value that was sent.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->groupInfo()->groupType == c.sent; }, 30));
    EXPECT_EQ(lastValue(GroupAPI::kUpdateCircle, "check"), c.sent);
    EXPECT_EQ(screen->rowWithTag(GroupInfoRows::kVerifyTag)->subTitle, GroupInfoRows::kVerifyOn);
    EXPECT_EQ(screen->hintBox().message(), "设置成功");
  }
  // No answer at all: the parse text, and the state stays.
  FakeService::Answer broken;
  // An answer with an error status and no body. It is used again below for the managers.
  broken.status = 500;
  service.on(GroupAPI::kUpdateCircle, broken);
  screen->didSelectRowAtIndexPath(table, verifyRow);
  // Option 0 was the state in force in the loop, but the state is "1" by now, so the same answer
  // is a real change and a request goes out.
  screen->dismissCheckedActionSheetView(*screen->verifySheet(), 0);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->hintBox().message() == GroupInfoScreen::kNoReplyText; }, 30));
  EXPECT_EQ(screen->groupInfo()->groupType, "1");

  // The member list's pick makes a manager: page 1 again and the reply's text; a
  // refusal shows "errorMsg"; no answer the parse text.
  const size_t pages = service.requestsTo(GroupAPI::kCircleMems).size();
  service.onJson(GroupAPI::kSetManager, accepted("设置成功"));
  // Index 1 of the loaded members is u1, and picking someone means making that person a manager,
  // so "1" is sent.
  screen->didGroupMemberListSelected(screen->members()[1]);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return service.requestsTo(GroupAPI::kCircleMems).size() > pages && !screen->isLoadingMembers(); }, 30));
  EXPECT_EQ(service.lastRequest(GroupAPI::kSetManager).queryValue("uids"), "u1");
  EXPECT_EQ(service.lastRequest(GroupAPI::kSetManager).queryValue("manager"), "1");
  EXPECT_EQ(service.lastRequest(GroupAPI::kCircleMems).queryValue("page"), "1");
  service.onJson(GroupAPI::kSetManager, Json{{"result", 0}, {"errorMsg", "管理员已满"}});
  screen->didGroupMemberListSelected(screen->members()[2]);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->hintBox().message() == "管理员已满"; }, 30));
  // After a refusal the screen has to take input again; a lock left in place would make the next
  // pick impossible.
  EXPECT_FALSE(screen->isChanging());
  EXPECT_TRUE(screen->table()->isUserInteractionEnabled());
  service.on(GroupAPI::kSetManager, broken);
  // The same person is picked again after the refusal, now with no usable answer from the service.
  screen->didGroupMemberListSelected(screen->members()[2]);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->hintBox().message() == GroupInfoScreen::kNoReplyText; }, 30));

  // The all-members row opens the list with the rights of a joined manager.
  screen->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(2, 2));
  ui.advance(0.5);
  ASSERT_NE(nav->topViewController(), screen.get());
  // The member list or its stand-in, whichever the registry holds.
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), GroupMemberListRequest::kScreen);
  const Json list = ScreenMakers::argumentsOf(*nav->topViewController());
  EXPECT_EQ(list["groupID"], "1006");
  // Setting managers follows from being the creator, while removing members would need a right
  // from the opener, which was not given.
  EXPECT_EQ(list["canSetAdmin"], true);
  EXPECT_EQ(list["canDeleteMember"], false) << "no expel right from the opener";
  nav->popViewControllerAnimated(false);

  // Without the manager right the verification row does nothing.
  service.onJson(GroupAPI::kGetCircle, detailsReply(Json::object(), true, {{"createrId", "u0"}}));
  // The same right from the opener, but another creator in the reply. She sees the verification
  // row as an editor and still may not open the sheet.
  auto editor = std::make_shared<GroupInfoViewController>();
  editor->setGroupId("1006");
  editor->setUserAuth(olderRights(Json{{"modifyName", 1}}));
  open(editor);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !editor->table()->isHidden(); }, 30));
  editor->didSelectRowAtIndexPath(editor->table()->tableView(), verifyRow);
  EXPECT_EQ(editor->verifySheet(), nullptr);
}

// Runs the leave button with different numbers of screens below and with a refusal. It settles
// where the user ends up, which notice goes out and which controls return.
TEST_F(GroupInfoScreensTest, TheOlderScreenQuitsOrDismissesAndLeavesPastItsOpener) {
  struct Case {
    const char* name;
    Json rights;
    const char* path;
    Json reply;
    size_t stack;         // screens below this one
    bool left;
    const char* hint;
  };
  // The refused case gives both "msg" and "errorMsg", to fix which of the two this request shows.
  // The stacks of three, two and one screens try out the way back.
  const Case cases[] = {
      {"refused quit shows msg", Json{{"quit", 1}}, GroupAPI::kQuitCircle,
       Json{{"result", 0}, {"msg", "创建者不能退出"}, {"errorMsg", "别的"}}, 2, false, "创建者不能退出"},
      {"quit", Json{{"quit", 1}}, GroupAPI::kQuitCircle, accepted("退出成功"), 3, true, "退出成功"},
      {"quit with two screens", Json{{"quit", 1}}, GroupAPI::kQuitCircle, accepted("退出成功"), 1, true, "退出成功"},
      {"dismiss", Json{{"dismiss", 1}}, GroupAPI::kDisCircle, accepted("解散成功"), 2, true, "解散成功"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.onJson(GroupAPI::kGetCircle, detailsReply(Json::object(), true));
    serveDetailMembers(service, 2, 0);
    service.onJson(c.path, c.reply);
    auto screen = std::make_shared<GroupInfoViewController>();
    screen->setGroupId("1006");
    screen->setUserAuth(olderRights(c.rights));
    // The stack is built here and not by the fixture's helper, because its depth differs from case
    // to case.
    nav = std::make_shared<UINavigationController>();
    for (size_t i = 0; i < c.stack; ++i) nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(screen, false);
    ui.advance(0.5);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->table()->isHidden(); }, 30));
    const bool dismiss = std::string(c.name) == "dismiss";
    int escaped = 0;
    // Counts the notice that the user has left the group. It is registered before the button is
    // tapped and removed before the count is judged.
    auto token = NSNotificationCenter::defaultCenter().addObserverForName(
        GroupInfoViewController::kEscapeNotification, nullptr, [&](const NSNotification&) { ++escaped; });
    ASSERT_NE(screen->leaveButton(), nullptr);
    ui.tap(*screen->leaveButton());
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    EXPECT_EQ(UIAlertView::visibleAlert()->message(),
              dismiss ? GroupInfoOptionViewController::kDismissQuestion : GroupInfoOptionViewController::kQuitQuestion);
    UIAlertView::visibleAlert()->tapButtonAtIndex(1);
    // The end of the change comes with the reply; the way back starts later, after the delay, so
    // the hint can still be read here.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isChanging(); }, 30));
    EXPECT_EQ(screen->hintBox().message(), c.hint);
    ui.advance(GroupInfoViewController::kLeaveDelay + 0.5);
    NSNotificationCenter::defaultCenter().removeObserver(token);
    // A success takes away this screen and its opener: three screens below leave two, two leave
    // one. With one below there is no screen under the opener, so the root stays.
    if (!c.left) {
      EXPECT_EQ(nav->topViewController(), screen.get());
      EXPECT_TRUE(screen->table()->isUserInteractionEnabled()) << "the controls come back";
      EXPECT_TRUE(screen->groupInfo()->hasJoin);
      continue;
    }
    // Back to the screen under the opener; with fewer than three screens, the root.
    EXPECT_EQ(nav->viewControllers().size(), c.stack >= 2 ? c.stack - 1 : 1u);
    EXPECT_EQ(escaped, dismiss ? 0 : 1) << "dismissing posts nothing";
    // After quitting the screen object is still held by the test, so its state can be read
    // although it has left the stack. The record says not joined, and the buttons have changed
    // places.
    if (!dismiss) {
      EXPECT_FALSE(screen->groupInfo()->hasJoin);
      EXPECT_TRUE(screen->leaveButton()->isHidden());
      EXPECT_FALSE(screen->joinButton().isHidden()) << "the join button takes the footer's place";
    }
  }
}

// Takes the logo from the camera to the service: an upload that hangs, then one that is accepted,
// one that is refused, and a camera the user has not allowed. The hanging upload is what makes the
// progress panel stand still long enough to be examined.
TEST_F(GroupInfoScreensTest, TheOlderScreensLogoGoesUpWithItsProgressAlsoWhenTheAlbumRefusesTheShot) {
  service.onJson(GroupAPI::kGetCircle, detailsReply(Json::object(), true, {{"createrId", "u0"}}));
  serveDetailMembers(service, 3, 1);
  FakeService::Answer stalled;
  // The service takes in the request but does not answer, so the upload stays under way until the
  // test sends another one.
  stalled.stall = true;
  service.on(GroupAPI::kUploadCircleLogo, stalled);
  // The process id in the name keeps test runs at the same time from writing to and removing each
  // other's picture.
  const std::string shot = (std::filesystem::temp_directory_path() / ("qm-older-group-shot-" + std::to_string(::getpid()) + ".jpg")).string();
  ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(shot, 300, 200));
  // The camera delivers this file as its picture, and access is granted beforehand, so no question
  // of the system interrupts the test.
  CameraPictureSource::setPictureFile(shot);
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
  auto screen = std::make_shared<GroupInfoViewController>();
  screen->setGroupId("1006");
  screen->setUserAuth(olderRights(Json{{"modifyName", 1}, {"quit", 1}}));
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->table()->isHidden(); }, 30));
  ASSERT_EQ(olderTags(*screen, 0)[1], GroupInfoRows::kLogoTag) << "the logo row, second in the first section";
  UITableView& table = screen->table()->tableView();
  // Starts at the row and ends with the tap that accepts the photo. It is used twice, and each
  // time the logo view is a new one that begins at "0%".
  auto takeShot = [&] {
    screen->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
    ui.advance(0.4);
    ASSERT_NE(screen->logo().logoView(), nullptr);
    EXPECT_EQ(screen->logo().logoView()->panels().percentageLabel().text(), "0%");
    ASSERT_TRUE(UIPanelDriver::answerPanel(1));  // 拍照
    ui.advance(0.6);
    // The picker is presented over the screen once the option panel has gone, hence the pause
    // before this line.
    auto* camera = dynamic_cast<UIImagePickerController*>(screen->presentedViewController());
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->takePicture());
    ui.advance(0.6);
    UIView* use = ui.findView("使用照片");
    ASSERT_NE(use, nullptr) << ui.dumpTree();
    ui.tap(*use);
  };

  // The album cannot keep the shot: it goes up all the same.
  ALAssetsLibrary::setWritesFailForTesting(true);
  // The failure to save was switched on just before. The upload must not hang on the album, so the
  // request is expected in spite of it.
  takeShot();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount(GroupAPI::kUploadCircleLogo) == 1; }, 30));
  ALAssetsLibrary::setWritesFailForTesting(false);
  // Refers to the view of this first shot. The second shot gets its own reference, as another view
  // is made for it.
  QMUploadLogoView& logo = *screen->logo().logoView();
  // A copy of the request, because its picture is sent once more further down.
  const FakeService::Request sent = service.lastRequest(GroupAPI::kUploadCircleLogo);
  ASSERT_EQ(sent.parts.size(), 1u);
  EXPECT_EQ(sent.parts[0].name, "file");
  EXPECT_EQ(sent.parts[0].fileName, "uh_post_image.jpg");
  EXPECT_EQ(sent.method, "POST");
  EXPECT_FALSE(logo.panels().uploadingPanel().isHidden());
  // The whole body has gone out although no answer has come. The panel therefore still shows the
  // upload at 100% and not a success.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return logo.panels().percentageLabel().text() == "100%"; }, 30))
      << "the whole picture went out";
  // A step in between is written with one decimal, "50.0%", whereas the end reads "100%".
  screen->logo().setProgress(0.5);
  EXPECT_EQ(logo.panels().percentageLabel().text(), "50.0%");
  // The area around the panel normally closes it. During an upload the tap must have no effect, or
  // the result would have nowhere to appear.
  ui.tap(logo.panels().dimmingButton());
  EXPECT_FALSE(logo.panels().uploadingPanel().isHidden()) << "no close while the picture goes up";
  // The interface is advanced inside the condition, as the camera leaves with an animation and the
  // run loop alone would not finish it.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    ui.advance(0.1);
    return screen->presentedViewController() == nullptr;
  }, 30)) << "the camera has gone";
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-info-upload.png", "qm-group-shots")));

  // Accepted: the new logo in the rows, the success panel gone half a second later.
  service.onJson(GroupAPI::kUploadCircleLogo,
                 Json{{"result", 1}, {"msg", "上传成功"}, {"data", {{"logo", service.url("/logo/new.jpg")}}}});
  // Sends the same bytes again straight through the logo view, without a second walk through the
  // camera.
  logo.uploadHeadImage(std::vector<uint8_t>(sent.parts[0].content.begin(), sent.parts[0].content.end()));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !logo.panels().successPanel().isHidden(); }, 30));
  EXPECT_EQ(logo.panels().successLabel().text(), QMUploadLogoView::kSucceededText);
  // The address comes from the reply and goes into the record as well as into the logo row, from
  // which the table is drawn.
  EXPECT_EQ(screen->groupInfo()->groupPicUrl, service.url("/logo/new.jpg"));
  EXPECT_EQ(screen->rowWithTag(GroupInfoRows::kLogoTag)->subTitle, service.url("/logo/new.jpg"));
  EXPECT_EQ(logo.messageBox().message(), "上传成功");
  // The success panel closes by itself after its delay, and the whole view goes with it.
  ui.advance(GroupInfoViewController::kUploadSuccessClose + 0.1);
  EXPECT_EQ(logo.superview(), nullptr);

  // Refused: the failure panel and the service's text, the logo unchanged.
  service.onJson(GroupAPI::kUploadCircleLogo, Json{{"result", 0}, {"errorMsg", "只有管理员可以修改小组头像"}});
  takeShot();
  // The view that belongs to the second shot. The one before has already left the screen.
  QMUploadLogoView& again = *screen->logo().logoView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !again.panels().failurePanel().isHidden(); }, 30));
  EXPECT_EQ(again.panels().failureLabel().text(), QMUploadLogoView::kFailedText);
  EXPECT_EQ(again.messageBox().message(), "只有管理员可以修改小组头像");
  // Still the address of the accepted upload: a refusal must not touch the record.
  EXPECT_EQ(screen->groupInfo()->groupPicUrl, service.url("/logo/new.jpg"));
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    ui.advance(0.1);
    return screen->presentedViewController() == nullptr;
  }, 30)) << "the camera has gone";
  // The failure panel does not close by itself. Its first child is the button that does it.
  ui.tap(*again.panels().failurePanel().subviews().front());
  ui.advance(0.5);
  EXPECT_EQ(again.superview(), nullptr) << "the failure panel closes with its button";

  // A refused camera: the alert that names the app.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
  // The panel with the choices appears even when the camera is denied; the check comes after the
  // camera has been chosen.
  screen->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
  ui.advance(0.4);
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  ui.advance(0.4);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), MediaAccess::cameraDeniedMessage());
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ui.advance(0.5);
  // The access state and the picture file are set for the whole process and not for this test, so
  // they are put back before the next one runs.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
  CameraPictureSource::setPictureFile(std::nullopt);
  std::filesystem::remove(shot);
}

// The page shown after creating a group shares its rows with the details, but leaves some of them
// out and moves adding members to a button in the footer. A department's group is set against it
// at the end.
TEST_F(GroupInfoScreensTest, ANewGroupsDetailsShowTheNameInviteCodeAndAddMembersAndLeadToItsPage) {
  const Json creator = {{"dismiss", 1}, {"modifyName", 1}, {"showBarcode", 1}, {"addMem", 1}, {"addManager", 1}};
  // The invite code starts switched off, so that the rows it brings can be seen to appear.
  service.onJson(GroupAPI::kGetCircle, detailsReply(creator, true, {{"showQrcode", 0}, {"mem_count", 8}}));
  serveDetailMembers(service, 8, 1);
  auto screen = std::make_shared<CreateGroupDetailViewController>(0);
  screen->setGroupId("1006");
  open(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->groupInfo() != nullptr; }, 30));
  ui.advance(0.3);
  // The creator holds the rights for these rows, so their absence is due to the kind of page.
  EXPECT_EQ(tagsOf(*screen), (std::vector<int64_t>{1, 3})) << "no logo, member-visible or add-member rows";
  EXPECT_TRUE(screen->joinButton().isHidden());
  ASSERT_NE(screen->doneButton(), nullptr);
  EXPECT_EQ(screen->doneButton()->currentTitle(), "确定");
  ASSERT_NE(screen->members().addMemberButton(), nullptr);
  EXPECT_FALSE(screen->members().addMemberButton()->isHidden());
  EXPECT_EQ(screen->members().footer()->frame().size.height, 160);
  EXPECT_TRUE(screen->members().expandStrip()->isHidden());
  // No request for members was sent, although the group has eight of them.
  EXPECT_TRUE(service.requestsTo(GroupAPI::kCircleMems).empty()) << "an ordinary new group lists no members";
  EXPECT_EQ(detailRows(*screen, 2), 0);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-create-details.png", "qm-group-shots")));

  // The invite code on: rows 18, 19 and 21, the last one full width without a forward button.
  service.onJson(GroupAPI::kUpdateCircle, Json{{"result", 1}, {"msg", "已开启"},
                                               {"data", {{"inviteCode", "NEW1"}, {"expireTime", "1800000000000"},
                                                         {"qrcode_img", ""}, {"showQrcode", 1}}}});
  screen->submitQRCodeVisibleState("1");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->groupInfo()->QRCodeSwitchIsOn; }, 30));
  // The code's rows are added after the others. Row 21 is now the last, so it loses its inset and
  // shows no forward button.
  EXPECT_EQ(tagsOf(*screen), (std::vector<int64_t>{1, 3, 18, 19, 21}));
  EXPECT_EQ(screen->rowWithTag(21)->bottomLineMarginX, 0);
  EXPECT_TRUE(screen->rowWithTag(21)->arrowHidden);
  EXPECT_EQ(screen->rowWithTag(19)->bottomLineMarginX, 10);

  // "添加成员" opens the invitation with pop level 4; "确定" puts the group's page in place.
  RecordingScreenStub::clearRecords();
  // The button lies in the table's footer, so it is scrolled into sight and waited for until the
  // hint of the switch no longer covers it.
  tapInFooter(*screen, *screen->members().addMemberButton());
  ui.advance(0.5);
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), GroupDetailInfoViewController::kInviteScreen);
  // The level is handed over as an argument for the invitation to use when it returns.
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())["popLevel"], 4);
  nav->popViewControllerAnimated(false);
  // The depth before the button is pressed. It is the same afterwards: the new page takes the
  // place of this one, so going back does not lead to the finished creation page.
  const size_t depth = nav->viewControllers().size();
  screen->doneButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui.advance(0.5);
  EXPECT_EQ(nav->viewControllers().size(), depth);
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), ScreenMakers::kEnterSection);
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())["groupId"], "1006");

  // A department's group lists its members at once; its footer shows no button.
  auto department = std::make_shared<CreateGroupDetailViewController>(1);
  department->setGroupId("1006");
  open(department);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return detailRows(*department, 2) > 0 && !department->members().isLoadingMembers(); }, 30));
  // The creator and one manager fill the managers' section, which the ordinary new group does not
  // load.
  EXPECT_EQ(detailRows(*department, 1), 2);
  // The button exists for this kind too but is hidden, so both conditions are checked.
  ASSERT_NE(department->members().addMemberButton(), nullptr);
  EXPECT_TRUE(department->members().addMemberButton()->isHidden());
}
