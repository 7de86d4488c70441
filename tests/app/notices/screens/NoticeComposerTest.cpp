// The notice composer, its receiver source chooser and the group and class
// picker: the pickers' answers and the receivers they leave, the title and photo
// rules, the notice cache, and the send with its password exchange against a fake
// notices service; the picker's joined groups against the local service.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Student.h"
#include "app/friends/screens/groups/GroupCellSelect.h"
#include "app/friends/data/records/SelectClassFinished.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/composer/TopicComposerPictures.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/notices/data/records/SelectReceiverFinished.h"
#include "app/notices/screens/send/NoticeComposerFields.h"
#include "app/notices/screens/send/NoticePhotoStrip.h"
#include "app/notices/screens/send/SelectGroupViewController.h"
#include "app/notices/screens/send/SelectReceiverViewController.h"
#include "app/notices/screens/send/SendNotificationViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace notice_composer_test {

// The member count is a fixed 3 and hasSelected stays at its default, so a test that wants the
// group ticked sets the flag itself.
std::shared_ptr<GroupInfo> composerGroup(const std::string& id, const std::string& name) {
  auto group = std::make_shared<GroupInfo>();
  group->groupId = id;
  group->groupName = name;
  group->groupMemberCount = 3;
  return group;
}

// An empty name with a nick set is a case of its own: the receiver tests use it to see which of
// the two ends up as the receiver's name.
std::shared_ptr<PersonInfo> composerPerson(const std::string& uid, const std::string& name,
                                           const std::string& nick = "") {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = name;
  person->nick = nick;
  return person;
}

// The chat id may be empty. The course tests give one class an empty one and the other "g-201",
// then tell the remaining receiver apart by its chatId.
std::shared_ptr<Clazz> composerClass(const std::string& id, const std::string& name, const std::string& chat) {
  auto clazz = std::make_shared<Clazz>();
  clazz->ID = id;
  clazz->name = name;
  clazz->chatID = chat;
  return clazz;
}

// Reduces receivers to their rType in order, so one comparison covers count, kinds and order. In
// these tests 0 is a person, 1 a group, 2 a department, 4 a member picked out of a group, 5 a
// special topic, 6 a student and 7 a course class.
std::vector<int64_t> composerKinds(const std::vector<ReceiverInfo>& receivers) {
  std::vector<int64_t> kinds;
  for (const auto& receiver : receivers) kinds.push_back(receiver.rType);
  return kinds;
}

// The composer's draft lives in the standard user defaults under four keys, outside the composer
// object. Title, content, images and receivers have to go together, or a draft left by one test
// would fill the composer of the next.
void clearNoticeCache() {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  for (const char* key : {SendNotificationViewController::kCacheTitleKey, SendNotificationViewController::kCacheContentKey,
                          SendNotificationViewController::kCacheImagesKey, SendNotificationViewController::kCacheReceiverKey})
    defaults.removeObjectForKey(key);
}

// Gives each test a signed-in user 80001, an empty draft and a navigation stack with a plain root
// screen. Members are destroyed in reverse order, so the navigation stack goes before the UI
// driver, and the store home goes last.
class NoticeComposer : public ::testing::Test {
 protected:
  // The makers must be installed before a test calls open(), which builds the composer through
  // them. The stub records are cleared last, so madeStubs() starts empty for the test body.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    SendNotificationViewController::install();
    clearNoticeCache();
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    RecordingScreenStub::clearRecords();
  }
  // The order matters: popping a composer can write its draft, so the cache is cleared at the very
  // end. Waiting for the workers before the makers are removed lets background work from the
  // screens finish while their registrations still stand.
  void TearDown() override {
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.5);
    DispatchQueue::waitForWorkers(30);
    ScreenMakers::removeMaker(NoticeComposerRequest::kScreen);
    ScreenMakers::removeMaker(SelectGroupViewController::kScreen);
    clearNoticeCache();
  }
  // Waits in real time for work that ends on other threads or in the service, alternating between
  // the main run loop and the UI clock so that both callbacks and animations progress. The
  // condition runs many times and must have no side effects. It is checked once more on return, so
  // a change during the last advance still counts.
  bool until(const std::function<bool()>& done, int seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }
  // Goes through the registered maker, as the app's own screens do, and not through a constructor.
  // The result is a raw pointer and the fixture keeps no owning reference: after the composer is
  // popped, use it for address comparison alone. It is null when the top screen is not a composer,
  // hence the ASSERT after each call.
  SendNotificationViewController* open(const NoticeComposerRequest& request = {}) {
    navigation->pushViewController(ScreenMakers::make(request), false);
    ui.advance(0.3);
    return dynamic_cast<SendNotificationViewController*>(navigation->topViewController());
  }
  // A photo of that size in the saved photos, by its asset address.
  static std::string photo(int width, int height) {
    return PhotoLibraryFixture::saveToSavedPhotos(UIImage::imageWithPixelSize(width, height));
  }
  // Types through the keyboard, so the field's check on incoming text takes part. Tests that want
  // to get past that check use setText and then call textViewDidChange themselves.
  void typeTitle(SendNotificationViewController& screen, const std::string& text) {
    screen.titleField().becomeFirstResponder();
    UIKeyboard::shared().typeText(text);
    ui.advance(0.1);
  }

  StoreTestHome home;
  UIDriver ui;
  std::shared_ptr<UINavigationController> navigation;
};

// --- The chooser and the picker ---

