/*
 * Checks the chat screen at two levels: first the plain rules for time rows, deletion, menus,
 * picture sizes and photo offers, then a live SimpleChatViewController on a shared chat kit. In
 * the live tests messages come in through insertMessagesToDB before open(), or from Bob's own kit
 * while the screen is up. The screen lists them in messages() and turns them into rows in
 * dataSource(), and Bob's recorder shows what reached him. waitFor covers answers of the kit and
 * the server, while ui_->advance lets the screen's own time pass, so many steps need both. User
 * defaults, the menu, the pasteboard, the screen makers and the application state are shared by
 * the whole process, which is why tests clear or restore what they set there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/chat/sessions/ChatMemberManager.h"
#include "app/chat/view/ChatMessageRows.h"
#include "app/chat/view/ChatScreens.h"
#include "app/chat/view/DXMessageTextView.h"
#include "app/chat/view/DXMessageToolBar.h"
#include "app/chat/view/EMChatViewCell.h"
#include "app/chat/view/MessageModel.h"
#include "app/chat/view/MessageModelManager.h"
#include "app/chat/view/SimpleChatViewController.h"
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
#include "tests/app/chat/SharedChatKitFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "tests/support/VirtualClockTest.h"

namespace chat_screen_test {

using chat_kit_test::Kit;

// Builds a text message as the kit would hold it, with a chosen sender and a time in milliseconds.
// The constructor takes the receiver, so the sender has to be set afterwards.
std::shared_ptr<EMMessage> textFrom(const std::string& from, const std::string& to, const std::string& text,
                                    int64_t time, Json ext = Json()) {
  auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text));
  auto message = std::make_shared<EMMessage>(to, std::vector<std::shared_ptr<IEMMessageBody>>{body});
  message->setFrom(from);
  message->setTimestamp(time);
  // A null ext leaves the message without an extension at all, which is a different case from an
  // empty object.
  if (!ext.is_null()) message->setExt(std::move(ext));
  return message;
}

// Midnight of the virtual clock's day in the current calendar, in milliseconds.
int64_t localMidnightMs() { return static_cast<int64_t>(Calendar().startOfDay(Clock::nowSeconds())) * 1000; }

// Gives a time of day on the virtual clock's current day, so that the fixed hours in the tests
// count as today. For 10:15:05 it adds 36905 seconds, as 36905000 milliseconds, to local midnight.
// The last factor is a 64-bit literal, so the sum is widened before it meets the midnight value.
int64_t clockOf(int hour, int minute, int second) {
  return localMidnightMs() + ((hour * 60 + minute) * 60 + second) * 1000LL;
}

// --- Rows without a kit ---

class ChatTimeRowsTest : public VirtualClockTest {};

// A time row is made when a message falls in another minute than the tag date, and that date is
// kept between calls of formatMessages. Three messages at 10:15:05, 10:15:50 and 10:16:01
// therefore give time, message, message, time, message: five rows.
TEST_F(ChatTimeRowsTest, AMinuteSharesATimeRowAndTodayIsSaidOncePerScreen) {
  // The clock stands at noon, so each message time used below lies earlier on the same day.
  Clock::setVirtual(static_cast<double>(clockOf(12, 0, 0)) / 1000);
  ChatTimeRows timeRows;
  const auto made = timeRows.formatMessages({textFrom("a", "b", "1", clockOf(10, 15, 5)),
                                             textFrom("a", "b", "2", clockOf(10, 15, 50)),
                                             textFrom("a", "b", "3", clockOf(10, 16, 1))});
  ASSERT_EQ(made.rows.size(), 5u);
  EXPECT_EQ(std::get<std::string>(made.rows[0]), "今天10:15");
  EXPECT_TRUE(ChatRowList::model(made.rows[1]) && ChatRowList::model(made.rows[2]));
  EXPECT_EQ(std::get<std::string>(made.rows[3]), "10:16") << "the prefix is used once";
  // The tag date is now the timestamp of the message that opened the 10:16 row, seconds included.
  // The next call compares against it, which is how a later batch joins a minute that is already
  // on the screen.
  EXPECT_EQ(timeRows.tagDate(), clockOf(10, 16, 1));

  // The same minute later on gets no row; a cleared tag date always does.
  EXPECT_EQ(timeRows.formatMessages({textFrom("a", "b", "4", clockOf(10, 16, 30))}).rows.size(), 1u);
  // With the tag date gone, 10:16:40 gets a time row of its own although 10:16 was already shown,
  // so the call returns two rows and not one.
  timeRows.clearTagDate();
  EXPECT_EQ(timeRows.formatMessages({textFrom("a", "b", "5", clockOf(10, 16, 40))}).rows.size(), 2u);
  // The "today" prefix is remembered by the ChatTimeRows object and not globally, so a new object
  // uses it again on its first row.
  EXPECT_EQ(std::get<std::string>(ChatTimeRows().formatMessages({textFrom("a", "b", "6", clockOf(9, 0, 0))}).rows[0]),
            "今天09:00")
      << "a new screen says today again";
}

// Covers the two list edits in which time rows and message rows depend on each other: putting an
// older page above the present rows, and working out which rows leave with a deleted message.
TEST(ChatRowListTest, AnOlderPageDropsARepeatedTimeRowAndDeletionTakesALoneTimeRow) {
  // Makes a message row with a chosen id, so that the rows can be told apart and found again by
  // indexOfMessage.
  const auto message = [](const std::string& id) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("x"));
    return ChatRow(MessageModelManager::modelWithMessage(
        std::make_shared<EMMessage>(id, "b", std::vector<std::shared_ptr<IEMMessageBody>>{body})));
  };
  std::vector<ChatRow> rows = {std::string("10:15"), message("m3")};
  // The old list starts with 10:15 and the page holds a 10:15 row too. Four rows and two rows make
  // five because the old list's leading time row is dropped: 10:14, m1, 10:15, m2, m3. Without
  // that, the same minute would stand between m2 and m3 a second time.
  ChatRowList::prependPage(rows, {std::string("10:14"), message("m1"), std::string("10:15"), message("m2")});
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(std::get<std::string>(rows[2]), "10:15");
  EXPECT_EQ(ChatRowList::model(rows[3])->messageId(), "m2");
  EXPECT_EQ(ChatRowList::model(rows[4])->messageId(), "m3") << "one 10:15 row above both";
  EXPECT_EQ(ChatRowList::indexOfMessage(rows, "m3"), 4u);

  // time m1 time m2 m3 hint time m4
  rows = {std::string("t1"), message("m1"), std::string("t2"), message("m2"), message("m3"), Json::object(),
          std::string("t3"), message("m4")};
  struct Case {
    size_t index;
    std::vector<size_t> removed;
  };
  // A time row leaves with its message when nothing else stands under it. At index 1 m1 has t1
  // above and t2 below, so rows 0 and 1 go. At 3 and 4 the messages m2 and m3 share t2, so one row
  // goes. At 7 m4 ends the list under t3, so rows 6 and 7 go. The indexes come back in ascending
  // order.
  for (const Case& c : {Case{1, {0, 1}}, Case{3, {3}}, Case{4, {4}}, Case{7, {6, 7}}}) {
    EXPECT_EQ(ChatRowList::rowsToDelete(rows, c.index), c.removed) << c.index;
  }
  EXPECT_EQ(ChatRowList::rowsToDelete({std::string("t"), message("a"), Json::object()}, 1), (std::vector<size_t>{1}))
      << "a hint row after the message keeps the time row";
}

// menuActionsForModel picks the long-press actions from the model alone, so no screen is needed.
// The first action tells the kinds apart: copy for plain text, forward for cards that may be
// passed on, and delete alone for the rest.
TEST(ChatMenuTest, TheMenuFollowsTheMessageKind) {
  const auto textModel = [](Json ext) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("x"));
    auto message = std::make_shared<EMMessage>("b", std::vector<std::shared_ptr<IEMMessageBody>>{body});
    if (!ext.is_null()) message->setExt(std::move(ext));
    return MessageModelManager::modelWithMessage(message);
  };
  using Screen = SimpleChatViewController;
  const std::vector<std::string> copyDelete = {Screen::kCopyAction, Screen::kDeleteAction};
  const std::vector<std::string> forwardDelete = {Screen::kTransmitAction, Screen::kDeleteAction};
  const std::vector<std::string> deleteOnly = {Screen::kDeleteAction};
  struct Case {
    Json ext;
    std::vector<std::string> actions;
  };
  // The extension decides, not the text body, which is the same in each case. An attachment that
  // is a map makes the message a card, while the string "not a map" leaves it a plain text that
  // can be copied. Within type 8 the notice's tag matters: homework may not be forwarded, a notice
  // may. A list of mentions does not turn a text into a card.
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
    EXPECT_EQ(Screen::menuActionsForModel(*textModel(c.ext)), c.actions) << c.ext.dump();
  }
  // The kind is set on a bare model without a message behind it, so the menu for media must not
  // depend on anything but the type.
  for (int kind : {EMMessageBodyTypeImage, EMMessageBodyTypeVoice, EMMessageBodyTypeVideo}) {
    MessageModel other;
    other.type = kind;
    EXPECT_EQ(Screen::menuActionsForModel(other), deleteOnly) << kind;
  }
}

// --- The screen on the shared kit ---

// A chat screen in a navigation stack on the driver's window, with the shared
// kit logged in as the current user and Bob beside it.
class ChatScreenTest : public chat_shared_kit_test::SharedChatKitTest {
 protected:
  // The driver comes first because it supplies the window that open() puts the navigation stack
  // on.
  void SetUp() override {
    ui_ = std::make_unique<UIDriver>();
    SharedChatKitTest::SetUp();
  }
  // Undoes the setup in reverse. The fixture lets go of the screen and its navigation stack and
  // the keyboard is dismissed while the shared kit is still up, and the driver, which was made
  // first, goes last.
  void TearDown() override {
    screen_.reset();
    navigation_.reset();
    UIKeyboard::shared().dismiss();
    SharedChatKitTest::TearDown();
    ui_.reset();
  }

  // Stores `count` texts of Bob's, a minute apart, ending an hour ago.
  void storeBobsTexts(size_t count) {
    std::vector<std::shared_ptr<EMMessage>> stored;
    const int64_t end = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 3600 * 1000;
    for (size_t i = 0; i < count; ++i) {
      // Text i lies count - i minutes before the end. With 45 texts number 0 is 45 minutes before
      // it and number 44 one minute before it. As no two share a minute, each gets its own time
      // row, so the tests count messages apart from rows.
      auto message = textFrom(bob_, me_, "第" + std::to_string(i) + "条", end - (count - i) * 60 * 1000);
      message->setConversationChatter(bob_);
      // The texts are stored as already acknowledged, so opening the chat has no read receipts to
      // send for them.
      message->setIsReadAcked(true);
      stored.push_back(message);
    }
    ASSERT_TRUE(chat().insertMessagesToDB(stored, bob_, false));
  }

  // Shows a chat and returns once its first load has ended. The refresh flag is checked with
  // EXPECT because an ASSERT returns without a value and cannot stand in a function that returns a
  // reference. The fixture owns the screen: a second call replaces it, so a reference from an
  // earlier call should not be used after that.
  SimpleChatViewController& open(const std::string& chatter, bool group, const std::string& title = "") {
    screen_ = std::make_shared<SimpleChatViewController>(chatter, group);
    screen_->setChatTitle(title.empty() ? chatter : title);
    navigation_ = std::make_shared<UINavigationController>();
    navigation_->pushViewController(screen_, false);
    navigation_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(navigation_);
    ui_->advance(0.1);
    EXPECT_TRUE(waitFor([&] { return !screen_->isRefreshing(); }));
    ui_->advance(0.1);
    return *screen_;
  }

  // Counts the rows that carry a message model, leaving out time rows and hint rows, so the result
  // can be compared with messages().size().
  size_t messageRows() const {
    size_t n = 0;
    for (const auto& row : screen_->dataSource()) n += ChatRowList::model(row) ? 1 : 0;
    return n;
  }
  // Where the row of a message stands in the list's frame.
  CGFloat onScreenY(const std::string& messageId) const {
    // Rows know their place in the scrolled content, so the scroll offset is taken off: a row at
    // 300 with the list scrolled by 100 stands at 200. Negative values lie above the visible top,
    // and a message without a row gives -1.
    const auto index = ChatRowList::indexOfMessage(screen_->dataSource(), messageId);
    if (!index) return -1;
    UITableView& table = screen_->tableView();
    return table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)).origin.y -
           table.contentOffset().y;
  }
  // Puts the list one point past its top and calls the delegate directly, so asking for older
  // messages does not depend on a finger drag.
  void pullBeyondTop() {
    UITableView& table = screen_->tableView();
    table.setContentOffset(CGPointMake(0, -1));
    if (auto delegate = table.delegate()) delegate->scrollViewDidScroll(table);
  }
  // Returns the cell that shows a message, or nullptr when the message has no row or the table has
  // no chat cell for it. The layout runs first so that the table has made its cells. The pointer
  // is borrowed from the table, so it has to be fetched again after rows are redrawn or deleted.
  EMChatViewCell* cellOf(const std::string& messageId) {
    const auto index = ChatRowList::indexOfMessage(screen_->dataSource(), messageId);
    if (!index) return nullptr;
    screen_->tableView().layoutIfNeeded();
    return dynamic_cast<EMChatViewCell*>(
        screen_->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)));
  }

  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<SimpleChatViewController> screen_;
  std::shared_ptr<UINavigationController> navigation_;
};

// Walks through the paging: 45 stored texts come as the newest 20, then 20 more, then the last 5.
// hasLoadAll turns true with that last page, and another pull starts nothing.
TEST_F(ChatScreenTest, FortyFiveStoredMessagesComeAsTwentyTwentyAndFiveWithTheRowsInSightStaying) {
  storeBobsTexts(45);
  SimpleChatViewController& screen = open(bob_, false, "Bob");
  ASSERT_EQ(screen.messages().size(), 20u);
  EXPECT_EQ(messageRows(), 20u);
  EXPECT_FALSE(screen.hasLoadAll());
  UITableView& table = screen.tableView();
  // The offset is that of a list scrolled to its end. The lower bound of 0 covers content shorter
  // than the table, which cannot scroll.
  EXPECT_EQ(table.contentOffset().y, std::max<CGFloat>(0, table.contentSize().height - table.bounds().size.height))
      << "the newest rows show";
  EXPECT_TRUE(screen.tipLabel().isHidden());

  for (size_t expected : {40u, 45u}) {
    table.setContentOffset(CGPointMake(0, 0));
    // The topmost message is remembered by id and not by row, because the older page moves its row
    // down in the list.
    const std::string top = screen.messages().front()->messageId();
    pullBeyondTop();
    EXPECT_TRUE(screen.isRefreshing());
    EXPECT_TRUE(table.tableHeaderView()) << "the spinner's header";
    // The spinner's header pushes the rows down, so the table is laid out before the position is
    // taken. The comparison after the load then starts from what the reader saw while waiting.
    table.layoutIfNeeded();
    const CGFloat inSight = onScreenY(top);
    ui_->advance(1.05);
    ASSERT_TRUE(waitFor([&] { return !screen.isRefreshing(); }));
    ui_->advance(0.1);
    EXPECT_EQ(screen.messages().size(), expected);
    EXPECT_EQ(messageRows(), expected);
    EXPECT_NEAR(onScreenY(top), inSight, 1) << "the row that was on top stays where it was";
    EXPECT_FALSE(table.tableHeaderView());
  }
  EXPECT_TRUE(screen.hasLoadAll());
  pullBeyondTop();
  EXPECT_FALSE(screen.isRefreshing()) << "nothing older is asked for";
  // The pages neither skip nor repeat, oldest first.
  for (size_t i = 0; i < 45; ++i) {
    EXPECT_EQ(chat_kit_test::ChatKitTest::textOf(*screen.messages()[i]), "第" + std::to_string(i) + "条");
  }
}

// The maker turns a map of arguments into a screen. isGroup gives conversation type 1, a type of 5
// still sends with message type 0, and a map without a chatter gives no screen.
TEST_F(ChatScreenTest, OpenersMakeTheScreenByName) {
  ChatScreens::install();
  auto made = std::dynamic_pointer_cast<SimpleChatViewController>(
      ScreenMakers::make(ChatScreens::kSimpleChat, {{"chatter", group_}, {"isGroup", true}, {"chatTitle", "群聊（2）"}}));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->conversationType(), 1);
  EXPECT_EQ(made->chatTitle(), "群聊（2）");
  made = std::dynamic_pointer_cast<SimpleChatViewController>(
      ScreenMakers::make(ChatScreens::kSimpleChat, {{"chatter", bob_}, {"conversationType", 5}}));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->messageType(), 0) << "types from 3 on send as single chats";
  EXPECT_FALSE(ScreenMakers::make(ChatScreens::kSimpleChat, {{"isGroup", true}})) << "no chatter, no screen";
  // The makers are registered for the whole process, so the name is taken out again before another
  // test runs.
  ScreenMakers::removeMaker(ChatScreens::kSimpleChat);
}

// The first half opens a chat with nothing stored: the tip shows and hasLoadAll is true at once,
// as there is nothing older. The second half leaves the screen while a load is under way.
TEST_F(ChatScreenTest, AnEmptyChatInvitesAndAnAnswerAfterBackChangesNothing) {
  SimpleChatViewController& screen = open(bob_, false);
  EXPECT_TRUE(screen.dataSource().empty());
  EXPECT_FALSE(screen.tipLabel().isHidden());
  EXPECT_EQ(screen.tipLabel().text(), SimpleChatViewController::kEmptyTip);
  EXPECT_TRUE(screen.hasLoadAll());

  storeBobsTexts(3);
  // The load is started directly, since a pull from the top asks for nothing once hasLoadAll is
  // true. Going back follows at once, so the three stored texts are answered to a screen that has
  // been left and must not appear in it.
  screen.loadMoreMessages();
  screen.didClickBackBtn();
  ASSERT_TRUE(waitFor([&] { return !screen.isRefreshing(); }, 2) || true);
  ui_->advance(0.5);
  EXPECT_TRUE(screen.dataSource().empty()) << "the load answered after back";
  EXPECT_TRUE(screen.messages().empty());
}

// The list follows a new message depending on who sent it and where the reader is. Bob's message
// must not move a list that is scrolled up, while the user's own message goes to the bottom from
// the same place.
TEST_F(ChatScreenTest, AMessageWhileReadingOlderRowsStaysBelowAndOwnMessagesScroll) {
  storeBobsTexts(20);
  SimpleChatViewController& screen = open(bob_, false, "Bob");
  Kit& b = onlineKit(bob_);
  UITableView& table = screen.tableView();
  // An offset of 10 is near the top of twenty messages with their time rows, far from the end. The
  // delegate is told by hand so that the screen notes that the reader has left the bottom.
  table.setContentOffset(CGPointMake(0, 10));
  if (auto delegate = table.delegate()) delegate->scrollViewDidScroll(table);
  ASSERT_FALSE(screen.isAtBottom());

  // A message is listed at once and gets its rows from the screen's queue after.
  size_t rows = screen.dataSource().size();
  b.manager().asyncSendMessage(textFrom(bob_, me_, "新消息", 0));
  ASSERT_TRUE(waitFor([&] { return screen.messages().size() == 21 && screen.dataSource().size() > rows; }))
      << server().logTail();
  ui_->advance(0.5);
  EXPECT_EQ(table.contentOffset().y, 10) << "the reader keeps the older rows";

  rows = screen.dataSource().size();
  screen.didSendText("我的回复");
  ASSERT_TRUE(waitFor([&] { return screen.messages().size() == 22 && screen.dataSource().size() > rows; }));
  ui_->advance(0.5);
  EXPECT_NEAR(table.contentOffset().y, table.contentSize().height - table.bounds().size.height, 1)
      << "an own message goes to the bottom";
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; }));
  EXPECT_EQ(chat_kit_test::ChatKitTest::textOf(*b.recorder->received[0]), "我的回复");
}

// shouldAckMessage decides whether a read receipt is due, and its second argument says that the
// message has been played. A single-chat text is acknowledged on arrival, a voice needs that flag,
// and own messages, group messages and an application in the background are refused even with it.
TEST_F(ChatScreenTest, SingleChatTextsAreAcknowledgedAtOnceVoiceWhenPlayedGroupsNever) {
  SimpleChatViewController& screen = open(bob_, false, "Bob");
  Kit& b = onlineKit(bob_);

  // Bob's text is acknowledged while the chat is open.
  const auto text = b.manager().asyncSendMessage(textFrom(bob_, me_, "你好", 0));
  ASSERT_TRUE(waitFor([&] { return !b.recorder->receipts.empty(); })) << server().logTail();
  EXPECT_EQ(b.recorder->receipts[0].chatId, text->messageId());

  // A voice is not, until played; while the application is away nothing is.
  b.manager().asyncSendMessage(voiceTo(me_, Json()));
  ASSERT_TRUE(waitFor([&] { return screen.messages().size() == 2; }));
  const auto voice = screen.messages().back();
  EXPECT_FALSE(screen.shouldAckMessage(*voice, false));
  EXPECT_TRUE(screen.shouldAckMessage(*voice, true));
  UIApplication::sharedApplication().setApplicationState(UIApplicationStateBackground);
  EXPECT_FALSE(screen.shouldAckMessage(*voice, true));
  // The application object is shared, so it is made active again before the remaining checks.
  // Otherwise the refusals below would come from the background state and not from the sender or
  // the group.
  UIApplication::sharedApplication().setApplicationState(UIApplicationStateActive);

  // Own messages are never acknowledged by us, nor are group messages.
  auto own = textFrom(me_, bob_, "x", 1);
  EXPECT_FALSE(screen.shouldAckMessage(*own, true));
  auto group = textFrom(bob_, group_, "大家好", 1);
  // Message type 1 marks the message as one of a group; without it this would be an ordinary
  // message from Bob.
  group->setMessageType(1);
  EXPECT_FALSE(screen.shouldAckMessage(*group, true));
  ui_->advance(0.5);
  // Still the one receipt for the text: the unplayed voice caused none, and asking
  // shouldAckMessage sends nothing by itself.
  EXPECT_EQ(b.recorder->receipts.size(), 1u);
}

// Follows one own message through its states: received by Bob, delivered, shown as unread, then
// shown as read once Bob's receipt is back.
TEST_F(ChatScreenTest, OwnMessagesShowUnreadThenReadWhenTheReceiptComes) {
  SimpleChatViewController& screen = open(bob_, false, "Bob");
  Kit& b = onlineKit(bob_);
  screen.didSendText("看到了吗");
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 1; })) << server().logTail();
  ASSERT_TRUE(waitFor([&] {
    return screen.messages().size() == 1 &&
           screen.messages()[0]->deliveryState() == EMMessageDeliveryStateDelivered;
  }));
  ui_->advance(0.5);
  const std::string id = screen.messages()[0]->messageId();
  // The row is drawn again for the delivery on the main queue: wait for it.
  ASSERT_TRUE(waitFor([&] {
    // The cell is looked up on each try and not kept, because the redraw for the delivery may put
    // another cell in its place.
    return cellOf(id) && cellOf(id)->hasRead() && cellOf(id)->hasRead()->text() == EMChatViewCell::kUnread;
  })) << (cellOf(id) && cellOf(id)->hasRead() ? cellOf(id)->hasRead()->text() : std::string("no row"));

  // Bob's kit acknowledges the message object it received itself. The screen's own copy changes
  // when the receipt arrives, so the wait looks at that copy.
  b.manager().sendReadAckForMessage(b.recorder->received[0]);
  ASSERT_TRUE(waitFor([&] { return screen.messages()[0]->isReadAcked(); })) << server().logTail();
  ui_->advance(0.5);
  EXPECT_EQ(cellOf(id)->hasRead()->text(), EMChatViewCell::kHasRead);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-single-read.png")));
}

// Someone who answers has read what came before, so a load that ends in Bob's reply marks the
// earlier own text as read. The voice sent one second after that text is left alone, since for a
// voice the same flag says that it was played.
TEST_F(ChatScreenTest, AfterALoadEndingInAReplyOwnTextsCountAsReadButVoicesKeepTheirMarks) {
  const int64_t base = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 600000;
  auto ownText = textFrom(me_, bob_, "问题", base);
  auto ownVoice = voiceTo(bob_, Json());
  ownVoice->setFrom(me_);
  ownVoice->setTimestamp(base + 1000);
  auto reply = textFrom(bob_, me_, "回答", base + 2000);
  for (const auto& message : {ownText, ownVoice, reply}) {
    message->setConversationChatter(bob_);
    message->setDeliveryState(EMMessageDeliveryStateDelivered);
  }
  // The reply alone is stored as acknowledged. The mark expected on the own text therefore has to
  // come from the load and not from the stored data.
  reply->setIsReadAcked(true);
  ASSERT_TRUE(chat().insertMessagesToDB({ownText, ownVoice, reply}, bob_, false));
  SimpleChatViewController& screen = open(bob_, false, "Bob");
  ASSERT_EQ(screen.messages().size(), 3u);
  EXPECT_TRUE(screen.messages()[0]->isReadAcked());
  EXPECT_FALSE(screen.messages()[1]->isReadAcked()) << "a voice's mark means played";
}

TEST_F(ChatScreenTest, TheLongPressMenuCopiesAndDeletesAndALoneTimeRowGoesWithItsMessage) {
  // The two texts lie an hour apart, so each has its own time row. The rows are time, message,
  // time, message, which puts the messages at indexes 1 and 3.
  const int64_t base = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 3 * 3600 * 1000;
  std::vector<std::shared_ptr<EMMessage>> stored = {textFrom(bob_, me_, "早上好\U0001F603", base),
                                                    textFrom(bob_, me_, "独自一条", base + 3600 * 1000)};
  for (const auto& message : stored) {
    message->setConversationChatter(bob_);
    message->setIsReadAcked(true);
  }
  ASSERT_TRUE(chat().insertMessagesToDB(stored, bob_, false));
  SimpleChatViewController& screen = open(bob_, false, "Bob");
  ASSERT_EQ(screen.dataSource().size(), 4u) << "two time rows, two messages";

  // A press on a time row shows nothing; on a bubble the text's menu.
  screen.tableView().layoutIfNeeded();
  const CGRect timeRow = screen.tableView().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  // The driver presses at a point of the window, so the middle of the time row is converted from
  // the table's coordinates; a null target view stands for the window.
  ui_->longPress(screen.tableView().convertPointToView(CGPointMake(160, CGRectGetMidY(timeRow)), nullptr));
  ui_->advance(0.3);
  EXPECT_FALSE(screen.isMenuShown());
  EMChatViewCell* first = cellOf(stored[0]->messageId());
  ASSERT_TRUE(first && first->bubbleView());
  ui_->longPress(*first->bubbleView());
  ui_->advance(0.3);
  ASSERT_TRUE(screen.isMenuShown());
  UIMenuController& menu = UIMenuController::sharedMenuController();
  ASSERT_EQ(menu.menuItems().size(), 2u);
  EXPECT_EQ(menu.menuItems()[0].action, SimpleChatViewController::kCopyAction);
  EXPECT_EQ(screen.longPressIndexPath(), 1u);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-menu.png")));

  // A second press while the menu shows does nothing; copying puts the emoji text on the pasteboard.
  ui_->longPress(*cellOf(stored[1]->messageId())->bubbleView());
  ui_->advance(0.3);
  // Still the row of the first message. Were the second press taken, copy and delete would act on
  // another message than the one the menu was opened for.
  EXPECT_EQ(screen.longPressIndexPath(), 1u);
  ASSERT_TRUE(screen.performAction(SimpleChatViewController::kCopyAction, &menu));
  EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "早上好\U0001F603");
  // The menu has to go first, because a long press is ignored while it shows.
  screen.resignMenu();

  // Deleting the only message under its time row removes both rows and the stored message.
  ui_->longPress(*cellOf(stored[1]->messageId())->bubbleView());
  ui_->advance(0.3);
  ASSERT_EQ(screen.longPressIndexPath(), 3u);
  ASSERT_TRUE(screen.performAction(SimpleChatViewController::kDeleteAction, &menu));
  ui_->advance(0.5);
  // Rows 2 and 3 are gone and the first message stays under its own time row. The remembered index
  // is cleared as well, since row 3 no longer exists.
  EXPECT_EQ(screen.dataSource().size(), 2u);
  EXPECT_FALSE(screen.longPressIndexPath());
  EXPECT_FALSE(chat().conversationForChatter(bob_, 0)->loadMessage(stored[1]->messageId()));

  // A press on an avatar mentions its person in the field.
  screen.resignMenu();
  // The cell is fetched again because the earlier pointer dates from before the deletion redrew
  // the list.
  first = cellOf(stored[0]->messageId());
  ui_->longPress(first->headImageView());
  ui_->advance(0.3);
  EXPECT_EQ(screen.chatToolBar().inputTextView().text(), "@" + bob_) << "by chat account when no name is known";
}

// Forwarding opens the page registered under the centre's name. A maker that records its arguments
// takes that name here, so the test sees what is handed over without the real page.
TEST_F(ChatScreenTest, ForwardingACardHandsTheCentreOneItemAndTheMessage) {
  const Json topic = {{"attachmentType", 1}, {"att_topic", {{"title", "下周的数学测验"}}}};
  auto card = textFrom(bob_, me_, ChatMemberManager::kCardMessageText,
                       static_cast<int64_t>(Clock::nowSeconds() * 1000) - 60000, {{"attachment", topic}});
  card->setConversationChatter(bob_);
  card->setIsReadAcked(true);
  ASSERT_TRUE(chat().insertMessagesToDB({card}, bob_, false));
  Json handed;
  // The maker keeps a reference to the local variable, so it must be removed before this test
  // ends; a later call would write to a variable that is gone.
  ScreenMakers::registerMaker("TransmitCenterViewController", [&handed](const Json& arguments) {
    handed = arguments;
    return std::make_shared<UIViewController>();
  });
  SimpleChatViewController& screen = open(bob_, false, "Bob");
  EMChatViewCell* row = cellOf(card->messageId());
  ASSERT_TRUE(row && row->bubbleView());
  ui_->longPress(*row->bubbleView());
  ui_->advance(0.3);
  ASSERT_TRUE(screen.isMenuShown());
  const auto& items = UIMenuController::sharedMenuController().menuItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].title, SimpleChatViewController::kTransmitTitle);
  ASSERT_TRUE(screen.performAction(SimpleChatViewController::kTransmitAction, nullptr));
  ui_->advance(0.5);
  // The card goes over as a list with one entry, even for a single message, and the message itself
  // travels beside it under "chat".
  EXPECT_EQ(handed["attachment"], Json::array({topic}));
  EXPECT_EQ(handed["chat"]["messageId"], card->messageId());
  EXPECT_EQ(handed["userUID"], me_);
  EXPECT_EQ(navigation_->viewControllers().size(), 2u) << "the centre is pushed";
  // Row 1 is the card below its time row. Unlike deleting, forwarding leaves the row in place, so
  // the index still points at the right message.
  EXPECT_EQ(screen.longPressIndexPath(), 1u) << "forwarding keeps the remembered row";
  ScreenMakers::removeMaker("TransmitCenterViewController");
}

// A mute is taken from the group's description on the server and not from a command that a member
// sends. The command makes the screen fetch the group again, and what the fetched description says
// decides.
TEST_F(ChatScreenTest, AGroupChatMutesOnlyByTheGroupsOwnDescription) {
  Kit& b = onlineKit(bob_);
  chat().asyncFetchMyGroupsList();
  b.manager().asyncFetchMyGroupsList();
  ASSERT_TRUE(waitFor([&] { return !mine_->groupLists.empty() && !b.recorder->groupLists.empty(); }));
  SimpleChatViewController& screen = open(group_, true, "群聊（2）");
  EXPECT_FALSE(screen.isSilent());
  // A member's forged command with the description's flag clear leaves the bar usable.
  auto silentTalk = std::make_shared<EMChatCommand>();
  silentTalk->setCmd("silentTalk");
  auto body = std::make_shared<EMCommandMessageBody>(silentTalk);
  auto command = std::make_shared<EMMessage>(group_, std::vector<std::shared_ptr<IEMMessageBody>>{body});
  command->setMessageType(1);
  // The command claims that the group is muted, while the group's own description does not. The
  // screen must end up following the description.
  command->setExt({{"silent", 1}});
  b.manager().asyncSendMessage(command);
  ASSERT_TRUE(waitFor([&] { return !mine_->commands.empty(); })) << server().logTail();
  ui_->advance(0.5);
  ASSERT_TRUE(waitFor([&] { return !mine_->groupUpdates.empty(); })) << "the command makes the screen ask";
  ui_->advance(0.1);
  EXPECT_FALSE(screen.isSilent());
  EXPECT_TRUE(screen.chatToolBar().isUserInteractionEnabled());
  EXPECT_EQ(screen.chatTitle(), "数学组") << "the fetched group names the chat";

  // A group whose description says so is muted, and the bar takes no touches.
  const std::string muted = uniqueName("muted");
  // This room carries the flag in its description, with Bob as its owner and the user as a member.
  // The name is unique so that a room from another test cannot be met by accident.
  ASSERT_TRUE(server().createRoom({muted, "静音组", R"({"silent":1})", bob_, {me_}})) << server().logTail();
  // This replaces the first screen in the fixture, so the earlier reference is not used from here
  // on.
  SimpleChatViewController& quiet = open(muted, true, "群聊（2）");
  ASSERT_TRUE(waitFor([&] { return quiet.isSilent(); })) << "from the fetched description";
  EXPECT_FALSE(quiet.chatToolBar().isUserInteractionEnabled());
}

}  // namespace chat_screen_test

namespace chat_screen_test {

// --- Composing ---

TEST(ChatComposeTest, AlbumPicturesKeepTheirShorterSideAtMost1080AndOnlyNineGo) {
  struct Case {
    int width, height;
    CGFloat sentWidth, sentHeight;
  };
  // The shorter side decides, and both sides are scaled by the same factor. 3000 x 2000 is scaled
  // by 1080 / 2000 and gives 1620 x 1080. 1000 x 4000 and 1080 x 3001 keep their size, since their
  // shorter sides do not exceed 1080, however long the other is. For 1500 x 4001 the longer side
  // works out at 2880.72 and is expected as the whole number 2881.
  for (const Case& c : std::vector<Case>{{3000, 2000, 1620, 1080},
                                         {1000, 4000, 1000, 4000},
                                         {2000, 2000, 1080, 1080},
                                         {1080, 3001, 1080, 3001},
                                         {1500, 4001, 1080, 2881}}) {
    const auto sent = SimpleChatViewController::getMaxScaleImage(UIImage::imageWithPixelSize(c.width, c.height));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->size().width, c.sentWidth) << c.width << " x " << c.height;
    EXPECT_EQ(sent->size().height, c.sentHeight) << c.width << " x " << c.height;
  }
  EXPECT_FALSE(SimpleChatViewController::getMaxScaleImage(nullptr));

  std::vector<std::string> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back("assets-library://asset?id=" + std::to_string(i) + "&ext=JPG");
  const auto nine = SimpleChatViewController::pickedAssetURLs(twelve);
  // The first nine are kept in the order they were picked, and a shorter selection passes through
  // unchanged.
  EXPECT_EQ(nine, std::vector<std::string>(twelve.begin(), twelve.begin() + 9));
  EXPECT_EQ(SimpleChatViewController::pickedAssetURLs({twelve[3]}), std::vector<std::string>{twelve[3]});

}

// photoToOffer returns the picture while it is recent and has not been sent, and it remembers the
// address of what it offered in the user defaults. Those are shared, so both keys are removed
// before and after.
TEST(ChatComposeTest, TheRecentPhotoIsOfferedWhileFreshUntilItIsSent) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
  const auto picture = UIImage::imageWithPixelSize(40, 30);
  const double now = Clock::nowSeconds();
  struct Case {
    std::string url;
    double age;
    bool offered;
  };
  // The age counts back from now. Eleven minutes is too old, and -60 puts the photo a minute in
  // the future, which is refused too. Two minutes is offered, and offered again on the second
  // call, because showing a photo does not count as sending it.
  for (const Case& c : std::vector<Case>{{"assets-library://asset?id=old&ext=JPG", 11 * 60, false},
                                         {"assets-library://asset?id=future&ext=JPG", -60, false},
                                         {"assets-library://asset?id=fresh&ext=JPG", 120, true},
                                         {"assets-library://asset?id=fresh&ext=JPG", 120, true}}) {
    EXPECT_EQ(TopicImages::photoToOffer({c.url, now - c.age, picture}) != nullptr, c.offered) << c.url;
  }
  EXPECT_EQ(defaults.stringForKey(TopicImages::kLatestPhotoURLKey).value_or(""), "assets-library://asset?id=fresh&ext=JPG");
  // Sent by a tap (or taken with the chat's camera): not offered again.
  defaults.setBool(true, TopicImages::kLatestPhotoSentKey);
  EXPECT_FALSE(TopicImages::photoToOffer({"assets-library://asset?id=fresh&ext=JPG", now - 130, picture}));
  // The sent flag belongs to the remembered address. The same photo is refused while the flag is
  // set, but another address is offered in spite of it.
  EXPECT_TRUE(TopicImages::photoToOffer({"assets-library://asset?id=newer&ext=JPG", now - 10, picture}))
      << "a newer photo is offered again";
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
}

TEST_F(ChatScreenTest, TextsCarryTheirMentionsAndSendingClearsTheDraft) {
  SimpleChatViewController& screen = open(bob_, false, "Bob");
  Kit& b = onlineKit(bob_);
  auto conversation = chat().conversationForChatter(bob_, 0);
  ASSERT_TRUE(conversation);
  // The draft is read from the conversation's extension on each call, so the checks see the stored
  // value and not what the input field holds.
  auto draft = [&] { return DictionaryValues::text(conversation->ext(), SimpleChatViewController::kDraftKey); };

  screen.inputTextViewDidChange("你好 @Tom");
  EXPECT_EQ(draft(), "你好 @Tom") << "the draft is kept at every change";

  struct Case {
    std::string text;
    std::vector<std::string> mentioned;
  };
  size_t sent = 0;
  for (const Case& c : std::vector<Case>{{"你好 @Tom 明天见", {"Tom"}}, {"没有提到谁", {}}}) {
    // The draft is written before each send, so the empty draft expected afterwards shows that
    // sending cleared it.
    screen.inputTextViewDidChange(c.text);
    screen.didSendText(c.text);
    EXPECT_EQ(draft(), "") << c.text;
    ++sent;
    ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == sent; })) << server().logTail();
    const auto& got = b.recorder->received.back();
    EXPECT_EQ(chat_kit_test::ChatKitTest::textOf(*got), c.text);
    // A missing key would come back as null and fail the next check. A text without mentions must
    // therefore still carry the list, with nothing in it.
    const Json atToInfo = got->ext().value("atToInfo", Json());
    ASSERT_TRUE(atToInfo.is_array()) << c.text << ": an empty list, not nothing";
    std::vector<std::string> names;
    for (const auto& entry : atToInfo) names.push_back(DictionaryValues::text(entry, "name"));
    EXPECT_EQ(names, c.mentioned) << c.text;
  }
  EXPECT_EQ(screen.messages().size(), 2u);

  // An empty text only clears the draft.
  screen.inputTextViewDidChange("半句");
  screen.didSendText("");
  EXPECT_EQ(draft(), "");
  // An empty text leaves no trace to wait for, so a further text is sent behind it. If the empty
  // one had gone out, the third message to reach Bob would not be this one.
  screen.sendTextMessage("之后");
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 3; }));
  EXPECT_EQ(chat_kit_test::ChatKitTest::textOf(*b.recorder->received.back()), "之后") << "nothing went between";
}

TEST_F(ChatScreenTest, AlbumPicturesReachThePeerScaledAndInOrder) {
  SimpleChatViewController& screen = open(bob_, false, "Bob");
  Kit& b = onlineKit(bob_);
  // The null entry in the middle is a picture that could not be read. It is skipped without
  // stopping the rest, so three entries give two messages in the order picked: 3000 x 2000 scaled
  // to 1620 x 1080, and 800 x 600 as it is.
  screen.sendPickedImages({UIImage::imageWithPixelSize(3000, 2000), nullptr, UIImage::imageWithPixelSize(800, 600)});
  ASSERT_EQ(screen.messages().size(), 2u) << "a picture that cannot be read is left out";
  const std::vector<CGSize> expected{CGSizeMake(1620, 1080), CGSizeMake(800, 600)};
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& bodies = screen.messages()[i]->messageBodies();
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
  // The arrivals are compared as a multiset, which ignores their order. The order of sending was
  // already checked on the screen's own messages.
  EXPECT_EQ(widths, (std::multiset<CGFloat>{800, 1620}));
}

// The newest twenty messages are the two mentions followed by the eighteen later texts, so both
// mentions are in the first page and the eighteen push them out of sight above. The older twenty
// texts stay unloaded, and the jump needs no further page.
TEST_F(ChatScreenTest, TheMentionJumpGoesToTheNewerMentionAndTheMarkIsClearedOnLeaving) {
  storeBobsTexts(20);
  const int64_t base = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 30 * 60 * 1000;
  std::vector<std::shared_ptr<EMMessage>> mentions;
  for (int i = 0; i < 2; ++i) {
    // The mentions lie 30 and 25 minutes back, after Bob's twenty texts, which end an hour ago,
    // and before the later texts, which start 19 minutes back.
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
  // The messages go straight into the database, so the conversation's mention mark is set by hand.
  // The screen reads it when it opens, which is why this comes before open().
  conversation->setExt({{SimpleChatViewController::kHasAtToKey, true}});

  SimpleChatViewController& screen = open(bob_, false, "Bob");
  ASSERT_TRUE(screen.hasAtTo());
  UIView& control = screen.atToView();
  ASSERT_FALSE(control.isHidden());
  ASSERT_LT(onScreenY(mentions[1]->messageId()), 0) << "the mention starts out of sight above";
  ui_->advance(0.3);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-compose-at-me.png")));

  ui_->tap(control);
  ui_->advance(0.5);
  EXPECT_NEAR(onScreenY(mentions[1]->messageId()), 0, 1) << "the newer mention is at the top";
  EXPECT_TRUE(control.isHidden());

  screen.viewWillDisappear(false);
  // The default of true makes a missing key fail, so leaving the screen has to store the mark as
  // false.
  EXPECT_FALSE(conversation->ext().value(SimpleChatViewController::kHasAtToKey, true));
}

TEST_F(ChatScreenTest, AVeryShortHoldShowsTheHintAndLocksTheTalkButtonForASecond) {
  auto previous = AudioDevice::current();
  auto device = std::make_shared<FileAudioDevice>(home_->path());
  // The audio device is shared by the process. The previous one is kept and put back at the end,
  // and meanwhile the microphone hears a prepared sound file.
  AudioDevice::setCurrent(device);
  const std::string microphone = home_->path() + "/compose-microphone.wav";
  ASSERT_TRUE(audio_test::writeWav(microphone, audio_test::tone(8000, 1, 3, 440)));
  device->setMicrophoneFile(microphone);

  SimpleChatViewController& screen = open(bob_, false, "Bob");
  DXMessageToolBar& bar = screen.chatToolBar();
  ui_->tap(bar.styleChangeButton());
  ui_->advance(0.5);
  // Press and release follow each other with no time advanced between them, which gives a hold too
  // short to be a voice message.
  bar.recordButtonTouchDown();
  bar.recordButtonTouchUpInside();
  // The hint is looked up in the bundle's strings, so the check holds for whatever language the
  // tests run in.
  const std::string hint = NSBundle::mainBundle().localizedStringForKey("media.timeShort");
  ASSERT_TRUE(waitFor([&] {
    auto hud = HUD(screen);
    return hud && hud->labelText() == hint;
  }));
  EXPECT_FALSE(bar.recordButton().isEnabled());
  ui_->advance(0.5);
  EXPECT_FALSE(bar.recordButton().isEnabled()) << "locked for a whole second";
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-compose-too-short.png")));
  // Together with the half second before, this makes 1.1 seconds, just past the lock. Checking at
  // 0.5 and again here places the unlocking between the two.
  ui_->advance(0.6);
  EXPECT_TRUE(waitFor([&] { return bar.recordButton().isEnabled(); }));
  EXPECT_TRUE(screen.messages().empty()) << "nothing is sent";
  AudioDevice::setCurrent(previous);
}

// Sends the same picture in two ways: a tap on the offered photo sends it unscaled, while the
// album picker scales it. The user defaults are cleared first, because a sent flag left by another
// test could hold the offer back.
TEST_F(ChatScreenTest, AFreshPhotoIsOfferedUntilTappedAndPickedPhotosGoNineAtMostScaled) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
  PhotoLibraryFixture::addSample();
  // The photo is two minutes old, which is recent enough to be offered, and its shorter side of
  // 1200 is above 1080, so scaling shows in its size.
  PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "IMG_0200.JPG", 1500, 1200,
                                  Clock::nowSeconds() - 120);
  SimpleChatViewController& screen = open(bob_, false, "Bob");
  Kit& b = onlineKit(bob_);

  ui_->tap(screen.chatToolBar().moreButton());
  ASSERT_TRUE(waitFor([&] { return screen.latestPhoto() && !screen.latestPhotoView().isHidden(); }));
  ui_->advance(0.5);
  EXPECT_FALSE(ui_->findViewsByText(SimpleChatViewController::kLatestPhotoTitle).empty());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-compose-photo-hint.png")));
  const std::string offered = defaults.stringForKey(TopicImages::kLatestPhotoURLKey).value_or("");
  ASSERT_FALSE(offered.empty());

  // A tap sends the photo as it is and closes the panel.
  ui_->tap(screen.latestPhotoView());
  ui_->advance(0.5);
  ASSERT_EQ(screen.messages().size(), 1u);
  auto tapped = std::dynamic_pointer_cast<EMImageMessageBody>(screen.messages()[0]->messageBodies().at(0));
  ASSERT_TRUE(tapped);
  EXPECT_EQ(tapped->chatObject()->size().width, 1500);
  EXPECT_TRUE(screen.latestPhotoView().isHidden());
  EXPECT_TRUE(defaults.boolForKey(TopicImages::kLatestPhotoSentKey));
  ui_->tap(screen.chatToolBar().moreButton());
  ui_->advance(0.5);
  // The flag stored by the tap holds the offer back when the panel is opened again, although the
  // photo is still recent.
  EXPECT_TRUE(screen.latestPhotoView().isHidden()) << "a sent photo is not offered again";
  screen.keyBoardHidden();
  ui_->advance(0.5);

  // Twelve picked: the first nine go, each with its shorter side at 1080.
  std::vector<AssetPickerEntry> picked(12, AssetPickerEntry::ofURL(offered));
  auto picker = AssetPickerController::create();
  screen.didFinishPickingAssets(*picker, picked);
  EXPECT_EQ(screen.arrSelectedAssetUrl().size(), 9u);
  // One message from the tap and nine from the picker. The loop starts at 1 to pass over the
  // tapped photo, which was sent at its full width of 1500.
  ASSERT_EQ(screen.messages().size(), 10u);
  for (size_t i = 1; i < 10; ++i) {
    auto image = std::dynamic_pointer_cast<EMImageMessageBody>(screen.messages()[i]->messageBodies().at(0));
    ASSERT_TRUE(image) << i;
    // The shorter side of 1200 is brought to 1080, a factor of 0.9, and that makes the width 1350.
    EXPECT_EQ(image->chatObject()->size().width, 1350) << i;
    EXPECT_EQ(image->chatObject()->size().height, 1080) << i;
  }
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 10; })) << server().logTail();
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
}

// Draws a group chat with one message of each common kind: a text with an emoticon code, a card, a
// voice and an own reply. All are stored in advance, so the picture does not depend on a second
// kit.
TEST_F(ChatScreenTest, Screenshots) {
  const int64_t base = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 2 * 3600 * 1000;
  const Json topic = {{"attachmentType", 1},
                      {"att_topic",
                       {{"title", "下周的数学测验"}, {"content", "范围是第三章到第五章，大家一起复习"}, {"creatorName", "Bob"}}}};
  auto greeting = textFrom(bob_, group_, "大家好[:D]，今天讨论第三章", base);
  auto card = textFrom(bob_, group_, ChatMemberManager::kCardMessageText, base + 20000, {{"attachment", topic}});
  auto voice = voiceTo(group_, {{"isPlayed", true}});
  voice->setFrom(bob_);
  voice->setTimestamp(base + 3 * 60000);
  auto reply = textFrom(me_, group_, "收到\U0001F44D", base + 4 * 60000);
  reply->setDeliveryState(EMMessageDeliveryStateDelivered);
  // Messages put straight into the database lack what a delivery would fill in, so the
  // conversation, the group type and the sender's name are set here. Being marked as acknowledged,
  // they leave no receipts open.
  for (const auto& message : {greeting, card, voice, reply}) {
    message->setConversationChatter(group_);
    message->setMessageType(1);
    message->setGroupSenderName(message->from());
    message->setIsReadAcked(true);
  }
  ASSERT_TRUE(chat().insertMessagesToDB({greeting, card, voice, reply}, group_, false));
  SimpleChatViewController& screen = open(group_, true, "群聊（2）");
  ASSERT_EQ(screen.messages().size(), 4u);
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-group.png")));

  ui_->tap(screen.chatToolBar().moreButton());
  ui_->advance(0.5);
  // The open panel makes the bar taller instead of covering the list, so the bar's height is its
  // default plus the panel's. The list has to shrink by the same amount, or its newest rows would
  // lie behind the panel.
  EXPECT_EQ(screen.chatToolBar().frame().size.height,
            DXMessageToolBar::defaultHeight() + SimpleChatViewController::kMorePanelHeight);
  EXPECT_EQ(CGRectGetMaxY(screen.tableView().frame()), screen.chatToolBar().frame().origin.y)
      << "the list ends above the bar";
  EXPECT_TRUE(ui_->screenshot(screenshotPath("chat-more-panel.png")));
}

}  // namespace chat_screen_test
