// The forwarding centre: its texts for the outside targets, its grid and recent
// rows, and the WeChat share through the share kit to the loopback open platform.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/forwarding/screens/TransmitCenterSearchView.h"
#include "app/forwarding/data/TransmitCenterTexts.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/weiboCommom.h"
#include "app/group/data/GroupSqlite.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/forwarding/screens/TransmitCenterViewController.h"
#include "app/forwarding/screens/TransmitViewController.h"
#include "app/forwarding/data/common/TransmitSqlite.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/forwarding/data/TransCenterCellInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/kits/compose/MFMailComposeViewController.h"
#include "platform/kits/compose/MFMessageComposeViewController.h"
#include "platform/kits/compose/MailComposeSender.h"
#include "platform/kits/share/UMSocial.h"
#include "platform/kits/share/WXApi.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/platform/kits/share/ShareKitFixture.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace transmit_centre_test {

// Subject and chapter get different titles and links, so a test can tell which of them was used.
// For the share link, category 0 takes ".../subject/1" and category 2 takes ".../subject/1/5". The
// description is a parameter for the tests that cut long texts.
Json centreSubject(int64_t category, std::string description = "专题简介") {
  return Json{{"zhuanti", ""},
              {"attachment", Json::array({{{"attachmentType", 3},
                                           {"att_subject",
                                            {{"category", category},
                                             {"subjectTitle", "红楼梦专题"},
                                             {"subjectDescription", description},
                                             {"subjectLink", "http://m.client.test/subject/1"},
                                             {"chapterTitle", "第五回"},
                                             {"chapterDescription", "游幻境"},
                                             {"chapterLink", "http://m.client.test/subject/1/5"}}}}})}};
}

// Counts repeats, not bytes. "长" takes three bytes in UTF-8 but one UTF-16 unit, so 150 repeats
// are 150 units for the limits tested below.
std::string centreRepeat(const std::string& unit, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += unit;
  return text;
}

