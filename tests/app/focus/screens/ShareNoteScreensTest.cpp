// The shared-note row, list and search view: the row's layout table at both phone
// sizes, the list's paging and merging against a fake group service, the private
// hint, the search history and results, and what the taps open and send.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/focus/data/FocusAPI.h"
#include "app/focus/screens/FocusImageRequests.h"
#include "app/focus/screens/FriendActivityListCell.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/friendcircle/screens/ShareNoteCell.h"
#include "app/friendcircle/screens/ShareNoteListViewController.h"
#include "app/friendcircle/screens/ShareNoteSearchView.h"
#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Shutdown.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace share_note_screens_test {

// The signed-in user of the tests. A record or service item whose creator is this id counts as the
// user's own, which decides its delete button and its friend mark.
constexpr const char* kShareNoteMe = "80001";

// Sets the id, creator, notebook and time and leaves title, content and pictures at their
// defaults, so a layout test adds just the part it measures. The creator 80003 differs from the
// signed-in 80001, so the record is someone else's until a test changes createrId.
std::shared_ptr<ShareNoteInfo> shareNoteRecord(const std::string& cid = "n1") {
  auto note = std::make_shared<ShareNoteInfo>();
  note->cid = cid;
  note->createrId = "80003";
  note->createrName = "周以宁";
  note->notebookName = "读史札记";
  note->updateTime = 1766000000000;
  return note;
}

// Gives n addresses that differ in their index, each with an original size of 800 by 600 in its
// query. With n = 0 the loop is skipped and the array is empty.
Json shareNotePictures(int n) {
  Json list = Json::array();
  for (int i = 0; i < n; ++i)
    list.push_back(Json{{"imgUrl", "http://127.0.0.1:9/origin/p" + std::to_string(i) + ".png?rw=800&rh=600"}});
  return list;
}

// Expected height of a text of the given number of lines, measured by the row's own function so
// that no font metrics are written into the tests. Three lines become "s\ns\ns"; a count below 1
// still measures one line.
double shareNoteLines(double size, int lines, double width) {
  std::string text = "s";
  for (int i = 1; i < lines; ++i) text += "\ns";
  return ShareNoteCell::getStringHeight(text, size, false, width);
}

// A note of the person and notebook feed, as the service lists it.
Json shareNoteItem(const std::string& cid, const std::string& creater = "80003") {
  // The title is derived from the cid, so cid "a" gives "标题a", which later tests compare and
  // search for. The praise count of 3 is the base for their numbers: it is 4 after a successful
  // praise and still 3 after a refusal.
  return Json{{"cid", cid},           {"id", cid},          {"title", "标题" + cid}, {"content", "内容"},
              {"notebookCid", "nb1"}, {"notebookId", "1"},  {"notebookName", "读史札记"},
              {"createrId", creater}, {"createrName", "周以宁"}, {"updateTime", 1766000000000.0},
              {"readPersonCount", 2}, {"praise_count", 3},  {"reply_count", 1}, {"isPraise", 0}};
}

// An item of the newest feed: a note (type 2) or a topic (type 1).
Json shareNoteFeedItem(const std::string& id, bool topic, const std::string& creater = "80003") {
  // The item's own fields sit one level down, under "topic" or "note", beside the type. The last
  // reply carries the id "r9", which the test of the opened screens expects back as orderReplyId.
  if (topic)
    return Json{{"type", 1},
                {"topic", {{"id", id}, {"circleId", "1001"}, {"circleName", "青川读书会"}, {"createrId", creater},
                           {"createrName", "周以宁"}, {"title", "话题" + id}, {"content", "讨论"},
                           {"update_time", 1766000000000.0}, {"readPersonCount", 1}, {"praise_count", 0},
                           {"reply_count", 0}, {"isPraise", 0},
                           {"lastReply", {{"replyId", "r9"}, {"name", "王雨桐"}, {"uid", "810017"},
                                          {"content", "同意"}, {"time", 1766000500000.0}}}}}};
  // A note in this feed is the same object as in the person's feed without "id", so the client has
  // to identify it by its cid.
  Json note = shareNoteItem(id, creater);
  note.erase("id");
  return Json{{"type", 2}, {"note", note}};
}

// Wraps a list in a successful reply. allCount is independent of the list's length, which lets a
// test claim 9 notes while listing one, as the private hint needs.
Json shareNotePage(Json list, Json pageCount, int64_t allCount) {
  return Json{{"result", 1}, {"msg", ""}, {"data", {{"pageCount", pageCount}, {"allCount", allCount}, {"list", list}}}};
}

// The pages of a feed by page number; a page not set answers an empty list.
class ShareNoteFeedPages {
 public:
  // The handler keeps the address of this object, so the object has to stay in place while
  // requests arrive; the mutex member already rules out copying and moving it.
  ShareNoteFeedPages(FakeService& service, const char* path) {
    service.on(path, [this](const FakeService::Request& request) {
      // std::stoll throws when the text is not a number, so each request to this path must carry a
      // numeric page.
      const int64_t page = std::stoll(request.queryValue("page"));
      // The lock covers the log and the lookup together, because the test changes and reads both
      // while the handler may be answering.
      std::lock_guard lock(mutex_);
      asked_.push_back(page);
      FakeService::Answer answer;
      answer.contentType = "application/json";
      const auto found = pages_.find(page);
      // A page that was set is sent exactly as given, with its own page count. Only the fallback
      // uses pageCount_, so the client still learns how many pages there are from a page nobody
      // set.
      answer.body = jsonCompact(found != pages_.end() ? found->second : shareNotePage(Json::array(), pageCount_, 0));
      return answer;
    });
  }
  // Takes the whole reply, not just a list, so a test can also set a refusal or a malformed body.
  // Setting a page again replaces the earlier answer.
  void set(int64_t page, Json answer) {
    std::lock_guard lock(mutex_);
    pages_[page] = std::move(answer);
  }
  // Affects the empty fallback pages alone; replies given to set() keep the count they were built
  // with.
  void setPageCount(Json count) {
    std::lock_guard lock(mutex_);
    pageCount_ = std::move(count);
  }
  // Returns a copy made under the lock, so the caller compares a list that no later request can
  // change.
  std::vector<int64_t> asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  // Forgets the log but keeps the pages, so a test can check what one particular step asks.
  void clearAsked() {
    std::lock_guard lock(mutex_);
    asked_.clear();
  }

 private:
  std::mutex mutex_;
  std::map<int64_t, Json> pages_;
  Json pageCount_ = 1;
  std::vector<int64_t> asked_;
};

