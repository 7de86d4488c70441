// The notes synchronisation and the friend groups: end to end against the local
// service in this process as the demo account, and against a recording loopback
// service where a test needs to see or shape every request.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "app/foundation/state/AppState.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notes/data/FriendGroupManager.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/NoteContent.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/group/data/records/NotePraiseListCellInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/kits/ImageCache.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIImage.h"
#include "service/LocalService.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/SettingsOverride.h"

namespace note_sync_test {

namespace fs = std::filesystem;

// The notebooks and notes named by these constants are records the local service's demo data must
// hold. The tests look them up with at(), so a changed id there ends a test with std::out_of_range
// and not with a readable mismatch.
constexpr const char* kReadingBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01";  // shared with all friends
constexpr const char* kClassBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C02";    // private
constexpr const char* kClubBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C03";     // friend group fg-301
constexpr const char* kOtherUsersBook = "7B1E4D3F-2C6E-4D8B-8F32-1E5C9A4B8D01";
constexpr const char* kOtherUsersNote = "4D3C2B1A-9F8E-4E7D-A6B5-A4938271F101";
// Appends n as the last character: the prefix ends in an 11-character group, so n = 3 completes a
// 12-character one, as a UUID has. Only a single digit keeps that shape.
std::string sampleNote(int n) { return "3C2B1A09-8F7E-4D6C-B5A4-93827160F00" + std::to_string(n); }

// Opens a NoteSqlite of its own on each call, so a test sees what has reached the database and not
// the arrays of a store it already holds. The map is keyed by fileCid, so two rows with one cid
// would show up here as a single entry.
std::map<std::string, std::shared_ptr<NoteFileInfo>> storedBooks() {
  NoteSqlite store;
  store.enumNoteFileInfoList();
  std::map<std::string, std::shared_ptr<NoteFileInfo>> books;
  for (const auto& book : store.noteFileArray()) books[book->fileCid] = book;
  return books;
}

// The notes' counterpart of storedBooks, with the same limit: rows sharing a noteCid collapse into
// one. A test that has to prove there are no duplicates walks noteArray itself.
std::map<std::string, std::shared_ptr<NoteInfo>> storedNotes() {
  NoteSqlite store;
  store.enumNoteInfoList();
  std::map<std::string, std::shared_ptr<NoteInfo>> notes;
  for (const auto& note : store.noteArray()) notes[note->noteCid] = note;
  return notes;
}

// The state drives the synchronisation: 0 is clean, 1 is changed here and waiting to go up, 2 is
// deleted here with the deletion still to be sent. The group, the order, the pin and the version
// keep their defaults, and a test that needs them sets them on the result before inserting it.
std::shared_ptr<NoteFileInfo> newBook(const std::string& cid, const std::string& name, int64_t state, int32_t open = 0) {
  auto book = std::make_shared<NoteFileInfo>();
  book->fileCid = cid;
  book->fileName = name;
  book->state = state;
  book->open = open;
  return book;
}

// Builds the note in memory only; the caller inserts it. An empty bookCid means a note outside any
// notebook. The version is left unset, so a test that wants a version mismatch gives the note one
// itself.
std::shared_ptr<NoteInfo> newNote(const std::string& cid, const std::string& bookCid, int64_t state,
                                  const std::string& content = "正文") {
  auto note = std::make_shared<NoteInfo>();
  note->noteCid = cid;
  note->fileCid = bookCid;
  note->title = "标题";
  note->content = content;
  note->state = state;
  note->updateTime = note->createTime = 1766200000000;
  return note;
}

// Counts the notes notifications and keeps the last user info of each.
class NoteNotifications {
 public:
  // The observer blocks hold this, so the object has to stay where it was built for as long as the
  // tokens are registered.
  NoteNotifications() {
    for (const char* name : {NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END, NoteSyncManage::NOTIFICATION_REFRESH_SINGLE_NOTE,
                             NoteSyncManage::NOTIFICATION_REFRESH_SHARENOTELIST}) {
      tokens_.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
          name, nullptr, [this, name](const NSNotification& n) {
            // The key is a std::string made from name, so a later lookup matches by text and does
            // not depend on which pointer the caller passes.
            ++counts_[name];
            userInfo_[name] = n.userInfo;
          }));
    }
  }
  // The notification centre is shared by the whole process. Without the removal, a later
  // notification would call a block whose counts_ and userInfo_ are gone.
  ~NoteNotifications() {
    for (auto token : tokens_) NSNotificationCenter::defaultCenter().removeObserver(token);
  }
  // A name that was never posted gets a fresh entry from operator[] and reads as 0. That insertion
  // is also why these readers are not const.
  int count(const char* name) { return counts_[name]; }
  Json userInfo(const char* name) { return userInfo_[name]; }

 private:
  std::vector<NSNotificationCenter::ObserverToken> tokens_;
  std::map<std::string, int> counts_;
  std::map<std::string, Json> userInfo_;
};

// Runs the main loop until everything queued before it on the manager's queue,
// and what that posted to the main thread, has run.
void drainSyncQueue() {
  // The empty block returns once the blocks queued before it are done, and by then they have
  // posted their work to the main thread. The marker below therefore lands behind that work.
  // Posted the other way round, it could run before the last notifications.
  NoteSyncManage::sharedManage().queue().sync([] {});
  bool drained = false;
  DispatchQueue::main().async([&] { drained = true; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return drained; }));
}

// Gives every test here a signed-in user, empty note tables and a network switch. Derived fixtures
// call this SetUp first, since their own steps need the signed-in user, and this TearDown last.
class NoteSyncBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // User 80001 is the one the tests pass to NoteApi, so the device's store and the direct
    // questions to the service concern the same account.
    StoreTestHome::signIn("80001", "20001");
    // This store object only prepares the database. It goes out of scope with SetUp, and the
    // NoteSqlite objects made later find the tables it created.
    NoteSqlite store;
    ASSERT_TRUE(store.createNoteSqlite());
    ASSERT_TRUE(store.createNoteTables());
    // The block reads online_ at each call, so a test can go offline and back in the middle
    // without installing anything again.
    AppState::shared().setInternetReach([this] { return online_.load() ? 1 : 0; });
  }
  // AppState outlives the fixture, and the block installed in SetUp points into it. Left in place,
  // it would read online_ after the fixture is destroyed.
  void TearDown() override { AppState::shared().setInternetReach(nullptr); }

  StoreTestHome home_;
  // Atomic because the test thread writes it while work on the manager's queue may be asking for
  // the network state.
  std::atomic<bool> online_{true};
};

