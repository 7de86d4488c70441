// The chat member picker, its member search and typing row, against the local
// service in this process as the demo account (friends, persons by phone or mail,
// group chats kept by the service alone); the chat screen it opens is the registry's
// stub. The member rows of the chat settings stand alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/messages/screens/members/ChatMemberCategoryCell.h"
#include "app/messages/data/members/ChatMemberCategoryData.h"
#include "app/messages/screens/members/GroupChatMemberCell.h"
#include "app/messages/screens/members/GroupChatMemberListCell.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/sqliteObject.h"
#include "app/friends/screens/PickedChats.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/messages/screens/picker/ChatMemberCategoryViewController.h"
#include "app/friends/screens/groups/GroupCellSelect.h"
#include "app/notices/screens/send/SelectGroupViewController.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UITableView.h"
#include "app/messages/data/picker/ChatMemberEntries.h"
#include "app/messages/screens/picker/ChatMemberSearchView.h"
#include "app/petal/screens/NewPetalViews.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/system/ABAddressBook.h"
#include "platform/system/AddressBookAccess.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace chat_member_picker_test {

using Persons = std::vector<std::shared_ptr<PersonInfo>>;

// The uid doubles as the chat name, so a test that needs the two to differ builds its person by
// hand.
std::shared_ptr<PersonInfo> pickerPerson(const std::string& uid, const std::string& name, const std::string& pinyin,
                                         const std::string& phone = "") {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->im_username = uid;
  person->name = name;
  person->pinyin = pinyin;
  person->mphone = phone;
  return person;
}

// Stands for somebody who is already in the chat: ticked from the start, and alwaysSelected so
// that a tap can't remove the tick. The name stays empty because the tests using it look only at
// uids and counts.
std::shared_ptr<PersonInfo> fixedMember(const std::string& uid) {
  auto person = pickerPerson(uid, "", "");
  person->hasSelected = true;
  person->alwaysSelected = true;
  return person;
}

TEST(ChatMemberPickerTexts, TypedEntriesAreCheckedAsPhoneNumbersOrAddresses) {
  using Picker = ChatMemberEntries;
  // Text made of digits alone is judged as a phone number, and other text as a mail address. That
  // is why "1390081000a", eleven characters long, gets the address message. Among numbers the
  // length is judged apart from the first digit: 10 digits give -2, 12 give -3, and 11 digits
  // starting with 2 give -1. An address needs a dotted ending; "info" with four letters passes and
  // "abcde" with five does not.
  struct Case {
    std::string text;
    int64_t result;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", 0, Picker::kEmptyEntryText},
      {"1390081000", -2, "亲，10位的手机号能找到小伙伴吗\n╮(╯▽╰)╭"},
      {"139008100011", -3, "呀，12位的手机号还是头一次见呢\n︽⊙＿⊙︽"},
      {"23900810001", -1, Picker::kWrongPhoneText},
      {"13900810001", 1, ""},
      {"reader@client", 2, Picker::kWrongEmailText},
      {"reader@client.abcde", 2, Picker::kWrongEmailText},
      {"reader@client.cn", 1, ""},
      {"reader@client.info", 1, ""},
      {"1390081000a", 2, Picker::kWrongEmailText},
  };
  for (const auto& c : cases) {
    const auto verdict = Picker::verifyMailPhoneWithText(c.text);
    EXPECT_EQ(verdict.result, c.result) << c.text;
    EXPECT_EQ(verdict.message, c.message) << c.text;
  }
}

TEST(ChatMemberPickerTexts, TheForwardingQuestionNamesFourEntriesAtMost) {
  ChatMemberEntries entries;
  // Four entries are the most that fit without dots. The text runs from the newest to the oldest,
  // so the fifth entry below pushes out 13900810001, the first one added, and "..." takes its
  // place.
  for (const std::string text : {"13900810001", "13900810002", "p@client.test", "13900810004"})
    EXPECT_EQ(entries.add(text).result, 1) << text;
  EXPECT_EQ(entries.groupConfirmText(), "13900810004、p@client.test、13900810002、13900810001(群聊)");
  EXPECT_EQ(entries.add("13900810005").result, 1);
  EXPECT_EQ(entries.groupConfirmText(), "13900810005、13900810004、p@client.test、13900810002...(群聊)");
}

TEST(ChatMemberPickerTexts, OnlyCheckedEntriesAreTakenAndAnyOneCanBeRemoved) {
  ChatMemberEntries entries;
  EXPECT_EQ(entries.add("1390081000").result, -2);
  EXPECT_EQ(entries.add("reader@client").result, 2);
  EXPECT_TRUE(entries.persons().empty());
  entries.add("13900810001");
  entries.add("reader@client.test");
  ASSERT_EQ(entries.persons().size(), 2u);
  // Two entries have the indices 0 and 1, so 2 is refused and nothing is removed. Index 0 is the
  // newest entry, the address, which leaves the phone number added before it.
  EXPECT_FALSE(entries.remove(2));
  EXPECT_TRUE(entries.remove(0));
  ASSERT_EQ(entries.persons().size(), 1u);
  EXPECT_EQ(entries.persons()[0]->mphone, "13900810001");
}

