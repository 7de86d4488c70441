// The destination picker over a stack in a window, against the local service as
// the demo account.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/forwarding/screens/TransmitTableViewCell.h"
#include "app/forwarding/screens/TransmitSending.h"
#include "app/forwarding/screens/TransmitViewController.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/forwarding/data/common/TransmitSqlite.h"
#include "app/foundation/state/AppState.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace transmit_picker_test {

// A card with an attachment but no "topic" or "groupID". The picker sends it to a notebook itself
// after a confirmation, and its outcome has an empty "aid".
const Json kNotebookCard =
    Json{{"attachment", Json::array({{{"attachmentType", 10},
                                      {"att_notebook", {{"cid", "CID-X"}, {"name", "共享书单"}, {"openedState", 1}}}}})}};
// A topic with its source group. With groups and notebooks as destinations it leads to the
// composer; with chats it becomes the card handed to the chat.
const Json kTopicSource = Json{{"attachment", Json::array({{{"attachmentType", 1},
                                                             {"att_topic", {{"id", "2003"}, {"title", "下一本书投票"}}}}})},
                               {"topic", {{"id", "2003"}, {"title", "下一本书投票"}}},
                               {"groupID", "1001"}};

// The uuid and ppFidStr match the ids the tests pass to the destination models, and im_username is
// what makes a chat with im80001 count as one's own.
std::shared_ptr<User_Infor> transmitPickerDemoUser() {
  auto user = std::make_shared<User_Infor>();
  user->uuid = "80001";
  user->im_username = "im80001";
  user->realName = "林晓";
  user->ppFidStr = "7001";
  return user;
}

// Both pinyin fields get the same filler for everyone, so people can be told apart just by uid,
// name, phone or chat name.
std::shared_ptr<PersonInfo> transmitPickerPerson(const std::string& uid, const std::string& name,
                                                 const std::string& phone, const std::string& imName) {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = name;
  person->mphone = phone;
  person->im_username = imName;
  person->pinyin = "x";
  person->simPin = "x";
  person->userType = PersonInfo::kInnerUserType;
  return person;
}

// Outcome broadcasts as they arrive.
class TransmitOutcomes {
 public:
  TransmitOutcomes() {
    // The two observers capture a bare this, so the recorder has to stay where it was made while
    // they are registered.
    for (const char* name : {"TransmitDataSuccessNotification", "TransmitDataFailedNotification"})
      tokens_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
          name, nullptr, [this](const NSNotification& note) { seen.push_back({note.name, note.userInfo}); }));
  }
  ~TransmitOutcomes() {
    // Without this a later broadcast would call into a destroyed object.
    for (auto& token : tokens_) NSNotificationCenter::defaultCenter().removeObserver(token);
  }
  // Name and userInfo of each broadcast in order of arrival; an empty list means that neither
  // success nor failure was announced.
  std::vector<std::pair<std::string, Json>> seen;

 private:
  std::vector<NSNotificationCenter::ObserverToken> tokens_;
};