TEST_F(NoticeComposer, TheChooserHasFourSourcesAndAFifthForClassesAndConfirmsReturnToTheComposer) {
  auto* composer = open();
  ASSERT_NE(composer, nullptr);
  // Without a class list in the request the add button leads to the source chooser; in course mode
  // the same button opens the class picker directly.
  ui.tap(*composer->receiverRow()->addButton());
  ui.advance(0.5);
  auto* chooser = dynamic_cast<SelectReceiverViewController*>(navigation->topViewController());
  ASSERT_NE(chooser, nullptr);
  // Comparing the whole list fixes the order as well as the absence of the class row, since no
  // class list was handed over.
  EXPECT_EQ(chooser->rowTitles(), (std::vector<std::string>{"加入的小组", "我的好友", "单位通讯录", "自建通讯录"}));
  EXPECT_TRUE(chooser->doneButton().isHidden());
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-compose-chooser.png", "qm-notices-shots")));

  // Each source opens its picker with the composer's choice; the contact lists by name.
  chooser->openRow(SelectReceiverViewController::kUnitContacts);
  ui.advance(0.5);
  // A recording stub stands in for the contacts screen and keeps its name and arguments, so the
  // checks see what the chooser handed over without loading any contacts.
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  EXPECT_EQ(stubs.back().screenName, "MyContactsViewController");
  EXPECT_EQ(stubs.back().arguments["isFromSendNotification"], true);
  EXPECT_EQ(stubs.back().arguments["dataInfoType"], 2);
  // This removes the stub alone. The chooser stays on the stack under the picker pushed below,
  // which is what lets the later check prove that a confirm returns past it.
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);

  // A picker's confirm: one notification, back to the composer past the chooser.
  int heard = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SelectGroupFinished::kName, nullptr, [&](const NSNotification&) { ++heard; });
  auto picker = std::make_shared<SelectGroupViewController>();
  picker->groupType = 1;
  // In folder mode the rows come from the array given here, so the picker can be tested without a
  // groups service.
  picker->isfromGroupFolder = true;
  picker->isfromFolderArray = {composerGroup("1002", "读书会"), composerGroup("1008", "跑步")};
  navigation->pushViewController(picker, false);
  ui.advance(0.3);
  EXPECT_FALSE(picker->confirmButton().isEnabled());
  EXPECT_EQ(picker->confirmButton().titleForState(UIControlStateNormal).value_or(""), "确定");
  auto* row = dynamic_cast<GroupCellSelect*>(picker->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  // The tap goes to the check box because a tap on the row of an unticked group opens its member
  // list instead of ticking it.
  ui.tap(row->checkBox());
  ui.advance(0.2);
  EXPECT_EQ(picker->confirmButton().titleForState(UIControlStateNormal).value_or(""), "确定(1)");
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-compose-group-picker.png", "qm-notices-shots")));
  ui.tap(picker->confirmButton());
  ui.advance(0.6);
  // The observer captures a local counter by reference, so it has to be removed before this test
  // returns.
  NSNotificationCenter::defaultCenter().removeObserver(token);
  // Exactly one: a second post would make the composer take the same answer twice.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(navigation->topViewController(), composer);
  ASSERT_EQ(composer->receivers().size(), 1u);
  EXPECT_EQ(composer->receivers()[0].receiverName, "读书会");
  EXPECT_EQ(composer->receivers()[0].rType, ReceiverInfo::kGroup);

  // With a class list, even an empty one, a fifth row.
  auto classes = std::make_shared<SelectReceiverViewController>();
  classes->clazzList = std::vector<std::shared_ptr<Clazz>>{};
  navigation->pushViewController(classes, false);
  ui.advance(0.3);
  EXPECT_EQ(classes->rowTitles().size(), 5u);
  EXPECT_EQ(classes->rowTitles().back(), "班级");
}

// Posts the pickers' notifications by hand, with no picker on screen, to pin how the composer
// merges each answer into the receivers it already has. A class or group pick leaves receivers of
// other kinds in place, while the combined answer rebuilds the list.
TEST_F(NoticeComposer, ThePickersAnswersAndTheChoosersCombinedAnswer) {
  auto* composer = open();
  ASSERT_NE(composer, nullptr);
  auto& center = NSNotificationCenter::defaultCenter();
  // A hosted page's persons and special topic, then a class pick.
  composer->setReceiverWithArray(std::vector<ReceiverInfo>{ReceiverInfo::make(0, "80002", "周以宁"),
                                                           ReceiverInfo::make(5, "t-1", "专题")});
  SelectClassFinished classes;
  classes.classinfolist = {composerClass("k-101", "2026春一班", "g-101")};
  auto student = std::make_shared<Student>();
  student->userid = "80003";
  student->username = "Julia Weber";
  classes.classpersoninfolist = {student};
  // The answer is a local object passed by address and the checks follow without advancing the UI,
  // so the composer must have handled it by the time the post returns.
  center.postNotificationName(SelectClassFinished::kName, &classes);
  // 0 and 5 are the page's person and topic, still in place. The pick adds the student (6) ahead
  // of the class (7), although the class was assigned first.
  EXPECT_EQ(composerKinds(composer->receivers()), (std::vector<int64_t>{0, 5, 6, 7}));

  // A group pick: members keep their nick when the name is empty, then the groups.
  SelectGroupFinished groups;
  groups.grouppersoninfolist = {composerPerson("80002", "", "小周")};
  groups.groupinfolist = {composerGroup("1002", "读书会")};
  center.postNotificationName(SelectGroupFinished::kName, &groups);
  // Four receivers stood before; one member and one group make six. The member takes index 4 and
  // the group index 5, so new entries go to the end with members before groups.
  ASSERT_EQ(composer->receivers().size(), 6u);
  EXPECT_EQ(composer->receivers()[4].receiverName, "小周");
  EXPECT_EQ(composer->receivers()[5].receiverId, "1002");
  // A person pick of persons only keeps the departments; a notification without object changes nothing.
  center.postNotificationName(SelectPersonFinished::kName, nullptr);
  EXPECT_EQ(composer->receivers().size(), 6u);

  // The combined answer: groups, members, persons, departments; topics and classes go.
  SelectReceiverFinished combined;
  combined.groupinfolist = groups.groupinfolist;
  combined.grouppersoninfolist = groups.grouppersoninfolist;
  combined.personinfolist = {composerPerson("80002", "周以宁")};
  auto department = std::make_shared<DepartmentInfo>();
  department->departmentId = "d-1";
  department->departmentName = "馆办";
  combined.deptinfolist = {department};
  // The class list is filled in so that the kinds below show it is left out: no 7 appears,
  // although a class was offered.
  combined.classinfolist = classes.classinfolist;
  center.postNotificationName(SelectReceiverFinished::kName, &combined);
  // Six receivers become four: one group, one group member, one friend and one department, in that
  // order.
  EXPECT_EQ(composerKinds(composer->receivers()), (std::vector<int64_t>{1, 4, 0, 2}));
  EXPECT_EQ(composer->receivers()[1].receiverName, "") << "the combined answer names members by name alone";

  // The same person as a group member and as a friend goes twice.
  EXPECT_EQ(ReceiverFields::of(composer->receivers()).touids, "80002,80002");

  // A chip deleted unselects its source object.
  composer->receiverRow()->didDelete(0);
  EXPECT_TRUE(composer->receiverLists().sourceGroups().empty());
  EXPECT_EQ(composer->receivers().size(), 3u);
}