TEST(ChatMemberPickerTexts, SourceRowsAndTheTypingRowTakeTheirHeightsByPhone) {
  const auto rows = ChatMemberCategoryData::categorys();
  ASSERT_EQ(rows.size(), 6u);
  const std::vector<std::string> kinds = {
      ChatMemberCategoryData::kCategoryGroup,        ChatMemberCategoryData::kCategoryFriend,
      ChatMemberCategoryData::kCategoryContact,      ChatMemberCategoryData::kCategoryContactCustom,
      ChatMemberCategoryData::kCategoryUserContact,  ChatMemberCategoryData::kCategoryInput};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(ChatMemberCategoryData::kindOf(rows[i]), kinds[i]);
  EXPECT_EQ(rows[1].value(ChatMemberCategoryData::kCategoryText, ""), "我的好友");
  // The wide phone adds 10 points to each known kind of row, and the typing row is 15 points
  // taller than a source row on both phones. A row of an unknown kind gets height 0 and so takes
  // no space.
  for (bool wide : {false, true}) {
    DeviceProfile::setCurrent(wide ? DeviceProfile::iPhone6() : DeviceProfile::iPhone5S());
    EXPECT_EQ(ChatMemberCategoryCell::cellHeight(rows[0], 320), wide ? 60 : 50);
    EXPECT_EQ(ChatMemberCategoryCell::cellHeight(rows[5], 320), wide ? 75 : 65);
    EXPECT_EQ(ChatMemberCategoryCell::cellHeight(Json{{"other", ""}}, 320), 0);
  }
  // The profile is shared by the whole process, so it is put back for the tests that follow. A
  // failed EXPECT above does not leave the function and still reaches this line.
  DeviceProfile::setCurrent(DeviceProfile::iPhone5S());
}

// The picker on the local service, the demo account logged in.
class ChatMemberPickerTest : public ::testing::Test {
 protected:
  // The service comes first because the login and the picker's later lookups talk to it. A failed
  // ASSERT here makes the test framework skip the test body, so the tests may rely on a logged in
  // account and existing tables.
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    service_.emplace("qm-chat-picker");
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
    ui_ = std::make_unique<UIDriver>();
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    user->im_username = "80001";
    AppState::shared().setUserInfor(user);
    // SQLite creates a database file but not the folder around it, so the folder is made before
    // the store is set up.
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createPersonInfoTable());
    ASSERT_TRUE(store.createSearchRecordTable());
    MessageCentreScreens::install();
    // Without a maker of its own the chat screen's name falls to the recording stub, whose
    // arguments the tests read. The records outlast a test, so they are cleared here as well.
    ScreenMakers::removeMaker("SimpleChatViewController");
    RecordingScreenStub::clearRecords();
    nav_ = std::make_shared<UINavigationController>();
    nav_->setNavigationBarHidden(true);
    // A blank root lets the picker be pushed and popped like any other screen; popping to the root
    // then takes it off the stack.
    nav_->pushViewController(std::make_shared<UIViewController>(), false);
    ui_->window().setRootViewController(nav_);
    ui_->advance(0.1);
  }
  void TearDown() override {
    // An alert left open would still be the visible one in the next test. Up to three are
    // dismissed, with time in between for one to go and another to appear.
    for (int i = 0; i < 3; ++i) {
      if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
      ui_->advance(0.3);
    }
    // The screens are released while the driver still exists, and before the shared manager is
    // cleared, because a picker that goes away changes the shared selection too.
    picker_.reset();
    nav_.reset();
    ui_.reset();
    // The manager is one object for the whole process. A forwarding flag, a group id or members
    // left behind would change what the next test's picker does.
    ChatMemberManager& manager = ChatMemberManager::sharedManager();
    manager.isFromTransmit = false;
    manager.transmitExt = Json();
    manager.originMembers.clear();
    manager.groupId.clear();
    AddressBookAccess::setStatus(ABAuthorizationStatus::NotDetermined);
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    // The login left its cookies in shared storage. They are removed so that the next fixture
    // starts from a login of its own.
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service_.reset();
  }

  // Makes the picker through the registry, as another screen would, and so also checks that it is
  // registered. picker_ and the navigation stack both hold it afterwards, and a test that wants it
  // gone has to release both.
  ChatMemberCategoryViewController& open(int64_t type, int64_t searchType = 0) {
    ChatMemberCategoryRequest request;
    request.categoryViewType = type;
    request.categorySearchType = searchType;
    auto screen = ScreenMakers::make(request);
    picker_ = std::dynamic_pointer_cast<ChatMemberCategoryViewController>(screen);
    EXPECT_TRUE(picker_) << "the picker is registered by its name";
    nav_->pushViewController(screen, false);
    ui_->advance(0.4);
    return *picker_;
  }
  ChatMemberCategoryCell& typingRow() {
    auto* cell = picker_->inputCell();
    EXPECT_NE(cell, nullptr);
    return *cell;
  }
  // Fills the field and calls the add button's action directly, so the text takes the same path as
  // a tap on that button, trimming and checking included.
  void type(const std::string& text) {
    ChatMemberCategoryCell& row = typingRow();
    row.inputTextField().setText(text);
    row.addBtnAction();
    ui_->advance(0.1);
  }
  // Reads the message and then closes the alert with button 0, so each alert can be read once. An
  // empty string means that no alert was up, which a comparison with an expected text reports as a
  // failure.
  std::string alertText() {
    UIAlertView* alert = UIAlertView::visibleAlert();
    if (!alert) return "";
    const std::string text = alert->message();
    alert->tapButtonAtIndex(0);
    ui_->advance(0.3);
    return text;
  }
  // The chat the picker opened last: its chatter and title, from the stub.
  std::optional<Json> openedChat() {
    // Stops at the first chat record in the list. A test that opens several chats therefore clears
    // the records before each one, or it would read the arguments of an earlier chat.
    for (const auto& record : RecordingScreenStub::madeStubs())
      if (record.screenName == "SimpleChatViewController") return record.arguments;
    return std::nullopt;
  }
  // The person or group behind a chat is asked from the service, so the answer arrives through the
  // run loop and not within the call that started it. After 20 seconds the wait gives up and
  // returns false.
  bool waitForChat() {
    return RunLoop::main().runUntil([&] { return openedChat().has_value(); }, 20);
  }
  // Looks for the text among the views on screen, because a hint, unlike an alert, has no accessor
  // here.
  bool waitForHint(const std::string& text) {
    return RunLoop::main().runUntil([&] { return ui_->findView(text) != nullptr; }, 20);
  }

  // Declared first and so destroyed last: the scratch home is still there while the settings, the
  // service and the screens are taken down.
  ScratchAppHome home_{"qm-chat-picker-home"};
  SettingsOverride settings_{Json::object(), {"images", "Localizable.strings"}};
  std::optional<LocalServiceFixture> service_;
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<UINavigationController> nav_;
  std::shared_ptr<ChatMemberCategoryViewController> picker_;
};

