// Chapter study: the play dictionary of a card video, the page template, the book
// types, the lock messages, the card page's progress reports, and the study screen
// against the local service (its point, flips, documents, the other-login alert).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/course/data/CourseClassLookup.h"
#include "app/course/data/study/ChapterCardVideo.h"
#include "app/course/data/study/ChapterPlayedVideos.h"
#include "app/course/screens/pages/ChapterWorkViewController.h"
#include "app/course/screens/pages/CoursePageScreens.h"
#include "app/course/screens/pages/CourseWebView.h"
#include "app/course/screens/pages/MyClassChapterContentViewController.h"
#include "app/course/screens/pages/MyClassChapterStudyViewController.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/records/ChapterLockMessages.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/card.h"
#include "app/foundation/sqliteObject.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/player/data/records/CourseVideoPlay.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Shutdown.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/UIDriver.h"

namespace {

// A complete card video event in which numbers are text. Entries of extra replace whole values by
// key, so a case names just what differs: {"playTime", "295"} leaves the duration at 300.
Json studyVideoEvent(Json extra = Json::object()) {
  Json info = {{"objectId", "obj-7"}, {"knowledgeid", "n-2"}, {"duration", "300"}, {"playTime", "100"},
               {"fastforward", "0"}, {"headOffset", "45"}, {"reportTimeInterval", "60"}, {"jobid", "j-1"},
               {"http", "http://v.test/plain.mp4"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) info[it.key()] = it.value();
  return info;
}

// Each case changes the base event, builds the dictionary and compares a single key. The time
// passed in is fixed, so the stamped addresses can be compared as text.
TEST(ChapterStudyRules, ThePlayDictionaryOfACardVideo) {
  struct Case {
    const char* what;
    Json extra;
    const char* key;
    Json expected;
  };
  // With a duration of 300 the last ten seconds begin at 290, so 295 restarts at 0 while 100 is
  // kept. A clip from 20 to 80 lasts 60, but an end without a begin leaves 300. The stamp joins
  // with ? or, when the address already has a query, with &.
  const Case cases[] = {
      {"a play time before the last 10 s", {}, "playtime", 100},
      {"a play time in the last 10 s starts at 0", {{"playTime", "295"}}, "playtime", 0},
      {"fastforward 0: the drag limit is headOffset", {}, "dragTime", 45},
      {"fastforward 1: the whole duration", {{"fastforward", "1"}}, "dragTime", 300},
      {"vbegin and vend give the duration", {{"vbegin", "20"}, {"vend", "80"}}, "duration", 60},
      {"only vend keeps the duration", {{"vend", "80"}}, "duration", 300},
      {"no lines: the page's address", {}, "playUrl", "http://v.test/plain.mp4"},
      {"a line without ?", {{"cdn", {{{"url", "http://v.test/a.mp4"}}}}}, "playUrl", "http://v.test/a.mp4?_rd={1767225600}"},
      {"a line with ?", {{"cdn", {{{"url", "http://v.test/a.mp4?k=1"}}}}}, "playUrl",
       "http://v.test/a.mp4?k=1&_rd={1767225600}"},
      {"a job id asks for the control log", {}, "needSubmitControlLog", true},
      {"fastforward as text", {{"fastforward", 1}}, "fastforward", "1"},
  };
  for (const Case& c : cases) {
    const auto play = ChapterCardVideo::playDictionaryWithUserInfo(studyVideoEvent(c.extra), 1767225600);
    ASSERT_TRUE(play) << c.what;
    EXPECT_EQ((*play)[c.key], c.expected) << c.what;
  }
  // Line and quality names arrive as /uXXXX escapes. Both entries carry the same quality, which is
  // listed once, so the two name arrays can differ in length and must not be paired by index.
  const auto lines = ChapterCardVideo::playDictionaryWithUserInfo(
      studyVideoEvent({{"cdn", {{{"url", "u1"}, {"line", "/u7ebf/u8def/u4e00"}, {"px", "/u6807/u6e05"}},
                                {{"url", "u2"}, {"line", "/u7ebf/u8def/u4e8c"}, {"px", "/u6807/u6e05"}}}}}),
      1);
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)["cdnLineArray"], (Json{"线路一", "线路二"})) << "the names decoded";
  EXPECT_EQ((*lines)["cdnPxArray"], (Json{"标清"})) << "each name once";
  // With neither an address nor lines the result is empty, so callers have to test it before
  // reading a key.
  EXPECT_FALSE(ChapterCardVideo::playDictionaryWithUserInfo(studyVideoEvent({{"http", ""}}), 1)) << "no address";
}

