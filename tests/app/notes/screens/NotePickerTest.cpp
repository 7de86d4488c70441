// The note picker: its tool's display texts, attachments, times and thumbnail
// addresses, and its levels, picks, select-all, search and shared notebook on the
// demo user's notes synchronised from the local service, driven headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/contacts/ContactsSqlite.h"
#include "app/focus/FocusAPI.h"
#include "app/focus/records/ShareNoteInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/picker/NewNoteCell.h"
#include "app/notes/screens/picker/NewNoteListViewController.h"
#include "app/notes/screens/picker/NewNoteSearchView.h"
#include "app/notes/screens/picker/NewNoteView.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "platform/ui/UIImageView.h"

namespace note_picker_test {

constexpr const char* kPickerReadingBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01";  // 读书笔记, shared
constexpr const char* kPickerBianCheng = "3C2B1A09-8F7E-4D6C-B5A4-93827160F001";    // quotes a topic
constexpr const char* kPickerHulan = "3C2B1A09-8F7E-4D6C-B5A4-93827160F002";        // with a picture
constexpr const char* kPickerLoose = "3C2B1A09-8F7E-4D6C-B5A4-93827160F005";        // 随手记, pinned

// Only the title and text are set; a test that needs an id, a quote or pictures adds them itself.
std::shared_ptr<NoteInfo> pickerNote(const std::string& title, const std::string& content) {
  auto note = std::make_shared<NoteInfo>();
  note->title = title;
  note->content = content;
  return note;
}

// A time of the device's calendar, in seconds since 1970.
double pickerLocalTime(int year, int month, int day, int hour) {
  // Month, day and hour are padded to two digits to fit the pattern: (2027, 1, 2, 12) becomes
  // "2027-01-02 12:00". A text that can't be parsed gives 0.
  const std::string text = std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "-" +
                           (day < 10 ? "0" : "") + std::to_string(day) + " " + (hour < 10 ? "0" : "") +
                           std::to_string(hour) + ":00";
  return DateFormatter::parse(text, "yyyy-MM-dd HH:mm").value_or(0);
}

TEST(NewNoteToolTest, DisplayTextsOfANote) {
  // A picture stands in the text as its id between the two marker strings. The note below consists
  // of two such markers with matching image records, so nothing is left as text once they are
  // taken out.
  const std::string marker = std::string(NoteTool::kMarkerOpen) + "pic-1" + NoteTool::kMarkerClose;
  const std::string longText(50, 'x');
  auto picturesOnly = pickerNote("", marker + std::string(NoteTool::kMarkerOpen) + "pic-2" + NoteTool::kMarkerClose);
  for (const char* id : {"pic-1", "pic-2"}) {
    auto picture = std::make_shared<NoteImageInfo>();
    picture->imageId = id;
    picture->width = picture->height = 100;
    picturesOnly->imageInfos.push_back(picture);
  }
  struct Case {
    const char* what;
    std::shared_ptr<NoteInfo> note;
    std::string title, content;
  };
  // In the first case four lines come in, two of them blank; the other two lose their outer blanks
  // and are joined by a single line feed. The 50 letters show that only the derived title is cut
  // to 35, while the content keeps its full length.
  const std::vector<Case> cases{
      {"lines trimmed, blank ones dropped", pickerNote("", "  第一行  \r\n\n   \r\n\t第二行 \r\n"), "第一行\n第二行",
       "第一行\n第二行"},
      {"a long text gives 35 units", pickerNote("", longText), std::string(35, 'x'), longText},
      {"two pictures and no text", picturesOnly, "图片", ""},
      {"nothing at all", pickerNote("", ""), "", ""},
      {"a title stays as it is", pickerNote("  标题 ", "正文"), "  标题 ", "正文"},
  };
  for (const Case& c : cases) {
    // resetInfo writes its results into the note itself; the const case allows this because it
    // holds only a pointer to the note.
    NewNoteTool::resetInfo(*c.note);
    EXPECT_EQ(c.note->resetTitle, c.title) << c.what;
    EXPECT_EQ(c.note->resetContent, c.content) << c.what;
  }
}

TEST(NewNoteToolTest, ThumbnailAddressesKeepThePicturesProportionsOrStayAsTheyAre) {
  // The expected size depends on the screen's scale. At scale 2, k is min(400 / 800, 400 / 600) =
  // 0.5, so 800 × 600 becomes 400 × 300 and "origin" in the path gives way to "400_300f". The
  // query stays as it was.
  const int s = static_cast<int>(UIScreen::mainScreen().scale());
  // k = min(2 × 100 × s / 800, 2 × 100 × s / 600): the longer side is twice the view.
  EXPECT_EQ(NewNoteTool::getResizeUrlWithUrlStr("http://img.test/origin/a.jpg?rw=800&RH=600", 100, 100),
            "http://img.test/" + std::to_string(200 * s) + "_" + std::to_string(150 * s) + "f/a.jpg?rw=800&RH=600");
  // Both sizes are needed for the proportions, so an address with one missing, zero or not a
  // number comes back unchanged, as does an empty one.
  for (const char* address : {"http://img.test/origin/a.jpg", "http://img.test/origin/a.jpg?rw=800",
                              "http://img.test/origin/a.jpg?rw=0&rh=600", "http://img.test/origin/a.jpg?rw=x&rh=y", ""})
    EXPECT_EQ(NewNoteTool::getResizeUrlWithUrlStr(address, 100, 100), address) << "no size, no made-up request";
  // The key is found whatever its case, "rh" matching "RH"; a key that isn't there gives an empty
  // string.
  EXPECT_EQ(NoteTool::getKeyValueFormUrl("rh", "http://img.test/a?rw=800&RH=600"), "600");
  EXPECT_EQ(NoteTool::getKeyValueFormUrl("rx", "http://img.test/a?rw=800&RH=600"), "");
}

TEST(NewNoteToolTest, TimesOfTheNotePanel) {
  struct Case {
    double now, then;
    std::string shown;
  };
  // Noon on 15 June less 30 hours is 06:00 on the 14th, shown without the year. The last day of
  // 2026 lies only two days before the January time, yet it shows the year and no hour: the
  // calendar year decides, not the distance.
  const double june = pickerLocalTime(2027, 6, 15, 12);
  const double january = pickerLocalTime(2027, 1, 2, 12);
  for (const Case& c : std::vector<Case>{{june, june - 30 * 3600, "06-14 06:00"},
                                         {june, june - 600, "06-15 11:50"},
                                         {january, pickerLocalTime(2026, 12, 31, 12), "2026-12-31"},
                                         {january, january - 30 * 3600, "01-01 06:00"}}) {
    // The virtual clock sets what counts as now for this case. The times here are in seconds and
    // the function takes milliseconds, hence the factor of 1000.
    Clock::useVirtual(c.now);
    EXPECT_EQ(NoteTool::getTimeByTimeForm(static_cast<int64_t>(c.then * 1000)), c.shown);
  }
  // The clock is shared by the whole process. The loop checks with EXPECT, which doesn't leave the
  // function, so a failing case still gets here and later tests don't run on a January day.
  Clock::useReal();
}

// The attachment maker is a static setting of NewNoteTool, so it is installed before each test and
// emptied afterwards; otherwise it would carry over into tests that never asked for it.
class NewNoteAttachmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    NewNoteTool::setAttachmentMaker(
        [](NoteInfo& note) { return NoteTool::transmitSourceDictWithNoteInfo(note, std::string()).attachment; });
  }
  void TearDown() override { NewNoteTool::setAttachmentMaker({}); }
  StoreTestHome home_;
};