// --- Against the local service ---

class NoteSyncServiceTest : public NoteSyncBase {
 protected:
  // Starts a real service on a loopback port, sends every host name there and signs in over HTTP.
  // The redirection has to come before the login, because the login address uses a host name that
  // only reaches the service through it.
  void SetUp() override {
    NoteSyncBase::SetUp();
    // The process id keeps test processes that run at the same time apart. Removing the folder
    // first clears what an earlier process with the same id may have left, so each test begins
    // with the service's untouched data.
    root_ = fs::temp_directory_path() / ("qm-note-sync-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    LocalService::Options options;
    const char* source = std::getenv("QM_SOURCE_DIR");
    // Demo data is read from the source tree, while what the service writes goes to the temporary
    // state folder. Without QM_SOURCE_DIR the path is relative, so the test has to be started from
    // the source folder.
    options.dataFolder = std::string(source ? source : ".") + "/service/data";
    options.stateFolder = (root_ / "state").string();
    options.log = [](const std::string&) {};
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_->port())));
    std::ifstream in(options.dataFolder + "/service.json", std::ios::binary);
    const std::string settings((std::istreambuf_iterator<char>(in)), {});
    // The login key comes from the service's own settings file, so the test and the service agree
    // without a second copy of it. Settings that can't be parsed fall back to an empty object and
    // so to an empty key; substr then takes as many of the eight characters as exist.
    const std::string loginKey = parseJsonLenient(settings).value_or(Json::object()).value("loginKey", "");
    const auto cipher = Des::encryptEcb(asBytes(std::string("read2026")), asBytes(loginKey.substr(0, 8)));
    const HttpResponse login = HttpClient::shared().send(
        HttpRequest("http://sso.client.test/apis/login/userLogin.do?username=demo&password=" + Hex::encode(*cipher) +
                    "&encrypted=0"));
    ASSERT_EQ(login.statusCode, 200);
  }
  // The order matters. The queue is drained while the service can still answer, so no queued block
  // meets a dead port or the next test's store. Idle connections are closed before the service
  // stops, and the state folder is removed only after the service that writes to it is gone.
  void TearDown() override {
    drainSyncQueue();
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
    service_.reset();
    fs::remove_all(root_);
    NoteSyncBase::TearDown();
  }
  // Points every host at a port number that was free a moment ago, where nothing is expected to
  // listen, so connecting fails. online_ is not touched: the app still believes it has a network,
  // which is a different case from being offline. It lasts until TearDown or the next
  // setEveryHost.
  void serviceUnreachable() {
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(loopback_port::freePort())));
  }
  // Asks the service directly, past the device's store. A failed request gives an empty map, so a
  // check that a notebook is absent proves something only next to one that finds another notebook
  // present.
  std::map<std::string, std::shared_ptr<NoteFileInfo>> serviceBooks() {
    std::map<std::string, std::shared_ptr<NoteFileInfo>> books;
    // value_or on the temporary optional returns the list by value, and the range-for keeps that
    // value alive for the whole loop.
    for (const auto& book : NoteApi::getNoteBookList("80001", "", 1, 1, 100).value_or(NoteApi::Notebooks{}))
      books[book->fileCid] = book;
    return books;
  }
  // A note deleted on the service is missing from this map, which is how the tests tell that a
  // deletion went up.
  std::map<std::string, std::string> serviceVersions() {
    std::map<std::string, std::string> versions;
    for (const auto& version : NoteApi::getNoteVersionList("80001").value_or(std::vector<NoteVersionInfo>{}))
      versions[version.noteCid] = version.version;
    return versions;
  }

  fs::path root_;
  std::unique_ptr<LocalService> service_;
};

// Calls synchronize() directly, which does its work before it returns, so the store can be read on
// the next line without turning the run loop.
TEST_F(NoteSyncServiceTest, TheFirstSynchronisationTakesTheDemoAccountsNotebooksAndNotes) {
  ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());
  const auto books = storedBooks();
  ASSERT_EQ(books.size(), 3u);
  EXPECT_EQ(books.at(kReadingBook)->fileName, "读书笔记");
  EXPECT_EQ(books.at(kReadingBook)->version, "3");
  EXPECT_EQ(books.at(kClubBook)->gid, "fg-301");
  EXPECT_FALSE(books.count(kOtherUsersBook));
  const auto notes = storedNotes();
  ASSERT_EQ(notes.size(), 5u);
  // Fetched rows must arrive clean. With state 1 they would count as local edits and be sent
  // straight back on the next run.
  for (const auto& [cid, note] : notes) EXPECT_EQ(note->state, 0) << cid;
  EXPECT_EQ(notes.at(sampleNote(1))->title, "边城");
  EXPECT_EQ(notes.at(sampleNote(1))->fileCid, kReadingBook);
  // The fifth sample note belongs to no notebook, so the empty fileCid has to survive the trip.
  EXPECT_EQ(notes.at(sampleNote(5))->fileCid, "");
  // A second run changes nothing.
  ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());
  EXPECT_EQ(storedNotes().size(), 5u);
  EXPECT_EQ(storedBooks().size(), 3u);
}