// The player's request of a card video: the play list's later position of the same
// video wins over the page's, a position in the last 10 s starts over, and the lines
// and the page's switches go along.
TEST(ChapterStudyRules, ThePlayersRequestResumesWhereThePlayListIs) {
  // Stores a play list row for the video. The series key is the object id with the suffix
  // _webappVideo, while the finished request carries the plain obj-7; a row saved without the
  // suffix would not be the one this test means.
  const auto remember = [](const std::string& video, int64_t position) {
    recentPlayInfo row;
    row.m_series_id = "obj-7_webappVideo";
    row.m_video_id = video;
    row.m_current_playtime = position;
    fvVideoSqlite store;
    ASSERT_TRUE(store.createFVVideoSqlite());
    ASSERT_TRUE(store.createTablePlayList());
    ASSERT_TRUE(store.saveInforToPlayList(row));
  };
  // A null remembered video means that no row is written, which differs from a row with position
  // 0.
  struct Case {
    const char* what;
    Json extra;               // of the page's event (playTime 100 of 300 s)
    const char* remembered;   // the play list's video, or none
    int64_t rememberedAt;
    int64_t startsAt;
  };
  // The later position wins: 200 beats the page's 100, but 120 loses to 150. The ten-second rule
  // applies to the winner, so 295 of 300 starts at 0 and does not fall back to the page's 100. The
  // row of n-9 is left aside because the video id differs.
  const Case cases[] = {
      {"nothing remembered: the page's position", {}, nullptr, 0, 100},
      {"another video's row does not count", {}, "n-9", 200, 100},
      {"a later remembered position wins", {}, "n-2", 200, 200},
      {"an earlier one does not", {{"playTime", "150"}}, "n-2", 120, 150},
      {"a remembered position in the last 10 s starts over", {}, "n-2", 295, 0},
  };
  for (const Case& c : cases) {
    // A fresh home for each case keeps rows apart; otherwise the 200 stored for n-2 would still be
    // there when the case with 120 runs. The folder is created before the store opens, since
    // SQLite does not create missing directories.
    CourseTestHome home;  // a play list of its own
    std::filesystem::create_directories(sqliteObject::storeFolder());
    if (c.remembered) remember(c.remembered, c.rememberedAt);
    Json extra = c.extra;
    extra["cdn"] = Json::array({Json{{"url", "u1"}, {"line", "a"}, {"px", "p"}}});
    const auto play = ChapterCardVideo::playDictionaryWithUserInfo(studyVideoEvent(extra), 1);
    ASSERT_TRUE(play) << c.what;
    // The event becomes a dictionary and the dictionary becomes the request. The start position is
    // read from the request, the last step before the player.
    const CourseVideoPlayRequest request = ChapterCardVideo::playRequest(*play);
    ASSERT_NE(request.video, nullptr) << c.what;
    EXPECT_EQ(request.video->m_current_playtime, c.startsAt) << c.what;
    EXPECT_EQ(request.video->m_series_id, "obj-7") << c.what;
    EXPECT_EQ(request.video->m_video_id, "n-2") << c.what;
    EXPECT_TRUE(request.course.isCanDrag) << c.what << ": fastforward 0";
    ASSERT_EQ(request.course.playCdnArray.size(), 1u) << c.what;
    // The line's address was stamped when the dictionary was built, here with time 1, and reaches
    // the request in that form.
    EXPECT_EQ(request.course.playCdnArray[0].cdnUrl, "u1?_rd={1}") << c.what;
    EXPECT_EQ(request.course.lineArray, (std::vector<std::string>{"a"})) << c.what;
  }
}