TEST_F(NewNoteAttachmentTest, NotesAndNotebooksAsForwardedItems) {
  // The blanks around the title and the carriage return in the text are there to be cleaned. The
  // card's title is trimmed, unlike resetTitle, which keeps a given title as it is.
  auto loose = pickerNote(" 随手记 ", "明天\r\n还书");
  loose->noteCid = "N-1";
  auto item = NewNoteTool::noteAttachmentWithNoteInfo(*loose);
  ASSERT_TRUE(item);
  EXPECT_EQ((*item)["attachmentType"], 2);
  const Json& card = (*item)["att_note"];
  // A note outside any notebook still has both notebook keys, with empty strings as values, and
  // its pictures are an empty array rather than a missing key.
  EXPECT_EQ(card["noteBookCid"], "");
  EXPECT_EQ(card["noteBookName"], "");
  EXPECT_EQ(card["creatorId"], BaseUserConfigInfo::getUserUID());
  EXPECT_EQ(card["cid"], "N-1");
  EXPECT_EQ(card["title"], "随手记");
  EXPECT_EQ(card["contentTxt"], "明天\n还书");
  EXPECT_EQ(card["images"], Json::array());

  auto quoting = pickerNote("读后", "好");
  quoting->setQuoteInfo(R"([{"attachmentType":1,"att_topic":{"id":"2003","title":"下一本书投票"}}])");
  item = NewNoteTool::noteAttachmentWithNoteInfo(*quoting);
  ASSERT_TRUE(item) << "a note quoting a topic forwards the topic itself";
  EXPECT_EQ((*item)["attachmentType"], 1);
  EXPECT_EQ((*item)["att_topic"]["id"], "2003");
  // When the quote holds something other than an object there is no attachment at all; the note
  // doesn't fall back to a card of its own.
  quoting->setQuoteInfo(R"(["not a dictionary"])");
  EXPECT_FALSE(NewNoteTool::noteAttachmentWithNoteInfo(*quoting));

  NoteFileInfo shared;
  shared.fileCid = "B-3";
  shared.fileName = "共享本";
  shared.open = NoteFileInfo::kFriendsAndUnit;
  // The whole object is compared, so an added or missing key fails too. The opened state goes out
  // as its number, here 3.
  EXPECT_EQ(NoteFileInfo::attachmentWithNoteFileInfo(shared),
            (Json{{"attachmentType", 10}, {"att_notebook", {{"cid", "B-3"}, {"name", "共享本"}, {"openedState", 3}}}}));
  NoteFileInfo nameless;
  EXPECT_EQ(NoteFileInfo::attachmentWithNoteFileInfo(nameless)["att_notebook"]["name"], "");
}

