// The chat picker on the loopback chat server: the user's conversations as
// destinations, and a confirmed chat that receives the forwarded card.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/forwarding/screens/TransmitCenterViewController.h"
#include "app/forwarding/screens/TransmitViewController.h"
#include "app/forwarding/data/TransCenterCellInfo.h"
#include "app/forwarding/data/common/TransmitSqlite.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/foundation/sqliteObject.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/chat/screens/SharedChatKitFixture.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace transmit_chat_delivery_test {

// Joins the shared chat kit, which supplies the server, the two users and their group, to a window
// with a navigation stack. The driver is made before the kit starts and released after it stops,
// so it outlives the screens and the kit's clients.
class TransmitChatDeliveryTest : public chat_shared_kit_test::SharedChatKitTest {
 protected:
  void SetUp() override {
    ui = std::make_unique<UIDriver>();
    SharedChatKitTest::SetUp();
    // The folder has to exist before the contacts and history databases below are created in it;
    // an existing folder is no error here.
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite contacts;
    ASSERT_TRUE(contacts.createContactsSqlite());
    ASSERT_TRUE(contacts.createPersonInfoTable());
    // This cached row names the single chat with bob_ in the picker; the conversation itself is
    // opened below with just his id.
    ASSERT_TRUE(contacts.insertIm_name(bob_, "周博", "", "", "1", "", ""));
    ASSERT_TRUE(contacts.insertIm_name(me_, "林晓", "", "", "1", "", ""));
    TransmitSqlite history;
    ASSERT_TRUE(history.createTransmitSqlite());
    EMErrorPtr error;
    ASSERT_TRUE(chat().fetchGroupInfo(group_, &error)) << server().logTail();
    // Type 1 is the group conversation and type 0 the single one. These two calls are why the
    // picker later lists exactly two destinations.
    ASSERT_TRUE(chat().conversationForChatter(group_, 1));
    ASSERT_TRUE(chat().conversationForChatter(bob_, 0));
    TransmitViewController::install();
    // The stub records are shared between tests, so they are emptied here; otherwise a count of
    // opened chat screens could include an earlier test's.
    RecordingScreenStub::clearRecords();
    nav = std::make_shared<UINavigationController>();
    nav->setNavigationBarHidden(true);
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui->window().setRootViewController(nav);
    ui->advance(0.1);
  }
  void TearDown() override {
    // An assertion that fails while an alert is up ends the test body early. Button 0 closes such
    // an alert without confirming, so nothing is sent during tear-down.
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    UIKeyboard::shared().dismiss();
    nav.reset();
    SharedChatKitTest::TearDown();
    ui.reset();
  }

  std::unique_ptr<UIDriver> ui;
  std::shared_ptr<UINavigationController> nav;
};

