/*
 * Drives the cloud upload queue, the book picker and the cloud root screen through their view
 * controllers, with a loopback service answering their HTTP requests. A test scripts the replies,
 * acts by taps or direct calls, then compares what the service received, what the SQLite store
 * holds and what the screen shows. Two waits move things along: the main run loop, for replies
 * that arrive asynchronously, and virtual time, for animations. The upload list is one shared
 * controller, so the fixture resets it before and after a test, and stored rows are kept apart by
 * the signed-in user.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/cloud/screens/CSResourceListViewController.h"
#include "app/cloud/screens/CSScanResultListViewController.h"
#include "app/cloud/screens/CSUploadListViewController.h"
#include "app/cloud/screens/CloudStorgeMyListView.h"
#include "app/cloud/data/CloudStorgeSQLite.h"
#include "app/cloud/screens/CloudStorgeViewController.h"
#include "app/cloud/screens/CloudStorgeWifiTransferView.h"
#include "app/shelf/screens/WiFiTransfer/TransferView.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/QMResFileEncryption.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// The service is scripted by these paths, and the requests it received are counted and read back
// by the same ones.
constexpr const char* kUploadRoute = "/apis/yunfile/iUploadFiles.jspx";
constexpr const char* kPrecheckRoute = "/apis/yunfile/yunCrcsState.jspx";
constexpr const char* kStateRoute = "/apis/yunfile/iYunFileState.jspx";
constexpr const char* kOpenRoute = "/apis/yunfile/iYunFileOpen.jspx";
constexpr const char* kCloseRoute = "/apis/yunfile/iYunFileClose.jspx";

// A downloaded EPUB on the shelf with `text` as its file (empty: no fingerprint).
void shelveBook(const std::string& fvid, const std::string& text) {
  // The fvid is both folder name and file stem. `fingerprintOf` and the fixture's `task` build the
  // same path again, so the three must change together.
  const std::string folder = BookFileManager::privateFolder() + "/" + fvid;
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before its size or fingerprint is read.
  std::ofstream(folder + "/" + fvid + ".epub") << text;
  book_info book;
  book.m_fvid = fvid;
  // The shelf's name carries a prefix that the fvid lacks: the picker offers "书k3" for the fvid
  // "k3", while tasks built by the fixture are named with the bare fvid.
  book.m_book_name = "书" + fvid;
  book.m_n_bookType = 4;
  book.m_n_status = 1;
  // A fatal assertion leaves just this helper. The test is marked failed, but its caller runs on.
  ASSERT_TRUE(fvBookSQLite().addBookWithInfor(book));
}

// A fingerprint that can't be had comes back as an empty string, so the helper itself doesn't fail
// the test.
std::string fingerprintOf(const std::string& fvid) {
  return QMResFileEncryption::clacFileMd5(BookFileManager::privateFolder() + "/" + fvid + "/" + fvid + ".epub")
      .value_or("");
}

std::string upper(std::string text) {
  // The cast to `unsigned char` is needed because `std::toupper` is undefined for negative values,
  // which a plain `char` may hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The cloud's screens on a navigation stack, the mobile-site host a loopback
// fake, someone signed in; the upload queue starts afresh.
struct CloudUploadFixture : ::testing::Test {
  void SetUp() override {
    StoreTestHome::signIn("A", "100");
    CSUploadListViewController::resetForTesting();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    // A plain controller lies at the bottom of the stack, so a screen pushed by a test can be
    // popped again.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    // The block captures `this`, so the token has to be removed before the fixture goes away.
    token = NSNotificationCenter::defaultCenter().addObserverForName(
        CloudStorgeMyListView::kUploadSucceeded, nullptr, [this](const NSNotification& n) {
          // The cast is unchecked: the notification must carry a `CSResourceInfor`. Names are
          // appended as the notifications arrive, so `succeeded` records the order of completion,
          // not the order of sending.
          succeeded.push_back(static_cast<const CSResourceInfor*>(n.object)->resName);
        });
  }
  void TearDown() override {
    // Removed before the run loop turns again below, so a late success can't reach the fixture's
    // list any more.
    NSNotificationCenter::defaultCenter().removeObserver(token);
    // A cancelled upload ends on the main queue: let it, before the service goes.
    const auto cancelled = CSUploadListViewController::resetForTesting();
    // The reset hands back a weak handle on the cancelled work. It expires once that work has let
    // go, and if it doesn't in time the test fails here.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return cancelled.expired(); }, 10));
    // An alert left open by a test is closed, so that the next test's `visibleAlert()` doesn't
    // find it.
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
  // Turns the main run loop until `done` holds or the limit of 10 is reached, then gives the
  // screen a little virtual time. The result is from before that last step; `done` isn't asked
  // again.
  bool waitFor(const std::function<bool()>& done) {
    const bool ok = RunLoop::main().runUntil(done, 10);
    ui.advance(0.05);
    return ok;
  }
  // A task for a book file of the shelf's folder.
  std::shared_ptr<CSResourceInfor> task(const std::string& name, const std::string& text = "春江潮水连海平") {
    // The file must exist before the lines below: the fingerprint is computed from it, and
    // `file_size` throws for a missing file. The default text has seven characters of three UTF-8
    // bytes, so `resTotalSize` is 21.
    shelveBook(name, text);
    auto task = std::make_shared<CSResourceInfor>();
    task->resName = name;
    task->resCRC = fingerprintOf(name);
    task->resFilePath = BookFileManager::privateFolder() + "/" + name + "/" + name + ".epub";
    task->resFileSuffix = "epub";
    task->resTotalSize = std::filesystem::file_size(task->resFilePath);
    task->resStatus = CSResourceInfor::kWaiting;
    return task;
  }
  // Titles in the order the requests reached the service, whatever became of them: an upload that
  // stalled and was then cancelled is listed too.
  std::vector<std::string> uploadedTitles() const {
    std::vector<std::string> titles;
    for (const auto& request : service.requestsTo(kUploadRoute)) titles.push_back(request.formValue("title"));
    return titles;
  }
  // Lets animations run (virtual time) until `done`, for at most five seconds of it.
  bool settle(const std::function<bool()>& done) {
    // `done` is checked before each step, so a condition that already holds costs no time. Fifty
    // steps of 0.1 make the five seconds.
    for (int i = 0; i < 50 && !done(); ++i) ui.advance(0.1);
    return done();
  }
  std::shared_ptr<CSUploadListViewController> showList() {
    // The same controller on every call within a test. Tasks can be added to it without this push,
    // as some tests do, since the queue runs whether or not the list is on screen.
    auto list = CSUploadListViewController::sharedViewController();
    navigation->pushViewController(list, false);
    ui.advance(0.1);
    return list;
  }

  ShelfTestHome home;
  UIDriver ui;
  FakeService service;
  // The initializer reads `service.port()`, so `service` has to stay declared above this member.
  // Destruction runs the other way: the override is dropped first, then the service.
  SettingsOverride settings{
      Json{{"searchServiceDomains", {{"webDomain", "127.0.0.1:" + std::to_string(service.port())}}}}, {"images"}};
  std::shared_ptr<UINavigationController> navigation;
  NSNotificationCenter::ObserverToken token;
  std::vector<std::string> succeeded;
};

// The tests take a result of 1 as an accepted upload. Another value gives the failure message,
// still with the answer's default status.
FakeService::Answer uploadReply(int result) {
  FakeService::Answer answer;
  answer.body = jsonCompact(Json{{"result", result}, {"msg", result == 1 ? "上传成功" : "上传失败"}});
  return answer;
}

}  // namespace

// The queue.

TEST_F(CloudUploadFixture, ThreeBooksUploadInOrderOneAtATime) {
  std::atomic<int> inFlight{0}, most{0};
  service.on(kUploadRoute, [&](const FakeService::Request&) {
    most = std::max(most.load(), ++inFlight);
    FakeService::Answer answer = uploadReply(1);
    answer.delaySeconds = 0.05;  // room for a second request, were one sent alongside
    --inFlight;
    return answer;
  });
  auto list = showList();
  list->addTaskWithDataInfors({task("b1"), task("b2"), task("b3")});
  ASSERT_TRUE(waitFor([&] { return succeeded.size() == 3; }));
  // The titles show the order of sending and `succeeded` the order of completion. Both must match
  // the order in which the tasks were added.
  EXPECT_EQ(uploadedTitles(), (std::vector<std::string>{"b1", "b2", "b3"}));
  EXPECT_EQ(succeeded, (std::vector<std::string>{"b1", "b2", "b3"}));
  EXPECT_EQ(most.load(), 1);
  // The last request is b3's. Its content can be compared with the default text because the three
  // tasks were made with the same one.
  const auto sent = service.lastRequest(kUploadRoute);
  EXPECT_EQ(sent.formValue("restype"), "epub");
  ASSERT_FALSE(sent.parts.empty());
  EXPECT_EQ(sent.parts[0].name, "files");
  EXPECT_EQ(sent.parts[0].content, "春江潮水连海平");
  for (const auto& t : list->tasks()) {
    EXPECT_EQ(t->resStatus, CSResourceInfor::kUploaded);
    EXPECT_EQ(t->resUploadDate.size(), 10u);
  }
  // Stored for this user, in the order added.
  const auto stored = CloudStorgeSQLite().getAllUploadList("A");
  // The result is tested before it is dereferenced, and the size before index 2 is used below.
  ASSERT_TRUE(stored && stored->size() == 3);
  EXPECT_EQ((*stored)[2]->resName, "b3");
  EXPECT_EQ((*stored)[2]->resStatus, CSResourceInfor::kUploaded);
}

TEST_F(CloudUploadFixture, RepliesThatAreNotSuccessMarkTheTaskFailedWithTheWholeCount) {
  struct Case {
    const char* name;
    int status;
    std::string body;
  };
  // Each case fails in its own way: a result other than 1, a body that isn't JSON, an error status
  // whose body claims success, and no body at all. The third shows that the HTTP status counts
  // even when the JSON says 1.
  const std::vector<Case> cases = {{"result0", 200, R"({"result":0})"},
                                   {"notjson", 200, "<html>busy</html>"},
                                   {"status500", 500, R"({"result":1})"},
                                   {"empty", 200, ""}};
  for (const auto& c : cases) {
    // `c` is captured by value, so the handler kept by the service doesn't depend on the loop's
    // variable.
    service.on(kUploadRoute, [c](const FakeService::Request&) {
      FakeService::Answer answer;
      answer.status = c.status;
      answer.body = c.body;
      return answer;
    });
    auto t = task(c.name);
    CSUploadListViewController::sharedViewController()->addTaskWithDataInfors({t});
    // The next case's task goes into the same queue, so a failure that kept the queue occupied
    // would show up as a timeout in the case after it.
    ASSERT_TRUE(waitFor([&] { return t->resStatus == CSResourceInfor::kFailed; })) << c.name;
    EXPECT_EQ(t->resProgressSize, t->resTotalSize) << c.name;  // an answer came: the whole body went out
  }
  EXPECT_TRUE(succeeded.empty());
  // The row says so.
  auto list = showList();
  // The four tasks have all failed by now, so row 0 stands for any of them. The cast gives null if
  // the table uses another cell class.
  auto* row = dynamic_cast<CloudStorgeTableViewCell*>(list->table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Strings::contains(row->subALabel().text(), CloudStorgeTableViewCell::kFailedText));
}

TEST_F(CloudUploadFixture, APauseStartsTheNextAndARestartQueuesBehind) {
  service.on(kUploadRoute, [&](const FakeService::Request& request) {
    FakeService::Answer answer = uploadReply(1);
    // Just p1's first request hangs: it comes in with the count at 1. p2's makes it 2, so the
    // restarted p1 arrives as number 3 and is answered.
    if (request.formValue("title") == "p1" && service.requestCount(kUploadRoute) == 1) answer.stall = true;
    return answer;
  });
  auto list = showList();
  auto p1 = task("p1"), p2 = task("p2");
  list->addTaskWithDataInfors({p1, p2});
  // Waits for `kUploading`, because the button acts by the task's state: here it pauses a running
  // upload, and further down it restarts a paused one.
  ASSERT_TRUE(waitFor([&] { return p1->resStatus == CSResourceInfor::kUploading; }));
  list->didSelectedAccessoryButtonInCellAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(p1->resStatus, CSResourceInfor::kPaused);
  // p2 can finish only if the pause gave up the single upload slot, as p1's own request is never
  // answered.
  ASSERT_TRUE(waitFor([&] { return p2->resStatus == CSResourceInfor::kUploaded; }));
  EXPECT_EQ(p1->resStatus, CSResourceInfor::kPaused);  // its cancelled request says nothing
  // Restarted, it goes again and this time through.
  list->didSelectedAccessoryButtonInCellAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  // Checked with no turn of the run loop in between: the tap itself puts the task back among the
  // waiting ones.
  EXPECT_EQ(p1->resStatus, CSResourceInfor::kWaiting);
  ASSERT_TRUE(waitFor([&] { return p1->resStatus == CSResourceInfor::kUploaded; }));
  EXPECT_EQ(succeeded, (std::vector<std::string>{"p2", "p1"}));
}

TEST_F(CloudUploadFixture, ADeletedWaitingOrRunningRowNeverUploads) {
  service.on(kUploadRoute, [&](const FakeService::Request& request) {
    FakeService::Answer answer = uploadReply(1);
    // d1's answer is held back so that it is still running, and d2 and d3 still waiting, when the
    // rows are deleted.
    answer.stall = request.formValue("title") == "d1";
    return answer;
  });
  auto list = showList();
  list->addTaskWithDataInfors({task("d1"), task("d2"), task("d3")});
  // `runningTask()` may be null until the queue has picked a task, hence the check before the
  // status is read.
  ASSERT_TRUE(waitFor([&] { return list->runningTask() && list->runningTask()->resStatus == CSResourceInfor::kUploading; }));
  // The higher row goes first, so d1 keeps index 0. It also takes d2 away while it is still
  // waiting; deleting d1 first would free the queue for d2.
  list->deleteTaskAtRow(1);  // d2, waiting
  list->deleteTaskAtRow(0);  // d1, running
  ASSERT_TRUE(waitFor([&] { return succeeded.size() == 1; }));
  EXPECT_EQ(succeeded, (std::vector<std::string>{"d3"}));
  // d1 is listed because its request had reached the service before the row was deleted; it still
  // never reports success. d2 was not sent at all.
  EXPECT_EQ(uploadedTitles(), (std::vector<std::string>{"d1", "d3"}));
  ASSERT_EQ(list->tasks().size(), 1u);
  // Deleting a row also removes its stored record, so of A's three tasks one is left.
  EXPECT_EQ(CloudStorgeSQLite().getAllUploadList("A")->size(), 1u);
}

TEST_F(CloudUploadFixture, AfterAnAccountSwitchATaskStaysOutOfBsDisk) {
  std::promise<void> release;
  // A shared future can be copied, which the handler needs: a lambda holding a plain `std::future`
  // would be move-only and wouldn't fit a `std::function`.
  std::shared_future<void> released = release.get_future().share();
  service.on(kUploadRoute, [released](const FakeService::Request& request) {
    // Holds a1's answer until the account has changed. The handler waits without a limit, so
    // `release` has to be set for it to end.
    if (request.formValue("title") == "a1") released.wait();
    return uploadReply(1);
  });
  auto a1 = task("a1"), a2 = task("a2");
  CSUploadListViewController::sharedViewController()->addTaskWithDataInfors({a1, a2});
  // The request must have arrived before the login changes; otherwise the test wouldn't have an
  // upload of A's under way at the switch.
  ASSERT_TRUE(waitFor([&] { return service.requestCount(kUploadRoute) == 1; }));
  StoreTestHome::signIn("B", "100");
  release.set_value();
  // The upload already sent under A runs to its end and is marked as uploaded, though B is signed
  // in by now.
  ASSERT_TRUE(waitFor([&] { return a1->resStatus == CSResourceInfor::kUploaded; }));
  // A's waiting task does not start under B's login.
  EXPECT_EQ(CSUploadListViewController::sharedViewController()->runningTask(), nullptr);
  // B's list holds B's tasks only; A's stay stored for A.
  auto list = showList();
  EXPECT_TRUE(list->tasks().empty());
  auto b1 = task("b1");
  list->addTaskWithDataInfors({b1});
  ASSERT_TRUE(waitFor([&] { return b1->resStatus == CSResourceInfor::kUploaded; }));
  // a2 is missing here: neither the end of a1 nor B's new task set it going.
  EXPECT_EQ(uploadedTitles(), (std::vector<std::string>{"a1", "b1"}));
  // A keeps both records, the finished a1 and the waiting a2. B has just its own b1.
  EXPECT_EQ(CloudStorgeSQLite().getAllUploadList("A")->size(), 2u);
  EXPECT_EQ(CloudStorgeSQLite().getAllUploadList("B")->size(), 1u);
}

TEST(CSUploadListViewController, StoredPathsMoveToThisInstallation) {
  // Made first, because the expected paths below are built from what `AppHome` reports.
  ShelfTestHome home;
  const std::string library = AppHome::libraryPath(), documents = AppHome::documentsPath();
  struct Case {
    const char* stored;
    std::string expected;
  };
  // All up to and including the folder marker is replaced by this installation's folder:
  // "/var/mobile/Apps/OLD/library/x.pdf" loses everything before "x.pdf" and gains the current
  // Library path. The markers match in either case, and a path with neither of them gives an empty
  // string.
  const std::vector<Case> cases = {
      {"/var/mobile/Apps/OLD/Library/private_document/b/b.epub", library + "/private_document/b/b.epub"},
      {"/var/mobile/Apps/OLD/library/x.pdf", library + "/x.pdf"},
      {"/var/mobile/Apps/OLD/Documents/Library/y.pdf", library + "/y.pdf"},  // "/Library/" wins
      {"/var/mobile/Apps/OLD/DOCUMENTS/z.txt", documents + "/z.txt"},
      {"/var/mobile/Apps/OLD/tmp/z.txt", ""},
      {"", ""},
      // Nothing leads out of the folder it is moved to.
      {"/x/Library/../../../etc/passwd", ""},
      {"/x/Documents/a/../../tmp/z.txt", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CSUploadListViewController::getRealResFilePathWithPath(c.stored), c.expected) << c.stored;
}

TEST_F(CloudUploadFixture, AFailedTaskOfAnEarlierInstallationRestartsFromTheNewLibrary) {
  service.on(kUploadRoute, uploadReply(1));
  // `task` writes the real file into the present private folder. The lines below change just the
  // record, whose path has the same tail after "/Library/" and so must lead back to that file.
  auto old = task("r1");
  old->resFilePath = "/old/home/Library/private_document/r1/r1.epub";
  old->resStatus = CSResourceInfor::kFailed;
  old->resOwner = "A";
  CloudStorgeSQLite store;
  ASSERT_TRUE(store.createSqliteAndTable());
  ASSERT_TRUE(store.saveInforsOfResource({old}));
  // A copy, differing from the first record in name and path alone. Its path has neither folder
  // marker, so it can't be mapped to this installation.
  auto missing = std::make_shared<CSResourceInfor>(*old);
  missing->resName = "gone";
  missing->resFilePath = "/old/home/tmp/gone.epub";
  ASSERT_TRUE(store.saveInforsOfResource({missing}));
  // A new process reads both as paused.
  auto list = showList();
  // The rows follow the order of saving: r1 is row 0 and "gone" is row 1.
  ASSERT_EQ(list->tasks().size(), 2u);
  EXPECT_EQ(list->tasks()[0]->resStatus, CSResourceInfor::kPaused);
  list->didSelectedAccessoryButtonInCellAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
  EXPECT_EQ(list->tasks()[1]->resStatus, CSResourceInfor::kPaused);  // no file: nothing happens
  list->didSelectedAccessoryButtonInCellAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(waitFor([&] { return list->tasks()[0]->resStatus == CSResourceInfor::kUploaded; }));
  // The bytes sent are those of the file in the present folder, which shows that the stored old
  // path was mapped and not opened as it stood.
  EXPECT_EQ(service.lastRequest(kUploadRoute).parts[0].content, "春江潮水连海平");
  EXPECT_EQ(list->tasks()[0]->resTotalSize, std::string("春江潮水连海平").size());
  ui.screenshot(screenshotPath("cloud-upload-list.png"));
}

TEST_F(CloudUploadFixture, AStoredPathLeadingOutOfTheAppFoldersFailsTheTaskAndSendsNothing) {
  service.on(kUploadRoute, uploadReply(1));
  // A file that a ".." from the Library folder would reach.
  const std::string outside = AppHome::tmpPath() + "/secret.epub";
  // The file has to exist. Otherwise a request count of zero could simply mean that there was
  // nothing to read.
  std::ofstream(outside) << "not for upload";
  CloudStorgeSQLite store;
  ASSERT_TRUE(store.createSqliteAndTable());
  const std::vector<std::string> stored = {"/old/home/Library/../tmp/secret.epub",
                                           "/old/home/Documents/x/../../tmp/secret.epub",
                                           "/x/Library/../../../etc/passwd"};
  for (size_t i = 0; i < stored.size(); ++i) {
    // `task` also leaves a valid book on the shelf, so the stored path is the one thing wrong with
    // the record.
    auto escaping = task("e" + std::to_string(i));
    escaping->resFilePath = stored[i];
    escaping->resStatus = CSResourceInfor::kPaused;
    escaping->resOwner = "A";
    // Written straight to the store before the list is first shown, so the tasks come in as rows
    // of an earlier run would.
    ASSERT_TRUE(store.saveInforsOfResource({escaping}));
  }
  auto list = showList();
  ASSERT_EQ(list->tasks().size(), stored.size());
  for (size_t row = 0; row < stored.size(); ++row) {
    list->didSelectedAccessoryButtonInCellAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(row), 0));
    // The failure is set by the tap itself, with no wait. A path without any folder marker is
    // treated differently: in the test above that task stays paused.
    EXPECT_EQ(list->tasks()[row]->resStatus, CSResourceInfor::kFailed) << stored[row];
  }
  EXPECT_EQ(service.requestCount(kUploadRoute), 0u);
}

// The picker.

TEST_F(CloudUploadFixture, PickerLeavesOutKnownAndQueuedBooksAndSendsWellFormedRes) {
  // The books without a fingerprint stand first and last on purpose: leaving them out of `res`
  // must not spoil the JSON list at either end.
  shelveBook("first-empty", "");
  shelveBook("known", "已上传的书");
  shelveBook("queued", "排队的书");
  shelveBook("uploaded", "传完的书");
  shelveBook("fresh", "新书");
  shelveBook("last-empty", "");
  service.on(kPrecheckRoute, [](const FakeService::Request&) {
    FakeService::Answer answer;
    // The service names the known book by its fingerprint in upper case, so the book is left out
    // only if the comparison ignores case.
    answer.body = jsonCompact(Json{{"result", 1}, {"msg", Json::array({Json{{"crc", upper(fingerprintOf("known"))}}})}});
    return answer;
  });
  auto queued = std::make_shared<CSResourceInfor>();
  queued->resName = "书queued";
  queued->resCRC = fingerprintOf("queued");
  queued->resOwner = "A";
  // Copied for the owner; name, fingerprint and status are then set. This record stands for a
  // finished upload, which doesn't keep a book out of the picker.
  auto uploaded = std::make_shared<CSResourceInfor>(*queued);
  uploaded->resName = "书uploaded";
  uploaded->resCRC = fingerprintOf("uploaded");
  uploaded->resStatus = CSResourceInfor::kUploaded;
  CloudStorgeSQLite store;
  ASSERT_TRUE(store.createSqliteAndTable());
  ASSERT_TRUE(store.saveInforsOfResource({uploaded}));
  ASSERT_TRUE(store.updateResStatusWithInfo(*uploaded));
  // One round for each unfinished state. The queued book must stay out in all four, failed and
  // paused included.
  for (int64_t state : {CSResourceInfor::kWaiting, CSResourceInfor::kUploading, CSResourceInfor::kFailed,
                        CSResourceInfor::kPaused}) {
    queued->resStatus = state;
    ASSERT_TRUE(store.saveInforsOfResource({queued}));
    ASSERT_TRUE(store.updateResStatusWithInfo(*queued));
    std::vector<std::string> names;
    for (const auto& book : CSScanResultListViewController::offeredBooks("A")) names.push_back(book->resName);
    EXPECT_EQ(std::count(names.begin(), names.end(), "书queued"), 0) << state;
    EXPECT_EQ(std::count(names.begin(), names.end(), "书known"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "书uploaded"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "书fresh"), 1);
    // Six books are shelved: two have no fingerprint, one is known to the service and one is
    // queued, which leaves "uploaded" and "fresh".
    EXPECT_EQ(names.size(), 2u);
  }
  // `res`: the four books with fingerprints, in order, each with name, crc and size.
  const auto sent = service.lastRequest(kPrecheckRoute);
  EXPECT_EQ(sent.method, "POST");
  // The form value is still percent-encoded once the form has been parsed, so it is decoded here
  // before it is read as JSON.
  const auto res = Strings::percentDecode(sent.formValue("res"));
  ASSERT_TRUE(res);
  const auto list = parseJsonLenient(*res);
  ASSERT_TRUE(list && list->is_array()) << *res;
  // The queued book is asked about too: known, queued, uploaded and fresh make four. The upload
  // list filters the offer, not the request.
  ASSERT_EQ(list->size(), 4u);
  for (const Json& item : *list) {
    EXPECT_TRUE(item["name"].is_string() && item["crc"].is_string() && item["filesize"].is_string()) << item.dump();
  }
  EXPECT_EQ((*list)[3]["name"], "书fresh");
  // The size is sent as text and counts bytes: two characters of three UTF-8 bytes each give "6".
  EXPECT_EQ((*list)[3]["filesize"], std::to_string(std::string("新书").size()));
}

TEST_F(CloudUploadFixture, PickerWithoutFingerprintsAsksNothingAndAFailedPrecheckOnlyFiltersByTheList) {
  shelveBook("e1", "");
  EXPECT_TRUE(CSScanResultListViewController::offeredBooks("A").empty());
  // With no fingerprint to ask about, the precheck isn't sent at all.
  EXPECT_EQ(service.requestCount(kPrecheckRoute), 0u);
  shelveBook("f1", "一本书");
  // An empty body, a body that isn't JSON, a `msg` that isn't a list and a result other than 1. In
  // each case f1 is still offered, while e1 stays out for want of a fingerprint.
  for (const std::string reply : {"", "not json", R"({"result":1,"msg":"abc"})", R"({"result":0,"msg":[{"crc":"x"}]})"}) {
    service.onText(kPrecheckRoute, reply);
    EXPECT_EQ(CSScanResultListViewController::offeredBooks("A").size(), 1u) << reply;
  }
}

TEST_F(CloudUploadFixture, PickerTicksSelectAllAndHandsTheTickedBooksToTheQueue) {
  // A result of 0 filters nothing, so the three books are offered.
  service.on(kPrecheckRoute, [](const FakeService::Request&) { return FakeService::Answer{200, R"({"result":0})"}; });
  service.on(kUploadRoute, [](const FakeService::Request&) {
    FakeService::Answer answer = uploadReply(1);
    // The uploads stay unanswered, so the handed-over tasks are still unfinished while the test
    // looks at the list.
    answer.stall = true;
    return answer;
  });
  for (const char* fvid : {"k1", "k2", "k3"}) shelveBook(fvid, std::string("内容") + fvid);
  auto picker = std::make_shared<CSScanResultListViewController>();
  navigation->pushViewController(picker, false);
  ui.advance(0.1);
  // The books are loaded in the background; the count and the buttons are meaningful only once
  // `isLoading()` has gone false.
  ASSERT_TRUE(waitFor([&] { return !picker->isLoading(); }));
  ASSERT_EQ(picker->books().size(), 3u);
  ui.screenshot(screenshotPath("cloud-upload-picker.png"));

  // Confirming with nothing ticked raises an alert and leaves the picker as it is.
  ui.tap(picker->confirmButton());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), CSScanResultListViewController::kNothingTicked);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui.advance(0.5);

  ui.tap(picker->selectAllButton());
  EXPECT_TRUE(picker->selectAllButton().isSelected());
  EXPECT_EQ(picker->marks(), (std::vector<int>{1, 1, 1}));
  picker->didSelectRowAtIndexPath(picker->table(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_FALSE(picker->selectAllButton().isSelected());  // "全选" again
  // Ticking the last missing row by hand turns the select-all button on again, so its state
  // follows the marks and not just its own taps.
  picker->didSelectRowAtIndexPath(picker->table(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_TRUE(picker->selectAllButton().isSelected());
  // Leaves the marks at 1, 1, 0: k1 and k2 will be handed over and k3 stays.
  picker->didSelectRowAtIndexPath(picker->table(), NSIndexPath::indexPathForRow(2, 0));

  ui.tap(picker->confirmButton());
  ui.advance(0.5);
  // The books handed over leave the picker, and the marks shrink with them: one book, one mark,
  // not ticked.
  ASSERT_EQ(picker->books().size(), 1u);
  EXPECT_EQ(picker->books()[0]->resName, "书k3");
  EXPECT_EQ(picker->marks(), (std::vector<int>{0}));
  auto list = CSUploadListViewController::sharedViewController();
  EXPECT_EQ(navigation->topViewController(), list.get());
  ASSERT_EQ(list->tasks().size(), 2u);
  EXPECT_EQ(list->tasks()[0]->resName, "书k1");
  // The owner is filled in on the way to the queue, from the user signed in.
  EXPECT_EQ(list->tasks()[0]->resOwner, "A");
}

// The root screen.

namespace {

// The state, open and close routes share this reply shape, so one helper scripts all three.
Json diskState(const std::string& name, bool open) {
  return Json{{"result", 1}, {"msg", {{"name", name}, {"open", open}}}};
}

struct CloudRootFixture : CloudUploadFixture {
  void SetUp() override {
    CloudUploadFixture::SetUp();
    // Default answers for the two lists the root screen loads: one popular disk, and an empty disk
    // of one's own. A test that needs other files replaces the route before it opens the screen.
    service.onJson("/apis/yunfile/hotYunFileList.jspx",
                   Json{{"result", 1},
                        {"msg", {{"pageCount", 1}, {"list", Json::array({Json{{"id", 7}, {"name", "山居书屋"},
                                                                                {"description", "三十本书"}}})}}}});
    service.onJson("/apis/yunfile/iYunResourceList.jspx", Json{{"result", 1}, {"msg", {{"pageCount", 0}, {"list", Json::array()}}}});
  }
  void TearDown() override {
    // The reach source sits in shared state. Clearing it lets the next test start without one,
    // which the app treats as having no network.
    AppState::shared().setInternetReach(nullptr);
    CloudUploadFixture::TearDown();
  }
  // Uses `EXPECT_` throughout, since gtest's fatal assertions need a function returning void.
  std::shared_ptr<CloudStorgeViewController> openRoot() {
    auto root = std::make_shared<CloudStorgeViewController>();
    navigation->pushViewController(root, false);
    // Asking for the view loads the screen, and that sends the state request and the first page of
    // both lists.
    root->view();
    // The state request is out: the more button waits for it.
    EXPECT_FALSE(root->moreButton().isEnabled());
    // And both lists' first pages: an empty page of my disk that came after a tap on its
    // tab would say so (the guide, or the network alert offline) over the next screens.
    EXPECT_TRUE(waitFor([&] { return !root->isRequesting() && !root->hotList().isLoading() && !root->myList().isLoading(); }));
    EXPECT_TRUE(root->moreButton().isEnabled());
    return root;
  }
  std::string title(const CloudStorgeViewController& root) const { return root.titleBar().titleLable().text(); }
};

}  // namespace

TEST_F(CloudRootFixture, MyDisksTitleFollowsItsNameAndPublicState) {
  struct Case {
    std::string name;
    bool open;
    const char* title;
  };
  // The disk's own name becomes the title only if it is not empty and the disk is open. The first
  // and third cases break one condition each and get the default title.
  for (const auto& c : std::vector<Case>{{"", true, "我的云盘"}, {"书桌", true, "书桌"}, {"书桌", false, "我的云盘"}}) {
    service.onJson(kStateRoute, diskState(c.name, c.open));
    // The picture of my disk shows its files.
    const bool pictured = c.name == "书桌" && c.open;
    // The files must be scripted before the root opens, because its first page is requested then.
    if (pictured) {
      Json files = Json::array();
      const char* const names[][2] = {{"边城", "epub"}, {"呼兰河传", "pdf"}, {"读书笔记", "docx"}, {"旧照片", "zip"}};
      for (int i = 0; i < 4; ++i)
        files.push_back(Json{{"directory", false}, {"file", true}, {"id", 300 + i},
                             {"crc", "mine-crc" + std::to_string(i)}, {"name", names[i][0]},
                             {"suffix", names[i][1]}, {"size", std::to_string(120 * (i + 1)) + "KB"}});
      service.onJson("/apis/yunfile/iYunResourceList.jspx",
                     Json{{"result", 1}, {"msg", {{"pageCount", 1}, {"list", files}}}});
    }
    auto root = openRoot();
    EXPECT_EQ(title(*root), CloudStorgeViewController::kHotTitle);
    EXPECT_FALSE(root->searchButton().isHidden());
    EXPECT_TRUE(root->moreButton().isHidden());
    ui.tap(*root->itemButtons()[1]);
    EXPECT_EQ(root->currentPage(), 1);
    EXPECT_EQ(title(*root), c.title) << c.name << c.open;
    EXPECT_TRUE(root->searchButton().isHidden());
    EXPECT_FALSE(root->moreButton().isHidden());
    EXPECT_TRUE(root->itemButtons()[1]->isSelected());
    EXPECT_FALSE(root->itemButtons()[0]->isSelected());
    if (pictured) {
      ASSERT_TRUE(waitFor([&] { return !root->myList().isLoading() && root->myList().files().size() == 4u; }));
      ui.advance(0.5);
      ui.screenshot(screenshotPath("cloud-root-mine.png"));
      // Puts the empty page back, so that the next case doesn't open with these four files.
      service.onJson("/apis/yunfile/iYunResourceList.jspx",
                     Json{{"result", 1}, {"msg", {{"pageCount", 0}, {"list", Json::array()}}}});
    }
    navigation->popViewControllerAnimated(false);
    ui.advance(0.1);
  }
  // A failed state request leaves the record as it was.
  service.onText(kStateRoute, "not json");
  auto root = openRoot();
  // Selects the tab without a tap, which leads to the same page as item 1 of the bar.
  root->setBottomTabSelectedIndex(1);
  EXPECT_EQ(title(*root), "我的云盘");
  EXPECT_EQ(root->myCloudStorgeInfo()->csName, "");
}

TEST_F(CloudRootFixture, NamingPublishesAndTheSwitchWithdraws) {
  service.onJson(kStateRoute, diskState("", false));
  // The name holds a space on purpose: it travels in the query and has to come back out of it
  // unchanged.
  service.onJson(kOpenRoute, diskState("书 桌", true));
  service.onJson(kCloseRoute, diskState("书 桌", false));
  auto root = openRoot();
  ASSERT_TRUE(waitFor([&] { return !root->hotList().isLoading() && !root->hotList().disks().empty(); }));
  ui.advance(0.5);
  ui.screenshot(screenshotPath("cloud-root-hot.png"));
  root->setBottomTabSelectedIndex(1);
  ui.tap(root->moreButton());
  ui.advance(0.3);
  ASSERT_NE(root->moreView(), nullptr);
  ASSERT_NE(root->moreView()->superview(), nullptr);
  // The switch on asks for a name; an empty one sends nothing and resets the switch.
  root->didSelectedSwichCellInCSMoreViewWithStatus(true);
  ui.advance(0.3);
  ASSERT_NE(root->namingView(), nullptr);
  // An empty name counts as giving up: the naming view goes, no request is sent and the switch,
  // already moved by the user, returns to off.
  root->dismissCSNamingViewWithName(std::string());
  ui.advance(0.3);
  EXPECT_EQ(root->namingView()->superview(), nullptr);
  EXPECT_FALSE(root->moreView()->openSwitch().isOn());
  EXPECT_EQ(service.requestCount(kOpenRoute), 0u);
  root->didSelectedSwichCellInCSMoreViewWithStatus(true);
  root->dismissCSNamingViewWithName(std::string("书 桌"));
  ASSERT_TRUE(waitFor([&] { return !root->isRequesting(); }));
  EXPECT_EQ(service.lastRequest(kOpenRoute).queryValue("name"), "书 桌");
  EXPECT_EQ(title(*root), "书 桌");
  EXPECT_TRUE(root->moreView()->openSwitch().isOn());
  // Switching off needs no name, so the close request goes out at once and the title falls back to
  // the default.
  root->didSelectedSwichCellInCSMoreViewWithStatus(false);
  ASSERT_TRUE(waitFor([&] { return !root->isRequesting(); }));
  EXPECT_EQ(service.requestCount(kCloseRoute), 1u);
  EXPECT_EQ(title(*root), "我的云盘");
  // The more button's action hides a visible menu.
  ASSERT_TRUE(settle([&] { return root->namingView()->superview() == nullptr; }));
  root->showCSMoreView();
  EXPECT_TRUE(settle([&] { return root->moreView()->superview() == nullptr; }));
}

TEST_F(CloudRootFixture, BarSearchGuideAndTheMenusScreens) {
  service.onJson(kStateRoute, diskState("", false));
  auto root = openRoot();
  // Taken with the root already on the stack, so the checks below see just the screens pushed
  // after it.
  const size_t depth = navigation->viewControllers().size();
  // The current bar item does nothing; the bar has no Wi-Fi item.
  root->selectBarItem(10);
  EXPECT_EQ(root->currentPage(), 0);
  // Item 13 has no page, yet the selection does move: the current page becomes -1. The next call
  // goes back to item 10 for the searches.
  root->selectBarItem(13);
  EXPECT_EQ(root->currentPage(), -1);
  root->selectBarItem(10);
  // A search closed without words pushes nothing; with words, the results.
  root->showSearchView();
  ui.advance(0.3);
  root->dismissSearchViewWithSearchWords(std::nullopt, 1);
  // Both ways of having no words are tried, an absent value and an empty string.
  root->dismissSearchViewWithSearchWords(std::string(), 1);
  ui.advance(0.3);
  EXPECT_EQ(navigation->viewControllers().size(), depth);
  root->showSearchView();
  root->dismissSearchViewWithSearchWords(std::string("春江"), 2);
  ui.advance(0.5);
  ASSERT_EQ(navigation->viewControllers().size(), depth + 1);
  auto* results = dynamic_cast<CSResourceListViewController*>(navigation->topViewController());
  ASSERT_NE(results, nullptr);
  // The search field chosen in the search view is passed on to the results screen.
  EXPECT_EQ(results->csSearchField(), 2);
  navigation->popViewControllerAnimated(false);
  ui.advance(0.1);

  // The guide only on my disk; without a network the alert instead.
  root->showUserGuideForMyZeroCS();
  // Asked for on the popular page, the guide isn't even built.
  EXPECT_EQ(root->guideView(), nullptr);
  root->setBottomTabSelectedIndex(1);
  root->showUserGuideForMyZeroCS();
  // No reach source has been set in this test, and that counts as being offline.
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "亲，您的网络出错了哦");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui.advance(0.5);
  AppState::shared().setInternetReach([] { return 2; });
  root->showUserGuideForMyZeroCS();
  ui.advance(0.3);
  ASSERT_NE(root->guideView(), nullptr);
  EXPECT_NE(root->guideView()->superview(), nullptr);
  ui.tap(*root->guideView());
  ui.advance(0.3);
  EXPECT_EQ(root->guideView()->superview(), nullptr);

  // The menu's rows: the picker, then the one upload list.
  root->didSelectedUploadCellInCSMoreView();
  ui.advance(0.5);
  EXPECT_NE(dynamic_cast<CSScanResultListViewController*>(navigation->topViewController()), nullptr);
  navigation->popViewControllerAnimated(false);
  root->didSelectedUploadListCellInCSMoreView();
  ui.advance(0.5);
  // Compared by pointer: the menu must push the shared list and not a second one with a queue of
  // its own.
  EXPECT_EQ(navigation->topViewController(), CSUploadListViewController::sharedViewController().get());
}

// My empty disk's guide lies over the whole screen, the bottom bar included: a tap on
// the bar's other item only takes it away, and the next empty load brings it back.
TEST_F(CloudRootFixture, TheGuideCoversTheBarAndATapThereOnlyClosesIt) {
  service.onJson(kStateRoute, diskState("", false));
  // With a network the empty disk brings up the guide; without one the alert would appear in its
  // place.
  AppState::shared().setInternetReach([] { return 2; });
  auto root = openRoot();
  ASSERT_TRUE(waitFor([&] { return !root->myList().isLoading(); }));
  ui.tap(*root->itemButtons()[1]);
  EXPECT_EQ(root->currentPage(), 1);
  EXPECT_EQ(root->guideView(), nullptr);  // the first load came in under the popular disks
  const auto guideShown = [&] { return root->guideView() && root->guideView()->superview(); };
  // A pull on my disk; its strip lets go of the list in virtual time.
  const auto pull = [&] {
    ui.drag(root->myList(), 0, 200, 0.5);
    // Two clocks have to move together: `settle` advances virtual time for the strip, and the
    // inner `runUntil` turns the main loop for the reply. Either alone could leave the list
    // loading.
    return settle([&] {
      RunLoop::main().runUntil([&] { return !root->myList().isLoading(); }, 0.2);
      return !root->myList().isLoading();
    });
  };
  ASSERT_TRUE(pull());
  ASSERT_TRUE(settle(guideShown));
  ui.advance(0.3);  // faded in

  // The tap is aimed at the popular item, but the guide lies over it. The page therefore stays 1
  // and the guide goes.
  ui.tap(*root->itemButtons()[0]);
  ASSERT_TRUE(settle([&] { return root->guideView()->superview() == nullptr; }));
  EXPECT_EQ(root->currentPage(), 1);
  EXPECT_EQ(title(*root), "我的云盘");
  EXPECT_FALSE(root->myList().isHidden());

  // A second empty load shows the guide again, so closing it doesn't switch it off for good.
  ASSERT_TRUE(pull());
  EXPECT_TRUE(settle(guideShown));
}

TEST_F(CloudRootFixture, WifiPageStatesItsNetworkRestartsOnWifiAndRefusesCrossSiteDeletes) {
  service.onJson(kStateRoute, diskState("", false));
  auto root = openRoot();
  CloudStorgeWifiTransferView& page = root->wifiPage();
  EXPECT_EQ(page.superview(), nullptr);  // built, not shown: the bar has no item for it
  // Set before the tab is selected, because showing the page is what starts its server.
  page.setListenAddress("127.0.0.1");
  TransferNetwork::Facts facts;  // no network at all
  // The source captures `facts` by reference: assigning to `facts` below changes what the page
  // sees the next time it asks. The variable has to outlive those calls.
  page.setNetworkSource([&] { return facts; });
  root->setBottomTabSelectedIndex(2);
  ui.advance(0.1);
  EXPECT_EQ(title(*root), "WIFI传书");
  EXPECT_TRUE(root->searchButton().isHidden() && root->moreButton().isHidden());
  ASSERT_NE(page.httpServer(), nullptr);
  // The server runs even without a network. The labels and the alert speak of the connection, not
  // of the server's own state.
  EXPECT_TRUE(page.httpServer()->isRunning());
  EXPECT_EQ(page.stateLabel().text(), "WIFI服务已关闭");
  EXPECT_EQ(page.nameLabel().text(), "未连接到可用WI-FI网络");
  EXPECT_EQ(page.addressLabel().text(), "");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "启动服务失败，请检查您的wifi网络是否正常");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui.advance(0.5);

  facts = {2, "", "10.1.2.3"};  // cellular
  // The call reads the facts afresh and also updates the label, which goes from closed to faulty
  // without any notification.
  EXPECT_FALSE(page.wifiNetWorkIsAvailable());
  EXPECT_EQ(page.stateLabel().text(), "WIFI服务异常");

  // On Wi-Fi the server starts again, the address naming its port.
  facts = {1, "书房", "127.0.0.1"};
  NSNotificationCenter::defaultCenter().postNotificationName(Reachability::kReachabilityChangedNotification);
  ui.advance(0.3);
  ASSERT_TRUE(page.httpServer()->isRunning());
  // Read after the restart, as the port may differ from the first server's.
  const int port = page.httpServer()->port();
  EXPECT_EQ(page.addressLabel().text(), "http://127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(page.stateLabel().text(), "WIFI服务已开启");
  EXPECT_EQ(page.nameLabel().text(), "已连接WI-FI名称为：书房");
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  ui.screenshot(screenshotPath("cloud-wifi-page.png"));

  // Another site's page may not delete the shelf's books.
  HttpRequest remove("http://127.0.0.1:" + std::to_string(port) + "/book_delete?fvid=b1", "POST");
  // The origin's host differs from the one the request is sent to, and that is what gets the 403.
  remove.setHeader("Origin", "http://other");
  EXPECT_EQ(HttpClient::shared().send(remove).statusCode, 403);

  // A browser's upload switches to the transfer view and is announced there.
  HttpRequest upload("http://127.0.0.1:" + std::to_string(port) + "/book_upload", "POST");
  MultipartForm form;
  form.addFile("file", "春江.txt", "text/plain", std::vector<uint8_t>(20000, 'a'));
  upload.setMultipartForm(std::move(form));
  bool sent = false;
  // Sent asynchronously so that the main loop stays free to update the page while the upload
  // arrives. The callback writes to `sent` by reference, so the wait below must see it through.
  HttpClient::shared().sendAsync(upload, [&](const HttpResponse&) { sent = true; });
  ASSERT_TRUE(waitFor([&] { return sent; }));
  ASSERT_TRUE(settle([&] { return page.addressPanel().isHidden() && page.transferView().mainTitle()->text() == "春江.txt"; }));
  ui.screenshot(screenshotPath("cloud-wifi-receiving.png"));

  // Leaving the screen stops the server.
  navigation->popViewControllerAnimated(false);
  ui.advance(0.1);
  // `page` is still valid after the pop, because the local `root` keeps the controller, and with
  // it the page, alive.
  EXPECT_FALSE(page.httpServer()->isRunning());
}
