// The academic search's addresses, page rules and link reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/academic/data/records/academicSearchStatus.h"
#include "app/academic/data/AcademicHitLinks.h"
#include "app/academic/data/AcademicSearchRequests.h"

namespace {

AcademicSearchSites academicTestSites() {
  AcademicSearchSites sites;
  sites.bookDomain = "book.test";
  sites.engDomain = "eng.test";
  sites.jourDomain = "jour.test";
  sites.npDomain = "np.test";
  sites.qwDomain = "qw.test";
  sites.webDomain = "web.test";
  sites.unitId = "u&1";
  sites.videoCatalogueHost = "http://video.test";
  return sites;
}

// Fills in only the channel and the words; everything else keeps its default, such as page 1. By
// the case names below, channel 1 is books, 2 journals, 3 newspapers, 4 chapters, 6 theses and 7
// pictures; 5 is used for video.
academicSearchStatus academicKeywordSearch(int64_t channel, const std::string& words) {
  academicSearchStatus status;
  status.channelType = channel;
  status.searchWords = words;
  return status;
}

}  // namespace

TEST(AcademicSearchRequests, AddressesByChannelLanguageTypeSortAndBrowse) {
  const AcademicSearchSites sites = academicTestSites();
  // Shared start of the Chinese book keyword searches only. Foreign and browsed books use other
  // parameters and are written out in full.
  const std::string book = "http://book.test/search?channel=search&json=mjson&searchtype=1&ecode=utf-8&jpagesize=24";
  struct Case {
    const char* name;
    academicSearchStatus status;
    std::string expected;
  };
  std::vector<Case> cases;
  cases.push_back({"Chinese book search", academicKeywordSearch(1, "abc"), book + "&Field=all&sw=abc&Pages=1&Sort=0"});
  {
    auto s = academicKeywordSearch(1, "abc");
    // Searching within results swaps the roles of the words: the new filter words "x" go into sw,
    // and the earlier "abc" moves to allsw behind an escaped "#,all", with bCon=y added.
    s.searchType = academicSearchStatus::kWithinResults;
    s.filterWords = "x";
    cases.push_back({"within a book search", s, book + "&Field=all&sw=x&allsw=%23%2Callabc&bCon=y&Pages=1&Sort=0"});
  }
  {
    // A space must become %20 and a plus %2B, and a raw & would end the sw value early. This case
    // also shows that sort type 1 is sent as Sort=3 for books, and that a field number replaces
    // "all".
    auto s = academicKeywordSearch(1, "C++ & co");
    s.searchField = 2;
    s.sortedType = 1;
    s.currPageNum = 3;
    cases.push_back({"words with & and + stay one value", s, book + "&Field=2&sw=C%2B%2B%20%26%20co&Pages=3&Sort=3"});
  }
  {
    // An unescaped # would start the fragment and cut off the rest of the query. Language type 1
    // moves the search to the foreign host, where the default sort leaves the Sort value empty.
    auto s = academicKeywordSearch(1, "a=b#c");
    s.languageType = 1;
    cases.push_back({"foreign books, empty sort value", s,
                     "http://eng.test/searchFBook?channel=searchFBook&json=mjson&jpagesize=24&Field=all&sw=a%3Db%23c&Pages=1&Sort="});
  }
  {
    auto s = academicKeywordSearch(2, "k");
    s.languageType = 1;
    cases.push_back({"foreign journals by relevance", s,
                     "http://eng.test/searchFJour?channel=searchFJour&json=mjson&jpagesize=24&unitid=u%261&Field=all&sw=k&Pages=1&Sort=0"});
    // The case above holds its own copy of s, so changing s here only affects the next one. For
    // foreign journals the sort type changes the parameter's name as well as its value: Sort=0
    // becomes isort=1.
    s.sortedType = 1;
    cases.push_back({"foreign journals by time", s,
                     "http://eng.test/searchFJour?channel=searchFJour&json=mjson&jpagesize=24&unitid=u%261&Field=all&sw=k&Pages=1&isort=1"});
  }
  {
    auto s = academicKeywordSearch(3, "k");
    s.searchField = 5;
    cases.push_back({"newspapers by source", s,
                     "http://np.test/searchNP?channel=searchNP&json=mjson&searchtype=0&ecode=utf-8&jpagesize=24&Field=5&sw=k&Pages=1&isort=2"});
    // An empty address is how the builder says that a combination has no request; there is no
    // fallback to the Chinese newspapers.
    s.languageType = 1;
    cases.push_back({"no foreign newspapers", s, ""});
  }
  // Chapters name their paging Page and ps, where the other channels here use Pages and jpagesize.
  // The 50 has to agree with pageSize(4), checked further down.
  cases.push_back({"chapters, pages of 50", academicKeywordSearch(4, "史"),
                   "http://qw.test/json?channel=goqw.jsp&ecode=utf-8&sw=%E5%8F%B2&xc=json&Page=1&ps=50"});
  cases.push_back({"theses", academicKeywordSearch(6, "t"),
                   "http://jour.test/searchThesis?channel=searchThesis&json=mjson&searchtype=0&ecode=utf-8&sw=t&Pages=1&jpagesize=24"});
  {
    // Browsing starts from a fresh status: the category id goes into fenleiID and no words are
    // needed. Sorting by time then adds an empty sw, searchtype=1 and Sort=3 before the page size.
    // Whole strings are compared, so parameter order matters too.
    academicSearchStatus s;
    s.channelType = 1;
    s.browseType = academicSearchStatus::kBrowsing;
    s.catagoryID = "A1";
    s.currPageNum = 2;
    cases.push_back({"books of a category", s, "http://book.test/search?channel=search&json=mjson&Pages=2&fenleiID=A1&jpagesize=24"});
    s.sortedType = 1;
    cases.push_back({"books of a category by time", s,
                     "http://book.test/search?channel=search&json=mjson&Pages=2&fenleiID=A1&sw=&searchtype=1&Sort=3&jpagesize=24"});
  }
  {
    academicSearchStatus s;
    s.channelType = 3;
    s.browseType = academicSearchStatus::kBrowsing;
    // Unlike search words, the condition is inserted without escaping. It must already be query
    // text with its own leading &, as the raw & and = in the expected address show.
    s.searchCondition = "&np_id=9&date=2026-01-02";
    cases.push_back({"one newspaper date", s,
                     "http://np.test/searchNP?channel=searchNP&json=mjson&searchtype=0&ecode=utf-8&jpagesize=24&np_id=9&date=2026-01-02&Pages=1"});
  }
  {
    academicSearchStatus s;
    s.channelType = 4;
    s.browseType = academicSearchStatus::kBrowsing;
    cases.push_back({"browsed chapters name nothing", s, ""});
    // Books can be both searched and browsed, so here the ready-list browse type alone is what
    // empties the address.
    s.channelType = 1;
    s.browseType = academicSearchStatus::kReadyList;
    cases.push_back({"a ready list names nothing", s, ""});
  }
  cases.push_back({"pictures have no request", academicKeywordSearch(7, "p"), ""});
  for (const Case& c : cases) EXPECT_EQ(AcademicSearchRequests::getSearchUrl(c.status, sites), c.expected) << c.name;
}

