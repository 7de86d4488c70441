// The contest's entry pictures from the local service in this process: loaded and
// kept, and nothing for a body that is no picture or a missing one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/contest/data/ContestRequests.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/contest/screens/ContestPictures.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIImage.h"
#include "tests/app/contest/data/ContestServiceFixture.h"
#include "tests/support/FakeService.h"

TEST_F(ContestServiceTest, PicturesLoadAndBadOnesLeaveNothing) {
  const ContestReply newest = ContestRequests::fetchNow(ContestRequests::newPosters(1));
  ASSERT_FALSE(newest.entries.empty());
  const std::string picture = newest.entries[0]->pictureUrl;
  ASSERT_NE(picture.find("{type}"), std::string::npos);

  std::shared_ptr<UIImage> loaded;
  bool done = false;
  auto owner = std::make_shared<int>(0);
  ContestPictures::load(picture, "mid", owner, [&](std::shared_ptr<UIImage> image) {
    loaded = std::move(image);
    done = true;
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 20));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->size().width, 80) << "the picture as served, in pixels";

  // A body that is no picture, and a missing one.
  FakeService fake;
  fake.onText("/bad_mid.png", "no picture");
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(fake.port())));
  for (const char* address : {"http://www.search.client.test/bad_{type}.png", "http://www.search.client.test/gone_{type}.png"}) {
    done = false;
    loaded.reset();
    ContestPictures::load(address, "mid", owner, [&](std::shared_ptr<UIImage> image) {
      loaded = std::move(image);
      done = true;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 20));
    EXPECT_FALSE(loaded) << address;
  }
  EXPECT_FALSE(ContestRequests::fetchNow("http://www.search.client.test/bad_mid.png?newPosters.jspx").received)
      << "a body that is no JSON is no reply";
}
