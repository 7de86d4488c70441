/*
 * Hands literal JSON replies to the catalogue's static readers and checks the records they append
 * to the infoArray of a ParsedReply. Two readers may fill one reply, so recordsOf<T> picks out the
 * records of one type before they are counted. What a reader needs besides the JSON (request
 * address, cover host, stop flag) travels in the same reply and must be set before the call.
 */
#include <gtest/gtest.h>

#include "app/foundation/replies/AcademicCatalogueReader.h"

namespace {

using CatalogueR = AcademicCatalogueReader;

TEST(AcademicCatalogueReader, CategoriesAndJournalsOfACategory) {
  ParsedReply reply;
  // The second id is a JSON number; the reader turns it into the text "7", since ids may arrive in
  // either form.
  CatalogueR::setCatagory_book(Json::parse(R"([{"cid":"A","name":"马列"},{"cid":7,"name":"B"}])"), reply);
  CatalogueR::setJourOfCatagory(
      Json::parse(
          R"([{"magid":"m1","kname":"K","issn":"1-2","imgLink":"i","period":"月刊","kunit":"U"}])"),
      reply);
  auto categories = recordsOf<catagory_info>(reply.infoArray);
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0]->m_catagory_name, "马列");
  EXPECT_EQ(categories[1]->m_catagory_id, "7");
  auto journals = recordsOf<journal_info>(reply.infoArray);
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_EQ(journals[0]->m_journal_id, "m1");
  EXPECT_EQ(journals[0]->m_press, "U");
  EXPECT_EQ(journals[0]->m_remote_cover_url, "i");
}

// The catalogue's lists once read on after the parse was abandoned; they stop now,
// like the search hits.
TEST(AcademicCatalogueReader, AnAbandonedParseReadsNoMoreItems) {
  // The reply holds a pointer to this flag, not a copy, so a change made between two calls is seen
  // by the next one.
  std::atomic<bool> interrupted{false};
  ParsedReply reply;
  reply.interrupted = &interrupted;
  const Json list = Json::parse(R"([{"cid":"A","name":"a"},{"cid":"B","name":"b"}])");
  CatalogueR::setCatagory_book(list, reply);
  // This first read, with the flag still false, proves the list is readable; the unchanged count
  // below can then be put down to the flag.
  EXPECT_EQ(recordsOf<catagory_info>(reply.infoArray).size(), 2u);
  interrupted = true;
  CatalogueR::setCatagory_jour(list, reply);
  CatalogueR::setJourOfCatagory(Json::parse(R"([{"magid":"m1"}])"), reply);
  // Neither call after the flag was set added a record, and the two read earlier are kept.
  EXPECT_EQ(reply.infoArray.size(), 2u);
}

TEST(AcademicCatalogueReader, YearListCarriesOnlyYears) {
  ParsedReply reply;
  CatalogueR::get_journal_year_info(Json::parse(R"([{"name":"2012"},{"name":"2013"},{"name":2014}])"),
                           reply);
  auto years = recordsOf<journal_info>(reply.infoArray);
  ASSERT_EQ(years.size(), 3u);
  // The third year came as a number and still ends up as text.
  EXPECT_EQ(years[2]->m_year, "2014");
  EXPECT_EQ(years[2]->m_issue, "");
  EXPECT_EQ(years[2]->m_journal_name, "");
}

TEST(AcademicCatalogueReader, NewspaperCoverPathJoinsCoverHost) {
  ParsedReply reply;
  reply.newspaperCoverHost = "http://covers.test";
  CatalogueR::get_all_newspaper_info(Json::parse(R"([{"npname":"N","imgLink":"/a/b.jpg","npid":"n"}])"),
                            reply);
  auto papers = recordsOf<newspaper_info>(reply.infoArray);
  ASSERT_EQ(papers.size(), 1u);
  // The path brings its own leading slash and the host has none at its end, so the two are joined
  // as they stand.
  EXPECT_EQ(papers[0]->m_remote_cover_url, "http://covers.test/a/b.jpg");
}

