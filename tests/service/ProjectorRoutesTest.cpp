#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/ZipArchive.h"
#include "service/LocalService.h"

namespace {

namespace fs = std::filesystem;

// The projector's sample web app on a fresh copy of the shipped fixtures.
class ProjectorRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("QM_SOURCE_DIR");
    root_ = fs::temp_directory_path() / ("projector-routes-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "books");
    fs::copy(std::string(source ? source : ".") + "/service/data", root_ / "data", fs::copy_options::recursive);
    LocalService::Options options;
    options.dataFolder = (root_ / "data").string();
    options.stateFolder = (root_ / "state").string();
    options.booksFolder = (root_ / "books").string();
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
    return client.Get(target, httplib::Headers{{"Host", "sample.client.test"}});
  }

  fs::path root_;
  std::unique_ptr<LocalService> service_;
};

TEST_F(ProjectorRoutesTest, ThePageOffersMirroringAndAPresentationOfFiveSlides) {
  auto page = get("/apps/projector");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  for (const char* command : {"CLIENT_BEGIN_PROJECTOR", "CLIENT_STOP_PROJECTOR", "CLIENT_PROJECTOR_FILE"})
    EXPECT_NE(page->body.find(std::string("data-bridge-name=\"") + command + "\""), std::string::npos) << command;
  EXPECT_NE(page->body.find("http://sample.client.test/apps/projector/lesson.pptx"), std::string::npos);

  auto deck = get("/apps/projector/lesson.pptx");
  ASSERT_TRUE(deck);
  ASSERT_EQ(deck->status, 200);
  const fs::path copy = root_ / "lesson.pptx";
  std::ofstream(copy, std::ios::binary) << deck->body;
  const auto names = ZipArchive::entryNames(copy.string());
  ASSERT_TRUE(names);
  EXPECT_EQ(std::count_if(names->begin(), names->end(),
                          [](const std::string& n) { return n.rfind("ppt/slides/slide", 0) == 0; }),
            5);
}

}  // namespace
