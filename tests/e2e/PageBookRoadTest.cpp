#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "app/pagebook/book_info.h"
#include "app/shelf/download/Download.h"
#include "app/shelf/download/DownloadDelegate.h"
#include "app/shelf/download/downloadController.h"
#include "platform/core/RunLoop.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/TestFiles.h"

namespace {

class PageBookRoadCell : public DownloadDelegate {
 public:
  void didDownloadedForBookinfo(const Book&) override { add("done"); }
  void didErrorDownloadWithErrorMsg(const std::string& error, const std::string& extra, const Book&) override {
    add("error:" + error + "|" + extra);
  }
  void add(const std::string& event) {
    std::lock_guard lock(mutex);
    events.push_back(event);
  }
  size_t count() {
    std::lock_guard lock(mutex);
    return events.size();
  }
  std::mutex mutex;
  std::vector<std::string> events;
};

// The sample page-image book downloaded from the local service as the shelf does:
// the book-path server, for a moved book the download search first, then the container.
class PageBookRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-pagebook");
    ASSERT_TRUE(session_->ok()) << session_->error();
  }
  void TearDown() override { session_.reset(); }
  std::string download(const std::string& fvid, const std::string& rzid) {
    auto book = std::make_shared<book_info>();
    book->m_fvid = fvid;
    book->m_rzid = rzid;
    book->m_n_bookType = book_info::kTypeListedPdz;
    book->m_remote_book_url = "book://books.client.test/pagebook/path?fvid=" + fvid + "&dun=";
    auto controller = downloadController::create();
    controller->setM_bookList(book);
    controller->setM_viewDelegate(cell_);
    controller->initDownloader();
    const size_t before = cell_->count();
    controller->startDownload();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return cell_->count() > before; }, 30));
    return Download::privateFolder() + "/" + fvid + "/" + fvid + ".pdz";
  }

  std::unique_ptr<ServiceSession> session_;
  std::shared_ptr<PageBookRoadCell> cell_ = std::make_shared<PageBookRoadCell>();
};

TEST_F(PageBookRoad, TheSampleBookArrivesWholeAlsoWhenItHasMoved) {
  const std::string sample = test_files::readFile(e2eEnvironment("QM_SERVICE_BOOKS") + "/qingchuan-tuzhi.pdz");
  ASSERT_FALSE(sample.empty());
  EXPECT_EQ(test_files::readFile(download("qingchuan-tuzhi", "")), sample);
  EXPECT_EQ(test_files::readFile(download("qingchuan-tuzhi-old", "rz10040")), sample);
  EXPECT_EQ(cell_->events, (std::vector<std::string>{"done", "done"}));
}

}  // namespace
