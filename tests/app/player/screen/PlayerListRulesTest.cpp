// The movie player's rules that need no window: which list episode a caller's
// episode is, and where a course video starts and is kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/academic/records/videoInfo.h"
#include "app/course/data/play/MoviePlayTimeInfo.h"
#include "app/player/records/MoviePlayerRequest.h"
#include "app/player/screen/CoursePlayTimes.h"
#include "app/player/screen/MoviePlayerEpisodes.h"

namespace {

// Returns a new object on each call, so two episodes with equal ids are still different objects.
// The pointer comparison further down depends on this.
std::shared_ptr<videoInfo> episode(const std::string& series, const std::string& id, int64_t playtime) {
  auto video = std::make_shared<videoInfo>();
  video->m_series_id = series;
  video->m_video_id = id;
  video->m_current_playtime = playtime;
  return video;
}

TEST(PlayerListRules, TheListEpisodeOfTheCallersIdBecomesCurrentWithItsIndex) {
  struct Case {
    const char* name;
    // Picks the request's video source, which decides whose time wins on a match: for "b" the
    // caller's 42 when false, the list's 7 when true.
    bool course;
    std::shared_ptr<videoInfo> asked;
    bool matches;
    // Checked after a match only; the zeros in the two rows without a match are not read.
    int64_t index;
    int64_t playtime;  // of the current episode after the match
  };
  const std::vector<Case> cases = {
      {"the caller's play time is carried over", false, episode("s", "b", 42), true, 1, 42},
      {"a course episode keeps the list's time", true, episode("s", "b", 42), true, 1, 7},
      {"an id the list lacks", false, episode("s", "z", 42), false, 0, 0},
      {"no episode asked", false, nullptr, false, 0, 0},
  };
  for (const Case& c : cases) {
    // A new request and list for each case, because a match writes the index and possibly the play
    // time into the list's own episode.
    MoviePlayerRequest request;
    request.videoSource = c.course ? MoviePlayerRequest::kCourseVideo : MoviePlayerRequest::kResourceVideo;
    request.videoListData = {episode("s", "a", 3), episode("s", "b", 7), episode("s", "c", 9)};
    EXPECT_EQ(MoviePlayerEpisodes::findVideoPlayIndex(request, c.asked), c.matches) << c.name;
    if (!c.matches) {
      EXPECT_EQ(request.currVideoInfo, nullptr) << c.name;
      continue;
    }
    // The caller's episode has the same ids but is another object, so keeping that one instead
    // would fail here. The ASSERT also guards the two reads through the pointer below.
    ASSERT_EQ(request.currVideoInfo, request.videoListData[1]) << c.name << ": the list's own episode";
    EXPECT_EQ(request.currVideoInfo->index, c.index) << c.name;
    EXPECT_EQ(request.currVideoInfo->m_current_playtime, c.playtime) << c.name;
  }
}

class CoursePlayTimesTest : public ::testing::Test {
 protected:
  // The records sit in one object shared by the whole process, so they are cleared both before and
  // after each test; nullopt stands for "nothing recorded".
  void SetUp() override { MoviePlayTimeInfo::sharedMovieTimeInfo().setPlayTimeInfo(std::nullopt); }
  void TearDown() override { MoviePlayTimeInfo::sharedMovieTimeInfo().setPlayTimeInfo(std::nullopt); }
};

TEST_F(CoursePlayTimesTest, AVideoStartsAtItsOwnTimeOnceThenWhereItWasLeft) {
  auto video = episode("chapter-1", "video-1", 15);
  // The second argument comes back when there is no record; -1 cannot be confused with a real
  // time.
  EXPECT_EQ(CoursePlayTimes::storedSecond(*video, -1), -1) << "no record yet";
  EXPECT_EQ(CoursePlayTimes::startSecond(*video), 15);
  EXPECT_EQ(CoursePlayTimes::storedSecond(*video, -1), 15) << "the start is recorded";
  CoursePlayTimes::storeCoursePlayTime(*video, 80);
  // With the video's own time at 0, the 80 below can come only from the record.
  video->m_current_playtime = 0;
  EXPECT_EQ(CoursePlayTimes::startSecond(*video), 80) << "played again: where it was left";
  ASSERT_TRUE(MoviePlayTimeInfo::sharedMovieTimeInfo().playTimeInfo());
  EXPECT_EQ(MoviePlayTimeInfo::sharedMovieTimeInfo().playTimeInfo()->size(), 1u) << "one record a video";
}

TEST_F(CoursePlayTimesTest, AVideoWithoutIdsIsNeverRecorded) {
  // Each id is left out in turn, since both are needed for a record. The 60 must be lost, so the
  // second start is again the video's own 5.
  for (const auto& video : {episode("", "video-1", 5), episode("chapter-1", "", 5)}) {
    EXPECT_EQ(CoursePlayTimes::startSecond(*video), 5);
    CoursePlayTimes::storeCoursePlayTime(*video, 60);
    EXPECT_EQ(CoursePlayTimes::startSecond(*video), 5);
  }
  EXPECT_FALSE(MoviePlayTimeInfo::sharedMovieTimeInfo().playTimeInfo());
}

}  // namespace