class ShareNoteScreensTest : public ::testing::Test {
 protected:
  // The phone has to be known here because the driver is built from it in the initializer list,
  // before SetUp runs.
  explicit ShareNoteScreensTest(const DeviceProfile& profile = DeviceProfile::iPhone6()) : ui(profile) {}
  // Signs in first, then creates the tables the screens work on: the search words live in the
  // contacts store, and deleting a note needs its row in the note store. The recorded screens are
  // cleared so that counts start at zero for each test.
  void SetUp() override {
    StoreTestHome::signIn(kShareNoteMe, "");
    AppState::shared().setInternetReach([] { return 1; });
    RecordingScreenStub::clearRecords();
    ContactsSqlite contacts;
    contacts.createContactsSqlite();
    contacts.createSearchRecordTable();
    NoteSqlite notesStore;
    notesStore.createNoteSqlite();
    notesStore.createNoteTables();
  }
  void TearDown() override {
    // sync returns after its empty block has run, so on a serial queue the note jobs queued
    // earlier are done before the shared state beneath them is reset.
    NoteSyncManage::sharedManage().queue().sync([] {});
    AppState::shared().setInternetReach(nullptr);
    AppState::shared().resetState();
  }

  // Builds the screen from request arguments, as a caller elsewhere in the app would, and returns
  // it after its first load. A second call in one test replaces nav, while a screen the test still
  // holds lives on.
  std::shared_ptr<ShareNoteListViewController> open(const Json& arguments) {
    auto screen = ShareNoteListViewController::fromRequest(ShareNoteListRequest::fromJson(arguments));
    nav = std::make_shared<UINavigationController>();
    // A plain controller lies under the list, so a test can pop the list off the stack.
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(screen, false);
    // A fatal assertion in settle returns from settle alone. After a timeout the screen is still
    // handed back and the test goes on with the failure recorded.
    settle(*screen);
    return screen;
  }
  void settle(ShareNoteListViewController& screen) {
    // isLoading is also false before a load has begun, so the loaded view is required as well;
    // otherwise the wait could end before the first request.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen.isViewLoaded() && !screen.isLoading(); }, 30));
    ui.advance(0.1);
  }
  // Waits for the end of a search in the same way, but without the check for a loaded view,
  // because this is a view handed out by a screen that is already open.
  void settle(ShareNoteSearchView& view) {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !view.isLoading(); }, 30));
    ui.advance(0.1);
  }
  // The lists hold a variant of note record and feed model; idOf gives one id for either, so both
  // feeds are compared with the same plain strings.
  static std::vector<std::string> idsOf(const std::vector<ShareNoteItem>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(ShareNoteItems::idOf(item));
    return ids;
  }

  StoreTestHome home_;
  UIDriver ui;
  // The order of these members matters: settings reads the address of service while it is built,
  // and both page sets register their handlers on it, so service has to come before all three.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  // The two feeds have separate paths and logs. A list opened with fuid asks this one; a list
  // opened with type 2 asks the newest feed below.
  ShareNoteFeedPages notes{service, FocusAPI::kNoteActivity};
  ShareNoteFeedPages feed{service, FocusAPI::kGetNewestNote};
  std::shared_ptr<UINavigationController> nav;
};

class ShareNoteCellLayoutTest : public ShareNoteScreensTest, public ::testing::WithParamInterface<bool> {
 protected:
  // GetParam can be read in the constructor because the test framework sets the parameter before
  // it creates the fixture, and the base needs the phone at that moment.
  ShareNoteCellLayoutTest()
      : ShareNoteScreensTest(GetParam() ? DeviceProfile::iPhone6Plus() : DeviceProfile::iPhone6()) {}
};

}  // namespace share_note_screens_test

using namespace share_note_screens_test;

TEST_P(ShareNoteCellLayoutTest, HeightsAndFramesFollowTheTextsAndPictures) {
  const bool large = GetParam();
  const double W = ui.window().frame().size.width;
  // V is the width left for texts and G the gap of each phone size. With screens 375 and 414 wide,
  // V is 310 and 334.
  const double V = large ? W - 80 : W - 65, G = large ? 10 : 5;
  // The height of the praise picture is read from the image itself, so the expected row heights
  // follow the picture if it is exchanged.
  const double praised = UIImage::imageNamed(ShareNoteCell::kPraisedImage)->size().height;
  const double titleSize = large ? 17 : 16, contentSize = large ? 16 : 15;

  auto empty = shareNoteRecord();
  EXPECT_DOUBLE_EQ(ShareNoteCell::heigthForCellWithInfo(*empty, W, 0), (large ? 90 : 75) + praised) << "raised to 60|55";
  auto blank = shareNoteRecord();
  blank->title = " \n\r\n  ";
  EXPECT_DOUBLE_EQ(ShareNoteCell::heigthForCellWithInfo(*blank, W, 0), (large ? 90 : 75) + praised)
      << "a title of blank lines takes no room";

  struct TitleCase {
    const char* title;
    int lines;
  };
  // The third case has four lines but expects the height of three, which is the limit for a title.
  // The expected count is therefore not the number of lines in the text.
  for (const TitleCase c : {TitleCase{"一行", 1}, TitleCase{"一\n二", 2}, TitleCase{"一\n二\n三\n四", 3}}) {
    auto note = shareNoteRecord();
    note->title = c.title;
    const auto frames = ShareNoteCell::layout(*note, W);
    // A title on one line is expected to have the height of a single unwrapped line, measured at a
    // width of 10000 so that no wrapping can enter. Longer titles are measured at the text width
    // V.
    const double expected = c.lines == 1 ? ShareNoteCell::getStringHeight("string", titleSize, false, 10000)
                                         : shareNoteLines(titleSize, c.lines, V);
    EXPECT_DOUBLE_EQ(frames.title.size.height, expected) << c.title;
  }
  struct ContentCase {
    const char* title;
    const char* content;
    double height;
  };
  // Seven lines are cut to five under a title and to six without one, and a cut text gets the gap
  // G on top. Four lines fit, so that case expects their plain height with nothing added.
  const std::vector<ContentCase> contents = {
      {"题", "1\n2\n3\n4\n5\n6\n7", shareNoteLines(contentSize, 5, V) + G},
      {"", "1\n2\n3\n4\n5\n6\n7", shareNoteLines(contentSize, 6, V) + G},
      {"题", "1\n2\n3\n4", shareNoteLines(contentSize, 4, V)},
  };
  for (const ContentCase& c : contents) {
    auto note = shareNoteRecord();
    note->title = c.title;
    note->content = c.content;
    EXPECT_DOUBLE_EQ(ShareNoteCell::layout(*note, W).content.size.height, c.height) << c.title << "|" << c.content;
  }

  auto pictured = shareNoteRecord();
  // One picture more than a row shows: four are given and three thumbnails expected.
  pictured->imgs = shareNotePictures(4);
  const auto frames = ShareNoteCell::layout(*pictured, W);
  EXPECT_EQ(frames.thumbnails.size(), 3u);
  // The widths agree with three thumbnails of 74 and two gaps: 3 * 74 + 2 * 5 = 232 on the small
  // phone and 3 * 74 + 2 * 10 = 242 on the large one.
  EXPECT_DOUBLE_EQ(frames.pictures.size.width, large ? 242 : 232);

  auto longName = shareNoteRecord();
  longName->createrName = "一个名字非常非常非常长的作者";
  // 70 is the limit for the name's width; a longer name may not push the notebook further along
  // the line.
  EXPECT_DOUBLE_EQ(ShareNoteCell::layout(*longName, W).name.size.width, 70);
  auto noNotebook = shareNoteRecord();
  noNotebook->notebookName = "";
  EXPECT_FALSE(ShareNoteCell::layout(*noNotebook, W).notebookShown);
  EXPECT_TRUE(ShareNoteCell::layout(*shareNoteRecord(), W).notebookShown);

  // The row's own frames are the class's.
  auto cell = ShareNoteCell::create("shareNoteCell");
  // The row gets the height the layout computed before it is filled, and is then compared with
  // that same layout. This catches a row whose views are placed by other rules than the ones the
  // table's heights come from.
  cell->setFrame(CGRectMake(0, 0, W, frames.height));
  cell->configureCell(pictured, W, 0);
  EXPECT_EQ(cell->thumbnails().size(), 3u);
  EXPECT_EQ(cell->picturesView().frame().size.width, frames.pictures.size.width);
}