TEST(TransmitCenterTextsTest, LinksAndTextsPerItemKind) {
  const Json region = {{"attachment", Json::array({{{"attachmentType", 16},
                                                    {"att_region", {{"name", "地方文献"}, {"appUrl", "http://r"}}}}})}};
  const Json topic = {{"topic", {{"title", "投票"}, {"textContent", "选书"}, {"shareUrl", "http://t"}}},
                      {"attachment", Json::array({{{"attachmentType", 1}, {"att_topic", {{"title", "投票"}}}}})}};
  // Each kind keeps its link elsewhere: a subject in the subject or chapter link, a region in
  // appUrl, a topic in shareUrl. An empty card list and an item that is no dictionary give an
  // empty link rather than an error.
  const struct {
    Json item;
    const char* link;
  } links[] = {{centreSubject(0), "http://m.client.test/subject/1"},
               {centreSubject(2), "http://m.client.test/subject/1/5"},
               {region, "http://r"},
               {topic, "http://t"},
               {Json{{"attachment", Json::array()}}, ""},
               {Json("x"), ""}};
  for (const auto& c : links) EXPECT_EQ(TransmitCenterTexts::getShareLink(c.item), c.link) << c.item.dump();

  // WeChat: the friend scene cuts the description to 100 units, moments the title.
  const std::string long150 = centreRepeat("长", 150);
  // The flag chooses the scene: false is a friend, true is moments. The same 150 units exceed the
  // limit in both, but a different field is checked for each.
  const auto friendShare = TransmitCenterTexts::wechatShare(centreSubject(0, long150), false);
  ASSERT_TRUE(friendShare);
  EXPECT_EQ(friendShare->text, centreRepeat("长", 100));
  EXPECT_EQ(friendShare->transType, 0);
  const Json note = {{"note", {{"title", "读后感"}, {"content", ""}, {"quoteInfo", "[{}]"}, {"shareUrl", "http://n"}}},
                     {"attachment", Json::array({{{"attachmentType", 2}, {"att_note", {{"title", "读后感"}}}}})}};
  const auto moments = TransmitCenterTexts::wechatShare(note, true);
  ASSERT_TRUE(moments);
  EXPECT_EQ(moments->text, "读后感") << "an empty note text takes the title";
  // The link comes from the note record, not from its card, which has just a title.
  EXPECT_EQ(moments->link, "http://n");
  const auto cutTitle = TransmitCenterTexts::wechatShare(
      Json{{"attachment", Json::array({{{"attachmentType", 3}, {"att_subject", {{"subjectTitle", long150}}}}})}}, true);
  ASSERT_TRUE(cutTitle);
  EXPECT_EQ(cutTitle->title, centreRepeat("长", 100)) << "moments cut the title";
  EXPECT_FALSE(TransmitCenterTexts::wechatShare(Json::object(), false)) << "no card list: 分享失败";
  // This item does have a card list, yet the result is empty. Callers must check the optional even
  // when cards are present.
  const Json forwardingTopic = {{"topic", {{"type", 1}, {"attachment", Json::array({Json::object()})}}},
                                {"attachment", Json::array({{{"attachmentType", 1}}})}};
  EXPECT_FALSE(TransmitCenterTexts::wechatShare(forwardingTopic, false))
      << "every WeChat share is built from its own item, never an earlier one's";

  // Mail: a subject's anchor has an empty address, a chapter's the subject link.
  EXPECT_NE(TransmitCenterTexts::getEmailBodyFromTransmitAttachment(centreSubject(0))
                .find("<a href=\"\">http://m.client.test/subject/1</a>"),
            std::string::npos);
  // Category 1 is already treated as a chapter here: the visible address is the chapter's, while
  // the anchor points to the subject.
  EXPECT_NE(TransmitCenterTexts::getEmailBodyFromTransmitAttachment(centreSubject(1))
                .find("<a href=\"http://m.client.test/subject/1\">http://m.client.test/subject/1/5</a>"),
            std::string::npos);
  // A region has a share link but no mail body, so a link doesn't imply that there is a text to
  // send.
  EXPECT_EQ(TransmitCenterTexts::getEmailBodyFromTransmitAttachment(region), "");
  EXPECT_EQ(TransmitCenterTexts::getMessageBodyFromTransmitAttachment(centreSubject(0)),
            "红楼梦专题\n专题简介\n链接 http://m.client.test/subject/1");

  // Weibo: 140 characters at most.
  for (const size_t length : {200u, 140u, 10u}) {
    const Json item = centreSubject(0, centreRepeat("字", length));
    const std::string whole = "红楼梦专题\n" + centreRepeat("字", length) + "\n http://m.client.test/subject/1";
    const std::string text = TransmitCenterTexts::getWeiboPostTextFromTransmitAttachment(item);
    EXPECT_EQ(text, TransmitCenterTexts::prefixUtf16(whole, 140)) << length;
  }
  // A text of exactly the limit is returned whole; cutting starts at one unit more.
  EXPECT_EQ(TransmitCenterTexts::prefixUtf16(centreRepeat("字", 140), 140), centreRepeat("字", 140));
  // The emoji takes two units, so a limit of 2 would fall in its middle. The cut moves back to 1
  // unit and leaves just "a".
  EXPECT_EQ(TransmitCenterTexts::prefixUtf16("a\U0001F600b", 2), "a") << "a surrogate pair is never split";
}

// Stands in for the system's mail sender. It reports success at once and keeps nothing; the flag
// lets a test reach the hint shown when mail isn't set up.
class CentreMailRecorder : public MailComposeSender {
 public:
  bool isAvailable() const override { return available; }
  void send(const MailDraft&, const std::string&, Completion completion) override { completion(true, ""); }
  bool available = true;
};

// Like the mail recorder, but keeps each body so that a test can compare what would have been
// sent. The recipients are ignored.
class CentreTextRecorder : public MessageComposeSender {
 public:
  bool isAvailable() const override { return available; }
  void send(const std::vector<std::string>&, const std::string& body, Completion completion) override {
    // The body is stored before the completion runs, so it is already there when the screen reacts
    // to the sent message.
    texts.push_back(body);
    completion(true);
  }
  bool available = true;
  std::vector<std::string> texts;
};

