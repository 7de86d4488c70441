/*
 * Checks how replies about videos, audio books and open classes are turned into categories,
 * series, episodes and lessons. Video and audio share record types, so the reader stamps a kind on
 * each category and series to tell them apart. Page counts go to totalResultPages, and a lesson's
 * descriptive text goes to the reply's content, beside the records. Several tests give two similar
 * keys at once, to pin down which one a given reader prefers.
 */
#include <gtest/gtest.h>

#include "app/foundation/replies/MediaReader.h"

namespace {

using MediaR = MediaReader;

TEST(MediaReader, CategoriesCarryTheirKind) {
  ParsedReply reply;
  MediaR::parseVideoCategory(Json::parse(R"([{"cataid":3,"cataName":"V"}])"), reply);
  MediaR::parseAudioCategory(Json::parse(R"([{"cataid":"4","cataName":"A"}])"), reply);
  // An object where a list is expected adds nothing, so the count below stays at two.
  MediaR::parseAudioCategory(Json::parse(R"({"cataid":"5"})"), reply);
  auto categories = recordsOf<rssCatagoryInfo>(reply.infoArray);
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0]->cataID, "3");
  EXPECT_EQ(categories[0]->cateType, rssCatagoryInfo::kVideo);
  EXPECT_EQ(categories[1]->cateType, rssCatagoryInfo::kAudioBook);
}

TEST(MediaReader, SeriesAndAudioBooks) {
  ParsedReply video;
  MediaR::parseVideoSeries(
      Json::parse(
          R"({"pageInfo":{"pages":6},"videoList":[{"videoName":"S","rzid":"r","author":"L","cover":"c"}]})"),
      video);
  auto series = recordsOf<rssSiteInfo>(video.infoArray);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series[0]->siteType, rssSiteInfo::kVideo);
  // The author is shown in the place of the site's abstract.
  EXPECT_EQ(series[0]->siteAbstract, "L");
  EXPECT_EQ(series[0]->siteLogoURL, "c");
  EXPECT_EQ(video.totalResultPages, 6);

  ParsedReply audio;
  MediaR::parseAudioSearchList(
      Json::parse(
          R"({"pageInfo":{"pages":"2"},"audioList":[{"audioName":"B","rzid":"r2","cataid":9,"itemCount":"40"}]})"),
      audio);
  auto books = recordsOf<rssSiteInfo>(audio.infoArray);
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0]->siteType, rssSiteInfo::kAudioBook);
  EXPECT_EQ(books[0]->cateIdStr, "9");
  EXPECT_EQ(books[0]->siteChildCount, 40);
  EXPECT_EQ(audio.totalResultPages, 2);

  ParsedReply empty;
  MediaR::parseAudioSeries(Json::parse(R"({"pageInfo":{"pages":2},"audioList":[]})"), empty);
  // An empty list still reports its page count; the two are read independently here.
  EXPECT_EQ(empty.totalResultPages, 2);
}

TEST(MediaReader, EpisodesAreNamedByPositionUnlessItemIsZero) {
  Json list = Json::array();
  for (int i = 1; i <= 5; ++i)
    list.push_back(
        {{"seriesId", 10}, {"videoId", std::to_string(100 + i)}, {"item", i == 4 ? 0 : i}});
  ParsedReply reply;
  MediaR::parserVideoList(list, reply);
  auto episodes = recordsOf<videoInfo>(reply.infoArray);
  ASSERT_EQ(episodes.size(), 5u);
  EXPECT_EQ(episodes[0]->m_video_name, "第1集");
  // Item 0 leaves the name empty but keeps the episode in the list. The one after it is still
  // number 5, so names are not shifted to fill the gap.
  EXPECT_EQ(episodes[3]->m_video_name, "");
  EXPECT_EQ(episodes[4]->m_video_name, "第5集");
  EXPECT_EQ(episodes[4]->m_series_id, "10");
  EXPECT_EQ(episodes[4]->m_video_id, "105");
}

TEST(MediaReader, AudioEpisodesNumberAcrossPages) {
  ParsedReply reply;
  MediaR::parseAudioList(Json::parse(R"({"pageInfo":{"cpage":3,"pages":4},"audioItemList":[
    {"audioRzid":"b","rzid":"e1","audioAddr":"http://a/1.mp3"},{"rzid":"e2"}]})"),
                    reply);
  auto episodes = recordsOf<videoInfo>(reply.infoArray);
  ASSERT_EQ(episodes.size(), 2u);
  // The index counts from 0 across pages: page 3 starts at 50, which is 25 for each of the two
  // pages before it. The name counts from 1, hence 51.
  EXPECT_EQ(episodes[0]->index, 50);
  EXPECT_EQ(episodes[0]->m_video_name, "第51集");
  // "rzid" fills both the video id and m_rzid, while "audioRzid" names the book the episode
  // belongs to.
  EXPECT_EQ(episodes[0]->m_video_id, "e1");
  EXPECT_EQ(episodes[0]->m_rzid, "e1");
  EXPECT_EQ(episodes[0]->m_series_id, "b");
  EXPECT_EQ(episodes[1]->index, 51);
  EXPECT_EQ(reply.totalResultPages, 4);
}