TEST_F(ChatMemberPickerTest, TypedEntriesAreTrimmedCheckedAndListedNewestFirst) {
  ChatMemberCategoryViewController& picker = open(ChatMemberCategoryRequest::kGroupChat);
  EXPECT_EQ(picker.title(), "发起群聊");
  EXPECT_FALSE(picker.doneButton().isEnabled());
  type("1390081000");
  EXPECT_EQ(alertText(), "亲，10位的手机号能找到小伙伴吗\n╮(╯▽╰)╭");
  EXPECT_TRUE(picker.members().empty());
  // Spaces and a tab around the entry are removed before the check. Left in place, they would make
  // it something other than digits and have it judged as an address.
  type("  13900810001\t");
  type("13900810001");
  type(" reader@client.test ");
  ASSERT_EQ(picker.members().size(), 3u) << "the same number twice is listed twice";
  EXPECT_EQ(picker.members()[0]->email, "reader@client.test");
  EXPECT_EQ(picker.members()[0]->addPersonType, PersonInfo::kTypedEmail);
  EXPECT_EQ(picker.members()[2]->mphone, "13900810001");
  EXPECT_EQ(picker.members()[2]->addPersonType, PersonInfo::kTypedPhone);
  EXPECT_EQ(typingRow().inputTextField().text(), "") << "the row is emptied for the next entry";
  EXPECT_TRUE(picker.doneButton().isEnabled());
  UITableView& table = picker.tableView().tableView();
  // Six source sections, plus a seventh for the typed entries that exists only while there are
  // any. Its index is 6, the one asked for its header height below.
  EXPECT_EQ(table.numberOfSections(), 7);
  EXPECT_EQ(picker.heightForHeaderInSection(table, 6), 40);
  EXPECT_TRUE(ui_->findView("已添加人员(3人)"));
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-picker-sources.png")));
  // Each removal moves the rest up, so index 0 is deleted three times to empty the list.
  picker.deleteEntry(0);
  picker.deleteEntry(0);
  picker.deleteEntry(0);
  EXPECT_EQ(table.numberOfSections(), 6) << "the entries' section goes with the last entry";
  EXPECT_FALSE(picker.doneButton().isEnabled());
}

// A person with a chat name of its own and neither name nor nick: the chat is titled
// with that chat name, from the picker's search as from any other picker.
TEST_F(ChatMemberPickerTest, APersonKnownOnlyByItsChatNameTitlesTheChatWithIt) {
  // Uid and chat name differ here on purpose, so a title or chatter taken from the uid would show
  // up as "810077".
  const auto person = std::make_shared<PersonInfo>();
  person->uid = "810077";
  person->im_username = "im-810077";
  person->addPersonType = PersonInfo::kUser;
  // Both ways of choosing a person are run against the same expectations. The first needs no
  // picker and starts from whatever screen is on top; the second opens a picker and hands it a
  // search hit.
  const std::vector<std::pair<const char*, std::function<void()>>> openers{
      {"a picker's pick", [&] { PickedChats::createSingleChat(*nav_->topViewController(), person); }},
      {"the member picker's search", [&] {
         open(ChatMemberCategoryRequest::kSingleChat).didSelectInfoWith(SessionSearchHit(person));
       }}};
  for (const auto& [how, pick] : openers) {
    // Without this the chat recorded in the first round would end the second round's wait at once
    // and hide a failure.
    RecordingScreenStub::clearRecords();
    pick();
    ASSERT_TRUE(waitForChat()) << how;
    EXPECT_EQ(openedChat()->value("chatter", ""), "im-810077") << how;
    EXPECT_EQ(openedChat()->value("chatTitle", ""), "im-810077") << how;
  }
}