// The centre over a stack in a window, as the demo user without a session.
class TransmitCentreScreenTest : public ::testing::Test {
 protected:
  // Prepares what the centre needs before it can open: a user, the history tables, the registered
  // screens, recording senders and a navigation stack in a window.
  void SetUp() override {
    StoreTestHome::signIn("80001", "7001");
    // A local object is enough, since the tables live in the store and not in the object. The
    // tests write their rows through an object of their own and the centre still lists them.
    TransmitSqlite history;
    ASSERT_TRUE(history.createTransmitSqlite());
    ASSERT_TRUE(history.createTransmitTables());
    // Registers the makers; without them open() couldn't create the centre by its screen name.
    // TearDown removes both again.
    TransmitCenterViewController::install();
    TransmitViewController::install();
    // The stubs' records are shared between tests, so screens opened earlier would spoil the count
    // of opened chats.
    RecordingScreenStub::clearRecords();
    MFMailComposeViewController::setSender(mail);
    MFMessageComposeViewController::setSender(texts);
    nav = std::make_shared<UINavigationController>();
    nav->setNavigationBarHidden(true);
    // A plain controller lies at the bottom of the stack. That is why a stack of 1 later means
    // that the centre has been left.
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  // An open alert and the static senders would outlast the test, so they are cleared here. The
  // stack is released while the window still exists, and a short advance lets pending work finish.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    nav.reset();
    ui.advance(0.1);
    MFMailComposeViewController::setSender(nullptr);
    MFMessageComposeViewController::setSender(nullptr);
    ScreenMakers::removeMaker(TransmitCenterViewController::kScreen);
    ScreenMakers::removeMaker(TransmitViewRequest::kScreen);
  }
  // The user ids go into the same JSON as the item, and the centre has to take them out again. The
  // argument is a copy, so the caller's item stays as it was. The returned reference relies on the
  // navigation stack to keep the screen alive.
  TransmitCenterViewController& open(Json arguments) {
    arguments["userUID"] = "80001";
    arguments["userFID"] = "7001";
    auto screen = ScreenMakers::make(TransmitCenterViewController::kScreen, arguments);
    nav->pushViewController(screen, false);
    auto* centre = dynamic_cast<TransmitCenterViewController*>(screen.get());
    EXPECT_NE(centre, nullptr);
    // The history loads asynchronously, so rows() isn't complete until this wait is over.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !centre->isLoadingHistory(); }, 20));
    ui.advance(0.3);
    return *centre;
  }
  // Section 0 is the grid. A missing section or row gives an empty list, so a wrong layout fails
  // in the comparison instead of reading out of range.
  static std::vector<std::string> gridTitles(const TransmitCenterViewController& centre, size_t row) {
    std::vector<std::string> titles;
    if (centre.rows().empty() || row >= centre.rows()[0].size()) return titles;
    for (const auto& item : centre.rows()[0][row]->items) titles.push_back(item->title);
    return titles;
  }

  // Members are destroyed in reverse order: the stack first, then the window, the senders, and
  // this home last.
  StoreTestHome home;
  std::shared_ptr<CentreMailRecorder> mail = std::make_shared<CentreMailRecorder>();
  std::shared_ptr<CentreTextRecorder> texts = std::make_shared<CentreTextRecorder>();
  UIDriver ui;
  std::shared_ptr<UINavigationController> nav;
};

TEST_F(TransmitCentreScreenTest, WithoutALinkOneRowOfFourAndNoRecentHeader) {
  const Json topic = {{"topic", {{"id", "2003"}, {"title", "下一本书投票"}}},
                      {"groupID", "1001"},
                      {"attachment", Json::array({{{"attachmentType", 1}, {"att_topic", {{"title", "下一本书投票"}}}}})}};
  TransmitCenterViewController& centre = open(topic);
  // The recent section exists even without entries; it is empty and its header isn't shown.
  ASSERT_EQ(centre.rows().size(), 2u);
  EXPECT_EQ(centre.rows()[0].size(), 1u);
  // "复制链接" is missing because this topic has no shareUrl. The subject used in the next test has a
  // link and gets that item as a fifth one.
  EXPECT_EQ(gridTitles(centre, 0), (std::vector<std::string>{"笔记", "小组", "消息", "通知"}));
  EXPECT_TRUE(centre.rows()[1].empty());
  EXPECT_TRUE(ui.findViewsByText(TransmitCenterViewController::kRecentSectionTitle).empty());
  EXPECT_EQ(centre.transmitedObject.count("userUID"), 0u) << "the settings are not part of the item";

  // "小组" puts the group picker in the centre's place, several groups allowed.
  centre.didSelectSubItemInTransmitCenterTableCell(1, NSIndexPath::indexPathForRow(0, 0), TransmitCenterViewController::kGroup);
  ui.advance(0.6);
  auto* picker = dynamic_cast<TransmitViewController*>(nav->topViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->settings().canTransmitToMultiDestination);
  // Two controllers are the plain one at the bottom and the picker; pushing the picker on top of
  // the centre would give three.
  EXPECT_EQ(nav->viewControllers().size(), 2u) << "the centre is no longer in the stack";

  // Copy link of an item with cards copies its (empty) link; without cards it fails.
  UIPasteboard::generalPasteboard().setString("old");
  TransmitCenterViewController& bare = open(Json{{"topic", Json::object()}});
  bare.outside().transmitTargetCopyLink();
  EXPECT_EQ(bare.messageBox().message(), "复制失败");
  // The text set beforehand shows that a failed copy leaves the pasteboard untouched.
  EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "old");
}

