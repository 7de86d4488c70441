/*
 * Checks how search hits, journal issues and book comments become records in a ParsedReply, and
 * how page range texts become page lists. The hit readers take a JSON array and append one record
 * for each item, while getJourInfo takes a single object and makes a book of it, with its pages
 * expanded by pageListFromRanges. Many inputs carry decoy keys with the value "wrong", so that
 * reading a neighbouring key fails the test. The full-text host and the stop flag are set on the
 * reply before the reader runs.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "app/foundation/replies/AcademicSearchReader.h"

namespace {

using SearchR = AcademicSearchReader;

TEST(AcademicSearchReader, BookHitsFillEveryField) {
  const Json list = Json::parse(R"([{"title":"  Title ","author":"A","isbn":"978","rzid":"r1",
    "publisher":"P","publishdate":"2001","introduce":"I","coverurl":"c","fvnum":12345,"pages":"321",
    "interfdetailurl":"d","pdfurl":"p","readurl":"u"}])");
  ParsedReply reply;
  SearchR::setSearch_book(list, reply);
  auto books = recordsOf<book_info>(reply.infoArray);
  ASSERT_EQ(books.size(), 1u);
  const book_info& b = *books[0];
  EXPECT_EQ(b.m_book_name, "  Title ");  // book titles are taken unchanged
  EXPECT_EQ(b.m_author, "A");
  EXPECT_EQ(b.m_isbn, "978");
  EXPECT_EQ(b.m_rzid, "r1");
  EXPECT_EQ(b.m_publisher, "P");
  EXPECT_EQ(b.m_publish_date, "2001");
  EXPECT_EQ(b.m_introduce, "I");
  EXPECT_EQ(b.m_remote_cover_url, "c");
  // "fvnum" came as a number and is stored as text; "pages" goes the other way, from the text
  // "321" to a number.
  EXPECT_EQ(b.m_fvid, "12345");
  EXPECT_EQ(b.m_n_pages, 321);
  EXPECT_EQ(b.m_datail_url, "d");
  EXPECT_EQ(b.m_remote_pdg_url, "p");
  EXPECT_EQ(b.m_remote_book_url, "u");
}

TEST(AcademicSearchReader, BookIdsThatCannotNameAFolderAreDropped) {
  ParsedReply reply;
  // The first two ids contain a path separator; the third is an ordinary id and has to survive the
  // check.
  SearchR::setSearch_book(Json::parse(R"([{"fvnum":"../x"},{"fvnum":"a/b"},{"fvnum":"12345"}])"), reply);
  // ".." has no separator but is refused as well, and the single-issue reader applies the same
  // rule as the hit list.
  SearchR::getJourInfo(Json::parse(R"({"fvnum":".."})"), reply);
  auto books = recordsOf<book_info>(reply.infoArray);
  // Four records for four inputs: a refused id is blanked, while its book stays in the list.
  ASSERT_EQ(books.size(), 4u);
  EXPECT_EQ(books[0]->m_fvid, "");
  EXPECT_EQ(books[1]->m_fvid, "");
  EXPECT_EQ(books[2]->m_fvid, "12345");
  EXPECT_EQ(books[3]->m_fvid, "");
}

TEST(AcademicSearchReader, ChapterHitsTrimTitleAndPlaceNonBookUrlsOnTheFullTextHost) {
  const Json list = Json::parse(R"([
    {"title":" \t Chapter\t ","datatype":"book","url":"http://x/1","content":"a&nbsp;b&nbsp;","pageNum":"17","year":"1999"},
    {"title":"Web","datatype":"web","url":"path/2"},
    {"title":"None","url":"path/3"}])");
  ParsedReply reply;
  reply.fullTextDomain = "qw.test";
  SearchR::setSearch_chapter(list, reply);
  auto books = recordsOf<book_info>(reply.infoArray);
  ASSERT_EQ(books.size(), 3u);
  EXPECT_EQ(books[0]->m_book_name, "Chapter");
  // A "book" hit keeps its address as it came. The other two are placed on the full-text host, and
  // the third shows that a missing "datatype" counts as not a book.
  EXPECT_EQ(books[0]->m_remote_pdg_url, "http://x/1");
  // The "&nbsp;" entities are removed outright, not replaced by spaces: "a&nbsp;b&nbsp;" becomes
  // "ab".
  EXPECT_EQ(books[0]->m_subject, "ab");
  EXPECT_EQ(books[0]->m_start_page, "17");
  EXPECT_EQ(books[0]->m_publish_date, "1999");
  EXPECT_EQ(books[1]->m_remote_pdg_url, "http://qw.test/path/2");
  EXPECT_EQ(books[2]->m_remote_pdg_url, "http://qw.test/path/3");
}

TEST(AcademicSearchReader, JournalHitsJoinSourceNames) {
  const Json list = Json::parse(R"([
    {"knam":"J","kname":"wrong","title":"T","rzid":"a1","id":"j1","qihao":"3","pages":"5-9",
     "list":[{"name":"Alpha"},{"name":"Beta"}]},
    {"title":"No sources"}])");
  ParsedReply reply;
  SearchR::setSearch_journal(list, reply);
  auto journals = recordsOf<journal_info>(reply.infoArray);
  ASSERT_EQ(journals.size(), 2u);
  EXPECT_EQ(journals[0]->m_journal_name, "J");
  EXPECT_EQ(journals[0]->m_artical_id, "a1");
  EXPECT_EQ(journals[0]->m_journal_id, "j1");
  EXPECT_EQ(journals[0]->m_issue, "3");
  EXPECT_EQ(journals[0]->m_pages, "5-9");
  // The names in "list" are joined by one space, with none left at the end; a hit without a list
  // gets an empty text.
  EXPECT_EQ(journals[0]->m_origin_name, "Alpha Beta");
  EXPECT_EQ(journals[1]->m_origin_name, "");
  EXPECT_FALSE(journals[0]->m_hasDeliverurl);
}

TEST(AcademicSearchReader, ThesisAndNewspaperHitsReadDeliveryFlag) {
  ParsedReply reply;
  // The delivery flag arrives in several forms. These two calls cover the text "true", the boolean
  // false and the number 1; the text "1" is covered in the next test.
  SearchR::setSearch_thesis(
      Json::parse(R"([{"title":"T","hasfirst":"true","firsturl":"f","readerurl":"r"},
                                       {"title":"U","hasfirst":false,"firsturl":""}])"),
      reply);
  SearchR::setSearch_newspaper(
      Json::parse(R"([{"title":"N","from":"Daily","npid":"n1","year":"2014-05-06","hasfirst":1}])"),
      reply);
  auto theses = recordsOf<thesis_info>(reply.infoArray);
  ASSERT_EQ(theses.size(), 2u);
  EXPECT_TRUE(theses[0]->m_hasDeliverurl);
  EXPECT_EQ(theses[0]->m_deliverurl, "f");
  EXPECT_EQ(theses[0]->m_readurl, "r");
  EXPECT_FALSE(theses[1]->m_hasDeliverurl);
  auto papers = recordsOf<newspaper_info>(reply.infoArray);
  ASSERT_EQ(papers.size(), 1u);
  EXPECT_EQ(papers[0]->m_newspaper_name, "Daily");
  // For a newspaper hit the full date stands under "year".
  EXPECT_EQ(papers[0]->m_date, "2014-05-06");
  EXPECT_TRUE(papers[0]->m_hasDeliverurl);
}

TEST(AcademicSearchReader, JournalAndNewspaperHitsReadEachKeyIntoItsField) {
  // "kname", "rzNumber" and "date" are other answers' keys: a hit reads none of them.
  const Json journalHit = Json::parse(R"({"knam":"J","kname":"wrong","title":"T","author":"A","year":"2014",
    "qihao":"3","pages":"5-9","keyword":"K","introduce":"I","rzid":"a1","rzNumber":"wrong","id":"j1",
    "coverurl":"c","pdfurl":"p","interfdetailurl":"d","firsturl":"f","readerurl":"r","hasfirst":1,
    "list":[{"name":"S"}]})");
  const Json paperHit = Json::parse(R"({"title":"T","from":"Daily","coverurl":"c","pdfurl":"p","author":"A",
    "year":"2014-05-06","date":"wrong","interfdetailurl":"d","npid":"n1","rzid":"a1","rzNumber":"wrong",
    "readerurl":"r","firsturl":"f","hasfirst":"1"})");
  ParsedReply reply;
  // The hit readers take lists, so each single hit is wrapped in an array.
  SearchR::setSearch_journal(Json::array({journalHit}), reply);
  SearchR::setSearch_newspaper(Json::array({paperHit}), reply);
  auto journals = recordsOf<journal_info>(reply.infoArray);
  auto papers = recordsOf<newspaper_info>(reply.infoArray);
  ASSERT_EQ(journals.size(), 1u);
  ASSERT_EQ(papers.size(), 1u);
  // Every field of the two records, so that a key read into the wrong field or not read at all shows.
  const journal_info& j = *journals[0];
  // m_hasDeliverurl is expected to be false although the hit says "hasfirst":1, because the
  // journal reader leaves that flag alone; "readerurl" and "firsturl" are still read. The
  // newspaper below does set its flag from the same key.
  EXPECT_EQ((Json{j.m_journal_name, j.m_journal_id, j.m_artical_id, j.m_press, j.m_period, j.m_issn, j.m_title_name,
                  j.m_author, j.m_year, j.m_issue, j.m_pages, j.m_keyWords, j.m_introduce, j.m_remote_journal_url,
                  j.m_remote_cover_url, j.m_datail_url, j.m_hasDeliverurl, j.m_read_url, j.m_firsturl,
                  j.m_origin_name, j.m_origin_isbk, j.m_origin_url}),
            (Json{"J", "j1", "a1", "", "", "", "T", "A", "2014", "3", "5-9", "K", "I", "p", "c", "d", false, "r", "f",
                  "S", "", ""}));
  const newspaper_info& p = *papers[0];
  EXPECT_EQ((Json{p.m_newspaper_name, p.m_period, p.m_press, p.m_cnid, p.m_issn, p.m_remote_newspaper_url,
                  p.m_remote_cover_url, p.m_datail_url, p.m_newspaper_id, p.m_artical_id, p.m_author, p.m_date,
                  p.m_title, p.m_introduce, p.m_hasDeliverurl, p.m_read_url, p.m_firsturl}),
            (Json{"Daily", "", "", "", "", "p", "c", "d", "n1", "a1", "A", "2014-05-06", "T", "", true, "r", "f"}));
}

TEST(AcademicSearchReader, HitListsStopBeforeTheNextItemOnceInterrupted) {
  Json list = Json::array();
  for (int i = 0; i < 24; ++i) list.push_back({{"title", std::to_string(i)}});
  // Set before the call, so not even the first of the 24 items may be read: the flag is checked
  // ahead of an item, not after it.
  std::atomic<bool> interrupted{true};
  ParsedReply reply;
  reply.interrupted = &interrupted;
  SearchR::setSearch_journal(list, reply);
  EXPECT_TRUE(reply.infoArray.empty());
}

TEST(AcademicSearchReader, PageRanges) {
  // Parts are split at commas and each number is padded to six digits. A backward range ("7-5") or
  // a part with two dashes ("1-2-3") gives no pages, yet the parts after it are still read. An
  // empty part counts as page 0, which is why "" gives one page and the trailing comma in "1-3,"
  // adds "000000".
  const struct {
    const char* ranges;
    std::vector<std::string> pages;
  } cases[] = {
      {"1-3,5", {"000001", "000002", "000003", "000005"}},
      {"7-5", {}},
      {"12", {"000012"}},
      {"1-2-3,4", {"000004"}},
      {"", {"000000"}},
      {"1-3,", {"000001", "000002", "000003", "000000"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SearchR::pageListFromRanges(c.ranges), c.pages) << c.ranges;
}

TEST(AcademicSearchReader, HugePageRangeIsCappedBeforeAllocation) {
  // The list starts at 1 and grows by one, so a last entry of "100000" means the cap is 100000
  // pages. The 5 after the comma is not added, since the list is already full; otherwise it would
  // be the last entry.
  const auto pages = SearchR::pageListFromRanges("1-999999999,5");
  ASSERT_EQ(pages.size(), SearchR::kMaxPageListLength);
  EXPECT_EQ(pages.front(), "000001");
  EXPECT_EQ(pages.back(), "100000");
  // The range ends at the largest signed 64-bit number, so a counter stepped past the end would
  // overflow. Both ends count: ...800 to ...807 is 8 pages.
  EXPECT_EQ(SearchR::pageListFromRanges("9223372036854775800-9223372036854775807").size(), 8u);
  // This text has two dashes, like "1-2-3" above, and gives no pages. The distance between its two
  // numbers would not fit in a signed 64-bit integer either.
  EXPECT_EQ(SearchR::pageListFromRanges("-9223372036854775807-9223372036854775807").size(), 0u);
}

TEST(AcademicSearchReader, JournalIssueBecomesBookWithPages) {
  ParsedReply reply;
  SearchR::getJourInfo(
      Json::parse(
          R"({"fvnum":"f1","author":"A","kname":"K","publishDate":"2010","qihao":"04","page":"1-3,5"})"),
      reply);
  auto books = recordsOf<book_info>(reply.infoArray);
  ASSERT_EQ(books.size(), 1u);
  // The title is put together from "kname", "publishDate" and "qihao" with dashes between them;
  // the issue number keeps its leading zero.
  EXPECT_EQ(books[0]->m_book_name, "K-2010-04");
  EXPECT_EQ(books[0]->m_fvid, "f1");
  // The page count is the length of the expanded list: "1-3,5" gives pages 1, 2, 3 and 5, so 4,
  // although the highest page is 5.
  EXPECT_EQ(books[0]->m_n_pages, 4);
  EXPECT_EQ(books[0]->m_page_list.back(), "000005");

  // An empty page text and a missing one are different cases. The empty text still goes through
  // the range reading and yields page 0, so the count is 1; without the key no list is made.
  SearchR::getJourInfo(Json::parse(R"({"fvnum":"f2","page":""})"), reply);
  SearchR::getJourInfo(Json::parse(R"({"fvnum":"f3"})"), reply);
  // Fetched again, because the list taken above was made when the reply held one book.
  books = recordsOf<book_info>(reply.infoArray);
  ASSERT_EQ(books.size(), 3u);
  EXPECT_EQ(books[1]->m_page_list, std::vector<std::string>{"000000"}) << "an empty page text";
  EXPECT_EQ(books[1]->m_n_pages, 1);
  EXPECT_TRUE(books[2]->m_page_list.empty()) << "no page text at all";
}

TEST(AcademicSearchReader, CommentsReadTheirOwnKeys) {
  ParsedReply reply;
  SearchR::setBookComment_info(
      Json::parse(
          R"([{"username":"u","userid":7,"title":"t","inserttime":"2014","id":"c1","rzd":"r9","rzid":"wrong","detail":"d"}])"),
      reply);
  auto comments = recordsOf<bookComment_info>(reply.infoArray);
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0]->m_userName, "u");
  EXPECT_EQ(comments[0]->m_userId, "7");
  // Comments carry this id under "rzd", whereas search hits use "rzid"; the decoy under the hits'
  // key must not be taken.
  EXPECT_EQ(comments[0]->m_rzid, "r9");
  EXPECT_EQ(comments[0]->m_detail, "d");
  // A null JSON value, as opposed to an empty array, is accepted too and leaves the earlier
  // comment in place.
  SearchR::setBookComment_info(Json(), reply);
  EXPECT_EQ(reply.infoArray.size(), 1u);
}

}  // namespace
