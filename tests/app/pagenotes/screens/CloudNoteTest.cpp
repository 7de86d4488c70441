/*
 * Exercises the sync of note files with a server, from the CloudNote client up to the shelf code
 * that starts uploads and stores revisions. Requests for every host are redirected to a loopback
 * server: the local service with real state, or a fake one with prepared answers. Results arrive
 * through the delegate while the main run loop is turning, so the tests start a request, run the
 * loop and then read what the recorder collected. Redirection, login state and reachability are
 * shared by the process, and the fixtures put them back in TearDown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/pagebook/data/records/book_info.h"
#include "app/foundation/state/AppState.h"
#include "app/pagenotes/data/CloudNote.h"
#include "app/pagenotes/screens/ShelfNoteSync.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/NetError.h"
#include "platform/net/Reachability.h"
#include "service/LocalService.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"

namespace cloud_note_test {

namespace fs = std::filesystem;

// One record for both delegate callbacks; `failed` tells them apart, and `code` stays empty for a
// failure. The optionals keep a value that was not given apart from one that was given empty, a
// difference the tests check for revisions.
struct CloudNoteResult {
  std::string fvid;
  int op = 0;
  std::string code;
  std::optional<std::string> revision;
  std::optional<std::string> parm1;
  int error = 0;
  bool failed = false;
};

class CloudNoteRecorder : public CloudNoteDelegate {
 public:
  void requestFinished(const std::string& fvid, int op, const std::string& code,
                       const std::optional<std::string>& revision, const std::optional<std::string>& parm1) override {
    results.push_back({fvid, op, code, revision, parm1});
  }
  void requestFailed(const std::string& fvid, int op, int error) override {
    results.push_back({fvid, op, "", std::nullopt, std::nullopt, error, true});
  }
  std::vector<CloudNoteResult> results;
};

// A file that cannot be opened reads as an empty string, so compare with known content or check
// that the file exists.
std::string cloudNoteRead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::shared_ptr<CloudNote> cloudNoteClient(const std::shared_ptr<CloudNoteRecorder>& recorder,
                                           const std::shared_ptr<book_info>& book) {
  auto cloud = CloudNote::create();
  cloud->setDelegate(recorder);
  cloud->setM_book_info(book);
  return cloud;
}

// The stream is a temporary, closed at the end of its statement, so the whole text is in the file
// before a client reads it.
void cloudNoteWrite(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The note-sync server of the local service, every host connected to it; the note
// files live in a scratch folder.
class CloudNoteSync : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    // The process id keeps test processes running side by side apart. Clearing the folder first
    // gives each test a service without stored state, which the expected revisions rely on.
    root_ = fs::temp_directory_path() / ("qm-cloud-note-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    LocalService::Options options;
    const char* source = std::getenv("QM_SOURCE_DIR");
    // Without QM_SOURCE_DIR the data folder is looked up from the working directory, so the tests
    // must then run from the source root.
    options.dataFolder = std::string(source ? source : ".") + "/service/data";
    options.stateFolder = (root_ / "state").string();
    // The service writes into a member of the fixture. serviceLog_ is declared after service_ and
    // would be destroyed before it, so TearDown has to stop the service itself.
    options.log = [this](const std::string& line) { serviceLog_.push_back(line); };
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
    // The port is known only once the service has started, so the redirection comes after it.
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_->port())));
    book_->m_fvid = "qingchuan-tuzhi";
    book_->m_file_dir = "qingchuan-tuzhi";
  }
  // Also runs when an ASSERT in SetUp stopped halfway, so each step has to cope with a service
  // that never started. The service goes before the folder that holds its state.
  void TearDown() override {
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
    service_.reset();
    fs::remove_all(root_);
  }

  // Every call makes a new client, while all of them report to the same recorder.
  std::shared_ptr<CloudNote> client() { return cloudNoteClient(recorder_, book_); }
  // `count` is the total since the test began, not the number of new results. The limit of 20
  // turns an answer that never comes into a false return.
  bool waitFor(size_t count) {
    return RunLoop::main().runUntil([&] { return recorder_->results.size() >= count; }, 20);
  }
  // Uploads `text` as the user's note file; the result.
  CloudNoteResult upload(const std::string& user, const std::string& text) {
    const fs::path path = root_ / "notes" / note_xml_controller::noteFileName(book_->m_fvid, user);
    cloudNoteWrite(path, text);
    // Taken before the request starts, so that an earlier result cannot end the wait: with two
    // results recorded, the wait is for a third.
    const size_t before = recorder_->results.size();
    EXPECT_EQ(client()->UploadNotefile(book_->m_fvid, user, path.string()), 1);
    EXPECT_TRUE(waitFor(before + 1));
    return recorder_->results.back();
  }

  ScratchAppHome home_{"qm-cloud-note-home"};
  fs::path root_;
  std::unique_ptr<LocalService> service_;
  std::vector<std::string> serviceLog_;
  std::shared_ptr<book_info> book_ = std::make_shared<book_info>();
  std::shared_ptr<CloudNoteRecorder> recorder_ = std::make_shared<CloudNoteRecorder>();
};

// An upload has two steps, a query that carries the digest and, if the server wants the file, the
// upload itself. Revisions show which uploads were stored, and the service log shows which
// requests were sent.
TEST_F(CloudNoteSync, AnUploadGoesOnlyWhereTheServerWantsIt) {
  const std::string notes = "<?xml version=\"1.0\"?>\n<Notation Version=\"1.0\"/>\n";
  const CloudNoteResult first = upload("u/1&2", notes);
  EXPECT_EQ(first.fvid, "qingchuan-tuzhi");
  EXPECT_EQ(first.op, CloudNote::kOpUpload);
  EXPECT_EQ(first.code, "1");
  EXPECT_EQ(first.revision, "1");
  EXPECT_FALSE(first.parm1.has_value());

  // The same file again: the server has it, so the client reports "2" and sends nothing.
  const size_t requests = serviceLog_.size();
  const CloudNoteResult again = upload("u/1&2", notes);
  EXPECT_EQ(again.code, CloudNote::kNotWanted);
  // Without an upload there is no new revision to report, so the value is absent, not empty.
  EXPECT_FALSE(again.revision.has_value());
  EXPECT_EQ(serviceLog_.size(), requests + 1);  // the query only

  // The added XML comment changes the digest, so the file is wanted again and the revision goes
  // from 1 to 2.
  const CloudNoteResult changed = upload("u/1&2", notes + "<!-- -->");
  EXPECT_EQ(changed.code, "1");
  EXPECT_EQ(changed.revision, "2");
  // A user of his own: revisions go per user and book.
  EXPECT_EQ(upload("80002", notes).revision, "1");
  // The sample user's copy of the sample book is at revision 2 already.
  EXPECT_EQ(upload("80001", notes).revision, "3");
}

// The three downloads share one recorder, so the waits count up from 1 to 3 and each result is
// read by its index.
TEST_F(CloudNoteSync, TheServersCopyReplacesTheLocalFile) {
  const fs::path path = root_ / "notes" / "qingchuan-tuzhi_80001.ann";
  cloudNoteWrite(path, "old");
  auto cloud = client();
  ASSERT_EQ(cloud->DownloadNotefile("qingchuan-tuzhi", "80001", path.string(), "1"), 1);
  cloud.reset();  // the pending request keeps the client
  ASSERT_TRUE(waitFor(1));
  const CloudNoteResult result = recorder_->results[0];
  EXPECT_EQ(result.op, CloudNote::kOpDownload);
  EXPECT_EQ(result.code, "1");
  EXPECT_EQ(result.revision, "2");
  // For a download parm1 carries the user id; the uploads above leave it absent.
  EXPECT_EQ(result.parm1, "80001");
  EXPECT_NE(cloudNoteRead(path).find("<FVnum value=\"qingchuan-tuzhi\"/>"), std::string::npos);

  // Now the local copy is the server's: nothing comes, the file stays.
  ASSERT_EQ(client()->DownloadNotefile("qingchuan-tuzhi", "80001", path.string(), "2"), 1);
  ASSERT_TRUE(waitFor(2));
  EXPECT_EQ(recorder_->results[1].code, "0");

  // A folder that is not there cannot take the copy: "-9".
  const fs::path nowhere = root_ / "missing" / "qingchuan-tuzhi_80001.ann";
  // The empty revision and the absent file leave the server no local copy to find up to date, so
  // it sends its own and the write is really tried.
  ASSERT_EQ(client()->DownloadNotefile("qingchuan-tuzhi", "80001", nowhere.string(), ""), 1);
  ASSERT_TRUE(waitFor(3));
  EXPECT_EQ(recorder_->results[2].code, CloudNote::kWriteFailed);
  EXPECT_FALSE(fs::exists(nowhere));
}

// Bad arguments are answered by the return value alone, -1 for a missing one and -2 for a file
// that does not exist; the delegate hears nothing. The file at `path` is real, so each call is
// refused for the one argument that is wrong.
TEST_F(CloudNoteSync, MissingArgumentsAreRefusedAtOnce) {
  const fs::path path = root_ / "notes" / "a.ann";
  cloudNoteWrite(path, "x");
  auto cloud = client();
  EXPECT_EQ(cloud->UploadNotefile("", "u", path.string()), -1);
  EXPECT_EQ(cloud->UploadNotefile("b", "", path.string()), -1);
  EXPECT_EQ(cloud->UploadNotefile("b", "u", ""), -1);
  EXPECT_EQ(cloud->UploadNotefile("b", "u", (root_ / "none.ann").string()), -2);
  EXPECT_EQ(cloud->DownloadNotefile("b", "", path.string(), ""), -1);
  EXPECT_EQ(CloudNote::create()->UploadNotefile("b", "u", path.string()), -1);  // no book record
  EXPECT_EQ(cloud->pendingRequests(), 0u);
  // The condition never holds, so the loop runs its full time and a late callback would still be
  // recorded before the next check.
  RunLoop::main().runUntil([] { return false; }, 0.1);
  EXPECT_TRUE(recorder_->results.empty());
}

TEST(CloudNote, DigestsAndNames) {
  // The digest is upper-case hexadecimal, which is why Md5::hex is called with true where a test
  // compares the two.
  EXPECT_EQ(CloudNote::clacDataMd5({'a', 'b', 'c'}), "900150983CD24FB0D6963F7D28E17F72");
  const fs::path file = fs::temp_directory_path() / ("qm-cloud-md5-" + std::to_string(::getpid()));
  // 1000 bytes are three pieces of 256 and a last one of 232, so a short final piece is covered as
  // well.
  cloudNoteWrite(file, std::string(1000, 'z'));  // more than one 256-byte piece
  EXPECT_EQ(CloudNote::clacFileMd5(file.string()), Md5::hex(std::string(1000, 'z'), true));
  fs::remove(file);
  // A file that cannot be read gives no value, which keeps it apart from an empty file, whose
  // digest is a valid one.
  EXPECT_FALSE(CloudNote::clacFileMd5(file.string()).has_value());
  auto cloud = CloudNote::create();
  auto book = std::make_shared<book_info>();
  book->m_fvid = "12345678";
  cloud->setM_book_info(book);
  // Only the user part is escaped here, with upper-case digits and %20 for a space. The slash must
  // not survive, or the name would turn into a folder and a file.
  EXPECT_EQ(cloud->getEncodeUUIdWithUserUUID("a/b&c d"), "12345678_a%2Fb%26c%20d.ann");
}

// A server that answers as told, for what the local service never says.
class CloudNoteFakeServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(server_.port())));
    book_->m_fvid = "b1";
    // Only the name is set and no file is made, so a download starts without a local copy unless
    // the test writes one.
    path_ = (fs::temp_directory_path() / ("qm-cloud-fake-" + std::to_string(::getpid()) + ".ann")).string();
  }
  void TearDown() override {
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
    fs::remove(path_);
  }
  // Waits for any result, not for a new one. The recorder must be cleared before a second call, or
  // the wait ends at once and the old result comes back.
  CloudNoteResult download(const std::string& revision) {
    auto cloud = cloudNoteClient(recorder_, book_);
    EXPECT_EQ(cloud->DownloadNotefile("b1", "u/1", path_, revision), 1);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !recorder_->results.empty(); }, 20));
    // After a timeout the list is empty and back() would be undefined, so a default result is
    // returned and the caller's own checks fail.
    return recorder_->results.empty() ? CloudNoteResult{} : recorder_->results.back();
  }

  ScratchAppHome home_{"qm-cloud-fake-home"};
  FakeService server_;
  std::string path_;
  std::shared_ptr<book_info> book_ = std::make_shared<book_info>();
  std::shared_ptr<CloudNoteRecorder> recorder_ = std::make_shared<CloudNoteRecorder>();
};

TEST_F(CloudNoteFakeServer, ADownloadIsTakenOnlyWhenItsDigestMatches) {
  const std::string body = "<Notation/>";
  FakeService::Answer answer;
  answer.body = body;
  answer.headers = {{"Result-Code", "1"}, {"Result-Md5", Md5::hex(body, false)}, {"Svr-Revision", "7"}};
  server_.on(CloudNote::kDownloadPath, answer);
  EXPECT_EQ(download("").code, "1");  // a lower-case digest is the same digest
  EXPECT_EQ(cloudNoteRead(path_), body);
  const auto requests = server_.requests();
  ASSERT_FALSE(requests.empty());
  // The name arrives with its escape still in it: the slash of u/1 is %2F inside the value, as in
  // the name of the note file.
  EXPECT_EQ(requests.back().queryValue("user_name"), "b1_u%2F1.ann");
  EXPECT_EQ(requests.back().queryValue("file_md5"), "");  // no local file yet
  ASSERT_EQ(requests.back().query.size(), 4u);
  // The parameter is spelled "local_revison" on the wire. It is sent even when empty, and as the
  // fourth of four, so its name and place are both fixed here.
  EXPECT_EQ(requests.back().query[3], (std::pair<std::string, std::string>{"local_revison", ""}));

  recorder_->results.clear();
  // Replaces Result-Md5, the second header, with the digest of another text while the body stays
  // the same.
  answer.headers[1].second = Md5::hex(std::string("other"), true);
  server_.on(CloudNote::kDownloadPath, answer);
  // Without this the file from the first download would still be there, and the check below could
  // not show that the rejected body was not written.
  fs::remove(path_);
  EXPECT_EQ(download("3").code, CloudNote::kDigestMismatch);
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(CloudNoteFakeServer, TheServersWordAndTransportFailuresReachTheDelegate) {
  FakeService::Answer answer;
  // On the query, "1" means that the server wants the file, so the client goes on to the upload
  // without another call from the test.
  answer.headers = {{"Result-Code", "1"}};
  server_.on(CloudNote::kQueryPath, answer);
  FakeService::Answer stored;
  stored.headers = {{"Result-Code", "1"}, {"New-Revision", ""}};
  server_.on(CloudNote::kUploadPath, stored);
  cloudNoteWrite(path_, "<Notation/>");
  auto cloud = cloudNoteClient(recorder_, book_);
  ASSERT_EQ(cloud->UploadNotefile("b1", "u", path_), 1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !recorder_->results.empty(); }, 20));
  EXPECT_EQ(recorder_->results[0].code, "1");
  EXPECT_EQ(recorder_->results[0].revision, "");  // an empty revision, which the shelf keeps out
  const auto requests = server_.requests();
  // The query comes first and the upload second, so requests[1] is the one that carries the file.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].method, "POST");
  ASSERT_EQ(requests[1].parts.size(), 1u);
  EXPECT_EQ(requests[1].parts[0].name, "uploadedfile");
  EXPECT_EQ(requests[1].parts[0].content, "<Notation/>");
  EXPECT_EQ(requests[1].queryValue("content_md5"), Md5::hex(std::string("<Notation/>"), true));

  // The download answered with another code passes it on; a dead server is a failure.
  recorder_->results.clear();
  FakeService::Answer refused;
  refused.headers = {{"Result-Code", "-3"}};
  server_.on(CloudNote::kDownloadPath, refused);
  EXPECT_EQ(download("").code, "-3");
  recorder_->results.clear();
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:1"));
  const CloudNoteResult dead = download("");
  // No answer means no result code, so the failure comes through requestFailed with a transport
  // error.
  EXPECT_TRUE(dead.failed);
  EXPECT_EQ(dead.op, CloudNote::kOpDownload);
  EXPECT_NE(dead.error, NetError::kNone);
}

TEST_F(CloudNoteFakeServer, ClearingTheDelegateSilencesPendingRequests) {
  FakeService::Answer slow;
  // The query never completes, so the request is certain to be pending when the delegate is
  // cleared.
  slow.stall = true;
  server_.on(CloudNote::kQueryPath, slow);
  cloudNoteWrite(path_, "<Notation/>");
  auto cloud = cloudNoteClient(recorder_, book_);
  ASSERT_EQ(cloud->UploadNotefile("b1", "u", path_), 1);
  EXPECT_EQ(cloud->pendingRequests(), 1u);
  // Watches the client without keeping it alive. A pending request normally holds its client, so
  // expiry after the reset shows that clearDelegate let go of the request too.
  std::weak_ptr<CloudNote> weak = cloud;
  cloud->clearDelegate();
  cloud.reset();
  EXPECT_TRUE(weak.expired());
  RunLoop::main().runUntil([] { return false; }, 0.2);
  EXPECT_TRUE(recorder_->results.empty());
}

}  // namespace cloud_note_test

namespace cloud_note_test {

// The shelf's upload on "uploadNoteAndBookMark": the logged-in user's note file of a
// downloaded book goes to the server, and the revision it gives back is stored.
class ShelfNoteSyncTest : public CloudNoteSync {
 protected:
  // The base class goes first, because the scratch home and the redirected server must be in place
  // before the library path is used. Login, reachable host, downloaded book and version table are
  // the conditions for an upload; each test changes them from there.
  void SetUp() override {
    CloudNoteSync::SetUp();
    AppState::shared().updateUserInfor([](User_Infor& user) {
      user.uuid = "80001";
      user.bLogin = true;
    });
    Reachability::forHost("notes.client.test").setSource([] { return Reachability::ReachableViaWiFi; });
    const fs::path store = fs::path(AppHome::libraryPath()) / "private_document" / "fvRes";
    fs::create_directories(store);
    // The shelf database starts as a copy of the bundled one, so stored revisions stay in the
    // scratch home and the bundle is not written to.
    fs::copy_file(NSBundle::mainBundle().bundlePath() + "/Folivant.bundle/" + fvBookSQLite::kFileName,
                  store / fvBookSQLite::kFileName, fs::copy_options::overwrite_existing);
    fvBookSQLite().CreateBookVersionTable();
    book_->m_n_status = 1;
    notePath_ = fs::path(AppHome::libraryPath()) / "private_document" / "qingchuan-tuzhi" / "qingchuan-tuzhi_80001.ann";
  }
  // Undone in reverse order. Reachability and the login belong to the process, so leaving them set
  // would change the tests that follow.
  void TearDown() override {
    Reachability::forHost("notes.client.test").setSource(nullptr);
    AppState::shared().updateUserInfor([](User_Infor& user) { user = User_Infor(); });
    CloudNoteSync::TearDown();
  }
  // The notification carries a bare pointer; the fixture's book_ owns the record and outlives the
  // call.
  void post() {
    NSNotificationCenter::defaultCenter().postNotificationName(ShelfNoteSync::kUploadNoteAndBookMarkNotification,
                                                               book_.get());
  }
  fs::path notePath_;
};

TEST_F(ShelfNoteSyncTest, ALeftBooksNotesReachTheServerAndTheRevisionIsKept) {
  // The shared object has to exist before the post, since a notification reaches only observers
  // that are already registered.
  ShelfNoteSync::shared();
  cloudNoteWrite(notePath_, "<?xml version=\"1.0\"?>\n<Notation Version=\"1.0\"/>\n");
  post();
  // The sample user's copy is at revision 2 on the server, so this upload makes 3. Waiting on the
  // database covers the whole path from the notification to the stored value.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return fvBookSQLite().GetNoteVersionWithFVid("qingchuan-tuzhi", "80001") == "3"; }, 20));
  const HttpResponse copy = HttpClient::shared().send(HttpRequest(
      "http://notes.client.test/quillmar_cloud/download.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80001.ann"));
  EXPECT_EQ(copy.headers.value("Svr-Revision"), "3");
  EXPECT_EQ(copy.bodyText(), cloudNoteRead(notePath_));

  // Not for an imported book, nor without a login or a reachable host.
  cloudNoteWrite(notePath_, "<Notation/>");
  const size_t requests = serviceLog_.size();
  // One condition is broken at a time and restored before the next post: first the status, then
  // the host, then the login. A request after any of them would add to the service log.
  book_->m_n_status = -1;
  post();
  book_->m_n_status = 1;
  Reachability::forHost("notes.client.test").setSource([] { return Reachability::NotReachable; });
  post();
  Reachability::forHost("notes.client.test").setSource([] { return Reachability::ReachableViaWiFi; });
  AppState::shared().updateUserInfor([](User_Infor& user) { user.bLogin = false; });
  post();
  RunLoop::main().runUntil([] { return false; }, 0.3);
  EXPECT_EQ(serviceLog_.size(), requests);
}

// Calls the delegate method directly, without a server, and reads the database after it. The user
// is not passed in for an upload, and the revision lands under the logged-in one.
TEST_F(ShelfNoteSyncTest, OnlyANewRevisionIsStored) {
  auto sync = ShelfNoteSync::shared();
  sync->requestFinished("qingchuan-tuzhi", CloudNote::kOpUpload, "1", std::string("5"), std::nullopt);
  EXPECT_EQ(fvBookSQLite().GetNoteVersionWithFVid("qingchuan-tuzhi", "80001"), "5");
  sync->requestFinished("qingchuan-tuzhi", CloudNote::kOpUpload, "1", std::string(""), std::nullopt);
  sync->requestFinished("qingchuan-tuzhi", CloudNote::kOpUpload, "2", std::nullopt, std::nullopt);
  // A download that succeeds with revision 9 also leaves the stored 5 alone, as do the empty and
  // the absent revision before it.
  sync->requestFinished("qingchuan-tuzhi", CloudNote::kOpDownload, "1", std::string("9"), std::string("80001"));
  EXPECT_EQ(fvBookSQLite().GetNoteVersionWithFVid("qingchuan-tuzhi", "80001"), "5");
}

}  // namespace cloud_note_test
