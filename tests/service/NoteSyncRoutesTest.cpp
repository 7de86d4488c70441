#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/crypto/Md5.h"
#include "service/LocalService.h"

namespace {

namespace fs = std::filesystem;

// The note-sync server's routes on the shipped fixtures.
class NoteSyncRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("QM_SOURCE_DIR");
    root_ = fs::temp_directory_path() / ("note-sync-routes-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    LocalService::Options options;
    options.dataFolder = std::string(source ? source : ".") + "/service/data";
    options.stateFolder = (root_ / "state").string();
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
  }
  void TearDown() override {
    service_.reset();
    fs::remove_all(root_);
  }
  httplib::Result get(const std::string& target) {
    httplib::Client client("127.0.0.1", service_->port());
    return client.Get(target, {{"Host", "notes.client.test"}});
  }
  httplib::Result upload(const std::string& name, const std::string& content, const std::string& md5) {
    httplib::Client client("127.0.0.1", service_->port());
    httplib::MultipartFormDataItems items = {{"uploadedfile", content, name, "application/octet-stream"}};
    return client.Post("/quillmar_cloud/upload.php?fvid=qingchuan-tuzhi&user_name=" + name + "&content_md5=" + md5,
                       {{"Host", "notes.client.test"}}, items);
  }

  fs::path root_;
  std::unique_ptr<LocalService> service_;
};

TEST_F(NoteSyncRoutesTest, TheSampleCopyIsQueriedAndDownloadedWithItsRevision) {
  auto copy = get("/quillmar_cloud/download.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80001.ann"
                  "&file_md5=&local_revison=");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->get_header_value("Result-Code"), "1");
  EXPECT_EQ(copy->get_header_value("Svr-Revision"), "2");
  EXPECT_EQ(copy->get_header_value("Result-Md5"), Md5::hex(copy->body, true));
  EXPECT_NE(copy->body.find("<Notation Version=\"1.0\">"), std::string::npos);

  const std::string md5 = Md5::hex(copy->body, true);
  EXPECT_EQ(get("/quillmar_cloud/query.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80001.ann&file_md5=" + md5)
                ->get_header_value("Result-Code"), "0");
  EXPECT_EQ(get("/quillmar_cloud/query.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80001.ann&file_md5=AB")
                ->get_header_value("Result-Code"), "1");
  EXPECT_EQ(get("/quillmar_cloud/download.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80001.ann&file_md5=" +
                md5 + "&local_revison=2")->get_header_value("Result-Code"), "0");
  EXPECT_EQ(get("/quillmar_cloud/download.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_80002.ann&file_md5=")
                ->get_header_value("Result-Code"), "-1");
}

TEST_F(NoteSyncRoutesTest, UploadsAreCheckedAndCountRevisionsPerUserAndBook) {
  const std::string notes = "<Notation/>";
  const std::string md5 = Md5::hex(notes, false);  // either case
  auto first = upload("qingchuan-tuzhi_80001.ann", notes, md5);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->get_header_value("Result-Code"), "1");
  EXPECT_EQ(first->get_header_value("New-Revision"), "3");
  EXPECT_EQ(upload("qingchuan-tuzhi_u%252F1.ann", notes, md5)->get_header_value("New-Revision"), "1");
  EXPECT_EQ(get("/quillmar_cloud/query.php?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_u%252F1.ann&file_md5=" + md5)
                ->get_header_value("Result-Code"), "0");

  for (const auto& [name, digest] : {std::pair{std::string("qingchuan-tuzhi_80001.ann"), std::string("00")},
                                     {"other_80001.ann", md5},
                                     {"qingchuan-tuzhi_80001.txt", md5},
                                     {"qingchuan-tuzhi_..%2F..%2Fx.ann", md5}}) {
    auto refused = upload(name, notes, digest);
    ASSERT_TRUE(refused) << name;
    EXPECT_EQ(refused->get_header_value("Result-Code"), "-1") << name;
    EXPECT_FALSE(refused->has_header("New-Revision"));
  }
  httplib::Client client("127.0.0.1", service_->port());
  EXPECT_EQ(client.Get("/quillmar_cloud/upload.php", {{"Host", "notes.client.test"}})->status, 405);
}

}  // namespace