TEST(ChapterStudyRules, TemplatesBookTypesOfficeTypesAndLockMessages) {
  // Eight %@ conversions are required, and %% counts as plain text. Too few conversions, one of
  // another type or an unfinished one is turned down, because a format string has to match its
  // arguments.
  const std::string eight = "%@ %@ %@ %@ %@ %@ %@ %@ 100%%";
  EXPECT_TRUE(CourseWebView::templateIsFit(eight));
  EXPECT_FALSE(CourseWebView::templateIsFit("%@ %@ %@ %@ %@ %@ %@")) << "seven";
  EXPECT_FALSE(CourseWebView::templateIsFit(eight + " %d")) << "another conversion";
  EXPECT_FALSE(CourseWebView::templateIsFit(eight + " %")) << "a lone percent";
  EXPECT_EQ(CourseWebView::parentDomain("http://mooc.client.test"), "client.test");

  using Card = MyClassChapterContentViewController;
  // The type is matched whatever its letter case here, and for these two book types the http
  // scheme becomes book. A document type such as docx keeps its address as it is, and an unknown
  // type gives 0.
  EXPECT_EQ(Card::bookTypeOf("PDZX/PATH", "HTTP://h/b.pdzx"), std::make_pair(int64_t{6}, std::string("book://h/b.pdzx")));
  EXPECT_EQ(Card::bookTypeOf("pdz/path", "http://h/b"), std::make_pair(int64_t{31}, std::string("book://h/b")));
  EXPECT_EQ(Card::bookTypeOf("application/docx", "x"), std::make_pair(int64_t{22}, std::string("x")));
  EXPECT_EQ(Card::bookTypeOf("other", "x").first, 0);
  EXPECT_EQ(Card::getOfficeType("讲义.PPTX"), "") << "letter case counts";
  EXPECT_EQ(Card::getOfficeType("讲义.pptx"), "pptx");
  EXPECT_EQ(Card::getOfficeType("讲义"), "");

  Chapter point;
  point.status = Chapter::kStatusTime;
  // The lambda looks at the same chapter on every call, so changing its status or begin time in
  // between is enough to ask again.
  const auto message = [&] { return ChapterLockMessages::message(ChapterLockMessages::Screen::ChapterStudy, &point); };
  EXPECT_FALSE(message()) << "a time point without a begin time says nothing";
  // A begin time of "0" is not the same as an unset one: the sentence appears, with no time after
  // it.
  point.beginTime = "0";
  EXPECT_EQ(message(), std::string("该章节的开放时间是"));
  point.status = Chapter::kStatusClose;
  EXPECT_EQ(message(), std::string("该章节为关闭状态，请等待老师开放"));
  point.status = Chapter::kStatusTask;
  EXPECT_EQ(message(), std::string("需完成之前闯关任务点，该章节才可解锁"));
  // A missing chapter gets the same text as one locked behind earlier tasks, so callers may pass
  // null.
  EXPECT_EQ(ChapterLockMessages::message(ChapterLockMessages::Screen::ChapterStudy, nullptr),
            std::string("需完成之前闯关任务点，该章节才可解锁"));
  // The id becomes a folder name. One that would climb out to a parent folder gives an empty
  // string, meaning there is no folder for it.
  EXPECT_EQ(ChapterDocuments::documentFolder("../x"), "");
  EXPECT_NE(ChapterDocuments::documentFolder("d-1"), "");
}

// An opener that answers the neighbour and lock questions from a list.
class StudyOpener : public MyClassChapterStudyViewControllerDelegate {
 public:
  // The order of this list defines the neighbours. The lock list is separate from a chapter's
  // status, so a test can unlock a point while its status still says close.
  std::vector<std::shared_ptr<Chapter>> points;
  std::vector<std::string> locked;
  // Counts the requests and does nothing more. No refresh really runs, so a test calls slideView
  // itself to stand for its completion.
  int refreshes = 0;
  int left = 0;
  std::shared_ptr<Chapter> nextChapter(const std::string& id) override { return step(id, 1); }
  std::shared_ptr<Chapter> prevChapter(const std::string& id) override { return step(id, -1); }
  bool chapterLocked(const Chapter& point) override {
    return std::find(locked.begin(), locked.end(), point.ID) != locked.end();
  }
  // The second point is ignored: in this opener a lock depends on the id alone.
  bool chapterLocked(const Chapter& point, const Chapter&) override { return chapterLocked(point); }
  void refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>&) override { ++refreshes; }
  void delayRefereshData() override { ++left; }

 private:
  // Finds the id and moves by one place either way. The index is made signed first, because
  // stepping back from 0 must give -1 and not wrap round to a huge unsigned value. An unknown id
  // or a step past either end gives null.
  std::shared_ptr<Chapter> step(const std::string& id, int by) {
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i]->ID != id) continue;
      const auto at = static_cast<int64_t>(i) + by;
      return at < 0 || at >= static_cast<int64_t>(points.size()) ? nullptr : points[static_cast<size_t>(at)];
    }
    return nullptr;
  }
};

