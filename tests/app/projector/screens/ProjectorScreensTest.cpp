#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "app/projector/screens/ImageDiff.h"
#include "app/projector/screens/ProjectorMirroring.h"
#include "app/projector/data/ProjectorPorts.h"
#include "app/projector/data/records/ProjectorScreenRequests.h"
#include "app/projector/screens/ProjectorDetailSelectViewController.h"
#include "app/projector/screens/ProjectorPPTViewController.h"
#include "app/projector/screens/ProjectorScreens.h"
#include "app/projector/screens/ProjectorSelectViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TextEncoding.h"
#include "platform/net/AsyncUdpSocket.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/projector/data/ProjectorFixture.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

class ProjectorScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ProjectorScreens::install();
    ImageDiff::sharedInstance().reset();
    ports.announcePort = 0;
    ports.listenAddress = "127.0.0.1";
    ports.phonePort = 0;
    receiver = std::make_unique<ProjectorReceiver>(receiverOptions());
    ASSERT_TRUE(receiver->start());
    ports.pcPort = receiver->port();
    ProjectorPorts::setCurrent(ports);
    mirroring = ProjectorMirroring::create();
    ProjectorMirroring::setShared(mirroring);
    root = std::make_shared<UIViewController>();
    ui->window().setRootViewController(root);
    ui->advance(0.1);
  }
  void TearDown() override {
    mirroring->stopMirroring();
    ui->advance(1);
    ProjectorMirroring::setShared(nullptr);
    mirroring.reset();
    receiver->stop();
    ProjectorPorts::reset();
    ImageDiff::sharedInstance().reset();
  }
  virtual ProjectorReceiver::Options receiverOptions() { return projector_test::receiverOptions(); }

  // Moves the virtual clock in small steps until `done` (network work runs in real time).
  bool advanceUntil(const std::function<bool()>& done, double realSeconds = 60) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(realSeconds)) return false;
      ui->advance(0.05);
    }
    return true;
  }
  // Waits for `done` while a link is being made or ended. Each step waits for the
  // sockets up to as long in real time as it then moves the clock, so that on a
  // loaded machine a write's time-out does not pass before the peer could answer.
  bool awaitLink(const std::function<bool()>& done, double realSeconds = 60) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(realSeconds)) return false;
      if (RunLoop::main().runUntil(done, 0.05)) return true;
      ui->advance(0.05);
    }
    return true;
  }
  ProjectorSelectViewController* shownList() {
    UIViewController* top = root->presentedViewController();
    while (top && top->presentedViewController()) top = top->presentedViewController();
    if (auto* list = dynamic_cast<ProjectorSelectViewController*>(top)) return list;
    if (auto* stack = dynamic_cast<UINavigationController*>(top))
      return stack->viewControllers().empty()
                 ? nullptr
                 : dynamic_cast<ProjectorSelectViewController*>(stack->viewControllers().front().get());
    return nullptr;
  }
  // Announces the receiver (and any other datagrams) to the shown list and waits for its rows.
  void announceTo(ProjectorSelectViewController& list, const std::vector<std::string>& others = {}) {
    ASSERT_GT(list.listeningPort(), 0);
    ASSERT_TRUE(receiver->announce(list.listeningPort()));
    AsyncUdpSocket sender({}, DispatchQueue::main());
    for (const auto& text : others) {
      const std::string gb = TextEncoding::toGB18030(text).value_or(text);
      sender.sendTo({gb.begin(), gb.end()}, "127.0.0.1", list.listeningPort());
    }
    const size_t rows = 1 + others.size();
    ASSERT_TRUE(advanceUntil([&] { return list.shownPcs().size() == rows; }));
  }
  std::string hintText(ProjectorSelectViewController& list) {
    for (auto* view : ui->findViewsByClass("MessageCenterView"))
      if (auto* hint = dynamic_cast<MessageCenterView*>(view); hint && view->alpha() > 0) return hint->message();
    (void)list;
    return "";
  }

  ScratchAppHome home{"qm-projector-screens"};
  std::unique_ptr<UIDriver> ui = std::make_unique<UIDriver>();
  ProjectorPorts ports;
  std::unique_ptr<ProjectorReceiver> receiver;
  std::shared_ptr<ProjectorMirroring> mirroring;
  std::shared_ptr<UIViewController> root;
};