TEST_F(NewNoteAttachmentTest, ShareAnswersWithoutAListGiveAnEmptyListOnTheMainQueue) {
  // The fake service has to exist before the settings, which take its address, and being declared
  // first it is also destroyed after them.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
  // Each answer function installs the reply for one case, and listed is the length the callback
  // should then report. The last case does return a note, so a function that always gave an empty
  // list wouldn't pass.
  struct Case {
    const char* what;
    std::function<void()> answer;
    size_t listed;
  };
  const std::vector<Case> cases{
      {"a list for an answer", [&] { service.onJson(FocusAPI::kNoteActivity, Json::array({{{"cid", "N-1"}}})); }, 0},
      {"no data", [&] { service.onJson(FocusAPI::kNoteActivity, Json{{"result", 1}, {"msg", "好"}}); }, 0},
      {"a refusal", [&] { service.onJson(FocusAPI::kNoteActivity, Json{{"result", 0}, {"errorMsg", "不行"}}); }, 0},
      {"a failed status", [&] { service.onText(FocusAPI::kNoteActivity, "down", 500); }, 0},
      {"a list",
       [&] {
         service.onJson(FocusAPI::kNoteActivity,
                        Json{{"result", 1}, {"data", {{"list", Json::array({{{"cid", "N-1"}, {"readPersonCount", 4}}})}}}});
       },
       1},
  };
  for (const Case& c : cases) {
    c.answer();
    bool done = false, onMain = false;
    // The starting value 99 is a length no case expects, so it can't pass for an answer.
    size_t listed = 99;
    // The callback must come even for a refusal or a failed status, since the wait below depends
    // on it. It writes to this round's locals, so the round waits for its answer before the next
    // reply is installed.
    NewNoteTool::asyncFetchShareNoteListWithNoteBookCid("B-1", "", [&](const NewNoteTool::ShareList& list, const std::string&) {
      done = true;
      onMain = RunLoop::isMainThread();
      listed = list.size();
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 20)) << c.what;
    EXPECT_TRUE(onMain) << c.what;
    EXPECT_EQ(listed, c.listed) << c.what;
  }
}

// --- the screens ---

class PickerReceiver : public NewNoteListViewControllerDelegate {
 public:
  // Each confirmation adds one whole selection, so the tests can check how often the picker handed
  // over as well as what.
  void popToUpperViewControllerWithAllSelectedArray(const std::vector<NotePickerItem>& picked) override {
    received.push_back(picked);
  }
  std::vector<std::vector<NotePickerItem>> received;
};

// The prefix keeps a notebook apart from a note of the same title, so one list of names can show
// the kind and the order of mixed rows.
std::string pickerItemName(const NotePickerItem& item) {
  if (item.notebook) return "本:" + item.notebook->fileName;
  return item.note ? item.note->title : "";
}

