/*
 * Checks how pushed messages turn into screens, with a fake service answering for the real ones.
 * Some tests hand a message type and a JSON body to an adapter, run the main loop until the
 * recording delegate holds a screen or a failure, and then look at the screen. The others call the
 * signed detail request or the record readers directly. The host settings and the user's unit must
 * be set first, because addresses are built from them.
 */
#include <gtest/gtest.h>

#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/shell/push/ContentScreens.h"
#include "app/shell/push/MessageAdapter.h"
#include "app/shell/push/MessageManager.h"
#include "app/shell/push/PushAPI.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Md5.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/TemporaryAppHome.h"

namespace {

// Stores the answers instead of asserting on them, so each test decides what it expects. Nothing
// here clears them: the second screen a test opens is at index 1, and the failure count must be
// zeroed by the test.
class RecordingAdapterDelegate : public MessageAdapterDelegate {
 public:
  void MessageAdapterDidFinished(const std::shared_ptr<UIViewController>& screen) override { screens.push_back(screen); }
  void MessageAdapterDidFailed() override { ++failures; }
  std::vector<std::shared_ptr<UIViewController>> screens;
  int failures = 0;
};

// The group service and the mobile site on one fake service; the user has a
// library account at unit 77.
class PushMessagesTest : public TemporaryAppHome {
 protected:
  // The override takes the fake service's address and port through changes(), which works because
  // the service is a member and already exists when SetUp runs.
  void SetUp() override {
    TemporaryAppHome::SetUp();
    settings = std::make_unique<SettingsOverride>(changes());
    AppState::shared().updateUserInfor([](User_Infor& user) {
      user.uuid = "u-42";
      user.rzFidStr = "77";
    });
    RecordingScreenStub::clearRecords();
  }
  void TearDown() override {
    settings.reset();
    AppState::shared().resetState();
    TemporaryAppHome::TearDown();
  }
  Json changes() const {
    Json changes = SettingsOverride::serviceHostsAt(service.baseUrl());
    const std::string host = "127.0.0.1:" + std::to_string(service.port());
    changes["searchServiceDomains"] = {{"wapDomain", host}, {"bookDomain", "book.test"}, {"engDomain", "eng.test"},
                                       {"jourDomain", "jour.test"}, {"npDomain", "np.test"}};
    return changes;
  }
  // Opens the message and waits for the adapter's answer (background types).
  void open(int64_t type, const std::optional<std::string>& body, const std::string& title = "标题") {
    send(type, body, title);
    // The condition looks at the totals, so an answer to an earlier message already meets it.
    // Before a further message that answers in the background, the earlier answers have to be
    // cleared; types that answer at once can follow one another.
    RunLoop::main().runUntil([this] { return !delegate->screens.empty() || delegate->failures > 0; }, 10);
  }
  // Opens a message the adapter turns down at once: only the loop's ready work runs.
  void openRefused(int64_t type, const std::string& body) {
    send(type, body, "标题");
    // Such a message brings neither a screen nor a failure, so the wait in open() would run to its
    // full limit.
    RunLoop::main().runUntilIdle();
  }
  void send(int64_t type, const std::optional<std::string>& body, const std::string& title) {
    Message message;
    message.messageTypeId = type;
    message.messageID = "m1";
    message.messageTitle = title;
    auto adapter = MessageAdapter::adapter();
    adapter->setDelegate(delegate);
    adapter->openMessage(body, message);
    adapter.reset();  // a background build keeps it alive on its own
  }
  // An index past the end gives an empty name, so a missing screen fails the comparison and is not
  // read outside the list.
  std::string screenName(size_t index = 0) const {
    return index < delegate->screens.size() ? ScreenMakers::nameOf(*delegate->screens[index]) : "";
  }
  Json screenArguments(size_t index = 0) const {
    return index < delegate->screens.size() ? ScreenMakers::argumentsOf(*delegate->screens[index]) : Json();
  }