// Sets up the service, session, user, local databases and screen makers before any screen, since
// the picker starts loading as soon as it is opened. TearDown puts the process-wide state back:
// alert, keyboard, member picker maker, reachability, user and cookies.
class TransmitPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Held in an optional so a test can stop the service halfway by resetting it; the reset in
    // TearDown then finds it empty and does nothing.
    service.emplace("qm-transmit-picker");
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    AppState::shared().setUserInfor(transmitPickerDemoUser());
    // A fixed answer keeps the tests independent of the machine's own network state.
    AppState::shared().setInternetReach([] { return 1; });
    NoteSqlite notes;
    ASSERT_TRUE(notes.createNoteSqlite());
    ASSERT_TRUE(notes.createNoteTables());
    TransmitSqlite history;
    ASSERT_TRUE(history.createTransmitSqlite());
    TransmitViewController::install();
    // The member picker is replaced by a stub that keeps its arguments, so a test can check how it
    // was called without running it.
    ScreenMakers::registerMaker(TransmitViewController::kMemberPickerScreen, [](const Json& arguments) {
      return std::make_shared<RecordingScreenStub>(TransmitViewController::kMemberPickerScreen, arguments);
    });
    RecordingScreenStub::clearRecords();
    // The source stands for the screen the forward began on. It is the bottom of the stack, and
    // the tests measure going back against it.
    source = std::make_shared<UIViewController>();
    nav = std::make_shared<UINavigationController>();
    nav->setNavigationBarHidden(true);
    nav->pushViewController(source, false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    UIKeyboard::shared().dismiss();
    // The screens go first, while the run loop, the user and the service they use are still there.
    nav.reset();
    ui.advance(0.1);
    RunLoop::main().reset();
    ScreenMakers::removeMaker(TransmitViewController::kMemberPickerScreen);
    AppState::shared().setInternetReach(nullptr);
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
  }

  // The tag names the forward in its outcome broadcast. Tests pass -1 where no broadcast is
  // wanted; otherwise they rely on the default 5.
  TransmitViewRequest requestFor(const std::shared_ptr<TransmitDestinationTypeModel>& model, Json item, int64_t tag = 5) {
    TransmitViewRequest request = TransmitViewRequest::forType(*model, std::move(item));
    request.tag = tag;
    return request;
  }
  // The picker on top of the stack, its list loaded.
  TransmitViewController& open(const TransmitViewRequest& request) {
    auto screen = ScreenMakers::make(request);
    // The stack keeps the screen alive after this function ends, so the returned reference is good
    // for as long as the picker remains on it.
    nav->pushViewController(screen, false);
    ui.advance(0.3);
    auto* picker = dynamic_cast<TransmitViewController*>(screen.get());
    EXPECT_NE(picker, nullptr);
    // The list comes from the service, so the wait is on the loading flag with a limit of 20
    // seconds. EXPECT is used because a gtest ASSERT cannot leave a function that returns a value.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !picker->isLoading(); }, 20));
    ui.advance(0.3);
    // A push still under way could disturb the next tap or pop, so the transition is waited out as
    // well.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !nav->isTransitioning(); }, 10));
    return *picker;
  }
  // nullptr when the top screen is of another kind, such as the source or a stub.
  TransmitViewController* top() { return dynamic_cast<TransmitViewController*>(nav->topViewController()); }
  // The shown row of the destination named `name`; nullptr when none.
  UITableViewCell* row(UITableView& table, const std::string& name) {
    // Goes from each view showing the text up through its superviews until a visible cell of this
    // table is met. The same text in a title or in another table is thereby passed over.
    for (const auto& cell : table.visibleCells())
      if (!ui.findViewsByText(name).empty())
        for (UIView* view : ui.findViewsByText(name))
          for (UIView* up = view; up; up = up->superview())
            if (up == cell.get()) return cell.get();
    return nullptr;
  }
  void tapRow(UITableView& table, const std::string& name) {
    UITableViewCell* cell = row(table, name);
    // On failure the view tree is printed, which shows whether the row was missing or merely
    // scrolled out of sight.
    ASSERT_NE(cell, nullptr) << name << "\n" << ui.dumpTree();
    ui.tap(*cell);
    ui.advance(0.5);
  }
  // Gives title and message joined by a space, so one comparison covers both. Without an alert it
  // returns a marker text, which lets a caller also test that some alert was there.
  std::string answerAlert(long button) {
    UIAlertView* alert = UIAlertView::visibleAlert();
    if (!alert) return "<no alert>";
    // The text is copied before the tap, because the tap closes the alert.
    const std::string text = alert->title() + " " + alert->message();
    alert->tapButtonAtIndex(button);
    ui.advance(0.5);
    return text;
  }

  // Members are destroyed in reverse order, so the store home, declared first, outlasts the
  // service, the driver and the screens.
  StoreTestHome home;
  std::optional<LocalServiceFixture> service;
  SettingsOverride pictures{Json::object(), {"images"}};
  UIDriver ui;
  std::shared_ptr<UIViewController> source;
  std::shared_ptr<UINavigationController> nav;
};

