/*
 * Runs the store client and the catalogue reader against a real local service on its own port and
 * a scratch copy of the service's data. Fetches go through BookStoreDataHelper on a second thread;
 * the bytes it returns are handed to VevAvovXmlPaser together with the link they came from. The
 * helper also keeps state between calls, such as the last status and the login, so the order of
 * the calls within a test matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>

#include "app/bookstore/data/BookStoreDataHelper.h"
#include "app/bookstore/data/VevAvovXmlPaser.h"
#include "platform/net/HttpConnectTo.h"
#include "service/LocalService.h"
#include "tests/support/ScratchAppHome.h"

namespace {

namespace fs = std::filesystem;

// The store client and the catalogue reader against the local service, every host
// connected to it, with the bundle's own settings.
class StoreServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("QM_SOURCE_DIR");
    root_ = fs::temp_directory_path() / ("store-service-" + std::to_string(::getpid()));
    // Files left by an earlier process with the same pid would make the recursive copy throw.
    // Creating "books" also creates root_, which must exist before the copy.
    fs::remove_all(root_);
    fs::create_directories(root_ / "books");
    // The service works on a copy, so nothing it writes there reaches the source tree. Without
    // QM_SOURCE_DIR the test has to run from the source root.
    fs::copy(std::string(source ? source : ".") + "/service/data", root_ / "data", fs::copy_options::recursive);
    LocalService::Options options;
    options.dataFolder = (root_ / "data").string();
    options.stateFolder = (root_ / "state").string();
    options.booksFolder = (root_ / "books").string();
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_->port())));
  }
  void TearDown() override {
    // The host override is static and would outlive this test, so it is cleared while the service
    // still runs. The folder goes last, once the service no longer uses it.
    HttpConnectTo::setEveryHost("");
    service_.reset();
    fs::remove_all(root_);
  }
  template <class Work>
  static auto offMain(Work work) {
    // get() blocks until the work is done, so lambdas may capture locals by reference, and an
    // exception in the work surfaces here. Work that waits for the calling thread would hang.
    return std::async(std::launch::async, work).get();
  }

  // First member, so it is built before SetUp starts the service and destroyed after the service
  // is gone.
  ScratchAppHome home;
  fs::path root_;
  std::unique_ptr<LocalService> service_;
};

}  // namespace

TEST_F(StoreServiceTest, StoreHomeListsFromTheService) {
  BookStoreDataHelper helper;
  const auto items = offMain([&] { return helper.recommendBookList(); });
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].itemTitle, "Liber Stellarum");
  EXPECT_EQ(items[1].itemSeriesID, "301");
  const auto hot = offMain([&] { return helper.hotBookList(); });
  ASSERT_EQ(hot.size(), 5u) << "two listed categories and three shelves";
  ASSERT_TRUE(hot[0].list);
  EXPECT_EQ(hot[0].list->front()->m_n_bookSource, 8) << "青箬书坊";
  const auto found = offMain([&] { return helper.getBookListWithSearchWord("春江", 2, 1, 20); });
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->m_uploader, "青川大学图书馆");
  // The total is read from the helper after the search, so it must follow that call.
  EXPECT_EQ(helper.totalBookCount(), 1);
}

TEST_F(StoreServiceTest, CataloguePagesSearchAndLogin) {
  const std::string rootLink = "http://opds.client.test/opds/root.xml";
  BookStoreDataHelper helper;
  auto bytes = offMain([&] { return helper.dataWithContentAddress(rootLink); });
  ASSERT_TRUE(bytes);

  VevAvovXmlPaser describer;
  describer.setCurrentLink(rootLink);
  describer.setXmlContent(*bytes);
  ASSERT_TRUE(offMain([&] { return describer.GetVevAvovInfor(); }));
  const auto catalogue = describer.infoArrayOf<Opds_VevAvov>().front();
  EXPECT_EQ(catalogue->title, "青川开放书目");
  EXPECT_EQ(catalogue->searchUrl, "http://opds.client.test/opds/search.xml?query=") << "from the description";

  VevAvovXmlPaser reader;
  reader.setCurrentLink(rootLink);
  reader.setXmlContent(*bytes);
  ASSERT_TRUE(reader.parserXml());
  auto entries = reader.infoArrayOf<Opds_Catalog>();
  ASSERT_EQ(entries.size(), 6u);  // two sections and the first four books
  EXPECT_EQ(entries[0]->catalogType, Opds_Catalog::kCatalogNavigation);
  EXPECT_EQ(entries[2]->downloadUrl, "http://books.client.test/books/shanju-suibi.epub");
  EXPECT_EQ(entries[3]->mediaType, Opds_Catalog::kMediaPdf);
  ASSERT_TRUE(reader.nextPageLink());

  // Copied before the reader gets new content, because the next parse replaces the link: on the
  // second page it is empty.
  const std::string next = *reader.nextPageLink();
  bytes = offMain([&] { return helper.dataWithContentAddress(next); });
  // The reader is reused, so link and content must both be replaced before parsing. The second
  // page gives 1 entry, not 6 + 1 = 7: each parse starts a new list.
  reader.setCurrentLink(next);
  reader.setXmlContent(*bytes);
  ASSERT_TRUE(reader.parserXml());
  EXPECT_EQ(reader.infoArrayOf<Opds_Catalog>().size(), 1u);
  EXPECT_FALSE(reader.nextPageLink());

  // searchUrl ends in "query=", so the coded word can simply be appended.
  const std::string search = catalogue->searchUrl + BookStoreDataHelper::queryValue("Liber");
  bytes = offMain([&] { return helper.dataWithContentAddress(search); });
  reader.setCurrentLink(search);
  reader.setXmlContent(*bytes);
  ASSERT_TRUE(reader.parserXml());
  EXPECT_EQ(reader.infoArrayOf<Opds_Catalog>().front()->title, "Liber Stellarum");

  const std::string privateLink = "http://opds.client.test/private/root.xml";
  EXPECT_FALSE(offMain([&] { return helper.dataWithContentAddress(privateLink); }));
  EXPECT_EQ(helper.statusCode(), 401);
  // The same helper that was just refused with 401 is given the catalogue and its login; the
  // repeated fetch of the same link must then succeed.
  helper.setCatalogueLink(privateLink);
  helper.setUsername("reader");
  helper.setPassword("opds2026");
  bytes = offMain([&] { return helper.dataWithContentAddress(privateLink); });
  ASSERT_TRUE(bytes);
  reader.setCurrentLink(privateLink);
  reader.setXmlContent(*bytes);
  ASSERT_TRUE(reader.parserXml());
  const auto privateEntries = reader.infoArrayOf<Opds_Catalog>();
  EXPECT_TRUE(std::any_of(privateEntries.begin(), privateEntries.end(),
                          [](const auto& entry) { return entry->title == "青川图志"; }));
}
