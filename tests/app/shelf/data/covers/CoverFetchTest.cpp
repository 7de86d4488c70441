/*
 * Checks the two halves of getting a cover: fetching its bytes from an address and keeping them as
 * a file. Both answer through a callback, so the tests run the main loop until it has come.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/shelf/data/covers/CoverFetch.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "tests/support/FakeService.h"

namespace {

// Turns the callback into a return value. An empty result means that no answer came within ten
// seconds, not that the fetch failed.
std::optional<CoverFetch::Fetched> fetchNow(const std::string& url) {
  std::optional<CoverFetch::Fetched> got;
  CoverFetch::fetch(url, [&](CoverFetch::Fetched fetched) { got = std::move(fetched); });
  RunLoop::main().runUntil([&] { return got.has_value(); }, 10);
  return got;
}

// A 404, a file address and an empty address all still answer, with no bytes, so a caller is not
// left waiting.
TEST(CoverFetchTest, AnAddressGivesItsPictureOnlyWithA200) {
  FakeService service;
  service.onText("/cover.jpg", "jpeg bytes");
  service.onText("/gone.jpg", "not here", 404);
  const struct {
    std::string url;
    std::string bytes;
  } cases[] = {{service.url("/cover.jpg"), "jpeg bytes"},
               {service.url("/gone.jpg"), ""},
               {"file:///tmp/cover.jpg", ""},
               {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto got = fetchNow(c.url);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->url, c.url) << "the answer names the address it is for";
    EXPECT_EQ(std::string(got->bytes.begin(), got->bytes.end()), c.bytes);
  }
  // One request for one fetch.
  EXPECT_EQ(service.requestCount("/cover.jpg"), 1u);
}

TEST(CoverFetchTest, KeptBytesBecomeTheCoverFileInItsNewFolder) {
  const std::string folder = AppHome::libraryPath() + "/cover-fetch-test";
  // Starts without the folder, so keep() has to create both missing levels.
  std::filesystem::remove_all(folder);
  const std::string path = folder + "/b1/Coverb1.jpg";
  std::optional<bool> kept;
  CoverFetch::keep(path, {'j', 'p', 'g'}, [&](bool done) { kept = done; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return kept.has_value(); }, 10));
  EXPECT_TRUE(*kept);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "jpg");
  // No partial file may stay beside the finished cover.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  std::filesystem::remove_all(folder);
}

}  // namespace