// The first run gives a known starting point. The rows are then edited by hand, so that each one
// stands for one combination of local state, version match and presence on the service, and a
// second run has to resolve all of them together.
TEST_F(NoteSyncServiceTest, EveryLineOfTheResolutionTable) {
  ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());
  NoteSqlite store;
  auto books = storedBooks();
  // Notebooks: clean with the same version, clean with another, changed on the
  // device, and three the service does not have.
  books.at(kReadingBook)->fileName = "本地名";
  store.updateNoteFileInfo(*books.at(kReadingBook));
  books.at(kClassBook)->fileName = "旧名";
  // The service holds version 1 for this notebook, so "0" forces a mismatch on a row that is still
  // clean.
  books.at(kClassBook)->version = "0";
  store.updateNoteFileInfo(*books.at(kClassBook));
  books.at(kClubBook)->fileName = "读书会改";
  books.at(kClubBook)->state = 1;
  store.updateNoteFileInfo(*books.at(kClubBook));
  // Three rows the service has never seen, differing only in state. State 0 is taken as deleted
  // elsewhere and dropped, state 1 is uploaded as new, and state 2 is sent as a deletion and then
  // dropped.
  store.insertNoteFileInfo(*newBook("LOCAL-CLEAN-BOOK", "干净", 0));
  store.insertNoteFileInfo(*newBook("LOCAL-NEW-BOOK", "新本", 1));
  store.insertNoteFileInfo(*newBook("LOCAL-GONE-BOOK", "删本", 2));
  // Notes likewise, and one the device lost.
  auto notes = storedNotes();
  notes.at(sampleNote(1))->title = "本地标题";
  store.updateNoteInfo(*notes.at(sampleNote(1)));
  notes.at(sampleNote(2))->title = "旧标题";
  notes.at(sampleNote(2))->version = "0";
  store.updateNoteInfo(*notes.at(sampleNote(2)));
  // Removing the row is not the same as deleting the note. A missing row says nothing about the
  // user's wish, so the note is fetched again, while the state 2 set on the fifth note below
  // records a deletion that must be sent.
  store.deleteNoteInfo(*notes.at(sampleNote(3)));
  notes.at(sampleNote(5))->state = 2;
  store.updateNoteInfo(*notes.at(sampleNote(5)));
  store.insertNoteInfo(*newNote("LOCAL-CLEAN-NOTE", kReadingBook, 0));
  store.insertNoteInfo(*newNote("LOCAL-NEW-NOTE", kReadingBook, 1));

  ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());

  books = storedBooks();
  const auto remoteBooks = serviceBooks();
  EXPECT_EQ(books.at(kReadingBook)->fileName, "本地名") << "clean, same version: nothing";
  EXPECT_EQ(books.at(kClassBook)->fileName, "课堂记录") << "clean, other version: the service's copy";
  EXPECT_EQ(books.at(kClassBook)->version, "1");
  EXPECT_EQ(remoteBooks.at(kClubBook)->fileName, "读书会改") << "changed and on the service: uploaded";
  EXPECT_EQ(books.at(kClubBook)->state, 0);
  EXPECT_EQ(books.at(kClubBook)->version, "3");
  EXPECT_FALSE(books.count("LOCAL-CLEAN-BOOK")) << "clean, not on the service: deleted";
  // Asserted and not just expected, because the at() calls that follow would throw if the notebook
  // were missing.
  ASSERT_TRUE(books.count("LOCAL-NEW-BOOK"));
  EXPECT_EQ(books.at("LOCAL-NEW-BOOK")->state, 0) << "changed, not on the service: uploaded";
  // newBook leaves fileId unset, so a value here can only have been written by the upload.
  EXPECT_FALSE(books.at("LOCAL-NEW-BOOK")->fileId.empty());
  EXPECT_TRUE(remoteBooks.count("LOCAL-NEW-BOOK"));
  EXPECT_FALSE(books.count("LOCAL-GONE-BOOK")) << "deleted on the device, not on the service: the deletion went up";

  notes = storedNotes();
  const auto versions = serviceVersions();
  EXPECT_EQ(notes.at(sampleNote(1))->title, "本地标题") << "clean, same version: not fetched";
  EXPECT_EQ(notes.at(sampleNote(2))->title, "呼兰河传") << "clean, other version: fetched";
  ASSERT_TRUE(notes.count(sampleNote(3))) << "absent on the device: fetched";
  EXPECT_EQ(notes.at(sampleNote(3))->state, 0);
  EXPECT_FALSE(notes.count(sampleNote(5))) << "deleted on the device: the deletion went up";
  EXPECT_FALSE(versions.count(sampleNote(5)));
  EXPECT_FALSE(notes.count("LOCAL-CLEAN-NOTE"));
  ASSERT_TRUE(notes.count("LOCAL-NEW-NOTE"));
  EXPECT_EQ(notes.at("LOCAL-NEW-NOTE")->state, 0);
  // Both sides must end with the same version. If they differed, the next run would see a clean
  // note with another version and fetch what the device had just sent.
  EXPECT_EQ(versions.at("LOCAL-NEW-NOTE"), notes.at("LOCAL-NEW-NOTE")->version);
}

// One note goes up as new, then as a change, then another from a private notebook, then one with
// no service to reach. The counters run on through all four, so each expectation is a running
// total and the order of the steps matters.
TEST_F(NoteSyncServiceTest, UploadsReportTheirOutcomeAndTellTheSharedFeeds) {
  ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());
  NoteNotifications seen;
  NoteSqlite store;
  std::string message;
  bool success = false;
  int completions = 0;
  // Waits for one more completion than before the call. The result is false when the run loop
  // gives up first, so a lost callback fails the assertion and does not hang the test.
  const auto upload = [&](const std::string& cid) {
    const int before = completions;
    NoteSyncManage::sharedManage().async_uploadNote(cid, [&](const std::string& text, bool ok) {
      message = text;
      success = ok;
      ++completions;
    });
    return RunLoop::main().runUntil([&] { return completions > before; });
  };

  // The reading notebook is shared with all friends, so a new note in it has to refresh the shared
  // list.
  store.insertNoteInfo(*newNote("NEW-SHARED", kReadingBook, 1));
  ASSERT_TRUE(upload("NEW-SHARED"));
  EXPECT_EQ(message, "发表成功");
  EXPECT_TRUE(success);
  EXPECT_EQ(seen.count(NoteSyncManage::NOTIFICATION_REFRESH_SHARENOTELIST), 1);
  EXPECT_EQ(seen.count(NoteSyncManage::NOTIFICATION_REFRESH_SINGLE_NOTE), 0);

  // Read back from the store, since the first upload changed the row; editing the original object
  // would write the old values over that. State 1 then makes the note pending again.
  auto note = storedNotes().at("NEW-SHARED");
  note->title = "改过";
  note->state = 1;
  store.updateNoteInfo(*note);
  ASSERT_TRUE(upload("NEW-SHARED"));
  EXPECT_EQ(message, "修改成功");
  EXPECT_EQ(seen.count(NoteSyncManage::NOTIFICATION_REFRESH_SINGLE_NOTE), 1);
  // The user info names the note, so a listener can reload just that one.
  EXPECT_EQ(seen.userInfo(NoteSyncManage::NOTIFICATION_REFRESH_SINGLE_NOTE), (Json{{"noteCid", "NEW-SHARED"}}));

  store.insertNoteInfo(*newNote("NEW-PRIVATE", kClassBook, 1));
  ASSERT_TRUE(upload("NEW-PRIVATE"));
  EXPECT_EQ(message, "发表成功");
  EXPECT_EQ(seen.count(NoteSyncManage::NOTIFICATION_REFRESH_SHARENOTELIST), 1) << "nothing from a private notebook";
  EXPECT_EQ(seen.count(NoteSyncManage::NOTIFICATION_REFRESH_SINGLE_NOTE), 1);
  // One end notification for each of the three uploads so far. The unanswered upload below raises
  // it to 4: the end is announced after a failure as well, so whatever waits for it is released.
  EXPECT_EQ(seen.count(NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END), 3);

  store.insertNoteInfo(*newNote("UNANSWERED", kClassBook, 1));
  serviceUnreachable();
  ASSERT_TRUE(upload("UNANSWERED"));
  EXPECT_EQ(message, "发表失败");
  EXPECT_FALSE(success);
  // A failed upload keeps state 1, which is what makes the next synchronisation try again. Setting
  // it to 0 would leave the note only on this device with nothing to send it.
  EXPECT_EQ(storedNotes().at("UNANSWERED")->state, 1) << "left pending";
  EXPECT_EQ(seen.count(NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END), 4);

  NoteSyncManage::sharedManage().async_uploadNote("NOT-STORED", [&](const std::string& text, bool ok) {
    message = text;
    success = ok;
    ++completions;
  });
  EXPECT_EQ(message, "发表失败") << "at once, on the caller's thread";
}