// Every test starts from the demo notes already synchronised into the local store; the picker
// opens on an empty root, and its selections arrive in receiver_.
class NotePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(service_.ok()) << service_.error();
    ASSERT_TRUE(service_.logIn());
    NoteSqlite store;
    ASSERT_TRUE(store.createNoteSqlite());
    ASSERT_TRUE(store.createNoteTables());
    ContactsSqlite contacts;
    ASSERT_TRUE(contacts.createContactsSqlite());
    ASSERT_TRUE(contacts.createSearchRecordTable());
    AppState::shared().setInternetReach([] { return 1; });
    // Synchronising needs the login and the note tables from the lines above, and must be over
    // before a picker opens, because the expected rows come from the store it fills.
    ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());
    // This registers the picker under the request's screen name, which is how openPicker gets one;
    // TearDown takes the registration away again.
    NewNoteListViewController::install();
    root_ = std::make_shared<UIViewController>();
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.3);
  }
  void TearDown() override {
    ScreenMakers::removeMaker(NoteSelectionRequest::kScreen);
    // The note queue is emptied before the main queue, because work on it may still post blocks to
    // the main one. The other way round, such blocks could be left for the next test.
    NoteSyncManage::sharedManage().queue().sync([] {});
    bool drained = false;
    DispatchQueue::main().async([&] { drained = true; });
    RunLoop::main().runUntil([&] { return drained; });
    AppState::shared().setInternetReach(nullptr);
  }
  // Bounded to 300 rounds, so a condition that never comes true ends in a failed check rather than
  // a hang.
  bool waitFor(const std::function<bool()>& done) {
    for (int step = 0; step < 300; ++step) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.1);
      ui_.advance(0.05);
    }
    return done();
  }
  // The picker is made from a request through ScreenMakers, as a calling screen would do it.
  // Without earlier picks the array is null, not empty. If nothing fitting is made, null is
  // returned before the push, so callers assert the result.
  std::shared_ptr<NewNoteListViewController> openPicker(NotePickerSelection earlier = nullptr) {
    NoteSelectionRequest request;
    request.topBarTitle = "笔记";
    request.delegate = receiver_;
    request.allSelectedArray = std::move(earlier);
    auto picker = std::dynamic_pointer_cast<NewNoteListViewController>(ScreenMakers::make(request));
    EXPECT_TRUE(picker);
    if (!picker) return nullptr;
    nav_->pushViewController(picker, false);
    ui_.advance(0.4);
    return picker;
  }
  // Gives null when the top controller isn't a picker level. Opening a notebook pushes another
  // controller of the same class, so tests compare the result with the first picker to tell the
  // levels apart.
  std::shared_ptr<NewNoteListViewController> top() {
    return std::dynamic_pointer_cast<NewNoteListViewController>(nav_->viewControllers().back());
  }
  static std::vector<std::string> rowNames(const std::vector<NotePickerItem>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(pickerItemName(row));
    return names;
  }
  // A missing name gives -1, which tapRow and tapSelection refuse, so a wrong name shows up as a
  // failure there.
  static int64_t rowOf(const std::vector<NotePickerItem>& rows, const std::string& name) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (pickerItemName(rows[i]) == name) return static_cast<int64_t>(i);
    return -1;
  }
  // Taps the row (the notebook opens, the note toggles).
  void tapRow(UITableView& table, int64_t row) {
    // An ASSERT in a helper leaves only the helper; the test itself goes on to its next check.
    ASSERT_GE(row, 0);
    // A table has cells only for the rows in view, so the row is scrolled in first; otherwise the
    // lookup below could give null.
    table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPositionMiddle, false);
    ui_.advance(0.1);
    UITableViewCell* cell = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    ASSERT_NE(cell, nullptr);
    ui_.tap(*cell);
    ui_.advance(0.5);
  }
  // Taps the selection button inside the cell instead of the cell. For a notebook that is the
  // difference between picking it and opening it; the two cell classes are told apart by the
  // casts.
  void tapSelection(UITableView& table, int64_t row) {
    ASSERT_GE(row, 0);
    table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPositionMiddle, false);
    ui_.advance(0.1);
    UITableViewCell* cell = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    ASSERT_NE(cell, nullptr);
    if (auto* note = dynamic_cast<NewNoteCell*>(cell)) ui_.tap(note->selectButton());
    if (auto* book = dynamic_cast<NewNoteBookCell*>(cell)) ui_.tap(book->selectButton());
    ui_.advance(0.2);
  }
  // Writes a note straight into the local store, so the service doesn't know it. An empty fileCid
  // puts it on the first level, and update is in milliseconds. The tests call this before they
  // open the picker that should list the note.
  void insertLocalNote(const std::string& cid, const std::string& title, const std::string& fileCid, int64_t update,
                       int32_t pinned) {
    NoteInfo note;
    note.noteCid = cid;
    note.title = title;
    note.content = title + "的正文";
    note.fileCid = fileCid;
    note.updateTime = note.createTime = update;
    note.top = pinned;
    note.state = NoteInfo::kChanged;
    ASSERT_TRUE(NoteSqlite().insertNoteInfo(note));
  }

  LocalServiceFixture service_{"qm-note-picker"};
  StoreTestHome home_;
  UIDriver ui_;
  std::shared_ptr<PickerReceiver> receiver_ = std::make_shared<PickerReceiver>();
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
};