// Gives each test its own data home, a logged-in local service and a navigation stack in a window.
// Screens are then pushed by hand or made by name.
class ChapterStudyScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    service.emplace("qm-chapter-study");
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    nav = std::make_shared<UINavigationController>();
    // A plain screen lies at the bottom, so a study screen pushed later has something to go back
    // to.
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
    // Registers the screens that can be made by name; TearDown takes three of those names out
    // again so that they do not carry over into other tests.
    CoursePageScreens::install();
    verificationInfo::sharedVerificationInfo().setHidden(false);
    // This value is shared by all study screens and would survive from one test to the next. Flips
    // use 0 and 1, so -1 stands for neither direction.
    MyClassChapterStudyViewController::prevFilpAction.store(-1);
    RecordingScreenStub::clearRecords();
  }
  // Closing one alert may bring up another, so the loop goes on until none is visible.
  void TearDown() override {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    for (const char* name : {"VerificationCodeViewController", "ChapterWorkViewController", ChapterStudyRequest::kScreen})
      ScreenMakers::removeMaker(name);
    verificationInfo::sharedVerificationInfo().setHidden(false);
  }
  bool waitFor(const std::function<bool()>& done, double seconds = 30) {
    // Runs the main loop while waiting, because answers are delivered there; a plain sleep would
    // hold them back. The result is false when the time runs out.
    return RunLoop::main().runUntil(done, seconds);
  }
  std::string alertText() const {
    UIAlertView* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  // Card ids count from 0 and titles from 1: the first card of p-2 is p-2-card-0 with the title
  // 卡片1. A count of 0 makes a point without cards.
  static std::shared_ptr<Chapter> point(const std::string& id, const std::string& title, int cards, const std::string& status = "open") {
    auto chapter = std::make_shared<Chapter>();
    chapter->ID = id;
    chapter->title = title;
    chapter->indexString = id;
    chapter->status = status;
    for (int i = 0; i < cards; ++i) {
      auto item = std::make_shared<card>();
      item->ID = id + "-card-" + std::to_string(i);
      item->title = "卡片" + std::to_string(i + 1);
      chapter->cardList.push_back(item);
    }
    return chapter;
  }
  // Opens the screen as --open-screen does and waits for its point.
  MyClassChapterStudyViewController* openByName() {
    // Empty arguments name neither class nor point, so the screen has to look both up at the
    // service.
    auto screen = ScreenMakers::make(ChapterStudyRequest::kScreen, Json::object());
    nav->pushViewController(screen, false);
    ui.advance(0.5);
    auto* study = dynamic_cast<MyClassChapterStudyViewController*>(screen.get());
    EXPECT_NE(study, nullptr);
    // A fatal assertion cannot be used in a function that returns a value, so null is returned and
    // the caller asserts on it.
    if (!study) return nullptr;
    // Both conditions are needed: the point comes from an asynchronous lookup, and the tests go on
    // to index its card views.
    EXPECT_TRUE(waitFor([&] { return study->chapter() && !study->cardViewList().empty(); }));
    return study;
  }

  // Members are destroyed in reverse order: the navigation stack goes first, then the driver, the
  // service and finally the data home they worked on.
  CourseTestHome home;
  std::optional<LocalServiceFixture> service;
  UIDriver ui;
  std::shared_ptr<UINavigationController> nav;
};

TEST_F(ChapterStudyScreens, ByNameItOpensTheClassesFirstPointAndLoadsItsFirstCard) {
  auto* study = openByName();
  ASSERT_NE(study, nullptr);
  EXPECT_EQ(study->chapter()->ID, "n-2");
  ASSERT_EQ(study->cardViewList().size(), 2u);
  // The title shown is the card's place, counted from 1, followed by its own title.
  EXPECT_EQ(study->cardViewList()[1]->title(), "2 行列式讲义");
  EXPECT_EQ(study->unselectNumber(), 0);
  auto& first = *study->cardViewList()[0];
  // The card views exist before their contents do. The first card's data comes in later and is
  // awaited separately.
  ASSERT_TRUE(waitFor([&] { return first.data() != nullptr; }));
  EXPECT_NE(first.data()->desc.find("cardCommand("), std::string::npos) << "the card's HTML with its video";
  ASSERT_NE(study->actionButton(), nullptr);
  EXPECT_EQ(study->actionButton()->currentTitle(), "讨论");

  // The next point flips in, then the next chapter's first point.
  study->flip(1);
  EXPECT_EQ(study->animation(), 1);
  // A flip during a flip is dropped, not queued. If it were kept, the point after the wait would
  // be n-5 and not n-3.
  study->flip(1);  // ignored while the flip runs
  ui.advance(0.5);
  EXPECT_EQ(study->animation(), 0);
  EXPECT_EQ(study->chapter()->ID, "n-3");
  // The card views belong to the shown point: the two of n-2 have been replaced by the single one
  // of n-3.
  ASSERT_EQ(study->cardViewList().size(), 1u);
  study->flip(1);
  ui.advance(0.5);
  EXPECT_EQ(study->chapter()->ID, "n-5") << "a chapter heading is no point of its own";
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  // Direction 0 goes back. From the first point of a chapter it crosses into the previous chapter
  // and lands on n-3, the point the flip forward came from.
  study->flip(0);
  ui.advance(0.5);
  EXPECT_EQ(study->chapter()->ID, "n-3");
}