// Follows one picture through the whole path: from the image cache, by the id between the markers
// in the content, into the service's folder, and back as an address in the image's own row.
TEST_F(NoteSyncServiceTest, TheServiceKeepsAnUploadedPictureAndItsAddressComesBack) {
  const std::string id = "5E6F7A8B-0000-4000-8000-00000000A001";
  ASSERT_TRUE(ImageCache::sharedImageCache().storeImage(UIImage::imageWithPixelSize(6, 4), id));
  auto note = newNote("WITH-PICTURE", kClassBook, 1,
                      "看" + std::string(NoteContent::kMarkerOpen) + id + NoteContent::kMarkerClose + "图");
  NoteSqlite().insertNoteInfo(*note);
  ASSERT_TRUE(NoteSyncManage::sharedManage().uploadNote(*note));
  // The lookup needs only the imageId; the other fields of the probe stay at their defaults.
  NoteImageInfo probe;
  probe.imageId = id;
  const auto image = NoteSqlite().selectNoteImageInfo(probe);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->urlStr, "http://note.client.test/notes-images/" + id + ".jpg");
  EXPECT_TRUE(fs::file_size(root_ / "state" / "notes-images" / (id + ".jpg")) > 0);
  const auto stored = NoteApi::getNote("80001", "", "WITH-PICTURE", 0);
  ASSERT_TRUE(stored);
  // The content comes back with the markers and the id unchanged. The address is kept in the image
  // row and is not written into the text.
  EXPECT_EQ(stored->content, note->content);
  EXPECT_EQ(storedNotes().at("WITH-PICTURE")->state, 0);
}

// Covers two different failures. Without a network the calls queue no synchronisation, so no end
// is announced. With a network but no answering service the run starts, fails and still announces
// its end.
TEST_F(NoteSyncServiceTest, OfflineNothingIsQueuedAndAFailedSynchronisationStillEnds) {
  NoteNotifications seen;
  online_ = false;
  NoteSyncManage::sharedManage().async_synchronize();
  NoteSyncManage::sharedManage().async_uploadNoteBook(kReadingBook);
  // Draining makes the zero below meaningful: anything the two calls had queued would have run and
  // posted by now.
  drainSyncQueue();
  EXPECT_EQ(seen.count(NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END), 0);
  EXPECT_TRUE(storedBooks().empty());

  online_ = true;
  serviceUnreachable();
  NoteSyncManage::sharedManage().async_synchronize();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return seen.count(NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END) == 1; }));
  EXPECT_TRUE(storedBooks().empty());
}

TEST_F(NoteSyncServiceTest, AFriendGroupNotebookStaysSharedAfterTwoSynchronisations) {
  ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());
  // Clean and unknown to the service, this row would be dropped by the resolution rules as they
  // stand. That it ends on both sides shows async_synchronize turned it into a pending change
  // before the run compared the two sides.
  NoteSqlite().insertNoteFileInfo(*newBook("SCOPE-TWO-BOOK", "无组", 0, NoteFileInfo::kChosenFriends));
  NoteNotifications seen;
  NoteSyncManage::sharedManage().async_synchronize();
  // The second run is started only after the end of the first, so it works on the stored result of
  // a complete run and the two cannot overlap.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return seen.count(NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END) == 1; }));
  NoteSyncManage::sharedManage().async_synchronize();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return seen.count(NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END) == 2; }));

  const auto books = storedBooks();
  const auto remote = serviceBooks();
  EXPECT_EQ(books.at(kClubBook)->open, NoteFileInfo::kChosenFriends);
  EXPECT_EQ(remote.at(kClubBook)->open, NoteFileInfo::kChosenFriends);
  EXPECT_EQ(remote.at(kClubBook)->gid, "fg-301");
  // Scope 2 without a group is not a sharing the service can honour: made private.
  EXPECT_EQ(books.at("SCOPE-TWO-BOOK")->open, NoteFileInfo::kPrivate);
  EXPECT_EQ(books.at("SCOPE-TWO-BOOK")->state, 0);
  EXPECT_EQ(remote.at("SCOPE-TWO-BOOK")->open, NoteFileInfo::kPrivate);
}

