#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/projector/data/ControlPPTDisplay.h"
#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "tests/app/projector/data/ProjectorFixture.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/ScratchAppHome.h"

namespace {

using projector_test::SlideEvents;

// Runs a blocking exchange on a thread of its own while the main loop (where accepted
// connections arrive) keeps running.
template <class F>
auto slideOffMain(F work) {
  using Result = decltype(work());
  Result result{};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = work();
    done = true;
  });
  RunLoop::main().runUntil([&] { return done.load(); }, 120);
  worker.join();
  return result;
}

std::vector<uint8_t> slideWords(std::initializer_list<int32_t> words) {
  std::vector<uint8_t> bytes;
  for (int32_t w : words)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * i)));
  return bytes;
}

// Opens a connection to the phone's port from `source` and writes the bytes; the
// connection stays open (the caller closes the descriptor). -1 on failure.
int slideConnectAndSend(int port, const std::vector<uint8_t>& bytes, const char* source = "127.0.0.1") {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source, &from.sin_addr);
  sockaddr_in to = loopback_port::address(port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 ||
      ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Plays the PC's side of a push by hand, from `source`: writes the bytes and reports
// whether the phone then closed the connection.
bool slidePushByHand(int port, const std::vector<uint8_t>& bytes, const char* source = "127.0.0.1") {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source, &from.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) return false;
  sockaddr_in to = loopback_port::address(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return false;
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  pollfd wait{fd, POLLIN, 0};
  char byte = 0;
  const bool closed = ::poll(&wait, 1, 60000) == 1 && ::recv(fd, &byte, 1, 0) <= 0;
  ::close(fd);
  return closed;
}

class SlideProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    receiver = std::make_unique<ProjectorReceiver>(projector_test::receiverOptions());
    ASSERT_TRUE(receiver->start());
    display = ControlPPTDisplay::create(0, receiver->port(), "127.0.0.1");
    ASSERT_GT(display->listeningPort(), 0);
    receiver->setPhonePort(display->listeningPort());
    display->setIp("127.0.0.1");
    display->setDelegate(events);
    display->setExitSymbolAddress(closing);
    presentation = AppHome::documentsPath() + "/Lesson.pptx";
    projector_test::writePresentation(presentation, 5);
  }
  void TearDown() override {
    receiver->stop();
    RunLoop::main().reset();
  }

  bool upload(int& pages) {
    return slideOffMain([&] { return display->sendPPTFile(presentation, pages); });
  }

  ScratchAppHome home{"qm-projector"};
  std::shared_ptr<std::atomic<bool>> closing = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<SlideEvents> events = std::make_shared<SlideEvents>();
  std::shared_ptr<ControlPPTDisplay> display;
  std::unique_ptr<ProjectorReceiver> receiver;
  std::string presentation;
};

TEST_F(SlideProtocolTest, AnUploadBringsBackTheSlideCountAndOnePictureASlide) {
  int pages = -1;
  ASSERT_TRUE(upload(pages));
  EXPECT_EQ(pages, 5);
  EXPECT_EQ(receiver->uploadedName(), "Lesson.pptx");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->pageCount() == 5; }, 60));
  EXPECT_EQ(events->pages, (std::vector<int>{1, 2, 3, 4, 5}));
  const std::string folder = AppHome::tmpPath() + "/Lesson.pptx";
  EXPECT_EQ(display->getPageImageFilePath(1), folder + "/2.jpeg");
  EXPECT_TRUE(std::filesystem::file_size(folder + "/2.jpeg") > 100);
  EXPECT_FALSE(display->getPageImageFilePath(-1));
  EXPECT_FALSE(display->getPageImageFilePath(5));
  EXPECT_EQ(events->errorCount(), 0u);

  // A file the receiver finds no slide in: a page count of 0.
  std::ofstream(AppHome::documentsPath() + "/broken.pptx") << "not a presentation";
  presentation = AppHome::documentsPath() + "/broken.pptx";
  ASSERT_TRUE(upload(pages));
  EXPECT_EQ(pages, 0);
}