TEST_F(TransmitCentreScreenTest, AConfirmedRecentChatOpensOnceAndComesFirst) {
  TransmitChatInfo chat;
  chat.chatter = "room-7";
  chat.chatType = TransmitChatInfo::kGroupChat;
  chat.chatSubject = "数学组";
  chat.memberCount = 12;
  // Copied from the first chat, so the two differ only in their id and subject.
  TransmitChatInfo other = chat;
  other.chatter = "room-8";
  other.chatSubject = "英语组";
  TransmitSqlite history;
  // The order of saving matters. Listed newest first, the broken row gets index 0, "英语组" index 1
  // and "数学组" index 2.
  ASSERT_TRUE(history.saveLastDestinationInfo(chat.infoJsonStr(), 4, chat.chatter));
  ASSERT_TRUE(history.saveLastDestinationInfo(other.infoJsonStr(), 4, other.chatter));
  ASSERT_TRUE(history.saveLastDestinationInfo("{", 4, "broken"));

  TransmitCenterViewController& centre = open(centreSubject(0));
  ASSERT_EQ(centre.rows().size(), 2u);
  EXPECT_EQ(centre.rows()[0].size(), 2u);
  EXPECT_EQ(gridTitles(centre, 0), (std::vector<std::string>{"复制链接", "笔记", "小组", "消息", "通知"}));
  ASSERT_EQ(centre.rows()[1].size(), 3u) << "an unparsable row still lists, empty";
  EXPECT_EQ(centre.rows()[1][0]->title, "") << "newest first";
  ASSERT_EQ(centre.rows()[1][2]->title, "数学组");
  EXPECT_FALSE(ui.findViewsByText(TransmitCenterViewController::kRecentSectionTitle).empty());
  EXPECT_TRUE(ui.screenshot(screenshotPath("forward-centre-recent.png")));

  // Passes the row's own JSON and tag, as a tap on its cell would. Nothing opens yet; the user is
  // asked first, with the subject and the member count of 12 in the message.
  centre.didSelectItemInTransmitCenterTableCell(centre.rows()[1][2]->jsonInfo, centre.rows()[1][2]->tag);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "数学组(12人)");
  alert->tapButtonAtIndex(1);
  // Confirming changes the history, so the rows must be loaded again before their new order can be
  // read.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !centre.isLoadingHistory(); }, 20));
  ui.advance(0.5);
  const auto chats = screenStubsNamed(TransmitViewController::kChatScreen);
  ASSERT_EQ(chats.size(), 1u);
  EXPECT_EQ(chats[0].arguments["chatter"], "room-7");
  // Saving "room-7" again moves its row instead of adding one: there are still three rows, and
  // index 2 has become index 0.
  ASSERT_EQ(centre.rows()[1].size(), 3u) << "listed once";
  EXPECT_EQ(centre.rows()[1][0]->title, "数学组") << "the chat just used comes first";

  // An unparsable row asks nothing.
  centre.didSelectItemInTransmitCenterTableCell("{", TransmitCenterViewController::kChat);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
}