// Checks the step async_synchronize takes on the stored notebooks even while offline. With no
// upload possible, the states it sets stay visible in the store.
TEST_F(NoteSyncServiceTest, TidyingFoldsPinnedNotebooksIntoTheOrderOnce) {
  online_ = false;  // the tidying alone
  NoteSqlite store;
  // Each row is cid, sort, top and state. A has sort 1 and would come first, but B and C are
  // pinned with 2 and 3. Folding the pins in has to put both before A and clear their pins.
  const std::vector<std::tuple<const char*, double, int32_t, int64_t>> rows = {
      {"SORT-A", 1, 0, 0}, {"SORT-B", 2, 1, 0}, {"SORT-C", 3, 1, 0}, {"SORT-GONE", 4, 1, 2}};
  for (const auto& [cid, sort, top, state] : rows) {
    auto book = newBook(cid, cid, state);
    book->sort = sort;
    book->top = top;
    store.insertNoteFileInfo(*book);
  }
  NoteSyncManage::sharedManage().async_synchronize();
  // Read without draining the queue: the test relies on the tidying being finished when
  // async_synchronize returns.
  auto books = storedBooks();
  EXPECT_LT(books.at("SORT-B")->sort, books.at("SORT-A")->sort);
  EXPECT_LT(books.at("SORT-C")->sort, books.at("SORT-A")->sort);
  for (const char* cid : {"SORT-A", "SORT-B", "SORT-C"}) {
    EXPECT_EQ(books.at(cid)->top, 0) << cid;
    // A was not pinned, yet it becomes pending too, because its place in the order changed and the
    // service has to learn of it.
    EXPECT_EQ(books.at(cid)->state, 1) << cid;
  }
  EXPECT_EQ(books.at("SORT-GONE")->top, 1) << "a deleted notebook is left alone";
  EXPECT_EQ(books.at("SORT-GONE")->state, 2);

  // Once the uploads went up (and the deleted one is gone), nothing is pinned any
  // more: a second tidying changes nothing.
  store.deleteNoteFileInfo(*books.at("SORT-GONE"));
  // Also taken out of the map, so the loop below does not write to a row that was just deleted.
  books.erase("SORT-GONE");
  for (auto& [cid, book] : books) {
    book->state = 0;
    store.updateNoteFileInfo(*book);
  }
  NoteSyncManage::sharedManage().async_synchronize();
  // A tidying that rewrote the order again would set the states back to 1, and every
  // synchronisation would then upload all the notebooks.
  for (const auto& [cid, book] : storedBooks()) EXPECT_EQ(book->state, 0) << cid;
}

// The device holds rows under ids that belong to someone else, marked as changed. The service has
// to refuse them, and the refusal must not clean the rows or give this user the other one's
// content.
TEST_F(NoteSyncServiceTest, AnotherUsersNotebookAndNoteAreRefused) {
  class Recorder : public NoteSyncManageDelegate {
   public:
    void didFinishUploadNoteBook(bool success) override { outcomes.push_back(success); }
    std::vector<bool> outcomes;
  };
  auto recorder = std::make_shared<Recorder>();
  // The manager is shared by all tests, so the recorder is taken off again at the end; otherwise
  // it would go on collecting the outcomes of later tests.
  NoteSyncManage::sharedManage().setDelegate(recorder);
  auto foreign = newBook(kOtherUsersBook, "抢来的", 1);
  NoteSqlite().insertNoteFileInfo(*foreign);
  EXPECT_FALSE(NoteSyncManage::sharedManage().uploadNoteBook(*foreign));
  EXPECT_EQ(storedBooks().at(kOtherUsersBook)->state, 1);
  // Another user's note, changed here, is refused too and keeps waiting.
  auto foreignNote = newNote(kOtherUsersNote, "", 1, "改写");
  NoteSqlite().insertNoteInfo(*foreignNote);
  NoteSyncManage::sharedManage().uploadNote(*foreignNote);
  EXPECT_EQ(storedNotes().at(kOtherUsersNote)->state, 1);
  EXPECT_FALSE(NoteApi::getNote("80001", "", kOtherUsersNote, 0)) << "and the service's copy is still not ours";
  const auto opened = NoteApi::getOpenNote("80001", "", kOtherUsersNote, 0);
  // The optional holds a value because the service did answer. The refusal shows inside it, as a
  // missing noteInfo with a message, unlike getNote, which gives nothing at all.
  ASSERT_TRUE(opened);
  EXPECT_FALSE(opened->noteInfo);
  EXPECT_EQ(opened->errorMsg, "该笔记未共享，不能查看");
  EXPECT_FALSE(NoteApi::getNote("80001", "", kOtherUsersNote, 0));
  NoteSyncManage::sharedManage().setDelegate(nullptr);
  // Exactly one entry: the notebook upload reports to this callback once, and the refused note
  // upload does not add to it.
  EXPECT_EQ(recorder->outcomes, std::vector<bool>{false});
}

// Works on one note from start to end, so later numbers build on earlier calls: praise goes from 1
// to 2, and replies go from 1 to 2 and back to 1 after the deletion.
TEST_F(NoteSyncServiceTest, AnOpenedNoteItsRepliesPraiseAndReaders) {
  const auto opened = NoteApi::getOpenNote("80001", "", sampleNote(1), 0);
  ASSERT_TRUE(opened && opened->noteInfo);
  EXPECT_EQ(opened->noteInfo->title, "边城");
  EXPECT_EQ(opened->noteInfo->praiseCount, 1);
  EXPECT_EQ(opened->noteInfo->relplyCount, 1);
  EXPECT_EQ(opened->noteInfo->readCount, 1);
  EXPECT_FALSE(opened->noteInfo->isPraise);
  ASSERT_EQ(opened->noteInfo->praiseUserArray.size(), 1u);

  const auto praised = NoteApi::praiseNote("80001", sampleNote(1));
  ASSERT_TRUE(praised);
  // A result of 1 means success. The default of 0 makes an answer without that field count as a
  // failure.
  EXPECT_EQ(praised->value("result", 0), 1);
  const auto praise = NoteApi::getPraiseListInfo(sampleNote(1), 1);
  ASSERT_TRUE(praise);
  ASSERT_EQ(praise->members.size(), 2u);
  EXPECT_EQ(praise->members[1]->ID, "80001");
  EXPECT_EQ(praise->members[1]->name, "林晓");
  EXPECT_TRUE(praise->hasAll);

  const auto reply = NoteApi::submitReply("同感", sampleNote(1), "80001", "", {}, 0);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->value("result", 0), 1);
  const auto replies = NoteApi::getReplyListInfo("80001", sampleNote(1), 1, false, 300, 100);
  ASSERT_TRUE(replies);
  ASSERT_EQ(replies->replyList.size(), 2u);
  EXPECT_EQ(replies->replyList[1]->replyContent, "同感");
  EXPECT_EQ(replies->totalResult, 2);

  // The replies come oldest first, so index 1 is the one just written and index 0 the one that was
  // there before.
  const std::string mine = replies->replyList[1]->replyID;
  const auto floor = NoteApi::getNoteLastReplyFloorWithUID("80001", sampleNote(1), "");
  ASSERT_TRUE(floor);
  // The new reply is the second on the note, hence floor 2.
  EXPECT_EQ(floor->value("data", Json::object()).value("floor", 0), 2);
  const auto edited = NoteApi::replyUpdatePublishWithUUID("80001", mine, "", "同感，再读一遍", {},
                                                          std::vector<std::string>{}, 0);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->value("result", 0), 1);
  EXPECT_EQ(NoteApi::praiseNoteReply("80001", mine)->value("result", 0), 1);
  const auto othersReply = replies->replyList[0]->replyID;
  // Here the default is 1, the opposite of the other calls. Since 0 is the expected refusal, an
  // answer without a result must not pass for one.
  EXPECT_EQ(NoteApi::replyUpdatePublishWithUUID("80001", othersReply, "", "改别人的", {}, std::nullopt, 0)
                ->value("result", 1),
            0)
      << "only its author edits a reply";
  EXPECT_EQ(NoteApi::deleteReplyWithUserID("80001", othersReply)->value("result", 0), 1)
      << "the note's owner may delete any reply to it";
  const auto after = NoteApi::getReplyListInfo("80001", sampleNote(1), 1, false, 300, 100);
  ASSERT_TRUE(after);
  ASSERT_EQ(after->replyList.size(), 1u);
  EXPECT_EQ(after->replyList[0]->replyContent, "同感，再读一遍");

  const auto readers = NoteApi::getNoteReadPersons("80001", sampleNote(1), 1, 20);
  ASSERT_TRUE(readers);
  // Still one reader after the opening above: the user's own opening of the note is not added to
  // the list.
  ASSERT_EQ(readers->members.size(), 1u);
  EXPECT_EQ(readers->members[0]->name, "周以宁");
}