// The point a study opened by name shows, found with no window: the class of the
// id among the user's studied ones (the first for none), and its point of the id
// (the first with cards for none).
TEST_F(ChapterStudyScreens, APointOpenedByNameIsTheClassAndPointAsked) {
  // The first two fields are the question, with an empty string for not given. The found fields
  // are the ids expected back, where empty stands for a null pointer.
  struct Case {
    std::string clazz, chapter;
    std::string foundClazz, foundCourse, foundPoint;
  };
  // The three results can be missing separately. k-202 has a class and a course but no point, and
  // so does the default class when asked for x-9, while k-201 gives nothing at all. Each pointer
  // needs its own check.
  for (const Case& c : std::vector<Case>{{"", "", "k-101", "c-901", "n-2"},
                                         {"", "n-3", "k-101", "c-901", "n-3"},
                                         {"k-202", "", "k-202", "c-907", ""},  // a course without points
                                         {"k-201", "", "", "", ""},            // a class the user is not in
                                         {"", "x-9", "k-101", "c-901", ""}}) {
    // The optional separates an answer that found nothing from an answer that has not come yet;
    // both would look like null pointers otherwise.
    std::optional<CourseClassLookup::StudyPoint> found;
    CourseClassLookup::studyPoint(c.clazz, c.chapter, [&](CourseClassLookup::StudyPoint point) { found = point; });
    ASSERT_TRUE(waitFor([&] { return found.has_value(); })) << c.clazz << " " << c.chapter;
    EXPECT_EQ(found->clazz ? found->clazz->ID : "", c.foundClazz) << c.clazz << " " << c.chapter;
    EXPECT_EQ(found->course ? found->course->ID : "", c.foundCourse) << c.clazz << " " << c.chapter;
    EXPECT_EQ(found->point ? found->point->ID : "", c.foundPoint) << c.clazz << " " << c.chapter;
  }
}

// A video played again moves to the end of the record, kept once.
TEST(ChapterStudyRules, AVideoPlayedAgainMovesToTheEndOnce) {
  // Builds a new object on each call, so a repeat can be recognised by its series and video ids
  // but not by its pointer.
  const auto video = [](const std::string& series, const std::string& id) {
    auto played = std::make_shared<videoInfo>();
    played->m_series_id = series;
    played->m_video_id = id;
    return played;
  };
  // After four additions the record is s-1/v-2, s-2/v-1, s-1/v-1. Adding s-2/v-1 again takes it
  // out of the middle and puts it last. The two v-1 entries stay apart because their series
  // differ.
  ChapterPlayedVideos played;
  for (const auto& [series, id] : std::vector<std::pair<std::string, std::string>>{
           {"s-1", "v-1"}, {"s-1", "v-2"}, {"s-2", "v-1"}, {"s-1", "v-1"}, {"s-2", "v-1"}})
    played.addPlayedVideo(video(series, id));
  std::vector<std::string> order;
  for (const auto& entry : played.videoInfoArray()) order.push_back(entry->m_series_id + "/" + entry->m_video_id);
  EXPECT_EQ(order, (std::vector<std::string>{"s-1/v-2", "s-1/v-1", "s-2/v-1"}));
}