TEST_F(ChatMemberPickerTest, OneEntryOpensASingleChatAtOnceAndAnUnknownOneSaysSo) {
  struct Case {
    int64_t type;
    std::string entry;
  };
  // In the single chat picker adding the entry is enough, while the group picker collects entries
  // until the done button. With one entry both end in the same chat with 810001, the person the
  // service finds for that number.
  for (const Case& c : {Case{ChatMemberCategoryRequest::kSingleChat, "13900810001"},
                        Case{ChatMemberCategoryRequest::kGroupChat, "13900810001"}}) {
    RecordingScreenStub::clearRecords();
    ChatMemberCategoryViewController& picker = open(c.type);
    type(c.entry);
    if (c.type == ChatMemberCategoryRequest::kGroupChat) picker.doneBtnAction();
    ASSERT_TRUE(waitForChat()) << c.type;
    EXPECT_EQ(openedChat()->value("chatter", ""), "810001");
    // The fallback is true, the opposite of what is expected, so a missing "isGroup" fails the
    // check instead of passing by default.
    EXPECT_EQ(openedChat()->value("isGroup", true), false) << "one person makes a single chat";
    EXPECT_EQ(openedChat()->value("chatTitle", ""), "林雨桐");
    nav_->popToRootViewControllerAnimated(false);
    ui_->advance(0.4);
  }
  RecordingScreenStub::clearRecords();
  open(ChatMemberCategoryRequest::kSingleChat);
  type("nobody@client.test");
  // The address is well formed and passes the entry check. The refusal comes only after the
  // service knows nobody by it, so the test waits for the hint before it checks that no chat was
  // opened.
  ASSERT_TRUE(waitForHint(PickedChats::kNoUidText));
  EXPECT_FALSE(openedChat()) << "no chat without a person";
}

TEST_F(ChatMemberPickerTest, FromASingleChatsSettingsOneEntryMakesAGroupOfThree) {
  // The other person and the user are already in the chat, so one typed entry makes three people
  // and therefore a group, where the same entry alone would open a single chat.
  ChatMemberManager::sharedManager().originMembers = {fixedMember("80003"), fixedMember("80001")};
  ChatMemberCategoryViewController& picker = open(ChatMemberCategoryRequest::kGroupChat, 1);
  type("13900810001");
  picker.doneBtnAction();
  ASSERT_TRUE(waitForChat());
  EXPECT_EQ(openedChat()->value("isGroup", false), true);
  EXPECT_EQ(openedChat()->value("chatTitle", ""), "群聊（3）");
  // rfind with start position 0 can match only at the beginning, so this asks for a chatter that
  // starts with "cg", a group id, and not for one that merely contains it.
  EXPECT_EQ(openedChat()->value("chatter", "").rfind("cg", 0), 0u);
  nav_->popToRootViewControllerAnimated(false);
  ui_->advance(0.4);
  // The stack has let go of the picker by the pop above. Dropping this last handle destroys it,
  // and that is what empties the shared selection checked next.
  picker_.reset();
  EXPECT_TRUE(ChatMemberManager::sharedManager().originMembers.empty()) << "the shared selection goes with the picker";
}

TEST_F(ChatMemberPickerTest, AddingToARoomTheUserIsNotInIsRefusedAndTheEntriesStay) {
  ChatMemberManager::sharedManager().groupId = "cg-nobody-made";
  ChatMemberCategoryViewController& picker = open(ChatMemberCategoryRequest::kAddMembers, 1);
  EXPECT_EQ(picker.title(), "添加成员");
  type("13900810002");
  picker.doneBtnAction();
  // The refusal arrives from the service after the done button. The picker stays on top with its
  // entry, so the user can try again without typing it anew.
  ASSERT_TRUE(waitForHint("群聊不存在"));
  EXPECT_EQ(picker.members().size(), 1u) << "the typed entries stay";
  EXPECT_EQ(nav_->topViewController(), picker_.get());
}

TEST_F(ChatMemberPickerTest, WhileForwardingTheChatIsAskedForFirst) {
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  manager.isFromTransmit = true;
  ChatMemberCategoryViewController& picker = open(ChatMemberCategoryRequest::kGroupChat);
  // The digit completes an eleven digit number, from 13900810001 to 13900810006. Six entries are
  // more than the question can name, so it shows the newest four and dots.
  for (int i = 1; i <= 6; ++i) type("1390081000" + std::to_string(i));
  picker.doneBtnAction();
  // The question is up as soon as the done action returns; no request has to finish first. The
  // group is made only after the confirming button is tapped below.
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "确定发送给:");
  EXPECT_EQ(alert->message(), "13900810006、13900810005、13900810004、13900810003...(群聊)");
  EXPECT_EQ(alert->tag(), ChatMemberCategoryViewController::kGroupConfirmTag);
  ui_->advance(0.3);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("chat-picker-forward.png")));
  alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
  ASSERT_TRUE(waitForChat());
  // Six typed people and the user make seven.
  EXPECT_EQ(openedChat()->value("chatTitle", ""), "群聊（7）");
}