// Covers the wording of the forwarding question, the count on the confirm button, what a row tap
// does for ticked and unticked groups, and a group type the picker does not serve.
TEST_F(NoticeComposer, TheConfirmCountsAndTheForwardingQuestion) {
  struct Case {
    std::vector<std::string> groups;
    std::vector<std::string> members;
    std::string text;
  };
  // Groups come before members and at most three names are shown. Two groups and two members make
  // four names: 甲, 乙 and C are listed, D falls to the dots. The 群聊 suffix appears in the cases
  // that contain a group; the single member C goes without it.
  const Case cases[] = {
      {{"甲", "乙", "丙", "丁"}, {}, "甲、乙、丙...(群聊)"},
      {{"甲", "乙"}, {"C", "D"}, "甲、乙、C...(群聊)"},
      {{}, {"C"}, "C"},
      {{"甲"}, {}, "甲(群聊)"},
  };
  for (const Case& c : cases) {
    SelectGroupViewController::Groups groups;
    for (const auto& name : c.groups) groups.push_back(composerGroup(name, name));
    SelectGroupViewController::Persons members;
    for (const auto& name : c.members) members.push_back(composerPerson(name, name));
    EXPECT_EQ(SelectGroupConfirm::receiversText(groups, members), c.text);
  }

  // One group and two members: "确定(3)".
  auto picker = std::make_shared<SelectGroupViewController>();
  picker->groupType = 1;
  picker->isfromGroupFolder = true;
  auto group = composerGroup("1002", "读书会");
  group->hasSelected = true;
  // The same object stands in the rows and in the selection, so the untick below can be read
  // directly from group->hasSelected.
  picker->isfromFolderArray = {group};
  picker->setSelectedGroupArray({group});
  picker->setSelectedGroupPersonArray({composerPerson("80002", "周以宁"), composerPerson("80003", "Julia")});
  navigation->pushViewController(picker, false);
  ui.advance(0.3);
  EXPECT_EQ(picker->confirmButton().titleForState(UIControlStateNormal).value_or(""), "确定(3)");
  EXPECT_TRUE(picker->confirmButton().isEnabled());
  // A tap on a ticked group unticks it and opens nothing.
  picker->didSelectRowAtIndexPath(picker->table().tableView(), NSIndexPath::indexPathForRow(0, 0));
  EXPECT_FALSE(group->hasSelected);
  // The group no longer counts, while the two members chosen on their own do: 3 - 1 = 2.
  EXPECT_EQ(picker->confirmButton().titleForState(UIControlStateNormal).value_or(""), "确定(2)");
  EXPECT_EQ(navigation->topViewController(), picker.get());
  // An unticked one opens its member list with the choice.
  picker->didSelectRowAtIndexPath(picker->table().tableView(), NSIndexPath::indexPathForRow(0, 0));
  ui.advance(0.3);
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  EXPECT_EQ(stubs.back().screenName, "GMemberListViewController");
  EXPECT_EQ(stubs.back().arguments["groupId"], "1002");
  // The member list receives the uids of the members already chosen, in selection order, so it can
  // start from the present choice.
  EXPECT_EQ(stubs.back().arguments["selectedPersons"], Json::array({"80002", "80003"}));
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);

  // A group type other than 1 and 2: an empty list titled "选择班级", a confirm that posts nothing.
  int heard = 0;
  // Group and class picks are announced under different names. Both observers add to one counter,
  // so a post under either name would show.
  auto& center = NSNotificationCenter::defaultCenter();
  auto a = center.addObserverForName(SelectGroupFinished::kName, nullptr, [&](const NSNotification&) { ++heard; });
  auto b = center.addObserverForName(SelectClassFinished::kName, nullptr, [&](const NSNotification&) { ++heard; });
  auto other = std::make_shared<SelectGroupViewController>();
  other->groupType = 3;
  navigation->pushViewController(other, false);
  ui.advance(0.3);
  EXPECT_NE(ui.findView(SelectGroupViewController::kClassTitle), nullptr);
  EXPECT_EQ(other->numberOfRowsInSection(other->table().tableView(), 0), 0);
  // Called on the confirm object directly, so the result does not depend on the state of the
  // button.
  other->confirm().submitInvitePersons();
  EXPECT_EQ(heard, 0);
  // Both observers refer to the local counter and must go before it does.
  center.removeObserver(a);
  center.removeObserver(b);
}