// Bool yields false and then true, so the suite runs once on the iPhone 6 and once on the iPhone 6
// Plus.
INSTANTIATE_TEST_SUITE_P(BothPhones, ShareNoteCellLayoutTest, ::testing::Bool());

TEST_F(ShareNoteScreensTest, RowTextsCountsAndFlags) {
  struct Count {
    int64_t number;
    const char* text;
  };
  // The limit is exclusive: 10000 is still written out, 10001 is divided by 10000 and shown with
  // two decimals. So 1.0001 becomes 1.00 and 12.3456 is rounded to 12.35.
  for (const Count c : {Count{0, "0"}, Count{10000, "10000"}, Count{10001, "1.00万"}, Count{123456, "12.35万"}})
    EXPECT_EQ(ShareNoteCell::FormattingNumber(c.number), c.text);
  // Each line loses the blanks and carriage returns at its ends, and lines left empty are dropped.
  // Of the four lines here "a" and "b" remain, joined by one line break.
  EXPECT_EQ(ShareNoteCell::getStirngWithString("  a \r\n\n \n b\r "), "a\nb");
  EXPECT_EQ(ShareNoteCell::getStirngWithString(" \n "), "");

  const double W = ui.window().frame().size.width;
  struct Flags {
    const char* name;
    bool topic;
    std::string creater;
    int64_t reads;
    bool readShown, deleteShown;
  };
  // The three cases separate the two conditions: the read count belongs to notes, whoever wrote
  // them, and the delete button to notes of the user. An own topic shows neither, although its
  // creator matches.
  for (const Flags& f : {Flags{"someone's note", false, "80003", 0, true, false},
                         Flags{"own note", false, kShareNoteMe, 4, true, true},
                         Flags{"own topic", true, kShareNoteMe, 4, false, false}}) {
    auto note = shareNoteRecord();
    note->isTopic = f.topic;
    note->createrId = f.creater;
    note->readCount = f.reads;
    note->praiseCount = 10001;
    note->isPraise = true;
    auto cell = ShareNoteCell::create("shareNoteCell");
    cell->configureCell(note, W, 0);
    EXPECT_EQ(!cell->readCountLab().isHidden(), f.readShown) << f.name;
    EXPECT_EQ(!cell->deleteBtn().isHidden(), f.deleteShown) << f.name;
    // The text is checked for the topic too, whose label is hidden: the row fills the label in
    // either case and decides its visibility separately.
    EXPECT_EQ(cell->readCountLab().text(), "阅读:" + std::to_string(f.reads)) << f.name;
    // A note nobody has read shows its count in grey; from one read on it is blue.
    const UIColor expected = f.reads < 1 ? UIColor::colorWithRGB255(174, 174, 174) : UIColor::colorWithRGB255(0, 102, 204);
    EXPECT_TRUE(cell->readCountLab().textColor() == expected) << f.name;
    EXPECT_EQ(cell->praiseLabel().text(), "1.00万");
    EXPECT_EQ(cell->notebookIcon().image(), UIImage::imageNamed(f.topic ? ShareNoteCell::kTopicIcon : ShareNoteCell::kNoteIcon));
  }
}

TEST_F(ShareNoteScreensTest, AReusedRowCancelsItsPicturesAndHidesTheOldThumbnails) {
  const double W = ui.window().frame().size.width;
  auto note = shareNoteRecord();
  note->imgs = shareNotePictures(2);
  auto cell = ShareNoteCell::create("shareNoteCell");
  ui.window().addSubview(cell);
  cell->configureCell(note, W, 0);
  EXPECT_GT(cell->requests().count(), 0u) << "thumbnails and avatar asked";
  ASSERT_EQ(cell->thumbnails().size(), 2u);
  // Taken before the reuse, because the row's own list is empty after the next configuration and
  // the old view could not be reached through it.
  auto old = cell->thumbnails()[0];
  EXPECT_NE(old->viewWithTag(FocusImageRequests::kPlaceholderTag), nullptr) << "loading mark";
  // An origin of 26 in a thumbnail 74 wide leaves 26 on the other side as well, which makes the
  // mark 22 wide.
  EXPECT_DOUBLE_EQ(old->viewWithTag(FocusImageRequests::kPlaceholderTag)->frame().origin.x, 26) << "centred in 74";
  // Reuse has two effects that must come before the next record is set: the requests are given up,
  // so that an old picture can't land in a new row, and the old thumbnails are hidden.
  cell->prepareForReuse();
  EXPECT_EQ(cell->requests().count(), 0u) << "a late answer finds its request detached";
  EXPECT_TRUE(old->isHidden());
  // The second record has no pictures. Both the list of thumbnails and the container must be
  // empty, or views of the first record would stay in the row.
  cell->configureCell(shareNoteRecord("n2"), W, 0);
  EXPECT_TRUE(cell->thumbnails().empty());
  EXPECT_TRUE(cell->picturesView().subviews().empty());
}

TEST_F(ShareNoteScreensTest, RowTapsReachTheBlocksAndTheDelegate) {
  // The delegate methods and the blocks set below write into the same list, so one comparison
  // covers who was called, with which ids and in what order.
  struct Events : ShareNoteCellDelegate {
    void didSelectedReadCountWithNoteCid(const std::string& cid, const std::string& creater) override {
      heard.push_back("readers " + cid + " " + creater);
    }
    void didDeleteNoteWithNoteCid(const std::string& cid) override { heard.push_back("delete " + cid); }
    std::vector<std::string> heard;
  };
  auto events = std::make_shared<Events>();
  const double W = ui.window().frame().size.width;
  auto note = shareNoteRecord();
  // The user's own note is needed here, since the delete button is hidden on other people's notes
  // and could not be tapped.
  note->createrId = kShareNoteMe;
  note->readCount = 3;
  auto cell = ShareNoteCell::create("shareNoteCell");
  // The frame uses the height computed for this note, so the buttons in the lower part lie inside
  // the row and can receive a tap.
  cell->setFrame(CGRectMake(0, 20, W, ShareNoteCell::heigthForCellWithInfo(*note, W, 0)));
  ui.window().addSubview(cell);
  cell->setDelegate(events);
  cell->configureCell(note, W, 0);
  cell->ownerBtnActionBlock = [&] { events->heard.push_back("owner"); };
  cell->notebooknameBtnActionBlock = [&] { events->heard.push_back("notebook"); };
  cell->praiseBtnActionBlock = [&] { events->heard.push_back("praise"); };
  cell->replyBtnActionBlock = [&] { events->heard.push_back("reply"); };
  // Taps go to where a view lies, so the frames have to be final before the first one.
  cell->layoutIfNeeded();
  // Seven taps in a fixed order. The header and the name lead to the same block, which is why
  // "owner" is expected twice; the last two arrive through the delegate and carry the note's id.
  for (UIView* view : std::initializer_list<UIView*>{&cell->headerView(), &cell->nameLabel(), &cell->notebookView(),
                                                     &cell->praiseBtn(), &cell->replyBtn(), &cell->readCountLab(),
                                                     &cell->deleteBtn()})
    ui.tap(*view);
  EXPECT_EQ(events->heard, (std::vector<std::string>{"owner", "owner", "notebook", "praise", "reply",
                                                     "readers n1 80001", "delete n1"}));
}

