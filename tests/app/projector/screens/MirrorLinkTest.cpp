/*
 * Runs the mirroring path over loopback: a captured view becomes a frame record, the capture's
 * delegate hands it to the link, and a receiver owned by the test decodes what arrives so its
 * picture can be compared with the view. The frame builder is one shared instance that outlives a
 * test, so the fixture resets it on both sides. Link callbacks and state changes need the main run
 * loop to turn, which is why the tests wait with runUntil for the link and with the receiver's own
 * waitFor for its counts. A link passes through connecting, handshake and available, and frames
 * travel only in the last state.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/projector/screens/ImageDiff.h"
#include "app/projector/screens/ScreenShotService.h"
#include "app/projector/data/SocketConnector.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TextEncoding.h"
#include "platform/media/ImageEncoder.h"
#include "platform/net/AsyncUdpSocket.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"
#include "tests/app/projector/data/ProjectorFixture.h"

namespace {

using projector_test::LinkEvents;

// The capture's two ends in a test: the view it draws and the link the frames go to.
struct MirrorCaptureEnds : ScreenShotServiceDataSource, ScreenShotServiceDelegate {
  std::shared_ptr<UIView> view;
  std::shared_ptr<SocketConnector> link;
  UIView* captureView() override { return view.get(); }
  // Dereferences the link unchecked, so it has to be assigned before the first capture; SetUp does
  // that before registering this object as delegate.
  void image(ScreenShotService&, const diffInfo& record) override { link->sendData(record); }
};

// Mean difference per channel between the receiver's picture and the view as drawn.
double mirrorPictureDistance(const PixelBuffer& picture, UIView& view) {
  const auto drawn = UIViewSnapshot(view, 0);
  // A missing or wrongly sized picture yields a distance far above the limit of 6 used by the
  // tests, so it fails the comparison instead of reading outside a row.
  if (picture.empty() || picture.width() != drawn->pixelWidth() || picture.height() != drawn->pixelHeight())
    return 1e9;
  double total = 0;
  int samples = 0;
  // Every fifth pixel in both directions is enough: a 240 by 480 picture gives 48 * 96 = 4608
  // points and 13824 channel samples. The picture is not empty here, so the division below has at
  // least three samples.
  for (int y = 0; y < picture.height(); y += 5)
    for (int x = 0; x < picture.width(); x += 5) {
      const uint32_t px = picture.row(y)[x];
      const auto want = drawn->pixelAt(x, y);
      total += std::abs(int((px >> 16) & 0xFF) - want.r) + std::abs(int((px >> 8) & 0xFF) - want.g) +
               std::abs(int(px & 0xFF) - want.b);
      samples += 3;
    }
  return total / samples;
}

std::vector<uint8_t> mirrorDatagram(const std::string& utf8) {
  // Announcements travel as GB18030; text that cannot be converted is sent as its UTF-8 bytes.
  const auto text = TextEncoding::toGB18030(utf8).value_or(utf8);
  return {text.begin(), text.end()};
}

class MirrorLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImageDiff::sharedInstance().reset();
    ImageDiff::sharedInstance().setup();
    // 375 by 812 points at scale 3 is the 1125 by 2436 screen size the tests expect at the
    // receiver. It also makes the 80 by 160 view a 240 by 480 picture.
    DeviceProfile::setCurrent(DeviceProfile::simulator(375, 812, 3));
    link->setDeleage(events);
    // Ties a new link to the frame builder: without this request the builder would go on from the
    // last frame it holds, which a newly connected receiver has never seen.
    link->setFullFrameRequest([] { ImageDiff::sharedInstance().requestFullFrame(); });
    ends->link = link;
    ends->view = std::make_shared<UIView>(CGRectMake(0, 0, 80, 160));
    ends->view->setBackgroundColor(UIColor::colorWithRed(0.9, 0.5, 0.1));
    marker = std::make_shared<UIView>(CGRectMake(10, 10, 30, 30));
    marker->setBackgroundColor(UIColor::colorWithRed(0.1, 0.2, 0.8));
    ends->view->addSubview(marker);
    capture->setDataSource(ends);
    capture->setDelegate(ends);
  }
  void TearDown() override {
    // Capturing ends first so that no new frame reaches a link being closed. The loop then runs
    // until the connection is gone, and only afterwards are the loop and the shared state reset.
    capture->stopCapture();
    link->disconnect();
    RunLoop::main().runUntil([&] { return !link->TCPConnectionInfo(); }, 5);
    RunLoop::main().reset();
    DeviceProfile::reset();
    ImageDiff::sharedInstance().reset();
  }

  void connectTo(const ProjectorReceiver& receiver) {
    link->setPorts(0, receiver.port(), "127.0.0.1");
    link->connectToHost("127.0.0.1");
  }
  // One capture, built and handed to the link.
  void captureFrame() {
    // The count is read before the capture starts, because the wait looks for an increase over it.
    const int before = capture->framesBuilt();
    capture->captureOnce();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return capture->framesBuilt() > before; }, 20));
  }

  std::shared_ptr<LinkEvents> events = std::make_shared<LinkEvents>();
  std::shared_ptr<SocketConnector> link = SocketConnector::create();
  std::shared_ptr<MirrorCaptureEnds> ends = std::make_shared<MirrorCaptureEnds>();
  std::shared_ptr<ScreenShotService> capture = ScreenShotService::create();
  std::shared_ptr<UIView> marker;
};

TEST_F(MirrorLinkTest, AnnouncedPcsAreListedOncePerAddressWithTheirFirstName) {
  auto options = projector_test::receiverOptions();
  options.name = "会议室一号";
  ProjectorReceiver receiver(options);
  ASSERT_TRUE(receiver.start());
  link->setPorts(0, receiver.port(), "127.0.0.1");
  link->scan();
  const int port = link->listeningPort();
  ASSERT_GT(port, 0);

  AsyncUdpSocket sender({}, DispatchQueue::main());
  // Goes out before the hand-written datagrams, so the receiver's own name is the one kept for
  // 127.0.0.1.
  ASSERT_TRUE(receiver.announce(port));
  // Of these seven, two add an entry: PC-A.example and 10.0.0.9. The others repeat a listed
  // address, once differing only in letter case, or lack an address given as a string, or are not
  // JSON. With the receiver's announcement that makes three.
  for (const char* text : {R"({"ip":"127.0.0.1","pcname":"又一个名字"})", R"({"ip":"PC-A.example","pcname":"A"})",
                           R"({"ip":"pc-a.EXAMPLE","pcname":"B"})", R"({"pcname":"没有地址"})", R"({"ip":5})",
                           "not json", R"({"ip":"10.0.0.9","pcname":"last"})"})
    ASSERT_TRUE(sender.sendTo(mirrorDatagram(text), "127.0.0.1", port));
  // The datagram named "last" marks the end: once it is listed, those sent before it have been
  // handled.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    const auto& pcs = link->UDPConnectionArray();
    return !pcs.empty() && pcs.back()->serverName == "last";
  }));
  const auto& pcs = link->UDPConnectionArray();
  ASSERT_EQ(pcs.size(), 3u);
  EXPECT_EQ(pcs[0]->ip, "127.0.0.1");
  EXPECT_EQ(pcs[0]->serverName, "会议室一号");
  EXPECT_EQ(pcs[1]->serverName, "A");
  EXPECT_EQ(pcs[2]->ip, "10.0.0.9");
  link->stopScan();
  EXPECT_EQ(link->listeningPort(), 0);
}

// A full frame of one colour, as the frame builder makes one.
diffInfo mirrorFullFrame(int width, int height, uint32_t argb) {
  auto pixels = PixelBuffer::create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels->row(y)[x] = argb;
  diffInfo frame;
  frame.diffData = ImageEncoder::jpeg(pixels->view(), 0.9);
  frame.indexLength = static_cast<int32_t>(frame.diffData.size());
  return frame;
}

TEST_F(MirrorLinkTest, FramesSentBeforeThePcRepliesGoOutOnceTheLinkIsAvailable) {
  ProjectorReceiver receiver(projector_test::receiverOptions());
  ASSERT_TRUE(receiver.start());
  // Before a link, a frame has nowhere to wait.
  link->sendData(mirrorFullFrame(40, 80, 0xFF0000FF));
  EXPECT_EQ(link->waitingFrameCount(), 0u);
  connectTo(receiver);
  // Sent on the main thread before the loop has seen the reply: the frames wait, a tile
  // frame only behind a full one, and a newer full frame takes the place of the older.
  diffInfo tile;
  // Twelve bytes are one tile entry, as a tile frame of 100 entries has 1200. The zero picture
  // bytes are never decoded, since this frame is dropped.
  tile.symbolLength = 12;
  tile.symbolData.assign(12, 0);
  tile.diffData.assign(4, 0);
  tile.indexLength = 4;
  link->sendData(tile);
  EXPECT_EQ(link->waitingFrameCount(), 0u);
  link->sendData(mirrorFullFrame(40, 80, 0xFF00FF00));
  link->sendData(mirrorFullFrame(40, 80, 0xFFFF0000));
  EXPECT_EQ(link->waitingFrameCount(), 1u);
  ASSERT_FALSE(link->connectionAvailable());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return receiver.counts().fullFrames == 1; }, 20));
  EXPECT_TRUE(link->connectionAvailable());
  EXPECT_EQ(link->waitingFrameCount(), 0u);
  EXPECT_EQ(*receiver.screenSize(), std::make_pair(1125u, 2436u));  // the screen size went first
  const PixelBuffer picture = receiver.picture();
  ASSERT_EQ(picture.width(), 40);
  // The replaced green frame would have almost no red here; the limit is 200 and not 255 because
  // JPEG is lossy.
  EXPECT_GT((picture.row(40)[20] >> 16) & 0xFF, 200u);  // the newer, red frame
  EXPECT_EQ(receiver.counts().badFrames, 0);
}

TEST_F(MirrorLinkTest, TheReceiverRebuildsTheScreenFromFullAndTileFramesAcrossRotationAndReconnect) {
  ProjectorReceiver receiver(projector_test::receiverOptions());
  ASSERT_TRUE(receiver.start());
  connectTo(receiver);
  link->connectToHost("127.0.0.1");  // while connecting: nothing
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->handshakes == 1; }));
  EXPECT_EQ(link->TCPConnectionInfo()->ip, "127.0.0.1");
  EXPECT_TRUE(link->isConnected());
  // The handshake callback comes before the PC's reply is read, so availability needs a wait of
  // its own.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return link->connectionAvailable() && receiver.screenSize(); }));
  EXPECT_EQ(*receiver.screenSize(), std::make_pair(1125u, 2436u));
  link->connectToHost("127.0.0.1");  // the connected PC: nothing
  EXPECT_EQ(receiver.counts().links, 1);

  captureFrame();
  ASSERT_TRUE(receiver.waitFor([](const auto& c) { return c.frames == 1; }, 20));
  EXPECT_EQ(receiver.counts().fullFrames, 1);
  EXPECT_LT(mirrorPictureDistance(receiver.picture(), *ends->view), 6);

  marker->setBackgroundColor(UIColor::colorWithRed(0.1, 0.9, 0.2));
  captureFrame();
  ASSERT_TRUE(receiver.waitFor([](const auto& c) { return c.frames == 2; }, 20));
  EXPECT_EQ(receiver.counts().fullFrames, 1);  // only the marker's tiles travelled
  EXPECT_LT(mirrorPictureDistance(receiver.picture(), *ends->view), 6);

  ends->view->setFrame(CGRectMake(0, 0, 160, 80));
  captureFrame();
  ASSERT_TRUE(receiver.waitFor([](const auto& c) { return c.frames == 3; }, 20));
  EXPECT_EQ(receiver.counts().fullFrames, 2);
  // 160 points wide at scale 3.
  EXPECT_EQ(receiver.picture().width(), 480);
  EXPECT_LT(mirrorPictureDistance(receiver.picture(), *ends->view), 6);

  // A new link starts from a full frame, even of an unchanged screen.
  link->disconnect();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->disconnects == 1; }));
  EXPECT_FALSE(link->TCPConnectionInfo());
  connectTo(receiver);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return link->connectionAvailable(); }));
  captureFrame();
  ASSERT_TRUE(receiver.waitFor([](const auto& c) { return c.fullFrames == 3; }, 20));
  EXPECT_EQ(receiver.counts().badFrames, 0);
}

TEST_F(MirrorLinkTest, AfterAReplyOtherThanSixFramesWaitUntilTheLinkCloses) {
  auto options = projector_test::receiverOptions();
  // The connection still opens and reports its handshake; only the reply's value keeps the link
  // from becoming available.
  options.handshakeReply = 7;
  ProjectorReceiver receiver(options);
  ASSERT_TRUE(receiver.start());
  connectTo(receiver);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->handshakes == 1; }));
  ASSERT_TRUE(receiver.waitFor([](const auto& c) { return c.links == 1; }, 10));
  // The reply has been read once the main loop has run past it.
  RunLoop::main().runUntilIdle();
  captureFrame();
  captureFrame();
  EXPECT_FALSE(link->connectionAvailable());
  EXPECT_TRUE(link->isConnected());
  // A lower bound, since the view does not change between the two captures.
  EXPECT_GE(link->waitingFrameCount(), 1u);

  receiver.closeLinks();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->disconnects == 1; }));
  EXPECT_FALSE(link->TCPConnectionInfo());
  EXPECT_EQ(link->waitingFrameCount(), 0u);
  // The screen size, like the frames, is held back until the reply is accepted, so the receiver
  // never got one.
  EXPECT_FALSE(receiver.screenSize());
  EXPECT_EQ(receiver.counts().frames, 0);
}

TEST_F(MirrorLinkTest, ALinkToANonNumericOrSilentAddressEndsAndCanBeTriedAgain) {
  link->setPorts(0, 9, "127.0.0.1");
  link->connectToHost("no such pc");
  EXPECT_FALSE(link->TCPConnectionInfo());  // refused at once: nothing follows, a later pick may try
  ProjectorReceiver receiver(projector_test::receiverOptions());
  ASSERT_TRUE(receiver.start());
  // Starting and stopping a receiver yields a port number that was free a moment ago and now has
  // no listener.
  const int port = receiver.port();
  receiver.stop();  // nobody listens there now
  link->setPorts(0, port, "127.0.0.1");
  link->connectToHost("127.0.0.1");
  // Exactly one disconnect also shows that the refused host name above produced no callback.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->disconnects == 1; }));
  EXPECT_EQ(events->handshakes, 0);
  EXPECT_FALSE(link->TCPConnectionInfo());
}

}  // namespace
