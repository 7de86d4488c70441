/*
 * Checks two stores of the course client that remember where a user stopped: an SQLite table with
 * the newest chapter per unit, user, course and class, and a list of video positions held in
 * memory. The SQLite tests work on a real file in a scratch home, where a select returns whether
 * it found something and leaves the result in the store's arrayData. The position tests use a
 * process-wide singleton, so they clear it around their work and start this program a second time
 * to see a fresh one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/course/data/play/MoviePlayTimeInfo.h"
#include "app/course/data/sqlite/VelDoSqlite.h"
#include "tests/support/ScratchAppHome.h"

namespace {

class VelDoSqliteTest : public ::testing::Test {
 protected:
  // The steps build on each other: the folder has to exist before the file can be created in it,
  // and the file before the table.
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ASSERT_TRUE(store.createVelDoSqlite());
    ASSERT_TRUE(store.createChapterIDTable());
  }
  int64_t rows() { return store.countInTable("SELECT COUNT(*) FROM chapterIDTable"); }

  // Declared before the store, so the scratch home is in place when the store is built and
  // outlives it.
  ScratchAppHome home_{"qm-veldo"};
  VelDoSqlite store;
};

TEST_F(VelDoSqliteTest, AClassKeepsOneRowWithItsNewestChapter) {
  EXPECT_TRUE(store.insertChapterIDWithSchoolID("s1", "u1", "c1", "k1", "ch-1"));
  EXPECT_TRUE(store.insertChapterIDWithSchoolID("s1", "u1", "c1", "k1", "ch-2"));
  EXPECT_EQ(rows(), 1);
  EXPECT_TRUE(store.selectChapterIDWithSchoolID("s1", "u1", "c1", "k1"));
  EXPECT_EQ(store.arrayData, std::vector<std::string>{"ch-2"});

  // The same user, class and course in another unit is a row of its own.
  EXPECT_TRUE(store.insertChapterIDWithSchoolID("s2", "u1", "c1", "k1", "ch-9"));
  EXPECT_EQ(rows(), 2);
  // A second object has nothing in its own memory, so finding ch-2 shows that it was read from the
  // file. It also shows that the row of s2 did not replace that of s1.
  VelDoSqlite reader;
  ASSERT_TRUE(reader.selectChapterIDWithSchoolID("s1", "u1", "c1", "k1"));
  EXPECT_EQ(reader.arrayData, std::vector<std::string>{"ch-2"});
}

TEST_F(VelDoSqliteTest, IdsAreBoundValues) {
  // Contains both kinds of quotes and a complete statement. Pasted into the SQL text it would end
  // the literal early; as a bound value it is stored and found unchanged, and the table remains.
  const std::string quoted = "o'brien\"; DROP TABLE chapterIDTable;--";
  EXPECT_TRUE(store.insertChapterIDWithSchoolID(quoted, "u'1", "c1", "k1", "ch'1"));
  ASSERT_TRUE(store.selectChapterIDWithSchoolID(quoted, "u'1", "c1", "k1"));
  EXPECT_EQ(store.arrayData, std::vector<std::string>{"ch'1"});
  EXPECT_TRUE(store.hasTable(VelDoSqlite::kChapterTable));
}

TEST_F(VelDoSqliteTest, EmptyChapterIdsAndUnknownClassesFindNothing) {
  // A select that finds nothing still empties the list, so the result of an earlier call cannot be
  // mistaken for its own.
  store.arrayData = {"left over"};
  EXPECT_FALSE(store.selectChapterIDWithSchoolID("s1", "u1", "never", "k1"));
  EXPECT_TRUE(store.arrayData.empty());

  // The insert succeeds and leaves a row; it is the select that passes over the empty id.
  EXPECT_TRUE(store.insertChapterIDWithSchoolID("s1", "u1", "c1", "k1", ""));
  EXPECT_FALSE(store.selectChapterIDWithSchoolID("s1", "u1", "c1", "k1")) << "an empty chapter id is skipped";
  // The key's row is then updated rather than doubled.
  EXPECT_TRUE(store.insertChapterIDWithSchoolID("s1", "u1", "c1", "k1", "ch-3"));
  EXPECT_EQ(rows(), 1);
  EXPECT_TRUE(store.selectChapterIDWithSchoolID("s1", "u1", "c1", "k1"));
}

TEST_F(VelDoSqliteTest, WithoutItsFileEveryOperationFails) {
  // This file is never created. Neither the insert nor the table creation makes it, since that is
  // left to createVelDoSqlite.
  VelDoSqlite missing("NoSuchCourse.sqlite3");
  missing.arrayData = {"kept"};
  EXPECT_FALSE(missing.selectChapterIDWithSchoolID("s", "u", "c", "k"));
  EXPECT_EQ(missing.arrayData, std::vector<std::string>{"kept"}) << "a failed open leaves the list";
  EXPECT_FALSE(missing.insertChapterIDWithSchoolID("s", "u", "c", "k", "ch"));
  EXPECT_FALSE(missing.createChapterIDTable());
  EXPECT_FALSE(missing.databaseFileExists());
}

// The play-time store lives in the process only.
constexpr const char* kPlayTimeChildVariable = "QM_COURSE_PLAY_TIME_CHILD";

TEST(MoviePlayTimeInfo, PositionsResumeInTheSameRunOnly) {
  if (std::getenv(kPlayTimeChildVariable)) GTEST_SKIP() << "the child checks a fresh process";
  MoviePlayTimeInfo& store = MoviePlayTimeInfo::sharedMovieTimeInfo();
  EXPECT_EQ(&store, &MoviePlayTimeInfo::sharedMovieTimeInfo());
  // The singleton may still hold entries from elsewhere in this process, which would upset the
  // count of two below.
  store.setPlayTimeInfo(std::nullopt);

  // The player opens a course video, then the same video under another chapter.
  store.addInfoData(MoviePlayTimeInfo::record("ch1", "v1", 0));
  store.addInfoData(MoviePlayTimeInfo::record("ch2", "v1", 0));
  ASSERT_TRUE(store.playTimeInfo());
  EXPECT_EQ(store.playTimeInfo()->size(), 2u);

  // Leaving at 95 seconds, then opening it again.
  Json* entry = store.recordOf("ch1", "v1");
  ASSERT_NE(entry, nullptr);
  (*entry)[MoviePlayTimeInfo::kCurrentPlayTimeKey] = "95";
  EXPECT_EQ((*store.recordOf("ch1", "v1"))[MoviePlayTimeInfo::kCurrentPlayTimeKey], "95");
  EXPECT_EQ((*store.recordOf("ch2", "v1"))[MoviePlayTimeInfo::kCurrentPlayTimeKey], "0");
  EXPECT_EQ(store.recordOf("ch3", "v1"), nullptr);

  // A restart: this program again, in a process of its own.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  // The variable is set for the child alone. The filter must keep naming the test below exactly,
  // because a run that matches no test also ends with 0.
  const std::string command = std::string(kPlayTimeChildVariable) + "=1 '" + program +
                              "' --gtest_filter=MoviePlayTimeInfo.AFreshProcessStartsEmpty --gtest_brief=1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  store.setPlayTimeInfo(std::nullopt);
}

// In an ordinary run the test above may already have filled the singleton, so the check means
// something only in the child.
TEST(MoviePlayTimeInfo, AFreshProcessStartsEmpty) {
  if (!std::getenv(kPlayTimeChildVariable)) GTEST_SKIP() << "run by the test above as a new process";
  EXPECT_FALSE(MoviePlayTimeInfo::sharedMovieTimeInfo().playTimeInfo());
}

}  // namespace