TEST_F(NoticeComposer, ChoosingOnlyOneselfForAChatAlertsAndOpensNothing) {
  auto picker = std::make_shared<SelectGroupViewController>();
  picker->groupType = 1;
  // With this next action a confirm is meant to start a chat instead of answering the composer,
  // which is where choosing oneself becomes a case of its own.
  picker->nextAction = SelectGroupConfirm::kGroupChat;
  picker->isfromGroupFolder = true;
  // 80001 is the uid that SetUp signs in with, which makes this person the user.
  auto self = composerPerson("80001", "我");
  self->im_username = "someone-else";  // the chat name differs: the test goes by uid
  picker->setSelectedGroupPersonArray({self});
  navigation->pushViewController(picker, false);
  ui.advance(0.3);
  // Taken after the picker is pushed. An equal depth afterwards shows both that no chat screen was
  // added and that the picker was not closed.
  const size_t depth = navigation->viewControllers().size();
  picker->confirm().submitInvitePersons();
  ui.advance(0.5);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "不能和自己聊天");
  EXPECT_EQ(navigation->viewControllers().size(), depth);
  // The alert is found through a static call and not through this picker, so it is dismissed here
  // and does not stay up for a later test.
  alert->dismissWithClickedButtonIndex(0, false);
}

// In course mode the request's classes are the receivers from the start, and the add button leads
// straight to the class picker with those classes ticked. Confirming replaces the classes: two go
// in and one comes back.
TEST_F(NoticeComposer, AClassPickerFromCourseModeAndHomeworkRowsThatNeverOpenMembers) {
  NoticeComposerRequest request;
  request.clazzList = {composerClass("k-101", "2026春一班", ""), composerClass("k-201", "概率论甲班", "g-201")};
  request.courseID = "courseIdc-901";
  auto* composer = open(request);
  ASSERT_NE(composer, nullptr);
  EXPECT_EQ(composerKinds(composer->receivers()), (std::vector<int64_t>{7, 7}));
  ui.tap(*composer->receiverRow()->addButton());
  ui.advance(0.5);
  auto* picker = dynamic_cast<SelectGroupViewController*>(navigation->topViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->groupType, 2);
  EXPECT_EQ(picker->confirmButton().titleForState(UIControlStateNormal).value_or(""), "确定(2)") << "both classes stand chosen";
  // The composer built this picker, so the homework flag can be set once it is on screen, before
  // the row is tapped.
  picker->isSendHomeWorkNotic = true;
  // The request holds shared pointers, so the flag is changed on the class object itself. The
  // order counts: the flag is cleared first, then didSelectedGroup lets the picker bring its
  // selection into line with it.
  request.clazzList[0]->isSelected = false;
  picker->didSelectedGroup(request.clazzList[0]);
  // The tap on this row neither opens a list nor ticks the class again: k-101 is still absent from
  // the confirmed answer.
  picker->didSelectRowAtIndexPath(picker->table().tableView(), NSIndexPath::indexPathForRow(0, 0));
  ui.advance(0.3);
  EXPECT_EQ(navigation->topViewController(), picker) << "homework rows open no member list";
  picker->confirm().submitInvitePersons();
  ui.advance(0.6);
  EXPECT_EQ(navigation->topViewController(), composer);
  EXPECT_EQ(composerKinds(composer->receivers()), (std::vector<int64_t>{7}));
  // The chat id tells which class is left: k-201 carries g-201, while k-101 was made with an empty
  // one.
  EXPECT_EQ(composer->receivers()[0].chatId, "g-201");
}

// --- Typing and photos ---

TEST_F(NoticeComposer, BlankFieldsKeepPublishOffAndTheTitleStopsAt128) {
  NoticeComposerRequest request;
  // A receiver is given, so the state of the publish button below depends on the contents alone.
  request.receivers = std::vector<ReceiverInfo>{ReceiverInfo::make(0, "80002", "周以宁")};
  auto* composer = open(request);
  ASSERT_NE(composer, nullptr);
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-compose-empty.png", "qm-notices-shots")));
  composer->titleField().setText("   \n ");
  // As in UIKit, setting text from code is not an edit and tells no delegate. The call stands in
  // for that notice and makes the screen update its placeholder, length limit and publish button.
  composer->fields().textViewDidChange(composer->titleField());
  composer->contentField().setText("\n\n  ");
  composer->fields().textViewDidChange(composer->contentField());
  EXPECT_FALSE(composer->publishButton().isEnabled());
  // Emptied again so that the paste below is measured against a title of length 0.
  composer->titleField().setText("");
  composer->fields().textViewDidChange(composer->titleField());

  // Pasting 130 characters into an empty title is refused.
  const std::string pasted(130, 'a');
  // Here the whole input is turned down and not shortened: 0 + 130 is over 128, so the title stays
  // empty and the hint says why.
  typeTitle(*composer, pasted);
  EXPECT_EQ(composer->titleField().text(), "");
  EXPECT_EQ(composer->fields().titleHintBox().message(), NoticeComposerFields::kTitleTooLong);
  // 130 arriving past the check are cut to 128, at a code point: an emoji across the limit goes whole.
  composer->titleField().setText(std::string(127, 'b') + "😀" + "cc");
  composer->fields().textViewDidChange(composer->titleField());
  EXPECT_EQ(composer->titleField().text(), std::string(127, 'b'));
  // After 126 letters the emoji fills units 127 and 128 exactly, so it stays and just "cc" is cut.
  // The UTF-8 string is then 130 bytes long, which is why the length below is measured with
  // utf16Length and not size().
  composer->titleField().setText(std::string(126, 'b') + "😀" + "cc");
  composer->fields().textViewDidChange(composer->titleField());
  EXPECT_EQ(composer->titleField().text(), std::string(126, 'b') + "😀");
  EXPECT_EQ(Strings::utf16Length(composer->titleField().text()), 128u);
  EXPECT_TRUE(composer->fields().titlePlaceholder().isHidden());
  EXPECT_TRUE(composer->publishButton().isEnabled());
}