// --- Against a recording service ---

class NoteSyncRequestsTest : public NoteSyncBase {
 protected:
  // Installs an upload handler that notes, for each request, how many pictures it carried and
  // whether it had a title. It answers every request with success, a deletion too, so what the
  // tests check is what the client sends and how it treats the reply.
  void SetUp() override {
    NoteSyncBase::SetUp();
    // Every picture the upload carries gets an address, unless told otherwise.
    service.on(NoteApi::kUploadNote, [this](const FakeService::Request& request) {
      std::lock_guard<std::mutex> lock(mutex_);
      Json imgs = Json::array();
      for (const auto& part : request.parts) {
        if (part.fileName.empty()) continue;  // a text field
        // The picture's file name goes back as its code next to an invented address, so each
        // address can be told apart by picture.
        if (recordAddresses_) imgs.push_back(Json{{"code", part.fileName}, {"imgUrl", "http://p/" + part.fileName}});
      }
      size_t pictures = 0;
      for (const auto& part : request.parts) pictures += part.fileName.empty() ? 0 : 1;
      batches_.push_back({pictures, !request.formValue("title").empty()});
      // Runs before the answer is built, so a change it makes is in the store before the client
      // learns the outcome. mutex_ is held at this point, so the hook must not call batches(),
      // which would lock it a second time.
      if (whileUploading_) whileUploading_();
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.body = Json{{"result", 1}, {"data", {{"action", "add"}, {"id", "1"}, {"version", 1}, {"imgs", imgs}}}}.dump();
      return answer;
    });
  }
  void TearDown() override {
    drainSyncQueue();
    NoteSyncBase::TearDown();
  }
  // A stored note of `count` pictures, each in the image cache and without an address.
  std::shared_ptr<NoteInfo> noteWithPictures(const std::string& cid, int count) {
    std::string content;
    for (int i = 0; i < count; ++i) {
      const std::string id = cid + "-IMG-" + std::to_string(i);
      // EXPECT and not ASSERT, since the fatal form needs a function that returns void.
      EXPECT_TRUE(ImageCache::sharedImageCache().storeImage(UIImage::imageWithPixelSize(2, 2), id));
      content += "图" + std::string(NoteContent::kMarkerOpen) + id + NoteContent::kMarkerClose;
    }
    auto note = newNote(cid, "", 1, content + "完");
    NoteSqlite().insertNoteInfo(*note);
    return note;
  }
  struct Batch {
    size_t pictures;
    bool titled;
    // Lets the tests compare whole vectors of batches, so number, order and content of the
    // requests are checked in one step.
    bool operator==(const Batch& other) const { return pictures == other.pictures && titled == other.titled; }
  };
  // Returns a copy made under the lock, so the caller can look through it while the handler goes
  // on adding.
  std::vector<Batch> batches() {
    std::lock_guard<std::mutex> lock(mutex_);
    return batches_;
  }

  // Has to stay above settings: members are initialised in the order they are declared, and
  // settings needs the service's base address.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
  std::mutex mutex_;
  std::vector<Batch> batches_;
  bool recordAddresses_ = true;
  std::function<void()> whileUploading_;
};

// A batch takes up to nine pictures. The addresses in each answer let the next request move on, so
// 25 pictures go as 9, 9 and 7. Exactly nine must give one request and no empty second one.
TEST_F(NoteSyncRequestsTest, PicturesGoInBatchesOfNineTitleAndContentOnlyInTheFirst) {
  struct Case {
    int pictures;
    std::vector<Batch> batches;
  };
  const std::vector<Case> cases = {
      {9, {{9, true}}},
      {10, {{9, true}, {1, false}}},
      {25, {{9, true}, {9, false}, {7, false}}},
  };
  for (const Case& c : cases) {
    {
      // The lock ends with this block, before the upload starts. Held longer, it would stop the
      // handler from answering while uploadNote waits for that answer.
      std::lock_guard<std::mutex> lock(mutex_);
      batches_.clear();
    }
    auto note = noteWithPictures("BATCH-" + std::to_string(c.pictures), c.pictures);
    EXPECT_TRUE(NoteSyncManage::sharedManage().uploadNote(*note)) << c.pictures;
    EXPECT_EQ(batches(), c.batches) << c.pictures;
    EXPECT_EQ(storedNotes().at(note->noteCid)->state, 0) << c.pictures;
  }
}

TEST_F(NoteSyncRequestsTest, AServiceThatRecordsNoAddressesEndsTheLoop) {
  recordAddresses_ = false;
  // Twelve pictures need a second batch. Since no address comes back, the same nine would still be
  // outstanding after each answer, and a loop that runs until none is left would not end. The
  // upload has to stop after one request without progress.
  auto note = noteWithPictures("NO-ADDRESSES", 12);
  EXPECT_FALSE(NoteSyncManage::sharedManage().uploadNote(*note));
  EXPECT_EQ(batches(), (std::vector<Batch>{{9, true}}));
  EXPECT_EQ(storedNotes().at("NO-ADDRESSES")->state, 1) << "left pending for the next synchronisation";
}

