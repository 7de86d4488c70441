/*
 * Checks how videoXmlParser turns catalogue documents into records, first from strings in memory
 * and then from a fake HTTP service. A parser gets its kind from setXmlType, then either parses a
 * text with parseXmlWithDoc or fetches the address given to setRequestUrl with parse; the records
 * are read from infoArray. Counts take a separate path: countInDocument reads a text, while
 * GetTotalCount fetches the request address. The fetch fixture also collects log lines, which
 * separates a reported failure from a plain zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/academic/data/store/videoXmlParser.h"
#include "platform/core/Log.h"
#include "tests/support/TemporaryAppHome.h"
#include "tests/support/FakeService.h"

namespace {

// The second item omits level and seriescount and wraps its name in CDATA, so one document covers
// absent elements and a bare ampersand.
const char* kSubjects = R"(<?xml version="1.0" encoding="UTF-8"?>
<root><cate>
  <cateitem><id>1</id><name>哲学</name><level>1</level><seriescount>12</seriescount></cateitem>
  <cateitem><id>2</id><name><![CDATA[Art & Music]]></name></cateitem>
</cate></root>)";

const char* kSeries = R"(<series>
  <seriesitem><id>s1</id><title>T</title><owner>O</owner><catename>C</catename><coverurl>u</coverurl>
    <scorecount>3</scorecount><date>2014</date><ownerintro>I</ownerintro></seriesitem>
</series>)";

// Two title elements in one item: the test expects the first to win, so the name is "First".
const char* kEpisodes = R"(<video>
  <videoitem><id>v1</id><title>First</title><title>Second</title><seriesid>s1</seriesid><series>S</series>
    <m3u8>http://m/1.m3u8</m3u8><fvid>f</fvid><rzid>r</rzid><cateid>c</cateid><intro>i</intro></videoitem>
</video>)";

TEST(videoXmlParser, SubjectsSeriesAndEpisodes) {
  videoXmlParser parser;
  parser.setXmlType(videoXmlParser::kSubjects);
  ASSERT_TRUE(parser.parseXmlWithDoc(kSubjects));
  auto subjects = recordsOf<subjectInfo>(parser.infoArray());
  ASSERT_EQ(subjects.size(), 2u);
  EXPECT_EQ(subjects[0]->m_subject_name, "哲学");
  EXPECT_EQ(subjects[0]->m_subject_series_count, "12");
  EXPECT_EQ(subjects[1]->m_subject_name, "Art & Music");
  // An absent element leaves an empty string and does not drop the record.
  EXPECT_EQ(subjects[1]->m_subject_level, "");

  videoXmlParser series;
  series.setXmlType(videoXmlParser::kSeries);
  ASSERT_TRUE(series.parseXmlWithDoc(kSeries));
  auto hits = recordsOf<seriesInfo>(series.infoArray());
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->m_score, "");  // no score element
  EXPECT_EQ(hits[0]->m_scoreCount, "3");
  EXPECT_EQ(hits[0]->m_abstract, "I");
  EXPECT_EQ(hits[0]->m_image_url, "u");

  videoXmlParser episodes;
  episodes.setXmlType(videoXmlParser::kEpisodes);
  ASSERT_TRUE(episodes.parseXmlWithDoc(kEpisodes));
  auto videos = recordsOf<videoInfo>(episodes.infoArray());
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0]->m_video_name, "First");
  EXPECT_EQ(videos[0]->m_series_name, "S");
  EXPECT_EQ(videos[0]->m_m3u8_url, "http://m/1.m3u8");
  EXPECT_EQ(videos[0]->m_subject_id, "c");
}

TEST(videoXmlParser, OtherKindsAndBadDocuments) {
  videoXmlParser parser;
  // A kind that yields no records is not an error: the document is well formed, so parsing returns
  // true with an empty array.
  parser.setXmlType(4);
  EXPECT_TRUE(parser.parseXmlWithDoc(kSubjects));
  EXPECT_TRUE(parser.infoArray().empty());
  parser.setXmlType(videoXmlParser::kSubjects);
  // Unclosed elements and an empty text both count as failed parses, unlike the unmatched kind
  // above.
  EXPECT_FALSE(parser.parseXmlWithDoc("<cate><cateitem>"));
  EXPECT_FALSE(parser.parseXmlWithDoc(""));
}

// The name refers to an external entity and to an internal one. Both references vanish and the
// literal letters around them stay, so "a&secret;b&word;c" becomes "abc"; neither the file's
// content nor "expanded" may show up.
TEST(videoXmlParser, EntitiesAreNeverExpanded) {
  const std::string document = R"(<?xml version="1.0"?>
<!DOCTYPE cate [
  <!ENTITY secret SYSTEM "file:///etc/hostname">
  <!ENTITY word "expanded">
]>
<cate><cateitem><id>1</id><name>a&secret;b&word;c</name></cateitem></cate>)";
  videoXmlParser parser;
  parser.setXmlType(videoXmlParser::kSubjects);
  ASSERT_TRUE(parser.parseXmlWithDoc(document));
  auto subjects = recordsOf<subjectInfo>(parser.infoArray());
  ASSERT_EQ(subjects.size(), 1u);
  EXPECT_EQ(subjects[0]->m_subject_name, "abc");
}

TEST(videoXmlParser, CountDocuments) {
  EXPECT_EQ(videoXmlParser::countInDocument("<r><count>42</count></r>"), 42);
  // The first count in document order wins at whatever depth, and blanks around the number are
  // accepted: " 7 " gives 7, not the later 9.
  EXPECT_EQ(videoXmlParser::countInDocument("<r><a><count> 7 </count></a><count>9</count></r>"), 7);
  // A missing count is nullopt, which callers can tell from a count of zero.
  EXPECT_EQ(videoXmlParser::countInDocument("<r><total>5</total></r>"), std::nullopt);
}

class videoXmlParserFetchTest : public TemporaryAppHome {
 protected:
  void SetUp() override {
    TemporaryAppHome::SetUp();
    // The sink captures this, so TearDown has to remove it before the fixture is destroyed;
    // otherwise a later log line would write into a dead vector.
    Log::setSink([this](Log::Level, const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override {
    Log::setSink({});
    TemporaryAppHome::TearDown();
  }

  FakeService service;
  std::vector<std::string> logLines;
};

TEST_F(videoXmlParserFetchTest, ParsesAFetchedCatalogue) {
  service.onText("/video.php", kSubjects);
  videoXmlParser parser;
  parser.setXmlType(videoXmlParser::kSubjects);
  parser.setRequestUrl(service.url("/video.php?action=cate"));
  EXPECT_TRUE(parser.parse());
  EXPECT_EQ(parser.infoArray().size(), 2u);
  EXPECT_EQ(service.lastRequest("/video.php").queryValue("action"), "cate");

  // The body is a valid catalogue, so the failure comes from status 500 alone. The two records of
  // the earlier parse must be gone as well.
  service.onText("/broken.php", kSubjects, 500);
  parser.setRequestUrl(service.url("/broken.php"));
  EXPECT_FALSE(parser.parse());
  EXPECT_TRUE(parser.infoArray().empty());
  parser.setRequestUrl("");
  EXPECT_FALSE(parser.parse());
}

TEST_F(videoXmlParserFetchTest, TotalCount) {
  service.onText("/count.php", "<result><count>31</count></result>");
  service.onText("/nocount.php", "<result><items/></result>");
  service.onText("/error.php", "<result><count>31</count></result>", 500);
  videoXmlParser parser;

  parser.setRequestUrl(service.url("/count.php?action=search&getcount=1"));
  EXPECT_EQ(parser.GetTotalCount(), 31);
  parser.setRequestUrl(service.url("/nocount.php?getcount=1"));
  // A reply without a count gives 0 silently, while the error status below gives 0 and exactly one
  // log line.
  EXPECT_EQ(parser.GetTotalCount(), 0);
  EXPECT_TRUE(logLines.empty());
  parser.setRequestUrl(service.url("/error.php?getcount=1"));
  EXPECT_EQ(parser.GetTotalCount(), 0);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("Failed to get videoXml data"), std::string::npos);

  // An interruption holds until the next parse of the same parser.
  parser.InterruptPaser();
  // This address works, so the 0 comes from the interruption. parse then lifts it, and the same
  // address gives 31.
  parser.setRequestUrl(service.url("/count.php?getcount=1"));
  EXPECT_EQ(parser.GetTotalCount(), 0);
  service.onText("/video.php", kSubjects);
  parser.setRequestUrl(service.url("/video.php?action=cate"));
  parser.setXmlType(videoXmlParser::kSubjects);
  EXPECT_TRUE(parser.parse());
  parser.setRequestUrl(service.url("/count.php?getcount=1"));
  EXPECT_EQ(parser.GetTotalCount(), 31);
}

}  // namespace