// Drives the screen with an opener from the test, so neighbours and locks are fixed and no lookup
// by name is involved.
TEST_F(ChapterStudyScreens, APointWithoutCardsShowsTheEmptyTextAndStillFlips) {
  auto opener = std::make_shared<StudyOpener>();
  // The lock list makes the opener refuse p-3, while the status close chooses the wording of the
  // alert.
  opener->points = {point("p-1", "空白", 0), point("p-2", "第二", 1), point("p-3", "第三", 1, "close")};
  opener->locked = {"p-3"};
  auto course = std::make_shared<Course>();
  auto clazz = std::make_shared<Clazz>();
  auto screen = std::make_shared<MyClassChapterStudyViewController>(opener->points[0], course, clazz);
  screen->setDelegate(opener);
  screen->setTeacherRole(true);
  nav->pushViewController(screen, false);
  ui.advance(0.5);
  ASSERT_NE(screen->slideSwitchView(), nullptr);
  EXPECT_NE(screen->slideSwitchView()->msgView(), nullptr);
  // With no cards there is nothing to select, which is reported as -1. The index becomes 0 as soon
  // as a point with a card is shown.
  EXPECT_EQ(screen->unselectNumber(), -1);
  screen->flip(0);  // nothing before the first point
  EXPECT_EQ(screen->chapter()->ID, "p-1");
  screen->flip(1);
  ui.advance(0.5);
  EXPECT_EQ(screen->chapter()->ID, "p-2");
  EXPECT_EQ(screen->unselectNumber(), 0);
  // A refused flip starts no animation, so the refresh count and the alert are checked at once
  // without advancing the clock.
  screen->flip(1);
  EXPECT_EQ(opener->refreshes, 1) << "a locked point asks for a refresh";
  EXPECT_EQ(alertText(), "该章节为关闭状态，请等待老师开放");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui.advance(0.3);
  screen->slideView();  // the refresh is done and the point still locked: said again
  EXPECT_EQ(alertText(), "该章节为关闭状态，请等待老师开放");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui.advance(0.3);
  opener->locked.clear();  // opened meanwhile: the retry stays and shows nothing
  screen->slideView();
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(screen->chapter()->ID, "p-2");
  // A teacher never hears of a login elsewhere.
  screen->showStudyStateAlertView(false);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  // Going back tells the opener through delayRefereshData, which is what this counter records.
  screen->backAction();
  EXPECT_EQ(opener->left, 1);
}

TEST_F(ChapterStudyScreens, TheOtherLoginAlertShowsOnceAndGoesBackToTheCourseHome) {
  // The course home is pushed before the study, so that it lies below it on the stack. The plain
  // root is lower still, which lets the final check tell a return to the home from a return to the
  // bottom.
  auto home = ScreenMakers::make("StudentCourseDetailViewController", Json::object());
  nav->pushViewController(home, false);
  ui.advance(0.3);
  auto* study = openByName();
  ASSERT_NE(study, nullptr);
  ASSERT_TRUE(waitFor([&] { return study->watch().watchRunning(); })) << "the version fetched, the watch on";
  // True means that this login still holds and shows nothing; false is the report that brings up
  // the alert.
  study->showStudyStateAlertView(true);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  study->showStudyStateAlertView(false);
  EXPECT_EQ(alertText(), MyClassChapterStudyViewController::kOtherLoginText);
  // Closing the alert pops the study, and the stack lets go of it. This pointer keeps the screen
  // alive for the call made on it afterwards.
  auto keep = std::static_pointer_cast<MyClassChapterStudyViewController>(study->sharedController());
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui.advance(0.8);
  EXPECT_EQ(nav->topViewController(), home.get()) << "back to the course home";
  // The alert was dismissed, yet the screen remembers having shown it. The memory belongs to the
  // screen, so another study screen can still show its own.
  keep->showStudyStateAlertView(false);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "once per screen";
}

