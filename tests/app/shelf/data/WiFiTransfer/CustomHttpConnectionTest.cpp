/*
 * Drives a real transfer server on the loopback address with HTTP requests and checks each effect
 * in the answer, the shelf database and the files on disk. The fixture sets up a temporary app
 * home with the shelf database and a running server; requests go through HttpClient, or through
 * curl where the target or headers must arrive exactly as written. TransferNotices listens beside
 * them, so a test can tell an upload that was announced from one that was also imported. The last
 * test needs no server and calls the connection's static helpers directly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/WiFiTransfer/CustomHttpConnection.h"
#include "app/shelf/data/WiFiTransfer/CustomHttpServer.h"
#include "app/shelf/data/WiFiTransfer/UploadingFile.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/MultipartForm.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/app/shelf/data/WiFiTransfer/WiFiTransferTestSupport.h"
#include "tests/app/shelf/data/files/ShelfFilesTestSupport.h"
#include "tests/support/SlowClients.h"
#include "tests/support/TestFiles.h"
#include "tools/pagefile/SamplePdf.h"

namespace fs = std::filesystem;

namespace {

// Every upload record the server announced and every finished import, as the
// shelf and the screen would hear them.
class TransferNotices {
 public:
  // Both handlers capture this, so the object must stay in place and alive until the destructor
  // has taken them off the centre. Create it before the request it is to hear, since earlier
  // notices are not replayed.
  TransferNotices() {
    auto& center = NSNotificationCenter::defaultCenter();
    started_ = center.addObserverForName(CustomHttpConnection::kDidStartNewUpload, nullptr, [this](const NSNotification& n) {
      // The notice's object is read as an UploadingFile without a check of its type. A notice with
      // no object still adds an entry, "(none)", so it is counted and shows up in a comparison of
      // names.
      auto record = static_cast<const UploadingFile*>(n.object);
      std::lock_guard lock(mutex_);
      names_.push_back(record ? record->fileName() : "(none)");
    });
    done_ = center.addObserverForName(CustomHttpConnection::kWifiUploadBookDoneEvent, nullptr,
                                      [this](const NSNotification&) { ++imports; });
  }
  // The default centre outlives this object, so both tokens must be given back here; a later
  // notice would otherwise run a handler on destroyed members.
  ~TransferNotices() {
    NSNotificationCenter::defaultCenter().removeObserver(started_);
    NSNotificationCenter::defaultCenter().removeObserver(done_);
  }
  // Returns a copy made under the lock, so a caller may compare or poll it while a handler appends
  // on another thread.
  std::vector<std::string> names() const {
    std::lock_guard lock(mutex_);
    return names_;
  }
  // Atomic because the handler raises it without taking the mutex.
  std::atomic<int> imports{0};

 private:
  // Mutable so that the const names() can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
  NSNotificationCenter::ObserverToken started_, done_;
};

// Member order matters here: the home is built before the server that works in it, and the cookie
// store before the client that refers to it. Destruction runs the other way, so the server stops
// while its home still exists.
class CustomHttpConnectionTest : public ::testing::Test {
 protected:
  // The server starts in its fixture's constructor, where a fatal assertion cannot be used, so the
  // result is kept in a flag and checked here. A failure in SetUp keeps the test body from
  // running.
  void SetUp() override { ASSERT_TRUE(transfer.started); }

  HttpResponse get(const std::string& target) { return client.send(HttpRequest(transfer.url(target))); }
  // Posts one file part named "file" and waits for the answer. The file name goes in as given, so
  // tests can pass empty names or names with path parts.
  HttpResponse upload(const std::string& fileName, std::vector<uint8_t> bytes) {
    HttpRequest request(transfer.url("/book_upload"), "POST");
    MultipartForm form;
    form.addFile("file", fileName, "application/octet-stream", std::move(bytes));
    request.setMultipartForm(std::move(form));
    return client.send(request);
  }
  // Parses without exceptions: a body that is not JSON gives a discarded value, so the test fails
  // on a check such as is_array() instead of on a parse error.
  static Json json(const HttpResponse& response) { return Json::parse(response.bodyText(), nullptr, false); }
  // A complete shelf book whose file holds `size` bytes.
  static std::shared_ptr<book_info> completeBook(const std::string& fvid, const std::string& name, uint64_t size) {
    auto book = std::make_shared<book_info>();
    // The folder name must equal the id, because the file is written below a folder of that name.
    book->m_fvid = book->m_file_dir = fvid;
    book->m_book_name = name;
    book->m_n_status = 1;
    book->m_n_bookType = 10;
    fvBookSQLite().addBookWithInfor(*book);
    const std::string folder = BookFileManager::privateFolder() + "/" + fvid;
    fs::create_directories(folder);
    // The temporary stream is closed at the end of the statement, so the file has its full size
    // before a request can read it.
    std::ofstream(folder + "/" + fvid + ".pdf", std::ios::binary) << std::string(size, 'p');
    return book;
  }

  ShelfTestHome home;
  WiFiTransferServerFixture transfer;
  HttpCookieStorage cookies;
  HttpClient client{cookies};
};

// Tells apart two kinds of nothing: with no rows the body is empty, while a shelf whose one row
// has status 2 gives an empty JSON array.
TEST_F(CustomHttpConnectionTest, TheListShowsOnlyBooksOnTheDevice) {
  HttpResponse empty = get("/book_list");
  EXPECT_EQ(empty.statusCode, 200);
  EXPECT_EQ(empty.bodyText(), "") << "an empty shelf answers an empty body";

  ShelfFiles::addShelfBook("loading1", 2, 0);
  EXPECT_EQ(get("/book_list").bodyText(), "[]") << "books still downloading are not listed";

  // 1572864 bytes are 1536 KiB, which is 1.5 MiB and so "1.50M" below; the 10 bytes of the next
  // book round down to "0.00M".
  completeBook("big1", "Big Book", 1572864);
  completeBook("anon1", "", 10);
  const Json list = json(get("/book_list"));
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), 2u);
  // The order of the list is not part of the contract, so each entry is found by its id. The size
  // check above makes both indexes valid.
  const Json& big = list[0]["fvid"] == "big1" ? list[0] : list[1];
  const Json& anon = list[0]["fvid"] == "anon1" ? list[0] : list[1];
  EXPECT_EQ(big["bookName"], "Big Book.pdf");
  EXPECT_EQ(big["fileSize"], "1.50M");
  EXPECT_FALSE(big.contains("bookCover"));
  EXPECT_EQ(anon["bookName"], "未知") << "a nameless book has no extension either";
  EXPECT_EQ(anon["fileSize"], "0.00M");

  EXPECT_EQ(json(get("/book_listx")), list) << "routes are taken by prefix";
}

TEST_F(CustomHttpConnectionTest, DownloadsAreAttachmentsAndUnknownIdsAreNotFound) {
  completeBook("down1", "A Book", 4000);
  const std::string folder = BookFileManager::privateFolder() + "/down1";
  // Gives the file a name that is neither the id nor the title, which shows that the download is
  // named after the file on disk, with its blank sent as %20.
  fs::rename(folder + "/down1.pdf", folder + "/my book.pdf");

  const HttpResponse file = get("/book_down?fvid=down1");
  EXPECT_EQ(file.statusCode, 200);
  EXPECT_EQ(file.body.size(), 4000u);
  EXPECT_EQ(file.headers.value("Content-Disposition"), "attachment;filename=my%20book.pdf");
  EXPECT_EQ(get("/book_down?fvid=nobody").statusCode, 404);
  EXPECT_EQ(get("/book_down").statusCode, 404) << "no id at all";
  EXPECT_EQ(transfer.status("/book_down?fvid=down1", "-H 'Range: bytes=0-9'"), "206") << "ranges";
}

TEST_F(CustomHttpConnectionTest, AnUploadIsStoredImportedAndAnswered) {
  TransferNotices notices;
  // A stale file of the same name in Caches gives way to the upload.
  test_files::writeFile(AppHome::cachesPath() + "/Report.pdf", "old bytes");

  // A readable PDF is needed, since the importer opens the file; arbitrary bytes are refused, as
  // the next test shows.
  const HttpResponse answer = upload("Report.pdf", SamplePdf::textPages(300, 400, 2, 7));
  ASSERT_EQ(answer.statusCode, 200);
  const Json body = json(answer);
  EXPECT_EQ(body["result"], 1);
  EXPECT_EQ(body["errorMsg"], "");
  EXPECT_EQ(body["bookName"], "Report.pdf");
  const std::string fvid = body.value("fvid", "");
  ASSERT_FALSE(fvid.empty());
  const auto book = fvBookSQLite().getLocolBookInfoByFVID(fvid);
  ASSERT_TRUE(book);
  // An imported book carries status -1, unlike the 1 that completeBook() writes.
  EXPECT_EQ(book->m_n_status, -1);
  EXPECT_EQ(book->m_book_name, "Report");
  EXPECT_FALSE(fs::exists(AppHome::cachesPath() + "/Report.pdf")) << "the file moved on";
  // There is no wait before these two checks, so both notices must have been posted by the time
  // the client has its answer.
  EXPECT_EQ(notices.names(), std::vector<std::string>{"Report.pdf"});
  EXPECT_EQ(notices.imports, 1);
}

TEST_F(CustomHttpConnectionTest, AFileTheImporterRefusesIsAnsweredAsAFailureAndLeavesNothing) {
  TransferNotices notices;
  // A kind the shelf does not take, a name without a kind, a book it cannot read.
  const std::vector<std::string> names = {"notes.rtf", "README", "broken.pdf"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // The two bytes "{}" are no PDF, so broken.pdf passes the check of its extension and fails
    // when it is read.
    const Json body = json(upload(name, {'{', '}'}));
    EXPECT_EQ(body["result"], 0);
    EXPECT_FALSE(body.value("errorMsg", "").empty());
    // Both folders are checked because an upload passes through Caches, and the importer takes its
    // files from Documents.
    EXPECT_FALSE(fs::exists(AppHome::documentsPath() + "/" + name)) << "a refused upload leaves nothing behind";
    EXPECT_FALSE(fs::exists(AppHome::cachesPath() + "/" + name));
  }
  EXPECT_EQ(json(upload("notes.rtf", {'{', '}'}))["errorMsg"], CustomHttpConnection::kUploadFailedMessage);
  // Three names from the loop and the repeated notes.rtf make four announced uploads. A refused
  // file is thus still announced, but never counted as an import.
  EXPECT_EQ(notices.names().size(), names.size() + 1);
  EXPECT_EQ(notices.imports, 0);
  EXPECT_TRUE(fvBookSQLite().EnumLocalBookEx()->empty());
}

TEST_F(CustomHttpConnectionTest, UnusableUploadNamesStoreNothing) {
  TransferNotices notices;
  // An upload replaces a file of the same name in Caches, and "." or ".." would name a folder
  // there. The kept file shows that no such name removed or replaced anything.
  fs::create_directories(AppHome::cachesPath() + "/keep");
  test_files::writeFile(AppHome::cachesPath() + "/keep/file", "kept");
  for (const char* name : {"", ".", "..", "a/b", "../keep"}) {
    SCOPED_TRACE(name);
    const HttpResponse answer = upload(name, {'x', 'y'});
    // Unlike a refusal by the importer, which answers JSON with result 0, these names give status
    // 200 with no body and are not even announced.
    EXPECT_EQ(answer.statusCode, 200);
    EXPECT_EQ(answer.bodyText(), "") << "a request without a usable file part";
  }
  EXPECT_TRUE(notices.names().empty());
  EXPECT_EQ(test_files::readFile(AppHome::cachesPath() + "/keep/file"), "kept");
  EXPECT_FALSE(fs::exists(AppHome::cachesPath() + "/a"));
  EXPECT_FALSE(fs::exists(AppHome::cachesPath() + "/b"));
  EXPECT_TRUE(fvBookSQLite().EnumLocalBookEx()->empty());
}

// Both requests carry the same bytes and differ only in the blank after the semicolon of the
// content type, so the 400 can come from nothing but that header.
TEST_F(CustomHttpConnectionTest, AnUploadWithoutTheBlankBeforeTheBoundaryIsRefused) {
  const std::string body = "--XYZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.txt\"\r\n\r\nhello\r\n--XYZ--\r\n";
  HttpRequest request(transfer.url("/book_upload"), "POST");
  request.setBody(body, "multipart/form-data;boundary=XYZ");
  EXPECT_EQ(client.send(request).statusCode, 400);
  request.setBody(body, "multipart/form-data; boundary=XYZ");
  const HttpResponse accepted = client.send(request);
  EXPECT_EQ(accepted.statusCode, 200);
  EXPECT_EQ(json(accepted)["result"], 1) << "the same body with the blank is a good upload";
}

TEST_F(CustomHttpConnectionTest, DeletesRemoveBooksBelowTheirRootOnly) {
  completeBook("gone1", "Gone", 10);
  const std::string folder = BookFileManager::privateFolder() + "/gone1";
  HttpRequest request(transfer.url("/book_delete?fvid=gone1"), "POST");
  const HttpResponse answer = client.send(request);
  EXPECT_EQ(json(answer), (Json{{"result", 1}, {"errorMsg", ""}}));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fvBookSQLite().getLocolBookInfoByFVID("gone1"));

  test_files::writeFile(AppHome::libraryPath() + "/x", "secret");
  // Four ids that must fail: one already deleted, two that would lead to folders above the book's
  // place if joined to a path, and one that never existed.
  for (const char* id : {"gone1", "..", "../..", "nobody"}) {
    SCOPED_TRACE(id);
    HttpRequest again(transfer.url(std::string("/book_delete?fvid=") + id), "POST");
    const HttpResponse refused = client.send(again);
    EXPECT_EQ(refused.statusCode, 200);
    EXPECT_EQ(refused.bodyText(), "") << "a failed deletion answers an empty body";
  }
  // The empty answers alone would not prove that the disk was left alone, so the file in Library
  // and the private folder are looked up as well.
  EXPECT_TRUE(fs::exists(AppHome::libraryPath() + "/x"));
  EXPECT_TRUE(fs::exists(BookFileManager::privateFolder()));
}

TEST_F(CustomHttpConnectionTest, ThePageIsServedAndOtherSitesAndPathsAreRefused) {
  const HttpResponse page = get("/");
  EXPECT_EQ(page.statusCode, 200);
  EXPECT_NE(page.bodyText().find("/book_upload"), std::string::npos) << "the page uploads through the route";
  EXPECT_EQ(get("/index.html").bodyText(), page.bodyText());
  EXPECT_EQ(get("/filesprogress").statusCode, 404) << "served like any file of the folder";
  EXPECT_EQ(json(get("/client_name"))["result"], 1);

  test_files::writeFile(AppHome::libraryPath() + "/x", "secret");
  // These go through curl with --path-as-is, because a client that tidies the target would remove
  // the dot segments before the server saw them. The next two spell the dots or the slashes as
  // percent escapes.
  EXPECT_EQ(transfer.status("/../Library/x"), "404");
  EXPECT_EQ(transfer.status("/%2e%2e/x"), "404");
  EXPECT_EQ(transfer.status("/a%2f..%2f..%2fx"), "404");
  EXPECT_EQ(transfer.status("/book_list", "-H 'Host: evil.test'"), "403");
  // The book must still be on the shelf after both refusals, since a 403 does not by itself show
  // that the deletion was not carried out.
  completeBook("kept1", "Kept", 10);
  EXPECT_EQ(transfer.status("/book_delete?fvid=kept1", "-X POST -H 'Origin: http://other'"), "403");
  EXPECT_EQ(transfer.status("/book_delete?fvid=kept1", "-X POST -H 'Referer: http://other/page'"), "403");
  EXPECT_TRUE(fvBookSQLite().getLocolBookInfoByFVID("kept1"));
  // The accepted origin is the server's own host with its port, which differs from run to run
  // because the server is started on port 0.
  EXPECT_EQ(transfer.status("/book_delete?fvid=kept1", "-X POST -H 'Origin: http://" + transfer.host() + "'"), "200")
      << "our own page may delete";
  EXPECT_FALSE(fvBookSQLite().getLocolBookInfoByFVID("kept1"));
}

TEST_F(CustomHttpConnectionTest, ABrokenUploadLeavesNoFileAndFailsItsRecord) {
  TransferNotices notices;
  // curl sends half of what it announces and gives up.
  const std::string head =
      "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"half.pdf\"\r\n\r\n" + std::string(5000, 'h');
  test_files::writeFile(AppHome::tmpPath() + "/half.body", head);
  // The later --max-time 2 overrides the helper's 30 seconds. The body is a little over 5000 bytes
  // of the 900000 announced, so the server is still waiting for the rest when curl hangs up.
  // --data-binary keeps the line breaks that the multipart format needs.
  WiFiTransferServerFixture::curl("--max-time 2 -o /dev/null -X POST -H 'Content-Type: multipart/form-data; boundary=B' "
                                  "-H 'Content-Length: 900000' --data-binary @" + AppHome::tmpPath() + "/half.body '" +
                                  transfer.url("/book_upload") + "'");
  // Waiting for the announcement comes first: before the upload has begun there is no half.pdf
  // either, and the next wait would succeed at once without testing the clean-up.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !notices.names().empty(); }, 30));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !fs::exists(AppHome::cachesPath() + "/half.pdf"); }, 30));
  EXPECT_EQ(notices.imports, 0);
}

TEST_F(CustomHttpConnectionTest, AThousandStalledClientsLeaveTheListAnswering) {
  const std::string boundary = "----StalledUploadBoundary";
  // Two unfinished requests: the GET stops inside a header line, and the POST stops where the
  // file's content should begin, with 10000000 bytes announced.
  SlowClients slow(transfer.server.port(), 1000, "GET /book_list HTTP/1.1\r\nHost: " + transfer.host() + "\r\nX-Slow: ",
                   "POST /book_upload HTTP/1.1\r\nHost: " + transfer.host() +
                       "\r\nContent-Type: multipart/form-data; boundary=" + boundary +
                       "\r\nContent-Length: 10000000\r\n\r\n--" + boundary +
                       "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"slow.pdf\"\r\n\r\n");
  // Without all 1000 connections open, the answer below would say nothing about the load.
  ASSERT_EQ(slow.opened(), 1000u);
  slow.trickle();
  HttpRequest list(transfer.url("/book_list"));
  list.setTimeout(5);  // well before the stalled ones time out
  const HttpResponse answer = client.send(list);
  EXPECT_EQ(answer.statusCode, 200) << answer.errorMessage;
  // Counted after the answer, so the list cannot have been served merely because the server had
  // dropped the stalled clients.
  EXPECT_EQ(slow.held(), 1000u) << "answered while every stalled client still held its connection";
}

TEST(CustomHttpConnectionText, IdsAnswersAndSizes) {
  // Everything after the first "fvid=" is the id: percent escapes are not decoded, and a second
  // "?fvid=" stays part of it.
  EXPECT_EQ(CustomHttpConnection::getFVIDFormURL("/book_down?fvid=ab%20c?fvid=2"), "ab%20c?fvid=2");
  EXPECT_EQ(CustomHttpConnection::getFVIDFormURL("/book_down?id=1"), std::nullopt);
  // Comparing the dumped text also fixes the order of the keys, result before errorMsg. Without a
  // message the result is 1, with one it is 0.
  EXPECT_EQ(CustomHttpConnection::makeResponseJSONWithErrorMessage().dump(), R"({"result":1,"errorMsg":""})");
  EXPECT_EQ(CustomHttpConnection::makeResponseJSONWithErrorMessage("坏了").dump(), R"({"result":0,"errorMsg":"坏了"})");
  // 1572864 / 1024 = 1536 and 1536 / 1024 = 1.5.
  EXPECT_EQ(CustomHttpConnection::fileSizeText(1572864), "1.50M");
  EXPECT_EQ(CustomHttpConnection::fileSizeText(1023), "0.00M") << "whole KiB first";
}

}  // namespace