// A tap on the groups' row of a new group chat's picker opens the group picker, titled
// for choosing, whose rows show the user's groups as the service lists them.
TEST_F(ChatMemberPickerTest, ATapOnTheGroupsRowShowsTheUsersGroupsToPickFrom) {
  // Here the real group picker takes the place of the recording stub, since the test reads its
  // rows. Its maker is removed again at the end, because another test expects the stub under the
  // same name.
  SelectGroupViewController::install();
  ChatMemberCategoryViewController& picker = open(ChatMemberCategoryRequest::kGroupChat);
  UITableView& table = picker.tableView().tableView();
  // Cells exist only after a layout pass, and without one the row asked for below could be null.
  table.layoutIfNeeded();
  UITableViewCell* groups = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(groups, nullptr);
  ui_->tap(*groups);
  // The service's answer comes through the run loop and the push moves with the driver's time, so
  // the condition advances the driver each time it is asked. A null cast means that the group
  // picker is not on top yet.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    ui_->advance(0.05);
    auto* shown = dynamic_cast<SelectGroupViewController*>(nav_->topViewController());
    return shown && shown->loaded();
  }, 20));
  ui_->advance(0.5);
  auto* shown = dynamic_cast<SelectGroupViewController*>(nav_->topViewController());
  EXPECT_EQ(shown->titleBar().title(), SelectGroupViewController::kGroupTitle);
  std::vector<std::string> titles;
  // Visible cells are only those on screen. The five groups fit, so their titles can be compared
  // as a complete list, order included.
  for (const auto& cell : shown->table().visibleCells())
    if (auto* row = dynamic_cast<GroupCellSelect*>(cell.get())) titles.push_back(row->titleLabel().text());
  EXPECT_EQ(titles, (std::vector<std::string>{"青川读书会", "程序设计竞赛", "图书馆读者服务", "毕业论文交流",
                                              "古典诗词鉴赏"}));
  ScreenMakers::removeMaker(SelectGroupViewController::kScreen);
}

TEST_F(ChatMemberPickerTest, ThePhoneContactsSourceOpensTheBookOrSaysWhyNot) {
  // The same picker is asked three times, and only the state of the address book changes: access
  // denied, access granted with an empty file, and a file with three cards. The first two end in
  // an alert, the last in a list.
  ChatMemberCategoryViewController& picker = open(ChatMemberCategoryRequest::kGroupChat);
  AddressBookAccess::setStatus(ABAuthorizationStatus::Denied);
  picker.showMemberListViewController(2, ChatMemberCategoryViewController::kPhoneContacts);
  EXPECT_EQ(alertText(), ContactsAddressBook::kNoAccessText);
  AddressBookAccess::setStatus(ABAuthorizationStatus::Authorized);
  { std::ofstream(ABAddressBook::defaultFilePath()) << ""; }
  picker.showMemberListViewController(2, ChatMemberCategoryViewController::kPhoneContacts);
  EXPECT_EQ(alertText(), ContactsAddressBook::kEmptyBookText);
  {
    // The inner block closes the stream, so the cards are written out completely before the picker
    // reads the file.
    std::ofstream book(ABAddressBook::defaultFilePath());
    book << "BEGIN:VCARD\nVERSION:3.0\nFN:李四\nTEL;TYPE=WORK:010-6275 1234\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:张三\nTEL;TYPE=CELL:+86 138-0013-8000\nTEL:13900000000\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:(王五)\nTEL:(139)00810001\nEND:VCARD\n";
  }
  RecordingScreenStub::clearRecords();
  picker.showMemberListViewController(2, ChatMemberCategoryViewController::kPhoneContacts);
  ui_->advance(0.4);
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  const Json& arguments = stubs.back().arguments;
  EXPECT_EQ(stubs.back().screenName, "MyContactsViewController");
  ASSERT_EQ(arguments["loacalData"].size(), 1u) << "the landline and the plain parentheses are not taken";
  // Of 张三's two numbers the first is taken. "+86 138-0013-8000" loses its country code, space and
  // dashes and becomes 13800138000.
  EXPECT_EQ(arguments["loacalData"][0]["mphone"], "13800138000") << "the first mobile, cleaned";
  // The uid is the card's position in the book, counted from 0. 李四 at 0 is left out for having
  // only a landline, and 张三 keeps 1 instead of moving up.
  EXPECT_EQ(arguments["loacalData"][0]["uid"], "1") << "the gap left by the landline";
  EXPECT_EQ(arguments.value("actionCreateGroupChat", false), true);
}

TEST_F(ChatMemberPickerTest, TheSourcesOpenTheirPickersForTheJob) {
  ChatMemberManager::sharedManager().originMembers = {fixedMember("80003")};
  ChatMemberCategoryViewController& picker = open(ChatMemberCategoryRequest::kAddMembers);
  RecordingScreenStub::clearRecords();
  // With their makers gone both names are answered by stubs, so the test sees which screen each
  // source asks for and with which arguments, without loading any of them.
  ScreenMakers::removeMaker("FriendsViewController");
  ScreenMakers::removeMaker("MyContactsViewController");
  picker.showMemberListViewController(3, ChatMemberCategoryViewController::kFriends);
  picker.showMemberListViewController(3, ChatMemberCategoryViewController::kOwnLists);
  picker.showMemberListViewController(3, ChatMemberCategoryViewController::kJoinedGroups);
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_EQ(stubs.size(), 3u);
  EXPECT_EQ(stubs[0].screenName, "FriendsViewController");
  EXPECT_EQ(stubs[0].arguments["nextActionType"], 5);
  // The chat's present member travels along as selected and fixed, so the next picker knows whom
  // it must not offer as new.
  EXPECT_EQ(stubs[0].arguments["selectedListArray"][0]["uid"], "80003");
  EXPECT_EQ(stubs[0].arguments["selectedListArray"][0]["alwaysSelected"], true);
  EXPECT_EQ(stubs[1].screenName, "MyContactsViewController");
  // The user's own lists open under the same screen name as the phone contacts, and it is the
  // arguments that tell the two uses apart.
  EXPECT_EQ(stubs[1].arguments["dataInfoType"], 3);
  EXPECT_EQ(stubs[1].arguments.value("actionAddChatMember", false), true);
  EXPECT_EQ(stubs[2].screenName, "SelectGroupViewController");
  EXPECT_EQ(stubs[2].arguments["nextAction"], 4);
  EXPECT_EQ(stubs[2].arguments["groupType"], 1);
}

