/*
 * Runs the cloud lists (a disk's files, search results, the user's own files, popular disks)
 * against a fake service on the loopback host. A test first sets the answer for a path, then opens
 * a screen or places a view, which starts loading by itself, and waits on the run loop until the
 * load ends. Pulls are made by calling the list's delegate methods directly. Where two loads could
 * overlap, HeldAnswers keeps the first answer back until the second pull has been made. The checks
 * then compare the rows, the requests the service received and the books handed to the shelf.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/cloud/screens/CSResourceListViewController.h"
#include "app/cloud/screens/CloudShelf.h"
#include "app/cloud/data/CloudStorgeApi.h"
#include "app/cloud/screens/CloudStorgeHotListView.h"
#include "app/cloud/screens/CloudStorgeMyListView.h"
#include "app/cloud/screens/CloudStorgeTableViewCell.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/records/ShelfNotifications.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIProgressView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldAnswers.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// The paths serve twice: to set an answer, and to look up the requests that were made for it.
constexpr const char* kDiskFiles = "/apis/yunfile/yunResourceList.jspx";
constexpr const char* kMyFiles = "/apis/yunfile/iYunResourceList.jspx";
constexpr const char* kHotDisks = "/apis/yunfile/hotYunFileList.jspx";
constexpr const char* kSearch = "/apis/yunfile/yunSearch.jspx";
constexpr const char* kDelete = "/apis/yunfile/iDeleteFiles.jspx";

// cloudFile() picks from these by n % 6, so the divisor has to match the length of this list.
const char* const kCloudSuffixes[] = {"epub", "pdf", "txt", "pdz", "docx", "zip"};

// Builds the record of file n, with every value derived from n: file 25 has id 125, fingerprint
// "crc25", suffix "pdf" (25 % 6 = 1) and size "35KB".
Json cloudFile(int n, const Json& changes = Json::object()) {
  Json item{{"directory", false},
            {"file", true},
            {"id", 100 + n},
            {"crc", "crc" + std::to_string(n)},
            {"path", "http://books.test/f" + std::to_string(n)},
            {"name", "文件" + std::to_string(n)},
            {"suffix", kCloudSuffixes[n % 6]},
            {"size", std::to_string(10 + n) + "KB"}};
  // Replaces fields that are already there and adds new ones, such as "from".
  item.update(changes);
  return item;
}

// The page count is independent of the records, so a test can send an empty page that still claims
// two pages. filePage(25, 25, 3) carries the ids 125 to 149.
std::string filePage(int first, int count, int pageCount, bool withSource = false) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back(withSource ? cloudFile(first + i, {{"from", "山居书屋"}}) : cloudFile(first + i));
  }
  return jsonCompact(Json{{"msg", {{"pageCount", pageCount}, {"list", list}}}});
}

// The page count is fixed at 1, so one answer is the whole list.
std::string diskPage(const Json& disks) { return jsonCompact(Json{{"msg", {{"pageCount", 1}, {"list", disks}}}}); }

// The cloud screens on a navigation stack over a bookshelf stand-in, the service a
// loopback fake on the mobile-site host; "downloadBook" is caught.
struct CloudScreenStack {
  CloudScreenStack() {
    shelf = std::make_shared<UIViewController>();
    // A request for the shelf gets this same object, which lets a test compare the top of the
    // stack with it.
    ScreenMakers::registerRequest<BookShelfRequest>(
        [this](const BookShelfRequest&) -> std::shared_ptr<UIViewController> { return shelf; });
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    navigation->pushViewController(shelf, false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    // The notification carries only a pointer to the book, so the book is copied for the checks
    // that follow later.
    token = NSNotificationCenter::defaultCenter().addObserverForName(
        ShelfNotifications::kDownloadBook, nullptr,
        [this](const NSNotification& n) { downloads.push_back(*static_cast<const book_info*>(n.object)); });
  }
  // The observer and the maker both hold this object's address and are registered globally, so
  // they must go before it does. An alert left open is closed for the same reason as any global
  // state: the next test would find it.
  ~CloudScreenStack() {
    NSNotificationCenter::defaultCenter().removeObserver(token);
    ScreenMakers::removeMaker(BookShelfRequest::kScreen);
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(1, false);
  }
  // Turns the run loop until the condition holds, or gives up after 30 and returns false. The
  // short advance afterwards lets the views catch up before they are checked.
  bool waitFor(const std::function<bool()>& done) {
    const bool ok = RunLoop::main().runUntil(done, 30);
    ui.advance(0.05);
    return ok;
  }
  // Pushes the screen and returns it once its first load has ended. The advance comes before the
  // wait because a screen that has not begun loading could look finished. EXPECT is used since
  // ASSERT works only in functions that return void.
  std::shared_ptr<CSResourceListViewController> open(const CSResourceListRequest& request) {
    auto screen = CSResourceListViewController::create(request);
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
    EXPECT_TRUE(waitFor([&] { return !screen->isLoading(); }));
    return screen;
  }
  // The files of the sample disk, their first page `firstPage`.
  std::shared_ptr<CSResourceListViewController> openSampleDisk(const std::string& firstPage);
  // A view in the window, as the cloud root screen would hold it.
  template <class View>
  std::shared_ptr<View> place(std::shared_ptr<View> view) {
    // The same steps as open(), for a view without a controller. The view type must offer
    // isLoading(). A test that holds the first answer back can't use this, as the wait would run
    // out.
    shelf->view()->addSubview(view);
    ui.advance(0.1);
    EXPECT_TRUE(waitFor([&] { return !view->isLoading(); }));
    return view;
  }

  ShelfTestHome home;
  UIDriver ui;
  FakeService service;
  // Points the site's domain at the fake service. It reads the port, so the service must be
  // declared above it.
  SettingsOverride settings{
      Json{{"searchServiceDomains", {{"webDomain", "127.0.0.1:" + std::to_string(service.port())}}}}, {"images"}};
  std::shared_ptr<UIViewController> shelf;
  std::shared_ptr<UINavigationController> navigation;
  NSNotificationCenter::ObserverToken token;
  std::vector<book_info> downloads;
};

std::shared_ptr<CloudStorgeInfor> sampleDisk() {
  auto disk = std::make_shared<CloudStorgeInfor>();
  // Above 2147483647, the largest signed 32-bit value, so an id squeezed into 32 bits would reach
  // the service as a different number.
  disk->csId = 2147483653LL;
  disk->csName = "山居书屋";
  disk->csBrief = "三十本书";
  return disk;
}

// The answer is set before the screen opens, because opening it sends the request.
std::shared_ptr<CSResourceListViewController> CloudScreenStack::openSampleDisk(const std::string& firstPage) {
  service.onText(kDiskFiles, firstPage);
  CSResourceListRequest request;
  request.csDataInfo = sampleDisk();
  return open(request);
}

// Null when the row has no cell at present or a cell of another class, so tests check it before
// use.
CloudStorgeTableViewCell* rowAt(UIMyTableView& list, int64_t row) {
  return dynamic_cast<CloudStorgeTableViewCell*>(
      list.tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
}

// Counts the calls a my-files view makes to its owner, so a test can tell a guide shown once from
// one shown again.
struct GuideRecorder : CloudStorgeMyListViewDelegate {
  int guides = 0, dismissals = 0, shelves = 0;
  void showUserGuideForMyZeroCS() override { ++guides; }
  void dismissCSGuideViewAnimated(bool) override { ++dismissals; }
  void pushShelfViewController() override { ++shelves; }
};

}  // namespace

TEST(CloudStorgeTableViewCell, IconsAndTransferTexts) {
  UIDriver ui;
  struct IconCase {
    const char* suffix;
    const char* icon;
  };
  // The suffix is matched without regard to letter case, and "doc" shares its icon with "docx". A
  // suffix without an icon, or none at all, gives an empty name.
  for (const IconCase& c : std::vector<IconCase>{{"DOCX", "cs_res_word.png"},
                                                 {"doc", "cs_res_word.png"},
                                                 {"Epub", "cs_res_epub.png"},
                                                 {"pdzx", "cs_res_pdzx.png"},
                                                 {"zip", ""},
                                                 {"", ""}}) {
    EXPECT_EQ(CloudStorgeTableViewCell::iconNameForSuffix(c.suffix), c.icon) << c.suffix;
  }
  CloudStorgeTableViewCell cell(CloudStorgeTableViewCell::kTransferCell, "t");
  auto task = std::make_shared<CSResourceInfor>();
  task->resFileSize = "5KB";
  task->resStatus = CSResourceInfor::kUploading;
  cell.bindDataInfor(task);
  // While uploading, the text is made from the transfer counts, which are still 0; the file's own
  // "5KB" is not shown.
  EXPECT_EQ(cell.subALabel().text(), "0KB/0KB");
  EXPECT_FLOAT_EQ(cell.progessView()->progress(), 0);
  EXPECT_TRUE(cell.isRefreshing());
  // The cell is not bound again: its timer reads the shared record. 2048 of 4096 bytes gives
  // "2KB/4KB" and a bar at 0.5.
  task->resTotalSize = 4096;
  task->resProgressSize = 2048;
  ui.advance(0.6);  // the refresh timer
  EXPECT_EQ(cell.subALabel().text(), "2KB/4KB");
  EXPECT_FLOAT_EQ(cell.progessView()->progress(), 0.5f);
  // The next tick shows the failure with the file's size and also stops the refreshing.
  task->resStatus = CSResourceInfor::kFailed;
  ui.advance(0.6);
  EXPECT_EQ(cell.subALabel().text(), "5KB\t\t上传出错");
  EXPECT_FLOAT_EQ(cell.progessView()->progress(), 0.5f);  // the bar stays where it stood
  EXPECT_FALSE(cell.isRefreshing());
  // A file record on a disk cell changes nothing.
  CloudStorgeTableViewCell disk(CloudStorgeTableViewCell::kDiskCell, "d");
  disk.bindDataInfor(task);
  EXPECT_EQ(disk.titleLabel().text(), "");
}

TEST(CSResourceListViewController, DiskFilesPageAndPutOnShelf) {
  CloudScreenStack s;
  // A full page, the first of two, so the list expects more.
  auto screen = s.openSampleDisk(filePage(0, 25, 2));
  ASSERT_EQ(screen->files().size(), 25u);
  EXPECT_EQ(s.service.lastRequest(kDiskFiles).queryValue("fid"), "2147483653");
  EXPECT_EQ(screen->titleBar().title(), "山居书屋");
  ASSERT_TRUE(screen->header());
  EXPECT_EQ(screen->header()->titleLabel().text(), "山居书屋");
  EXPECT_FALSE(screen->list().hasLoadAllData());
  EXPECT_EQ(screen->nextPage(), 2);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("cloud-disk-files.png")));

  // An empty page 2 keeps the 25 and asks for page 2 again.
  s.service.onText(kDiskFiles, filePage(0, 0, 2));
  screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
  ASSERT_TRUE(s.waitFor([&] { return !screen->isLoading(); }));
  EXPECT_EQ(s.service.lastRequest(kDiskFiles).queryValue("page"), "2");
  EXPECT_EQ(screen->files().size(), 25u);
  EXPECT_EQ(screen->nextPage(), 2);

  // The right button hands the file to the shelf; "去书架" returns to the shelf below.
  CloudStorgeTableViewCell* row = rowAt(screen->list(), 0);
  ASSERT_TRUE(row);
  s.ui.tap(*row->accessoryBtn());
  ASSERT_EQ(s.downloads.size(), 1u);
  // The shelf gets the file under the id that CloudShelf derives, so book and cloud file can be
  // matched later.
  EXPECT_EQ(s.downloads[0].m_fvid, CloudShelf::bookIdOf(*screen->files()[0]));
  EXPECT_TRUE(row->accessoryBtn()->isSelected());
  s.ui.tap(*row->accessoryBtn());  // a file on the shelf ignores the button
  EXPECT_EQ(s.downloads.size(), 1u);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), CloudShelf::kOnShelfMessage);
  // The alert's cancel button is the one that leads to the shelf, and its index is asked from the
  // alert.
  alert->tapButtonAtIndex(alert->cancelButtonIndex());
  s.ui.advance(0.5);
  EXPECT_EQ(s.navigation->topViewController(), s.shelf.get());
}

TEST(CSResourceListViewController, APullUpWhileAPageLoadsAsksForNothing) {
  CloudScreenStack s;
  auto screen = s.openSampleDisk(filePage(0, 25, 3));
  ASSERT_EQ(screen->files().size(), 25u);

  HeldAnswers held;
  // Page 2 is kept back until release(), so the load is sure to be running at the second pull.
  s.service.on(kDiskFiles, held.answering(FakeService::Answer{.body = filePage(25, 25, 3)}));
  screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
  // Waits for the second request, page 1 having been the first. Without this the next pull might
  // come before page 2 was on its way.
  ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount(kDiskFiles) == 2; }));
  screen->DidPullUpTriggerRefreshInTableView(screen->list().tableView());
  held.release();
  ASSERT_TRUE(s.waitFor([&] { return !screen->isLoading(); }));
  // Lets anything still queued run, so that a surplus request would be counted below.
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(s.service.requestCount(kDiskFiles), 2);
  ASSERT_EQ(screen->files().size(), 50u);
  // File 25 follows file 24, so page 2 was added after page 1, and the 50 rows show it was added
  // once.
  EXPECT_EQ(screen->files()[25]->resID, 125);
  EXPECT_EQ(screen->nextPage(), 3);
  EXPECT_FALSE(screen->list().hasLoadAllData());
}

TEST(CSResourceListViewController, SearchFilesAndDisks) {
  CloudScreenStack s;
  s.service.onText(kSearch, filePage(0, 3, 1, true));
  CSResourceListRequest request;
  request.cslistType = 1;
  request.csSearchWords = "a b&c";
  auto files = s.open(request);
  // The words hold a space and an ampersand. Sent without escaping, the ampersand would end the
  // value at "a b".
  EXPECT_EQ(s.service.lastRequest(kSearch).queryValue("sw"), "a b&c");
  EXPECT_EQ(s.service.lastRequest(kSearch).queryValue("type"), "1");
  EXPECT_EQ(files->titleBar().title(), "搜索“a b&c”");
  EXPECT_TRUE(files->list().hasLoadAllData());
  ASSERT_TRUE(rowAt(files->list(), 0));
  // A search result names the disk it comes from after its size; file 0 has 10KB.
  EXPECT_EQ(rowAt(files->list(), 0)->subALabel().text(), "10KB\t\t来自：山居书屋");
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("cloud-search-results.png")));

  s.service.onText(kSearch, diskPage(Json::array({Json{{"id", 12}, {"name", "春江阅览"}}})));
  // Set before the tap below, since the screen which the tap opens asks for the disk's files at
  // once.
  s.service.onText(kDiskFiles, filePage(0, 2, 1));
  // Field 2 searches for disks, so the results arrive in disks() instead of files().
  request.csSearchField = 2;
  request.csSearchWords = "春江";
  auto disks = s.open(request);
  ASSERT_EQ(disks->disks().size(), 1u);
  CloudStorgeTableViewCell* hit = rowAt(disks->list(), 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->titleLabel().frame().size.height, 25);  // the name stays on the first line
  s.ui.tap(*hit);
  s.ui.advance(0.5);
  auto* opened = dynamic_cast<CSResourceListViewController*>(s.navigation->topViewController());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->cslistType(), 0);
  // This screen was opened by the tap and not by open(), so the test does the waiting itself.
  ASSERT_TRUE(s.waitFor([&] { return !opened->isLoading(); }));
  EXPECT_EQ(s.service.lastRequest(kDiskFiles).queryValue("fid"), "12");
  EXPECT_EQ(opened->files().size(), 2u);
}

TEST(CSResourceListViewController, WithoutADiskShowsTheFirstPopularOne) {
  CloudScreenStack s;
  s.service.onText(kHotDisks, diskPage(Json::array({Json{{"id", 7}, {"name", "第一"}}, Json{{"id", 8}}})));
  s.service.onText(kDiskFiles, filePage(0, 1, 1));
  // An empty request names no disk. The screen then fetches the popular ones and takes the first,
  // id 7, for both its files and its title.
  auto screen = s.open(CSResourceListRequest::fromJson(Json::object()));
  EXPECT_EQ(s.service.lastRequest(kDiskFiles).queryValue("fid"), "7");
  EXPECT_EQ(screen->titleBar().title(), "第一");
  EXPECT_EQ(screen->files().size(), 1u);
}

TEST(CloudStorgeMyListView, PagesGuideShelfMarkAndDelete) {
  CloudScreenStack s;
  // A shelf book that matches file 1 in other letter case.
  book_info onShelf;
  // This is not the id CloudShelf would derive for the file, so the match has to come from the
  // name and the fingerprint.
  onShelf.m_fvid = "cloud-shelf-1";
  onShelf.m_book_name = "文件1";
  onShelf.m_file_md5 = "CRC1";
  onShelf.m_n_status = 1;
  ASSERT_TRUE(fvBookSQLite().addBookWithInfor(onShelf));

  auto guide = std::make_shared<GuideRecorder>();
  // The service fails, which leaves the list empty and makes the view ask its owner to show the
  // guide.
  s.service.onText(kMyFiles, "", 500);
  auto view = CloudStorgeMyListView::create(CGRectMake(0, 64, 320, 455));
  view->setDelegate(guide);
  s.place(view);
  EXPECT_EQ(guide->guides, 1);
  EXPECT_TRUE(view->files().empty());

  s.service.onText(kMyFiles, filePage(0, 25, 1));
  view->DidPullDownTriggerRefreshInTableView(view->list().tableView());
  ASSERT_TRUE(s.waitFor([&] { return !view->isLoading(); }));
  ASSERT_EQ(view->files().size(), 25u);
  EXPECT_TRUE(view->list().hasLoadAllData());  // 25 with one page
  // The first load that brings files takes the guide away again.
  EXPECT_EQ(guide->dismissals, 1);
  // File 1 has the fingerprint "crc1" and the book "CRC1": the mark is set in the record, and its
  // row shows the button selected.
  EXPECT_EQ(view->files()[1]->resExistFlag, CSResourceInfor::kOnShelf);
  ASSERT_TRUE(rowAt(view->list(), 1));
  EXPECT_TRUE(rowAt(view->list(), 1)->accessoryBtn()->isSelected());
  EXPECT_FALSE(rowAt(view->list(), 0)->accessoryBtn()->isSelected());
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("cloud-my-disk.png")));

  // A refused delete keeps the row.
  s.service.onJson(kDelete, Json{{"result", 0}});
  view->deleteFileAtRow(0);
  // The refusal's text replaces the working hint once the answer is back on the main thread.
  ASSERT_TRUE(s.waitFor([&] {
    // There may be no message box yet, so it is checked before its text is read.
    const auto& box = view->hint().m_messageCenterView();
    return box && box->message() == CloudStorgeApi::kNetErrorText;
  }));
  EXPECT_EQ(s.service.requestCount(kDelete), 1);
  EXPECT_EQ(view->files().size(), 25u);
  EXPECT_EQ(s.service.lastRequest(kDelete).queryValue("id"), "100");
  s.service.onJson(kDelete, Json{{"result", 1}});
  view->deleteFileAtRow(0);
  // The row leaves once the answer is back, hence the wait: 25 - 1 = 24.
  ASSERT_TRUE(s.waitFor([&] { return view->files().size() == 24u; }));

  // A finished upload reloads page 1.
  s.service.onText(kMyFiles, filePage(50, 2, 1));
  // The record is left blank, as the notification alone is enough to start the reload.
  CSResourceInfor uploaded;
  NSNotificationCenter::defaultCenter().postNotificationName(CloudStorgeMyListView::kUploadSucceeded, &uploaded);
  // The new page replaces the list: 2 rows, not 24 + 2.
  ASSERT_TRUE(s.waitFor([&] { return view->files().size() == 2u; }));
  EXPECT_EQ(s.service.lastRequest(kMyFiles).queryValue("page"), "1");
}

// Pulls while page 1 is still on its way. A pull-down is remembered and runs afterwards, so there
// are 2 requests and the rows are those of the second answer, ids 200 to 202. A pull-up adds no
// request and leaves the 25 rows from id 100.
TEST(CloudStorgeMyListView, ReloadsDuringTheFirstLoadRunOneAtATimeAndTheLatestWins) {
  struct Case {
    const char* name;
    bool pullDown;         // else a pull-up
    size_t requests;       // to the list, in all
    size_t rows;
    int64_t firstId;
  } cases[] = {
      {"pull-down: the fresh page replaces the held one", true, 2, 3, 200},
      {"pull-up: comes with the running page", false, 1, 25, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloudScreenStack s;
    HeldAnswers held;
    s.service.on(kMyFiles, held.answering(FakeService::Answer{.body = filePage(0, 25, 2)}));
    auto view = CloudStorgeMyListView::create(CGRectMake(0, 64, 320, 455));
    // Added by hand and not through place(), which would wait for a load that is being held back.
    s.shelf->view()->addSubview(view);
    ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount(kMyFiles) == 1; }));
    if (c.pullDown)
      view->DidPullDownTriggerRefreshInTableView(view->list().tableView());
    else
      view->DidPullUpTriggerRefreshInTableView(view->list().tableView());
    // The held request keeps its own answer; this one is for a request made from now on.
    s.service.onText(kMyFiles, filePage(100, 3, 1));
    held.release();
    // Both conditions are needed: between the two loads the view might look idle before the second
    // request is counted.
    ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount(kMyFiles) == c.requests && !view->isLoading(); }));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(s.service.requestCount(kMyFiles), c.requests);
    ASSERT_EQ(view->files().size(), c.rows);
    EXPECT_EQ(view->files().front()->resID, c.firstId);
    EXPECT_EQ(view->list().tableView().numberOfRowsInSection(0), static_cast<int64_t>(c.rows));
    EXPECT_FALSE(view->spinner().isAnimating());
    EXPECT_EQ(view->pages().nextPage(), 2) << "the next pull-up asks for page 2";
  }
}

// A page of popular disks `first`, `first + 1`, … of `pageCount` pages.
std::string hotPage(int first, int count, int pageCount) {
  // Here the numbers are the ids themselves, while filePage() adds 100.
  Json disks = Json::array();
  for (int i = 0; i < count; ++i) disks.push_back(Json{{"id", first + i}, {"name", "云盘" + std::to_string(first + i)}});
  return jsonCompact(Json{{"msg", {{"pageCount", pageCount}, {"list", disks}}}});
}

// The second pull comes while page 2 is held back. A second pull-up is dropped, leaving the ids 1
// to 50. A pull-down waits for page 2 to finish and then loads page 1 again, leaving only the ids
// 900 to 902.
TEST(CloudStorgeHotListView, APullWhileAPageLoadsRunsOneLoadAtATime) {
  struct Case {
    const char* name;
    bool pullDown;  // the second pull; else a second pull-up
    size_t requests;
    std::vector<int64_t> firstIds;  // of the rows, page by page
    int64_t nextPage;
  } cases[] = {
      {"pull-up twice: page 2 once, page 3 next", false, 2, {1, 26}, 3},
      {"pull-down during the pull-up: page 1 afresh, after page 2", true, 3, {900}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloudScreenStack s;
    s.service.onText(kHotDisks, hotPage(1, 25, 3));
    auto view = s.place(CloudStorgeHotListView::create(CGRectMake(0, 64, 320, 455)));
    ASSERT_EQ(view->disks().size(), 25u);

    HeldAnswers held;
    s.service.on(kHotDisks, held.answering(FakeService::Answer{.body = hotPage(26, 25, 3)}));
    view->DidPullUpTriggerRefreshInTableView(view->list().tableView());
    ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount(kHotDisks) == 2; }));
    if (c.pullDown)
      view->DidPullDownTriggerRefreshInTableView(view->list().tableView());
    else
      view->DidPullUpTriggerRefreshInTableView(view->list().tableView());
    // Meant for a third request. Only the pull-down case makes one.
    s.service.onText(kHotDisks, hotPage(900, 3, 1));
    held.release();
    // Waits for at least the expected number, so a surplus request fails the exact check below and
    // does not run into the timeout.
    ASSERT_TRUE(s.waitFor([&] { return s.service.requestCount(kHotDisks) >= c.requests && !view->isLoading(); }));
    RunLoop::main().runUntilIdle();

    EXPECT_EQ(s.service.requestCount(kHotDisks), c.requests);
    std::vector<int64_t> ids;
    for (const auto& disk : view->disks()) ids.push_back(disk->csId);
    std::vector<int64_t> expected;
    // Writes out each page's ids from its first one: 25 of them, or 3 for the page that starts at
    // 900. Comparing the whole list catches a wrong order as well as missing or doubled rows.
    for (int64_t first : c.firstIds)
      for (int64_t i = 0; i < (first == 900 ? 3 : 25); ++i) expected.push_back(first + i);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(view->list().tableView().numberOfRowsInSection(0), static_cast<int64_t>(expected.size()));
    EXPECT_EQ(view->pages().nextPage(), c.nextPage);
  }
}

TEST(CloudStorgeHotListView, DisksWithoutBriefOrCover) {
  CloudScreenStack s;
  // A disk with a brief, one without, and one with no name and a null description. All three must
  // become rows.
  Json disks = Json::array({Json{{"id", 1}, {"name", "山居书屋"}, {"description", "山水与随笔"}},
                            Json{{"id", 12}, {"name", "春江阅览"}}, Json{{"id", 13}, {"description", nullptr}}});
  s.service.onText(kHotDisks, diskPage(disks));
  auto view = CloudStorgeHotListView::create(CGRectMake(0, 64, 320, 455));
  s.place(view);
  ASSERT_EQ(view->disks().size(), 3u);
  EXPECT_TRUE(view->list().hasLoadAllData());
  CloudStorgeTableViewCell* bare = rowAt(view->list(), 1);
  ASSERT_TRUE(bare);
  // Without a brief the name takes the height of both lines here, 50, whereas a disk among search
  // results keeps 25.
  EXPECT_EQ(bare->titleLabel().frame().size.height, 50);  // centred beside the cover
  EXPECT_TRUE(bare->subALabel().isHidden());
  EXPECT_TRUE(bare->leftImageView().image());  // the default cover
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("cloud-popular-disks.png")));

  // A failed first page empties the list.
  s.service.onText(kHotDisks, "{}");
  view->DidPullDownTriggerRefreshInTableView(view->list().tableView());
  ASSERT_TRUE(s.waitFor([&] { return !view->isLoading(); }));
  EXPECT_TRUE(view->disks().empty());
}