TEST_F(NoticeComposer, NinePhotosTakeTheAddTileAwayAndAPickOfMoreKeepsTheFirstNine) {
  NoticeComposerRequest request;
  request.receivers = std::vector<ReceiverInfo>{ReceiverInfo::make(0, "80002", "周以宁")};
  auto* composer = open(request);
  ASSERT_NE(composer, nullptr);
  std::vector<std::string> photos;
  // Ten photos, one more than the strip takes, with widths from 60 to 69 so that no two pictures
  // are the same.
  for (int i = 0; i < 10; ++i) photos.push_back(photo(60 + i, 40));
  ASSERT_FALSE(photos.back().empty());
  std::vector<AssetPickerEntry> picked;
  for (const auto& url : photos) picked.push_back(AssetPickerEntry::ofURL(url));
  auto album = AssetPickerController::create({});
  // The picker's callback is called directly; the album object is there just to fill its first
  // parameter.
  composer->photoStrip().pictures().didFinishPickingAssets(*album, picked);
  ui.advance(0.3);
  ASSERT_EQ(composer->photoStrip().photos().size(), 9u);
  EXPECT_EQ(composer->photoStrip().photos().front(), photos.front());
  ASSERT_NE(composer->photoStrip().imageBar(), nullptr);
  EXPECT_EQ(composer->photoStrip().imageBar()->itemDataArray().size(), 9u) << "nine thumbnails, no add tile";
  EXPECT_TRUE(composer->publishButton().isEnabled()) << "photos alone can be sent";
  // The bar holds nine items before and after this, but with a different meaning: the add tile
  // returns once there is room, so 8 photos + 1 tile = 9. The photo count is therefore checked
  // separately.
  composer->photoStrip().pictures().didDeleteItemAtIndex(0, 0);
  EXPECT_EQ(composer->photoStrip().photos().size(), 8u);
  EXPECT_EQ(composer->photoStrip().imageBar()->itemDataArray().size(), 9u) << "eight thumbnails and the add tile";
  // An index outside the selection is ignored; the eight photos stay.
  composer->photoStrip().pictures().didDeleteItemAtIndex(42, 0);
  EXPECT_EQ(composer->photoStrip().photos().size(), 8u);
}

// --- The notice cache ---

TEST_F(NoticeComposer, TheCacheComesBackForAnEmptyComposerAndNeverForChatsOrForwards) {
  NoticeComposerRequest plain;
  auto* first = open(plain);
  ASSERT_NE(first, nullptr);
  // Blanks at the front and the line break at the end are there to be trimmed: the cache below
  // holds the bare title.
  first->titleField().setText("  周五读书会\n");
  first->fields().textViewDidChange(first->titleField());
  first->setReceiverWithArray(std::vector<ReceiverInfo>{ReceiverInfo::make(7, "k-101", "2026春一班", "g-101")});
  // Leaving the screen is what stores the draft; the test makes no explicit save.
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);
  auto& defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_EQ(defaults.stringForKey(SendNotificationViewController::kCacheTitleKey).value_or(""), "周五读书会");

  auto* again = open(plain);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->titleField().text(), "周五读书会");
  ASSERT_EQ(again->receivers().size(), 1u);
  EXPECT_EQ(again->receivers()[0].rType, ReceiverInfo::kCourseClass);
  EXPECT_EQ(again->receivers()[0].chatId, "") << "the cache keeps no chat id";
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);

  // From a chat: no receiver row, no cache read or written.
  NoticeComposerRequest chat;
  chat.chatId = "g-77";
  chat.toolbarTitle = "主题讨论";
  chat.uids = {"80002", "80003"};
  auto* fromChat = open(chat);
  ASSERT_NE(fromChat, nullptr);
  EXPECT_EQ(fromChat->receiverRow(), nullptr);
  // The cache still holds a title from the first composer, so an empty field shows that it was not
  // read.
  EXPECT_EQ(fromChat->titleField().text(), "");
  EXPECT_EQ(composerKinds(fromChat->receivers()), (std::vector<int64_t>{0, 0}));
  fromChat->titleField().setText("讨论");
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);
  // Had the chat composer saved on leaving, 讨论 would have replaced the earlier title.
  EXPECT_EQ(defaults.stringForKey(SendNotificationViewController::kCacheTitleKey).value_or(""), "周五读书会");

  // From the forwarding centre: untouched either way.
  NoticeInfo card;
  card.noticeId = "70001";
  card.title = "周五读书会改到图书馆三楼";
  card.textContent = "请大家准时到场";
  card.createrName = "周以宁";
  const Json items = NotificationAPI::transmitSourceDictWitNoticeInfo(card).attachment;
  ASSERT_FALSE(items.empty());
  NoticeComposerRequest forward =
      NoticeComposerRequest::fromJson(Json{{"unFetchCache", true}, {"tag", 3}, {"attachment", items}});
  // The receiver is set so that the publish button depends on the forwarded item alone, with no
  // title, content or photo.
  forward.receivers = std::vector<ReceiverInfo>{ReceiverInfo::make(1, "1002", "读书会")};
  auto* forwarded = open(forward);
  ASSERT_NE(forwarded, nullptr);
  EXPECT_EQ(forwarded->titleField().text(), "");
  EXPECT_EQ(forwarded->photoStrip().imageBar(), nullptr) << "a forwarded item stands in place of the photos";
  ASSERT_NE(forwarded->transmitInfoView(), nullptr);
  EXPECT_FALSE(forwarded->transmitInfoView()->isHidden());
  EXPECT_TRUE(forwarded->publishButton().isEnabled()) << "a forwarded item alone can be sent";
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-compose-forwarded.png", "qm-notices-shots")));
  // Save and delete are called directly, and the screen is then left. The earlier title surviving
  // shows that none of these three touches the cache for a forward.
  forwarded->saveNoticeInfoCache();
  forwarded->deleteNoticeInfoCache();
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);
  EXPECT_EQ(defaults.stringForKey(SendNotificationViewController::kCacheTitleKey).value_or(""), "周五读书会");

  // An emptied composer deletes the cache when it leaves.
  auto* emptied = open(plain);
  ASSERT_NE(emptied, nullptr);
  // This composer came up with the cached title and one class. Both have to be removed, since
  // either would still be a draft worth keeping.
  emptied->titleField().setText("");
  emptied->receiverRow()->didDelete(0);
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);
  // Tests that the key is absent, which is more than an empty title stored under it.
  EXPECT_FALSE(defaults.stringForKey(SendNotificationViewController::kCacheTitleKey).has_value());
}

