// The media shelf's sync and covers against the local service in this process, as
// the demo account.
#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/resource/screens/MediaShelfItems.h"
#include "app/resource/screens/MediaShelfSync.h"
#include "app/resource/data/RssSync.h"
#include "app/resource/data/RssSyncUtils.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpResponse.h"
#include "service/LocalService.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"

namespace media_shelf_service_test {

namespace fs = std::filesystem;

// Collects the outcomes of the sync's actions, finished and failed apart. The service's refusals
// are among the finished ones, with result 0 in their answer.
class Answers : public RssSyncDelegate {
 public:
  void RssSyncActionDidFinished(int32_t action, const std::optional<Json>& result, const ResModel&) override {
    // An action without a result is kept as a null Json, so the number of entries still grows and
    // a waiting test goes on.
    finished.push_back({action, result.value_or(Json())});
  }
  void RssSyncActionDidFailed(int32_t action, const HttpResponse&, const ResModel&) override { failed.push_back(action); }
  std::vector<std::pair<int32_t, Json>> finished;
  std::vector<int32_t> failed;
};

class MediaShelfServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main run loop is shared by the whole process, so it is reset before and after each test.
    RunLoop::main().reset();
    service_.emplace("qm-mediashelfservice");
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
    StoreTestHome::signIn("80001", "20001");
  }
  void TearDown() override {
    service_.reset();
    RunLoop::main().reset();
  }

  // The answer of the next finished action.
  Json nextAnswer() {
    // The count is taken on entry, so the answer has to arrive during the wait. Send one request,
    // then call this once before sending the next.
    const size_t seen = answers_->finished.size();
    // A failure ends the wait too; otherwise a failed action would cost the full 20 seconds.
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return answers_->finished.size() > seen || !answers_->failed.empty(); }, 20));
    EXPECT_TRUE(answers_->failed.empty());
    // After a failure or a timeout the test goes on with a null Json instead of an older answer.
    return answers_->finished.size() > seen ? answers_->finished.back().second : Json();
  }
  // An id and a type are enough here for the calls that add and delete a source.
  static std::shared_ptr<rssSiteInfo> source(const std::string& id, int64_t type) {
    auto site = std::make_shared<rssSiteInfo>();
    site->siteUUID = id;
    site->siteType = type;
    return site;
  }

  StoreTestHome home_;
  std::optional<LocalServiceFixture> service_;
  std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
  // Members are built in the order they are declared, and this one is made from answers_, so it
  // must stay below it.
  std::shared_ptr<RssSync> sync_ = RssSync::create(answers_);
};

// The steps build on each other: the source added here is the last one in the later list and also
// serves as the source without a cover.
TEST_F(MediaShelfServiceTest, TheDemoUsersSourcesSyncAndAWebReadingCoverIsCached) {
  sync_->getAllRssFromCloud("audio");
  const auto audio = RssSyncUtils::parseRssSite(nextAnswer());
  ASSERT_TRUE(audio);
  ASSERT_EQ(audio->size(), 2u);
  EXPECT_EQ((*audio)[0]->siteName, "三国演义（评书）");
  EXPECT_EQ((*audio)[0]->siteType, rssSiteInfo::kAudioBook);
  EXPECT_EQ((*audio)[0]->siteChildCount, 12);

  // A new source comes last in the next list; another user's source is not cancelled.
  sync_->addRssToCloud(source("rss-5103", rssSiteInfo::kWebReading));
  EXPECT_EQ(nextAnswer()["result"], 1);
  sync_->deleteRssFromCloud(source("7103", rssSiteInfo::kNewspaper));
  const Json refused = nextAnswer();
  // The refusal is a finished action with result 0 and a text, so nextAnswer returns it like a
  // success.
  EXPECT_EQ(refused["result"], 0);
  EXPECT_FALSE(refused.value("errorMsg", "").empty());
  sync_->getAllRssFromCloud("rss");
  const auto reading = RssSyncUtils::parseRssSite(nextAnswer());
  ASSERT_TRUE(reading);
  ASSERT_EQ(reading->size(), 3u);
  EXPECT_EQ(reading->back()->siteUUID, "rss-5103");
  EXPECT_EQ(reading->front()->cateIdStr, "100000004");

  // The first one's cover comes from the content host and lands in the cache.
  const rssSiteInfo& first = *reading->front();
  // rfind with start position 0 can match at the beginning alone, so this is a test for the
  // prefix.
  EXPECT_EQ(MediaShelfSync::getLatestNewsLogoUrl(first).rfind("http://content.client.test/rss/covers/", 0), 0u);
  EXPECT_TRUE(MediaShelfSync::downloadCover(first));
  // The cache file is found by the source's id, and a size above zero shows that content was
  // written to it.
  EXPECT_GT(fs::file_size(myMediaShelfItem::localLogoPath(first.siteUUID)), 0u);
  EXPECT_FALSE(MediaShelfSync::downloadCover(*reading->back())) << "a source without a cover";
}

}  // namespace media_shelf_service_test