TEST_F(NoteSyncRequestsTest, ADeletionCarriesNoPicturesAndADeletionDuringTheUploadStays) {
  auto gone = noteWithPictures("DELETED", 3);
  gone->state = 2;
  NoteSqlite().updateNoteInfo(*gone);
  EXPECT_TRUE(NoteSyncManage::sharedManage().uploadNote(*gone));
  ASSERT_EQ(batches().size(), 1u);
  // The note still has three pictures in its content and in the cache; a deletion must not send
  // them.
  EXPECT_EQ(batches()[0].pictures, 0u);
  EXPECT_EQ(service.requestsTo(NoteApi::kUploadNote).back().queryValue("delete"), "1");

  auto edited = newNote("DELETED-MEANWHILE", "", 1);
  NoteSqlite().insertNoteInfo(*edited);
  // Deletes the note while its upload is on the way. The successful answer would normally set
  // state 0; doing so here would lose the deletion, and the note would stay on the service.
  whileUploading_ = [] {
    auto stored = storedNotes().at("DELETED-MEANWHILE");
    stored->state = 2;
    NoteSqlite().updateNoteInfo(*stored);
  };
  EXPECT_TRUE(NoteSyncManage::sharedManage().uploadNote(*edited));
  EXPECT_EQ(storedNotes().at("DELETED-MEANWHILE")->state, 2) << "the deletion still goes up";
}

// The notebook is sent as an ordinary change, but the answer says it was deleted. The device then
// drops its row and sends both notes inside, the clean one as well as the changed one, which gives
// two note uploads.
TEST_F(NoteSyncRequestsTest, ANotebookTheServiceDeletedTakesItsNotesUpAfterIt) {
  service.onJson(NoteApi::kUploadNotebook, Json{{"result", 1}, {"data", {{"action", "delete"}}}});
  NoteSqlite store;
  auto book = newBook("BOOK-TO-GO", "走", 1);
  store.insertNoteFileInfo(*book);
  store.insertNoteInfo(*newNote("IN-BOOK-1", "BOOK-TO-GO", 0));
  store.insertNoteInfo(*newNote("IN-BOOK-2", "BOOK-TO-GO", 1));
  EXPECT_TRUE(NoteSyncManage::sharedManage().uploadNoteBook(*book));
  EXPECT_FALSE(storedBooks().count("BOOK-TO-GO"));
  EXPECT_EQ(service.requestsTo(NoteApi::kUploadNote).size(), 2u);
}

// The cache puts an entry for all friends, 全部, in front of the real groups, and only while there
// is at least one real group. The steps share one cache, so each expected list follows from the
// one before.
TEST_F(NoteSyncRequestsTest, TheFriendGroupCache) {
  auto& manager = FriendGroupManager::sharedManage();
  const auto group = [](const char* id) {
    auto g = std::make_shared<FriendGroupModel>();
    g->ID = id;
    g->name = std::string("组") + id;
    return g;
  };
  // The entry for all friends has an empty ID, so it gets a visible label here to make its place
  // in the list checkable.
  const auto ids = [&] {
    std::vector<std::string> out;
    for (const auto& g : manager.friendGroups()) out.push_back(g->ID.empty() ? "全部" : g->ID);
    return out;
  };
  manager.restoreFriendGroups({});
  EXPECT_TRUE(manager.friendGroups().empty());
  manager.restoreFriendGroups({group("1"), group("2")});
  EXPECT_EQ(ids(), (std::vector<std::string>{"全部", "1", "2"}));
  EXPECT_EQ(manager.friendGroups().front()->name, "全部");
  // A new group goes directly behind 全部 and before the older ones.
  manager.addFriendGroup(group("3"));
  EXPECT_EQ(ids(), (std::vector<std::string>{"全部", "3", "1", "2"}));
  auto renamed = group("1");
  renamed->name = "新名";
  manager.updateFriendGroup(renamed);
  // Updating a group the cache does not have must neither add it nor disturb the order.
  manager.updateFriendGroup(group("9"));
  EXPECT_EQ(ids(), (std::vector<std::string>{"全部", "3", "1", "2"}));
  EXPECT_EQ(FriendGroupManager::friendGroupModelWithID("1")->name, "新名");
  manager.deleteFriendGroup(group("9"));
  for (const char* id : {"3", "1"}) manager.deleteFriendGroup(group(id));
  EXPECT_EQ(ids(), (std::vector<std::string>{"全部", "2"}));
  // Removing the last real group takes 全部 away too. The addFriendGroup below then has to bring it
  // back, now that a group exists again.
  manager.deleteFriendGroup(group("2"));
  EXPECT_TRUE(manager.friendGroups().empty()) << "deleting the last empties the cache";
  manager.addFriendGroup(group("4"));
  EXPECT_EQ(ids(), (std::vector<std::string>{"全部", "4"}));
  // The manager is shared, so the cache is left empty for the tests that expect to start that way.
  manager.restoreFriendGroups({});
}