// --- Sending against a fake notices service ---

class NoticeComposerSending : public NoticeComposer {
 protected:
  // The base SetUp runs first, then the fake answers are registered. The password is judged before
  // the refuse flag: no pcode gives -1, a wrong one -2, and just with the right one does refuse
  // choose between 0 and 1. The flag is read per request, so a test can flip it between two sends.
  void SetUp() override {
    NoticeComposer::SetUp();
    service.on(NotificationAPI::kSendNotice, [this](const FakeService::Request& request) {
      const std::string code = request.formValue("pcode");
      if (code.empty()) return FakeService::jsonAnswer(Json{{"result", -1}, {"errorMsg", "请输入权限密码"}});
      if (code != "246810") return FakeService::jsonAnswer(Json{{"result", -2}, {"errorMsg", "权限密码错误"}});
      if (refuse) return FakeService::jsonAnswer(Json{{"result", 0}, {"errorMsg", "通知内容不能为空"}});
      return FakeService::jsonAnswer(Json{{"result", 1}, {"msg", "发送成功"}, {"data", {{"id", "90001"}}}});
    });
    service.onJson(NotificationAPI::kGetNotice,
                   Json{{"result", 1}, {"msg", {{"id", "90001"}, {"title", "周五读书会"}, {"sender", "80001"}}}});
  }
  // Returns the send requests so far as a new vector, so front() is the first attempt and back()
  // the latest. Copy an element to keep it beyond the expression.
  std::vector<FakeService::Request> sends() const { return service.requestsTo(NotificationAPI::kSendNotice); }
  // Types digit by digit, as a user would. The tests press no button afterwards: the sixth digit
  // is what triggers the send.
  void typePassword(const std::string& digits) {
    for (char digit : digits) UIKeyboard::shared().typeText(std::string(1, digit));
    ui.advance(0.5);
  }
  bool refuse = false;
  FakeService service;
  // Declared after the service because its initializer needs the service's base URL and members
  // are initialized in declaration order. Being later, it is also destroyed first, while the
  // service still exists.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

// Walks the whole exchange: a send without password is answered with -1 and opens the dialog, a
// wrong one with -2 and leaves it open with another tip, and the right one publishes. That makes
// three requests in total.
TEST_F(NoticeComposerSending, ThePasswordIsAskedThenAWrongOneThenTheRightOneSendsOnce) {
  NoticeComposerRequest request;
  request.receivers = std::vector<ReceiverInfo>{ReceiverInfo::make(0, "80002", "周以宁")};
  auto* composer = open(request);
  ASSERT_NE(composer, nullptr);
  composer->titleField().setText("周五读书会");
  composer->fields().textViewDidChange(composer->titleField());
  composer->contentField().setText("改到图书馆三楼\n");
  composer->fields().textViewDidChange(composer->contentField());
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-compose-filled.png", "qm-notices-shots")));
  ui.tap(composer->publishButton());
  // Both conditions are needed: the dialog must be up and the first send over before digits are
  // typed.
  ASSERT_TRUE(until([&] { return composer->passwordDialog() != nullptr && !composer->isSending(); }));
  EXPECT_EQ(composer->passwordDialog()->tip().text(), QMPssswdView::kTip);
  EXPECT_FALSE(sends().front().formValue("pcode").size());
  EXPECT_EQ(sends().front().formValue("content"), "改到图书馆三楼\n") << "line breaks at the ends are sent";
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-compose-password.png", "qm-notices-shots")));

  typePassword("111111");
  ASSERT_TRUE(until([&] { return sends().size() == 2 && !composer->isSending() && composer->passwordDialog(); }));
  ui.advance(0.5);
  // Fetched again after the wait, so the checks apply to the dialog now shown, whether it is the
  // first one or a new one.
  QMPssswdView* dialog = composer->passwordDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->tip().text(), QMPssswdView::kErrorTip);
  // The field has to be empty again, or the next six digits would be added to the rejected ones.
  EXPECT_TRUE(dialog->pwView().passwordTextField().text().empty()) << "no digits";
  EXPECT_EQ(composer->titleField().text(), "周五读书会") << "everything entered stays";

