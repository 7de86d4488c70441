/*
 * Drives the upload queue and the contribution screens against a loopback service, checking both
 * what is sent and what the screens show. The queue tests call the shared helper directly, while
 * the screen tests push controllers onto a navigation stack and let the run loop carry requests,
 * notifications and transitions. That helper outlives a single test, so the fixture resets it on
 * both sides, and tests wait on counters fed by its two notifications. Answers are registered on
 * the fake before the step that sends, and the queue holds its items until it has a host. Limits
 * on size, kind, title and paging are tried at their edges.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudScreens.h"
#include "app/cloud/screens/contribute/ItemUploadCell.h"
#include "app/cloud/screens/contribute/SelectItemCon.h"
#include "app/cloud/screens/contribute/UploadCon.h"
#include "app/cloud/data/contribute/UploadHelper.h"
#include "app/cloud/screens/contribute/UploadHistoryCon.h"
#include "app/cloud/screens/contribute/UploadItemInfoCon.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/MPMediaQuery.h"
#include "platform/net/QueuedRequest.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Used both to register answers and to look up what was sent, so the two name the same route.
constexpr const char* kContributeRoute = "/apis/custom/upload.jspx";
constexpr const char* kHistoryRoute = "/apis/custom/uploadHistory.jspx";

// A file of `size` bytes (sparse: nothing is written).
std::string sizedFile(const std::string& path, uint64_t size) {
  // A stream does not create missing folders, so the parents have to exist before the file is
  // opened.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The file must exist before it can be resized, and opening the stream creates it.
  std::ofstream(path) << "";
  // Sets only the length, so a book of 52428800 bytes costs no real writing.
  std::filesystem::resize_file(path, size);
  return path;
}

// The verdict in the body and the HTTP status are set apart from each other, so a test can pair a
// yes with a failing status, as reply(1, 500) does.
FakeService::Answer reply(int result, int status = 200) {
  FakeService::Answer answer;
  answer.status = status;
  answer.body = jsonCompact(Json{{"result", result}, {"msg", result == 1 ? "上传成功" : "不收"}});
  return answer;
}

// The contributions over a plain root screen, the service a loopback fake; the
// queue starts afresh and its notifications are counted.
struct ContributeFixture : ::testing::Test {
  void SetUp() override {
    StoreTestHome::signIn("A", "100");
    // The shared queue may still hold items or a host from an earlier test, so it is cleared
    // before a screen or an observer can see it.
    UploadHelper::resetForTesting();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    // Gives the screens something to lie on and go back to. It counts in the stack: root, history
    // and running uploads make three.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    auto& center = NSNotificationCenter::defaultCenter();
    // The reload notice follows successes only, while the completion notice follows each upload
    // that ends by itself, good or bad. Five uploads with one success give reloads 1 and
    // completions 5; a cancelled upload adds to neither.
    tokens.push_back(center.addObserverForName(UploadHelper::kNeedReloadHistoryList, nullptr,
                                               [this](const NSNotification&) { ++reloads; }));
    tokens.push_back(center.addObserverForName(UploadHelper::kOneUploadTaskComplete, nullptr,
                                               [this](const NSNotification&) { ++completions; }));
  }
  void TearDown() override {
    // The observer blocks capture this fixture, so they must be gone before it is destroyed, and
    // before the reset can stir the queue.
    for (const auto& token : tokens) NSNotificationCenter::defaultCenter().removeObserver(token);
    // The reset hands back a weak reference to what it cancelled. Waiting for that to expire lets
    // the request wind down while the service still exists; with nothing running it is expired at
    // once.
    const auto cancelled = UploadHelper::resetForTesting();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return cancelled.expired(); }, 10));
    // Some tests expect no visible alert, so one left open here would spill over into them.
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
  // For conditions that depend on the network. The short advance afterwards lets the screens catch
  // up, and the result is the one taken before it.
  bool waitFor(const std::function<bool()>& done) {
    const bool ok = RunLoop::main().runUntil(done, 10);
    ui.advance(0.05);
    return ok;
  }
  // For conditions that depend on UI time, such as a delayed return to the history. It takes at
  // most 50 steps of 0.1, then asks once more so that the last step counts too.
  bool settle(const std::function<bool()>& done) {
    for (int i = 0; i < 50 && !done(); ++i) ui.advance(0.1);
    return done();
  }
  // Writes a real file, since the upload reads it from disk, and records the matching size: the
  // default content gives 8 bytes. The name serves as title and file name alike, so "q3" is sent
  // as q3.pdf. Author and item type are left for the test to set.
  std::shared_ptr<ItemToUpload> book(const std::string& name, const std::string& content = "%PDF-1.4") {
    const std::string path = AppHome::cachesPath() + "/" + name + ".pdf";
    std::ofstream(path) << content;
    auto item = std::make_shared<ItemToUpload>();
    item->name = name;
    item->path = path;
    item->size = static_cast<int64_t>(content.size());
    return item;
  }
  // Lists titles in the order the service got them. An upload cancelled after its arrival is still
  // in the list.
  std::vector<std::string> sentTitles() const {
    std::vector<std::string> titles;
    for (const auto& request : service.requestsTo(kContributeRoute)) titles.push_back(request.formValue("title"));
    return titles;
  }
  // The part of that name in the last upload.
  FakeService::Part filePart() const {
    // A missing part marks the test as failed but does not stop it; the caller then goes on with
    // an empty part.
    for (const auto& part : service.lastRequest(kContributeRoute).parts)
      if (part.name == "files") return part;
    ADD_FAILURE() << "no file part";
    return {};
  }
  // Has no scheme, a form of host that the queue and the screens accept.
  std::string host() const { return "127.0.0.1:" + std::to_string(service.port()); }

  // Members are destroyed in reverse order, so the screens and the service go before the UI
  // driver, and the home folder goes last.
  ShelfTestHome home;
  UIDriver ui;
  FakeService service;
  std::shared_ptr<UINavigationController> navigation;
  std::vector<NSNotificationCenter::ObserverToken> tokens;
  int reloads = 0, completions = 0;
};

// Puts the three kinds of call into one list, so a test can check how they interleave and not just
// how many there were.
struct QueueListener : UploadHelperDelegate {
  std::vector<std::string> events;
  void startUploadItem(const std::shared_ptr<ItemToUpload>& item) override { events.push_back("start " + item->name); }
  void didUploadItem(const std::shared_ptr<ItemToUpload>& item) override { events.push_back("done " + item->name); }
  void failedUploadItem(const std::shared_ptr<ItemToUpload>& item) override { events.push_back("failed " + item->name); }
};

}  // namespace

// The queue.

TEST_F(ContributeFixture, QueueSendsInOrderOneAtATimeAndOnlyWithAHost) {
  service.on(kContributeRoute, reply(1));
  auto helper = UploadHelper::sharedHelper();
  auto listener = std::make_shared<QueueListener>();
  helper->setDelegate(listener);
  for (const char* name : {"q1", "q2", "q3"}) helper->addItemToUpload(book(name));
  helper->startNewRequestIfNeed();  // no host yet: everything waits
  EXPECT_EQ(helper->currentRequest(), nullptr);
  EXPECT_EQ(helper->itemsToUpload()->size(), 3u);
  helper->setWebDomain(host());
  helper->startNewRequestIfNeed();
  // Must not start a second request beside the first; a duplicate would show up in the titles and
  // events below.
  helper->startNewRequestIfNeed();  // one runs already
  ASSERT_TRUE(waitFor([&] { return completions == 3; }));
  EXPECT_EQ(sentTitles(), (std::vector<std::string>{"q1", "q2", "q3"}));
  // Each start comes after the previous item's done, which is what proves that uploads never
  // overlap.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start q1", "done q1", "start q2", "done q2", "start q3", "done q3"}));
  EXPECT_EQ(reloads, 3);
  EXPECT_FALSE(helper->itemsToUpload());  // absent once the last has started
  const auto sent = service.lastRequest(kContributeRoute);
  // These books set no author, description or source, so the check is for the part's presence: an
  // empty field must still be sent.
  for (const char* field : {"restype", "title", "description", "author", "source"}) {
    EXPECT_TRUE(std::any_of(sent.parts.begin(), sent.parts.end(), [&](const auto& p) { return p.name == field; })) << field;
  }
  // book() sets no item type, so this is the value an untouched item goes out with.
  EXPECT_EQ(sent.formValue("restype"), "1");
  EXPECT_EQ(filePart().fileName, "q3.pdf");
  EXPECT_EQ(filePart().contentType, "application/pdf");
}

TEST_F(ContributeFixture, OnlyTheServicesYesIsASuccessAndTheQueueMovesOn) {
  // Counts requests as they arrive, which ties each answer to a book only because the queue sends
  // in order: f1 gets case 0, f4 the default.
  int call = 0;
  service.on(kContributeRoute, [&](const FakeService::Request&) {
    // Three ways to fail: a refusal in the body, a body that is no JSON under status 200, and a
    // yes under status 500. Success needs both a good status and result 1.
    switch (call++) {
      case 0: return reply(0);
      case 1: return FakeService::Answer{200, "<html>no</html>"};
      case 2: return reply(1, 500);
      default: return reply(1);
    }
  });
  auto helper = UploadHelper::sharedHelper();
  auto listener = std::make_shared<QueueListener>();
  helper->setDelegate(listener);
  helper->setWebDomain(host());
  for (const char* name : {"f1", "f2", "f3", "f4"}) helper->addItemToUpload(book(name));
  // The file is removed before the item is queued, so the queue takes the item and the failure
  // comes only at its turn.
  auto gone = book("f5");
  std::filesystem::remove(gone->path);  // a vanished file fails too
  helper->addItemToUpload(gone);
  helper->startNewRequestIfNeed();
  // Failures count as completions too, so five are expected although only f4 succeeds.
  ASSERT_TRUE(waitFor([&] { return completions == 5; }));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start f1", "failed f1", "start f2", "failed f2", "start f3",
                                                        "failed f3", "start f4", "done f4", "start f5", "failed f5"}));
  EXPECT_EQ(reloads, 1);
}

TEST_F(ContributeFixture, CancellingTellsNobodyAndWaitingItemsGoByIndex) {
  service.on(kContributeRoute, [](const FakeService::Request& request) {
    FakeService::Answer answer = reply(1);
    // Holds back the answer to c1 alone, so it is still running while the waiting items are
    // cancelled.
    answer.stall = request.formValue("title") == "c1";
    return answer;
  });
  auto helper = UploadHelper::sharedHelper();
  auto listener = std::make_shared<QueueListener>();
  helper->setDelegate(listener);
  helper->setWebDomain(host());
  for (const char* name : {"c1", "c2", "c3"}) helper->addItemToUpload(book(name));
  helper->startNewRequestIfNeed();
  // Waits until the service has seen c1, so that the cancel below hits a request that is really
  // out.
  ASSERT_TRUE(waitFor([&] { return service.requestCount(kContributeRoute) == 1; }));
  // The running c1 is not in the waiting list: c2 is at 0 and c3 at 1. So 2 is the first index
  // past the end.
  for (int64_t index : {int64_t{2}, int64_t{-1}}) helper->cancelUploadAtIndex(index);  // outside: nothing
  EXPECT_EQ(helper->itemsToUpload()->size(), 2u);
  helper->cancelUploadAtIndex(1);  // c3
  // A weak reference, so the test does not keep the request alive itself and its expiry shows that
  // everyone else has let go.
  std::weak_ptr<QueuedRequest> running = helper->currentRequest();
  helper->cancelCurrentRequest();
  EXPECT_EQ(helper->getCurrentUploadingItem(), nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return running.expired(); }, 10));
  EXPECT_EQ(completions, 0);
  // Cancelling gives neither done nor failed, and c2 has not started either: after this kind of
  // cancel the caller has to start the next item.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start c1"}));
  helper->startNewRequestIfNeed();
  ASSERT_TRUE(waitFor([&] { return completions == 1; }));
  // c1 is listed because it had reached the service before the cancel; c3 never left the queue.
  EXPECT_EQ(sentTitles(), (std::vector<std::string>{"c1", "c2"}));
}

// Parsing needs neither service nor screens, so this test uses a helper of its own instead of the
// shared one.
TEST(UploadHelper, HistoryRepliesThatCountAndThoseThatDoNot) {
  UploadHelper helper;
  const Json entry{{"showname", "春江"}, {"author", "沈默"}, {"inserttime", 1766016000000.0}, {"restype", 1}};
  // Of the four entries, 7 and "x" are dropped, which leaves two. The total is the service's own
  // count, 45, and not the number of entries kept.
  auto page = helper.parseHistory(
      jsonCompact(Json{{"result", 1}, {"msg", {{"totalCount", 45}, {"results", Json::array({entry, 7, "x", entry})}}}}));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->size(), 2u);  // entries that are no objects are skipped
  EXPECT_EQ((*page)[0]->name, "春江");
  EXPECT_EQ((*page)[0]->author, "沈默");
  EXPECT_EQ((*page)[0]->uploadTime, 1766016000000.0);
  EXPECT_EQ(helper.totalItemCount(), 45);
  // Refused in turn: an empty list, a list of the wrong type, a result of 0, a message that is no
  // object, text that is no JSON, and a list with no usable entry.
  for (const std::string body :
       {R"({"result":1,"msg":{"totalCount":9,"results":[]}})", R"({"result":1,"msg":{"totalCount":9,"results":"x"}})",
        R"({"result":0,"msg":{"totalCount":9,"results":[{"showname":"a"}]}})", R"({"result":1,"msg":[]})", "no json",
        R"({"result":1,"msg":{"totalCount":9,"results":[1,2]}})"}) {
    EXPECT_FALSE(helper.parseHistory(body)) << body;
  }
  EXPECT_EQ(helper.totalItemCount(), 9);  // only a page with entries (even skipped ones) sets it
  EXPECT_FALSE(helper.getUploadedItemHistory(""));
}

// The history screen.

TEST_F(ContributeFixture, HistoryLoadsPagesUntilTheTotalThenTheFooterGoes) {
  service.on(kHistoryRoute, [](const FakeService::Request& request) {
    const int page = std::stoi(request.queryValue("cpage"));
    Json results = Json::array();
    // Pages count from 1 with 20 rows each. Page 3 runs from 40 to min(45, 60), so it holds the
    // last five.
    for (int i = (page - 1) * 20; i < std::min(45, page * 20); ++i)
      results.push_back(Json{{"showname", "书" + std::to_string(i)}, {"author", i % 2 ? "" : "沈默"},
                             {"inserttime", 1766016000000.0}, {"restype", 1}});
    FakeService::Answer answer;
    answer.body = jsonCompact(Json{{"result", 1}, {"msg", {{"totalCount", 45}, {"results", results}}}});
    return answer;
  });
  auto history = UploadHistoryCon::create(UploadHistoryRequest{host(), 1});
  navigation->pushViewController(history, false);
  ui.advance(0.1);
  // The list is absent until the first page has arrived, so the wait asks for it as well as for
  // the end of loading.
  ASSERT_TRUE(waitFor([&] { return !history->isLoading() && history->historyList(); }));
  EXPECT_EQ(history->historyList()->size(), 20u);
  ASSERT_NE(history->uploadingButton(), nullptr);
  EXPECT_TRUE(history->uploadingButton()->isHidden());  // nothing runs or waits
  // 20 of 45 rows are loaded, so the footer must stay to offer more.
  EXPECT_FALSE(history->footer().isHidden());
  ui.screenshot(screenshotPath("contribute-history.png"));
  // Stands in for scrolling to the end of the table.
  history->loadMoreTableFooterDidTriggerLoadMore(history->footer());
  history->loadMoreTableFooterDidTriggerLoadMore(history->footer());  // one is out: ignored
  ASSERT_TRUE(waitFor([&] { return !history->isLoading(); }));
  EXPECT_EQ(history->historyList()->size(), 40u);
  history->loadMoreTableFooterDidTriggerLoadMore(history->footer());
  ASSERT_TRUE(waitFor([&] { return !history->isLoading(); }));
  // 20, 40, then 45: the total is reached, so loading ends and the footer goes.
  EXPECT_EQ(history->historyList()->size(), 45u);
  EXPECT_TRUE(history->loadedAll());
  EXPECT_TRUE(history->footer().isHidden());
  std::vector<std::string> pages;
  for (const auto& request : service.requestsTo(kHistoryRoute)) pages.push_back(request.queryValue("cpage"));
  // Page 2 appears once, which proves that the doubled trigger sent a single request.
  EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(service.lastRequest(kHistoryRoute).queryValue("restype"), "1");
  // A waiting item shows "正在上传" even with no request running.
  UploadHelper::sharedHelper()->addItemToUpload(book("w"));
  // Called by hand so that the button is worked out afresh from the queue, which now has a waiting
  // item.
  history->hideOrShowDoloadingButton();
  EXPECT_FALSE(history->uploadingButton()->isHidden());
}

TEST_F(ContributeFixture, AnEmptyOrFailedHistoryShowsTheNoticeAndACompletedUploadReloads) {
  // A well-formed yes without entries. The parser gives no page for it, so the screen treats it
  // like a failed load.
  service.onJson(kHistoryRoute, Json{{"result", 1}, {"msg", {{"totalCount", 0}, {"results", Json::array()}}}});
  auto history = UploadHistoryCon::create(UploadHistoryRequest{host(), 2});
  navigation->pushViewController(history, false);
  ui.advance(0.1);
  ASSERT_TRUE(waitFor([&] { return !history->isLoading(); }));
  ASSERT_NE(history->noticeArea(), nullptr);
  // The notice may exist without being shown; having a superview is what proves it is on screen.
  EXPECT_NE(history->noticeArea()->superview(), nullptr);
  EXPECT_EQ(history->nextPage(), 1);  // the same page again next time
  EXPECT_EQ(service.lastRequest(kHistoryRoute).queryValue("restype"), "2");
  NSNotificationCenter::defaultCenter().postNotificationName(UploadHelper::kNeedReloadHistoryList);
  // The screen is idle before the notice takes effect, so waiting for idleness alone could end too
  // soon. The second request is what shows the reload.
  ASSERT_TRUE(waitFor([&] { return !history->isLoading() && service.requestCount(kHistoryRoute) == 2; }));
}

// The picker.

TEST_F(ContributeFixture, BooksUnderFiftyMebibytesOfTheRightKindsAreOffered) {
  // One row per rule, with `offered` as the expected outcome. An empty extension means a record
  // whose file is absent.
  struct Book {
    const char* fvid;
    int32_t type;
    int32_t status;
    const char* extension;
    uint64_t size;
    bool offered;
  };
  // The limit is exclusive for books: 50 * 1024 * 1024 = 52428800 bytes is refused and one byte
  // less is taken. Status 1 and -1 pass while 2 does not, and types 5 and 31 are refused even with
  // a file in place.
  const std::vector<Book> books = {
      {"pdf-at-limit", book_info::kTypePdf, 1, "pdf", 52428800, false},
      {"pdf-below", book_info::kTypePdf, 1, "pdf", 52428799, true},
      {"epub", book_info::kTypeEpub, 1, "epub", 1000, true},
      {"pdzx", book_info::kTypePdzx, -1, "pdzx", 1000, true},
      {"downloading", book_info::kTypeEpub, 2, "epub", 1000, false},
      {"txt", 5, 1, "txt", 1000, false},
      {"pages", 31, 1, "pdz", 1000, false},
      {"epub-missing", book_info::kTypeEpub, 1, "", 0, false},
  };
  for (const auto& b : books) {
    book_info record;
    record.m_fvid = b.fvid;
    record.m_book_name = std::string("书") + b.fvid;
    record.m_author = "沈默";
    record.m_n_bookType = b.type;
    record.m_n_status = b.status;
    ASSERT_TRUE(fvBookSQLite().addBookWithInfor(record));
    if (*b.extension) {
      // The picker looks for the file under the record's base folder, in a folder named after the
      // id, as in epub/epub.epub.
      sizedFile(BookFileManager::baseFolder(record) + "/" + b.fvid + "/" + b.fvid + "." + b.extension, b.size);
    }
  }
  std::vector<std::string> offered;
  for (const auto& item : SelectItemCon::getAllBooks()) {
    offered.push_back(item->fvid);
    EXPECT_EQ(item->itemType, ItemToUpload::kBook);
    EXPECT_TRUE(std::filesystem::exists(item->path)) << item->path;
  }
  // The order of the books is not under test, so sorting keeps the comparison from depending on
  // it.
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<std::string>{"epub", "pdf-below", "pdzx"}));

  auto picker = SelectItemCon::create(host(), 1);
  navigation->pushViewController(picker, false);
  ui.advance(0.1);
  // The picker fills its list after it has been shown, so a row can be chosen only once loading
  // has ended.
  ASSERT_TRUE(waitFor([&] { return !picker->isLoading(); }));
  ASSERT_TRUE(picker->items());
  ui.screenshot(screenshotPath("contribute-picker.png"));
  picker->didSelectRowAtIndexPath(picker->table(), NSIndexPath::indexPathForRow(0, 0));
  // Lets the push finish before the top of the stack is read.
  ui.advance(0.5);
  EXPECT_NE(dynamic_cast<UploadItemInfoCon*>(navigation->topViewController()), nullptr);
}

TEST_F(ContributeFixture, SongsOfTheMusicLibraryUpToFiftyMebibytesIncluded) {
  const std::string music = MPMediaQuery::libraryFolder();
  // Unlike for books, the limit itself is allowed here, and the extension matches in capitals too.
  // The next three are refused: one byte too many, an empty file, and another extension.
  sizedFile(music + "/长歌.MP3", 52428800);
  sizedFile(music + "/短歌.mp3", 52428801);
  sizedFile(music + "/空歌.mp3", 0);
  sizedFile(music + "/别的.aac", 1000);
  const auto songs = SelectItemCon::getAllAudio();
  ASSERT_EQ(songs.size(), 1u);
  // The name is the file name without its extension; it later becomes the title and names the
  // exported file.
  EXPECT_EQ(songs[0]->name, "长歌");
  EXPECT_EQ(songs[0]->size, 52428800);
  EXPECT_EQ(songs[0]->itemType, ItemToUpload::kAudio);
  // Songs carry a file URL where books carry a plain path. Finding the prefix at position 0 tests
  // that the path starts with it.
  EXPECT_EQ(songs[0]->path.rfind("file://", 0), 0u);
  // Nothing to offer: the notice, and the title stays.
  std::filesystem::remove_all(music);
  // The music folder itself is gone by now, so this also covers a missing library and not merely
  // an empty one.
  auto picker = SelectItemCon::create(host(), 2);
  navigation->pushViewController(picker, false);
  ui.advance(0.1);
  ASSERT_TRUE(waitFor([&] { return !picker->isLoading(); }));
  EXPECT_FALSE(picker->items());
  ASSERT_NE(picker->noticeArea(), nullptr);
  EXPECT_TRUE(picker->table().isHidden());
}

// The form.

TEST_F(ContributeFixture, FormNeedsATitleAndHandsTheTrimmedRecordToTheRunningUploads) {
  service.on(kContributeRoute, reply(1));
  auto history = UploadHistoryCon::create(UploadHistoryRequest{host(), 1});
  // The history goes in first because the running uploads return to it at the end.
  navigation->pushViewController(history, false);
  auto item = book("原名");
  item->itemType = ItemToUpload::kBook;
  item->author = "沈默";
  auto form = UploadItemInfoCon::create(item, host(), 1);
  navigation->pushViewController(form, false);
  ui.advance(0.5);
  EXPECT_EQ(form->titleField().text(), "原名");
  EXPECT_EQ(form->authorField().text(), "沈默");
  // Blanks and line breaks alone count as no title, since the text is trimmed before the check.
  form->titleField().setText(" \n  ");
  form->goUpload();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), UploadItemInfoCon::kNoTitle);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui.advance(0.5);
  // The refused form must have queued nothing.
  EXPECT_FALSE(UploadHelper::sharedHelper()->itemsToUpload());
  form->titleField().setText("  新名 ");
  form->sourceField().setText(" 图书馆 ");
  ui.screenshot(screenshotPath("contribute-form.png"));
  form->goUpload();
  ui.advance(0.5);
  auto* uploads = dynamic_cast<UploadCon*>(navigation->topViewController());
  ASSERT_NE(uploads, nullptr);
  // The running uploads take the form's place on the stack; with the form still there it would
  // hold four.
  ASSERT_EQ(navigation->viewControllers().size(), 3u);  // root, history, running uploads
  ASSERT_TRUE(waitFor([&] { return completions == 1; }));
  const auto sent = service.lastRequest(kContributeRoute);
  EXPECT_EQ(sent.formValue("title"), "新名");
  EXPECT_EQ(sent.formValue("source"), "图书馆");
  // A field left blank is sent as an empty value, and the author below goes out as it was filled
  // in from the item.
  EXPECT_EQ(sent.formValue("description"), "");
  EXPECT_EQ(sent.formValue("author"), "沈默");
  // Read before the return to the history: nothing in this test keeps the screen behind this raw
  // pointer alive once it is popped.
  EXPECT_EQ(uploads->lastMessage(), "恭喜，图书上传成功了!");
  // Back to the history a second later.
  EXPECT_TRUE(settle([&] { return navigation->topViewController() == history.get(); }));
}

TEST_F(ContributeFixture, SongsExportOnceByTheirLibraryTitleAndLeavingDropsTheExport) {
  service.on(kContributeRoute, reply(1));
  const std::string music = MPMediaQuery::libraryFolder();
  std::filesystem::create_directories(music);
  std::ofstream(music + "/夜曲.mp3") << "ID3 song bytes";
  auto song = std::make_shared<ItemToUpload>();
  song->name = "夜曲";
  song->itemType = ItemToUpload::kAudio;
  song->path = "file://" + music + "/夜曲.mp3";
  // The length of the bytes written above.
  song->size = 14;
  // The export lands in the caches folder under the song's library title, whatever the form's
  // title says.
  const std::string exported = AppHome::cachesPath() + "/夜曲.mp3";

  // Leaving while the export runs: no alert and no upload follow.
  auto left = UploadItemInfoCon::create(song, host(), 2);
  navigation->pushViewController(left, false);
  ui.advance(0.5);
  left->goUpload();
  // Follows at once, with no turn of the run loop between, so the export is still out when the
  // form is left.
  left->goBack();
  // The export must have ended before the checks below mean anything; otherwise an alert or upload
  // could still come later.
  ASSERT_TRUE(waitFor([&] { return !left->isExporting(); }));
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_FALSE(UploadHelper::sharedHelper()->itemsToUpload());
  EXPECT_EQ(service.requestCount(kContributeRoute), 0u);
  ASSERT_TRUE(std::filesystem::exists(exported));  // kept for the next time

  // Again, with the title edited: the file keeps the library's title and is not exported again.
  std::filesystem::remove(music + "/夜曲.mp3");
  // The library's file has just been removed, so this upload can get its bytes only from the
  // export kept earlier.
  auto form = UploadItemInfoCon::create(song, host(), 2);
  navigation->pushViewController(form, false);
  ui.advance(0.5);
  form->titleField().setText("夜曲（钢琴）");
  form->goUpload();
  ui.advance(0.5);
  ASSERT_TRUE(waitFor([&] { return completions == 1; }));
  const auto sent = service.lastRequest(kContributeRoute);
  EXPECT_EQ(sent.formValue("title"), "夜曲（钢琴）");
  EXPECT_EQ(sent.formValue("restype"), "2");
  // The edited title travels in the form field, while the file part keeps the name of the song.
  EXPECT_EQ(filePart().fileName, "夜曲.mp3");
  EXPECT_EQ(filePart().content, "ID3 song bytes");
}

TEST_F(ContributeFixture, ASongTitleThatIsNoFileNameFailsAsAnExport) {
  // A slash would point into another folder, ".." would climb out, and an empty title gives no
  // name. Each yields no path instead of an altered one.
  for (const char* title : {"a/b", "..", ""}) {
    EXPECT_FALSE(UploadItemInfoCon::exportPathFor(title)) << title;
  }
  EXPECT_EQ(*UploadItemInfoCon::exportPathFor("夜曲"), AppHome::cachesPath() + "/夜曲.mp3");
  auto song = std::make_shared<ItemToUpload>();
  song->name = "a/b";
  song->itemType = ItemToUpload::kAudio;
  song->path = "file:///nowhere/a.mp3";
  auto form = UploadItemInfoCon::create(song, host(), 2);
  navigation->pushViewController(form, false);
  ui.advance(0.5);
  form->goUpload();
  // No waiting is needed: a title that gives no path is turned down within goUpload itself.
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), UploadItemInfoCon::kExportFailed);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui.advance(0.5);
  EXPECT_TRUE(form->hasLeft());  // the alert's dismissal leaves the form
  // This is where the export would land if only the part after the slash were used.
  EXPECT_FALSE(std::filesystem::exists(AppHome::cachesPath() + "/b.mp3"));
}

// The running uploads.

TEST_F(ContributeFixture, RunningUploadsFollowTheQueueAndCancellingTheRunningOneStartsTheNextSilently) {
  service.on(kContributeRoute, [](const FakeService::Request& request) {
    FakeService::Answer answer = reply(1);
    // r1 never gets its answer, so it stays the running item until it is cancelled.
    answer.stall = request.formValue("title") == "r1";
    return answer;
  });
  auto history = UploadHistoryCon::create(UploadHistoryRequest{host(), 1});
  navigation->pushViewController(history, false);
  // r1 is large so that there are enough bytes for its progress to be seen moving.
  auto uploads = UploadCon::create(host(), 1, {book("r1", std::string(200000, 'x')), book("r2")});
  navigation->pushViewController(uploads, false);
  ui.advance(0.5);
  ASSERT_TRUE(waitFor([&] { return UploadHelper::sharedHelper()->getCurrentUploadingItem() != nullptr; }));
  // The table shows the running item as well as the waiting one, whereas the helper's own list
  // holds only those waiting.
  EXPECT_EQ(uploads->table().numberOfRowsInSection(0), 2);
  auto* first = dynamic_cast<ItemUploadCell*>(uploads->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->nameLabel().text(), "r1");
  ASSERT_TRUE(waitFor([&] { return first->progress() > 0; })) << "the first row follows the bytes sent";
  auto* second = dynamic_cast<ItemUploadCell*>(uploads->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(second, nullptr);
  // Only the running item moves; a waiting row stays at nothing sent.
  EXPECT_EQ(second->progress(), 0);
  ui.screenshot(screenshotPath("contribute-uploads.png"));

  // The cell tells the screen which row is meant. Unlike cancelling on the helper, cancelling here
  // also starts the next item.
  uploads->cancelUpload(*first);
  // The single completion is r2's, as the cancelled r1 posts none.
  ASSERT_TRUE(waitFor([&] { return completions == 1; }));
  EXPECT_EQ(sentTitles(), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(uploads->lastMessage(), "恭喜，图书上传成功了!");  // r2's; r1's cancel said nothing
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(settle([&] { return navigation->topViewController() == history.get(); }));
}

TEST_F(ContributeFixture, NothingQueuedSaysSoAndStays) {
  // The wording depends on the kind of item, so both kinds are tried with an empty list.
  for (int32_t type : {1, 2}) {
    auto uploads = UploadCon::create(host(), type, {});
    navigation->pushViewController(uploads, false);
    ui.advance(0.5);
    EXPECT_EQ(uploads->lastMessage(), type == 1 ? "没有要上传的图书" : "没有需要上传的有声读物");
    EXPECT_EQ(uploads->table().numberOfRowsInSection(0), 0);
    // Longer than the second after which a finished upload goes back, so a wrong return would have
    // happened by now.
    ui.advance(2);
    EXPECT_EQ(navigation->topViewController(), uploads.get());
    // Back to the plain root, so the second kind starts from the same stack as the first.
    navigation->popViewControllerAnimated(false);
  }
  // A file gone before queueing is left out.
  auto gone = book("gone");
  std::filesystem::remove(gone->path);
  // With its only file gone the list counts as empty, so the screen gives the same message as for
  // no items at all.
  auto uploads = UploadCon::create(host(), 1, {gone});
  navigation->pushViewController(uploads, false);
  ui.advance(0.5);
  EXPECT_EQ(uploads->lastMessage(), "没有要上传的图书");
  EXPECT_FALSE(UploadHelper::sharedHelper()->itemsToUpload());
}

// The book store's upload button opens the history by its name, with the host
// the login gave and the kind of item; without a host the setting's is taken.
TEST(CloudScreens, TheHistoryOpensByNameWithTheBookStoresArguments) {
  // Nothing needs to listen on these ports: the screens are only made, never shown.
  SettingsOverride settings{Json{{"searchServiceDomains", {{"webDomain", "127.0.0.1:9"}}}}};
  // Registers the screens under their names, which has to happen before one is made by name.
  CloudScreens::install();
  const auto named = std::dynamic_pointer_cast<UploadHistoryCon>(ScreenMakers::make(
      UploadHistoryRequest::kScreen, Json{{"webDomain", "http://127.0.0.1:8"}, {"uploadItemType", 1}}));
  ASSERT_TRUE(named);
  // A host that comes with a scheme is kept as given.
  EXPECT_EQ(named->webDomain(), "http://127.0.0.1:8");
  EXPECT_EQ(named->uploadItemType(), 1);
  const auto bare = std::dynamic_pointer_cast<UploadHistoryCon>(ScreenMakers::make(UploadHistoryRequest::kScreen));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->webDomain(), "127.0.0.1:9");  // the requests add the scheme
}