TEST(AcademicSearchRequests, VideoWordsGoInGB18030AndPagesHoldTen) {
  const AcademicSearchSites sites = academicTestSites();
  // The bytes D6 D0 are 中 in GB18030; in UTF-8, which the chapter search uses, it would be E4 B8
  // AD. The space and the & are escaped as usual.
  auto s = academicKeywordSearch(5, "中 &");
  EXPECT_EQ(AcademicSearchRequests::videoCountUrl(s, sites),
            "http://video.test/ipad/getdata.aspx?action=searchtopic&kw=%D6%D0%20%26&getcount=1");
  // The total and the hits are separate requests: the first asks with getcount=1 and no page, the
  // second with the page number and count=10, which matches pageSize(5).
  s.currPageNum = 2;
  EXPECT_EQ(AcademicSearchRequests::videoPageUrl(s, sites),
            "http://video.test/ipad/getdata.aspx?action=searchtopic&count=10&kw=%D6%D0%20%26&page=2");
  // The words are still set, but while browsing the category takes their place: cate=7 appears and
  // kw does not.
  s.browseType = academicSearchStatus::kBrowsing;
  s.catagoryID = "7";
  EXPECT_EQ(AcademicSearchRequests::videoCountUrl(s, sites),
            "http://video.test/ipad/getdata.aspx?action=searchtopic&cate=7&getcount=1");
  EXPECT_EQ(AcademicSearchRequests::pageSize(4), 50);
  EXPECT_EQ(AcademicSearchRequests::pageSize(5), 10);
  for (int64_t channel : {1, 2, 3, 6}) EXPECT_EQ(AcademicSearchRequests::pageSize(channel), 24) << channel;
}