TEST_F(NotePickerTest, LevelsListInOrderAndPicksCountOnEveryLevel) {
  // The pinned note is older than "新的" and must still come before it, so the times alone can't
  // produce the expected order.
  insertLocalNote("L-OLD-PIN", "旧的置顶", "", 1766000000000, 1);
  insertLocalNote("L-NEW", "新的", "", 1766200000000, 0);
  insertLocalNote("L-OLD", "旧的", "", 1765000000000, 0);
  auto picker = openPicker();
  ASSERT_TRUE(picker);
  ASSERT_TRUE(picker->loaded());
  EXPECT_EQ(rowNames(picker->noteDataSource()),
            (std::vector<std::string>{"本:读书笔记", "本:课堂记录", "本:读书会", "随手记", "旧的置顶", "新的", "旧的"}))
      << "notebooks by their order, then pinned notes, each group newest first";
  EXPECT_TRUE(picker->promptView().isHidden());
  ASSERT_NE(picker->confirmButton(), nullptr);
  EXPECT_EQ(picker->confirmButton()->currentTitle(), "确定");
  // With nothing picked the confirm button is disabled and carries no number; the first pick
  // enables it and adds the count.
  EXPECT_FALSE(picker->confirmButton()->isEnabled());
  EXPECT_EQ(picker->titleBar().title(), "笔记");

  UITableView& table = picker->tableView().tableView();
  tapRow(table, rowOf(picker->noteDataSource(), "随手记"));
  EXPECT_EQ(picker->confirmButton()->currentTitle(), "确定(1)");
  EXPECT_TRUE(picker->confirmButton()->isEnabled());
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-picker-levels.png")));

  // A shared notebook: its notes wait for the share counts, then show them.
  tapRow(table, rowOf(picker->noteDataSource(), "本:读书笔记"));
  auto level = top();
  ASSERT_NE(level, picker);
  // The level of a shared notebook is loaded only once the share counts have arrived, so its rows
  // are read after this wait.
  ASSERT_TRUE(waitFor([&] { return level->loaded(); }));
  EXPECT_EQ(level->titleBar().title(), "读书笔记");
  EXPECT_EQ(level->newNoteType(), NewNoteView::kSharedStyle);
  EXPECT_EQ(rowNames(level->noteDataSource()), (std::vector<std::string>{"呼兰河传", "边城"}));
  EXPECT_EQ(level->noteDataSource()[1].note->readCount, 1) << "边城 was read by 80003";
  EXPECT_EQ(level->confirmButton()->currentTitle(), "确定(1)") << "the picks of every level count";
  UITableView& inner = level->tableView().tableView();
  // One pick from the first level and these two make three.
  tapSelection(inner, 0);
  tapSelection(inner, 1);
  EXPECT_EQ(level->confirmButton()->currentTitle(), "确定(3)");
  ui_.advance(1.0);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-picker-shared-notebook.png")));

  // The picks made inside the notebook have to show on the first level after going back, so the
  // count can't belong to a single level.
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.4);
  EXPECT_EQ(picker->confirmButton()->currentTitle(), "确定(3)");
  ui_.tap(*picker->confirmButton());
  ui_.advance(0.2);
  ASSERT_EQ(receiver_->received.size(), 1u);
  // The selection arrives in the order of the taps, across both levels.
  EXPECT_EQ(rowNames(receiver_->received[0]), (std::vector<std::string>{"随手记", "呼兰河传", "边城"}));
  for (const auto& pick : receiver_->received[0]) EXPECT_TRUE(pick.note && pick.note->isSelected);
  EXPECT_EQ(receiver_->received[0][1].note->noteCid, kPickerHulan);
  EXPECT_EQ(top(), picker) << "the picker never closes itself";
}

TEST_F(NotePickerTest, SelectAllTouchesOnlyTheRowsOfItsLevel) {
  auto picker = openPicker();
  ASSERT_TRUE(picker);
  UITableView& table = picker->tableView().tableView();
  tapRow(table, rowOf(picker->noteDataSource(), "本:课堂记录"));
  auto level = top();
  // This notebook isn't waited for: its level has to be loaded as soon as it is open, unlike that
  // of a shared one.
  ASSERT_TRUE(level && level != picker && level->loaded());
  tapRow(level->tableView().tableView(), 0);
  ASSERT_EQ(level->confirmButton()->currentTitle(), "确定(1)");
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.4);

  ASSERT_NE(picker->selectAllButton(), nullptr);
  // The note picked inside the notebook already counts as 1; three notebooks and one loose note
  // make 5. A notebook counts as one item however many notes it holds.
  ui_.tap(*picker->selectAllButton());
  ui_.advance(0.2);
  EXPECT_EQ(picker->selectAllButton()->currentTitle(), "全不选");
  EXPECT_EQ(picker->confirmButton()->currentTitle(), "确定(5)") << "three notebooks and the loose note join";
  for (const auto& row : picker->noteDataSource()) EXPECT_TRUE(NewNoteListViewController::isSelected(row));
  // The second tap takes away only the four rows listed here, so 5 falls back to 1.
  ui_.tap(*picker->selectAllButton());
  ui_.advance(0.2);
  EXPECT_EQ(picker->selectAllButton()->currentTitle(), "全选");
  EXPECT_EQ(picker->confirmButton()->currentTitle(), "确定(1)") << "the note picked inside the notebook stays";

  // A notebook's own selection button picks it without opening it.
  tapSelection(table, rowOf(picker->noteDataSource(), "本:读书会"));
  EXPECT_EQ(top(), picker);
  ui_.tap(*picker->confirmButton());
  ui_.advance(0.2);
  ASSERT_EQ(receiver_->received.size(), 1u);
  // The inner note comes first because it was picked first. The notebook arrives as an item of its
  // own, not as its notes.
  EXPECT_EQ(rowNames(receiver_->received[0]), (std::vector<std::string>{"第三周：函数", "本:读书会"}));
}