TEST_F(ShareNoteScreensTest, PagingSkipsEmptyPagesKeepsFirstCopiesAndEndsWithTheFooter) {
  // One call to open has to get past two empty pages by itself: it asks 1 and 2, finds nothing,
  // and stops at 3, the first page with items.
  notes.setPageCount(3);
  notes.set(1, shareNotePage(Json::array(), 3, 3));
  notes.set(2, shareNotePage(Json::array(), 3, 3));
  notes.set(3, shareNotePage(Json::array({shareNoteItem("a"), shareNoteItem("a"), shareNoteItem("b")}), 3, 3));
  auto screen = open({{"fuid", "80003"}, {"toolbarTitle", "周以宁的共享笔记"}});
  EXPECT_EQ(notes.asked(), (std::vector<int64_t>{1, 2, 3})) << "empty pages skipped";
  // Duplicates are looked for between a new page and the items already listed, not inside one
  // page, so the repeated "a" of page 3 stays.
  EXPECT_EQ(idsOf(screen->items()), (std::vector<std::string>{"a", "a", "b"})) << "equal items in one page stay";
  EXPECT_EQ(screen->titleBar()->title(), "周以宁的共享笔记");
  EXPECT_EQ(service.lastRequest(FocusAPI::kNoteActivity).queryValue("fuid"), "80003");
  EXPECT_EQ(service.lastRequest(FocusAPI::kNoteActivity).queryValue("contSize"), "150");
  EXPECT_FALSE(screen->table().pullUpRefreshEnabled());

  // A pull-up after the last page loads nothing and shows the footer.
  notes.clearAsked();
  // Called directly as the table would call it. The log was emptied just before, so a single
  // further request would show.
  screen->DidPullUpTriggerRefreshInTableView(screen->table().tableView());
  ui.advance(0.2);
  EXPECT_TRUE(notes.asked().empty());
  EXPECT_TRUE(screen->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(screen->table().tableView()));
  ASSERT_NE(screen->footerView(), nullptr);
  EXPECT_NE(ui.findView(ShareNoteListViewController::kEndText), nullptr);

  // From page 1 again: a page 2 repeating an item adds only the new one; 0 pages count as 1.
  notes.set(1, shareNotePage(Json::array({shareNoteItem("a"), shareNoteItem("c")}), 2, 3));
  notes.set(2, shareNotePage(Json::array({shareNoteItem("c"), shareNoteItem("d")}), 0, 3));
  // true starts again from page 1 and replaces the items; false, used next, loads the following
  // page and appends to them.
  screen->getShareNote(true);
  settle(*screen);
  screen->getShareNote(false);
  settle(*screen);
  EXPECT_EQ(idsOf(screen->items()), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(screen->totalPage(), 1) << "totalPage 0 counts as 1";

  // A refusal keeps the items and shows the service's text.
  notes.set(1, Json{{"result", 0}, {"errorMsg", "该笔记本未共享，不能查看"}});
  screen->getShareNote(true);
  settle(*screen);
  EXPECT_EQ(idsOf(screen->items()), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(screen->hintBox().message(), "该笔记本未共享，不能查看");

  // A change of user empties the list and loads page 1.
  notes.set(1, shareNotePage(Json::array({shareNoteItem("z")}), 1, 1));
  notes.clearAsked();
  NSNotificationCenter::defaultCenter().postNotificationName(ShareNoteListViewController::kUserDidChanged);
  // Accepts either state, since the notification may leave the list already emptied or still
  // waiting for its answer. The firm checks follow after the load.
  EXPECT_TRUE(screen->items().empty() || screen->isLoading());
  settle(*screen);
  // Only page 1 may be asked: the list must not go on from the page the previous user had reached.
  EXPECT_EQ(notes.asked(), (std::vector<int64_t>{1}));
  EXPECT_EQ(idsOf(screen->items()), (std::vector<std::string>{"z"}));
}

TEST_F(ShareNoteScreensTest, BadRepliesEmptyOrFailTheLoad) {
  // The reply is valid JSON but an array where an object is expected. The load has to end with an
  // empty list and no prompt instead of failing on the missing fields.
  notes.set(1, Json::array({1, 2}));
  auto screen = open({{"fuid", "80003"}});
  EXPECT_TRUE(screen->items().empty());
  EXPECT_TRUE(screen->promptView().isHidden()) << "no message";
  // A reply without a list is an empty page; a refusal fails the load and keeps the page.
  notes.set(1, Json{{"result", 0}, {"errorMsg", "服务暂停"}});
  screen->getShareNote(true);
  settle(*screen);
  EXPECT_TRUE(screen->items().empty());
  EXPECT_EQ(screen->hintBox().message(), "服务暂停");
  // A failed load of page 1 must not move the counter, or the next pull-up would ask for the wrong
  // page.
  EXPECT_EQ(screen->currentPage(), 1) << "the page counter stays";
  // An empty first page with a text shows it in the prompt, "我的好友" tappable.
  notes.set(1, Json{{"result", 1}, {"msg", "还没有好友共享笔记"},
                    {"data", {{"pageCount", 1}, {"allCount", 0}, {"list", Json::array()}}}});
  screen->getShareNote(true);
  settle(*screen);
  EXPECT_FALSE(screen->promptView().isHidden());
  EXPECT_EQ(screen->promptView().promptLab().text(), "还没有好友共享笔记");
  // Runs the action behind the prompt's tappable words directly. It opens the friends screen with
  // isFriendFollow set, which the recorded arguments show.
  screen->promptView().promptBtnAction();
  ui.advance(0.5);
  ASSERT_EQ(screenStubsNamed("FriendsViewController").size(), 1u);
  EXPECT_EQ(screenStubsNamed("FriendsViewController")[0].arguments["isFriendFollow"], true);
}

TEST_F(ShareNoteScreensTest, ThePrivateHintShowsOnceWithTheHiddenCount) {
  // The number in the hint is all minus listed: 12 - 9 = 3. With 9 and 9 nothing is hidden and a
  // null text stands for no hint at all. The sex chooses the pronoun, 1 for 他 and 0 for 她.
  struct Case {
    int64_t all, listed;
    int64_t sex;
    const char* text;
  };
  for (const Case c : {Case{12, 9, 1, "    其中有3条为他的私有笔记，您不能看到哦"},
                       Case{12, 9, 0, "    其中有3条为她的私有笔记，您不能看到哦"}, Case{9, 9, 1, nullptr}}) {
    // The listed count travels as the reply's allCount, while the full count comes with the
    // screen's arguments, so the hint can't be made before the first page has arrived.
    notes.set(1, shareNotePage(Json::array({shareNoteItem("a")}), 1, c.listed));
    auto screen = open({{"fuid", "80003"}, {"isMyNote", true}, {"notePrivatyData", c.all}, {"sexInteger", c.sex},
                        {"toolbarTitle", "她的共享笔记"}});
    if (!c.text) {
      EXPECT_EQ(screen->privateHint(), nullptr);
      continue;
    }
    ASSERT_NE(screen->privateHint(), nullptr);
    EXPECT_EQ(screen->privateHint()->text(), c.text);
    const NSAttributedString shown = screen->privateHint()->attributedText();
    const auto& runs = shown.runs();
    // The hidden count is the single digit 3, so its coloured run has length 1. A colour over the
    // whole sentence would be one longer run and would not pass.
    const bool red = std::any_of(runs.begin(), runs.end(), [](const auto& run) {
      return run.range.length == 1 && run.attributes.count(NSForegroundColorAttributeName) > 0;
    });
    EXPECT_TRUE(red) << "the count is coloured";
    // Taken in the first case alone: the second has sex 0, and the third has left the loop by
    // continue.
    if (c.sex == 1) ui.screenshot(screenshotPath("shared-notes-person.png", "qm-shared-notes-shots"));
    // The address is compared after a reload, which shows that the same label is kept and no
    // second one is made.
    UILabel* first = screen->privateHint();
    screen->getShareNote(true);
    settle(*screen);
    EXPECT_EQ(screen->privateHint(), first) << "never shown again";
    // The hint goes away by itself; after 6.5 seconds it must be hidden, though the label still
    // exists.
    ui.advance(6.5);
    EXPECT_TRUE(screen->privateHint()->isHidden());
  }
}

TEST_F(ShareNoteScreensTest, SearchWordsKeepTheNewestTenAndTheSearchSkipsBlanksAndComposing) {
  // The note "a" is on both pages, as happens when the feed shifts between two loads. The search
  // has to show it once and add "b".
  notes.set(1, shareNotePage(Json::array({shareNoteItem("a")}), 2, 2));
  notes.set(2, shareNotePage(Json::array({shareNoteItem("a"), shareNoteItem("b")}), 2, 2));
  auto screen = open({{"fuid", "80003"}, {"showSearchBar", true}});
  ASSERT_NE(screen->searchHeader(), nullptr);
  screen->searchBtnAction();
  ShareNoteSearchView* view = screen->searchView();
  ASSERT_NE(view, nullptr);
  ui.advance(0.5);
  ASSERT_NE(ui.findView(ShareNoteSearchView::kNoRecordsText), nullptr);
  EXPECT_FALSE(ui.findView(ShareNoteSearchView::kNoRecordsText)->isHidden());

  // Blanks: the alert, nothing searched or saved.
  notes.clearAsked();
  view->searchField().setText("   ");
  view->textFieldShouldReturn(view->searchField());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), ShareNoteSearchView::kInvalidWordText);
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ui.advance(0.5);
  // Composing: no search until the text is committed.
  view->searchField().setMarkedText("bian");
  view->textFieldChanged();
  ui.advance(0.2);
  EXPECT_TRUE(notes.asked().empty());
  // Committing the text may start a search, so the view is given time to finish before the next
  // word is typed.
  view->searchField().unmarkText();
  settle(*view);

  // The word searched: both pages, the note of both pages once, highlighted.
  view->searchField().setText("标题");
  view->textFieldShouldReturn(view->searchField());
  settle(*view);
  // false asks for the next page of the same word. The view's list then holds both pages, merged
  // by id like the main list.
  view->getDataWithPage(false, "标题");
  settle(*view);
  EXPECT_EQ(service.lastRequest(FocusAPI::kNoteActivity).queryValue("kw"), "标题");
  EXPECT_EQ(idsOf(view->searchDataSource()), (std::vector<std::string>{"a", "b"}));
  const auto first = std::get<std::shared_ptr<ShareNoteInfo>>(view->searchDataSource()[0]);
  // The marked title exists in the search results as an attributed text beside the plain title.
  ASSERT_TRUE(first->attributedTitle);
  ui.screenshot(screenshotPath("shared-notes-search-results.png", "qm-shared-notes-shots"));

  // Eleven words keep the newest ten; a repeat moves to the front; the newest is not written again.
  for (int i = 1; i <= 11; ++i) view->saveSearchRecordWithWords("词" + std::to_string(i));
  view->saveSearchRecordWithWords("词5");
  view->saveSearchRecordWithWords("词5");
  // The words are read back from the store, so the checks below see what was written and not just
  // what the view held.
  view->getLocalSearchHistory();
  ASSERT_EQ(view->recentWords().size(), 10u);
  EXPECT_EQ(view->recentWords().front(), "词5");
  EXPECT_EQ(view->recentWords()[1], "词11");
  EXPECT_EQ(std::count(view->recentWords().begin(), view->recentWords().end(), "词1"), 0);
  view->reloadSearchRecordView();
  view->hideResultTable();
  ui.advance(0.5);
  ui.screenshot(screenshotPath("shared-notes-search-words.png", "qm-shared-notes-shots"));
  view->deleteAllRecord();
  EXPECT_TRUE(view->recentWords().empty());
  ASSERT_NE(ui.findView(ShareNoteSearchView::kNoRecordsText), nullptr);
  EXPECT_FALSE(ui.findView(ShareNoteSearchView::kNoRecordsText)->isHidden());
  // The view's list and the stored words are cleared separately in effect, so the store is asked
  // too, under the channel type and user the words belong to.
  EXPECT_TRUE(ContactsSqlite().getSearchRecordWithChannelType(8, kShareNoteMe).empty());

  // The back button hands over; the list takes touches again.
  ui.tap(view->backButton());
  ui.advance(0.5);
  // The list lets go of the search view after the back button, so view must not be used from here
  // on.
  EXPECT_EQ(screen->searchView(), nullptr);
  EXPECT_TRUE(screen->table().isUserInteractionEnabled());
}