  typePassword("246810");
  ASSERT_TRUE(until([&] { return composer->published(); }));
  EXPECT_EQ(sends().size(), 3u) << "the right password sends once";
  EXPECT_EQ(sends().back().formValue("pcode"), "246810");
  EXPECT_EQ(sends().back().formValue("msg_show"), "1");
  ASSERT_TRUE(until([&] { return navigation->topViewController() != composer; }));
  // The digits went with that one request and stay nowhere on the device.
  NSUserDefaults::standardUserDefaults().synchronize();
  std::ifstream stored(NSUserDefaults::standardUserDefaults().filePath());
  const std::string defaultsText((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
  EXPECT_EQ(defaultsText.find("246810"), std::string::npos);
}

TEST_F(NoticeComposerSending, TheRequestFieldsOfClassesChatsAndRefusals) {
  // Two classes: both ids in toclazzids and the course tag; the cache is deleted after the success.
  NSUserDefaults::standardUserDefaults().setString("旧的", SendNotificationViewController::kCacheTitleKey);
  NoticeComposerRequest course;
  course.clazzList = {composerClass("k-101", "2026春一班", ""), composerClass("k-201", "概率论甲班", "g-201")};
  course.courseID = "courseIdc-901";
  auto* composer = open(course);
  ASSERT_NE(composer, nullptr);
  EXPECT_EQ(composer->titleField().text(), "") << "course mode restores no cache";
  composer->titleField().setText("第一章作业");
  composer->fields().textViewDidChange(composer->titleField());
  // Opens the dialog and hands it the right password as its callback, which skips the unanswered
  // first attempt; the exchange itself has its own test.
  composer->ShowPasswdView(0);
  composer->qmPasswdView(*composer->passwordDialog(), "246810");
  ASSERT_TRUE(until([&] { return composer->published(); }));
  // sends() returns a temporary, so the request is copied here for the checks that follow.
  const auto sent = sends().back();
  EXPECT_EQ(sent.formValue("toclazzids"), "k-101,k-201");
  EXPECT_EQ(sent.formValue("tag"), "courseIdc-901");
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults().stringForKey(SendNotificationViewController::kCacheTitleKey));
  // The composer closes itself after publishing. Waiting for that keeps the next one from being
  // pushed while this one is still leaving.
  ASSERT_TRUE(until([&] { return navigation->topViewController() != composer; }));
  ui.advance(0.5);

  // From a chat: msg_show 0 and push 0, the chat's members, no cache.
  struct ChatDelegate : SendNotificationViewControllerDelegate {
    void didPublishWithNotice(const std::shared_ptr<NoticeInfo>& notice) override { told = notice; }
    std::shared_ptr<NoticeInfo> told;
  };
  // The test keeps its own reference, so the delegate is still there when the answer arrives,
  // whatever the composer holds.
  auto chatDelegate = std::make_shared<ChatDelegate>();
  NoticeComposerRequest chat;
  chat.chatId = "g-77";
  chat.uids = {"80002", "80003"};
  chat.delegate = chatDelegate;
  auto* fromChat = open(chat);
  ASSERT_NE(fromChat, nullptr);
  fromChat->contentField().setText("讨论一下");
  fromChat->fields().textViewDidChange(fromChat->contentField());
  fromChat->ShowPasswdView(0);
  fromChat->qmPasswdView(*fromChat->passwordDialog(), "246810");
  ASSERT_TRUE(until([&] { return chatDelegate->told != nullptr; }));
  EXPECT_EQ(chatDelegate->told->noticeId, "90001");
  EXPECT_EQ(sends().back().formValue("touids"), "80002,80003");
  EXPECT_EQ(sends().back().formValue("msg_show"), "0");
  EXPECT_EQ(sends().back().formValue("push"), "0");
  ASSERT_TRUE(until([&] { return navigation->topViewController() != fromChat; }));
  ui.advance(0.5);
  // The key was already gone after the course send, so its absence here means that the chat
  // composer did not write one.
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults().stringForKey(SendNotificationViewController::kCacheTitleKey));

  // Result 0 shows its errorMsg and keeps everything; the forwarding centre hears of it.
  refuse = true;
  // Starts as JSON null and becomes an object when the observer assigns the user info, which is
  // what the wait below looks for.
  Json broadcast;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SendNotificationViewController::kTransmitFailed, nullptr, [&](const NSNotification& n) { broadcast = n.userInfo; });
  NoticeComposerRequest forward = NoticeComposerRequest::fromJson(Json{{"unFetchCache", true}, {"tag", 4}});
  forward.receivers = std::vector<ReceiverInfo>{ReceiverInfo::make(1, "1002", "读书会")};
  auto* refused = open(forward);
  ASSERT_NE(refused, nullptr);
  refused->titleField().setText("周五");
  refused->fields().textViewDidChange(refused->titleField());
  refused->ShowPasswdView(0);
  refused->qmPasswdView(*refused->passwordDialog(), "246810");
  ASSERT_TRUE(until([&] { return broadcast.is_object(); }));
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(broadcast["result"], 0);
  // The tag of the forward request comes back in the notification, so the receiving side can tell
  // which forward failed.
  EXPECT_EQ(broadcast["tag"], 4);
  EXPECT_EQ(broadcast["msg"], "通知内容不能为空");
  EXPECT_EQ(refused->hintBox().message(), "通知内容不能为空");
  EXPECT_EQ(refused->titleField().text(), "周五");
  // A refusal ends the send without closing the composer, so the same text can be sent again.
  EXPECT_TRUE(refused->publishButton().isEnabled());
  EXPECT_EQ(sends().back().formValue("tocircles"), "1002");
}

TEST_F(NoticeComposerSending, NoReplyOrAnEmptyBodySaysTheOperationFailed) {
  // Three replies that carry no usable result: an error status with no body, a success status with
  // no body, and valid JSON that is an array where an object is expected. They must all end in the
  // same general message.
  for (const auto& answer : {FakeService::Answer{500, "", "text/plain"}, FakeService::Answer{200, "", "application/json"},
                             FakeService::Answer{200, "[1]", "application/json"}}) {
    // Takes the place of the password answers that SetUp registered for this address, so no dialog
    // comes up here.
    service.on(NotificationAPI::kSendNotice, answer);
    NoticeComposerRequest request;
    request.receivers = std::vector<ReceiverInfo>{ReceiverInfo::make(0, "80002", "周以宁")};
    auto* composer = open(request);
    ASSERT_NE(composer, nullptr);
    composer->titleField().setText("周五");
    composer->fields().textViewDidChange(composer->titleField());
    composer->publishAction();
    ASSERT_TRUE(until([&] { return !composer->isSending(); }));
    EXPECT_EQ(composer->hintBox().message(), SendNotificationViewController::kFailedText);
    EXPECT_EQ(composer->titleField().text(), "周五");
    EXPECT_TRUE(composer->titleField().isEditable());
    navigation->popViewControllerAnimated(false);
    ui.advance(0.3);
  }
}