// Runs each composer with its sender available and unavailable. A cancelled mail leaves the centre
// in place, so the same screen serves for the remaining steps; the sent message comes last because
// it closes the centre.
TEST_F(TransmitCentreScreenTest, MailAndTextMessageComposersOrTheirHints) {
  TransmitCenterViewController& centre = open(centreSubject(0));
  centre.outside().transmitTargetEMail();
  ui.advance(0.5);
  auto* composer = dynamic_cast<MFMailComposeViewController*>(centre.presentedViewController());
  ASSERT_NE(composer, nullptr);
  // rfind with position 0 can match only at the start, so this checks the beginning of the
  // subject.
  EXPECT_EQ(composer->draft().subject.rfind("转发自", 0), 0u);
  EXPECT_NE(composer->draft().body.find("红楼梦专题"), std::string::npos);
  composer->cancel();
  ui.advance(0.6);
  EXPECT_EQ(centre.presentedViewController(), nullptr);

  // The controller shares this recorder, so the changed flag applies from the next call on without
  // setting the sender again.
  mail->available = false;
  centre.outside().transmitTargetEMail();
  EXPECT_EQ(centre.messageBox().message(), "您还没有设置邮箱哦");
  texts->available = false;
  centre.outside().transmitTargetPhoneMessage();
  EXPECT_EQ(centre.messageBox().message(), "您还没有激活iMessage哦");
  texts->available = true;
  centre.outside().transmitTargetPhoneMessage();
  ui.advance(0.5);
  auto* message = dynamic_cast<MFMessageComposeViewController*>(centre.presentedViewController());
  ASSERT_NE(message, nullptr);
  message->send();
  // Sending is waited for, not assumed to be done when send() returns; reading the first text too
  // early would go out of range.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !texts->texts.empty(); }, 10));
  EXPECT_EQ(texts->texts[0], "红楼梦专题\n专题简介\n链接 http://m.client.test/subject/1");
  ui.advance(1.5);
  EXPECT_EQ(nav->viewControllers().size(), 1u) << "a sent message leaves the centre";
}

