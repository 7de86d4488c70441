/*
 * Tests the score requests against a local fake service and the archives of petal rules and
 * version by writing and reading them back. Requests are asynchronous: a test sets the fake
 * answer, makes the call, then runs the main loop until a callback or a request count shows
 * progress. The two calls treat failure differently, since fetching scores stays silent while
 * adding points still calls back with nothing. Archive tests need no service and go through a
 * temporary store home.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "app/petal/data/NewPetalApi.h"
#include "app/petal/data/NewPetalArchives.h"
#include "app/petal/data/records/NewPetalModel.h"
#include "app/petal/data/records/NewPetalVersionModel.h"
#include "app/petal/data/records/NewpetalConfigModel.h"
#include "platform/core/RunLoop.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace new_petal_test {

Json student(const std::string& uid) {
  return Json{{"uid", uid}, {"classId", 3}, {"courseId", 4}, {"fid", 5}};
}

// Makes a rule from the JSON shape the model parses. The percentage is given as text and is
// expected back as the number 60.
std::shared_ptr<NewpetalConfigModel> rule(int64_t petal, int64_t from, int64_t to, int64_t stage) {
  auto model = std::make_shared<NewpetalConfigModel>();
  model->initJsonWithDict(Json{{"petals", petal}, {"svalue", from}, {"evalue", to}, {"stage", stage},
                               {"percentage", "60"}, {"flowerType", 1}, {"flowerName", "F"}, {"petalsName", "P"}});
  return model;
}

// Resets the shared main loop before and after each test. The callbacks capture local variables by
// reference, so one left queued would write to variables of a test that has ended.
class NewPetalApiTest : public ::testing::Test {
 protected:
  void SetUp() override { RunLoop::main().reset(); }
  void TearDown() override { RunLoop::main().reset(); }

  StoreTestHome home;
  // Must be declared before the settings, whose initializer reads the address of the running
  // service.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

// Asks for s1, s2 and s3. The answer lacks s1, has no scores for s3 and adds an s9 nobody asked
// for, so only s2 may reach the callback.
TEST_F(NewPetalApiTest, OnlyStudentsWithScoresComeBackInInputOrder) {
  service.onJson(NewPetalApi::kFindScoreListPath,
                 {{"result", 1},
                  {"data",
                   {{"s2", {{{"id", 7}, {"score", "35"}, {"type", 1}}, {{"id", 8}, {"score", 4}, {"addSCore", 2}}}},
                    {"s3", Json::array()},
                    {"s9", {{{"id", 1}}}}}}});
  std::vector<NewPetalApi::StudentScores> heard;
  int calls = 0;
  NewPetalApi::getNewpetalWithParamArray({student("s1"), student("s2"), student("s3")},
                                         [&](const std::vector<NewPetalApi::StudentScores>& scores) {
                                           heard = scores;
                                           ++calls;
                                         });
  // The callback stores the scores before it raises the counter, so the list is filled once this
  // wait succeeds. The limit of 20 seconds only bounds a failing run.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return calls > 0; }, 20));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, "s2");
  ASSERT_EQ(heard[0].second.size(), 2u);
  EXPECT_EQ(heard[0].second[0]->sid, 7);
  EXPECT_EQ(heard[0].second[0]->score, 35) << "a score sent as text";
  // The first score has no "addSCore" key and reads as 0; the second carries 2.
  EXPECT_EQ(heard[0].second[0]->addScore, 0);
  EXPECT_EQ(heard[0].second[1]->addScore, 2);

  const auto request = service.lastRequest(NewPetalApi::kFindScoreListPath);
  EXPECT_EQ(request.method, "POST");
  EXPECT_TRUE(request.query.empty()) << "no signed query";
  // The students travel as JSON text in one form field, wrapped in a second "data" key and in
  // input order.
  EXPECT_EQ(Json::parse(request.formValue("data")),
            (Json{{"data", {student("s1"), student("s2"), student("s3")}}}));
}

// An absent callback cannot be waited for, so the test waits for each request to reach the service
// and then checks that the counter is still 0.
TEST_F(NewPetalApiTest, NoScoresOrNoAnswerCallsNothing) {
  service.onJson(NewPetalApi::kFindScoreListPath, {{"result", 1}, {"data", {{"s1", Json::array()}}}});
  std::atomic<int> calls{0};
  NewPetalApi::getNewpetalWithParamArray({student("s1")}, [&](const auto&) { ++calls; });
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return service.requestCount(NewPetalApi::kFindScoreListPath) == 1; }, 20));
  // The failing answer is set only after the first request was counted, otherwise that request
  // could receive it too and the empty case would go untested.
  service.onText(NewPetalApi::kFindScoreListPath, "down", 503);
  NewPetalApi::getNewpetalWithParamArray({student("s1")}, [&](const auto&) { ++calls; });
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return service.requestCount(NewPetalApi::kFindScoreListPath) == 2; }, 20));
  // A request is counted before its answer has been handled, so the loop runs a little longer to
  // let a wrong callback show up.
  RunLoop::main().runFor(0.3);
  EXPECT_EQ(calls, 0);
}

TEST_F(NewPetalApiTest, AddedPointsGoAsFormFieldsAndTheAnswerComesBack) {
  service.onJson(NewPetalApi::kAddScorePath, {{"result", 1}, {"msg", "加分成功"}});
  std::optional<Json> answer;
  bool heard = false;
  NewPetalApi::getTeacherScore(Json{{"naddScore", "2"}, {"type", "1"}, {"id", "7"}, {"classId", "3"}, {"uid", "s2"}},
                               [&](const std::optional<Json>& reply) {
                                 answer = reply;
                                 heard = true;
                               });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard; }, 20));
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["msg"], "加分成功");
  EXPECT_EQ(service.lastRequest(NewPetalApi::kAddScorePath).formValue("naddScore"), "2");

  service.onText(NewPetalApi::kAddScorePath, "", 500);
  // The flag must be lowered or the next wait would end at once. The old answer is left in place,
  // so finding it empty afterwards proves that the callback passed nothing.
  heard = false;
  NewPetalApi::getTeacherScore(Json{{"naddScore", "1"}}, [&](const std::optional<Json>& reply) {
    answer = reply;
    heard = true;
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard; }, 20));
  EXPECT_FALSE(answer) << "a failed add gives nothing";
}

TEST(NewpetalConfigModelTest, ARuleMatchesItsBoundsInclusive) {
  auto model = rule(1, 10, 20, 3);
  // For the rule 10 to 20, both ends match and the neighbours 9 and 21 do not.
  for (const auto& [score, matches] : {std::pair{9, false}, {10, true}, {15, true}, {20, true}, {21, false}}) {
    EXPECT_EQ(model->matchesScore(score), matches) << score;
  }
  EXPECT_EQ(model->percentage, 60);
}

// Covers the states of an archive in turn: not yet written, refused, written and damaged.
TEST(NewPetalArchivesTest, BothArchivesRoundTrip) {
  StoreTestHome home;
  EXPECT_FALSE(NewPetalArchives::loadConfig()) << "never written: no configuration";
  EXPECT_FALSE(NewPetalArchives::loadVersion());

  // One list per petal, always four. The third is left empty to show that a petal without rules
  // keeps its place when read back.
  NewPetalArchives::Rules rules = {{rule(1, 0, 9, 1), rule(1, 10, 20, 2)}, {rule(2, 0, 5, 1)}, {}, {rule(4, 1, 1, 9)}};
  EXPECT_FALSE(NewPetalArchives::saveConfig({rules[0]})) << "exactly four petals";
  ASSERT_TRUE(NewPetalArchives::saveConfig(rules));
  const auto back = NewPetalArchives::loadConfig();
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 4u);
  ASSERT_EQ((*back)[0].size(), 2u);
  EXPECT_TRUE((*back)[2].empty());
  // The second rule of the first petal, which was written as 10 to 20 with stage 2; each of its
  // fields must survive the trip.
  const NewpetalConfigModel& read = *(*back)[0][1];
  EXPECT_EQ(read.svalue, 10);
  EXPECT_EQ(read.evalue, 20);
  EXPECT_EQ(read.stage, 2);
  EXPECT_EQ(read.petals, 1);
  EXPECT_EQ(read.percentage, 60);
  EXPECT_EQ(read.flowerType, 1);
  EXPECT_EQ(read.flowerName, "F");
  EXPECT_EQ(read.petalsName, "P");

  NewPetalVersionModel version;
  version.initJsonWithDict(Json{{"createdate", "2024-01-01"}, {"fversion", "3"}});
  ASSERT_TRUE(NewPetalArchives::saveVersion(version));
  const auto versionBack = NewPetalArchives::loadVersion();
  ASSERT_TRUE(versionBack);
  EXPECT_EQ(versionBack->fversion, 3);
  EXPECT_EQ(versionBack->createdate, "2024-01-01");
  EXPECT_EQ(versionBack->updatedate, "") << "a text never written stays empty";

  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read. Its text lacks the closing brace and so is not valid JSON.
  std::ofstream(NewPetalArchives::configPath(), std::ios::trunc) << "{\"format\":\"keyed-archive\"";
  EXPECT_FALSE(NewPetalArchives::loadConfig()) << "a damaged file reads as none";
}

}  // namespace new_petal_test