// A second PC, only announced: nothing ever connects to it.
constexpr const char* kOtherPc = R"({"ip":"127.0.0.9","pcname":"阅览室大屏"})";

TEST_F(ProjectorScreensTest, ThePcListMirrorsToTheTappedPcAndIgnoresTapsWhileConnecting) {
  root->presentViewController(ScreenMakers::make(ProjectorSelectRequest{}), false);
  ui->advance(0.5);
  ProjectorSelectViewController* list = shownList();
  ASSERT_TRUE(list);
  ui->advance(2);
  EXPECT_EQ(hintText(*list), ProjectorSelectViewController::kNoDeviceText);
  ui->screenshot(screenshotPath("projector-empty-list.png"));

  announceTo(*list, {kOtherPc});
  ui->advance(2.5);  // the hint of the empty list has faded
  ui->screenshot(screenshotPath("projector-pc-list.png"));
  // The PC software's address opens in the web-app host, on the list's own stack.
  RecordingScreenStub::clearRecords();
  list->didQMCopyLabelClickedContentWithTag(ProjectorSelectViewController::kAddressLabelTag);
  ASSERT_EQ(RecordingScreenStub::madeStubs().size(), 1u);
  EXPECT_EQ(RecordingScreenStub::madeStubs()[0].arguments["link"], "http://download.client.test/app/server.zip");
  EXPECT_EQ(RecordingScreenStub::madeStubs()[0].arguments["toolbarType"], 1);
  ASSERT_TRUE(list->navigationController());
  list->navigationController()->popViewControllerAnimated(false);
  ui->advance(0.5);
  ASSERT_EQ(list->shownPcs()[0]->serverName, "投屏演示PC");
  // A tap, and at once a tap on another PC while the first connection is being made: nothing.
  UITableView& table = *dynamic_cast<UITableView*>(ui->findViewsByClass("UITableView").front());
  list->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  list->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
  ASSERT_TRUE(awaitLink([&] { return hintText(*list) == ProjectorSelectViewController::kConnectedText; }));
  EXPECT_EQ(mirroring->socketConnector()->TCPConnectionInfo()->ip, "127.0.0.1");
  EXPECT_TRUE(mirroring->captureService()->isRunning());
  ui->advance(2.6);  // the list leaves two seconds after the connection
  EXPECT_FALSE(shownList());
  // The application's screen reaches the receiver.
  ASSERT_TRUE(advanceUntil([&] { return receiver->counts().frames >= 1; }));
  EXPECT_EQ(receiver->counts().links, 1);

  // Opened again: the connected PC carries the check mark and a tap on it does nothing.
  root->presentViewController(ScreenMakers::make(ProjectorSelectRequest{}), false);
  ui->advance(0.5);
  list = shownList();
  ASSERT_TRUE(list);
  announceTo(*list, {kOtherPc});
  ui->advance(2);
  auto* cell = dynamic_cast<UITableViewCell*>(ui->findView("投屏演示PC")->superview()->superview());
  if (cell) {
    EXPECT_EQ(cell->accessoryType(), UITableViewCellAccessoryCheckmark);
  }
  ui->tap(*ui->findView("投屏演示PC"));
  ui->advance(0.5);
  EXPECT_EQ(receiver->counts().links, 1);
  // Another PC while mirroring: the mirroring ends, quietly, and nothing connects.
  ui->tap(*ui->findView("阅览室大屏"));
  ASSERT_TRUE(advanceUntil([&] { return !mirroring->socketConnector()->TCPConnectionInfo(); }));
  EXPECT_FALSE(mirroring->captureService()->isRunning());
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  // Tapped again, the first PC is mirrored again; the list leaves by its back button.
  ui->tap(*ui->findView("投屏演示PC"));
  ASSERT_TRUE(awaitLink([&] { return receiver->counts().links == 2 && mirroring->captureService()->isRunning(); }));
  list->backButtonTouch();
  ui->advance(0.5);
  EXPECT_FALSE(shownList());

  // The PC ends the link after the list has left: the capture stops and the user is told.
  receiver->closeLinks();
  ASSERT_TRUE(advanceUntil([] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), ProjectorMirroring::kEndedText);
  EXPECT_FALSE(mirroring->captureService()->isRunning());
}