TEST(AcademicSearchRequests, TheListEndsBelowTenHitsOrAtTheTotal) {
  // Either condition ends the list. 9 of 100 is complete because fewer than ten hits arrived, 24
  // of 24 because the total is reached, while 48 of 100, two pages of 24, leaves more to load.
  struct Case {
    size_t hits;
    int64_t total;
    bool complete;
  } cases[] = {{9, 100, true}, {24, 24, true}, {24, 100, false}, {48, 100, false}, {100, 100, true}, {0, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(AcademicSearchRequests::listComplete(c.hits, c.total), c.complete) << c.hits << " of " << c.total;
}

TEST(AcademicSearchRequests, TheSearchLogNamesTheChannelsClassAndDomain) {
  const AcademicSearchSites sites = academicTestSites();
  auto s = academicKeywordSearch(1, "a b");
  s.totalRecords = 30;
  // The log goes to the web host, and the channel's own host is only a value in it. Unescaped, the
  // formula reads (所有字段=a b), where the Chinese words mean "all fields". searchNum is the status's
  // total of 30.
  EXPECT_EQ(AcademicSearchRequests::searchLogUrl(s, sites),
            "http://web.test/api/hisfav/search/addSearch.jspx?searchDomain=book.test&classifyId=1&formula="
            "%28%E6%89%80%E6%9C%89%E5%AD%97%E6%AE%B5%3Da%20b%29&sw=a%20b&ec=utf-8&searchNum=30");
  // Journals and theses share a host, so only the class id tells them apart. The closing & in each
  // piece keeps 12 from also matching a longer number such as 120.
  struct Case {
    int64_t channel;
    const char* piece;  // "" when nothing is logged
  } cases[] = {{2, "searchDomain=jour.test&classifyId=12&"}, {3, "searchDomain=np.test&classifyId=24&"},
               {6, "searchDomain=jour.test&classifyId=16&"}, {4, ""}, {5, ""}};
  for (const Case& c : cases) {
    s.channelType = c.channel;
    const std::string url = AcademicSearchRequests::searchLogUrl(s, sites);
    // Empty pieces need their own check, since searching any string for "" succeeds at position 0
    // and would prove nothing.
    if (*c.piece == '\0') {
      EXPECT_EQ(url, "") << c.channel;
    } else {
      EXPECT_NE(url.find(c.piece), std::string::npos) << url;
    }
  }
}

TEST(AcademicSearchStatus, ResetCopiesEveryField) {
  academicSearchStatus from;
  from.channelType = 2;
  from.browseType = 1;
  from.searchType = 2;
  from.sortedType = 1;
  from.currPageNum = 4;
  from.totalRecords = 77;
  from.languageType = 1;
  from.searchWords = "w";
  from.searchField = 3;
  from.filterWords = "f";
  from.searchCondition = "&c=1";
  from.catagoryID = "9";
  academicSearchStatus to;
  to.resetWithSearchStatus(from);
  // Equal addresses cover the fields the builder reads for this status; the lines below compare
  // three fields directly.
  EXPECT_EQ(AcademicSearchRequests::getSearchUrl(to, academicTestSites()),
            AcademicSearchRequests::getSearchUrl(from, academicTestSites()));
  EXPECT_EQ(to.totalRecords, 77);
  EXPECT_EQ(to.filterWords, "f");
  EXPECT_EQ(to.catagoryID, "9");
  // These defaults matter to the cases above, which expect Pages=1 without setting a page.
  const academicSearchStatus fresh;
  EXPECT_EQ(fresh.searchType, 1);
  EXPECT_EQ(fresh.currPageNum, 1);
  EXPECT_EQ(fresh.filterField, 0);
}

// Names must match whole, so dd is not d, and the first of two equal names wins. Values come back
// still escaped (%20x) and end at a second =, so d=a=b gives "a". A name without = has no value,
// which is nullopt and not an empty string.
TEST(AcademicHitLinks, QueryValues) {
  struct Case {
    const char* url;
    const char* name;
    std::optional<std::string> value;
  } cases[] = {
      {"http://h/p?d=1&rzNumber=2", "rzNumber", "2"},
      {"http://h/p?d=1&d=2", "d", "1"},
      {"http://h/p?dd=1&d=%20x", "d", "%20x"},
      {"http://h/p?flag&d=3", "d", "3"},
      {"http://h/p?d=a=b", "d", "a"},
      {"http://h/p?flag", "flag", std::nullopt},
      {"http://h/p", "d", std::nullopt},
      {"http://h/p?x=1", "d", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AcademicHitLinks::parse_url(c.url, c.name), c.value) << c.url;
}

TEST(AcademicHitLinks, ReadingActionsAndBookLinks) {
  using R = AcademicHitLinks::ReadAction;
  struct ReadCase {
    const char* link;
    R::Kind kind;
    const char* target;
  } reads[] = {
      {"http://h/other?action=read&book://b/p?usestyle=1", R::Nothing, ""},
      {"http://h/MarrowLightActions?action=read&amp;book://b/p?fvid=1&amp;usestyle=1", R::BookLink, "book://b/p?fvid=1&usestyle=1"},
      {"http://h/marrowlightactions?action=read&readurl=http://w/t.html", R::WebPage, "http://w/t.html"},
      {"http://h/marrowlightactions?action=read&id=3", R::NotOnline, ""},
  };
  for (const ReadCase& c : reads) {
    const R action = AcademicHitLinks::protocol_read(c.link);
    EXPECT_EQ(action.kind, c.kind) << c.link;
    EXPECT_EQ(action.target, c.target) << c.link;
  }
  using B = AcademicHitLinks::BookLink;
  struct BookCase {
    const char* link;
    B::Kind kind;
    const char* address;
    const char* number;
  } books[] = {
      {"http://w/page", B::WebPage, "http://w/page", ""},
      {"ftp://w/page", B::Nothing, "", ""},
      {"book://b/path?fvid=1", B::BadLink, "", ""},
      {"x book://b/path?fvid=1&usestyle=1", B::BadLink, "", ""},
      {"book://b/path/usestyle=1", B::Nothing, "", ""},
      {"book://b/path?fvnum=7&amp;ua=A&dun=D&pagetype=6&pagenum=2&coverurl=c&loose&fvid=8&usestyle=1", B::Book,
       "http://b/path", "8"},
  };
  for (const BookCase& c : books) {
    const B parts = AcademicHitLinks::bookProtocol(c.link);
    EXPECT_EQ(parts.kind, c.kind) << c.link;
    EXPECT_EQ(parts.address, c.address) << c.link;
    EXPECT_EQ(parts.bookNumber, c.number) << c.link;
  }
  // Picks the full book link by its position, so a row inserted before it would shift this index.
  const B full = AcademicHitLinks::bookProtocol(books[5].link);
  EXPECT_EQ(full.ua, "A");
  EXPECT_EQ(full.dun, "D");
  EXPECT_EQ(full.pageType, "6");
  EXPECT_EQ(full.pageNum, "2");
  // The part after the last slash is replaced by the rule file's name; text without a slash gives
  // an empty address.
  EXPECT_EQ(AcademicHitLinks::ruleFileUrl("http://h/a/b/000001.pdg"), "http://h/a/b/InfoRule.dat");
  EXPECT_EQ(AcademicHitLinks::ruleFileUrl("nothing"), "");
}