TEST_F(ShareNoteScreensTest, PraiseSendsOneRequestAtATimeAndShowsARefusal) {
  notes.set(1, shareNotePage(Json::array({shareNoteItem("a"), shareNoteItem("b")}), 1, 2));
  // The half-second delay keeps the first praise open while the next two taps come in. With an
  // immediate answer they might count as new requests.
  FakeService::Answer held;
  held.delaySeconds = 0.5;
  held.contentType = "application/json";
  held.body = R"({"result":1,"msg":"点赞成功"})";
  service.on(NoteApi::kAddCommonPraise, held);
  auto screen = open({{"fuid", "80003"}});
  std::vector<std::string> told;
  screen->refreshPraiseCount = [&](const ShareNotePraiseModel& model) {
    told.push_back(std::get<std::shared_ptr<ShareNoteInfo>>(model)->cid);
  };
  // These pointers share the records with the list, so the changes made by a praise can be read
  // here without fetching the items again.
  const auto a = std::get<std::shared_ptr<ShareNoteInfo>>(screen->items()[0]);
  const auto b = std::get<std::shared_ptr<ShareNoteInfo>>(screen->items()[1]);
  screen->rows().cellOfPraiseBtnAction(a);
  screen->rows().cellOfPraiseBtnAction(a);
  // The lock is held for the whole list and not per note, so a tap on "b" is dropped while the
  // praise of "a" is under way.
  screen->rows().cellOfPraiseBtnAction(b);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->rows().isPraising(); }, 30));
  EXPECT_EQ(service.requestCount(NoteApi::kAddCommonPraise), 1u) << "the second tap, also on another note, is ignored";
  EXPECT_EQ(service.lastRequest(NoteApi::kAddCommonPraise).queryValue("relationId"), "a");
  EXPECT_TRUE(a->isPraise);
  // The count goes from the 3 of the service item to 4 once the service has accepted, and the
  // block hears of it once.
  EXPECT_EQ(a->praiseCount, 4);
  EXPECT_EQ(told, (std::vector<std::string>{"a"}));

  // Replaces the delayed answer with a refusal. The note must keep its count of 3 and stay
  // unpraised, and the service's text is shown.
  service.onJson(NoteApi::kAddCommonPraise, Json{{"result", 0}, {"errorMsg", "该笔记未共享，不能点赞"}});
  screen->rows().cellOfPraiseBtnAction(b);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->rows().isPraising(); }, 30));
  EXPECT_FALSE(b->isPraise);
  EXPECT_EQ(b->praiseCount, 3);
  EXPECT_EQ(screen->hintBox().message(), "该笔记未共享，不能点赞");
}