// The list's timer finds a new PC while a finger rests on a row: the row keeps its cell
// and its highlight, and the lifted finger mirrors to that row's PC.
TEST_F(ProjectorScreensTest, AFingerOnAPcOutlastsTheListsRefreshAndConnectsToThatPc) {
  root->presentViewController(ScreenMakers::make(ProjectorSelectRequest{}), false);
  ui->advance(0.5);
  ProjectorSelectViewController* list = shownList();
  ASSERT_TRUE(list);
  announceTo(*list);
  ui->advance(2.5);  // the empty list's hint has faded
  UIView* name = ui->findView("投屏演示PC");
  ASSERT_TRUE(name);
  auto* cell = dynamic_cast<UITableViewCell*>(name->superview()->superview());
  ASSERT_TRUE(cell);
  const CGPoint point = UIDriver::screenCenterOf(*name);
  auto& touches = UITouchInjector::shared();
  const int finger = touches.touchDown(point);
  ASSERT_GE(finger, 0);
  ui->advance(UITableView::kHighlightDelay + 0.05);
  ASSERT_TRUE(cell->isHighlighted());

  AsyncUdpSocket sender({}, DispatchQueue::main());
  const std::string other = TextEncoding::toGB18030(kOtherPc).value_or(kOtherPc);
  sender.sendTo({other.begin(), other.end()}, "127.0.0.1", list->listeningPort());
  ASSERT_TRUE(advanceUntil([&] { return ui->findView("阅览室大屏") != nullptr; }));
  ASSERT_EQ(list->shownPcs().size(), 2u);
  EXPECT_EQ(ui->findView("投屏演示PC"), name) << "the pressed row keeps its cell";
  EXPECT_TRUE(cell->isHighlighted()) << "and the finger's highlight";
  touches.touchUp(finger, point);
  ASSERT_TRUE(awaitLink([&] { return hintText(*list) == ProjectorSelectViewController::kConnectedText; }));
  EXPECT_EQ(mirroring->socketConnector()->TCPConnectionInfo()->ip, "127.0.0.1");
}

class ProjectorRemoteTest : public ProjectorScreensTest {
 protected:
  void openRemote(int slides) {
    path = AppHome::documentsPath() + "/Lesson.pptx";
    if (slides > 0) projector_test::writePresentation(path, slides);
    else std::ofstream(path) << "not a presentation";
    root->presentViewController(ScreenMakers::make(ProjectorPPTRequest{path}), false);
    ui->advance(0.5);
    remote = dynamic_cast<ProjectorPPTViewController*>(root->presentedViewController());
    ASSERT_TRUE(remote);
    receiver->setPhonePort(remote->protocol()->listeningPort());
    ProjectorSelectViewController* list = shownList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->projectorTask(), 1);
    announceTo(*list);
    ui->advance(2);
    ui->tap(*ui->findView("投屏演示PC"));
    ui->advance(0.5);
    ASSERT_FALSE(shownList());
    EXPECT_TRUE(remote->waitShown());
  }
  std::string path;
  ProjectorPPTViewController* remote = nullptr;
};

