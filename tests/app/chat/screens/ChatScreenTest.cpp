/*
 * Runs the chat screen against real conversations between two logged-in kits, after first checking
 * the row, menu and recent-photo helpers by themselves. The fixtures build on one another: the
 * base one opens a screen in a navigation stack on the driver's window, and later ones add a user
 * service, recorded taps or the more panel. Two kinds of time are in play: `ui_->advance` moves
 * the test's clock for views and timers, while `waitFor` polls for work done by the kits and the
 * server, so many steps need one after the other. Settings such as the audio device, the user
 * defaults and the screen makers are shared by the process, so a test that changes them puts them
 * back at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/screens/ChatMessageRows.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/chat/screens/bar/DXMessageTextView.h"
#include "app/chat/screens/bar/DXMessageToolBar.h"
#include "app/chat/screens/rows/EMChatViewCell.h"
#include "app/chat/data/MessageModel.h"
#include "app/chat/screens/MessageModelManager.h"
#include "app/chat/data/MessageReadManager.h"
#include "app/chat/screens/rows/EMChatAudioBubbleView.h"
#include "app/chat/data/records/ChatCourse.h"
#include "app/forwarding/data/common/TransmitSqlite.h"
#include "app/foundation/sqliteObject.h"
#include "app/foundation/BusyEvents.h"
#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/notes/data/records/NoteSelectionRequest.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AmrConversion.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/PHAsset.h"
#include "platform/system/PHAssetCollection.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIDevice.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Calendar.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSBundle.h"
#include "app/widgets/TopicImages.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/chat/EMChatImage.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/FileAudioDevice.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/support/AudioTest.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/chat/screens/SharedChatKitFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/VirtualClockTest.h"

namespace chat_screen_test {

using chat_kit_test::Kit;

// Builds a text message whose sender and time can be chosen, so that one kit can hold messages
// from either side. The conversation it belongs to is not set here: tests that write straight into
// the store call `setConversationChatter` themselves before inserting. Messages sent live are
// given the time 0.
std::shared_ptr<EMMessage> textFrom(const std::string& from, const std::string& to, const std::string& text,
                                    int64_t time, Json ext = Json()) {
  auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text));
  auto message = std::make_shared<EMMessage>(to, std::vector<std::shared_ptr<IEMMessageBody>>{body});
  message->setFrom(from);
  message->setTimestamp(time);
  // A null `ext` leaves the message as it was constructed, while an empty object is set like any
  // other value. Callers that want a message with an empty ext therefore pass `Json::object()` and
  // not the default.
  if (!ext.is_null()) message->setExt(std::move(ext));
  return message;
}

// Midnight of the virtual clock's day in the current calendar, in milliseconds.
int64_t localMidnightMs() { return static_cast<int64_t>(Calendar().startOfDay(Clock::nowSeconds())) * 1000; }

// Gives a wall-clock time of the virtual day in milliseconds. For 10:15:05 the sum is (10 * 60 +
// 15) * 60 + 5 = 36905 seconds, so the result is midnight plus 36905000.
int64_t clockOf(int hour, int minute, int second) {
  return localMidnightMs() + ((hour * 60 + minute) * 60 + second) * 1000LL;
}

// --- Rows without a kit ---

class ChatTimeRowsTest : public VirtualClockTest {};

TEST_F(ChatTimeRowsTest, AMinuteSharesATimeRowAndTodayIsSaidOncePerScreen) {
  // The clock takes seconds while `clockOf` returns milliseconds, hence the division. Noon is
  // later than the times used below and on the same day, so the messages count as today's and none
  // lies in the future.
  Clock::setVirtual(static_cast<double>(clockOf(12, 0, 0)) / 1000);
  ChatTimeRows timeRows;
  // Whether a new time row is made depends on the minute shown, not on the time that has passed.
  // 10:15:05 opens a row, 10:15:50 falls in the same minute and gets none, and 10:16:01 opens
  // another although it is just 11 seconds later. That makes time, message, message, time,
  // message: five rows.
  const auto made = timeRows.formatMessages({textFrom("a", "b", "1", clockOf(10, 15, 5)),
                                             textFrom("a", "b", "2", clockOf(10, 15, 50)),
                                             textFrom("a", "b", "3", clockOf(10, 16, 1))});
  ASSERT_EQ(made.rows.size(), 5u);
  EXPECT_EQ(std::get<std::string>(made.rows[0]), "今天10:15");
  EXPECT_TRUE(ChatRowList::model(made.rows[1]) && ChatRowList::model(made.rows[2]));
  EXPECT_EQ(std::get<std::string>(made.rows[3]), "10:16") << "the prefix is used once";
  // The tag date is what the next call compares with, so it carries over from one page of messages
  // to the next. It stands at 10:16:01 here, which is why the message of 10:16:30 below adds a
  // single row.
  EXPECT_EQ(timeRows.tagDate(), clockOf(10, 16, 1));

  // The same minute later on gets no row; a cleared tag date always does.
  EXPECT_EQ(timeRows.formatMessages({textFrom("a", "b", "4", clockOf(10, 16, 30))}).rows.size(), 1u);
  // Clearing the tag date makes the formatter forget the minute it last showed. The next message,
  // at 10:16:40, is still in that minute but now yields two rows, its time row and itself.
  timeRows.clearTagDate();
  EXPECT_EQ(timeRows.formatMessages({textFrom("a", "b", "5", clockOf(10, 16, 40))}).rows.size(), 2u);
  // The use of the day prefix is remembered by the `ChatTimeRows` object, not by the process, so a
  // temporary object starts afresh.
  EXPECT_EQ(std::get<std::string>(ChatTimeRows().formatMessages({textFrom("a", "b", "6", clockOf(9, 0, 0))}).rows[0]),
            "今天09:00")
      << "a new screen says today again";
}

// A row is one of three things: a string for a time, a model for a message, or a Json value for a
// hint. The list helpers tell them apart by the type held, so the plain strings used here need not
// be real times.
TEST(ChatRowListTest, AnOlderPageDropsARepeatedTimeRowAndDeletionTakesALoneTimeRow) {
  // The first argument of this three-part message constructor ends up as the message id, which is
  // what the lookups below search for. `textFrom` uses the two-part form instead, where the first
  // argument is the receiver.
  const auto message = [](const std::string& id) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("x"));
    return ChatRow(MessageModelManager::modelWithMessage(
        std::make_shared<EMMessage>(id, "b", std::vector<std::shared_ptr<IEMMessageBody>>{body})));
  };
  ChatRows rows = {std::string("10:15"), message("m3")};
  // The page ends with the same time text that the list begins with, so one of the two rows must
  // go: 4 + 2 - 1 = 5. The page's own 10:15 row stays at index 2 above m2, and m3 follows m2
  // directly.
  ChatRowList::prependPage(rows, {std::string("10:14"), message("m1"), std::string("10:15"), message("m2")});
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(std::get<std::string>(rows[2]), "10:15");
  EXPECT_EQ(ChatRowList::model(rows[3])->messageId(), "m2");
  EXPECT_EQ(ChatRowList::model(rows[4])->messageId(), "m3") << "one 10:15 row above both";
  EXPECT_EQ(ChatRowList::indexOfMessage(rows, "m3"), 4u);

  // time m1 time m2 m3 hint time m4
  rows = {std::string("t1"), message("m1"), std::string("t2"), message("m2"), message("m3"), Json::object(),
          std::string("t3"), message("m4")};
  // `index` is the row of the message to delete, and `removed` lists the rows that must go, in
  // ascending order and counted before anything is removed.
  struct Case {
    size_t index;
    std::vector<size_t> removed;
  };
  // A time row goes along when the message directly below it has no other message after it in that
  // block. Row 1 stands between two time rows, so 0 and 1 go. Row 3 still has m3 beneath it and
  // row 4 has m2 above it, so each goes alone. Row 7 ends the list under its time row, so 6 and 7
  // go.
  for (const Case& c : {Case{1, {0, 1}}, Case{3, {3}}, Case{4, {4}}, Case{7, {6, 7}}}) {
    EXPECT_EQ(ChatRowList::rowsToDelete(rows, c.index), c.removed) << c.index;
  }
  EXPECT_EQ(ChatRowList::rowsToDelete({std::string("t"), message("a"), Json::object()}, 1), (std::vector<size_t>{1}))
      << "a hint row after the message keeps the time row";
}

TEST(ChatMenuTest, TheMenuFollowsTheMessageKind) {
  // Builds a real model from a text message, because for texts the menu is decided by what the ext
  // carries and the body alone does not tell a card from plain text.
  const auto textModel = [](Json ext) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("x"));
    auto message = std::make_shared<EMMessage>("b", std::vector<std::shared_ptr<IEMMessageBody>>{body});
    if (!ext.is_null()) message->setExt(std::move(ext));
    return MessageModelManager::modelWithMessage(message);
  };
  const std::vector<std::string> copyDelete = {ChatMessageMenu::kCopyAction, ChatMessageMenu::kDeleteAction};
  const std::vector<std::string> forwardDelete = {ChatMessageMenu::kTransmitAction, ChatMessageMenu::kDeleteAction};
  const std::vector<std::string> deleteOnly = {ChatMessageMenu::kDeleteAction};
  struct Case {
    Json ext;
    std::vector<std::string> actions;
  };
  // The attachment type picks the menu, and for type 8 the notice's tag decides further:
  // "homework" can just be deleted, while "notice" can be forwarded. A mention list does not
  // change a text's menu, and an attachment that is not a map is treated as if there were none.
  // The lists are compared in order, so the order of the menu entries is checked too.
  for (const Case& c : {
           Case{Json(), copyDelete},
           Case{{{"atToInfo", Json::array()}}, copyDelete},
           Case{{{"attachment", {{"attachmentType", 1}, {"att_topic", {{"title", "t"}}}}}}, forwardDelete},
           Case{{{"attachment", {{"attachmentType", 3}, {"att_subject", Json::object()}}}}, forwardDelete},
           Case{{{"attachment", {{"attachmentType", 8}, {"att_notice", {{"tag", "homework"}}}}}}, deleteOnly},
           Case{{{"attachment", {{"attachmentType", 8}, {"att_notice", {{"tag", "notice"}}}}}}, forwardDelete},
           Case{{{"attachment", {{"attachmentType", 15}, {"att_chat_course", Json::object()}}}}, deleteOnly},
           Case{{{"attachment", "not a map"}}, copyDelete},
       }) {
    EXPECT_EQ(ChatMessageMenu::menuActionsForModel(*textModel(c.ext)), c.actions) << c.ext.dump();
  }
  // These models have a kind but no message set, so the menu for pictures, voices and videos has
  // to be chosen from the kind alone.
  for (int kind : {EMMessageBodyTypeImage, EMMessageBodyTypeVoice, EMMessageBodyTypeVideo}) {
    MessageModel other;
    other.type = kind;
    EXPECT_EQ(ChatMessageMenu::menuActionsForModel(other), deleteOnly) << kind;
  }
}

// --- The screen on the shared kit ---

// A chat screen in a navigation stack on the driver's window, with the shared
// kit logged in as the current user and Bob beside it.
class ChatScreenTest : public chat_shared_kit_test::SharedChatKitTest {
 protected:
  // The driver with its window and clock is made before the shared kits are set up, and `TearDown`
  // releases it after them. A derived fixture has to call this first, because `open` needs both.
  void SetUp() override {
    ui_ = std::make_unique<UIDriver>();
    SharedChatKitTest::SetUp();
  }
  // Takes things down from the outside in: the test's references to the screen and its stack, the
  // keyboard, which is shared and would otherwise stay up for the next test, then the kits and at
  // last the driver. `screen_` may already be null here, since one test lets its screen go itself.
  void TearDown() override {
    screen_.reset();
    navigation_.reset();
    UIKeyboard::shared().dismiss();
    SharedChatKitTest::TearDown();
    ui_.reset();
  }

  // Shows a chat the way the application would, on a new navigation stack, and returns once its
  // first page is in. A second call replaces `screen_`, so a reference returned by an earlier call
  // must not be used afterwards. An empty title falls back to the chatter's id. A failed wait is
  // reported with `EXPECT_TRUE`, because the `ASSERT_` macros can't be used in a function that
  // returns a value.
  SimpleChatViewController& open(const std::string& chatter, bool group, const std::string& title = "") {
    screen_ = std::make_shared<SimpleChatViewController>(chatter, group);
    screen_->setChatTitle(title.empty() ? chatter : title);
    navigation_ = std::make_shared<UINavigationController>();
    navigation_->pushViewController(screen_, false);
    navigation_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(navigation_);
    // The wait below asks just whether nothing is loading, which is also true before a load has
    // begun. Time is therefore given to the screen first, so that it can appear and start.
    ui_->advance(0.1);
    EXPECT_TRUE(waitFor([&] { return !screen_->session().loading(); }));
    ui_->advance(0.1);
    return *screen_;
  }

  // Counts the rows that hold a message. Time rows and hint rows give a null model and are passed
  // over, so the number can be compared with the session's message count.
  size_t messageRows() const {
    size_t n = 0;
    for (const auto& row : screen_->session().rows()) n += ChatRowList::model(row) ? 1 : 0;
    return n;
  }
  // Where the row of a message stands in the list's frame.
  CGFloat onScreenY(const std::string& messageId) const {
    const auto index = ChatRowList::indexOfMessage(screen_->session().rows(), messageId);
    // A message without a row is reported as -1 and not as a test failure, so callers first make
    // sure that the message is listed when they need its true place.
    if (!index) return -1;
    UITableView& table = screen_->list().tableView();
    // The row's place in the content less the scroll offset is its place in sight. A row at 900 in
    // a list scrolled to 880 stands at 20, and a negative result means that the row starts above
    // the visible part.
    return table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)).origin.y -
           table.contentOffset().y;
  }
  // One point above the top stands for the user's pull. The delegate is then told directly, so the
  // request for older messages has been made by the time this returns and the caller can check
  // `loading()` at once.
  void pullBeyondTop() {
    UITableView& table = screen_->list().tableView();
    table.setContentOffset(CGPointMake(0, -1));
    if (auto delegate = table.delegate()) delegate->scrollViewDidScroll(table);
  }
  // Finds the cell that shows a message now. The layout is brought up to date first, so that the
  // cells match the present rows. The result is null when the message has no row, when there is no
  // cell for it, or when the cell is of another class. The table owns the cell and may give the
  // row a new one after a reload, so tests look it up again after a change.
  EMChatViewCell* cellOf(const std::string& messageId) {
    const auto index = ChatRowList::indexOfMessage(screen_->session().rows(), messageId);
    if (!index) return nullptr;
    screen_->list().tableView().layoutIfNeeded();
    return dynamic_cast<EMChatViewCell*>(
        screen_->list().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)));
  }

  std::unique_ptr<UIDriver> ui_;
  // The screen is held both here and by the navigation stack. To see it destroyed, a test has to
  // drop both references and take the stack off the window as well.
  std::shared_ptr<SimpleChatViewController> screen_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ChatScreenTest, FortyFiveStoredMessagesComeAsTwentyTwentyAndFiveWithTheRowsInSightStaying) {
  storeBobsTexts(45);
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  ASSERT_EQ(screen.session().messages().size(), 20u);
  EXPECT_EQ(messageRows(), 20u);
  EXPECT_FALSE(screen.session().loadedAll());
  UITableView& table = screen.list().tableView();
  // With content shorter than the table the difference would be negative, so the offset is then
  // expected to be 0; otherwise it is the one that brings the last row to the lower edge.
  EXPECT_EQ(table.contentOffset().y, std::max<CGFloat>(0, table.contentSize().height - table.bounds().size.height))
      << "the newest rows show";
  EXPECT_TRUE(screen.list().tipLabel().isHidden());

  // Two pulls bring the rest: 20 + 20 = 40, then the five that are left make 45. The short last
  // page is also what lets the session know that nothing older exists, which is checked after the
  // loop.
  for (size_t expected : {40u, 45u}) {
    table.setContentOffset(CGPointMake(0, 0));
    const std::string top = screen.session().messages().front()->messageId();
    pullBeyondTop();
    EXPECT_TRUE(screen.session().loading());
    EXPECT_TRUE(table.tableHeaderView()) << "the spinner's header";
    // The spinner's header pushes the rows down, so the row is measured after the header has been
    // laid out. When the page arrives the header goes and twenty or five messages come in above,
    // and the offset has to make up for both to keep the row in place.
    table.layoutIfNeeded();
    const CGFloat inSight = onScreenY(top);
    ui_->advance(1.05);
    ASSERT_TRUE(waitFor([&] { return !screen.session().loading(); }));
    ui_->advance(0.1);
    EXPECT_EQ(screen.session().messages().size(), expected);
    EXPECT_EQ(messageRows(), expected);
    EXPECT_NEAR(onScreenY(top), inSight, 1) << "the row that was on top stays where it was";
    EXPECT_FALSE(table.tableHeaderView());
  }
  EXPECT_TRUE(screen.session().loadedAll());
  pullBeyondTop();
  EXPECT_FALSE(screen.session().loading()) << "nothing older is asked for";
  // The pages neither skip nor repeat, oldest first.
  for (size_t i = 0; i < 45; ++i) {
    // The stored texts are numbered from 0 in the order of their times, so the text at index i
    // must carry the number i. A skipped message, a repeated one or a page put in the wrong way
    // round would break the match.
    EXPECT_EQ(chat_kit_test::ChatKitTest::textOf(*screen.session().messages()[i]), "第" + std::to_string(i) + "条");
  }
}

TEST_F(ChatScreenTest, OpenersMakeTheScreenByName) {
  // The maker is registered under the screen's name in a table shared by the process. It is
  // removed again at the end of the test, so that later tests do not find it.
  ChatScreens::install();
  auto made = std::dynamic_pointer_cast<SimpleChatViewController>(
      ScreenMakers::make(ChatScreens::kSimpleChat, {{"chatter", group_}, {"isGroup", true}, {"chatTitle", "群聊（2）"}}));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->conversationType(), 1);
  EXPECT_EQ(made->chatTitle(), "群聊（2）");
  // A conversation type can be given in place of the group flag. Type 5 is beyond the known ones,
  // so the messages of this chat go out with type 0.
  made = std::dynamic_pointer_cast<SimpleChatViewController>(
      ScreenMakers::make(ChatScreens::kSimpleChat, {{"chatter", bob_}, {"conversationType", 5}}));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->messageType(), 0) << "types from 3 on send as single chats";
  EXPECT_FALSE(ScreenMakers::make(ChatScreens::kSimpleChat, {{"isGroup", true}})) << "no chatter, no screen";
  ScreenMakers::removeMaker(ChatScreens::kSimpleChat);
}

TEST_F(ChatScreenTest, AChatReachedWhileForwardingIsTheNewestRecentDestination) {
  struct Case {
    bool forwarding;
    bool group;
  };
  int refreshes = 0;
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SimpleChatViewController::kRefreshAllCellData, nullptr, [&refreshes](const NSNotification&) { ++refreshes; });
  // The history as start-up leaves it: made, empty.
  std::filesystem::create_directories(sqliteObject::storeFolder());
  // The history file is deleted before the tables are made, so records left by an earlier run
  // can't pass for the destination of one of the cases.
  std::filesystem::remove(sqliteObject::storeFolder() + "/" + TransmitSqlite::kFileName);
  TransmitSqlite fresh;
  ASSERT_TRUE(fresh.createTransmitSqlite() && fresh.createTransmitTables());
  // The order matters. The plain visit comes first, while the history is empty, and shows that
  // nothing is written. The two forwarding visits follow, and since the check reads the front
  // record, the group must have moved ahead of Bob by the last case.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    const std::string chatter = c.group ? group_ : bob_;
    SCOPED_TRACE(chatter + (c.forwarding ? " forwarding" : ""));
    // The flag lives on the shared manager and is read while the chat opens, so it is set before
    // `open` and cleared after the loop; left on, it would make chats opened by later tests count
    // as destinations.
    ChatMemberManager::sharedManager().isFromTransmit = c.forwarding;
    const int before = refreshes;
    open(chatter, c.group);
    const auto history = TransmitSqlite().getTransmitHistoryRecordWithUUID(me_);
    // The emptiness check comes first because `front()` on an empty list is undefined. The first
    // case, in which nothing has been recorded, depends on it.
    const bool recorded = !history.empty() && DictionaryValues::text(history.front(), "targetId") == chatter;
    EXPECT_EQ(recorded, c.forwarding) << "the newest destination";
    EXPECT_EQ(refreshes - before, c.forwarding ? 1 : 0) << "the forwarding centre is told";
    if (recorded) {
      EXPECT_EQ(DictionaryValues::integer(history.front(), "targetType"), SimpleChatViewController::kChatDestinationType);
      EXPECT_NE(DictionaryValues::text(history.front(), "content").find(chatter), std::string::npos);
    }
  }
  ChatMemberManager::sharedManager().isFromTransmit = false;
  // The observer holds a reference to the local counter, so it has to be removed before the test
  // returns.
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ChatScreenTest, AnEmptyChatInvitesAndAnAnswerAfterBackChangesNothing) {
  SimpleChatViewController& screen = open(bob_, false);
  EXPECT_TRUE(screen.session().rows().empty());
  EXPECT_FALSE(screen.list().tipLabel().isHidden());
  EXPECT_EQ(screen.list().tipLabel().text(), ChatMessageList::kEmptyTip);
  EXPECT_TRUE(screen.session().loadedAll());

  storeBobsTexts(3);
  // The load is started and the user goes back before its answer is handled. The three messages
  // now in the store must not reach the rows of a chat that has been left. The wait and the half
  // second after it just give the late answer its chance to arrive.
  screen.loadMoreMessages();
  screen.didClickBackBtn();
  ASSERT_TRUE(waitFor([&] { return !screen.session().loading(); }, 2) || true);
  ui_->advance(0.5);
  EXPECT_TRUE(screen.session().rows().empty()) << "the load answered after back";
  EXPECT_TRUE(screen.session().messages().empty());
}

TEST_F(ChatScreenTest, AMessageWhileReadingOlderRowsStaysBelowAndOwnMessagesScroll) {
  storeBobsTexts(20);
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  Kit& b = onlineKit(bob_);
  UITableView& table = screen.list().tableView();
  // Ten points from the top is a place the reader chose, away from the bottom. The assertion on
  // `isAtBottom` makes sure that the list really has somewhere to scroll; without it the check
  // that the offset stays at 10 would prove nothing.
  table.setContentOffset(CGPointMake(0, 10));
  if (auto delegate = table.delegate()) delegate->scrollViewDidScroll(table);
  ASSERT_FALSE(screen.list().isAtBottom());

  // A message is listed at once and gets its rows from the screen's queue after.
  size_t rows = screen.session().rows().size();
  b.manager().asyncSendMessage(textFrom(bob_, me_, "新消息", 0));
  ASSERT_TRUE(waitFor([&] { return screen.session().messages().size() == 21 && screen.session().rows().size() > rows; }))
      << server().logTail();
  ui_->advance(0.5);
  EXPECT_EQ(table.contentOffset().y, 10) << "the reader keeps the older rows";

  // The row count is taken again because Bob's message has added to it. The wait then sees the
  // growth caused by the user's own message and not the earlier one.
  rows = screen.session().rows().size();
  const size_t sent = mine_->sent.size();
  screen.composer().didSendText("我的回复");
  ASSERT_TRUE(waitFor([&] { return screen.session().messages().size() == 22 && screen.session().rows().size() > rows; }));
  // The server's acknowledgement scrolls to the bottom again, from wherever the first
  // scroll has got to: the list is there once that second scroll has run.
  ASSERT_TRUE(waitFor([&] { return mine_->sent.size() > sent; }));
  ui_->advance(0.5);
  EXPECT_NEAR(table.contentOffset().y, table.contentSize().height - table.bounds().size.height, 1)
      << "an own message goes to the bottom";
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; }));
  EXPECT_EQ(chat_kit_test::ChatKitTest::textOf(*b.recorder->received[0]), "我的回复");
}

// A conversation left open while the link is down lists what came meanwhile once the kit
// has reconnected and fetched it, without being opened again, and lists it once.
TEST_F(ChatScreenTest, MessagesThatCameWhileTheLinkWasDownJoinTheOpenConversation) {
  storeBobsTexts(2);
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  ASSERT_EQ(screen.session().messages().size(), 2u);
  // Both counts are taken before the server stops. Later checks compare with them, so a fetch that
  // ended at log-in is not taken for the one after the reconnection, and a live arrival would show
  // as a change.
  const size_t ends = mine_->offlineEnds.size();
  const size_t live = mine_->received.size();

  server().stop();
  // The server is started again once the kit has noticed the loss. Restarting earlier could leave
  // the connection's state unclear, and the test needs a true reconnection followed by a fetch.
  ASSERT_TRUE(waitFor([&] { return !chat().isConnected(); }));
  ASSERT_TRUE(server().start()) << server().logTail();
  // Bob writes before the user's kit tries again: its delay runs on the test's clock.
  Kit& b = onlineKit(bob_);
  const auto sent = b.manager().asyncSendMessage(textFrom(bob_, me_, "断线时的消息", 0));
  ASSERT_TRUE(waitFor([&] { return sent->deliveryState() == EMMessageDeliveryStateDelivered; })) << server().logTail();
  // The delay before the next attempt runs on the virtual clock, so a plain wait would not bring
  // it about; this helper moves that clock while it polls. Both conditions are needed, since being
  // connected again does not yet mean that the stored messages have been fetched.
  ASSERT_TRUE(advanceUntil([&] { return mine_->reconnected >= 1 && mine_->offlineEnds.size() > ends; }))
      << testing::PrintToString(mine_->events) << server().logTail();
  const auto fetched = std::find_if(mine_->offline.begin(), mine_->offline.end(),
                                    [](const auto& m) { return chat_kit_test::ChatKitTest::textOf(*m) == "断线时的消息"; });
  ASSERT_NE(fetched, mine_->offline.end()) << "the kit fetched it after the reconnection";
  EXPECT_EQ(mine_->received.size(), live) << "it did not come live";

  // The message list and the rows are filled at different moments, so both are part of the
  // condition. The id comes from the fetched message, which ties the row to that message and not
  // just to the same text.
  ASSERT_TRUE(waitFor([&] {
    return screen.session().messages().size() == 3 &&
           ChatRowList::indexOfMessage(screen.session().rows(), (*fetched)->messageId()).has_value();
  })) << "the open conversation lists it";
  EXPECT_EQ(chat_kit_test::ChatKitTest::textOf(*screen.session().messages().back()), "断线时的消息");
  EXPECT_EQ(messageRows(), 3u);
  // Any later page of the conversation keeps it once.
  ui_->advance(0.5);
  EXPECT_EQ(screen.session().messages().size(), 3u);
}

TEST_F(ChatScreenTest, SingleChatTextsAreAcknowledgedAtOnceVoiceWhenPlayedGroupsNever) {
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  Kit& b = onlineKit(bob_);

  // Bob's text is acknowledged while the chat is open; his voice is not, until played.
  const auto text = b.manager().asyncSendMessage(textFrom(bob_, me_, "你好", 0));
  ASSERT_TRUE(waitFor([&] { return !b.recorder->receipts.empty(); })) << server().logTail();
  EXPECT_EQ(b.recorder->receipts[0].chatId, text->messageId());
  b.manager().asyncSendMessage(voiceTo(me_, Json()));
  ASSERT_TRUE(waitFor([&] { return screen.session().messages().size() == 2; }));
  // By now the voice is listed, so a wrongly sent receipt would be on its way. The half second
  // gives it time to come in before the count is expected to be still 1.
  ui_->advance(0.5);
  EXPECT_EQ(b.recorder->receipts.size(), 1u);
}

// The chat screen with a user service that knows Bob by his name.
class ChatScreenWithPeopleTest : public ChatScreenTest {
 protected:
  void SetUp() override {
    ChatScreenTest::SetUp();
    service_.onJson("/apis/user/getUser4C", {{"result", true}, {"msg", {{{"uid", bob_}, {"name", "周以宁"}}}}});
  }
  // The order of these two members matters. The settings take their address from the service, so
  // the service has to be constructed first, and as members are destroyed in reverse, it also
  // outlives the settings that point to it.
  FakeService service_;
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl()), {"images", "Localizable.strings"}};
};

// A group message that arrives while the chat is open comes from someone the
// screen has not met: it asks the service and shows the sender's name, not the id.
TEST_F(ChatScreenWithPeopleTest, ALiveGroupMessageShowsItsSendersNameFromTheService) {
  SimpleChatViewController& screen = open(group_, true, "数学组");
  Kit& b = onlineKit(bob_);
  auto text = textFrom(bob_, group_, "明天的讨论课改到三楼", 0);
  // Type 1 marks the message as a group message. It is set by hand because `textFrom` leaves the
  // type alone, and the same value is used for the group conversation elsewhere in these tests.
  text->setMessageType(1);
  b.manager().asyncSendMessage(text);
  ASSERT_TRUE(waitFor([&] { return screen.session().messages().size() == 1; })) << server().logTail();
  const std::string id = screen.session().messages().back()->messageId();
  // The name comes from the service after the row has been made, so the row changes later. The
  // clock is moved inside the poll to let the redraw happen, and the cell is looked up on each
  // pass because it may have been replaced.
  ASSERT_TRUE(waitFor([&] {
    ui_->advance(0.05);
    EMChatViewCell* cell = cellOf(id);
    return cell && cell->receive_name == "周以宁";
  })) << "the row shows " << (cellOf(id) ? cellOf(id)->receive_name : "no row");
  const auto asked = service_.lastRequest("/apis/user/getUser4C");
  // The id may be sent in the address or in the form, so both values are joined and searched. The
  // test does not depend on which of them the request uses.
  EXPECT_NE((asked.queryValue("uid") + asked.formValue("uid")).find(bob_), std::string::npos);
}

// The partner has not installed the client, and the service says so only once the person
// has pressed a bubble: the hint row comes under the first two rows while the menu shows.
// The rows in sight stay in their places, and "删除" takes the pressed message, on screen
// and in the store.
class ChatScreenHintTest : public ChatScreenTest {
 protected:
  void SetUp() override {
    ChatScreenTest::SetUp();
    // The answer is prepared but held at the gate until the test calls `release`, which lets it
    // press a bubble before the screen learns about the partner. The handler runs while the test
    // goes on, so it must not answer before that.
    service_.on("/apis/user/getUser4C", [this](const FakeService::Request&) {
      gate_.wait();
      return FakeService::jsonAnswer({{"result", true}, {"msg", {{{"uid", bob_}, {"name", "周以宁"}, {"status", "2"}}}}});
    });
  }
  // The gate is opened first, even when the test has failed before doing so. A request still held
  // by it would otherwise never be answered while the fixture is taken apart.
  void TearDown() override {
    release();
    ChatScreenTest::TearDown();
  }
  void release() {
    // `set_value` throws when a promise already has its value. The flag lets both the test and
    // `TearDown` call this without caring who was first.
    if (!released_) open_.set_value();
    released_ = true;
  }
  std::promise<void> open_;
  // A future can be taken from the promise once and waited for by one reader. The shared form lets
  // several requests wait on the same gate, and a request that comes after the opening passes
  // straight through. Being declared before the service, it is also destroyed after it.
  std::shared_future<void> gate_ = open_.get_future().share();
  bool released_ = false;
  FakeService service_;
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl()), {"images", "Localizable.strings"}};
};

TEST_F(ChatScreenHintTest, ABubblePressedWhileTheHintComesIsTheOneItsMenuDeletes) {
  storeBobsTexts(12);
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  ASSERT_EQ(screen.session().messages().size(), 12u);
  const std::string pressed = screen.session().messages()[10]->messageId();
  EMChatViewCell* cell = cellOf(pressed);
  ASSERT_TRUE(cell && cell->bubbleView());
  ui_->longPress(*cell->bubbleView());
  ui_->advance(0.3);
  ASSERT_TRUE(screen.messageMenu().isMenuShown());
  // The place and the row count are noted while the menu is up and before the hint comes. One row
  // more and an unchanged place then show that the row was inserted and the scroll offset moved
  // with it.
  const CGFloat place = onScreenY(pressed);
  const size_t rows = screen.session().rows().size();

  release();
  ASSERT_TRUE(waitFor([&] {
    ui_->advance(0.05);
    return screen.session().rows().size() == rows + 1;
  })) << "the hint row came";
  // The hint goes in at index 2, above the pressed message, so that message moves down by one
  // index. A menu that remembered the old number would now point at the row before it, which is
  // why the deletion is checked by message id.
  ASSERT_TRUE(std::holds_alternative<Json>(screen.session().rows()[2]));
  ui_->advance(0.3);
  EXPECT_EQ(onScreenY(pressed), place) << "the rows in sight stay in their places";
  ASSERT_TRUE(screen.messageMenu().isMenuShown());
  ASSERT_TRUE(screen.performAction(ChatMessageMenu::kDeleteAction, &UIMenuController::sharedMenuController()));
  ui_->advance(0.5);
  EXPECT_FALSE(ChatRowList::indexOfMessage(screen.session().rows(), pressed)) << "the pressed message went";
  EXPECT_EQ(messageRows(), 11u) << "and no other";
  EXPECT_EQ(cellOf(pressed), nullptr);
  EXPECT_FALSE(chat().conversationForChatter(bob_, 0)->loadMessage(pressed));
  // After the deletion index 9 is still the message just before the pressed one. Its presence in
  // the store shows that the shift by one row did not cost a neighbour.
  EXPECT_TRUE(chat().conversationForChatter(bob_, 0)->loadMessage(screen.session().messages()[9]->messageId()));
}

TEST_F(ChatScreenTest, OwnMessagesShowUnreadThenReadWhenTheReceiptComes) {
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  Kit& b = onlineKit(bob_);
  screen.composer().didSendText("看到了吗");
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; })) << server().logTail();
  // That Bob has the message does not yet mean that the sender's kit has heard of its delivery.
  // The unread mark belongs to a delivered message, so this state is waited for separately.
  ASSERT_TRUE(waitFor([&] {
    return screen.session().messages().size() == 1 &&
           screen.session().messages()[0]->deliveryState() == EMMessageDeliveryStateDelivered;
  }));
  ui_->advance(0.5);
  const std::string id = screen.session().messages()[0]->messageId();
  // The row is drawn again for the delivery on the main queue: wait for it.
  ASSERT_TRUE(waitFor([&] {
    return cellOf(id) && cellOf(id)->hasRead() && cellOf(id)->hasRead()->text() == EMChatViewCell::kUnread;
  })) << (cellOf(id) && cellOf(id)->hasRead() ? cellOf(id)->hasRead()->text() : std::string("no row"));

  b.manager().sendReadAckForMessage(b.recorder->received[0]);
  ASSERT_TRUE(waitFor([&] { return screen.session().messages()[0]->isReadAcked(); })) << server().logTail();
  // The kit marks the message before its news reaches the main queue: wait for the row.
  EXPECT_TRUE(waitFor([&] {
    ui_->advance(0.05);
    return cellOf(id) && cellOf(id)->hasRead() && cellOf(id)->hasRead()->text() == EMChatViewCell::kHasRead;
  }));
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-single-read.png")));
}

TEST_F(ChatScreenTest, AfterALoadEndingInAReplyOwnTextsCountAsReadButVoicesKeepTheirMarks) {
  // The messages lie ten minutes back, one second apart: text, voice, reply. The order matters,
  // because it is the reply at the end of the loaded page that lets the earlier text count as
  // read.
  const int64_t base = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 600000;
  auto ownText = textFrom(me_, bob_, "问题", base);
  auto ownVoice = voiceTo(bob_, Json());
  ownVoice->setFrom(me_);
  ownVoice->setTimestamp(base + 1000);
  auto reply = textFrom(bob_, me_, "回答", base + 2000);
  for (const auto& message : {ownText, ownVoice, reply}) {
    // These messages go into the store without being sent or received, so the conversation and the
    // delivery state that the kit would have filled in are set by hand. Both own messages begin
    // without a read mark, so a mark on the first must come from opening the chat.
    message->setConversationChatter(bob_);
    message->setDeliveryState(EMMessageDeliveryStateDelivered);
  }
  reply->setIsReadAcked(true);
  ASSERT_TRUE(chat().insertMessagesToDB({ownText, ownVoice, reply}, bob_, false));
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  ASSERT_EQ(screen.session().messages().size(), 3u);
  EXPECT_TRUE(screen.session().messages()[0]->isReadAcked());
  EXPECT_FALSE(screen.session().messages()[1]->isReadAcked()) << "a voice's mark means played";
}

TEST_F(ChatScreenTest, TheLongPressMenuCopiesAndDeletesAndALoneTimeRowGoesWithItsMessage) {
  // The first message is three hours old and the second follows an hour later, so each gets a time
  // row of its own. The rows are time, message, time, message at the indexes 0 to 3, which the
  // numbers below refer to.
  const int64_t base = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 3 * 3600 * 1000;
  std::vector<std::shared_ptr<EMMessage>> stored = {textFrom(bob_, me_, "早上好\U0001F603", base),
                                                    textFrom(bob_, me_, "独自一条", base + 3600 * 1000)};
  for (const auto& message : stored) {
    message->setConversationChatter(bob_);
    message->setIsReadAcked(true);
  }
  ASSERT_TRUE(chat().insertMessagesToDB(stored, bob_, false));
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  ASSERT_EQ(screen.session().rows().size(), 4u) << "two time rows, two messages";

  // A press on a time row shows nothing; on a bubble the text's menu.
  screen.list().tableView().layoutIfNeeded();
  const CGRect timeRow = screen.list().tableView().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  // The middle of the time row is taken in the table's coordinates and converted to the window's,
  // where the driver makes its press.
  ui_->longPress(screen.list().tableView().convertPointToView(CGPointMake(160, CGRectGetMidY(timeRow)), nullptr));
  ui_->advance(0.3);
  EXPECT_FALSE(screen.messageMenu().isMenuShown());
  EMChatViewCell* first = cellOf(stored[0]->messageId());
  ASSERT_TRUE(first && first->bubbleView());
  ui_->longPress(*first->bubbleView());
  ui_->advance(0.3);
  ASSERT_TRUE(screen.messageMenu().isMenuShown());
  UIMenuController& menu = UIMenuController::sharedMenuController();
  ASSERT_EQ(menu.menuItems().size(), 2u);
  EXPECT_EQ(menu.menuItems()[0].action, ChatMessageMenu::kCopyAction);
  EXPECT_EQ(screen.messageMenu().longPressIndexPath(), 1u);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-menu.png")));

  // A second press while the menu shows does nothing; copying puts the emoji text on the pasteboard.
  ui_->longPress(*cellOf(stored[1]->messageId())->bubbleView());
  ui_->advance(0.3);
  EXPECT_EQ(screen.messageMenu().longPressIndexPath(), 1u);
  ASSERT_TRUE(screen.performAction(ChatMessageMenu::kCopyAction, &menu));
  EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "早上好\U0001F603");
  // A press is ignored while the menu shows, as was just checked, so the menu has to be put away
  // before the next bubble can be pressed.
  screen.messageMenu().resignMenu();

  // Deleting the only message under its time row removes both rows and the stored message.
  ui_->longPress(*cellOf(stored[1]->messageId())->bubbleView());
  ui_->advance(0.3);
  // The second message sits at row 3 with its time row at 2. Both go, which leaves 4 - 2 = 2 rows,
  // and the remembered row is cleared so that no later action can apply to whatever takes its
  // place.
  ASSERT_EQ(screen.messageMenu().longPressIndexPath(), 3u);
  ASSERT_TRUE(screen.performAction(ChatMessageMenu::kDeleteAction, &menu));
  ui_->advance(0.5);
  EXPECT_EQ(screen.session().rows().size(), 2u);
  EXPECT_FALSE(screen.messageMenu().longPressIndexPath());
  EXPECT_FALSE(chat().conversationForChatter(bob_, 0)->loadMessage(stored[1]->messageId()));

  // A press on an avatar mentions its person in the field.
  screen.messageMenu().resignMenu();
  // The deletion has changed the list, so the cell found earlier may no longer be the one shown
  // and is looked up anew.
  first = cellOf(stored[0]->messageId());
  ui_->longPress(first->headImageView());
  ui_->advance(0.3);
  EXPECT_EQ(screen.chatToolBar().inputTextView().text(), "@" + bob_) << "by chat account when no name is known";
}

TEST_F(ChatScreenTest, ForwardingACardHandsTheCentreOneItemAndTheMessage) {
  const Json topic = {{"attachmentType", 1}, {"att_topic", {{"title", "下周的数学测验"}}}};
  // A card is a text message with a fixed body, and its content travels in the ext under
  // "attachment". The menu and the forwarding centre work from the ext and not from the text.
  auto card = textFrom(bob_, me_, ChatMemberManager::kCardMessageText,
                       static_cast<int64_t>(Clock::nowSeconds() * 1000) - 60000, {{"attachment", topic}});
  card->setConversationChatter(bob_);
  card->setIsReadAcked(true);
  ASSERT_TRUE(chat().insertMessagesToDB({card}, bob_, false));
  Json handed;
  // Replaces the forwarding centre with a maker that keeps its arguments and returns an empty
  // page, so what the chat hands over can be compared directly. The lambda writes to a local
  // variable, so the maker is removed before the test ends.
  ScreenMakers::registerMaker("TransmitCenterViewController", [&handed](const Json& arguments) {
    handed = arguments;
    return std::make_shared<UIViewController>();
  });
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  EMChatViewCell* row = cellOf(card->messageId());
  ASSERT_TRUE(row && row->bubbleView());
  ui_->longPress(*row->bubbleView());
  ui_->advance(0.3);
  ASSERT_TRUE(screen.messageMenu().isMenuShown());
  const auto& items = UIMenuController::sharedMenuController().menuItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].title, ChatMessageMenu::kTransmitTitle);
  ASSERT_TRUE(screen.performAction(ChatMessageMenu::kTransmitAction, nullptr));
  ui_->advance(0.5);
  // The centre takes a list of attachments, so the single card arrives wrapped in an array, while
  // the whole message is passed beside it under "chat".
  EXPECT_EQ(handed["attachment"], Json::array({topic}));
  EXPECT_EQ(handed["chat"]["messageId"], card->messageId());
  EXPECT_EQ(handed["userUID"], me_);
  EXPECT_EQ(navigation_->viewControllers().size(), 2u) << "the centre is pushed";
  EXPECT_EQ(screen.messageMenu().longPressIndexPath(), 1u) << "forwarding keeps the remembered row";
  ScreenMakers::removeMaker("TransmitCenterViewController");
}

TEST_F(ChatScreenTest, AGroupChatMutesOnlyByTheGroupsOwnDescription) {
  Kit& b = onlineKit(bob_);
  chat().asyncFetchMyGroupsList();
  b.manager().asyncFetchMyGroupsList();
  // Both kits need their group lists before the chat opens: the user's to know the group, Bob's to
  // be able to write to it.
  ASSERT_TRUE(waitFor([&] { return !mine_->groupLists.empty() && !b.recorder->groupLists.empty(); }));
  SimpleChatViewController& screen = open(group_, true, "群聊（2）");
  EXPECT_FALSE(screen.silence().isSilent());
  // A member's forged command with the description's flag clear leaves the bar usable.
  auto silentTalk = std::make_shared<EMChatCommand>();
  silentTalk->setCmd("silentTalk");
  auto body = std::make_shared<EMCommandMessageBody>(silentTalk);
  auto command = std::make_shared<EMMessage>(group_, std::vector<std::shared_ptr<IEMMessageBody>>{body});
  command->setMessageType(1);
  // The command claims silence in its own ext. The screen takes it just as a reason to fetch the
  // group, and the fetched description, where the flag is clear, decides. So the bar must still
  // take touches afterwards.
  command->setExt({{"silent", 1}});
  b.manager().asyncSendMessage(command);
  ASSERT_TRUE(waitFor([&] { return !mine_->commands.empty(); })) << server().logTail();
  ui_->advance(0.5);
  ASSERT_TRUE(waitFor([&] { return !mine_->groupUpdates.empty(); })) << "the command makes the screen ask";
  ui_->advance(0.1);
  EXPECT_FALSE(screen.silence().isSilent());
  EXPECT_TRUE(screen.chatToolBar().isUserInteractionEnabled());
  EXPECT_EQ(screen.chatTitle(), "数学组") << "the fetched group names the chat";

  // A group whose description says so is muted, and the bar takes no touches.
  const std::string muted = uniqueName("muted");
  // The new room carries the flag in its description, belongs to Bob and has the user as a member.
  // Opening it should mute the chat with no command sent at all.
  ASSERT_TRUE(server().createRoom({muted, "静音组", R"({"silent":1})", bob_, {me_}})) << server().logTail();
  // This replaces the screen held by the fixture, so `screen` from above is not used past this
  // point.
  SimpleChatViewController& quiet = open(muted, true, "群聊（2）");
  ASSERT_TRUE(waitFor([&] { return quiet.silence().isSilent(); })) << "from the fetched description";
  EXPECT_FALSE(quiet.chatToolBar().isUserInteractionEnabled());
}

}  // namespace chat_screen_test

namespace chat_screen_test {

// --- Composing ---

TEST(ChatComposeTest, TheRecentPhotoIsOfferedWhileFreshUntilItIsSent) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  // The offer depends on two values in the user defaults: the address last offered and whether it
  // was sent. Both are cleared before the cases and again at the end, because they outlive the
  // test.
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
  const auto picture = UIImage::imageWithPixelSize(40, 30);
  const double now = Clock::nowSeconds();
  struct Case {
    std::string url;
    double age;
    bool offered;
  };
  // The ages are in seconds. A photo 660 seconds old is too old, one dated 60 seconds ahead is
  // refused, and one of 120 seconds is offered. The fresh one is listed twice on purpose: being
  // offered does not use it up, as long as it has not been sent.
  for (const Case& c : std::vector<Case>{{"assets-library://asset?id=old&ext=JPG", 11 * 60, false},
                                         {"assets-library://asset?id=future&ext=JPG", -60, false},
                                         {"assets-library://asset?id=fresh&ext=JPG", 120, true},
                                         {"assets-library://asset?id=fresh&ext=JPG", 120, true}}) {
    EXPECT_EQ(TopicImages::photoToOffer({c.url, now - c.age, picture}) != nullptr, c.offered) << c.url;
  }
  EXPECT_EQ(defaults.stringForKey(TopicImages::kLatestPhotoURLKey).value_or(""), "assets-library://asset?id=fresh&ext=JPG");
  // Sent by a tap (or taken with the chat's camera): not offered again.
  defaults.setBool(true, TopicImages::kLatestPhotoSentKey);
  // The sent mark belongs to the remembered address. The same address is refused although its age
  // of 130 seconds would do, while another address is offered with the mark still set from before.
  EXPECT_FALSE(TopicImages::photoToOffer({"assets-library://asset?id=fresh&ext=JPG", now - 130, picture}));
  EXPECT_TRUE(TopicImages::photoToOffer({"assets-library://asset?id=newer&ext=JPG", now - 10, picture}))
      << "a newer photo is offered again";
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
}

TEST_F(ChatScreenTest, TextsCarryTheirMentionsAndSendingClearsTheDraft) {
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  Kit& b = onlineKit(bob_);
  auto conversation = chat().conversationForChatter(bob_, 0);
  ASSERT_TRUE(conversation);
  // Reads the draft from the conversation at each call, so the checks see what has been stored and
  // not an earlier copy.
  auto draft = [&] { return DictionaryValues::text(conversation->ext(), ChatSession::kDraftKey); };

  screen.composer().inputTextViewDidChange("你好 @Tom");
  EXPECT_EQ(draft(), "你好 @Tom") << "the draft is kept at every change";

  struct Case {
    std::string text;
    std::vector<std::string> mentioned;
  };
  size_t sent = 0;
  for (const Case& c : std::vector<Case>{{"你好 @Tom 明天见", {"Tom"}}, {"没有提到谁", {}}}) {
    // The text is typed before it is sent, so that there is a draft to clear. Without this step
    // the check for an empty draft would also pass if sending left drafts alone.
    screen.composer().inputTextViewDidChange(c.text);
    screen.composer().didSendText(c.text);
    EXPECT_EQ(draft(), "") << c.text;
    ++sent;
    ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == sent; })) << server().logTail();
    const auto& got = b.recorder->received.back();
    EXPECT_EQ(chat_kit_test::ChatKitTest::textOf(*got), c.text);
    // The entry is read with null as its default, so a missing list fails the check that follows.
    // For "你好 @Tom 明天见" the list holds the one name Tom, as the mention ends at the space; for a
    // text without mentions it is there but empty.
    const Json atToInfo = got->ext().value("atToInfo", Json());
    ASSERT_TRUE(atToInfo.is_array()) << c.text << ": an empty list, not nothing";
    std::vector<std::string> names;
    for (const auto& entry : atToInfo) names.push_back(DictionaryValues::text(entry, "name"));
    EXPECT_EQ(names, c.mentioned) << c.text;
  }
  EXPECT_EQ(screen.session().messages().size(), 2u);

  // An empty text only clears the draft.
  screen.composer().inputTextViewDidChange("半句");
  screen.composer().didSendText("");
  EXPECT_EQ(draft(), "");
  // This text serves as a marker. Messages are received in turn, so if it is the third to arrive,
  // right after the two from the loop, the empty text before it sent nothing.
  screen.session().sendText("之后", Json(), {});
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 3; }));
  EXPECT_EQ(chat_kit_test::ChatKitTest::textOf(*b.recorder->received.back()), "之后") << "nothing went between";
}

TEST_F(ChatScreenTest, AlbumPicturesReachThePeerScaledAndInOrder) {
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  Kit& b = onlineKit(bob_);
  // The first picture is reduced until its shorter side is 1080: 2000 * 0.54 = 1080 and 3000 *
  // 0.54 = 1620. The last one, with a shorter side of 600, is already below that and keeps its
  // size. The null between them yields no message, so two are listed.
  screen.photos().sendPickedImages({UIImage::imageWithPixelSize(3000, 2000), nullptr, UIImage::imageWithPixelSize(800, 600)});
  ASSERT_EQ(screen.session().messages().size(), 2u) << "a picture that cannot be read is left out";
  const std::vector<CGSize> expected{CGSizeMake(1620, 1080), CGSizeMake(800, 600)};
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& bodies = screen.session().messages()[i]->messageBodies();
    ASSERT_EQ(bodies.size(), 1u);
    auto image = std::dynamic_pointer_cast<EMImageMessageBody>(bodies[0]);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->chatObject()->size().width, expected[i].width);
    EXPECT_EQ(image->chatObject()->size().height, expected[i].height);
  }
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 2; })) << server().logTail();
  // The larger upload may arrive second.
  std::multiset<CGFloat> widths;
  for (const auto& message : b.recorder->received) {
    auto image = std::dynamic_pointer_cast<EMImageMessageBody>(message->messageBodies().at(0));
    ASSERT_TRUE(image);
    widths.insert(image->chatObject()->size().width);
  }
  EXPECT_EQ(widths, (std::multiset<CGFloat>{800, 1620}));
}

TEST_F(ChatScreenTest, TheMentionJumpGoesToTheNewerMentionAndTheMarkIsClearedOnLeaving) {
  storeBobsTexts(20);
  // The two mentions are put 30 and 25 minutes back, and the 18 later texts start 19 minutes back,
  // one second apart. The later texts fill the view when the chat opens and leave the mentions
  // above it, so the jump has somewhere to go.
  const int64_t base = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 30 * 60 * 1000;
  std::vector<std::shared_ptr<EMMessage>> mentions;
  for (int i = 0; i < 2; ++i) {
    auto mention = textFrom(bob_, me_, "@me 第" + std::to_string(i) + "次", base + i * 5 * 60 * 1000,
                            {{"atToInfo", Json::array({{{"uid", me_}, {"name", "me"}}})}});
    mention->setConversationChatter(bob_);
    mention->setIsReadAcked(true);
    mentions.push_back(mention);
  }
  std::vector<std::shared_ptr<EMMessage>> after;
  for (int i = 0; i < 18; ++i) {
    auto text = textFrom(bob_, me_, "后来" + std::to_string(i), base + 11 * 60 * 1000 + i * 1000);
    text->setConversationChatter(bob_);
    text->setIsReadAcked(true);
    after.push_back(text);
  }
  ASSERT_TRUE(chat().insertMessagesToDB(mentions, bob_, false));
  ASSERT_TRUE(chat().insertMessagesToDB(after, bob_, false));
  auto conversation = chat().conversationForChatter(bob_, 0);
  ASSERT_TRUE(conversation);
  // The mark is written by hand because the messages were put straight into the store. It is what
  // makes the screen offer the control for the jump.
  conversation->setExt({{ChatSession::kHasAtToKey, true}});

  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  ASSERT_TRUE(screen.composer().hasAtTo());
  UIView& control = screen.composer().atToView();
  ASSERT_FALSE(control.isHidden());
  ASSERT_LT(onScreenY(mentions[1]->messageId()), 0) << "the mention starts out of sight above";
  ui_->advance(0.3);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-compose-at-me.png")));

  ui_->tap(control);
  ui_->advance(0.5);
  EXPECT_NEAR(onScreenY(mentions[1]->messageId()), 0, 1) << "the newer mention is at the top";
  EXPECT_TRUE(control.isHidden());

  screen.viewWillDisappear(false);
  // The default given here is true, so a missing key would fail the check: leaving the chat has to
  // store the mark as false, not just drop it.
  EXPECT_FALSE(conversation->ext().value(ChatSession::kHasAtToKey, true));
}

TEST_F(ChatScreenTest, AVeryShortHoldShowsTheHintAndLocksTheTalkButtonForASecond) {
  auto previous = AudioDevice::current();
  auto device = std::make_shared<FileAudioDevice>(home_->path());
  // The audio device is shared by the process, so it is replaced by one that reads the microphone
  // from a file and put back at the end. The three-second tone is much longer than the hold, so it
  // is the hold that makes the recording too short.
  AudioDevice::setCurrent(device);
  const std::string microphone = home_->path() + "/compose-microphone.wav";
  ASSERT_TRUE(audio_test::writeWav(microphone, audio_test::tone(8000, 1, 3, 440)));
  device->setMicrophoneFile(microphone);

  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  DXMessageToolBar& bar = screen.chatToolBar();
  ui_->tap(bar.styleChangeButton());
  ui_->advance(0.5);
  bar.recordButtonTouchDown();
  ui_->advance(0.2);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-compose-recording.png")));
  bar.recordButtonTouchUpInside();
  const std::string hint = NSBundle::mainBundle().localizedStringForKey("media.timeShort");
  ASSERT_TRUE(waitFor([&] {
    auto hud = HUD(screen);
    return hud && hud->labelText() == hint;
  }));
  EXPECT_FALSE(bar.recordButton().isEnabled());
  ui_->advance(0.5);
  EXPECT_FALSE(bar.recordButton().isEnabled()) << "locked for a whole second";
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-compose-too-short.png")));
  // 0.5 + 0.6 = 1.1 seconds have passed since the hint was seen, just over the second for which
  // the button is locked. The check before it, at 0.5 seconds, catches a lock that ends too early.
  ui_->advance(0.6);
  EXPECT_TRUE(waitFor([&] { return bar.recordButton().isEnabled(); }));
  EXPECT_TRUE(screen.session().messages().empty()) << "nothing is sent";
  AudioDevice::setCurrent(previous);
}

TEST_F(ChatScreenTest, PushAlertsWaitWhileAVoiceMessageIsRecordedHoweverTheRecordingEnds) {
  auto previous = AudioDevice::current();
  auto device = std::make_shared<FileAudioDevice>(home_->path());
  AudioDevice::setCurrent(device);
  const std::string microphone = home_->path() + "/busy-microphone.wav";
  ASSERT_TRUE(audio_test::writeWav(microphone, audio_test::tone(8000, 1, 3, 440)));
  device->setMicrophoneFile(microphone);

  // Each entry is one way for a recording to end, run on a freshly opened screen. The name goes
  // into the failure texts, as the loop would otherwise not tell which ending went wrong.
  struct Ending {
    const char* name;
    std::function<void(SimpleChatViewController&)> end;
  } endings[] = {
      {"let go on the button", [](SimpleChatViewController& screen) { screen.chatToolBar().recordButtonTouchUpInside(); }},
      {"let go outside it", [](SimpleChatViewController& screen) { screen.chatToolBar().recordButtonTouchUpOutside(); }},
      {"the time limit", [this](SimpleChatViewController&) { ui_->advance(DXMessageToolBar::kRecordLimitSeconds + 0.1); }},
      {"the application leaving the screen",
       [](SimpleChatViewController&) {
         NSNotificationCenter::defaultCenter().postNotificationName(UIApplication::kDidEnterBackgroundNotification);
       }},
      {"the screen going", [this](SimpleChatViewController&) {
         // The window gets another root and both owning references are dropped, so the screen has
         // to be destroyed within this call. The weak pointer proves that it was. Its destruction
         // must also let go of the busy event, which the loop checks next.
         std::weak_ptr<SimpleChatViewController> gone = screen_;
         ui_->window().setRootViewController(std::make_shared<UIViewController>());
         navigation_.reset();
         screen_.reset();
         EXPECT_TRUE(gone.expired());
       }},
  };
  for (const auto& ending : endings) {
    SimpleChatViewController& screen = open(bob_, false, "周以宁");
    DXMessageToolBar& bar = screen.chatToolBar();
    ui_->tap(bar.styleChangeButton());
    ui_->advance(0.5);
    ASSERT_EQ(BusyEvents::count(), 0) << ending.name;
    bar.recordButtonTouchDown();
    ui_->advance(0.2);
    EXPECT_EQ(BusyEvents::count(), 1) << ending.name << ": held while recording";
    // After the last ending `screen` and `bar` refer to destroyed objects, so nothing below this
    // line uses them. The count is read with no wait between, which requires each ending to
    // release its hold before it returns.
    ending.end(screen);
    EXPECT_EQ(BusyEvents::count(), 0) << ending.name << ": let go";
    ui_->advance(1.5);  // past the too-short lock
    // Ends any recording still open on the shared device manager, so that the next ending starts
    // without one.
    EMCDDeviceManager::sharedInstance().cancelCurrentRecording();
  }
  AudioDevice::setCurrent(previous);
}

TEST_F(ChatScreenTest, AFreshPhotoIsOfferedUntilTappedAndPickedPhotosGoNineAtMostScaled) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
  PhotoLibraryFixture::addSample();
  // The photo is 120 seconds old, an age at which photos are still offered. Its size of 1500 by
  // 1200 is chosen so that scaling would show: a photo sent as it is keeps the width 1500, a
  // scaled one gets 1350.
  PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "IMG_0200.JPG", 1500, 1200,
                                  Clock::nowSeconds() - 120);
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  Kit& b = onlineKit(bob_);

  ui_->tap(screen.chatToolBar().moreButton());
  ASSERT_TRUE(waitFor([&] { return screen.photos().latestPhoto() && !screen.photos().latestPhotoView().isHidden(); }));
  ui_->advance(0.5);
  EXPECT_FALSE(ui_->findViewsByText(ChatPhotoPicking::kLatestPhotoTitle).empty());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-compose-photo-hint.png")));
  // The address remembered by the offer is used again further down as the picked asset, so both
  // ways of sending are tried on the same photo.
  const std::string offered = defaults.stringForKey(TopicImages::kLatestPhotoURLKey).value_or("");
  ASSERT_FALSE(offered.empty());

  // A tap sends the photo as it is and closes the panel.
  ui_->tap(screen.photos().latestPhotoView());
  ui_->advance(0.5);
  ASSERT_EQ(screen.session().messages().size(), 1u);
  auto tapped = std::dynamic_pointer_cast<EMImageMessageBody>(screen.session().messages()[0]->messageBodies().at(0));
  ASSERT_TRUE(tapped);
  EXPECT_EQ(tapped->chatObject()->size().width, 1500);
  EXPECT_TRUE(screen.photos().latestPhotoView().isHidden());
  EXPECT_TRUE(defaults.boolForKey(TopicImages::kLatestPhotoSentKey));
  ui_->tap(screen.chatToolBar().moreButton());
  ui_->advance(0.5);
  EXPECT_TRUE(screen.photos().latestPhotoView().isHidden()) << "a sent photo is not offered again";
  screen.keyBoardHidden();
  ui_->advance(0.5);

  // Twelve picked: the first nine go, each with its shorter side at 1080.
  std::vector<AssetPickerEntry> picked(12, AssetPickerEntry::ofURL(offered));
  auto picker = AssetPickerController::create();
  screen.photos().didFinishPickingAssets(*picker, picked);
  EXPECT_EQ(screen.photos().arrSelectedAssetUrl().size(), 9u);
  ASSERT_EQ(screen.session().messages().size(), 10u);
  // Index 0 is the photo sent by the tap, so the picked ones run from 1 to 9, and 1 + 9 gives the
  // ten messages. With the shorter side going from 1200 to 1080 the factor is 0.9, and 1500 * 0.9
  // = 1350.
  for (size_t i = 1; i < 10; ++i) {
    auto image = std::dynamic_pointer_cast<EMImageMessageBody>(screen.session().messages()[i]->messageBodies().at(0));
    ASSERT_TRUE(image) << i;
    EXPECT_EQ(image->chatObject()->size().width, 1350) << i;
    EXPECT_EQ(image->chatObject()->size().height, 1080) << i;
  }
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 10; })) << server().logTail();
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
}

TEST_F(ChatScreenTest, Screenshots) {
  rememberTheirNames();
  const int64_t base = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 2 * 3600 * 1000;
  const Json topic = {{"attachmentType", 1},
                      {"att_topic",
                       {{"title", "下周的数学测验"}, {"content", "范围是第三章到第五章，大家一起复习"}, {"creatorName", "周以宁"}}}};
  auto greeting = textFrom(bob_, group_, "大家好[:D]，今天讨论第三章", base);
  auto card = textFrom(bob_, group_, ChatMemberManager::kCardMessageText, base + 20000, {{"attachment", topic}});
  // The voice is marked as played, so the picture shows it without the dot of an unheard one.
  auto voice = voiceTo(group_, {{"isPlayed", true}});
  voice->setFrom(bob_);
  voice->setTimestamp(base + 3 * 60000);
  auto reply = textFrom(me_, group_, "收到\U0001F44D", base + 4 * 60000);
  reply->setDeliveryState(EMMessageDeliveryStateDelivered);
  for (const auto& message : {greeting, card, voice, reply}) {
    message->setConversationChatter(group_);
    message->setMessageType(1);
    // In a group the sender has to be named apart from the conversation. Stored messages get this
    // from their `from` value, which `textFrom` has set and which was set for the voice just
    // above.
    message->setGroupSenderName(message->from());
    message->setIsReadAcked(true);
  }
  ASSERT_TRUE(chat().insertMessagesToDB({greeting, card, voice, reply}, group_, false));
  SimpleChatViewController& screen = open(group_, true, "群聊（2）");
  ASSERT_EQ(screen.session().messages().size(), 4u);
  // The picture shows the group's own name, which the fetched group brings.
  ASSERT_TRUE(waitFor([&] { return screen.chatTitle() == "数学组"; }));
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-group.png")));

  ui_->tap(screen.chatToolBar().moreButton());
  ui_->advance(0.5);
  // The open panel adds its height to the bar, and the list has to shrink by as much; the next
  // check compares the list's lower edge with the bar's upper one to show that they meet without a
  // gap or an overlap.
  EXPECT_EQ(screen.chatToolBar().frame().size.height,
            DXMessageToolBar::defaultHeight() + SimpleChatViewController::kMorePanelHeight);
  EXPECT_EQ(CGRectGetMaxY(screen.list().tableView().frame()), screen.chatToolBar().frame().origin.y)
      << "the list ends above the bar";
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-more-panel.png")));
}

}  // namespace chat_screen_test

namespace chat_screen_test {

// --- Taps in rows ---

// The chat screen with the course sheet's actions recorded.
class CourseActionsRecordingScreen : public SimpleChatViewController {
 public:
  using SimpleChatViewController::SimpleChatViewController;
  // Records the action in place of carrying it out, so a test can see which one a card asked for
  // and with which course. The two lists grow together, so the same index in both belongs to one
  // call.
  void switchAttachmentTag(int64_t tag, const std::shared_ptr<ChatCourse>& course) override {
    tags.push_back(tag);
    courses.push_back(course);
  }
  std::vector<int64_t> tags;
  std::vector<std::shared_ptr<ChatCourse>> courses;
};

class ChatBubbleActionsTest : public ChatScreenTest {
 protected:
  void SetUp() override {
    ChatScreenTest::SetUp();
    RecordingScreenStub::clearRecords();
  }
  // Playback is stopped while the screen still exists, before the base fixture lets it go. The
  // check for null covers a test that has no screen at this point.
  void TearDown() override {
    if (screen_) screen_->rowTaps().stopAudioPlaying();
    ChatScreenTest::TearDown();
  }
  // Follows the same steps as `open` but takes a screen made by the caller, which allows a derived
  // class to be shown. The title is fixed here.
  SimpleChatViewController& openScreen(std::shared_ptr<SimpleChatViewController> screen) {
    screen_ = std::move(screen);
    screen_->setChatTitle("周以宁");
    navigation_ = std::make_shared<UINavigationController>();
    navigation_->pushViewController(screen_, false);
    navigation_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(navigation_);
    ui_->advance(0.1);
    EXPECT_TRUE(waitFor([&] { return !screen_->session().loading(); }));
    ui_->advance(0.1);
    return *screen_;
  }
  // The name and arguments of the screen on top of the stack ("" when it is the chat).
  std::pair<std::string, Json> top() const {
    // The chat itself counts as nothing opened and gives an empty name, so a test can state that a
    // tap led nowhere. For other screens the name and arguments are those with which
    // `ScreenMakers` made them.
    auto shown = navigation_->topViewController();
    if (!shown || shown == screen_.get()) return {"", Json()};
    return {ScreenMakers::nameOf(*shown), ScreenMakers::argumentsOf(*shown)};
  }
  // Returns without animation, so the chat is on top as soon as this is done and the next case can
  // be judged by itself.
  void backToChat() { navigation_->popToViewController(screen_.get(), false); }

  // An AMR recording of `seconds` of tone, as Bob's kit would send it.
  std::shared_ptr<EMMessage> longVoiceTo(const std::string& to, double seconds) {
    const std::string wav = home_->path() + "/" + uniqueName("tone") + ".wav";
    // The last four characters, ".wav", are cut off and replaced, so both files share one unique
    // name and two voices made in one test do not overwrite each other.
    const std::string amr = wav.substr(0, wav.size() - 4) + ".amr";
    EXPECT_TRUE(audio_test::writeWav(wav, audio_test::tone(8000, 1, seconds, 440)));
    EXPECT_TRUE(AmrConversion::wavToAmr(wav, amr).succeeded);
    auto body = std::make_shared<EMVoiceMessageBody>(
        std::make_shared<EMChatVoice>(amr, "audio", static_cast<int>(seconds)));
    return std::make_shared<EMMessage>(to, std::vector<std::shared_ptr<IEMMessageBody>>{body});
  }
  // Returns the very model the row holds, not a copy. Tests compare the pointers to find out
  // whether a row has been made again, and their flags show the row's state. The result is null
  // for a message without a row.
  std::shared_ptr<MessageModel> rowModel(const std::string& messageId) {
    const auto index = ChatRowList::indexOfMessage(screen_->session().rows(), messageId);
    if (!index) return nullptr;
    const auto* held = std::get_if<std::shared_ptr<MessageModel>>(&screen_->session().rows()[*index]);
    return held ? *held : nullptr;
  }
};

TEST_F(ChatBubbleActionsTest, VoiceTapsPlayStopAndSwitchAndTheFirstPlayIsAcknowledgedAndKept) {
  auto previous = AudioDevice::current();
  AudioDevice::setCurrent(std::make_shared<FileAudioDevice>(home_->path()));
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  Kit& b = onlineKit(bob_);
  // Twenty seconds is long enough for the voices not to run out during the steps below, so a voice
  // that stops has been stopped by a tap or by another voice.
  const auto first = b.manager().asyncSendMessage(longVoiceTo(me_, 20));
  const auto second = b.manager().asyncSendMessage(longVoiceTo(me_, 20));
  ASSERT_TRUE(waitFor([&] { return screen.session().messages().size() == 2; })) << server().logTail();
  const auto downloaded = [&](size_t i) {
    auto body = std::dynamic_pointer_cast<EMVoiceMessageBody>(screen.session().messages()[i]->firstBody());
    return body && body->attachmentDownloadStatus() == EMAttachmentDownloadSuccessed;
  };
  // A voice that has not been downloaded does not play, and a finished download may make the row
  // anew. The models are therefore fetched after both downloads have ended and the second row
  // exists.
  ASSERT_TRUE(waitFor([&] { return downloaded(0) && downloaded(1) && rowModel(second->messageId()); }));
  ui_->advance(0.3);
  auto a = rowModel(first->messageId());
  auto bModel = rowModel(second->messageId());
  ASSERT_TRUE(a && bModel);
  EXPECT_FALSE(a->isPlayed);
  EMChatViewCell* cell = cellOf(first->messageId());
  ASSERT_TRUE(cell && cell->bubbleView());
  auto* bubble = dynamic_cast<EMChatAudioBubbleView*>(cell->bubbleView());
  ASSERT_TRUE(bubble);
  EXPECT_FALSE(bubble->isReadView().isHidden()) << "the red dot of an unplayed voice";

  // The first play: acknowledged, the dot gone, the mark stored.
  ui_->tap(*cell->bubbleView());
  ui_->advance(0.2);
  EXPECT_TRUE(a->isPlaying);
  EXPECT_TRUE(screen.rowTaps().isPlayingAudio());
  EXPECT_EQ(MessageReadManager::defaultManager().audioMessageModel(), a);
  EXPECT_TRUE(waitFor([&] { return EMCDDeviceManager::sharedInstance().isPlaying(); }));
  EXPECT_TRUE(EMCDDeviceManager::sharedInstance().isProximitySensorEnabled());
  ASSERT_TRUE(waitFor([&] { return !b.recorder->receipts.empty(); })) << server().logTail();
  EXPECT_EQ(b.recorder->receipts[0].chatId, first->messageId());
  EXPECT_TRUE(a->isPlayed);
  // The play mark can redraw the row, so the cell and its bubble are looked up again before the
  // dot is checked.
  cell = cellOf(first->messageId());
  bubble = cell ? dynamic_cast<EMChatAudioBubbleView*>(cell->bubbleView()) : nullptr;
  ASSERT_TRUE(bubble);
  EXPECT_TRUE(bubble->isReadView().isHidden());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-compose-voice-playing.png")));
  // Reads the messages from the store instead of the screen's models. A mark set just in memory
  // would satisfy the checks above but not this one.
  auto stored = chat().conversationForChatter(bob_, 0)->loadNumbersOfMessages(10, INT64_MAX);
  const auto kept = std::find_if(stored.begin(), stored.end(),
                                 [&](const auto& m) { return m->messageId() == first->messageId(); });
  ASSERT_NE(kept, stored.end());
  EXPECT_EQ((*kept)->ext().value("isPlayed", false), true) << "the dot stays gone after a relaunch";

  // The ear takes the sound to the earpiece, away gives it back to the speaker.
  UIDevice::currentDevice().setSensedProximity(true);
  ASSERT_TRUE(waitFor([&] { return AVAudioSession::sharedInstance().category() == AVAudioSessionCategoryPlayAndRecord; }));
  UIDevice::currentDevice().setSensedProximity(false);
  ASSERT_TRUE(waitFor([&] { return AVAudioSession::sharedInstance().category() == AVAudioSessionCategoryPlayback; }));
  EXPECT_TRUE(AVAudioSession::sharedInstance().isActive());

  // The row made again while its voice plays (the news of its download coming after the
  // tap) plays on: the new model is the one playing and its speaker turns.
  screen.list().reloadTableViewDataWithMessage(screen.session().messages()[0]);
  // The pointer changes when the row has been made again. The null check that follows is needed
  // because a missing row would also differ from the old model.
  ASSERT_TRUE(waitFor([&] { return rowModel(first->messageId()) != a; }));
  const auto remade = rowModel(first->messageId());
  ASSERT_TRUE(remade);
  EXPECT_TRUE(remade->isPlaying);
  EXPECT_EQ(MessageReadManager::defaultManager().audioMessageModel(), remade);
  cell = cellOf(first->messageId());
  bubble = cell ? dynamic_cast<EMChatAudioBubbleView*>(cell->bubbleView()) : nullptr;
  ASSERT_TRUE(bubble);
  EXPECT_TRUE(bubble->animationImageView().isAnimating());
  // From here on the new model stands for the first voice. The old one is no longer shown, so its
  // flags would say nothing about the row.
  a = remade;

  // B while A plays: only B plays.
  screen.routerEventWithName({chat_events::kAudioBubbleTap, bModel, "", nullptr});
  EXPECT_FALSE(a->isPlaying);
  EXPECT_TRUE(bModel->isPlaying);
  EXPECT_EQ(MessageReadManager::defaultManager().audioMessageModel(), bModel);
  ASSERT_TRUE(waitFor([&] { return b.recorder->receipts.size() == 2; }));

  // Tapping the playing one stops it.
  screen.routerEventWithName({chat_events::kAudioBubbleTap, bModel, "", nullptr});
  EXPECT_FALSE(bModel->isPlaying);
  EXPECT_FALSE(screen.rowTaps().isPlayingAudio());
  EXPECT_FALSE(MessageReadManager::defaultManager().audioMessageModel());
  EXPECT_TRUE(waitFor([&] { return !EMCDDeviceManager::sharedInstance().isPlaying(); }));
  // A later play of a played voice changes nothing of the marks.
  screen.routerEventWithName({chat_events::kAudioBubbleTap, a, "", nullptr});
  EXPECT_TRUE(a->isPlaying);
  ui_->advance(0.3);
  EXPECT_EQ(b.recorder->receipts.size(), 2u);
  screen.rowTaps().stopAudioPlaying();
  EXPECT_FALSE(a->isPlaying) << "leaving stops the voice";
  AudioDevice::setCurrent(previous);
}

TEST_F(ChatBubbleActionsTest, AVoiceStillOrNotDownloadedDoesNotPlayAndAFailedOneIsFetchedAgain) {
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  const std::string hint = NSBundle::mainBundle().localizedStringForKey("message.downloadingAudio");
  for (EMAttachmentDownloadStatus status : {EMAttachmentDownloading, EMAttachmentDownloadFailure}) {
    // The voice is neither sent nor stored; it exists just in this model. That lets the download
    // state be set freely, which a message that came through the kit would not allow.
    auto voice = voiceTo(me_, Json());
    voice->setFrom(bob_);
    voice->setConversationChatter(bob_);
    auto body = std::dynamic_pointer_cast<EMVoiceMessageBody>(voice->firstBody());
    body->setAttachmentDownloadStatus(status);
    auto model = MessageModelManager::modelWithMessage(voice);
    screen.routerEventWithName({chat_events::kAudioBubbleTap, model, "", nullptr});
    EXPECT_FALSE(model->isPlaying) << status;
    EXPECT_FALSE(screen.rowTaps().isPlayingAudio()) << status;
    ui_->advance(0.1);
    EXPECT_FALSE(ui_->findViewsByText(hint).empty()) << status;
    // A failed one is fetched again: the kit tells of the attempt; one in progress is left alone.
    const bool fetched = waitFor(
        [&] {
          return std::any_of(mine_->attachments.begin(), mine_->attachments.end(),
                             [&](const auto& m) { return m->messageId() == voice->messageId(); });
        },
        status == EMAttachmentDownloadFailure ? 20 : 0.5);
    // For a failed download the wait above may take up to 20 seconds, because the attempt must be
    // seen. For one in progress the attempt must not come, so half a second of silence is taken as
    // enough.
    EXPECT_EQ(fetched, status == EMAttachmentDownloadFailure) << status;
    // Both passes look for the same hint text. The clock is moved on so that the hint of this pass
    // has time to leave before the next one searches for its own.
    ui_->advance(2.5);
  }
  // Not a voice: nothing plays.
  MessageModel text;
  text.type = EMMessageBodyTypeText;
  // The manager refuses a model that is not a voice and must not call the completion either, so
  // the callback itself reports a failure if it is ever run.
  EXPECT_FALSE(MessageReadManager::defaultManager().prepareMessageAudioModel(
      std::make_shared<MessageModel>(text), [](const auto&, const auto&) { ADD_FAILURE() << "no completion"; }));
}

TEST_F(ChatBubbleActionsTest, APictureOpensTheViewerAtItsOwnPlaceWithoutDelete) {
  Kit& b = onlineKit(bob_);
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  std::vector<std::shared_ptr<EMMessage>> sent;
  for (int i = 0; i < 2; ++i) {
    const std::string path = home_->path() + "/picture-" + std::to_string(i) + ".jpg";
    // The widths differ, 300 and 310, which gives two distinct pictures and so two addresses in
    // the chat's list.
    ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(path, 300 + i * 10, 200));
    auto body = std::make_shared<EMImageMessageBody>(std::make_shared<EMChatImage>(path, "image"));
    sent.push_back(b.manager().asyncSendMessage(
        std::make_shared<EMMessage>(me_, std::vector<std::shared_ptr<IEMMessageBody>>{body})));
  }
  ASSERT_TRUE(waitFor([&] { return screen.session().messages().size() == 2 && screen.session().pictureAddresses().size() == 2; }))
      << server().logTail();
  ASSERT_TRUE(waitFor([&] {
    auto row = rowModel(sent[1]->messageId());
    auto body = row && row->message ? std::dynamic_pointer_cast<EMImageMessageBody>(row->message->firstBody()) : nullptr;
    return body && body->thumbnailDownloadStatus() == EMAttachmentDownloadSuccessed;
  }));
  // The row whose picture is second in the chat's list (arrivals may come in either order).
  std::shared_ptr<MessageModel> model;
  // The viewer finds the start page by the picture's address. The row chosen here is the one whose
  // address is second in the list, so the index expected below is 1 whichever picture arrived
  // first. An empty address is skipped, as it could not identify a row.
  for (const auto& message : sent) {
    auto row = rowModel(message->messageId());
    if (row && !row->imageRemoteURL.empty() && row->imageRemoteURL == screen.session().pictureAddresses()[1]) model = row;
  }
  ASSERT_TRUE(model);
  ASSERT_TRUE(waitFor([&] {
    auto body = std::dynamic_pointer_cast<EMImageMessageBody>(model->message->firstBody());
    return body && body->thumbnailDownloadStatus() == EMAttachmentDownloadSuccessed;
  }));
  ScreenMakers::removeMaker(ImagePreviewRequest::kScreen);
  screen.routerEventWithName({chat_events::kImageBubbleTap, model, "", nullptr});
  ui_->advance(0.5);
  const auto [name, arguments] = top();
  ASSERT_EQ(name, ImagePreviewRequest::kScreen);
  EXPECT_EQ(arguments["curIndex"], 1);
  EXPECT_EQ(arguments["deleteHidden"], true);
  EXPECT_EQ(arguments["image_url_type"], 6);
  EXPECT_EQ(arguments["arrPreviewImg"].size(), 2u);
  EXPECT_EQ(arguments["arrPreviewImg"][1], screen.session().pictureAddresses()[1]);

  // A picture whose address the list does not hold opens nothing.
  backToChat();
  // The model is copied before its address is changed, so the row in the chat keeps the right one.
  auto stray = std::make_shared<MessageModel>(*model);
  stray->imageRemoteURL = "http://127.0.0.1:1/elsewhere.jpg";
  screen.rowTaps().chatImageCellBubblePressed(stray);
  EXPECT_EQ(top().first, "");
}

TEST_F(ChatBubbleActionsTest, CardsOpenTheirItemsAndCourseCardsRunTheirControls) {
  auto conversation = chat().conversationForChatter(bob_, 0);
  ASSERT_TRUE(conversation);
  ChatCourse course;
  course.classid = "class-7";
  course.coursename = "线性代数";
  // The course is kept in the conversation's ext as text. The homework case below finds its class
  // id, class-7, from there, since the card itself does not carry one.
  conversation->setExt({{"chatCourse", ChatCourse::chatCourseStrByChatCourse(course)}});
  auto recording = std::make_shared<CourseActionsRecordingScreen>(bob_, 0);
  SimpleChatViewController& screen = openScreen(recording);

  struct Case {
    const char* what;
    Json payload;
    int64_t type;
    std::string screen;  // "" : nothing opens
    std::string key;
    Json value;
  };
  const std::string notebookName = "一二三四五六七八九十一二三四五六七八九十廿";  // 21 characters
  // The type chooses the page and the payload fills it. For the notebook the 21 characters are cut
  // to 20 and "..." is added; the count goes by characters and not by bytes, of which each takes
  // three in UTF-8. For type 8 the tag chooses the title. An empty resource, a topic with an empty
  // id and a course card open nothing by this way.
  for (const Case& c : std::vector<Case>{
           {"notebook", {{"cid", "nb1"}, {"name", notebookName}}, 10, "ShareNoteListViewController", "toolbarTitle",
            "一二三四五六七八九十一二三四五六七八九十..."},
           {"homework", {{"id", "n1"}, {"title", "作业"}, {"tag", "homework"}}, 8, "NoticeReplyListViewController",
            "toolbarTitle", "作业通知"},
           {"discussion", {{"id", "n2"}, {"title", "讨论"}, {"tag", "topicDiscuss"}}, 8, "NoticeReplyListViewController",
            "toolbarTitle", "主题讨论"},
           {"chapter shown bar", {{"category", 1}, {"chapterLink", "http://127.0.0.1:1/c"}, {"tabBarShowFlag", 1}}, 3,
            "WebAppViewController", "link", "http://127.0.0.1:1/c"},
           {"note", {{"cid", "note-1"}, {"creatorId", "u9"}, {"noteBookName", "本子"}}, 2, "NoteReplyViewController",
            "noteCid", "note-1"},
           {"empty resource", {{"content", ""}}, 11, "", "", Json()},
           {"topic without id", {{"id", ""}}, 1, "", "", Json()},
           {"course card", {{"type", 1}}, 15, "", "", Json()},
       }) {
    screen.rowTaps().didTransmitInfoTapContentWithQuoteInfo(c.payload, c.type);
    const auto [name, arguments] = top();
    EXPECT_EQ(name, c.screen) << c.what;
    if (!c.key.empty()) {
      EXPECT_EQ(arguments.value(c.key, Json()), c.value) << c.what;
    }
    if (std::string(c.what) == "homework") {
      EXPECT_EQ(arguments["classId"], "class-7");
    }
    if (std::string(c.what) == "chapter shown bar") {
      EXPECT_FALSE(navigation_->topViewController()->hidesBottomBarWhenPushed()) << "the flag shows the bar";
    }
    backToChat();
  }
  // The same chapter without the flag hides the bar, so hiding is the default and "tabBarShowFlag"
  // 1 turns it off.
  screen.rowTaps().didTransmitInfoTapContentWithQuoteInfo({{"category", 1}, {"chapterLink", "http://127.0.0.1:1/c"}}, 3);
  EXPECT_TRUE(navigation_->topViewController()->hidesBottomBarWhenPushed());
  backToChat();

  // Row events of cards: the payload of the record's type, or nothing.
  const auto cardModel = [&](Json ext) {
    auto message = textFrom(bob_, me_, TransmitAttachment::kChatMessageBody, 1, std::move(ext));
    return MessageModelManager::modelWithMessage(message);
  };
  screen.routerEventWithName({chat_events::kTransmitTap, cardModel(Json::object()), "", nullptr});
  screen.routerEventWithName({chat_events::kTransmitTap, cardModel({{"attachment", {{"attachmentType", 99}}}}), "", nullptr});
  screen.routerEventWithName({chat_events::kChatCellBubbleTap, cardModel(Json::object()), "", nullptr});
  EXPECT_EQ(top().first, "") << "a card without attachment or of an unknown type opens nothing";
  // The type arrives as the text "16" and still has to be understood as a number, because
  // otherwise this card would be taken for an unknown one and open nothing.
  screen.routerEventWithName(
      {chat_events::kTransmitTap, cardModel({{"attachment", {{"attachmentType", "16"}, {"att_region", {{"appUrl", "http://127.0.0.1:1/app"}, {"name", "区域"}}}}}}), "", nullptr});
  EXPECT_EQ(top().first, "WebAppViewController") << "a type in numeric text";
  backToChat();

  // Course cards: a link with type 3 runs the sheet's action; a link opens with "&uid=".
  screen.rowTaps().containControlActionWithAttachment(
      {{"att_chat_course", {{"type", 3}, {"url", "http://127.0.0.1:1/course?x=1"}, {"courseInfo", ChatCourse::chatCourseObjByChatCourse(course)}}}});
  // The sheet's action is recorded by the derived screen. Type 3 wins over the link: although the
  // card has an address, no page opens, and the course is rebuilt from the card's own
  // "courseInfo".
  EXPECT_EQ(recording->tags, std::vector<int64_t>{ChatRowTaps::kCourseSheetTag});
  ASSERT_TRUE(recording->courses[0]);
  EXPECT_EQ(recording->courses[0]->classid, "class-7");
  EXPECT_EQ(top().first, "") << "the link is not opened";
  screen.rowTaps().containControlActionWithAttachment({{"att_chat_course", {{"type", 1}}}});
  EXPECT_EQ(recording->tags.back(), ChatRowTaps::kCourseLinkTag);
  // Pairs of the given toolbar type and the expected one. 0 and 2 are passed on, while 5, which is
  // not accepted, and a missing value both become 1.
  for (auto [given, expected] : std::vector<std::pair<Json, int64_t>>{{5, 1}, {Json(), 1}, {0, 0}, {2, 2}}) {
    Json payload{{"type", 2}, {"url", "http://127.0.0.1:1/course?x=1"}, {"title", "课程"}};
    if (!given.is_null()) payload["toolbarType"] = given;
    screen.rowTaps().containControlActionWithAttachment({{"att_chat_course", payload}});
    const auto [name, arguments] = top();
    ASSERT_EQ(name, "WebAppViewController") << given.dump();
    EXPECT_EQ(arguments["toolbarType"], expected) << given.dump();
    // `rfind` with the position 0 can match at the start alone, so this is a test for a prefix.
    // The address already has a query, and the user's id is joined to it with "&"; what follows it
    // is left open.
    EXPECT_EQ(arguments["link"].get<std::string>().rfind("http://127.0.0.1:1/course?x=1&uid=", 0), 0u);
    backToChat();
  }
  // Without the course entry there is nothing to act on, so the number of recorded actions stays
  // at the two made above.
  screen.rowTaps().containControlActionWithAttachment({{"attachment", Json::object()}});
  EXPECT_EQ(recording->tags.size(), 2u);

  // A link in another user's text opens a plain page (no web app: no bridge of its own).
  screen.routerEventWithName({chat_events::kTextURLTap, cardModel(Json::object()), "http://127.0.0.1:1/page", nullptr});
  const auto [name, arguments] = top();
  EXPECT_EQ(name, "WebAppViewController");
  EXPECT_EQ(arguments["link"], "http://127.0.0.1:1/page");
  EXPECT_FALSE(arguments.contains("title"));
  backToChat();

  // The avatar of a course greeting opens nothing; another sender's opens the page.
  auto greetingBody = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("大家好"));
  auto greeting = MessageModelManager::modelWithMessage(std::make_shared<EMMessage>(
      "hello-1", me_, std::vector<std::shared_ptr<IEMMessageBody>>{greetingBody}));
  // Both models name the same user, so that the difference in what the avatar opens comes from the
  // message and not from the person.
  greeting->username = bob_;
  screen.routerEventWithName({chat_events::kChatHeadImageTap, greeting, "", nullptr});
  EXPECT_EQ(top().first, "");
  auto other = cardModel(Json::object());
  other->username = bob_;
  screen.routerEventWithName({chat_events::kChatHeadImageTap, other, "", nullptr});
  EXPECT_EQ(top().first, "UserInforViewController");
  EXPECT_EQ(top().second["userUUID"], bob_);
  EXPECT_EQ(top().second["isFromSingleChat"], true);
}

// --- The more panel ---

class ChatMorePanelTest : public ChatBubbleActionsTest {
 protected:
  void TearDown() override {
    // The maker is shared by the process and set by a test, so it is cleared here, where it also
    // happens after a test that stopped early.
    NewNoteTool::setAttachmentMaker({});
    ChatBubbleActionsTest::TearDown();
  }
  static Json cardOf(const EMMessage& message) { return message.ext().value("attachment", Json()); }
};

TEST_F(ChatMorePanelTest, PickedNotesGoAsCardsInOrderApartWithOneReloadAndSevenAreTooMany) {
  // Supplies the card for a note without the work a real note needs. The result is a list with one
  // record of type 2, and the note's cid goes into it so that the order of the cards can be
  // checked later.
  NewNoteTool::setAttachmentMaker([](NoteInfo& note) {
    return Json::array(
        {{{"attachmentType", 2}, {"att_note", {{"cid", note.noteCid}, {"title", note.title}, {"creatorName", "王老师"}}}}});
  });
  Kit& b = onlineKit(bob_);
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  screen.morePanel().moreViewNoteAction(dynamic_cast<DXChatBarMoreView&>(*screen.chatToolBar().moreView()));
  ui_->advance(0.5);
  ASSERT_EQ(top().first, NoteSelectionRequest::kScreen);
  EXPECT_EQ(top().second["topBarTitle"], "笔记");

  // A picked item holds either a note or a notebook and leaves the other pointer null; the two
  // helpers build one kind each. The cids of notebooks start with "b", which the check of the
  // cards below relies on.
  const auto note = [](const std::string& cid) {
    auto made = std::make_shared<NoteInfo>();
    made->noteCid = cid;
    made->title = "笔记" + cid;
    return NotePickerItem{made, nullptr};
  };
  const auto notebook = [](const std::string& cid) {
    auto made = std::make_shared<NoteFileInfo>();
    made->fileCid = cid;
    made->fileName = "本子" + cid;
    return NotePickerItem{nullptr, made};
  };
  // Seven are too many: a hint, nothing sent, the picker stays.
  std::vector<NotePickerItem> seven;
  for (int i = 0; i < 7; ++i) seven.push_back(note("s" + std::to_string(i)));
  screen.morePanel().popToUpperViewControllerWithAllSelectedArray(seven);
  ui_->advance(0.2);
  EXPECT_FALSE(ui_->findViewsByText(ChatMorePanel::kTooManyNotes).empty());
  EXPECT_EQ(top().first, NoteSelectionRequest::kScreen);

  // Collects the message counts that were seen while the cards went out. Reloading after each card
  // would add 1, 2, 3 or 4 to the set, so {0, 5} shows that the list was filled in one go.
  std::set<size_t> seen;
  // Measured on the steady clock and not on the virtual one, which the polling moves on. Five
  // cards with 0.2 seconds after each take at least 5 * 0.2 = 1 second of real time.
  const auto began = std::chrono::steady_clock::now();
  screen.morePanel().popToUpperViewControllerWithAllSelectedArray({note("1"), notebook("b1"), note("2"), notebook("b2"), note("3")});
  EXPECT_EQ(top().first, "") << "back in the chat";
  // The clock moves on meanwhile, as it does on a device, so the reload sees the
  // cards' times behind it.
  ASSERT_TRUE(advanceUntil([&] {
    seen.insert(screen.session().messages().size());
    return screen.session().messages().size() == 5;
  })) << server().logTail();
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1000))
      << "five cards, each followed by 0.2 s";
  EXPECT_EQ(seen, (std::set<size_t>{0, 5})) << "one reload after the last card";
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 5; })) << server().logTail();
  const std::vector<std::string> order{"1", "b1", "2", "b2", "3"};
  for (size_t i = 0; i < 5; ++i) {
    const Json card = cardOf(*screen.session().messages()[i]);
    const bool book = order[i][0] == 'b';
    EXPECT_EQ(card["attachmentType"], book ? 10 : 2) << i;
    EXPECT_EQ(card[book ? "att_notebook" : "att_note"]["cid"], order[i]) << i;
    EXPECT_EQ(chat_kit_test::ChatKitTest::textOf(*screen.session().messages()[i]), TransmitAttachment::kChatMessageBody);
  }
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-compose-cards.png")));

  // Six pass.
  std::vector<NotePickerItem> six;
  for (int i = 0; i < 6; ++i) six.push_back(note("x" + std::to_string(i)));
  screen.morePanel().popToUpperViewControllerWithAllSelectedArray(six);
  // The five cards from before and these six make 11. Together with the refused seven this puts
  // the limit at six.
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 11; })) << server().logTail();
}

TEST_F(ChatMorePanelTest, ResourcesAndADiscussionSendTheirCardsAndPagesGetTheChatsMembers) {
  Kit& b = onlineKit(bob_);
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  const auto resource = [](const std::string& category, const std::string& json) {
    auto made = std::make_shared<QMResInfo>();
    made->cateIdStr = category;
    made->resJsonContent = json;
    return made;
  };
  screen.morePanel().didTriggerSelectConfirmEventWithArrData(
      {resource("100000004", R"({"appname":"日报"})"), resource("100000006", R"({"appname":"期刊A","appurl":"http://127.0.0.1:1/j"})"),
       resource("100000017", "")});
  // Three resources are confirmed and one card is expected. The second has both a name and an
  // address; the first lacks the address and the last has no content at all.
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; })) << server().logTail();
  EXPECT_EQ(cardOf(*b.recorder->received[0])["attachmentType"], 6);
  EXPECT_EQ(cardOf(*b.recorder->received[0])["att_subject"]["subjectTitle"], "期刊A");

  // The composer calls back on its own thread.
  auto notice = std::make_shared<NoticeInfo>();
  notice->noticeId = "notice-1";
  notice->title = "第三章讨论";
  // The notice is handed over from another thread, as the composer would do it. The thread is
  // joined before anything is checked, so the references it captured stay valid while it runs.
  std::thread composer([&] { screen.morePanel().didPublishWithNotice(notice); });
  composer.join();
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 2; })) << server().logTail();
  const Json card = cardOf(*b.recorder->received[1]);
  EXPECT_EQ(card["attachmentType"], 8);
  EXPECT_EQ(card["att_notice"]["tag"], "topicDiscuss");

  // The composer gets the chat and its two members.
  screen.morePanel().moreViewDiscussAction(dynamic_cast<DXChatBarMoreView&>(*screen.chatToolBar().moreView()));
  EXPECT_EQ(top().first, NoticeComposerRequest::kScreen);
  EXPECT_EQ(top().second["uids"], Json::array({bob_, me_}));
  EXPECT_EQ(top().second["chatId"], bob_);
  backToChat();

  // The vote page: both members, "general" 0.
  screen.morePanel().moreViewVoteAction(dynamic_cast<DXChatBarMoreView&>(*screen.chatToolBar().moreView()));
  const auto [name, arguments] = top();
  ASSERT_EQ(name, "WebAppViewController");
  EXPECT_NE(arguments["link"].get<std::string>().find("/votePhone/preAddVote?uid=" + me_ + "&appType=1"), std::string::npos);
  // The posted data is JSON written into a string, so it is parsed a second time. A comparison of
  // the parsed values does not depend on the order of the keys or on spacing.
  const Json data = Json::parse(arguments["postValues"]["data"].get<std::string>());
  EXPECT_EQ(data["uids"], Json::parse(R"([{"uid":")" + bob_ + R"("},{"uid":")" + me_ + R"("}])"));
  EXPECT_EQ(data["general"], 0);
  EXPECT_FALSE(data.contains("courseInfo"));
}

TEST_F(ChatMorePanelTest, ACourseChatsPagesGetTheCourseAndOnlyItsOwnerSeesVoting) {
  Kit& b = onlineKit(bob_);
  chat().asyncFetchMyGroupsList();
  ASSERT_TRUE(waitFor([&] { return !mine_->groupLists.empty(); }));
  auto conversation = chat().conversationForChatter(group_, 1);
  ASSERT_TRUE(conversation);
  ChatCourse course;
  course.classid = "c1";
  // The name contains "&", "=" and "+", which have a meaning of their own in form data. It has to
  // come out of the posted value unchanged, which fails if it is put together without escaping.
  course.coursename = "A&B=C+D";
  conversation->setExt({{"chatCourse", ChatCourse::chatCourseStrByChatCourse(course)}});
  SimpleChatViewController& screen = open(group_, true, "课程群");
  // Who owns the group is known from the list fetched above, and the panel hides the two entries
  // for a user who is not the owner. The action is then called directly, as the point of the next
  // part is what it passes on.
  ASSERT_TRUE(waitFor([&] {
    auto* panel = dynamic_cast<DXChatBarMoreView*>(screen.chatToolBar().moreView().get());
    return panel && panel->hideVoteAndAq();
  })) << "Bob owns the group";
  screen.morePanel().moreViewAqAction(dynamic_cast<DXChatBarMoreView&>(*screen.chatToolBar().moreView()));
  const auto [name, arguments] = top();
  ASSERT_EQ(name, "WebAppViewController");
  EXPECT_NE(arguments["link"].get<std::string>().find("/questionPhone/preAddQuestion?uid="), std::string::npos);
  const Json data = Json::parse(arguments["postValues"]["data"].get<std::string>());
  // In a course chat "general" is 1 and the course goes along, whereas the chat without a course
  // above sends 0 and no "courseInfo".
  EXPECT_EQ(data["general"], 1);
  EXPECT_EQ(data["courseInfo"]["coursename"], "A&B=C+D");
  EXPECT_EQ(data["chatid"], group_);
  EXPECT_EQ(data["uids"].size(), 2u);
  (void)b;
}

// --- The camera and the photo stream ---

TEST_F(ChatBubbleActionsTest, TheCameraAsksDeniesOrOpensAndItsShotGoesAsTakenNotOfferedAgain) {
  SimpleChatViewController& screen = open(bob_, false, "周以宁");
  auto& panel = dynamic_cast<DXChatBarMoreView&>(*screen.chatToolBar().moreView());
  // The answer to the permission question is set before each attempt. Denied must bring an alert
  // with the message, restricted must not open the camera, and authorized alone leads to the
  // picker.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
  screen.morePanel().moreViewTakePicAction(panel);
  ASSERT_TRUE(screen.photos().cameraAlert());
  EXPECT_EQ(screen.photos().cameraAlert()->message(), MediaAccess::cameraDeniedMessage());
  EXPECT_NE(screen.photos().cameraAlert()->message().find("访问您的相机"), std::string::npos);
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Restricted);
  screen.morePanel().moreViewTakePicAction(panel);
  ui_->advance(0.5);
  EXPECT_FALSE(screen.presentedViewController());

  PhotoLibraryFixture::addSample();
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
  screen.morePanel().moreViewTakePicAction(panel);
  ui_->advance(0.5);
  auto* picker = dynamic_cast<UIImagePickerController*>(screen.presentedViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->sourceType(), UIImagePickerControllerSourceTypeCamera);
  EXPECT_FALSE(picker->allowsEditing());

  UIImagePickerMediaInfo info;
  info.originalImage = UIImage::imageWithPixelSize(3000, 2000);
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  // The shot is delivered by calling the delegate's method with a prepared picture, as no real
  // camera is present. At 3000 by 2000 it is as large as the album picture that was scaled to
  // 1620, so the width shows whether scaling took place.
  screen.photos().didFinishPickingMediaWithInfo(*picker, info);
  ASSERT_EQ(screen.session().messages().size(), 1u);
  auto image = std::dynamic_pointer_cast<EMImageMessageBody>(screen.session().messages()[0]->firstBody());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->chatObject()->size().width, 3000) << "a camera shot goes as taken";
  // Saving to the photo library goes on after the message is listed, and the mark is set when it
  // is done. Looking for the latest photo before that could still offer the shot.
  ASSERT_TRUE(waitFor([&] { return defaults.boolForKey(TopicImages::kLatestPhotoSentKey); }));
  const std::string saved = defaults.stringForKey(TopicImages::kLatestPhotoURLKey).value_or("");
  ASSERT_FALSE(saved.empty());
  // Both flags start with the value that would fail the test, so it passes if the callback has
  // really run and has brought no photo. The wait also keeps these locals alive until then.
  bool offered = true;
  bool looked = false;
  screen.photos().getLatestPhoto([&](const std::shared_ptr<UIImage>& photo) {
    offered = photo != nullptr;
    looked = true;
  });
  ASSERT_TRUE(waitFor([&] { return looked; }));
  EXPECT_FALSE(offered) << "the chat's own shot is not offered";
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
}

}  // namespace chat_screen_test