TEST(AcademicCatalogueReader, CalendarValueChosenByAddress) {
  // One item carries all three parts of the date, so the address alone decides which part comes
  // back.
  const Json list = Json::parse(R"([{"year":"2014","month":"05","day":"06"}])");
  // The reader returns the next part the user has to choose: no year in the address gives the
  // years, a year gives the months, a year and a month give the days. "YEAR" in capitals counts as
  // a year too, so the match ignores case.
  const struct {
    const char* url;
    const char* value;
  } cases[] = {
      {"http://h/searchNpDatebyjson.jsp?npid=1", "2014"},
      {"http://h/searchNpDatebyjson.jsp?npid=1&YEAR=2014", "05"},
      {"http://h/searchNpDatebyjson.jsp?npid=1&year=2014&month=05", "06"},
  };
  for (const auto& c : cases) {
    // A fresh reply for each case, because the readers append and the size check expects a single
    // value.
    ParsedReply reply;
    reply.requestUrl = c.url;
    CatalogueR::getNewspaperInfoList(list, reply);
    ASSERT_EQ(valuesOf(reply.infoArray).size(), 1u) << c.url;
    EXPECT_EQ(valuesOf(reply.infoArray)[0], c.value) << c.url;
  }
  ParsedReply reply;
  // An object in place of the list adds nothing.
  CatalogueR::getNewspaperInfoList(Json::parse(R"({"year":"2014"})"), reply);
  EXPECT_TRUE(reply.infoArray.empty());
}

TEST(AcademicCatalogueReader, HotBooksUnescapeLinksAndHaveUnknownDate) {
  ParsedReply reply;
  CatalogueR::setInfos_books_info(
      Json::parse(R"([{"channelLink":"http://h/a?x=1&amp;y=2&amp;z=3","upImgLink":"i?a=1&amp;b=2",
    "title":"T","uuid":"u","unitName":"P","pages":12,"publishdate":"2000"}])"),
      reply);
  auto books = recordsOf<book_info>(reply.infoArray);
  ASSERT_EQ(books.size(), 1u);
  // Both "&amp;" in the link are turned back into "&", not just the first.
  EXPECT_EQ(books[0]->m_datail_url, "http://h/a?x=1&y=2&z=3");
  EXPECT_EQ(books[0]->m_remote_cover_url, "i?a=1&b=2");
  EXPECT_EQ(books[0]->m_isbn, "u");
  EXPECT_EQ(books[0]->m_publisher, "P");
  // The item does have a "publishdate" of "2000", but the hot list does not pass it on; the record
  // gets the fixed text for "unknown".
  EXPECT_EQ(books[0]->m_publish_date, "未知");
  CatalogueR::setInfos_books_info(Json::object(), reply);
  EXPECT_EQ(reply.infoArray.size(), 1u);
}

TEST(AcademicCatalogueReader, HotJournalsAndNewspapers) {
  ParsedReply reply;
  // Each kind's id under its own key: a journal's "npid" and a newspaper's "magid" are not read.
  CatalogueR::setInfos_journal_info(
      Json::parse(R"([{"href":"h","title":"J","imgLink":"i","issn":"1-2","period":"月刊","magid":"m","npid":"x"}])"),
      reply);
  CatalogueR::setInfos_newspaper_info(
      Json::parse(R"([{"href":"h2","title":"N","imgLink":"i2","issn":"3-4","period":"日报","npid":"n","magid":"x"}])"),
      reply);
  auto journals = recordsOf<journal_info>(reply.infoArray);
  auto papers = recordsOf<newspaper_info>(reply.infoArray);
  ASSERT_EQ(journals.size(), 1u);
  ASSERT_EQ(papers.size(), 1u);
  const journal_info& journal = *journals[0];
  // Compared as one JSON array, so a failure prints all the fields side by side. The empty last
  // value shows that "title" names the journal here and does not fill m_title_name.
  EXPECT_EQ((Json{journal.m_datail_url, journal.m_journal_name, journal.m_remote_cover_url, journal.m_issn,
                  journal.m_period, journal.m_journal_id, journal.m_title_name}),
            (Json{"h", "J", "i", "1-2", "月刊", "m", ""}));
  const newspaper_info& paper = *papers[0];
  EXPECT_EQ((Json{paper.m_datail_url, paper.m_newspaper_name, paper.m_remote_cover_url, paper.m_issn, paper.m_period,
                  paper.m_newspaper_id, paper.m_title}),
            (Json{"h2", "N", "i2", "3-4", "日报", "n", ""}));
}

}  // namespace
