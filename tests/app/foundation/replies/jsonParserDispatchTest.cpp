/*
 * Checks how jsonParser chooses readers from the request address and the reply kind, and which
 * records, total and text they leave behind. Most tests hand parsed Json straight to runReaders,
 * so no fetching or text cleaning takes part; the last ones start from raw bytes with textOfBody
 * and readBody. Results stay in the parser after a read, so the large table takes a new parser for
 * each row and the two-step tests call InitVars in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/foundation/replies/jsonParser.h"

namespace {

// The record kinds of a result list, in order: "book,journal,value".
std::string kindsOf(const std::vector<ParsedItem>& items) {
  // The names follow the order of the ParsedItem alternatives, because item.index() picks from
  // this array. The static_assert catches a missing or extra name at build time, but not two names
  // that have changed places.
  static const char* kNames[] = {"value",    "book",     "journal", "thesis",      "newspaper",
                                 "category", "comment",  "video",   "rssCategory", "site",
                                 "area",     "news",     "app",     "lesson",      "contest",
                                 "message",  "feedback", "unit"};
  static_assert(std::size(kNames) == std::variant_size_v<ParsedItem>);
  std::string kinds;
  for (const auto& item : items) {
    if (!kinds.empty()) kinds += ',';
    kinds += kNames[item.index()];
  }
  return kinds;
}

// A reply that every reader chosen below can read something from.
const Json& universalReply() {
  // The count fields hold different numbers, so an expected total tells which one was read: 7 is
  // hitcount, 2 totalPage, 3 allCount, 4 totalCount and 5 pageCount. If two were equal, a row
  // could pass with the wrong field.
  static const Json reply = Json::parse(R"({
    "result": 1, "hitcount": 7, "resultcount": 8, "totalPage": 2, "content": "the text",
    "results": [{"title": "hit"}],
    "cate": [{"cid": "c", "name": "n"}],
    "items": [{"title": "hot"}],
    "channelList": [{"channel": "source", "appid": "a", "aid": "1"}],
    "iphcover": "http://cover",
    "msg": {"allCount": 3, "totalCount": 4, "pageCount": 5,
            "list": [{"title": "item", "catename": "c"}],
            "results": [{"title": "message"}]},
    "fvnum": "f", "kname": "K", "publishDate": "2010", "qihao": "1", "page": "1-2"})");
  return reply;
}

// Its top level is an array, for the readers that take a list with no enclosing object.
const Json& listReply() {
  static const Json reply =
      Json::parse(R"([{"name": "2014", "year": "2014", "month": "05", "day": "06", "cid": "c"}])");
  return reply;
}

// The reply is held by reference. A row that writes Json::parse in place still works, because
// brace initialization of an aggregate extends the temporary's life to that of the cases array.
// With a constructor in Case, or the rows in a std::vector, the reference would dangle.
struct Case {
  const char* url;
  int64_t kind;
  const Json& reply;
  const char* kinds;  // record kinds produced, in order
  int64_t totalResultPages;
  const char* content = "";
};

// The rows also pin that upper-case addresses match, and that where two readers run, their records
// come in running order and the later total wins. In the NEWPOSTERS row with kind 3, the contest
// reader takes 3 from allCount, then the news reader leaves 5 from pageCount.
TEST(jsonParserDispatch, AddressAndReplyKindChooseTheReaders) {
  const Case cases[] = {
      // Group A runs whatever the reply kind, then group B by kind.
      {"http://h/apis/activity/newPosters.jspx?page=1", 0, universalReply(), "contest", 3},
      {"http://h/apis/activity/NEWPOSTERS.JSPX?page=1", 3, universalReply(), "contest,news", 5},
      {"http://h/apis/activity/addGoodPoster.jspx?posterId=1", 0, universalReply(), "value", 0},
      {"http://h/apis/activity/myPosters.jspx?page=1", 0, universalReply(), "contest", 3},
      {"http://h/apis/activity/delMyPoster.jspx?id=1", 0, universalReply(), "value", 0},
      // Group B by address.
      {"http://h/apis/message/messageList.jspx?cataid=1", 0, universalReply(), "message", 4},
      {"http://h/s?channel=search&sw=x", 0, universalReply(), "book", 7},
      {"http://h/s?channel=searchFBook&sw=x", 0, universalReply(), "book", 7},
      {"http://h/s?channel=goqw.jsp&sw=x", 0, universalReply(), "book", 7},
      {"http://h/s?channel=searchJour&sw=x", 0, universalReply(), "journal", 7},
      {"http://h/s?channel=searchThesis&sw=x", 0, universalReply(), "thesis", 7},
      {"http://h/s?channel=searchNP&sw=x", 0, universalReply(), "newspaper", 7},
      {"http://h/searchNP?channel=searchNP&json=mjson&np_id=3", 0, universalReply(), "newspaper",
       7},
      {"http://h/s?showinfo=true&npid=3", 0, universalReply(), "newspaper", 7},
      {"http://h/mobilejson/bookclassifybyjson?c=1", 0, universalReply(), "category", 0},
      {"http://h/booktxt.jsp?id=1", 0, universalReply(), "", 0, "the text"},
      {"http://h/jourclassifybyjson.jsp", 0, listReply(), "category", 0},
      {"http://h/magguide?go=magsearch&c=1", 0, universalReply(), "journal", 7},
      {"http://h/searchJourInfobyjson.jsp?magid=9", 0, listReply(), "journal", 0},
      {"http://h/SEARCHFMAGYEARBYJSON.JSP?MAGID=9&YEAR=2014", 0, listReply(), "journal", 0},
      {"http://h/s?showinfo=true&magid=9", 0, universalReply(), "journal", 7},
      {"http://h/searchNPInfobyjson.jsp?tag=npclassify", 0,
       Json::parse(R"({"resultcount":8,"result":[{"npname":"N"}]})"), "newspaper", 8},
      {"http://h/searchNpDatebyjson.jsp?npid=1", 0, listReply(), "value", 0},
      {"http://h/searchBookContentbyjson.jsp?id=1", 0, universalReply(), "", 0, "the text"},
      {"http://h/searJourInfobyrzid.jsp?rzid=1", 0, universalReply(), "book", 0},
      // A reply kind skips the address entries of group B.
      {"http://h/s?channel=search&sw=x", 2, universalReply(), "site", 2},
      {"http://h/market", 15, universalReply(), "app", 2},
      {"http://h/market", 5, universalReply(), "value", 0},
      {"http://h/market", 6, universalReply(), "", 0},
      {"http://h/market", 31, universalReply(), "", 0},
      // Group C runs after B whatever the kind; C1 refused skips the rest of C.
      {"http://h/hot?channel=book&start=0", 0, Json::parse(R"({"result":1,"msg":[{"title":"b"}]})"),
       "book", 0},
      {"http://h/hot?channel=book&start=0&hot=jour", 0,
       Json::parse(R"({"result":0,"msg":[{"title":"b"}],"items":[{}]})"), "", 0},
      {"http://h/hot?hot=jour", 0, universalReply(), "journal", 0},
      {"http://h/hot?hot=np", 0, universalReply(), "newspaper", 0},
      {"http://h/getCommentByAjax?rzid=1", 0,
       Json::parse(R"({"hitcount":3,"result":[{"title":"c"}]})"), "comment", 3},
      {"http://h/apis/video/videoCatas.jspx", 0, universalReply(), "value", 5},
      {"http://h/apis/video/videos.jspx?cataid=1", 0, universalReply(), "lesson", 5},
      {"http://h/apis/video/videoVo.jspx?id=1", 0,
       Json::parse(R"({"result":1,"msg":{"video":{},"itemList":[{}]}})"), "video", 0},
      {"http://h/apis/video/searchVideos.jspx?sw=x", 0, universalReply(), "lesson", 5},
      {"http://h/apis/video/videoRecoms.jspx", 0, universalReply(), "lesson", 0},
      {"http://h/market?hot=jour", 2, universalReply(), "site,journal", 2},
      // Group D.
      {"http://h/apis/unit/schools4Locate.jspx?lat=1", 0,
       Json::parse(R"({"result":1,"msg":{"pro":{"id":1},"schools":[{"id":2}]}})"), "unit,unit", 0},
      // Nothing matches.
      {"http://h/unknown", 0, universalReply(), "", 0},
  };
  for (const Case& c : cases) {
    jsonParser parser;
    parser.setRequestUrl(c.url);
    parser.setJsonType(c.kind);
    parser.runReaders(c.reply);
    EXPECT_EQ(kindsOf(parser.infoArray()), c.kinds) << c.url << " kind " << c.kind;
    EXPECT_EQ(parser.totalResultPages(), c.totalResultPages) << c.url << " kind " << c.kind;
    EXPECT_EQ(parser.content(), c.content) << c.url;
  }
}

// One reply is read in two ways: without a year in the address the names are years and go to
// m_year, with one they are issues and go to m_issue. The parameter names match in either case,
// and the 2014 from the address is not copied into the records.
TEST(jsonParserDispatch, JournalYearsOrIssuesByAddress) {
  const Json years = Json::parse(R"([{"name":"2012"},{"name":"2013"}])");
  jsonParser parser;
  parser.setRequestUrl("http://h/searchJourInfobyjson.jsp?magid=9");
  parser.runReaders(years);
  auto byYear = recordsOf<journal_info>(parser.infoArray());
  ASSERT_EQ(byYear.size(), 2u);
  EXPECT_EQ(byYear[0]->m_year, "2012");
  EXPECT_EQ(byYear[0]->m_issue, "");

  parser.InitVars();
  parser.setRequestUrl("http://h/searchJourInfobyjson.jsp?MAGID=9&Year=2014");
  parser.runReaders(years);
  auto byIssue = recordsOf<journal_info>(parser.infoArray());
  ASSERT_EQ(byIssue.size(), 2u);
  EXPECT_EQ(byIssue[1]->m_issue, "2013");
  EXPECT_EQ(byIssue[1]->m_year, "");
}

// These replies give only the path of a picture or page, and the reader puts the configured host
// before it. One path starts with a slash and the other does not, yet both results have a single
// slash after the host.
TEST(jsonParserDispatch, HostsComeFromTheProductSettings) {
  jsonParser parser;
  parser.setRequestUrl("http://h/searchNPInfobyjson.jsp?tag=npclassify");
  parser.runReaders(
      Json::parse(R"({"resultcount":1,"result":[{"npname":"N","imgLink":"/c/1.jpg"}]})"));
  auto papers = recordsOf<newspaper_info>(parser.infoArray());
  ASSERT_EQ(papers.size(), 1u);
  EXPECT_EQ(papers[0]->m_remote_cover_url, "http://covers.newspaper.library.test/c/1.jpg");

  parser.InitVars();
  parser.setRequestUrl("http://h/s?channel=goqw.jsp&sw=x");
  parser.runReaders(Json::parse(R"({"hitcount":1,"results":[{"datatype":"page","url":"p/1"}]})"));
  auto chapters = recordsOf<book_info>(parser.infoArray());
  ASSERT_EQ(chapters.size(), 1u);
  EXPECT_EQ(chapters[0]->m_remote_pdg_url, "http://fulltext.search.library.test/p/1");
}

TEST(jsonParserDispatch, BodyTextJoinsZeroSeparatedPiecesAndDropsLineBreaks) {
  // Line breaks are dropped between tokens and also inside the string, where x and y close up to
  // xy; the tab goes too. Index 6 is the line feed, so the zero byte lands just after the carriage
  // return.
  const std::string json = "{\"a\":\r\n\t\"x\ny\",\"b\":1}";
  std::vector<uint8_t> body(json.begin(), json.end());
  body.insert(body.begin() + 6, uint8_t{0});  // inside the value of "a"
  EXPECT_EQ(jsonParser::textOfBody(body), "{\"a\":\"xy\",\"b\":1}");

  // The zeros cut this into "[1", two bytes that are not UTF-8, and "]". The bad piece is left out
  // by itself and the others still join. When the whole body is one bad piece, as in the last
  // check, the text is empty.
  std::vector<uint8_t> withBadPiece = {'[', '1', 0, 0xFF, 0xFE, 0, ']'};
  EXPECT_EQ(jsonParser::textOfBody(withBadPiece), "[1]");
  EXPECT_EQ(jsonParser::textOfBody({0xC3, 0x28}), "");
}

TEST(jsonParserDispatch, ReadBodyResults) {
  jsonParser parser;
  parser.setRequestUrl("http://h/s?channel=search&sw=x");
  // A raw line feed is illegal inside a JSON string, so this body parses only because line breaks
  // are removed first.
  const std::string text = R"({"hitcount":1,"results":[{"title":"A)"
                           "\n"
                           R"(B"}]})";
  EXPECT_EQ(parser.readBody(std::vector<uint8_t>(text.begin(), text.end())), 0);
  auto books = recordsOf<book_info>(parser.infoArray());
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0]->m_book_name, "AB");

  const std::string notJson = "<html>";
  EXPECT_EQ(parser.readBody(std::vector<uint8_t>(notJson.begin(), notJson.end())), -1);
  // A lone string is valid JSON, yet it is refused like text that does not parse.
  const std::string scalar = "\"text\"";
  EXPECT_EQ(parser.readBody(std::vector<uint8_t>(scalar.begin(), scalar.end())), -1);
}

// An interruption set beforehand still counts in readBody, whereas parse forgets it. The reply is
// well formed and holds two hits, so the -1 and the empty list come from the interruption alone.
TEST(jsonParserDispatch, InterruptionWhileReadingEmptiesTheList) {
  jsonParser parser;
  parser.setRequestUrl("http://h/s?channel=searchJour&sw=x");
  parser.InterruptPaser();
  const std::string text = R"({"hitcount":24,"results":[{"title":"1"},{"title":"2"}]})";
  EXPECT_EQ(parser.readBody(std::vector<uint8_t>(text.begin(), text.end())), -1);
  EXPECT_TRUE(parser.infoArray().empty());
}

}  // namespace