TEST_F(ShareNoteScreensTest, TapsOpenTheirScreens) {
  // A topic and a note in one reply; the items come back as feed models, unlike the note records
  // of a person's list.
  feed.set(1, shareNotePage(Json::array({shareNoteFeedItem("t1", true), shareNoteFeedItem("n1", false)}), 1, 2));
  auto screen = open({{"type", 2}, {"selectType", 1}});
  // The filter is translated on its way to the service: selectType 1 is sent as type 4.
  EXPECT_EQ(service.lastRequest(FocusAPI::kGetNewestNote).queryValue("type"), "4") << "groups filter";
  ASSERT_EQ(screen->items().size(), 2u);
  const auto topic = std::get<std::shared_ptr<FriendActivityViewModel>>(screen->items()[0]);
  const auto note = std::get<std::shared_ptr<FriendActivityViewModel>>(screen->items()[1]);
  EXPECT_TRUE(note->isMyFriend == false && topic->isTopic);

  auto record = shareNoteRecord("c1");
  record->isTopic = true;
  // For a topic record the notebook id holds the id of the group, so it is expected below as
  // groupID and groupId.
  record->notebookCid = "1001";
  struct Case {
    const char* name;
    std::function<void()> tap;
    const char* screen;
    std::vector<std::pair<const char*, Json>> arguments;
  };
  // Each case runs one tap method and names the screen it must open. The arguments are the ones
  // that matter for that path, not the full set, so a new argument doesn't break the table.
  const std::vector<Case> cases = {
      {"a topic record's reply", [&] { screen->rows().cellOfReplyBtnAction(record); }, "TopicReplyListViewController",
       {{"toolbarTitle", "小组笔记"}, {"topicId", "c1"}, {"groupID", "1001"}}},
      {"a note record's reply", [&] { screen->rows().cellOfReplyBtnAction(shareNoteRecord("c2")); }, "NoteReplyViewController",
       {{"toolbarTitle", "共享笔记"}, {"noteCid", "c2"}}},
      {"a topic's last reply", [&] { screen->rows().didSelectedReplyAreaWithInfo(topic); }, "TopicReplyListViewController",
       {{"orderReplyId", "r9"}, {"orderReplyFloor", "-100"}, {"showOrderReply", true}, {"isReply", true}}},
      {"a note's reply count", [&] { screen->rows().didSelectedReplyCountViewWithInfo(note); }, "NoteReplyViewController",
       {{"noteCid", "n1"}, {"isFromNewNoteAndTopic", true}}},
      {"a topic record's notebook", [&] { screen->rows().cellOfNotebooknameBtnAction(record); }, "EnterSectionViewController",
       {{"groupId", "1001"}}},
      {"a note's readers", [&] { screen->rows().didSelectedReaderCountLabelWithInfo(note); }, "NotePraiseListViewController",
       {{"toShowNoteReadMemberList", true}, {"noteCid", "n1"}, {"toolbarTitle", "阅读详情"}}},
      {"a forwarded app", [&] { screen->rows().cellOfTransmitContentWithQuote(Json{{"appUrl", "http://127.0.0.1:9/app"}, {"name", "应用"}}, 16); },
       "WebAppViewController", {{"link", "http://127.0.0.1:9/app"}, {"title", "应用"}}},
  };
  for (const Case& c : cases) {
    // Cleared before each tap because several cases open the same screen, and the check below
    // expects exactly one.
    RecordingScreenStub::clearRecords();
    c.tap();
    const auto made = screenStubsNamed(c.screen);
    ASSERT_EQ(made.size(), 1u) << c.name;
    for (const auto& [key, value] : c.arguments) EXPECT_EQ(made[0].arguments[key], value) << c.name << " " << key;
  }
  // Nothing for a special topic of category 2 or an attachment of type 5.
  RecordingScreenStub::clearRecords();
  screen->rows().cellOfTransmitContentWithQuote(Json{{"category", 2}}, 3);
  screen->rows().cellOfTransmitContentWithQuote(Json{{"id", "x"}}, 5);
  EXPECT_TRUE(RecordingScreenStub::madeStubs().empty());

  // A 25-character notebook opens its list titled with 20 characters and "...".
  const std::string name25 = "一二三四五六七八九十一二三四五六七八九十一二三四五";
  // The limit counts characters, not bytes: each of these takes three bytes in UTF-8, and cutting
  // at byte 20 would split one. The first twenty stay, followed by the dots and the author in
  // brackets.
  EXPECT_EQ(ShareNoteListViewController::notebookTitle(name25, "周以宁", 20), "一二三四五六七八九十一二三四五六七八九十...(周以宁)");
}