  FakeService service;
  std::unique_ptr<SettingsOverride> settings;
  std::shared_ptr<RecordingAdapterDelegate> delegate = std::make_shared<RecordingAdapterDelegate>();
};

TEST_F(PushMessagesTest, TheDetailAddressIsSignedOverTheTextAsSent) {
  const std::string address = PushAPI::messageDetailURL("C++ & co", "m-7", "1700000000000");
  // The plus signs, spaces and ampersand are percent-escaped, so the uid cannot break up into
  // further parameters. The signature is the MD5 of this escaped query followed by "&DESKey=" and
  // the key; the key enters the hash but not the address.
  const std::string query = "token=" + BaseApi::requestToken() + "&uid=C%2B%2B%20%26%20co&id=m-7&_time=1700000000000";
  EXPECT_EQ(address, service.baseUrl() + "/apis/msg/messageDetail?" + query + "&inf_enc=" +
                         Md5::hex(query + "&DESKey=" + BaseApi::requestKey()));
  // Unreserved values travel as they are; empty ones as empty texts.
  EXPECT_NE(PushAPI::messageDetailURL("", "abc-1_2.3~", "1").find("&uid=&id=abc-1_2.3~&_time=1&inf_enc="),
            std::string::npos);
}

TEST_F(PushMessagesTest, TheDetailReplyIsAnObjectEvenWithRawLineBreaksInItsStrings) {
  // The break between a and b is a real line feed inside a JSON string, which strict JSON forbids.
  // The reply must still be read, with the break kept.
  service.onText(PushAPI::kMessageDetailPath, "{\n  \"result\": 1,\n  \"msg\": {\"body\": \"a\nb\"}\n}");
  const auto reply = PushAPI::getMessageDetail("u-42", "m1");
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["msg"]["body"], "a\nb");
  EXPECT_EQ(service.lastRequest(PushAPI::kMessageDetailPath).queryValue("uid"), "u-42");

  // Three ways to get no reply: valid JSON that is not an object, an object under an error status,
  // and an empty body under a good one.
  for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{{200, "[1]"}, {500, "{}"}, {200, ""}}) {
    service.onText(PushAPI::kMessageDetailPath, body, status);
    EXPECT_FALSE(PushAPI::getMessageDetail("u-42", "m1")) << status << " " << body;
  }
}

TEST_F(PushMessagesTest, SearchRecordsPickTheirDetailPageByLanguage) {
  const MessageManager& manager = MessageManager::sharedInstance();
  const Json body{{"title", "青川图志"}, {"rzNumber", "r9"}, {"d", "k1"}, {"pages", "12"}, {"hasfirst", "1"}};
  auto book = manager.book(body);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->m_datail_url,
            "http://book.test/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=r9&unitid=77&d=k1");
  EXPECT_EQ(book->m_n_pages, 12);
  EXPECT_TRUE(book->m_hasDeliverurl);
  EXPECT_EQ(book->m_unitid, 77);
  Json foreign = body;
  // Language type 1 moves the book and the journal to the "engDomain" host. The checks with rfind
  // from position 0 compare only the start of the address.
  foreign["languageType"] = 1;
  EXPECT_EQ(manager.book(foreign)->m_datail_url.rfind("http://eng.test/views/specific/mobilejson/FBookDetailbyjson.jsp", 0), 0u);
  EXPECT_EQ(manager.journal(foreign)->m_datail_url.rfind("http://eng.test/views/specific/mobilejson/searchFJourDetailInfo.jsp", 0), 0u);
  EXPECT_EQ(manager.journal(body)->m_datail_url.rfind("http://jour.test/", 0), 0u);
  EXPECT_EQ(manager.newsPaper(body)->m_datail_url.rfind("http://np.test/", 0), 0u);
  EXPECT_EQ(manager.newsPaper(foreign)->m_datail_url, "") << "a foreign newspaper has no detail page";
  for (const Json& notObject : {Json(), Json::array({1}), Json("text")}) {
    EXPECT_FALSE(manager.book(notObject));
    EXPECT_FALSE(manager.rssNews(notObject));
    EXPECT_FALSE(manager.opdsBook(notObject));
  }
  const auto paperNews = manager.rssNewsPaper(Json{{"rzid", "np-1"}, {"id", "5"}});
  EXPECT_EQ(paperNews->siteID, "np-1");
  EXPECT_EQ(paperNews->siteType, 1);
}

