// Codes found in camera pictures, the capture session fed by picture files, the torch.
#include <gtest/gtest.h>

// Has to stand before the ZXing headers, because a macro affects only what is included after it.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/media/BarcodeDetector.h"
#include "platform/media/CameraCapture.h"
#include "platform/media/CameraFrameSource.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/PixelBuffer.h"

namespace {

// The code drawn black on a white picture, 20 white pixels round it.
PixelBuffer pictureOfCode(ZXing::BarcodeFormat format, const std::string& text, int width, int height) {
  const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(format).setMargin(10).encode(text, width, height);
  constexpr int kBorder = 20;
  // Sized from the returned matrix rather than from width and height, so the border stays 20
  // pixels even if the writer picks another size.
  auto picture = PixelBuffer::create(bits.width() + 2 * kBorder, bits.height() + 2 * kBorder);
  EXPECT_TRUE(picture.has_value());
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x) {
      const int bx = x - kBorder, by = y - kBorder;
      // bx and by are negative inside the left and top border. The range checks come first so that
      // bits.get is reached only with coordinates inside the matrix.
      const bool black = bx >= 0 && by >= 0 && bx < bits.width() && by < bits.height() && bits.get(bx, by);
      picture->row(y)[x] = black ? 0xff000000u : 0xffffffffu;
    }
  // *picture is not a plain local variable, so without std::move the return would try to copy the
  // buffer.
  return std::move(*picture);
}

// Gives each test a folder for its pictures and deletes it afterwards with everything in it. The
// process id in the name keeps test programs running at the same time out of each other's folder.
class CameraCaptureTest : public ::testing::Test {
 protected:
  CameraCaptureTest() {
    folder_ = std::filesystem::temp_directory_path() / ("camera-capture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  ~CameraCaptureTest() override { std::filesystem::remove_all(folder_); }

  std::string writePicture(const std::string& name, const PixelBuffer& picture) {
    const std::string path = (folder_ / name).string();
    const auto png = ImageEncoder::png(picture.view());
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is therefore complete before the path goes to a frame source. PNG is lossless, so the
    // bars keep their exact edges.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
    return path;
  }

  std::filesystem::path folder_;
};

}  // namespace

TEST_F(CameraCaptureTest, TheTenCodeTypesAreFoundWithTheirTexts) {
  struct Case {
    ZXing::BarcodeFormat format;
    std::string text;
    BarcodeType type;
    int width, height;
  };
  const std::vector<Case> cases = {
      {ZXing::BarcodeFormat::UPCE, "01234565", BarcodeType::UPCE, 240, 80},
      {ZXing::BarcodeFormat::Code39, "SCAN-39", BarcodeType::Code39, 400, 80},
      {ZXing::BarcodeFormat::EAN13, "9787020002207", BarcodeType::EAN13, 300, 80},
      {ZXing::BarcodeFormat::EAN8, "96385074", BarcodeType::EAN8, 240, 80},
      {ZXing::BarcodeFormat::Code93, "CODE93", BarcodeType::Code93, 300, 80},
      {ZXing::BarcodeFormat::Code128, "Book 128", BarcodeType::Code128, 300, 80},
      {ZXing::BarcodeFormat::PDF417, "PDF417 book 42", BarcodeType::PDF417, 400, 160},
      {ZXing::BarcodeFormat::QRCode, "GROUP:http://m.test/other/app/10050.html?d=ab", BarcodeType::QR, 200, 200},
      {ZXing::BarcodeFormat::Aztec, "Aztec book 7", BarcodeType::Aztec, 200, 200},
  };
  // Nine types are checked here and Code39Mod43 after the loop. The Code 39 text must not happen
  // to end in a valid check character, or it would also be read as Code39Mod43: "SCAN-3" sums to
  // 112, 112 mod 43 = 26 is "Q", and the text ends in "9".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto picture = pictureOfCode(c.format, c.text, c.width, c.height);
    // Comparing the whole list also proves that the picture is reported once and under one type.
    EXPECT_EQ(BarcodeDetector::detect(picture.view(), BarcodeDetector::allTypes()),
              (std::vector<DetectedBarcode>{{c.type, c.text}}));
    // A type that is not asked for is not read.
    EXPECT_TRUE(BarcodeDetector::detect(picture.view(), {BarcodeType::Code39Mod43}).empty());
  }
  // Code 39 with its modulo-43 check character ("ABC": 10 + 11 + 12 = 33, "X").
  const auto checked = pictureOfCode(ZXing::BarcodeFormat::Code39, "ABCX", 400, 80);
  EXPECT_EQ(BarcodeDetector::detect(checked.view(), {BarcodeType::Code39Mod43}),
            (std::vector<DetectedBarcode>{{BarcodeType::Code39Mod43, "ABCX"}}));
  // The same picture is plain Code39 when all types are asked for, and the check character stays
  // in the text either way.
  EXPECT_EQ(BarcodeDetector::detect(checked.view(), BarcodeDetector::allTypes()),
            (std::vector<DetectedBarcode>{{BarcodeType::Code39, "ABCX"}}));
}