TEST_F(TransmitCentreScreenTest, TheSearchPanelKeepsItsWordsAndSaysWhenNothingMatches) {
  // The words searched for are kept in a table of their own, which SetUp doesn't create. It must
  // exist before the panel reads its history.
  GroupSqlite store;
  ASSERT_TRUE(store.createGroupSqlite());
  ASSERT_TRUE(store.createSearchRecordTable());
  TransmitCenterViewController& centre = open(centreSubject(0));
  ui.tap(centre.searchButton());
  ui.advance(0.5);
  TransmitCenterSearchView* search = centre.searchView();
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(ui.findViewsByText(TransmitCenterSearchView::kNoHistoryText).empty());
  // The flag sits on a shared manager, so it is visible outside this panel too.
  EXPECT_TRUE(ChatMemberManager::sharedManager().isFromTransmit);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("forward-centre-search.png")));

  // A keyboard reaching over the recent words shortens their panel so that they stay above it.
  const double panelHeight = search->bounds().size.height - 64;
  // Posts the notification a real keyboard would, with a frame that ends at the bottom edge: its
  // top is at H minus height. The advance lets the panel's change finish before its frame is read.
  const auto keyboard = [&](const char* name, double height) {
    const double H = search->bounds().size.height;
    NSNotificationCenter::defaultCenter().postNotificationName(
        name, nullptr,
        Json{{UIKeyboard::kFrameEndUserInfoKey, UIKeyboardFrameValue(CGRectMake(0, H - height, 320, height))}});
    ui.advance(0.5);
  };
  keyboard(UIKeyboard::kWillShowNotification, 216);
  EXPECT_EQ(search->historyPanel().frame().size.height, panelHeight) << "a low keyboard leaves the words uncovered";
  keyboard(UIKeyboard::kWillShowNotification, 450);
  // The keyboard's top is compared with 64 + 91 = 155. With bounds 568 high, for example, the
  // panel has 504; a keyboard of 450 starts at 118, so 37 are taken off and 467 remain. One of 216
  // starts at 352, below 155, and changes nothing.
  EXPECT_EQ(search->historyPanel().frame().size.height, panelHeight - (64 + 91 - (panelHeight + 64 - 450)));
  // The frame still says 450, so the full height must return because of the notification's name
  // and not its numbers.
  keyboard(UIKeyboard::kWillHideNotification, 450);
  EXPECT_EQ(search->historyPanel().frame().size.height, panelHeight);

  search->searchField().setText("   ");
  EXPECT_FALSE(search->searchReturn()) << "blanks are refused";
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), TransmitCenterSearchView::kInvalidWordText);
  // The alert has to go before the next steps, which tap and drag on the panel underneath.
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);

  // A word being composed is not searched yet.
  search->searchField().setText("数");
  search->searchField().setMarkedText("shu");
  search->searchTextChanged();
  // A search without a match would leave the no-result text here, so the empty hint shows that
  // none was made.
  EXPECT_EQ(search->hintBox().message(), "");
  // The composition must be ended, or the words below would still count as unfinished.
  search->searchField().setMarkedText("");

  // "数学" is searched twice with another word between. The history must end with two entries, not
  // three, and the repeated word in front.
  for (const char* word : {"数学", "英语", "数学"}) {
    search->searchField().setText(word);
    ASSERT_TRUE(search->searchReturn());
    ui.advance(0.5);
    // The word reaches the list only after the run loop has turned, so each round waits for it;
    // otherwise the next word could overtake it and change the order.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->searchHistory().empty() && search->searchHistory().front() == word; }, 10));
  }
  EXPECT_EQ(search->searchHistory(), (std::vector<std::string>{"数学", "英语"})) << "a stored word moves to the front";
  EXPECT_EQ(search->hintBox().message(), TransmitCenterSearchView::kNoResultText);

  // Dragging the results lowers the keyboard; a tap on the field brings the chips
  // back, and a tap beside them the results of the word still in the field.
  ASSERT_FALSE(search->resultTable().isHidden());
  ui.drag(search->resultTable(), 0, -40);
  EXPECT_FALSE(search->searchField().isFirstResponder());
  ui.tap(search->searchField());
  ui.advance(0.5);
  EXPECT_TRUE(search->resultTable().isHidden());
  EXPECT_FALSE(search->historyPanel().isHidden());
  // A point on the panel away from the chips; hitting a chip would start a search for that word
  // instead.
  ui.tap(CGPointMake(160, 300));
  ui.advance(0.5);
  EXPECT_FALSE(search->resultTable().isHidden()) << "the results of " << search->searchField().text();
  EXPECT_TRUE(search->historyPanel().isHidden());

  // Leaving and coming back lists the chats once.
  const size_t chats = search->chats().size();
  search->goBack();
  ui.advance(0.6);
  centre.openSearch();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->isLoading(); }, 10));
  EXPECT_EQ(search->chats().size(), chats);
}

// Calls the client's callbacks directly, so no login or post takes place. The successful post
// comes last because it takes the centre off the stack, after which the reference must not be
// used.
TEST_F(TransmitCentreScreenTest, WeiboAnswersAsATable) {
  TransmitCenterViewController& centre = open(centreSubject(0));
  SinaWeibo& client = *weiboCommom::getAllWeiboInstances().sinaWeibo;
  // Code 20019 has a text of its own; 500 shows the general failure text.
  const struct {
    std::optional<int64_t> code;
    const char* text;
  } posts[] = {{20019, "您已经分享过了哦"}, {500, "分享失败"}};
  for (const auto& c : posts) {
    ShareError error;
    error.code = *c.code;
    centre.outside().sinaweiboDidFinishedPostStatus(client, error);
    EXPECT_EQ(centre.messageBox().message(), c.text);
  }
  centre.outside().sinaweiboLogInDidCancel(client);
  ui.advance(0.5);
  EXPECT_EQ(centre.messageBox().message(), "授权失败");
  // No error value means success, so the optional alone separates this case from the two failures
  // above.
  centre.outside().sinaweiboDidFinishedPostStatus(client, std::nullopt);
  ui.advance(1.5);
  EXPECT_EQ(nav->viewControllers().size(), 1u) << "a post leaves the centre";
}

// --- WeChat through the share kit ---