TEST_F(SlideProtocolTest, StepCommandsReportWhetherTheSlideTurned) {
  int pages = 0;
  ASSERT_TRUE(upload(pages));
  ASSERT_EQ(pages, 5);
  struct StepCase {
    int32_t command;
    int times;
    bool turned;
  };
  // Four steps to the last slide turn, a fifth one does not; back again turns.
  for (const StepCase& step : {StepCase{19, 4, true}, StepCase{19, 1, false}, StepCase{20, 1, true}}) {
    for (int i = 0; i < step.times; ++i) {
      bool turned = !step.turned;
      EXPECT_TRUE(slideOffMain([&] { return display->executeAnimationCmd(step.command, turned); }));
      EXPECT_EQ(turned, step.turned) << step.command;
    }
  }
  EXPECT_EQ(receiver->currentSlide(), 3);
  // The receiver's push of the slides has ended before the closing flag and the stop
  // below, which would end it as a failure of its own.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->pageCount() == 5; }, 60));

  // With the closing flag set nothing is sent.
  closing->store(true);
  bool turned = true;
  EXPECT_FALSE(slideOffMain([&] { return display->nextPPTAnimationAndIsNeedTurnPage(turned); }));
  EXPECT_FALSE(turned);
  EXPECT_EQ(receiver->currentSlide(), 3);
  EXPECT_EQ(events->errorCount(), 0u);

  // Nobody at the address: the failure with a retry.
  closing->store(false);
  receiver->stop();
  EXPECT_FALSE(slideOffMain([&] { return display->prevPPTAnimationAndIsNeedTurnPage(turned); }));
  ASSERT_EQ(events->errorCount(), 1u);
  EXPECT_EQ(events->errors[0], std::make_pair(std::string("网络异常，无法连接"), true));
}

TEST_F(SlideProtocolTest, TheClosingFlagStopsAnUploadAndTheCloseCommandReachesThePc) {
  closing->store(true);
  int pages = 7;
  EXPECT_FALSE(upload(pages));
  EXPECT_EQ(pages, 7);
  ASSERT_EQ(events->errorCount(), 1u);
  EXPECT_EQ(events->errors[0], std::make_pair(std::string("退出"), false));
  EXPECT_EQ(receiver->counts().uploads, 0);

  slideOffMain([&] {
    display->closePPT();
    return true;
  });
  EXPECT_TRUE(receiver->waitFor([](const auto& c) { return c.closes == 1; }, 20));
}

TEST_F(SlideProtocolTest, TheFileInformationBlockCutsTheNameAt32Bytes) {
  const auto block = ControlPPTDisplay::fileInfoBlock("abc.ppt", 0x01020304);
  ASSERT_EQ(block.size(), 40u);
  EXPECT_EQ(std::string(block.begin(), block.begin() + 7), "abc.ppt");
  EXPECT_TRUE(std::all_of(block.begin() + 7, block.begin() + 32, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(block[32], 4);
  EXPECT_EQ(block[35], 1);
  EXPECT_EQ(block[36] | block[37] | block[38] | block[39], 0);

  const std::string forty(40, 'n');
  const auto cut = ControlPPTDisplay::fileInfoBlock(forty, 1);
  EXPECT_EQ(std::string(cut.begin(), cut.begin() + 32), forty.substr(0, 32));
  EXPECT_EQ(cut[32], 1);
}

TEST_F(SlideProtocolTest, PushesAreReadInArrivalOrderAndBadOnesAreClosed) {
  display->setPptFilePath(AppHome::documentsPath() + "/Deck.pptx");
  const int port = display->listeningPort();
  // Slide 1 without a picture, slide 2 with five bytes, then the end.
  std::vector<uint8_t> push = slideWords({22, 0, 1, 0, 2, 5});
  for (uint8_t b : {'J', 'P', 'E', 'G', '!'}) push.push_back(b);
  for (uint8_t b : slideWords({0, -1})) push.push_back(b);
  EXPECT_TRUE(slideOffMain([&] { return slidePushByHand(port, push); }));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->pageCount() == 2; }));
  EXPECT_EQ(events->pages, (std::vector<int>{1, 2}));
  EXPECT_EQ(display->getPageImageFilePath(0), "");
  EXPECT_EQ(display->getPageImageFilePath(1), AppHome::tmpPath() + "/Deck.pptx/2.jpeg");
  EXPECT_EQ(std::filesystem::file_size(AppHome::tmpPath() + "/Deck.pptx/2.jpeg"), 5u);

  // Another first word, another sender, a slide too large to take: closed, nothing stored.
  struct BadPush {
    std::vector<uint8_t> bytes;
    const char* source;
    const char* error;
  };
  const BadPush bad[] = {
      {slideWords({21, 0, 3, 5}), "127.0.0.1", nullptr},
      {slideWords({22, 0, 3, 0, 0, -1}), "127.0.0.2", nullptr},
      {slideWords({22, 0, 3, INT32_MAX}), "127.0.0.1", "网络异常，读取PPT图片信息失败"},
      {slideWords({22, 0, 3, -7}), "127.0.0.1", "网络异常，读取PPT页信息失败"},
  };
  for (const BadPush& attempt : bad) {
    const size_t errorsBefore = events->errorCount();
    EXPECT_TRUE(slideOffMain([&] { return slidePushByHand(port, attempt.bytes, attempt.source); })) << attempt.source;
    if (attempt.error) {
      ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->errorCount() == errorsBefore + 1; }));
      EXPECT_EQ(events->errors.back().first, attempt.error);
    }
  }
  EXPECT_EQ(display->receivedPageCount(), 2u);
  EXPECT_EQ(events->pageCount(), 2u);
}