TEST_F(ShareNoteScreensTest, DeletingOwnNoteFromTheSearchAsksThenUploads) {
  // The user's note in the local store, listed by the search only.
  NoteInfo local;
  // The id matches the item the search will list. The deletion looks for the note in the local
  // store, so without this row there would be nothing to mark.
  local.noteCid = "own-1";
  local.noteId = "91";
  local.title = "边城";
  local.state = 0;
  ASSERT_TRUE(NoteSqlite().insertNoteInfo(local));
  service.onJson(NoteApi::kUploadNote, Json{{"result", 1}, {"msg", "delete"}});
  notes.set(1, shareNotePage(Json::array({shareNoteItem("other")}), 1, 1));
  auto screen = open({{"fuid", "80003"}});
  screen->searchBtnAction();
  ShareNoteSearchView* view = screen->searchView();
  // Changed after the list has loaded, so the same path now answers the search with the user's
  // note while the list keeps "other".
  notes.set(1, shareNotePage(Json::array({shareNoteItem("own-1", kShareNoteMe)}), 1, 1));
  view->getDataWithPage(true, "边城");
  settle(*view);
  ASSERT_EQ(view->searchDataSource().size(), 1u);
  // The call goes to the rows object of the list screen, which has to find the note among the
  // search results, since its own items lack it.
  screen->rows().didDeleteNoteWithNoteCid("own-1");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), ShareNoteListViewController::kDeleteMessage);
  // Button 1 confirms. Nothing may be deleted before this tap.
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ui.advance(0.5);
  EXPECT_TRUE(view->searchDataSource().empty());
  NoteSqlite store;
  store.selectNoteInfoAtAll("own-1");
  ASSERT_FALSE(store.noteArray().empty());
  // The row stays in the store, marked as deleted, so that the upload can still tell the service
  // about it.
  EXPECT_EQ(store.noteArray().front()->state, NoteInfo::kDeleted);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount(NoteApi::kUploadNote) >= 1; }, 20))
      << "the upload is asked although the list never held the note";
  EXPECT_EQ(idsOf(screen->items()), (std::vector<std::string>{"other"}));
}

// A praise and a friend request that a server which stopped answering holds end with the
// shutdown, within its wait, also when their list has gone meanwhile; nothing is sent again.
TEST_F(ShareNoteScreensTest, RowRequestsAStalledServerHoldsEndWithTheShutdown) {
  notes.set(1, shareNotePage(Json::array({shareNoteItem("a")}), 1, 1));
  FakeService::Answer stalled;
  // A stalled answer leaves the request open, which is the state the shutdown has to deal with.
  stalled.stall = true;
  service.on(NoteApi::kAddCommonPraise, stalled);
  service.on("/apis/friend/needValidate", stalled);
  auto screen = open({{"fuid", "80003"}});
  const auto a = std::get<std::shared_ptr<ShareNoteInfo>>(screen->items()[0]);
  screen->rows().cellOfPraiseBtnAction(a);
  screen->rows().addFriendWithUid("80009");
  // Both requests must have reached the service before the screen goes; otherwise the test could
  // end up checking jobs that had not started.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return service.requestCount(NoteApi::kAddCommonPraise) == 1 && service.requestCount("/apis/friend/needValidate") == 1;
  }));
  nav->popViewControllerAnimated(false);
  // Together with the pop this drops the test's hold on the list, so the answers come back to rows
  // whose list may be gone. The record a is held separately and can still be checked.
  screen.reset();

  EXPECT_TRUE(Shutdown::run()) << "the rows' jobs ended within the shutdown";
  // Lets callbacks left on the main loop run first, so a late change to the note or a repeated
  // request would be visible to the checks below.
  RunLoop::main().runUntilIdle();
  EXPECT_FALSE(a->isPraise);
  EXPECT_EQ(service.requestCount(NoteApi::kAddCommonPraise), 1u);
  EXPECT_EQ(service.requestCount("/apis/friend/needValidate"), 1u);
}

TEST_F(ShareNoteScreensTest, AFriendRequestAnsweredOneDropsEveryAddFriendOfThatCreator) {
  // The first two notes share a creator who is not a friend, the third is by a friend and the
  // fourth by the user. That covers each way the mark is decided.
  feed.set(1, shareNotePage(Json::array({shareNoteFeedItem("n1", false, "810017"), shareNoteFeedItem("n2", false, "810017"),
                                         shareNoteFeedItem("n3", false, "80003"), shareNoteFeedItem("n4", false, kShareNoteMe)}),
                            1, 4));
  // Set before the list opens, since the marks are expected right after the first load. The ids
  // arrive as numbers, while the items hold their creator as text, so 80003 has to match "80003".
  service.onJson(GroupAPI::kFriendIds, Json{{"result", 1}, {"msg", Json::array({80003})}});
  auto screen = open({{"type", 2}});
  // Looks the item up at each call, so the checks also hold if the list replaces an item by a new
  // object.
  const auto item = [&](size_t i) { return std::get<std::shared_ptr<FriendActivityViewModel>>(screen->items()[i]); };
  ASSERT_EQ(screen->items().size(), 4u);
  EXPECT_FALSE(item(0)->isMyFriend);
  EXPECT_TRUE(item(2)->isMyFriend) << "a friend id";
  EXPECT_TRUE(item(3)->isMyFriend) << "the user's own";
  ui.screenshot(screenshotPath("shared-notes-feed.png", "qm-shared-notes-shots"));

  service.onJson("/apis/friend/needValidate", Json{{"result", 1}, {"msg", "已添加为好友"}});
  screen->rows().didSelectedAddFriendLabelWithInfo(item(0));
  // Waits for the second note although the first was tapped: the answer must reach all items of
  // that creator.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return item(1)->isMyFriend; }, 10));
  EXPECT_TRUE(item(0)->isMyFriend);
  EXPECT_EQ(screen->hintBox().message(), "已添加为好友");

  // Result 2 means the other person wants a check message first, so a screen opens instead of a
  // mark being set. The numeric friendid 77 is passed on as the text "77".
  service.onJson("/apis/friend/needValidate", Json{{"result", 2}, {"data", {{"friendid", 77}}}});
  screen->rows().addFriendWithUid("80009");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return !screenStubsNamed("SendCheckMessageViewController").empty(); }, 10));
  EXPECT_EQ(screenStubsNamed("SendCheckMessageViewController")[0].arguments["friendid"], "77");
}

namespace {

// The service's fresh copy of a note or topic after an edit elsewhere.
Json shareNoteUpdate(Json item, const std::string& title, int64_t praises) {
  Json& body = item.contains("topic") ? item["topic"] : item["note"];
  body["title"] = title;
  body["praise_count"] = praises;
  return Json{{"result", 1}, {"msg", item}};
}

}  // namespace