// --- The member search ---

class ChatMemberSearchTest : public ChatMemberPickerTest {
 protected:
  // The base class has created the tables and logged in by now, so the contacts can be saved
  // straight away. 810003 is also among the account's friends, which tests the merging; the person
  // without pinyin has no letter and goes under "#".
  void SetUp() override {
    ChatMemberPickerTest::SetUp();
    ContactsSqlite store;
    // A stored contact who is also a friend, and one without pinyin.
    auto contact = pickerPerson("810003", "林浩然", "lin hao ran", "13900810003");
    contact->simPin = "lhr";
    auto plain = pickerPerson("c-1", "1号读者", "", "13900000042");
    ASSERT_TRUE(store.savePersonInfoListV2({contact, plain}));
  }
  ChatMemberSearchView& openSearch() {
    ChatMemberCategoryViewController& picker = open(ChatMemberCategoryRequest::kAddMembers, 1);
    picker.searchButtonAction();
    ui_->advance(0.4);
    ChatMemberSearchView* search = picker.memberSearchView();
    EXPECT_NE(search, nullptr);
    // Friends come from the service while the stored contacts are already on disk. A search made
    // before the friends are loaded would find contacts only, so the helper returns after both are
    // there.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return search->friendsLoaded(); }, 20));
    return *search;
  }
  // Flattens the letter sections in their order, so one list checks both the sections' order and
  // the order within each.
  static std::vector<std::string> names(const ChatMemberSearchView& search) {
    std::vector<std::string> all;
    for (const auto& section : search.searchDataSource())
      for (const auto& person : section) all.push_back(person->name);
    return all;
  }
};

TEST_F(ChatMemberSearchTest, ContactsAndFriendsAreListedOnceInLetterSections) {
  ChatMemberSearchView& search = openSearch();
  ASSERT_EQ(search.friendDatas().size(), 4u);
  search.getDataWithSearchKey("139");
  EXPECT_EQ(search.searchIndexs(), (std::vector<std::string>{"#", "L", "W"})) << "\"#\" before the letters";
  // Under L the keys agree in "li" and differ at the third character: "n" has a smaller code than
  // "李", so 林浩然 comes before 李晨曦 although "li" is the shorter syllable.
  EXPECT_EQ(names(search), (std::vector<std::string>{"1号读者", "林浩然", "李晨曦", "王雨桐"}))
      << "the contact who is a friend once; keys compared by character code (\"lin林\" before \"li李\")";
  EXPECT_EQ(search.friendDatas()[3]->pinyin, "li chen xi") << "the sort key leaves the pinyin as it was";
  struct Case {
    std::string word;
    std::vector<std::string> found;
  };
  // "LI" finds only 林浩然, through the stored contact, because the friends are compared with case.
  // "li" adds the friend 李晨曦. 周以宁 is a friend and not a stored contact, so "ZHOU" finds nobody.
  for (const Case& c : {Case{"LI", {"林浩然"}}, Case{"li", {"林浩然", "李晨曦"}}, Case{"ZHOU", {}},
                        Case{"zhou", {"周以宁"}}})
    EXPECT_EQ((search.getDataWithSearchKey(c.word), names(search)), c.found) << "friends match case-sensitively, the stored contacts as the database does: " << c.word;
}

TEST_F(ChatMemberSearchTest, MembersShowFixedAndTicksSurviveAnotherSearch) {
  ChatMemberManager::sharedManager().originMembers = {fixedMember("80003"), fixedMember("80001")};
  ChatMemberSearchView& search = openSearch();
  EXPECT_EQ(search.confirmButton().currentTitle(), "确定(2)") << "the chat's members count";
  search.searchLayer().field().setText("zhou");
  search.textChanged();
  UITableView& table = search.searchTableView().tableView();
  ASSERT_EQ(names(search), (std::vector<std::string>{"周以宁"}));
  // 周以宁 is 80003, one of the chat's members, so this tap must change neither the tick nor the
  // count of two.
  search.didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_TRUE(search.searchDataSource()[0][0]->hasSelected) << "a member stays ticked";
  EXPECT_EQ(search.selectedArray().size(), 2u);
  search.getDataWithSearchKey("lin");
  search.didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(search.confirmButton().currentTitle(), "确定(3)");
  // A new search builds its results again, and this one reaches 林浩然 by number instead of by name.
  // The tick has to come from the kept selection, not from the row that was tapped.
  search.getDataWithSearchKey("13900810003");
  ASSERT_EQ(names(search), (std::vector<std::string>{"林浩然"}));
  EXPECT_TRUE(search.searchDataSource()[0][0]->hasSelected) << "the earlier tick shows";
  EXPECT_EQ(search.heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), 60);
  search.searchLayer().field().setText("139");
  EXPECT_TRUE(search.textFieldShouldReturn(search.searchLayer().field()));
  // "zhou" and "lin" were searched too but are not in the list; only a word confirmed with Return
  // is remembered.
  EXPECT_EQ(search.recentWords(), (std::vector<std::string>{"139"})) << "Return keeps the word";
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-picker-search.png")));
  const auto chosen = search.selectedArray();
  ASSERT_EQ(chosen.size(), 3u);
  // 810003 is known both as a contact and as a friend, and may still appear only once among the
  // three chosen.
  EXPECT_EQ(std::count_if(chosen.begin(), chosen.end(), [](const auto& p) { return p->uid == "810003"; }), 1)
      << "reported once";
  // Text of spaces alone counts as no search at all and clears the sections, where a literal match
  // could have kept old results or found names with spaces.
  search.searchLayer().field().setText("  ");
  search.textChanged();
  EXPECT_TRUE(search.searchIndexs().empty());
}