TEST_F(NotePickerTest, EarlierPicksStaySelectedAndAnEmptyLevelSaysSo) {
  auto earlier = std::make_shared<std::vector<NotePickerItem>>();
  // The earlier pick carries just an id and its selected mark, no title, so the row can be matched
  // only by the id.
  auto kept = std::make_shared<NoteInfo>();
  kept->noteCid = kPickerLoose;
  kept->isSelected = true;
  earlier->push_back(NotePickerItem{kept, nullptr});
  auto picker = openPicker(earlier);
  ASSERT_TRUE(picker);
  const int64_t row = rowOf(picker->noteDataSource(), "随手记");
  ASSERT_GE(row, 0);
  EXPECT_TRUE(picker->noteDataSource()[static_cast<size_t>(row)].note->isSelected);
  // The earlier pick is counted once, although it is both in the array passed in and among the
  // rows.
  EXPECT_EQ(picker->confirmButton()->currentTitle(), "确定(1)");
  nav_->popViewControllerAnimated(false);

  NoteFileInfo empty;
  empty.fileCid = "B-EMPTY";
  empty.fileName = "空本子";
  empty.sort = 9;
  ASSERT_TRUE(NoteSqlite().insertNoteFileInfo(empty));
  // A second picker is opened after the insert, so that its list is read with the new notebook in
  // it.
  auto again = openPicker();
  ASSERT_TRUE(again);
  tapRow(again->tableView().tableView(), rowOf(again->noteDataSource(), "本:空本子"));
  auto level = top();
  ASSERT_TRUE(level && level != again);
  // An empty level is still opened; it has no rows and shows the prompt that stays hidden on a
  // level with notes.
  EXPECT_TRUE(level->noteDataSource().empty());
  EXPECT_FALSE(level->promptView().isHidden());
  EXPECT_EQ(level->promptView().promptLab().text(), "亲，还没有任何笔记哦");
}

