#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIImage.h"
#include "tests/support/FakeService.h"

namespace image_kit_test {

// PNG bytes of a blank picture of the size.
inline std::string pngOfSize(int width, int height) {
  auto bytes = UIImagePNGRepresentation(*UIImage::imageWithPixelSize(width, height));
  return std::string(bytes.begin(), bytes.end());
}

inline uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline std::string be32(uint32_t value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A well-formed PNG signature and header chunk announcing the size, followed
// by an empty end chunk: what a hostile server sends to make a client
// allocate a huge bitmap.
inline std::string pngHeaderOnly(uint32_t width, uint32_t height) {
  std::string ihdr = "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
  std::string iend = "IEND";
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc32(ihdr)) + be32(0) + iend +
         be32(crc32(iend));
}

inline FakeService::Answer pngAnswer(int width, int height) {
  FakeService::Answer answer;
  answer.body = pngOfSize(width, height);
  answer.contentType = "image/png";
  return answer;
}

}  // namespace image_kit_test

// The virtual clock, an empty run loop, a fake image server and an empty
// folder for a cache of the test's own.
class ImageKitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    RunLoop::main().reset();
    folder = (std::filesystem::temp_directory_path() /
              ("qm-image-kit-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                 .string();
    std::filesystem::remove_all(folder);
  }
  void TearDown() override {
    RunLoop::main().reset();
    Clock::useReal();
    std::filesystem::remove_all(folder);
  }

  // Runs the main queue until `done` holds (real time passes for the server).
  void waitFor(const std::function<bool()>& done) { ASSERT_TRUE(RunLoop::main().runUntil(done, 10)); }

  FakeService server;
  std::string folder;
};