// --- The member rows ---

class ChatMemberRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    ui_ = std::make_unique<UIDriver>();
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    user->im_username = "80001";
    AppState::shared().setUserInfor(user);
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createPersonInfoTable());
    // These tests run without a service, so the names the grid shows for bare uids have to be in
    // the local store. 80001 is the user set above.
    for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
             {"80001", "林晓"}, {"80003", "周以宁"}, {"810001", "林雨桐"}, {"810002", "林子涵"}, {"810003", "林浩然"}})
      store.insertIm_name(id, name, "", "", "1", "", "");
  }
  void TearDown() override {
    ui_.reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }
  // One object serves both kinds of row. It keeps each tap as row index and item, and answers the
  // level question with whatever the test has put into level.
  struct Recorder : GroupChatMemberCellDelegate, GroupChatMemberListCellDelegate {
    std::vector<std::pair<int64_t, int64_t>> taps;
    int64_t level = 0;
    bool didPraiseSelected(int64_t index, int64_t item) override {
      taps.emplace_back(index, item);
      return true;
    }
    void didAddFriendClickedWithIndexPath(const NSIndexPath&) override {}
    int64_t OPLevelForUser() override { return level; }
  };
  static std::shared_ptr<MemberInfo> member(const std::string& uid, const std::string& name, int64_t role) {
    auto m = std::make_shared<MemberInfo>();
    m->createrId = uid;
    m->uid = uid;
    m->realName = name;
    m->facilityName = "青川大学";
    m->memberManageType = role;
    return m;
  }

  ScratchAppHome home_{"qm-chat-rows-home"};
  SettingsOverride settings_{Json::object(), {"images"}};
  std::unique_ptr<UIDriver> ui_;
};

TEST_F(ChatMemberRowsTest, TheGridShowsFourItemsMarksAndReportsTaps) {
  auto owner = std::make_shared<Recorder>();
  auto row = std::make_shared<GroupChatMemberCell>("grid");
  row->setFrame(CGRectMake(0, 0, 320, GroupChatMemberCell::cellHeight()));
  row->index = 3;
  row->delegate = owner;
  row->isEditingMode = true;
  row->isGroup = true;
  // The editing and group flags are set before the content, which is filled in according to them.
  // The second argument names the creator, here 80003, the second item.
  row->setContent({"80001", "80003", "810001", "810002", "810003", "x1", "x2"}, std::string("80003"));
  row->layoutIfNeeded();
  int shown = 0;
  // Each item's parts carry a base tag plus the item's place, so tag + i reaches the same part of
  // item i.
  for (long i = 0; i < 4; ++i) shown += row->viewWithTag(GroupChatMemberCell::kAvatarTag + i)->isHidden() ? 0 : 1;
  EXPECT_EQ(shown, 4) << "seven names on a four-item phone";
  EXPECT_TRUE(row->viewWithTag(GroupChatMemberCell::kDeleteMarkTag)->isHidden()) << "never on the user's own item";
  EXPECT_FALSE(row->viewWithTag(GroupChatMemberCell::kDeleteMarkTag + 1)->isHidden());
  EXPECT_EQ(static_cast<UILabel*>(row->viewWithTag(GroupChatMemberCell::kNameTag + 1))->text(), "周以宁");
  EXPECT_FALSE(row->viewWithTag(GroupChatMemberCell::kAvatarTag + 1)->viewWithTag(GroupChatMemberCell::kCreatorBadgeTag)->isHidden());
  row->itemTapped(1);
  ASSERT_EQ(owner->taps.size(), 1u);
  // The first number is the row's own index, set to 3 above, and the second the item within the
  // row. The owner needs both to find the member.
  EXPECT_EQ(owner->taps[0], (std::pair<int64_t, int64_t>{3, 1}));

  auto single = std::make_shared<GroupChatMemberCell>("grid");
  single->setFrame(CGRectMake(0, GroupChatMemberCell::cellHeight(), 320, GroupChatMemberCell::cellHeight()));
  single->isEditingMode = true;
  // The empty uid is the add item: it gets neither a name nor a delete mark, even while editing.
  // 810001 is named as creator, yet isGroup was not set, so no badge appears.
  single->setContent({"810001", ""}, std::string("810001"));
  single->layoutIfNeeded();
  EXPECT_TRUE(single->viewWithTag(GroupChatMemberCell::kDeleteMarkTag + 1)->isHidden()) << "no mark on the add item";
  EXPECT_TRUE(single->viewWithTag(GroupChatMemberCell::kNameTag + 1)->isHidden());
  EXPECT_TRUE(single->viewWithTag(GroupChatMemberCell::kAvatarTag)->viewWithTag(GroupChatMemberCell::kCreatorBadgeTag)->isHidden())
      << "no creator badge outside a group";

  auto list = std::make_shared<GroupChatMemberListCell>(UITableViewCellStyleDefault, "member");
  list->setFrame(CGRectMake(0, 2 * GroupChatMemberCell::cellHeight(), 320, 60));
  auto scored = member("810001", "林雨桐", MemberInfo::kMember);
  // The score's uid is a number while the member's is text, so this row also goes through matching
  // the two forms.
  scored->petalDataArray = Json::array({Json{{"uid", 810001}, {"score", 12}, {"type", 1}}});
  scored->tongInfo = std::make_shared<PersonTongInfo>();
  scored->tongInfo->myStarCount = 2;
  scored->attentioned = 1;
  list->setContent(scored);
  auto view = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  view->setBackgroundColor(UIColor::whiteColor());
  view->addSubview(row);
  view->addSubview(single);
  view->addSubview(list);
  ui_->window().addSubview(view);
  ui_->advance(0.3);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-picker-rows.png")));
}