// Walks one picker through three things in turn: a folder down to the composer, the search, and a
// folder without groups. The pop between the first two matters, because the search needs the
// top-level picker in front again.
TEST_F(TransmitPickerTest, GroupsWithFoldersOpenTheComposerAndSearchFindsGroupsInsideFolders) {
  TransmitViewController& picker =
      open(requestFor(TransmitDestinationTypeModel::groups("80001", "7001"), kTopicSource));
  EXPECT_FALSE(ui.findViewsByText(TransmitViewController::kTitle).empty());
  EXPECT_FALSE(ui.findViewsByText("兴趣").empty()) << "folders come with the groups outside them";
  EXPECT_FALSE(picker.search().searchRow().isHidden());
  // listUUIDs runs parallel to listData, one id for each entry. Its length of 36 is the usual UUID
  // text: 32 hex digits and 4 hyphens.
  EXPECT_EQ(picker.listUUIDs().size(), picker.listData().size());
  EXPECT_EQ(picker.listUUIDs().front().size(), 36u);
  EXPECT_TRUE(ui.screenshot(screenshotPath("forward-picker-groups.png")));

  // A folder opens a picker of its groups; a group there goes to the composer.
  tapRow(picker.tableView(), "兴趣");
  TransmitViewController* folder = top();
  ASSERT_NE(folder, nullptr);
  // This setting tells a picker of a folder's groups from the top-level one, though both are the
  // same class.
  ASSERT_TRUE(folder->settings().isfromGroup);
  ASSERT_EQ(folder->listData().size(), 2u);
  tapRow(folder->tableView(), "吉他社");
  const auto composers = screenStubsNamed("CreateTopicViewController");
  ASSERT_EQ(composers.size(), 1u) << "the folder's group goes to the composer, which sends the forward";
  EXPECT_EQ(composers[0].arguments["fromType"], 4);
  EXPECT_EQ(composers[0].arguments["transmitDestinationType"], 2);
  // The tag 5 from the request is handed on, so the composer's forward can still be matched to the
  // one that asked for it.
  EXPECT_EQ(composers[0].arguments["tag"], 5);
  // Takes the composer and the folder's picker off the stack together.
  nav->popToViewController(&picker, false);
  ui.advance(0.3);

  // Search: blanks are an empty search; a group inside a folder is found; closing
  // puts the top level back.
  const size_t topLevel = picker.listData().size();
  ui.tap(picker.search().searchRowButton());
  ui.advance(0.5);
  ASSERT_TRUE(picker.search().isSearchShown());
  // Three spaces give no results and no message either; the message appears further down, for a
  // real text that matches nothing.
  picker.search().searchTextChanged("   ");
  EXPECT_EQ(picker.search().searchResultCount(), 0u);
  EXPECT_TRUE(picker.search().noResultLabel().isHidden());
  picker.search().searchTextChanged("吉他");
  // The match is 吉他社, which the top-level list does not show because it sits inside 兴趣.
  ASSERT_EQ(picker.search().searchResultCount(), 1u);
  EXPECT_TRUE(picker.search().noResultLabel().isHidden());
  picker.search().searchTextChanged("没有这样的组");
  EXPECT_FALSE(picker.search().noResultLabel().isHidden());
  EXPECT_EQ(picker.search().noResultLabel().text(), TransmitViewController::kNoSearchResultText);
  picker.search().dismissSearchView();
  // Closing is animated, so time has to pass before the search counts as gone.
  ui.advance(0.6);
  EXPECT_FALSE(picker.search().isSearchShown());
  EXPECT_EQ(picker.listData().size(), topLevel);

  // A folder without groups says so.
  TransmitViewRequest empty = requestFor(TransmitDestinationTypeModel::groups("80001", "7001"), kTopicSource);
  // Setting these two fields by hand opens the folder view directly, without a folder row to tap.
  // The name matches no group's folder, so the list comes back empty.
  empty.isfromGroup = true;
  empty.folderName = "空文件夹";
  TransmitViewController& folderPicker = open(empty);
  EXPECT_FALSE(folderPicker.emptyLabel().isHidden());
  EXPECT_EQ(folderPicker.emptyLabel().text(), TransmitViewController::kEmptyFolderText);
  EXPECT_TRUE(folderPicker.search().searchRow().isHidden());
}