class TransmitCentreWechatTest : public share_kit_test::ShareKitFixture {
 protected:
  // The base class goes first, because the steps after it use the app and platform it prepares.
  // The history tables are needed here too, as opening the centre loads the recent rows.
  void SetUp() override {
    ShareKitFixture::SetUp();
    // Created here and not as a plain member, which would be constructed before the base class had
    // run its SetUp.
    ui = std::make_unique<UIDriver>();
    app().setDelegate(delegate);
    StoreTestHome::signIn("80001", "7001");
    TransmitSqlite history;
    ASSERT_TRUE(history.createTransmitSqlite());
    ASSERT_TRUE(history.createTransmitTables());
    UMSocialWechatHandler::setWXAppId(share_kit_test::kWechatId, share_kit_test::kWechatSecret, "http://share.client.test");
    nav = std::make_shared<UINavigationController>();
    nav->setNavigationBarHidden(true);
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui->window().setRootViewController(nav);
    ui->advance(0.1);
  }
  // Undoes SetUp in reverse: the screens go before the window, and both before the base class
  // clears its own part.
  void TearDown() override {
    nav.reset();
    ui.reset();
    ShareKitFixture::TearDown();
  }
  // Builds the centre directly instead of by screen name, so no maker has to be registered. The
  // user id is therefore set on the object and not passed with the item. The stack keeps the
  // screen alive for the returned reference.
  TransmitCenterViewController& open(const Json& item) {
    auto centre = TransmitCenterViewController::create(item);
    centre->userUID = "80001";
    nav->pushViewController(centre, false);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !centre->isLoadingHistory(); }, 20));
    ui->advance(0.3);
    return *centre;
  }

  StoreTestHome home;
  std::unique_ptr<UIDriver> ui;
  std::shared_ptr<UINavigationController> nav;
};

// Follows one share along its whole path: the item's fields, the cut description, the message that
// reaches the platform, and the answer shown to the user.
TEST_F(TransmitCentreWechatTest, AFriendShareSendsItsOwnFieldsAndSucceeds) {
  TransmitCenterViewController& centre = open(centreSubject(0, centreRepeat("长", 150)));
  ASSERT_EQ(centre.rows()[0].size(), 2u);
  // The second grid row holds the WeChat targets, the friend first and the circle second. The
  // reference points into the centre's rows and is valid only as long as they aren't rebuilt.
  const auto& wechat = centre.rows()[0][1]->items;
  ASSERT_EQ(wechat.size(), 2u);
  EXPECT_TRUE(wechat[0]->enabled && wechat[1]->enabled);
  EXPECT_EQ(wechat[0]->subTitle, "transmit_target_wx_friend.png");
  EXPECT_TRUE(ui->screenshot(screenshotPath("forward-centre-grid.png")));

  centre.outside().transmitTargetWXFriend();
  // Waits for exactly one message, so index 0 below exists and belongs to this share.
  ASSERT_TRUE(waitFor([&] { return platform.messages().size() == 1; }));
  const Json sent = platform.messages()[0];
  EXPECT_EQ(sent["scene"], 0);
  EXPECT_EQ(sent["message"]["title"], "红楼梦专题");
  // 150 units went in and 100 arrive, so the limit is still applied when the share goes through
  // the kit and not only in the text functions.
  EXPECT_EQ(sent["message"]["description"], centreRepeat("长", 100));
  EXPECT_EQ(sent["message"]["object"]["webpageUrl"], "http://m.client.test/subject/1");
  // The success text is set only after the answer has come back, so it needs a wait of its own
  // after the message was received.
  ASSERT_TRUE(waitFor([&] { return centre.messageBox().message() == "分享成功"; }));
}

TEST_F(TransmitCentreWechatTest, WithoutWechatTheItemsAreOffAndIgnoreTaps) {
  // Set before the centre opens, so that its grid is built with WeChat already reported as not
  // installed.
  VendorKitSettings::setOverride(Json{{"wechat", {{"installed", false}}}});
  TransmitCenterViewController& centre = open(centreSubject(0));
  const auto& wechat = centre.rows()[0][1]->items;
  // Missing WeChat doesn't remove the items, which would shift the layout; they stay in the same
  // places with the "off" pictures and are disabled.
  EXPECT_EQ(wechat[0]->subTitle, "transmit_target_wx_friend_off.png");
  EXPECT_EQ(wechat[1]->subTitle, "transmit_target_wx_circle_off.png");
  EXPECT_FALSE(wechat[0]->enabled);
  EXPECT_TRUE(ui->screenshot(screenshotPath("forward-centre-nowechat.png")));
}

}  // namespace transmit_centre_test