TEST_F(ChatMemberRowsTest, MemberRowsOpenAsFarAsTheViewersLevelAllows) {
  auto owner = std::make_shared<Recorder>();
  struct Case {
    int64_t role;
    int64_t level;
    bool canDeleteMember;
    bool canDeleteAdmin;
    CGFloat offset;
    std::string adminTitle;
  };
  // At level 2 the admin button opens the row by 85, and permission to delete adds 70, which makes
  // 155. Level 1 opens by 70 with both flags off, and level 0 stays shut even with
  // canDeleteMember. The creator's row does not open, and a manager's opens only with
  // canDeleteAdmin.
  const std::vector<Case> cases = {
      {MemberInfo::kCreator, 2, true, true, 0, ""},
      {MemberInfo::kManager, 2, true, false, 0, ""},
      {MemberInfo::kMember, 0, true, false, 0, ""},
      {MemberInfo::kMember, 1, false, false, -70, ""},
      {MemberInfo::kMember, 2, false, false, -85, "设置管理员"},
      {MemberInfo::kMember, 2, true, false, -155, "设置管理员"},
      {MemberInfo::kManager, 2, true, true, -155, "取消管理员"},
  };
  for (const Case& c : cases) {
    auto row = std::make_shared<GroupChatMemberListCell>(UITableViewCellStyleDefault, "member");
    row->setFrame(CGRectMake(0, 0, 320, 60));
    owner->level = c.level;
    row->delegate = owner;
    row->canDeleteMember = c.canDeleteMember;
    row->canDeleteAdmin = c.canDeleteAdmin;
    row->setContent(member("810002", "林子涵", c.role));
    row->layoutIfNeeded();
    row->swipedLeft();
    ui_->advance(0.4);
    EXPECT_EQ(row->contentPanel().frame().origin.x, c.offset) << c.role << "/" << c.level;
    // The row counts as being edited exactly when it has moved, so a swipe that is not allowed
    // must leave the status false as well.
    EXPECT_EQ(row->editStatus(), c.offset != 0);
    if (!c.adminTitle.empty()) {
      EXPECT_EQ(row->adminButton().currentTitle(), c.adminTitle);
    }
    if (c.offset != 0) {
      row->swipedLeft();
      ui_->advance(0.4);
      EXPECT_EQ(row->contentPanel().frame().origin.x, c.offset) << "a second left swipe does nothing";
      row->prepareForReuse();
      // Checked with no time advanced: a reused row that was still sliding shut would show the
      // next member's content out of place.
      EXPECT_EQ(row->contentPanel().frame().origin.x, 0) << "reuse closes at once";
      EXPECT_FALSE(row->editStatus());
    }
  }
  auto reused = std::make_shared<GroupChatMemberListCell>(UITableViewCellStyleDefault, "member");
  reused->setFrame(CGRectMake(0, 0, 320, 60));
  auto scored = member("810001", "林雨桐", MemberInfo::kMember);
  scored->petalDataArray = Json::array({Json{{"uid", 810001}, {"score", 3}}});
  reused->setContent(scored);
  EXPECT_FALSE(reused->nPetalView().isHidden());
  reused->prepareForReuse();
  reused->setContent(member("810002", "林子涵", MemberInfo::kMember));
  // The same cell showed flowers for its previous member, so this proves that they are taken away
  // again and not just left out of a new cell.
  EXPECT_TRUE(reused->nPetalView().isHidden()) << "no flowers for a member without scores";
  auto own = member("80001", "林晓", MemberInfo::kMember);
  own->attentioned = 2;
  reused->setContent(own);
  // The user's own row offers no friend button, whatever attentioned says; it is set to 2 here so
  // that the hiding can't come from an empty value.
  EXPECT_TRUE(reused->friendButton().isHidden());
}

}  // namespace chat_member_picker_test