TEST_F(CameraCaptureTest, ASessionHandsOverTheCodesOfItsPicturesOnlyWhileItRuns) {
  auto source = std::make_unique<PictureFileFrameSource>(
      writePicture("a.png", pictureOfCode(ZXing::BarcodeFormat::QRCode, "first", 200, 200)));
  // The capture takes ownership on the next line, so this pointer is taken first. It is valid only
  // as long as capture lives.
  PictureFileFrameSource* camera = source.get();
  CameraCapture capture(std::move(source));
  capture.setMetadataObjectTypes(BarcodeDetector::allTypes());
  std::vector<DetectedBarcode> seen;
  int frames = 0;
  capture.setMetadataHandler([&](const std::vector<DetectedBarcode>& codes) {
    seen.insert(seen.end(), codes.begin(), codes.end());
    // Stopping inside the handler keeps seen at one entry for each run, which the exact
    // comparisons below rely on.
    capture.stopRunning();  // as the scanner does with the first code
  });
  capture.setFrameHandler([&] { ++frames; });

  ASSERT_TRUE(capture.startRunning());
  // Starting alone delivers nothing to the handlers here; the codes arrive while the main run loop
  // is being run.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !seen.empty(); }));
  EXPECT_FALSE(capture.isRunning());
  EXPECT_EQ(seen, (std::vector<DetectedBarcode>{{BarcodeType::QR, "first"}}));
  // The 200-pixel code plus a 20-pixel border on both sides.
  EXPECT_EQ(capture.latestFrame().width(), 240);

  // A new picture while stopped shows only once the session runs again.
  camera->showPicture(writePicture("b.png", pictureOfCode(ZXing::BarcodeFormat::EAN13, "9787020002207", 300, 80)));
  ASSERT_TRUE(capture.startRunning());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen.back(), (DetectedBarcode{BarcodeType::EAN13, "9787020002207"}));

  // A picture without a code is previewed and gives no codes. (Shown before the
  // session runs again: else the coded picture may still be read once more.)
  auto blank = PixelBuffer::create(64, 64);
  ASSERT_TRUE(blank);
  const int framesBefore = frames;
  camera->showPicture(writePicture("blank.png", *blank));
  ASSERT_TRUE(capture.startRunning());
  // Both conditions are needed: frames already counts earlier pictures, and the width of 64 shows
  // that the newest frame is the blank one rather than a coded picture.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return frames > framesBefore && capture.latestFrame().width() == 64; }));
  EXPECT_EQ(seen.size(), 2u);
  // The metadata handler stops the session only when it is called, so after a picture without
  // codes the test has to do it.
  capture.stopRunning();
}

TEST_F(CameraCaptureTest, TheTorchIsObservedAndAbsentTorchesStayOff) {
  // The session is not started in this test, so the picture need not exist. A source has a torch
  // only if the second argument asks for one.
  CameraCapture withoutTorch(std::make_unique<PictureFileFrameSource>("none.png"));
  EXPECT_FALSE(withoutTorch.torch().hasTorch());
  EXPECT_FALSE(withoutTorch.torch().setTorchMode(TorchMode::On));
  EXPECT_EQ(withoutTorch.torch().torchMode(), TorchMode::Off);

  CameraCapture capture(std::make_unique<PictureFileFrameSource>("none.png", true));
  CameraTorch& torch = capture.torch();
  ASSERT_TRUE(torch.hasTorch());
  std::vector<TorchMode> heard;
  // The scanner's observer: an automatic torch is turned off.
  const int id = torch.addObserver([&](TorchMode mode) {
    // Recorded before the mode is changed, because setTorchMode calls this observer again from
    // inside itself. The other order would list Off ahead of Auto. The nested call ends there,
    // since Off sets nothing further.
    heard.push_back(mode);
    if (mode == TorchMode::Auto) torch.setTorchMode(TorchMode::Off);
  });
  EXPECT_TRUE(torch.setTorchMode(TorchMode::On));
  EXPECT_TRUE(torch.setTorchMode(TorchMode::On));  // no change, nothing heard
  // The call reports success although the observer has already turned the torch off by the time it
  // returns.
  EXPECT_TRUE(torch.setTorchMode(TorchMode::Auto));
  EXPECT_EQ(torch.torchMode(), TorchMode::Off);
  EXPECT_EQ(heard, (std::vector<TorchMode>{TorchMode::On, TorchMode::Auto, TorchMode::Off}));
  torch.removeObserver(id);
  // This does change the mode, from Off to On, so the unchanged count shows that the observer is
  // gone.
  torch.setTorchMode(TorchMode::On);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(CameraCaptureTest, AMissingVideoDeviceDoesNotStart) {
  // With a real camera the start could succeed, so the test means something only where the device
  // is absent.
  if (std::filesystem::exists("/dev/video0")) GTEST_SKIP() << "this machine has a camera";
  CameraCapture capture(CameraFrameSource::videoDevice());
  EXPECT_FALSE(capture.startRunning());
  EXPECT_FALSE(capture.isRunning());
}