TEST_F(NotePickerTest, SearchFindsAndPicksAndKeepsTheRecentWords) {
  // Search words are kept in the store per channel and user, so leftovers are removed before the
  // list is expected to be empty. The same pair is read again at the end.
  ContactsSqlite().deleteSearchRecordWithChannelType(15, "80001");
  auto picker = openPicker();
  ASSERT_TRUE(picker);
  ui_.tap(picker->searchButton());
  ui_.advance(0.5);
  NewNoteSearchView* overlay = picker->searchOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->btnSelOK().currentTitle(), "    确定");
  EXPECT_TRUE(overlay->searchRecordArray().empty());
  EXPECT_FALSE(ui_.findViewsByText("暂无搜索记录！").empty());

  // Typing searches every level but stores nothing.
  overlay->searchBar().setText("读书");
  overlay->textFieldChanged();
  ui_.advance(0.4);
  // The word matches two notebooks by name, so notebooks are searched as well as notes.
  EXPECT_EQ(rowNames(overlay->noteDataSource()), (std::vector<std::string>{"本:读书笔记", "本:读书会"}));
  overlay->searchBar().setText("边城");
  overlay->textFieldChanged();
  ui_.advance(0.4);
  EXPECT_EQ(rowNames(overlay->noteDataSource()), (std::vector<std::string>{"边城"})) << "notes of every notebook";
  EXPECT_TRUE(overlay->searchRecordArray().empty());

  // The search key with blanks is refused; with a word it stores it.
  overlay->searchBar().setText("   ");
  EXPECT_FALSE(overlay->textFieldShouldReturn(overlay->searchBar()));
  ui_.advance(0.3);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "无效的检索词");
  // The alert has to be dismissed before the searches below go on.
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ui_.advance(0.3);
  EXPECT_TRUE(overlay->searchRecordArray().empty());
  // The list grows to 边城, then 函数 before 边城; the repeated word then moves to the front instead of
  // being stored twice.
  for (const char* word : {"边城", "函数", "边城"}) {
    overlay->searchBar().setText(word);
    overlay->textFieldShouldReturn(overlay->searchBar());
    ui_.advance(0.3);
  }
  EXPECT_EQ(overlay->searchRecordArray(), (std::vector<std::string>{"边城", "函数"})) << "once, at the front";
  // Two words are already stored, so 词8 fills the list to ten with 函数 still last. 词9 is the
  // eleventh and pushes 函数 out, which leaves 边城 at the end.
  for (int n = 1; n <= 9; ++n) {
    overlay->searchBar().setText("词" + std::to_string(n));
    overlay->textFieldShouldReturn(overlay->searchBar());
    if (n == 8) {
      EXPECT_EQ(overlay->searchRecordArray().back(), "函数");
    }
  }
  ASSERT_EQ(overlay->searchRecordArray().size(), 10u);
  EXPECT_EQ(overlay->searchRecordArray().front(), "词9");
  EXPECT_EQ(overlay->searchRecordArray().back(), "边城") << "the eleventh word pushed out the oldest";

  // A recent word searches again; its note is picked in the results.
  overlay->searchBar().setText("");
  // The bar was emptied first, so the text found in it below can come only from the chosen word.
  // Index 9, counted from 0, is the last of the ten.
  overlay->showRecentWords();
  overlay->didChangeChannel(9, 5);
  ui_.advance(0.5);
  EXPECT_EQ(overlay->searchBar().text(), "边城");
  ASSERT_EQ(rowNames(overlay->noteDataSource()), (std::vector<std::string>{"边城"}));
  tapRow(overlay->noteTableView().tableView(), 0);
  EXPECT_EQ(overlay->btnSelOK().currentTitle(), "    确定(1)");
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-picker-search.png")));

  // Back: the overlay goes and the list counts the pick; confirm hands it over.
  overlay->btnBackAction();
  ui_.advance(0.5);
  // The picker lets go of the overlay here, so the pointer taken earlier is not used past this
  // point and the new overlay is fetched from the picker.
  EXPECT_EQ(picker->searchOverlay(), nullptr);
  // The picked note is no row of the first level, yet it counts there, because the overlay and the
  // levels share one selection.
  EXPECT_EQ(picker->confirmButton()->currentTitle(), "确定(1)");
  ui_.tap(picker->searchButton());
  ui_.advance(0.5);
  ASSERT_NE(picker->searchOverlay(), nullptr);
  EXPECT_TRUE(picker->searchOverlay()->noteDataSource().empty()) << "a new overlay";
  // The results are gone with the old overlay but the words are back, since they come from the
  // store. Clearing them must therefore empty the store too, as the next check shows.
  EXPECT_EQ(picker->searchOverlay()->searchRecordArray().size(), 10u);
  picker->searchOverlay()->clearSearchRecords();
  EXPECT_TRUE(ContactsSqlite().getSearchRecordWithChannelType(15, "80001").empty());
  // Confirming from the overlay reaches the same delegate, including a pick made in an overlay
  // that is already closed.
  ui_.tap(picker->searchOverlay()->btnSelOK());
  ui_.advance(0.2);
  ASSERT_EQ(receiver_->received.size(), 1u);
  EXPECT_EQ(rowNames(receiver_->received[0]), (std::vector<std::string>{"边城"}));
}

TEST_F(NotePickerTest, ASharedNotebooksSearchListsTheSharedNotesAndTheLastSearchWins) {
  // The title contains the word searched for below, so the note would be found by a purely local
  // search. Its time is the newest, which puts it first in the level's list.
  insertLocalNote("L-SHARED", "边城读后", kPickerReadingBook, 1766300000000, 0);  // the service has not seen it
  auto picker = openPicker();
  ASSERT_TRUE(picker);
  tapRow(picker->tableView().tableView(), rowOf(picker->noteDataSource(), "本:读书笔记"));
  auto level = top();
  ASSERT_TRUE(level && level != picker);
  ASSERT_TRUE(waitFor([&] { return level->loaded(); }));
  EXPECT_EQ(rowNames(level->noteDataSource()), (std::vector<std::string>{"边城读后", "呼兰河传", "边城"}));
  ui_.tap(level->searchButton());
  ui_.advance(0.5);
  NewNoteSearchView* overlay = level->searchOverlay();
  ASSERT_NE(overlay, nullptr);
  overlay->searchBar().setText("边城");
  overlay->textFieldChanged();
  ui_.advance(0.3);
  EXPECT_EQ(overlay->shareAnswers(), 0) << "typing in a shared notebook asks nothing";

  ASSERT_TRUE(overlay->textFieldShouldReturn(overlay->searchBar()));
  // The counter rises with each answer from the service, so the results are read only after the
  // reply is in. The local note has dropped out, because it isn't among the notes the service
  // lists as shared.
  ASSERT_TRUE(waitFor([&] { return overlay->shareAnswers() == 1; }));
  EXPECT_EQ(rowNames(overlay->noteDataSource()), (std::vector<std::string>{"边城"})) << "only the shared ones";
  EXPECT_EQ(overlay->newNoteType(), NewNoteView::kSharedStyle);
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-picker-shared-search.png")));

  // Two searches are started without waiting in between. One answer came before, so a count of 3
  // means both are in, whichever arrived first, and only the results of the later word may remain.
  overlay->getNoteDataSourceWithKeywords("边城");
  overlay->getNoteDataSourceWithKeywords("呼兰");
  ASSERT_TRUE(waitFor([&] { return overlay->shareAnswers() == 3; }));
  EXPECT_EQ(rowNames(overlay->noteDataSource()), (std::vector<std::string>{"呼兰河传"}))
      << "the earlier search's answer adds nothing";
  EXPECT_EQ(overlay->noteDataSource()[0].note->noteCid, kPickerHulan);
}

