#include "app/webapp/screens/CommonOfficeController.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/data/ResourceAddress.h"
#include "app/pagebook/screens/entry/UIPreviewViewController.h"
#include "tests/app/pagebook/screens/entry/ReaderEntryFixture.h"

namespace office_opener_test {

class Recorder : public CommonOfficeControllerDelegate {
 public:
  void CommonOfficeControllerDidPrepparedReaderViewController(const std::shared_ptr<UIViewController>& reader) override {
    readers.push_back(reader);
    events.push_back("prepared");
  }
  void CommonOfficeControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(const std::string& message) override {
    events.push_back("failed " + message);
  }
  void CommonOfficeControllerWillStartDownloadResource() override { events.push_back("will start"); }
  void CommonOfficeControllerDidFinishedDownloadResource(const Json& resource) override {
    resources.push_back(resource);
    events.push_back("finished download");
  }
  void CommonOfficeControllerDidFailedDownLoadResource() override { events.push_back("failed download"); }

  std::vector<std::string> events;
  std::vector<Json> resources;
  std::vector<std::shared_ptr<UIViewController>> readers;
};

}  // namespace office_opener_test

class CommonOfficeControllerTest : public ReaderEntryFixture {
 protected:
  void SetUp() override {
    ReaderEntryFixture::SetUp();
    opener().setDelegate(recorder);
  }
  void TearDown() override {
    opener().clearDelegatesAndCancel();
    ReaderEntryFixture::TearDown();
  }
  static CommonOfficeController& opener() { return CommonOfficeController::sharedController(); }

  std::shared_ptr<office_opener_test::Recorder> recorder = std::make_shared<office_opener_test::Recorder>();
};

TEST_F(CommonOfficeControllerTest, ADownloadedFileGoesToTheDelegateAndIsNotOpened) {
  FakeService::Answer docx;
  docx.body = "PK\x03\x04 a document";
  service.on("/docs/report.docx", docx);
  const std::string url = service.url("/docs/report.docx") + "?a=1&amp;b=2";

  opener().openRemoteResource("报告", 22, "", url, false, "user-1", true);
  EXPECT_TRUE(opener().isWorking());
  ASSERT_TRUE(await([&] { return !recorder->resources.empty() && !opener().isWorking(); }));
  settle();
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"will start", "finished download"}));
  const Json& resource = recorder->resources[0];
  const std::string uid = ResourceAddress::defaultResourceUID(url);
  EXPECT_EQ(resource["name"], "报告");
  EXPECT_EQ(resource["file"], service.url("/docs/report.docx") + "?a=1&b=2");
  EXPECT_EQ(resource["resourceUID"], uid);
  EXPECT_EQ(resource["type"], ".docx");
  EXPECT_EQ(resource["rangeLimited"], false);
  EXPECT_EQ(resource["resourcefileDir"], "onlinecache_" + uid);
  EXPECT_EQ(resource["resourceSavePath"], privateFolder() + "/onlinecache_" + uid + "/" + uid + ".docx");
  EXPECT_TRUE(exists(resource["resourceSavePath"].get<std::string>()));
  EXPECT_EQ(service.requestsTo("/docs/report.docx").at(0).queryValue("b"), "2");
  EXPECT_FALSE(opener().isMessageShowing());

  // The same id again: the cached file, without a request and without the start call.
  recorder->events.clear();
  opener().openRemoteResource("报告", 22, "", url, false, "user-1", true);
  ASSERT_TRUE(await([&] { return recorder->resources.size() == 2 && !opener().isWorking(); }));
  settle();
  EXPECT_EQ(recorder->events, std::vector<std::string>{"finished download"});
  EXPECT_EQ(service.requestCount("/docs/report.docx"), 1u);
}

TEST_F(CommonOfficeControllerTest, ATapOnTheHintCancelsSilently) {
  FakeService::Answer stall;
  stall.stall = true;
  service.on("/docs/slow.ppt", stall);
  opener().openRemoteResource("幻灯片", 23, "slow", service.url("/docs/slow.ppt"), false, "user-1", true);
  ASSERT_TRUE(await([&] { return service.requestCount("/docs/slow.ppt") == 1; }));
  ASSERT_TRUE(opener().isMessageShowing());
  ui->tap(CGPointMake(30, 100));
  EXPECT_FALSE(opener().isWorking());
  settle(1.5);
  EXPECT_EQ(recorder->events, std::vector<std::string>{"will start"});
  EXPECT_EQ(opener().delegate(), nullptr);
  EXPECT_FALSE(opener().isMessageShowing());
}

TEST_F(CommonOfficeControllerTest, RecordsOpenInTheirReaders) {
  auto book = std::make_shared<book_info>();
  book->m_n_bookType = 26;
  book->m_fvid = "sheet";
  book->m_file_dir = "sheet";
  opener().openRemoteResourceWithBookInfo(book, false, "user-1", true);
  ASSERT_TRUE(await([&] { return !recorder->events.empty(); }));
  ASSERT_EQ(recorder->events, std::vector<std::string>{"prepared"});
  auto preview = std::dynamic_pointer_cast<UIPreviewViewController>(recorder->readers[0]);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->bookinfor()->m_n_book_source, 1);

  recorder->events.clear();
  book = std::make_shared<book_info>();
  book->m_n_bookType = 6;
  opener().openLocalResourceWithBookInfo(book, "user-1", true);
  ASSERT_TRUE(await([&] { return !recorder->events.empty(); }));
  EXPECT_EQ(lastStubArguments(ReaderScreens::kEpubController)["delegate"], "CommonOfficeController");

  recorder->events.clear();
  settle();
  recorder->events.clear();
  opener().openRemoteResource("x", 12, "", "http://127.0.0.1:1/a", false, "user-1", true);
  opener().openRemoteResource("x", 2, "", "book://127.0.0.1:1/p?fvid=1", false, "user-1", true);
  ASSERT_TRUE(await([&] { return recorder->events.size() >= 2; }));
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"failed 暂不支持的资源类型!", "failed 错误的资源地址!"}));
}