TEST_F(ShareNoteScreensTest, TheBroadcastsOfAnEditAndACancelledTopicKeepTheListCurrent) {
  auto& center = NSNotificationCenter::defaultCenter();
  // A person's notes: the edited one takes the fresh texts and counts, the other stays.
  notes.set(1, shareNotePage(Json::array({shareNoteItem("c1"), shareNoteItem("c2")}), 1, 2));
  auto person = open({{"fuid", "80003"}});
  ASSERT_EQ(person->items().size(), 2u);
  const auto c1 = std::get<std::shared_ptr<ShareNoteInfo>>(person->items()[0]);
  const auto c2 = std::get<std::shared_ptr<ShareNoteInfo>>(person->items()[1]);
  service.onJson(FocusAPI::kGetUpdateNote, shareNoteUpdate(shareNoteFeedItem("c1", false), "改过的标题", 9));
  center.postNotificationName(ShareNoteListViewController::kRefreshSingleNote, nullptr, Json{{"noteCid", "c1"}});
  // An edited note is changed in place, so the pointer taken before sees the new title. The second
  // note must keep its own texts.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return c1->title == "改过的标题"; }, 20));
  EXPECT_EQ(c1->praiseCount, 9);
  EXPECT_EQ(service.lastRequest(FocusAPI::kGetUpdateNote).queryValue("resId"), "c1");
  EXPECT_EQ(service.lastRequest(FocusAPI::kGetUpdateNote).queryValue("type"), "1");
  EXPECT_EQ(c2->title, "标题c2");

  // The newest feed: an edited topic is replaced and keeps its friend mark; a cancelled
  // topic leaves the list.
  feed.set(1, shareNotePage(Json::array({shareNoteFeedItem("t1", true), shareNoteFeedItem("n1", false)}), 1, 2));
  auto newest = open({{"type", 2}});
  ASSERT_EQ(idsOf(newest->items()), (std::vector<std::string>{"t1", "n1"}));
  const auto old = std::get<std::shared_ptr<FriendActivityViewModel>>(newest->items()[0]);
  // Set by hand because the service's copy has no friend mark; the replacement has to take it over
  // from the old item.
  old->isMyFriend = true;
  service.onJson(FocusAPI::kGetUpdateNote, shareNoteUpdate(shareNoteFeedItem("t1", true), "新话题", 4));
  center.postNotificationName(ShareNoteListViewController::kRefreshSingleTopic, nullptr, Json{{"topicId", "t1"}});
  // In this feed the item is replaced by a new object, so the wait compares pointers. Waiting on
  // old->title would not end, as the old object keeps its title.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return std::get<std::shared_ptr<FriendActivityViewModel>>(newest->items()[0]) != old; }, 20));
  const auto fresh = std::get<std::shared_ptr<FriendActivityViewModel>>(newest->items()[0]);
  EXPECT_EQ(fresh->title, "新话题");
  EXPECT_EQ(fresh->praiseCount, 4);
  EXPECT_TRUE(fresh->isMyFriend) << "the mark the list had";
  EXPECT_EQ(service.lastRequest(FocusAPI::kGetUpdateNote).queryValue("type"), "2");

  // The key is topicID here but topicId in the refresh broadcast above; the sender has to use the
  // matching spelling for each. The item is gone as soon as the post returns.
  center.postNotificationName(ShareNoteListViewController::kCancelTopicFinished, nullptr, Json{{"topicID", "t1"}});
  EXPECT_EQ(idsOf(newest->items()), (std::vector<std::string>{"n1"}));
  // The id matches a listed note, but the broadcast concerns topics, so the type has to be checked
  // along with the id.
  center.postNotificationName(ShareNoteListViewController::kCancelTopicFinished, nullptr, Json{{"topicID", "n1"}});
  EXPECT_EQ(idsOf(newest->items()), (std::vector<std::string>{"n1"})) << "a note is no cancelled topic";
}

// A note page opened by a tap on a row reports back to the list: its read count and
// praise reach the row, a deletion made there drops the row and marks the note deleted.
TEST_F(ShareNoteScreensTest, ANotePageOpenedFromARowReportsReadsPraiseAndDeletion) {
  NoteInfo local;
  local.noteCid = "own-1";
  local.noteId = "92";
  local.state = 0;
  ASSERT_TRUE(NoteSqlite().insertNoteInfo(local));
  service.onJson(NoteApi::kUploadNote, Json{{"result", 1}, {"msg", "delete"}});
  std::vector<NoteReplyRequest> opened;
  // Takes the place of the real note page: it stores the request with its callbacks and returns a
  // plain controller, so the test can report back as that page would.
  ScreenMakers::registerRequest<NoteReplyRequest>([&](const NoteReplyRequest& request) -> std::shared_ptr<UIViewController> {
    opened.push_back(request);
    return std::make_shared<UIViewController>();
  });
  // Removes the maker also when a fatal assertion leaves the test early. It is declared after
  // opened and thus destroyed before it, so the maker is gone before the vector it refers to.
  struct Unregister {
    ~Unregister() { ScreenMakers::removeMaker(NoteReplyRequest::kScreen); }
  } unregister;
  notes.set(1, shareNotePage(Json::array({shareNoteItem("a"), shareNoteItem("own-1", kShareNoteMe)}), 1, 2));
  auto screen = open({{"fuid", "80003"}});
  ASSERT_EQ(idsOf(screen->items()), (std::vector<std::string>{"a", "own-1"}));
  const auto a = std::get<std::shared_ptr<ShareNoteInfo>>(screen->items()[0]);
  // Opens the row's page by a real tap, waits for the push and returns to the list. An assertion
  // inside leaves just this lambda, which is why the caller checks the size of opened afterwards.
  const auto tapRow = [&](int64_t row) {
    UITableViewCell* cell = screen->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    ASSERT_NE(cell, nullptr);
    ui.tap(*cell);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return nav->topViewController() != screen.get(); }, 10));
    nav->popToViewController(screen.get(), false);
    ui.advance(0.1);
  };

  tapRow(0);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].noteCid, "a");
  // Calling an empty std::function would throw, so all three are checked first.
  ASSERT_TRUE(opened[0].refreshReadCount && opened[0].refreshPraiseCount && opened[0].deleteItem);
  opened[0].refreshReadCount(7);
  // The page reports a note of its own type with the final count, 9, and the list copies it to its
  // record instead of adding to the 3 it had.
  auto shown = std::make_shared<NoteInfo>();
  shown->noteCid = "a";
  shown->praiseCount = 9;
  shown->isPraise = true;
  opened[0].refreshPraiseCount(shown);
  ui.advance(0.5);
  EXPECT_EQ(a->readCount, 7);
  EXPECT_EQ(a->praiseCount, 9);
  EXPECT_TRUE(a->isPraise);
  // The row is fetched again after the updates, because a reload may have put another cell in its
  // place; the cast gives null for any other kind of cell.
  auto* row = dynamic_cast<ShareNoteCell*>(screen->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->readCountLab().text(), "阅读:7");
  EXPECT_EQ(row->praiseLabel().text(), "9");

  tapRow(1);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].noteCid, "own-1");
  ASSERT_TRUE(opened[1].deleteItem);
  // Called without an alert in between: here the note page does the asking, and the list carries
  // out the deletion at once.
  opened[1].deleteItem("own-1");
  ui.advance(0.5);
  EXPECT_EQ(idsOf(screen->items()), (std::vector<std::string>{"a"}));
  NoteSqlite store;
  store.selectNoteInfoAtAll("own-1");
  ASSERT_FALSE(store.noteArray().empty());
  // The same result as a deletion from the list: the local row is kept with its deleted state, and
  // the upload that reports it follows.
  EXPECT_EQ(store.noteArray().front()->state, NoteInfo::kDeleted);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount(NoteApi::kUploadNote) >= 1; }, 20));
}