TEST_F(NotePickerTest, NoteRowsMeasureThePanelAndShowItsParts) {
  auto picker = openPicker();
  ASSERT_TRUE(picker);
  tapRow(picker->tableView().tableView(), rowOf(picker->noteDataSource(), "本:读书笔记"));
  auto level = top();
  // The pointer is tested inside the condition, so a missing level ends as a failed wait and not
  // as a null access.
  ASSERT_TRUE(waitFor([&] { return level && level->loaded(); }));
  // The list is newest first, so row 0 is the note with a picture and row 1 the one that quotes a
  // topic; the two checks below confirm this before any measuring.
  const auto& rows = level->noteDataSource();
  ASSERT_EQ(rows.size(), 2u);
  const auto& picture = rows[0].note;
  const auto& quoting = rows[1].note;
  ASSERT_EQ(picture->imageInfos.size(), 1u);
  EXPECT_FALSE(quoting->quoteInfo().empty());
  const double width = level->tableView().tableView().frame().size.width;
  for (int64_t type : {NewNoteView::kPrivateStyle, NewNoteView::kSharedStyle}) {
    const double plain = NewNoteView::heightForNoteViewWithInfo(picture, width, type);
    const double card = NewNoteView::heightForNoteViewWithInfo(quoting, width, type);
    EXPECT_GT(plain, 0);
    EXPECT_GT(card, plain - 40) << "the card adds its height";
    const double selection = UIImage::imageNamed(NewNoteCell::kUnselectedImage)->size().width;
    // The panel is narrower than the row by the side margin, the selection picture and its gaps.
    // With a row of 320 and a picture 20 wide on a smaller phone that is 320 - 12 - 37 = 271. The
    // height depends on the width, so the panel must be measured at exactly this one for the
    // difference to be the fixed 24 or 34.
    const double panelWidth = width - (Device::isIphone6plus() ? 17 : 12) - (selection + 10 + 7);
    EXPECT_EQ(NewNoteCell::heightForCellWithInfo(picture, width, type) -
                  NewNoteView::heightForNoteViewWithInfo(picture, panelWidth, type),
              Device::isIphone6plus() ? 34 : 24);
  }
  // Without a note the height is 0.
  EXPECT_EQ(NewNoteView::heightForNoteViewWithInfo(nullptr, width, 0), 0);
  // One panel is configured three times in a row, as a reused cell would be, so the checks also
  // prove that parts shown for one note are hidden again for the next.
  NewNoteView panel;
  panel.configNoteViewWithInfo(quoting, width - 40, NewNoteView::kSharedStyle);
  EXPECT_FALSE(panel.bottomView().isHidden());
  EXPECT_TRUE(panel.updateTimeLabel().isHidden());
  EXPECT_FALSE(panel.transmitView().isHidden());
  auto* reads = dynamic_cast<UIButton*>(panel.bottomView().viewWithTag(NewNoteView::kReadTag));
  ASSERT_NE(reads, nullptr);
  // The number is the note's read count, which the service supplied when the level was loaded.
  EXPECT_EQ(reads->currentTitle(), "阅读:1");
  // The private style swaps the two: the row of counts goes and the update time appears. This note
  // has a picture and no quote, so the picture view shows and the forwarded card disappears.
  panel.configNoteViewWithInfo(picture, width - 40, NewNoteView::kPrivateStyle);
  EXPECT_TRUE(panel.bottomView().isHidden());
  EXPECT_FALSE(panel.updateTimeLabel().isHidden());
  EXPECT_FALSE(panel.picView().isHidden());
  EXPECT_TRUE(panel.transmitView().isHidden());
  // Notebook rows have no note, so the pointer is tested before its id is read.
  auto loose = std::find_if(picker->noteDataSource().begin(), picker->noteDataSource().end(),
                            [](const NotePickerItem& item) { return item.note && item.note->noteCid == kPickerLoose; });
  ASSERT_NE(loose, picker->noteDataSource().end());
  panel.configNoteViewWithInfo(loose->note, width - 40, NewNoteView::kPrivateStyle);
  EXPECT_FALSE(panel.topBtn().isHidden()) << "pinned";
  // The pinned badge lies over the start of the title, and seven blanks at the front of the text
  // keep the words clear of it.
  EXPECT_EQ(panel.titleLabel().text().substr(0, 7), "       ") << "the badge stands before the title";
}

}  // namespace note_picker_test