// The stack is source, centre, picker. After a successful forward the picker removes itself and
// the centre, then the test checks the result in three places: the broadcast, the service's notes
// and the local history.
TEST_F(TransmitPickerTest, ANotebookAsksForwardsAndReturnsToTheScreenBelowTheCentre) {
  TransmitOutcomes outcomes;
  auto centre = ScreenMakers::make("TransmitCenterViewController", Json::object());
  nav->pushViewController(centre, false);
  TransmitViewRequest request = requestFor(TransmitDestinationTypeModel::notebooks("80001"), kNotebookCard);
  // With false the way back looks for the centre in the stack and ends on the screen below it,
  // rather than popping one level.
  request.isJumpBack = false;
  TransmitViewController& picker = open(request);
  EXPECT_FALSE(ui.findViewsByText(TransmitViewController::kNotebookTitle).empty());
  EXPECT_FALSE(ui.findViewsByText("根目录").empty());
  ASSERT_NE(picker.addButton(), nullptr);
  EXPECT_TRUE(ui.screenshot(screenshotPath("forward-picker-notebooks.png")));

  // The count is taken before the forward, so the later check holds however many notes the account
  // starts with. The id belongs to 课堂记录, the row tapped next.
  const auto before = NoteApi::getNoteList("80001", "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C02");
  ASSERT_TRUE(before);
  tapRow(picker.tableView(), "课堂记录");
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), TransmitViewController::kConfirmTitle);
  EXPECT_EQ(alert->message(), "确认转发至“课堂记录”？");
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("forward-picker-confirm.png")));
  alert->tapButtonAtIndex(1);
  // Said as the tap sends, before the run loop can bring the service's answer.
  EXPECT_EQ(picker.messageBox().message(), TransmitViewController::kSubmittingText);
  ui.advance(0.05);
  // The broadcast marks the end of the request; seen must have an entry before its first element
  // is read.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !outcomes.seen.empty(); }, 20));
  EXPECT_EQ(outcomes.seen[0].first, "TransmitDataSuccessNotification");
  EXPECT_EQ(outcomes.seen[0].second["tag"], 5);
  EXPECT_EQ(outcomes.seen[0].second["aid"], "") << "a notebook card carries no source id";
  EXPECT_EQ(outcomes.seen[0].second["msg"], "转发成功");
  // The picker leaves by itself some time after the success, so the stack is read after 1.5
  // seconds.
  ui.advance(1.5);
  EXPECT_EQ(nav->topViewController(), source.get()) << "back below the centre";
  // Asks the service again instead of trusting the picker, which proves that the note was really
  // stored.
  const auto notes = NoteApi::getNoteList("80001", "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C02");
  ASSERT_TRUE(notes);
  EXPECT_EQ(notes->size(), before->size() + 1) << "the notebook holds the card as a note";
  TransmitSqlite history;
  const auto recent = history.getTransmitHistoryRecordWithUUID("80001");
  ASSERT_FALSE(recent.empty());
  // The history keeps the notebook's own id as its target, the same one used to list the notes.
  EXPECT_EQ(recent.front()["targetId"], "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C02");
}

// First a forward that is refused, then the same row again on the same picker, to show that a
// failure leaves no selection or lock behind.
TEST_F(TransmitPickerTest, ARefusedForwardShowsTheServicesTextAndTheSameNotebookCanBeTriedAgain) {
  TransmitOutcomes outcomes;
  TransmitViewController& picker = open(requestFor(TransmitDestinationTypeModel::notebooks("80001"), kNotebookCard));
  // Without the session the service refuses the forward with its text.
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  tapRow(picker.tableView(), "读书笔记");
  EXPECT_EQ(answerAlert(1), "确定发送给: 确认转发至“读书笔记”？");
  // Waits for the end of sending, not for a broadcast, so a forward that ends silently fails at
  // the count below rather than here.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !picker.sending().isSending(); }, 20));
  ui.advance(0.1);
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_EQ(outcomes.seen[0].first, "TransmitDataFailedNotification");
  EXPECT_EQ(outcomes.seen[0].second["result"], 0);
  EXPECT_FALSE(outcomes.seen[0].second["msg"].get<std::string>().empty());
  // The user and the listeners are told the same text, the one the service gave.
  EXPECT_EQ(picker.messageBox().message(), outcomes.seen[0].second["msg"].get<std::string>());
  EXPECT_EQ(top(), &picker) << "the picker stays";

  // The same notebook asks again.
  ASSERT_TRUE(service->logIn());
  tapRow(picker.tableView(), "读书笔记");
  // Button 0 cancels, so nothing is sent and the refused forward remains the last one.
  EXPECT_EQ(answerAlert(0), "确定发送给: 确认转发至“读书笔记”？");
  EXPECT_FALSE(picker.sending().selection()) << "cancel empties the selection";

  // A topic forwarded into a notebook goes through the composer and sends nothing here.
  TransmitViewController& topics = open(requestFor(TransmitDestinationTypeModel::notebooks("80001"), kTopicSource, -1));
  tapRow(topics.tableView(), "读书笔记");
  // The composer takes over without a question, so no alert may be up; if one is, its text goes
  // into the failure message.
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << answerAlert(0);
  EXPECT_EQ(screenStubsNamed("CreateTopicViewController").size(), 1u);
}

