/*
 * Drives the logic that offers to report failed book downloads, on a virtual clock so that minutes
 * pass at once. Failures enter the center's window with their time; a third one that fits the
 * timing rules leads to notifyUser, and didDismissWithButtonIndex takes the user's answer. A
 * counting subclass and a stub shelf stand in for the user interface. The last test checks the
 * report itself.
 */
#include <gtest/gtest.h>

#include "app/foundation/state/ExceptionFeedbackCenter.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

class CountingCenter : public ExceptionFeedbackCenter {
 public:
  void notifyUser() override { ++offers; }
  int offers = 0;
};

class Shelf : public ExceptionFeedbackCenterDelegate {
 public:
  std::optional<bool> canDisplayFeedbackUI() override { return onScreen; }
  bool onScreen = true;
};

class DownloadFeedbackTest : public ::testing::Test {
 protected:
  // The clock turns virtual before the run loop is reset and the first failure is timed; TearDown
  // goes the other way round.
  void SetUp() override {
    Clock::useVirtual();
    RunLoop::main().reset();
    center->delegate = shelf;
  }
  void TearDown() override {
    RunLoop::main().reset();
    Clock::useReal();
  }

  // A failure now on the client's clock, as the bookshelf reports it.
  void failNow(const std::string& name) {
    center->feedbackBookDownloadExceptionWithBookAndError(
        Json{{"bookName", name}, {"exceptionTime", Clock::nowSeconds() - Clock::kReferenceDateOffset},
             {"exceptionMsg", "timed out"}});
    // Lets work queued on the main loop finish before the test looks at the window.
    RunLoop::main().runUntilIdle();
  }
  // Failures at the given seconds from now; the names of the entries left.
  std::vector<std::string> failAt(const std::vector<double>& seconds) {
    double last = 0;
    for (double at : seconds) {
      // The times count from the call, not from the start of the test, and must ascend: {0, 60,
      // 120} becomes steps of 0, 60 and 60.
      RunLoop::main().runFor(at - last);
      last = at;
      failNow("b" + std::to_string(static_cast<int>(at)));
    }
    std::vector<std::string> names;
    for (const auto& entry : center->window()) names.push_back(entry["bookName"]);
    return names;
  }

  std::shared_ptr<CountingCenter> center = std::make_shared<CountingCenter>();
  std::shared_ptr<Shelf> shelf = std::make_shared<Shelf>();
};

TEST_F(DownloadFeedbackTest, TheWindowFollowsThePartsTimings) {
  // The third failure is measured against the first. Under 5 s it is dropped, so {0, 2, 3} keeps
  // two, while {0, 4, 5} offers although the last two are 1 s apart. Over 600 s the first one
  // leaves instead: 700 - 0 is too far, and b100 and b700 remain.
  const struct {
    std::vector<double> seconds;
    bool onScreen;
    std::vector<std::string> left;
    int offers;
  } cases[] = {
      {{0, 2, 3}, true, {"b0", "b2"}, 0},              // a burst counts once
      {{0, 100, 700}, true, {"b100", "b700"}, 0},      // too far apart
      {{0, 60, 120}, true, {"b0", "b60", "b120"}, 1},  // an offer
      {{0, 60, 120}, false, {"b0", "b60"}, 0},         // shelf off screen
      {{0, 4, 5}, true, {"b0", "b4", "b5"}, 1},        // exactly 5 s is no burst
      {{0, 300, 600}, true, {"b0", "b300", "b600"}, 1},  // exactly 600 s is near enough
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.seconds));
    // A new center for each case, because the window and the time of the last offer would carry
    // over.
    center = std::make_shared<CountingCenter>();
    center->delegate = shelf;
    shelf->onScreen = c.onScreen;
    EXPECT_EQ(failAt(c.seconds), c.left);
    EXPECT_EQ(center->offers, c.offers);
  }
}

TEST_F(DownloadFeedbackTest, AtMostOneOfferPerFiveMinutes) {
  ASSERT_EQ(failAt({0, 60, 120}).size(), 3u);
  ASSERT_EQ(center->offers, 1);
  center->didDismissWithButtonIndex(0);
  EXPECT_TRUE(center->window().empty());

  // Within 300 s of the last offer: the third failure is dropped.
  EXPECT_EQ(failAt({10, 20, 60}).size(), 2u);
  EXPECT_EQ(center->offers, 1);
  // Later: a new offer.
  RunLoop::main().runFor(300);
  // Now at 480 s: 360 s after the offer, and 350 s after the oldest entry, so both limits are met.
  failNow("late");
  EXPECT_EQ(center->offers, 2);
}

TEST_F(DownloadFeedbackTest, ReportNamesTheBookUserAndError) {
  StoreTestHome home;
  StoreTestHome::signIn("20001", "2300");
  const Json withUrl{{"bookName", "书"}, {"bookFVID", "f1"}, {"bookDownloadUrl", "http://127.0.0.1/b"},
                     {"exceptionMsg", "404"}};
  const Json report = ExceptionFeedbackCenter::feedbackReport(withUrl);
  // The address depends on the machine, so the expected text asks the same function and uses
  // "(null)" when there is none.
  const std::string ip = ExceptionFeedbackCenter::getIPAddress().value_or("(null)");
  EXPECT_EQ(report["feedbackContent"],
            "download book error: title=书,fvid=f1,schoolId=2300,username=20001,ip=" + ip + ",error=404");
  EXPECT_EQ(report["feedbackType"], 1);
  EXPECT_EQ(report["feedbackInfo"], "downloadUrl:http://127.0.0.1/b,error:404");

  const Json withoutUrl = ExceptionFeedbackCenter::feedbackReport(Json{{"exceptionMsg", "x"}});
  EXPECT_FALSE(withoutUrl.contains("feedbackInfo"));
  EXPECT_NE(withoutUrl["feedbackContent"].get<std::string>().find("title=(null),fvid=(null)"), std::string::npos);

  Json shown;
  center->feedbackPresenter = [&](const Json& r) { shown = r; };
  ASSERT_EQ(failAt({0, 60, 120}).size(), 3u);
  // Button 1 hands the report to the presenter, about the latest failure, b120. The window is
  // emptied after this answer just as after button 0.
  center->didDismissWithButtonIndex(1);
  EXPECT_NE(shown["feedbackContent"].get<std::string>().find("title=b120"), std::string::npos);
  EXPECT_TRUE(center->window().empty());
}

}  // namespace