// Fetched notes are written in runs: every note of a list longer than a run is
// stored once, a note the device had is updated in place, and a fetch that fails
// keeps the notes fetched before it.
TEST_F(NoteSyncRequestsTest, ManyFetchedNotesAreStoredOnceAndAFailedFetchKeepsThoseBefore) {
  // failingNote is the position in the list at which the service answers with an error. With 120,
  // the notes 0 to 119 are fetched before it, so stored is 120 and the run as a whole reports
  // failure.
  struct Case {
    const char* prefix;
    int failingNote;  // -1: none
    bool synchronised;
    int stored;
  };
  constexpr int kNotes = 150;
  const Case cases[] = {{"ALL-", -1, true, kNotes}, {"CUT-", 120, false, 120}};
  service.onJson(NoteApi::kGetNotebookList, Json{{"result", 1}, {"data", {{"list", Json::array()}}}});
  for (const Case& c : cases) {
    // Adding 1000 gives every cid the same length, from ALL-1000 to ALL-1149, so sorting by text
    // and by number agree.
    const auto cid = [c](int n) { return c.prefix + std::to_string(1000 + n); };
    Json versions = Json::array();
    for (int n = 0; n < kNotes; ++n) versions.push_back(Json{{"noteCid", cid(n)}, {"noteId", std::to_string(n)}, {"version", 2}});
    service.onJson(NoteApi::kGetNotesVersion, Json{{"result", 1}, {"data", {{"list", versions}}}});
    // Captures by copy, because the handler stays installed in the service after this round of the
    // loop has ended.
    service.on(NoteApi::kGetNote, [c, cid](const FakeService::Request& request) {
      FakeService::Answer answer;
      const std::string asked = request.queryValue("cid");
      if (c.failingNote >= 0 && asked == cid(c.failingNote)) {
        answer.status = 500;
        return answer;
      }
      answer.contentType = "application/json";
      answer.body = Json{{"result", 1},
                         {"msg", {{"cid", asked}, {"title", "取回 " + asked}, {"content", "正文"}, {"version", 2}}}}
                        .dump();
      return answer;
    });
    // Note 5 already exists at version 1 while the service offers 2. It is therefore fetched, and
    // its row has to be updated; a plain insert would show as a second row in the count below.
    auto known = newNote(cid(5), "", 0);
    known->version = "1";
    ASSERT_TRUE(NoteSqlite().insertNoteInfo(*known));

    EXPECT_EQ(NoteSyncManage::sharedManage().synchronize(), c.synchronised) << c.prefix;

    NoteSqlite store;
    store.enumNoteInfoList();
    std::map<std::string, int> rows;
    for (const auto& note : store.noteArray()) {
      // Rows of the first case may still be in the store during the second, and only those of the
      // current prefix count.
      if (note->noteCid.rfind(c.prefix, 0) != 0) continue;
      // Counts actual rows, which storedNotes could not do because its map hides duplicates.
      ++rows[note->noteCid];
      EXPECT_EQ(note->title, "取回 " + note->noteCid) << "fetched";
      EXPECT_EQ(note->version, "2") << note->noteCid;
      EXPECT_EQ(note->state, 0) << note->noteCid;
    }
    EXPECT_EQ(rows.size(), static_cast<size_t>(c.stored)) << c.prefix;
    // A missing note reads as 0 and a note stored twice as 2, so comparing with 1 catches both.
    for (int n = 0; n < c.stored; ++n) EXPECT_EQ(rows[cid(n)], 1) << cid(n);
  }
}

// Three notebooks are shared with chosen friends: one whose group will be missing from the fetched
// list, one whose group is still there, and one already deleted here. Only the first may change.
TEST_F(NoteSyncRequestsTest, AFetchWithoutANotebooksGroupMakesItPrivate) {
  service.onJson(NoteApi::kUploadNotebook,
                 Json{{"result", 1}, {"data", {{"action", "modify"}, {"notebook", {{"cid", "GONE-GROUP"}, {"version", 2}}}}}});
  NoteSqlite store;
  const auto shared = [](const char* cid, const char* gid, int64_t state) {
    auto book = newBook(cid, cid, state, NoteFileInfo::kChosenFriends);
    book->gid = gid;
    return book;
  };
  store.insertNoteFileInfo(*shared("GONE-GROUP", "g-gone", 0));
  store.insertNoteFileInfo(*shared("KEPT-GROUP", "g-1", 0));
  store.insertNoteFileInfo(*shared("GONE-BUT-DELETED", "g-deleted", 2));
  auto& manager = FriendGroupManager::sharedManage();

  // No answer: neither the cache nor a notebook changes.
  bool done = false;
  // Starts as true, so the false expected below must come from the callback. It becomes false only
  // when the call reports failure and also brings no groups.
  bool succeeded = true;
  manager.fetchAllFriendGroupsWithCompletion([&](std::optional<FriendGroupManager::Groups> groups, bool ok, std::string) {
    succeeded = ok || groups.has_value();
    done = true;
  });
  // No answer is set up for the group list yet, so this fetch fails. A failed fetch says nothing
  // about which groups exist; treating it as an empty list would make every shared notebook
  // private.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }));
  EXPECT_FALSE(succeeded);
  EXPECT_TRUE(manager.friendGroups().empty());
  EXPECT_EQ(storedBooks().at("GONE-GROUP")->open, NoteFileInfo::kChosenFriends);

  service.onJson("/apis/friend/getUserFriendGroup",
                 Json{{"result", 1},
                      {"data",
                       {{"pageCount", 1},
                        {"list",
                         {{{"id", "g-1"}, {"name", "老"}, {"cnt", 2}, {"updatetime", 100}},
                          {{"id", "g-2"}, {"name", "新"}, {"cnt", 3}, {"updatetime", 500}}}}}}});
  // Both flags are reused, so done has to be cleared first; otherwise the wait would return at
  // once with the earlier outcome.
  done = false;
  manager.fetchAllFriendGroupsWithCompletion([&](std::optional<FriendGroupManager::Groups>, bool ok, std::string) {
    succeeded = ok;
    done = true;
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }));
  EXPECT_TRUE(succeeded);
  // The two groups of the answer and the entry for all friends. The answer lists g-1 (updated at
  // 100) before g-2 (500), so finding g-2 first proves the sorting.
  ASSERT_EQ(manager.friendGroups().size(), 3u);
  EXPECT_EQ(manager.friendGroups()[0]->name, "全部");
  EXPECT_EQ(manager.friendGroups()[1]->ID, "g-2") << "newest first";
  EXPECT_EQ(manager.friendGroups()[1]->memberCount, 3);
  const auto books = storedBooks();
  EXPECT_EQ(books.at("GONE-GROUP")->open, NoteFileInfo::kPrivate);
  // State 0 right after the completion means the change to private has already gone up by the time
  // the caller is told.
  EXPECT_EQ(books.at("GONE-GROUP")->state, 0);
  EXPECT_EQ(books.at("KEPT-GROUP")->open, NoteFileInfo::kChosenFriends);
  // A notebook waiting for its deletion keeps its scope; changing it would turn the pending
  // deletion into an ordinary edit.
  EXPECT_EQ(books.at("GONE-BUT-DELETED")->open, NoteFileInfo::kChosenFriends);
  const auto uploads = service.requestsTo(NoteApi::kUploadNotebook);
  // Exactly one upload: the notebook whose group still exists and the deleted one cause no
  // request.
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].queryValue("cid"), "GONE-GROUP");
  EXPECT_EQ(uploads[0].queryValue("openedState"), "0");
  manager.restoreFriendGroups({});
}

}  // namespace note_sync_test