// Stops the service under an open picker and checks two requests that cannot be answered:
// reloading the list, then forwarding.
TEST_F(TransmitPickerTest, ANegativeTagPostsNothingAndAStoppedServiceUnlocksTheScreen) {
  TransmitOutcomes outcomes;
  TransmitViewController& picker = open(requestFor(TransmitDestinationTypeModel::notebooks("80001"), kNotebookCard, -1));
  // The number of rows is noted while the service still runs, for comparison after the failed
  // reload.
  const size_t listed = picker.listData().size();
  service.reset();
  picker.refreshListData();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !picker.isLoading(); }, 20));
  // The rows must survive for a second reason: the next step taps one of them.
  EXPECT_EQ(picker.listData().size(), listed) << "a failed list keeps the old one";
  EXPECT_FALSE(picker.spinner().isAnimating());
  tapRow(picker.tableView(), "读书笔记");
  // The question is asked locally, so it still appears with the service gone; confirming it starts
  // the request that fails.
  answerAlert(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !picker.sending().isSending(); }, 30));
  EXPECT_TRUE(outcomes.seen.empty()) << "no reply, no broadcast";
  // A picker that stayed locked after the failure would take no further taps, not even one to go
  // back.
  EXPECT_TRUE(picker.view()->isUserInteractionEnabled());
}

// Calls the way back directly, without a forward, so just the stack and the isJumpBack flag decide
// the result.
TEST_F(TransmitPickerTest, BackToTheSourceByStack) {
  const struct {
    bool isJumpBack;
    bool withCentre;
    size_t expectedDepth;  // the stack's size after going back
  } cases[] = {
      {false, true, 1},  // [source, centre, picker] → source
      {true, false, 1},  // the picker took the centre's place: it pops
      {false, false, 2}, // no centre: nothing popped
  };
  for (const auto& c : cases) {
    // Returns to the source alone, so every case begins at depth 1 and the expected depths do not
    // depend on the case before.
    nav->popToRootViewControllerAnimated(false);
    if (c.withCentre) nav->pushViewController(ScreenMakers::make("TransmitCenterViewController", Json::object()), false);
    TransmitViewRequest request = requestFor(TransmitDestinationTypeModel::notebooks("80001"), kNotebookCard);
    request.isJumpBack = c.isJumpBack;
    TransmitViewController& picker = open(request);
    // Traced: with the centre, depth 3 falls to 1; with isJumpBack and no centre, depth 2 falls to
    // 1; with neither, depth stays 2.
    picker.backToSourceController();
    ui.advance(0.6);
    EXPECT_EQ(nav->viewControllers().size(), c.expectedDepth) << c.isJumpBack << c.withCentre;
  }
}

// Adds a contacts cache to the picker's set-up, as the search for people reads from there.
class TransmitChatSearchTest : public TransmitPickerTest {
 protected:
  void SetUp() override {
    TransmitPickerTest::SetUp();
    ContactsSqlite contacts;
    ASSERT_TRUE(contacts.createContactsSqlite());
    ASSERT_TRUE(contacts.createPersonInfoTable());
    // 周然 has no chat name, which forces the fall-back to her uid. The second person is the demo
    // user, whose phone differs from hers from the eighth digit on.
    ASSERT_TRUE(contacts.savePersonInfoListV2({transmitPickerPerson("80003", "周然", "13900001111", ""),
                                               transmitPickerPerson("80001", "林晓", "13900002222", "im80001")}));
  }
};