TEST_F(ChapterStudyScreens, ADocumentIsDownloadedOnceThenOpensOffline) {
  auto* study = openByName();
  ASSERT_NE(study, nullptr);
  // A copy left by an earlier run would open straight away, and the download would not be tested.
  std::filesystem::remove_all(ChapterDocuments::documentFolder("d-901"));
  // The kept file lies in the folder of its objectID and is named from filename and type, here
  // 行列式讲义.pdf.
  const Json document = {{"objectID", "d-901"}, {"filename", "行列式讲义"}, {"type", "pdf"},
                         {"downloadUrl", "http://mooc.client.test/ananas/doc/d-901.pdf"}};
  study->TodownLoadDocOrPptAndOpenIt(document);
  ASSERT_NE(study->documents().downloadOverlay(), nullptr);
  // The download has no result to wait on, so the reader arriving on top of the study marks its
  // end.
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() != study; }));
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), ReaderScreens::kReaderViewController);
  EXPECT_EQ(study->documents().downloadOverlay(), nullptr);
  EXPECT_TRUE(std::filesystem::is_regular_file(ChapterDocuments::documentFolder("d-901") +
                                               "/行列式讲义.pdf"));
  nav->popViewControllerAnimated(false);
  ui.advance(0.5);
  Json offline = document;
  // The id and name are the same but the address is of no use, so the reader can open from the
  // kept file alone. It is on top as soon as the call returns, without a wait.
  offline["downloadUrl"] = "http://127.0.0.1:9/never";
  study->TodownLoadDocOrPptAndOpenIt(offline);
  EXPECT_EQ(study->documents().downloadOverlay(), nullptr) << "no download";
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), ReaderScreens::kReaderViewController);
  nav->popViewControllerAnimated(false);
  ui.advance(0.5);
  // A document the service does not have: the network message, nothing kept.
  Json missing = {{"objectID", "d-902"}, {"filename", "缺失"}, {"type", "doc"},
                  {"downloadUrl", "http://mooc.client.test/ananas/doc/d-902.doc"}};
  study->TodownLoadDocOrPptAndOpenIt(missing);
  ASSERT_TRUE(waitFor([&] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(alertText(), MyClassChapterStudyViewController::kNetworkErrorText);
  // A failed download must leave nothing under the final name, because a file found there is taken
  // as the finished document the next time.
  EXPECT_FALSE(std::filesystem::exists(ChapterDocuments::documentFolder("d-902") + "/缺失.doc"));
}

// Reports of a card page: accepted for a class of the user, refused for another,
// where three failures in a row ask the player once and start the count again.
TEST_F(ChapterStudyScreens, ReportsOfAClassTheUserIsNotInFailAndThreeAskForARetryOnce) {
  // Filled by the two observers below, which hold references to these vectors.
  std::vector<Json> failedAlerts, againResults;
  auto& center = NSNotificationCenter::defaultCenter();
  auto failedToken = center.addObserverForName(CourseVideoNotifications::kShowSubmitFailedAlert, nullptr,
                                               [&](const NSNotification& n) { failedAlerts.push_back(n.userInfo); });
  auto againToken = center.addObserverForName(CourseVideoNotifications::kSubmitAgainResult, nullptr,
                                              [&](const NSNotification& n) { againResults.push_back(n.userInfo); });
  // The pages differ in their class id alone, so a different outcome comes from membership. Asking
  // for the view loads it, as no navigation does so here.
  const auto pageOf = [&](const std::string& clazzId) {
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = clazzId;
    auto page = std::make_shared<MyClassChapterContentViewController>(std::make_shared<card>(), point("n-2", "二阶", 0),
                                                                      clazz, std::make_shared<Course>(), nav.get());
    page->view();
    return page;
  };
  const Json info = {{"duration", "4"}, {"reportUrl", "http://mooc.client.test/multimedia/log"}, {"objectid", "v-obj-901"},
                     {"jobid", "j-1"}, {"otherInfo", "n-2"}, {"type", ".mp4"}};
  // Despite its name, isDrag carries the event code and not a yes or no. The second argument marks
  // a report that the player sends again after a failure.
  const auto report = [&](int code, bool again = false) {
    return Json{{"currentTime", "2"}, {"isDrag", code}, {"videoSubmitInfo", info}, {"submitAgain", again}};
  };

  auto member = pageOf("k-101");
  member->submitVideoProgress(report(CourseVideoNotifications::kPlaying, true));
  // Waits for the counter and the notification together, so the test does not depend on which of
  // them comes first.
  ASSERT_TRUE(waitFor([&] { return member->reportsAnswered() == 1 && !againResults.empty(); }));
  EXPECT_EQ(member->submitFailedNum(), 0);
  EXPECT_EQ(againResults.back().value("result", false), true);
  ASSERT_TRUE(waitFor([&] { return member->isSubmitTimerCanWork(); })) << "playing enables the periodic reports";

  auto stranger = pageOf("k-201");
  // Each report is sent after the previous one has been answered, so the failures follow one
  // another without overlap.
  for (int i = 1; i <= 2; ++i) {
    stranger->submitVideoProgress(report(CourseVideoNotifications::kPaused));
    ASSERT_TRUE(waitFor([&] { return stranger->reportsAnswered() == i; }));
  }
  // Two failures are counted but stay below the limit of three.
  EXPECT_EQ(stranger->submitFailedNum(), 2);
  stranger->submitVideoProgress(report(CourseVideoNotifications::kPaused));
  ASSERT_TRUE(waitFor([&] { return failedAlerts.size() == 1; }));
  EXPECT_EQ(stranger->submitFailedNum(), 0) << "the count starts again";
  // The alert carries the original report data and a submitAgain flag, so the player can repeat
  // the report without building it anew.
  EXPECT_EQ(failedAlerts[0].value("submitAgain", false), true);
  EXPECT_EQ(failedAlerts[0]["videoSubmitInfo"], info);
  EXPECT_FALSE(stranger->isSubmitTimerCanWork());
  // A report without its address is not sent and asks nothing.
  Json bare = report(CourseVideoNotifications::kPaused);
  // The report holds its own copy of the data, so removing the address leaves info unchanged.
  bare["videoSubmitInfo"].erase("reportUrl");
  stranger->submitVideoProgress(bare);
  // Nothing is expected to happen, so there is no condition to wait for. The loop runs for a fixed
  // time, and the counts must then be where they were.
  RunLoop::main().runFor(0.3);
  EXPECT_EQ(stranger->reportsAnswered(), 3);
  EXPECT_EQ(failedAlerts.size(), 1u);
  // The observers refer to local vectors and have to go before those do, or a later notification
  // would write to dead memory.
  center.removeObserver(failedToken);
  center.removeObserver(againToken);
}

// Progress reports that a report server which stopped answering holds end with the shutdown,
// within its wait, each counted as answered (failed), and none is sent again.
TEST_F(ChapterStudyScreens, ReportsAStalledServerHoldsEndWithTheShutdown) {
  // A server of its own stands in for the report address. It takes the requests and holds them,
  // while the fixture's service keeps answering as usual.
  FakeService reportServer;
  FakeService::Answer stalled;
  stalled.stall = true;
  reportServer.on("/multimedia/log", stalled);
  auto clazz = std::make_shared<Clazz>();
  clazz->ID = "k-101";
  auto page = std::make_shared<MyClassChapterContentViewController>(std::make_shared<card>(), point("n-2", "二阶", 0),
                                                                    clazz, std::make_shared<Course>(), nav.get());
  page->view();
  const Json info = {{"duration", "4"}, {"reportUrl", reportServer.url("/multimedia/log")}, {"objectid", "v-obj-901"},
                     {"jobid", "j-1"}, {"otherInfo", "n-2"}, {"type", ".mp4"}};
  // The reports are sent without waiting in between, so all three are open at the same time.
  for (const int code : {CourseVideoNotifications::kPlaying, CourseVideoNotifications::kPeriodic,
                         CourseVideoNotifications::kPaused}) {
    page->submitVideoProgress(Json{{"currentTime", "2"}, {"isDrag", code}, {"videoSubmitInfo", info}, {"submitAgain", false}});
  }
  // Shutdown must find the requests already at the server. Without this wait some might not have
  // left yet, and the test would not cover stalled ones.
  ASSERT_TRUE(waitFor([&] { return reportServer.requestCount("/multimedia/log") == 3; }));

  EXPECT_TRUE(Shutdown::run()) << "the report jobs ended within the shutdown";
  // Read straight after the shutdown with no further turn of the loop, so the failures must have
  // been delivered by the time it returned.
  EXPECT_EQ(page->reportsAnswered(), 3);
  EXPECT_EQ(page->submitFailedNum(), 0) << "three failures asked for a retry and started the count again";
  EXPECT_EQ(reportServer.requestCount("/multimedia/log"), 3u);
}

TEST_F(ChapterStudyScreens, AVideoWithoutAddressSaysSoAndATimerNeverRunsWithoutPause) {
  auto page = std::make_shared<MyClassChapterContentViewController>(std::make_shared<card>(), point("n-2", "二阶", 0),
                                                                    std::make_shared<Clazz>(), std::make_shared<Course>(),
                                                                    nav.get());
  page->view();
  page->playVideoWithUserInfo(studyVideoEvent({{"http", ""}}));
  EXPECT_EQ(alertText(), MyClassChapterContentViewController::kNoPlayAddress);
  // Without an address playing stops at the alert, before a report timer is made.
  EXPECT_EQ(page->videoTimer(), nullptr);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui.advance(0.5);
  // Reading the result without a check is fine here because the base event has an address. The
  // interval is replaced afterwards, so play itself has to deal with the 0.
  Json play = *ChapterCardVideo::playDictionaryWithUserInfo(studyVideoEvent(), 1);
  play["reportTimeInterval"] = 0;
  page->play(play);
  // The lower limit is needed because a timer with a period of 0 would fire without a pause.
  EXPECT_EQ(page->reportInterval(), 1.0) << "an interval of 0 reports once a second";
  ASSERT_NE(page->playerViewController(), nullptr);
  EXPECT_EQ(ScreenMakers::nameOf(*page->playerViewController()), CourseVideoPlayRequest::kScreen);
  // Clearing the page must drop the timer as well, or it would go on reporting for a video that is
  // gone.
  page->clearContent();
  EXPECT_EQ(page->videoTimer(), nullptr);
}

}  // namespace
