// The scanner's lookups against the local service: the book search's ISBN replies
// and the borrowing machine's kiosk, with no window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/bookstore/data/DudaBookScanHelper.h"
#include "app/bookstore/data/IsbnSearchReply.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "service/LocalService.h"
#include "tests/support/ScratchAppHome.h"

namespace {

// The local service with every host connected to it, and the bundle's own settings.
class ScanServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // When the variable is not set, the test has to run from the source folder, because
    // service/data is then looked for under ".".
    const char* source = std::getenv("QM_SOURCE_DIR");
    // The process id keeps test programs that run at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("scan-service-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "books");
    // The service works on a copy, so nothing it may write reaches the data in the source tree.
    fs::copy(std::string(source ? source : ".") + "/service/data", root_ / "data", fs::copy_options::recursive);
    LocalService::Options options;
    options.dataFolder = (root_ / "data").string();
    options.stateFolder = (root_ / "state").string();
    options.booksFolder = (root_ / "books").string();
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
    // Has to follow the start, because the port is only known from the running service. From here
    // on, names such as kiosk.library.test lead to it.
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_->port())));
  }
  void TearDown() override {
    // The redirection is lifted first, so no later request is sent to the stopped service. The
    // service goes before the folders it was given.
    HttpConnectTo::setEveryHost("");
    service_.reset();
    std::filesystem::remove_all(root_);
  }

  ScratchAppHome home;
  std::filesystem::path root_;
  std::unique_ptr<LocalService> service_;
};

// Keeps the last callback of each kind; an empty book and no failure mean that none came.
class KioskAnswer : public DudaBookScanHelperDelegate {
 public:
  std::shared_ptr<book_info> book;
  std::optional<std::string> failure;
  void getDudaBookSuccess(std::shared_ptr<book_info> b) override { book = std::move(b); }
  void getDudaBookFailedWithMessage(const std::string& message) override { failure = message; }
};

}  // namespace

TEST_F(ScanServiceTest, TheCatalogueFindsAnIsbnAndItsEditions) {
  struct Case {
    const char* sw;
    std::vector<std::string> isbns;
  };
  // The hyphens in the first number must not prevent the match. The second finds two records with
  // the same ISBN, and the third finds none, which is an empty list and not an error.
  const std::vector<Case> cases = {
      {"978-7-02-000220-7", {"9787020002207"}},
      {"9787111128069", {"9787111128069", "9787111128069"}},
      {"9780000000000", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sw);
    const HttpResponse response = HttpClient::shared().send(HttpRequest(
        std::string("http://book.search.library.test/search?Field=4&channel=search&sw=") + c.sw + "&json=mjson"));
    ASSERT_EQ(response.statusCode, 200);
    const auto reply = parseJsonLenient(response.bodyText());
    ASSERT_TRUE(reply);
    std::vector<std::string> isbns;
    for (const auto& book : IsbnSearchReply::records(*reply)) isbns.push_back(book->m_isbn);
    EXPECT_EQ(isbns, c.isbns);
    // Checked for the number without a match too: the shared links do not depend on any book being
    // found.
    EXPECT_FALSE(IsbnSearchReply::sharedLinksRecord(*reply)->m_gcUrl.empty());
  }
}

TEST_F(ScanServiceTest, TheKioskLendsItsBooksAndRefusesOthers) {
  {
    KioskAnswer answer;
    DudaBookScanHelper helper;
    // The helper is declared after its delegate, so it is destroyed first and its pointer stays
    // valid throughout.
    helper.delegate = &answer;
    helper.getDudaBookInfo("http://kiosk.library.test/g/K1002.h");
    ASSERT_TRUE(answer.book) << answer.failure.value_or("");
    EXPECT_EQ(answer.book->m_fvid, "kiosk-b1002");
    EXPECT_EQ(answer.book->m_n_bookType, book_info::kTypePdf);
    EXPECT_EQ(answer.book->m_remote_book_url, "http://books.client.test/books/hortus-litterarum.pdf");
  }
  KioskAnswer lent;
  DudaBookScanHelper helper;
  helper.delegate = &lent;
  helper.getDudaBookInfo("http://kiosk.library.test/g/K9999.h");
  // Comparing the optional itself also fails when no message came at all.
  EXPECT_EQ(lent.failure, "该图书已被借出");
}