TEST_F(TransmitChatSearchTest, APhoneFindsItsPersonWhoseChatGetsTheCard) {
  TransmitViewController& picker = open(requestFor(TransmitDestinationTypeModel::chats("80001"), kTopicSource));
  EXPECT_FALSE(ui.findViewsByText(TransmitViewController::kAddContactText).empty());
  EXPECT_FALSE(ui.findViewsByText(TransmitViewController::kRecentChatsText).empty());
  EXPECT_FALSE(picker.search().searchRow().isHidden()) << "a chat picker always shows the search row";
  // Opening a chat picker puts the card into the shared ChatMemberManager. The card is therefore
  // not passed as a screen argument, and the state is visible beyond this picker.
  EXPECT_TRUE(ChatMemberManager::sharedManager().isFromTransmit);
  EXPECT_EQ(ChatMemberManager::sharedManager().transmitExt["attachment"]["attachmentType"], 1);

  ui.tap(picker.search().searchRowButton());
  ui.advance(0.5);
  picker.search().searchField().setText("139000011");
  // The handler is called by hand because the field was filled by code, not typed into. The nine
  // digits begin 13900001111 but not 13900002222, so one person is left.
  picker.search().searchTextChanged("139000011");
  ASSERT_EQ(picker.search().searchPersons().size(), 1u);
  EXPECT_EQ(picker.search().searchPersons()[0]->name, "周然");
  ui.advance(0.5);
  EXPECT_TRUE(ui.screenshot(screenshotPath("forward-picker-search.png")));

  tapRow(picker.search().searchTable(), "周然");
  EXPECT_EQ(answerAlert(1), "确定发送给: 周然");
  const auto chats = screenStubsNamed(TransmitViewController::kChatScreen);
  ASSERT_EQ(chats.size(), 1u);
  // Type 0 with the uid as chatter: the chat is opened as a single one even without a chat name.
  EXPECT_EQ(chats[0].arguments["chatter"], "80003") << "no chat name: the uid";
  EXPECT_EQ(chats[0].arguments["conversationType"], 0);

  // One's own chat id: the alert, no chat.
  picker.sending().createSingleChat(picker.search().searchPersons().empty() ? nullptr : transmitPickerPerson("80001", "林晓", "", "im80001"));
  // im80001 is the signed-in user's own chat name, so an alert comes up instead of a chat. The
  // count below stays at 1, which is the chat with 周然.
  EXPECT_NE(answerAlert(0), "<no alert>");
  EXPECT_EQ(screenStubsNamed(TransmitViewController::kChatScreen).size(), 1u);

  // An address-book person the service does not know.
  auto stranger = transmitPickerPerson("", "陌生人", "13700000000", "");
  // This person has a phone but neither uid nor chat name, so the service must be asked first. Its
  // refusal text ends up on the screen and no chat is opened.
  stranger->addPersonType = PersonInfo::kAddressBookEntry;
  picker.sending().createSingleChat(stranger);
  // The progress display is up as soon as the call returns, before the run loop has brought any
  // answer.
  ASSERT_NE(HUD(picker), nullptr);
  EXPECT_EQ(HUD(picker)->labelText(), "正在创建...");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !ui.findViewsByText("uid不能为空").empty(); }, 20));
  EXPECT_EQ(screenStubsNamed(TransmitViewController::kChatScreen).size(), 1u);

  // "添加联系人" opens the member picker.
  nav->popToViewController(&picker, false);
  // The search has to close first, because the add-contact row belongs to the picker's own table
  // beneath it.
  picker.search().dismissSearchView();
  ui.advance(0.6);
  ASSERT_TRUE(ui.findView(TransmitViewController::kAddContactText));
  tapRow(picker.tableView(), TransmitViewController::kAddContactText);
  const auto pickers = screenStubsNamed(TransmitViewController::kMemberPickerScreen);
  ASSERT_EQ(pickers.size(), 1u);
  EXPECT_EQ(pickers[0].arguments["categoryViewType"], 2);
  // The picker's top bar reads "topToolbarTitle".
  EXPECT_EQ(pickers[0].arguments["topToolbarTitle"], TransmitViewController::kMemberPickerTitle);
}

// Checks the text on its own, without a screen. A new record is a single chat with no subject and
// a count of 0, and it is filled in step by step.
TEST(TransmitChatConfirmTextTest, SubjectAndCount) {
  TransmitChatInfo chat;
  EXPECT_EQ(TransmitViewController::chatConfirmText(chat), "") << "an empty-named single chat asks nothing";
  chat.chatSubject = "数学组";
  chat.memberCount = 12;
  // The count of 12 is left out while the type is still the single chat.
  EXPECT_EQ(TransmitViewController::chatConfirmText(chat), "数学组");
  chat.chatType = TransmitChatInfo::kGroupChat;
  // The type alone changed since the last check, and now the same count is appended.
  EXPECT_EQ(TransmitViewController::chatConfirmText(chat), "数学组(12人)");
}

}  // namespace transmit_picker_test