// A pushed record names its article by "rzNumber" (a "rzid" beside it is not
// read) and a newspaper article's day by "date".
TEST_F(PushMessagesTest, SearchRecordsReadEachKeyIntoItsField) {
  const MessageManager& manager = MessageManager::sharedInstance();
  // One body feeds both readers, so a key mixed up between them shows: the journal takes its name
  // from "knam" and its id from "id", the newspaper from "from" and "npid". The values "wrong" and
  // "not read" must turn up in neither result.
  const Json body{{"knam", "园林"}, {"title", "T"},    {"author", "A"},      {"year", "2014"},  {"qihao", "3"},
                  {"pages", "5-9"}, {"keyword", "K"},  {"introduce", "I"},   {"rzNumber", "r9"}, {"rzid", "wrong"},
                  {"id", "j1"},     {"from", "Daily"}, {"npid", "n1"},       {"date", "05-06"}, {"readerurl", "r"},
                  {"firsturl", "f"}, {"hasfirst", "1"}, {"coverurl", "not read"}, {"d", "k1"}};
  const auto journal = manager.journal(body);
  ASSERT_TRUE(journal);
  const Json journalRead{journal->m_journal_name, journal->m_title_name, journal->m_author, journal->m_year,
                         journal->m_issue,        journal->m_pages,      journal->m_keyWords, journal->m_introduce,
                         journal->m_artical_id,   journal->m_journal_id, journal->m_remote_cover_url,
                         journal->m_read_url,     journal->m_firsturl,   journal->m_hasDeliverurl};
  // The last four values stay empty or false although the body has "coverurl", "readerurl",
  // "firsturl" and "hasfirst"; the newspaper below takes all of these but the cover. The extra
  // parentheses keep the macro from splitting the list at its commas.
  EXPECT_EQ(journalRead, (Json{"园林", "T", "A", "2014", "3", "5-9", "K", "I", "r9", "j1", "", "", "", false}));
  const auto paper = manager.newsPaper(body);
  ASSERT_TRUE(paper);
  const Json paperRead{paper->m_newspaper_name, paper->m_newspaper_id, paper->m_title,    paper->m_artical_id,
                       paper->m_author,         paper->m_date,         paper->m_read_url, paper->m_firsturl,
                       paper->m_hasDeliverurl,  paper->m_remote_cover_url};
  EXPECT_EQ(paperRead, (Json{"Daily", "n1", "T", "r9", "A", "05-06", "r", "f", true, ""}));
}

TEST_F(PushMessagesTest, TypesWithoutRequestsOpenTheirScreensAtOnce) {
  open(31, std::nullopt);
  EXPECT_EQ(screenName(), ContentScreens::kFriendCheckList);
  EXPECT_TRUE(delegate->screens[0]->hidesBottomBarWhenPushed());
  // The number 42 in the body must reach the screen as the text "42".
  open(30, R"({"noticeId": 42})");
  EXPECT_EQ(screenName(1), ContentScreens::kNoticeReplyList);
  EXPECT_EQ(screenArguments(1)["noticeId"], "42");
  // Here the conversion goes the other way: the text "1" must arrive as the number 1.
  open(3, R"({"title": "书", "languageType": "1", "rzNumber": "r"})");
  EXPECT_EQ(screenName(2), ContentScreens::kBookDetail);
  EXPECT_EQ(screenArguments(2)["languageType"], 1);
  EXPECT_EQ(screenArguments(2)["m_nType"], 1);
  EXPECT_EQ(service.requests().size(), 0u);
}

TEST_F(PushMessagesTest, OutsidePagesNeedADictionaryBody) {
  openRefused(7, R"(["http://news.test/1"])");
  openRefused(8, "not json");
  openRefused(99, "{}");
  EXPECT_TRUE(delegate->screens.empty());
  // A body of the wrong shape and an unknown type are dropped silently, which differs from the
  // catalogue book, whose refusal counts as a failure.
  EXPECT_EQ(delegate->failures, 0);
  open(7, R"({"content": "http://news.test/1"})", "外部新闻");
  auto* page = dynamic_cast<WebAppViewController*>(delegate->screens.at(0).get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->options().toolbarType(), 1);
}

TEST_F(PushMessagesTest, ACatalogueBookIsAskedOfTheMobileSite) {
  service.onJson("/apis/bookrack/epubBookDetail.jspx", Json{{"result", 0}});
  open(6, R"({"rzid": "e-1"})");
  EXPECT_EQ(delegate->failures, 1) << "a refused catalogue book reports failure";
  EXPECT_TRUE(delegate->screens.empty());
  EXPECT_EQ(service.lastRequest("/apis/bookrack/epubBookDetail.jspx").queryValue("rzid"), "e-1");

  // Without this reset the next open() would take the old failure for its answer and stop waiting
  // before the service has replied.
  delegate->failures = 0;
  service.onJson("/apis/bookrack/epubBookDetail.jspx",
                 Json{{"result", 1}, {"msg", {{"title", "山居随笔"}, {"bookPath", "http://b/1.epub"}, {"source", 1}, {"owner", "li"}}}});
  open(6, R"({"rzid": "e-1"})");
  ASSERT_EQ(screenName(), ContentScreens::kStoreBookDetail);
  const Json book = screenArguments()["bookInfo"];
  // The reply has no "fvid"; the book's id is derived from its "bookPath", and "owner" becomes
  // "uploader".
  EXPECT_EQ(book["fvid"], Md5::hex("http://b/1.epub"));
  EXPECT_EQ(book["uploader"], "li");
  EXPECT_EQ(screenArguments()["canPopToBookShelf"], false);
}

TEST_F(PushMessagesTest, ANewsItemOpensTheReaderPageOfItsSource) {
  open(2, R"({"title": "春讯", "rzid": "np-1", "id": "5"})");
  auto* page = dynamic_cast<WebAppViewController*>(delegate->screens.at(0).get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->options().toolbarType(), 2);
}

}  // namespace