TEST_F(SlideProtocolTest, StalledPushesHoldNoWorkerOfTheSharedQueuesAndEndWithTheirPeers) {
  display->setPptFilePath(AppHome::documentsPath() + "/Deck.pptx");
  const int port = display->listeningPort();
  // More stalled pushes than the shared queues have workers: half a command, and a
  // slide header whose picture never comes.
  std::vector<int> stalled;
  std::vector<uint8_t> header = slideWords({22, 0, 1, 1000});
  for (int i = 0; i < 80; ++i) {
    const int fd = slideConnectAndSend(port, i % 2 ? header : std::vector<uint8_t>{0x16, 0x00});
    ASSERT_GE(fd, 0);
    stalled.push_back(fd);
  }
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return display->openPushCount() == stalled.size(); }, 60));

  // Work on the shared queues still runs, and so does a push of the PC.
  std::atomic<bool> ran{false};
  DispatchQueue::global().async([&] { ran = true; });
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return ran.load(); }, 60));
  std::vector<uint8_t> push = slideWords({22, 0, 7, 3});
  for (uint8_t b : {'J', 'P', 'G'}) push.push_back(b);
  for (uint8_t b : slideWords({0, -1})) push.push_back(b);
  EXPECT_TRUE(slideOffMain([&] { return slidePushByHand(port, push); }));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->pageCount() == 1; }));
  EXPECT_EQ(std::filesystem::file_size(AppHome::tmpPath() + "/Deck.pptx/7.jpeg"), 3u);

  // Peers that go away end their pushes; the cut pictures leave no file behind.
  for (int fd : stalled) ::close(fd);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return display->openPushCount() == 0; }, 60));
  EXPECT_FALSE(std::filesystem::exists(AppHome::tmpPath() + "/Deck.pptx/1.jpeg"));
  EXPECT_FALSE(std::filesystem::exists(AppHome::tmpPath() + "/Deck.pptx/1.jpeg.part"));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->errorCount() == stalled.size() / 2; }));
  for (const auto& error : events->errors) EXPECT_EQ(error.first, "网络异常，读取PPT图片信息失败");
  EXPECT_EQ(display->receivedPageCount(), 1u);
}

TEST_F(SlideProtocolTest, AReleasedDisplayEndsItsOpenPushes) {
  display->setPptFilePath(AppHome::documentsPath() + "/Deck.pptx");
  const int fd = slideConnectAndSend(display->listeningPort(), slideWords({22, 0, 2, 64 << 20}));
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return display->openPushCount() == 1; }, 60));
  display.reset();  // waits for the push, which its release ends at once
  pollfd wait{fd, POLLIN, 0};
  char byte = 0;
  EXPECT_TRUE(::poll(&wait, 1, 60000) == 1 && ::recv(fd, &byte, 1, 0) <= 0);
  ::close(fd);
  EXPECT_EQ(events->errorCount(), 0u);  // nothing is reported from a display going away
}

}  // namespace