TEST_F(TransmitChatDeliveryTest, AConfirmedGroupChatReceivesTheCardAndBecomesARecentDestination) {
  // Bob runs as a second client on the same server, and his recorder shows what really arrives
  // rather than what the sender believes it sent.
  chat_kit_test::Kit& bob = onlineKit(bob_);
  // Both are in the room once their group lists came.
  chat().asyncFetchMyGroupsList();
  bob.manager().asyncFetchMyGroupsList();
  ASSERT_TRUE(waitFor([&] { return !mine_->groupLists.empty() && !bob.recorder->groupLists.empty(); }));
  const Json item = {{"attachment", Json::array({{{"attachmentType", 1},
                                                  {"att_topic", {{"id", "2003"}, {"title", "下一本书投票"}}}}})},
                     {"topic", {{"id", "2003"}}}};
  // The request is built from the destination type plus the item to forward; the maker then turns
  // it into the picker screen.
  TransmitViewRequest request = TransmitViewRequest::forType(*TransmitDestinationTypeModel::chats(me_), item);
  request.tag = 3;
  auto screen = ScreenMakers::make(request);
  nav->pushViewController(screen, false);
  auto* picker = dynamic_cast<TransmitViewController*>(screen.get());
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(waitFor([&] { return !picker->isLoading(); }));
  ui->advance(0.5);
  // One group row and one single-chat row, from the two conversations opened in SetUp.
  ASSERT_EQ(picker->listData().size(), 2u);
  EXPECT_FALSE(ui->findViewsByText("数学组").empty());
  EXPECT_FALSE(ui->findViewsByText("周博").empty()) << "a single chat is named from the contacts cache";
  EXPECT_TRUE(ui->screenshot(screenshotPath("forward-picker-chats.png")));

  // The group chat's row asks with the member count, then sends before the chat opens.
  UIView* title = ui->findView("数学组");
  ASSERT_NE(title, nullptr);
  ui->tap(*title);
  ui->advance(0.5);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  // A group's text is its subject followed by the member count: me_ and bob_ make two, hence
  // 数学组(2人).
  EXPECT_EQ(alert->message(), "数学组(2人)");
  // Button 1 confirms, which both sends the card and opens the chat screen.
  alert->tapButtonAtIndex(1);
  ui->advance(0.5);
  const auto chats = screenStubsNamed(TransmitViewController::kChatScreen);
  ASSERT_EQ(chats.size(), 1u);
  // The chat screen is a stub, so its arguments can be read back: the group's id, type 1 for a
  // group, and the subject as title.
  EXPECT_EQ(chats[0].arguments["chatter"], group_);
  EXPECT_EQ(chats[0].arguments["conversationType"], 1);
  EXPECT_EQ(chats[0].arguments["chatTitle"], "数学组");

  // Delivery passes through the server and arrives later than the tap, so the test waits on bob's
  // recorder and prints the server log when nothing comes.
  ASSERT_TRUE(waitFor([&] { return !bob.recorder->received.empty(); })) << server().logTail();
  // The card travels in the message's ext, with the same nesting as the item given to the picker.
  const Json ext = bob.recorder->received.front()->ext();
  EXPECT_EQ(ext["attachment"]["attachmentType"], 1) << ext.dump();
  EXPECT_EQ(ext["attachment"]["att_topic"]["title"], "下一本书投票");

  TransmitSqlite history;
  // Confirming also stores the chat under the user's id. The content column holds the record's
  // JSON text, so it must go through initWithInfoJsonStr before its subject can be compared.
  const auto recent = history.getTransmitHistoryRecordWithUUID(me_);
  ASSERT_FALSE(recent.empty());
  EXPECT_EQ(recent.front()["targetId"], group_);
  EXPECT_EQ(TransmitChatInfo::initWithInfoJsonStr(recent.front()["content"].get<std::string>())->chatSubject, "数学组");
}

// Starts from a stored destination instead of a conversation list: save a single chat, open the
// centre, pick its row, confirm, then look at what bob received.
TEST_F(TransmitChatDeliveryTest, ARecentChatOfTheCentreReceivesTheCardBeforeItShows) {
  chat_kit_test::Kit& bob = onlineKit(bob_);
  TransmitChatInfo single;
  single.chatter = bob_;
  single.chatSubject = "周博";
  single.memberCount = 1;
  TransmitSqlite history;
  // The record is saved before any screen opens, so the tables are made here first.
  ASSERT_TRUE(history.createTransmitTables());
  ASSERT_TRUE(history.saveLastDestinationInfo(single.infoJsonStr(), 4, bob_));
  TransmitCenterViewController::install();
  auto screen = ScreenMakers::make(TransmitCenterViewController::kScreen,
                                   Json{{"attachment", Json::array({{{"attachmentType", 1},
                                                                     {"att_topic", {{"title", "下一本书投票"}}}}})},
                                        {"topic", {{"id", "2003"}}},
                                        {"userUID", me_}});
  nav->pushViewController(screen, false);
  auto* centre = dynamic_cast<TransmitCenterViewController*>(screen.get());
  ASSERT_NE(centre, nullptr);
  // rows() is a list of sections. Loading can end before both are there, so the wait asks for both
  // conditions; the saved chat is the single entry of the second section.
  ASSERT_TRUE(waitFor([&] { return !centre->isLoadingHistory() && centre->rows().size() == 2; }));
  ASSERT_EQ(centre->rows()[1].size(), 1u);
  // The row's own jsonInfo and tag are handed straight to the selection handler, in place of a
  // tap.
  centre->didSelectItemInTransmitCenterTableCell(centre->rows()[1][0]->jsonInfo, centre->rows()[1][0]->tag);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  // A single chat shows its bare subject, although memberCount was saved as 1.
  EXPECT_EQ(alert->message(), "周博");
  alert->tapButtonAtIndex(1);
  ui->advance(0.5);
  ASSERT_TRUE(waitFor([&] { return !bob.recorder->received.empty(); })) << server().logTail();
  EXPECT_EQ(bob.recorder->received.front()->ext()["attachment"]["att_topic"]["title"], "下一本书投票");
  EXPECT_EQ(screenStubsNamed(TransmitViewController::kChatScreen).size(), 1u);
  // The maker stays registered beyond the screen's life, so it is taken out again for tests that
  // follow in the same process.
  ScreenMakers::removeMaker(TransmitCenterViewController::kScreen);
}

}  // namespace transmit_chat_delivery_test
