/*
 * Runs a Download against a fake HTTP service while Reachability reports a mobile network, so that
 * the transfer stops and the installed prompt puts a question on screen. Each test starts a
 * download, pumps the main run loop until the delegate holds the expected messages, answers the
 * panel, and then checks messages, restarts and the file on disk. The fixture supplies a fresh
 * folder and book per test and clears the process-wide hooks afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/Download.h"
#include "app/shelf/screens/download/DownloadMobilePrompt.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIAlertView.h"
#include "tests/app/shelf/data/DownloadTestSupport.h"
#include "tests/support/FakeService.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace {

constexpr const char* kPromptBookFile = "b9/b9.pdz";

// A download on a mobile network with the shelf's alert as its question.
class DownloadMobilePromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DownloadMobilePrompt::install();
    folder = freshPrivateFolder();
    book = std::make_shared<book_info>();
    book->m_fvid = "b9";
    book->m_n_bookType = book_info::kTypePdzStandard;
    book->m_remote_book_url = service.url("/book");
    download->setBookInfo(book);
    download->setDelegate(delegate);
  }
  void TearDown() override {
    // Both hooks are shared by the whole process, so they are emptied here; otherwise later tests
    // would run on a mobile network or with a prompt they did not ask for.
    Reachability::shared().setSource({});
    Download::setMobilePrompt({});
  }
  void serveBook(size_t size) {
    FakeService::Answer answer;
    answer.body = downloadBody(size);
    answer.contentType = "application/octet-stream";
    answer.honourRange = true;
    service.on("/book", answer);
  }
  // Pumps the main run loop, because messages arrive while it runs. The result is false when the
  // time is up first, so callers assert on it before reading the messages.
  bool waitForMessages(size_t count, double seconds = 10) {
    return RunLoop::main().runUntil([&] { return delegate->messages.size() >= count; }, seconds);
  }
  std::string bookPath() const { return folder + "/" + kPromptBookFile; }

  UIDriver ui;
  FakeService service;
  std::string folder;
  std::shared_ptr<book_info> book;
  std::shared_ptr<Download> download = Download::create();
  std::shared_ptr<RecordingDownloadDelegate> delegate = std::make_shared<RecordingDownloadDelegate>();
};

TEST_F(DownloadMobilePromptTest, OnAMobileNetworkTheUserIsAskedWithTheWholeSize) {
  Reachability::shared().setSource([] { return Reachability::ReachableViaWWAN; });
  // 786432 bytes divided by 1048576 give exactly 0.75, the figure the alert's text must carry.
  serveBook(786432);
  download->download(book->m_remote_book_url, kPromptBookFile, true);
  ASSERT_TRUE(waitForMessages(2));
  EXPECT_EQ(delegate->codes(), (std::vector<int32_t>{2, 2})) << "the stop and the prompt";
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您使用的蜂窝移动网络，本次下载会使用0.75M流量，是否继续?");
  EXPECT_TRUE(download->m_bStop());

  ASSERT_TRUE(UIPanelDriver::answerPanel(1));  // 是
  ASSERT_TRUE(waitForMessages(3));
  EXPECT_EQ(delegate->codes(), (std::vector<int32_t>{2, 2, 0}));
  EXPECT_EQ(delegate->restarts, 1);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "no second prompt";
  EXPECT_EQ(readDownloadedFile(bookPath()), downloadBody(786432));
}

TEST_F(DownloadMobilePromptTest, NoLeavesTheDownloadPaused) {
  Reachability::shared().setSource([] { return Reachability::ReachableViaWWAN; });
  serveBook(4096);
  download->download(book->m_remote_book_url, kPromptBookFile, true);
  ASSERT_TRUE(waitForMessages(2));
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));  // 否
  // The condition is never true, so the loop runs for the full 0.2 seconds and a restart sent by
  // mistake would have time to show up.
  RunLoop::main().runUntil([] { return false; }, 0.2);
  EXPECT_EQ(delegate->codes(), (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(delegate->restarts, 0);
  EXPECT_FALSE(std::filesystem::exists(bookPath()));
  EXPECT_EQ(service.requestCount("/book"), 1u);
}

}  // namespace