TEST_F(NoticeComposerSending, PhotosGoShrunkToAShorterSideOf1080AndARemovedOneLeavesTheSelection) {
  NoticeComposerRequest request;
  request.receivers = std::vector<ReceiverInfo>{ReceiverInfo::make(0, "80002", "周以宁")};
  auto* composer = open(request);
  ASSERT_NE(composer, nullptr);
  // The big photo's shorter side is 3024, so the scale is 1080 / 3024 and the height becomes 4032
  // * 1080 / 3024 = 1440. The small one's shorter side of 800 is already below 1080, so it is sent
  // at its own size and not enlarged.
  const std::string big = photo(3024, 4032), small = photo(800, 1200);
  ASSERT_FALSE(big.empty());
  // The third address was never saved to the photo library, so it acts as a photo deleted since it
  // was chosen.
  composer->photoStrip().setPhotos({big, small, "assets-library://asset/asset.JPG?id=gone&ext=JPG"});
  ui.advance(0.3);
  EXPECT_EQ(composer->photoStrip().photos().size(), 2u) << "a removed photo leaves the selection";
  composer->ShowPasswdView(0);
  composer->qmPasswdView(*composer->passwordDialog(), "246810");
  // Twice the usual limit, because a photo of about twelve megapixels has to be read, scaled,
  // encoded and sent.
  ASSERT_TRUE(until([&] { return composer->published(); }, 120));
  std::vector<CGSize> sizes;
  // Copied out of the temporary vector first; the loop needs the parts to outlive this statement.
  const FakeService::Request last = sends().back();
  for (const auto& part : last.parts) {
    // The form's text fields are parts as well. Those without a file name are skipped, which
    // leaves the pictures in the order sent.
    if (part.fileName.empty()) continue;
    auto image = UIImage::imageWithData(std::vector<uint8_t>(part.content.begin(), part.content.end()));
    ASSERT_NE(image, nullptr);
    sizes.push_back(image->size());
  }
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].width, 1080);
  EXPECT_EQ(sizes[0].height, 1440);
  EXPECT_EQ(sizes[1].width, 800);
  EXPECT_EQ(sizes[1].height, 1200);
}

// --- The picker's joined groups from the local service ---

class NoticeComposerGroups : public NoticeComposer {
 protected:
  // The local service has to be running and logged in before the base SetUp builds the screens, so
  // a failure there is reported as such and not as an empty picker later.
  void SetUp() override {
    ASSERT_TRUE(localService.ok()) << localService.error();
    ASSERT_TRUE(localService.logIn());
    NoticeComposer::SetUp();
  }
  LocalServiceFixture localService{"qm-notice-composer-groups"};
};

TEST_F(NoticeComposerGroups, TheJoinedGroupsAndFoldersLoadWithThePreselectionTicked) {
  auto picker = std::make_shared<SelectGroupViewController>();
  picker->groupType = 1;
  // A separate object with the right id and no name: the picker has to match it by groupId against
  // the groups that the service returns.
  auto preset = composerGroup("1002", "");
  preset->hasSelected = true;
  picker->setSelectedGroupArray({preset});
  navigation->pushViewController(picker, false);
  ASSERT_TRUE(until([&] { return picker->loaded(); }));
  ui.advance(0.3);
  ASSERT_FALSE(picker->rows().empty());
  ASSERT_FALSE(picker->allGroups().empty());
  bool ticked = false;
  // Looks at the loaded group and not at the preset, whose flag was set by hand. allGroups() is
  // used because a group inside a folder has no row of its own here.
  for (const auto& group : picker->allGroups())
    if (group->groupId == "1002") ticked = group->hasSelected;
  EXPECT_TRUE(ticked) << "a group filed in a folder is ticked too";
  EXPECT_NE(ui.findView("兴趣"), nullptr) << "the folders stand as rows";
  EXPECT_NE(ui.findView(SelectGroupViewController::kGroupTitle), nullptr);
  // A folder opens its groups on a screen of its own, which hands the choice back.
  size_t folderRow = 0;
  // A row holds either a group or a folder. If there are several folders, the last one is taken.
  for (size_t i = 0; i < picker->rows().size(); ++i)
    if (std::holds_alternative<std::shared_ptr<GroupFolderInfo>>(picker->rows()[i])) folderRow = i;
  picker->didSelectRowAtIndexPath(picker->table().tableView(), NSIndexPath::indexPathForRow(static_cast<int64_t>(folderRow), 0));
  ui.advance(0.5);
  auto* folder = dynamic_cast<SelectGroupViewController*>(navigation->topViewController());
  ASSERT_NE(folder, nullptr);
  // The folder's screen has the same class as the picker, so the cast alone would also succeed if
  // nothing had been opened; comparing the addresses rules that out.
  ASSERT_NE(folder, picker.get());
  EXPECT_TRUE(folder->isfromGroupFolder);
  EXPECT_FALSE(folder->rows().empty());
  folder->goBack();
  ui.advance(0.5);
  EXPECT_EQ(navigation->topViewController(), picker.get());
  // The choice made the round trip through the folder: the preselected group is neither lost nor
  // counted twice.
  EXPECT_EQ(picker->selectedGroups().size(), 1u);
}

}  // namespace notice_composer_test