TEST(MediaReader, OpenClassCategories) {
  ParsedReply reply;
  MediaR::getOpenClassVideoCategory(Json::parse(R"({"result":1,"msg":{"pageCount":1,"list":[
    {"catename":"Math","cataId":3},{"cataId":4},{"catename":"Art"}]}})"),
                               reply);
  const auto values = valuesOf(reply.infoArray);
  ASSERT_EQ(values.size(), 3u);
  // "cataId" is passed on under the name "id" and keeps its JSON type, here a number.
  EXPECT_EQ(values[0], Json::parse(R"({"catename":"Math","id":3})"));
  // Without a "catename" the id is dropped as well, but an empty object keeps the item's place in
  // the list. The reverse case below, a name without an id, keeps the name.
  EXPECT_EQ(values[1], Json::object());
  EXPECT_EQ(values[2], Json::parse(R"({"catename":"Art"})"));
}

TEST(MediaReader, LessonsOfACategoryReadNullAsMissing) {
  ParsedReply reply;
  // The result is the boolean true here and the number 1 elsewhere; both count as success.
  MediaR::getOpenClassOfCategory(Json::parse(R"({"result":true,"msg":{"pageCount":"7","list":[
    {"videoid":12345,"videoname":"L","lecturer":null,"instructors":"I","period":"12","summary":"S","videocover":"c","videobigcover":"big"}]}})"),
                            reply);
  auto lessons = recordsOf<VideoLessonModel>(reply.infoArray);
  ASSERT_EQ(lessons.size(), 1u);
  EXPECT_EQ(lessons[0]->lessonID, "12345");
  // A JSON null reads like a missing key, as an empty text, instead of failing the parse.
  EXPECT_EQ(lessons[0]->lessonTeacherName, "");
  EXPECT_EQ(lessons[0]->lessonTeacherDescription, "I");
  EXPECT_EQ(lessons[0]->lessonCount, 12);
  // Category lists take the small cover even when a big one is present; the recommended list in
  // the next test does the opposite.
  EXPECT_EQ(lessons[0]->coverImageURL, "c");
  EXPECT_EQ(reply.totalResultPages, 7);

  ParsedReply refused;
  MediaR::searchOpenClassVideo(
      Json::parse(R"({"result":0,"msg":{"pageCount":7,"list":[{"videoid":1}]}})"), refused);
  EXPECT_TRUE(refused.infoArray.empty());
  // A refused result blocks the page count as well as the lessons.
  EXPECT_EQ(refused.totalResultPages, 0);
}

TEST(MediaReader, RecommendedLessonsTakeTheBigCover) {
  ParsedReply reply;
  MediaR::getOpenClassHotVideos(
      Json::parse(
          R"({"result":1,"msg":{"list":[{"videoid":"9","instructors":"I","videobigcover":"big","videocover":"small"}]}})"),
      reply);
  auto lessons = recordsOf<VideoLessonModel>(reply.infoArray);
  ASSERT_EQ(lessons.size(), 1u);
  EXPECT_EQ(lessons[0]->coverImageURL, "big");
  // "instructors" is in the item, but the recommended list does not read it, whereas the category
  // list does.
  EXPECT_EQ(lessons[0]->lessonTeacherDescription, "");
}

TEST(MediaReader, LessonWithLectures) {
  ParsedReply reply;
  MediaR::getOpenClassVideos(Json::parse(R"({"result":1,"msg":{
    "video":{"videoid":77,"videoname":"Lesson","videocover":"c","summary":"About"},
    "itemList":[{"rzid":501,"itemname":"One","muepath":"http://s/1.m3u8","mpepath":"http://d/1.mp4"}]}})"),
                        reply);
  auto lectures = recordsOf<videoInfo>(reply.infoArray);
  ASSERT_EQ(lectures.size(), 1u);
  // The lesson's id and name come from the "video" object and are copied into its lecture, so a
  // lecture can be traced back to its lesson without the reply.
  EXPECT_EQ(lectures[0]->m_series_id, "77");
  EXPECT_EQ(lectures[0]->m_series_name, "Lesson");
  EXPECT_EQ(lectures[0]->m_video_id, "501");
  // The two addresses have separate uses: "muepath" is the playlist for streaming, "mpepath" the
  // file for download.
  EXPECT_EQ(lectures[0]->m_m3u8_url, "http://s/1.m3u8");
  EXPECT_EQ(lectures[0]->m_download_url, "http://d/1.mp4");
  // With no lecturer text in the reply, the summary's heading and text stand alone.
  EXPECT_EQ(reply.content, "课程简介：\nAbout");
}

TEST(MediaReader, LessonText) {
  EXPECT_EQ(MediaR::lessonText("S", ""), "课程简介：\nS");
  // The line break belongs to the lecturer's heading, so it stays even when no summary comes
  // before it. A heading appears only with its text, and two empty parts give an empty result.
  EXPECT_EQ(MediaR::lessonText("", "T"), "\n讲师简介：\nT");
  EXPECT_EQ(MediaR::lessonText("S", "T"), "课程简介：\nS\n讲师简介：\nT");
  EXPECT_EQ(MediaR::lessonText("", ""), "");
}

}  // namespace