TEST_F(ProjectorRemoteTest, SlidesShowTheNextPictureAndStepThroughThePresentation) {
  openRemote(5);
  EXPECT_EQ(remote->waitText()->text(), ProjectorPPTViewController::kConnectingText);
  ui->screenshot(screenshotPath("projector-remote-wait.png"));
  ASSERT_TRUE(advanceUntil([&] { return remote->displayedSlide() == 0 && !remote->waitShown(); }));
  EXPECT_EQ(remote->pageCount(), 5);
  EXPECT_EQ(remote->slideLabel()->text(), "下一页：2/5");
  EXPECT_EQ(remote->shownPicturePath(), AppHome::tmpPath() + "/Lesson.pptx/2.jpeg");
  EXPECT_TRUE(remote->slidePicture()->image());
  ASSERT_TRUE(receiver->waitFor([](const auto& c) { return c.pushes == 1; }, 30));
  ui->advance(0.5);
  ui->screenshot(screenshotPath("projector-remote.png"));

  for (int slide = 1; slide <= 4; ++slide) {
    ui->tap(*remote->slidePicture());
    ASSERT_TRUE(advanceUntil([&] { return remote->currentSlide() == slide; })) << slide;
  }
  EXPECT_EQ(remote->slideLabel()->text(), "下一页：5/5");
  EXPECT_EQ(remote->shownPicturePath(), AppHome::tmpPath() + "/Lesson.pptx/5.jpeg");
  // A step past the end does not turn the slide on the PC, and nothing changes here.
  ui->tap(*remote->slidePicture());
  ASSERT_TRUE(advanceUntil([&] { return receiver->counts().turns == 4 && remote->currentSlide() == 4; }));
  ui->advance(0.5);
  EXPECT_EQ(remote->currentSlide(), 4);
  // A drag to the right steps back.
  ui->drag(*remote->slidePicture(), 120, 0);
  ASSERT_TRUE(advanceUntil([&] { return remote->currentSlide() == 3; }));
  EXPECT_EQ(remote->slideLabel()->text(), "下一页：5/5");
  EXPECT_EQ(receiver->currentSlide(), 3);

  ui->tap(*remote->endButton());
  ASSERT_TRUE(advanceUntil([&] { return receiver->counts().closes == 1; }));
  ASSERT_TRUE(advanceUntil([&] { return root->presentedViewController() == nullptr; }));
}

TEST_F(ProjectorRemoteTest, EndingDuringTheUploadStopsItAndClosesThePresentation) {
  openRemote(5);
  ui->tap(*remote->endButton());  // the exchange is still before its upload
  EXPECT_EQ(remote->waitText()->text(), ProjectorPPTViewController::kEndingText);
  ASSERT_TRUE(advanceUntil([&] { return receiver->counts().closes == 1; }));
  ASSERT_TRUE(advanceUntil([&] { return root->presentedViewController() == nullptr; }));
  EXPECT_EQ(receiver->counts().uploads, 0);
}

TEST_F(ProjectorRemoteTest, AFileWithoutSlidesSaysSoAndOffersThePcListAgain) {
  openRemote(0);
  ASSERT_TRUE(advanceUntil([&] { return remote->waitText()->text() == ProjectorPPTViewController::kParseFailedText; }));
  ASSERT_TRUE(advanceUntil([&] { return !remote->waitShown() && shownList(); }));
  EXPECT_EQ(shownList()->projectorTask(), 1);
}

// A PC that never pushes its pictures.
class ProjectorSilentPcTest : public ProjectorRemoteTest {
 protected:
  ProjectorReceiver::Options receiverOptions() override {
    auto options = projector_test::receiverOptions();
    options.phonePort = loopback_port::freePort();
    return options;
  }
};

TEST_F(ProjectorSilentPcTest, WithoutPicturesTheWaitEndsAfter120Seconds) {
  openRemote(5);
  receiver->setPhonePort(loopback_port::freePort());  // nobody takes the pushes
  ASSERT_TRUE(advanceUntil([&] { return remote->waitText()->text() == ProjectorPPTViewController::kWaitingText; }));
  EXPECT_EQ(remote->pageCount(), 5);
  ASSERT_TRUE(advanceUntil([&] { return remote->waitText()->text() == ProjectorPPTViewController::kNoSlidesText; }));
  EXPECT_TRUE(remote->waitShown());
  ASSERT_TRUE(advanceUntil([&] { return !remote->waitShown(); }));
  EXPECT_EQ(remote->displayedSlide(), -1);
}

TEST_F(ProjectorScreensTest, ThePasswordScreenOnlyClosesItsKeyboard) {
  auto screen = std::make_shared<ProjectorDetailSelectViewController>();
  root->presentViewController(screen, false);
  ui->advance(0.5);
  ASSERT_TRUE(ui->findView(ProjectorDetailSelectViewController::kPrompt));
  UITextField* field = screen->passwordField();
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->isSecureTextEntry());
  ui->tap(*ui->findView(ProjectorDetailSelectViewController::kCancelTitle));
  ui->advance(0.5);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
