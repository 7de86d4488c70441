/*
 * Gives catalogue texts to VevAvovXmlPaser and checks the entries, next-page link and search
 * address read from them. Page tests mostly use readFeed, which pads the text to a chosen length,
 * runs parserXml and collects Opds_Catalog records. Catalogue tests call GetVevAvovInfor instead,
 * which yields one Opds_VevAvov and may ask an injected fetcher for a search description. The
 * current link is set before parsing, because relative addresses are resolved against it. One
 * reader is also reused across failed parses, to show that its last good page survives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/bookstore/data/VevAvovXmlPaser.h"
#include "platform/core/Strings.h"

namespace {

constexpr const char* kOpdsBase = "http://opds.test:8080/opds/root.xml";

// beforeRoot lands between the XML declaration and the root element, the place where a DOCTYPE or
// a leading comment is allowed. The body is inserted as raw markup.
std::string opdsFeed(const std::string& body, const std::string& ns = VevAvovXmlPaser::kAtomNamespace,
                     const std::string& beforeRoot = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + beforeRoot + "<feed xmlns=\"" + ns +
         "\" xmlns:dcterms=\"http://purl.org/dc/terms/\"><title>目录</title>" + body + "</feed>";
}

// The feed grown by a comment before its end to exactly `units` UTF-16 units.
std::string paddedTo(const std::string& feed, size_t units) {
  // Without a "</feed>", as in the rss text or a feed with prefixed tags, the comment goes after
  // the root element, where XML still allows one.
  const size_t found = feed.rfind("</feed>");
  const size_t at = found == std::string::npos ? feed.size() : found;
  const size_t have = Strings::utf16Length(feed) + 7;  // the comment's "<!--" and "-->"
  // units must be at least have: the difference below is unsigned and would wrap round to a huge
  // count.
  EXPECT_LE(have, units);
  // Each "x" is one byte and one UTF-16 unit, so the padding is exact even though the Chinese text
  // takes more bytes than units: "书名" is 6 bytes but 2 units.
  return feed.substr(0, at) + "<!--" + std::string(units - have, 'x') + "-->" + feed.substr(at);
}

// Carries two authors and a content element on purpose, so that tests can see which author is kept
// and whether a summary in extra displaces the content.
std::string opdsEntry(const std::string& links, const std::string& extra = "") {
  return "<entry><title>书名</title><author><name>作者甲</name></author><author><name>作者乙</name></author>"
         "<category term=\"t\">分类</category><dcterms:publisher>出版社</dcterms:publisher>"
         "<dcterms:issued>2014</dcterms:issued><content>内容</content>" +
         extra + "<updated>2014-01-01</updated>" + links + "</entry>";
}

// The values are not escaped, so a caller whose address contains "&" has to write "&amp;" itself.
std::string opdsLink(const std::string& rel, const std::string& type, const std::string& href) {
  return "<link rel=\"" + rel + "\" type=\"" + type + "\" href=\"" + href + "\"/>";
}

// Holds what the reader gave, so that a test can look at it after the reader is gone. entries and
// next are filled whatever the answer was.
struct FeedReading {
  bool answer = false;
  std::vector<std::shared_ptr<Opds_Catalog>> entries;
  std::optional<std::string> next;
};

// The default of 2000 is well above the shortest feed parserXml accepts; a padTo of 0 passes the
// text on unpadded.
FeedReading readFeed(const std::string& text, size_t padTo = 2000) {
  VevAvovXmlPaser reader;
  reader.setCurrentLink(kOpdsBase);
  reader.setXmlContent(padTo ? paddedTo(text, padTo) : text);
  FeedReading reading;
  reading.answer = reader.parserXml();
  reading.entries = reader.infoArrayOf<Opds_Catalog>();
  reading.next = reader.nextPageLink();
  return reading;
}

}  // namespace

TEST(VevAvovXmlPaser, FeedLengthAndNamespaceRepair) {
  const std::string feed = opdsFeed(opdsEntry(opdsLink("http://opds-spec.org/acquisition", "application/epub+zip", "a.epub")));
  // The same feed at two lengths puts the limit exactly: 599 units are refused and 600 are read.
  EXPECT_FALSE(readFeed(feed, 599).answer);
  EXPECT_TRUE(readFeed(feed, 600).answer);

  // Namespace names are compared letter by letter, so ".../atom" is not the Atom namespace to an
  // XML parser. The reader has to correct it before the entry can be found.
  const std::string lower = opdsFeed(opdsEntry(""), "http://www.w3.org/2005/atom");
  const auto repaired = readFeed(lower);
  EXPECT_TRUE(repaired.answer);
  ASSERT_EQ(repaired.entries.size(), 1u);
  EXPECT_EQ(repaired.entries[0]->title, "书名");

  // The comment alone is 527 characters long, so it pushes the feed's namespace past the stretch
  // in which the repair looks.
  const std::string late = opdsFeed(opdsEntry(""), "http://www.w3.org/2005/atom", "<!--" + std::string(520, 'p') + "-->");
  EXPECT_FALSE(readFeed(late).answer) << "a declaration beyond the first 510 characters is left alone";
}

TEST(VevAvovXmlPaser, ExternalEntitiesAreNeverLoaded) {
  const std::string doctype = "<!DOCTYPE feed [<!ENTITY ext SYSTEM \"file:///etc/hostname\">]>";
  // The brackets around the entity mark where loaded file content would appear.
  const auto reading = readFeed(opdsFeed(opdsEntry("", "<summary>[&ext;]</summary>"), VevAvovXmlPaser::kAtomNamespace, doctype));
  // Two results are accepted: the parser refuses the text altogether, or it reads the entry with
  // the entity replaced by nothing.
  if (reading.answer) {
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_EQ(reading.entries[0]->summary, "[]");
  }
}

TEST(VevAvovXmlPaser, EntryFields) {
  // Only the first entry has a summary; the second shows that the content is used when there is
  // none.
  const auto reading = readFeed(opdsFeed(opdsEntry("", "<summary>摘要</summary>") + opdsEntry("")));
  ASSERT_TRUE(reading.answer);
  ASSERT_EQ(reading.entries.size(), 2u);
  const Opds_Catalog& e = *reading.entries[0];
  // The first of the two authors is kept, not the last and not a joined list.
  EXPECT_EQ(e.author, "作者甲");
  EXPECT_EQ(e.category, "分类");
  EXPECT_EQ(e.publisher, "出版社");
  EXPECT_EQ(e.issueDate, "2014");
  EXPECT_EQ(e.summary, "摘要") << "the summary replaces the content";
  EXPECT_EQ(reading.entries[1]->summary, "内容");
  EXPECT_EQ(e.timestamp, "2014-01-01");
  // With no link to a book file, an entry counts as navigation.
  EXPECT_EQ(e.catalogType, Opds_Catalog::kCatalogNavigation);
}

TEST(VevAvovXmlPaser, LinksChooseBookFileCoverAndTarget) {
  const std::string acq = "http://opds-spec.org/acquisition";
  struct Case {
    const char* name;
    std::string links;
    std::string download;
    int32_t media;
  };
  // The first two cases swap the order of the links to show that EPUB wins over PDF by format, not
  // by position. The media numbers are 1 for EPUB, 2 for PDF, 3 for Mobipocket and 4 for PDZX. In
  // the last case the extension overrules the declared type: the link says EPUB, but ".PDZX" gives
  // 4.
  const std::vector<Case> cases = {
      {"EPUB then PDF", opdsLink(acq, "application/epub+zip", "/b/a.epub") + opdsLink(acq, "application/pdf", "/b/a.pdf"),
       "http://opds.test:8080/b/a.epub", 1},
      {"PDF then EPUB", opdsLink(acq, "application/pdf", "/b/a.pdf") + opdsLink(acq, "application/epub+zip", "/b/a.epub"),
       "http://opds.test:8080/b/a.epub", 1},
      {"PDF then Mobipocket", opdsLink(acq, "application/pdf", "a.pdf") + opdsLink(acq, "application/x-mobipocket-ebook", "a.mobi"),
       "http://opds.test:8080/opds/a.pdf", 2},
      {"Mobipocket alone", opdsLink(acq, "application/x-mobipocket-ebook", "http://x.test/a.mobi"), "http://x.test/a.mobi", 3},
      {"PDZX in capitals", opdsLink(acq, "application/epub+zip", "/b/BOOK.PDZX"), "http://opds.test:8080/b/BOOK.PDZX", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto reading = readFeed(opdsFeed(opdsEntry(c.links)));
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_EQ(reading.entries[0]->downloadUrl, c.download);
    EXPECT_EQ(reading.entries[0]->mediaType, c.media);
    EXPECT_EQ(reading.entries[0]->catalogType, Opds_Catalog::kCatalogBook);
  }

  // The first entry offers an image, then a thumbnail, then an alternate link that must leave
  // linkUrl empty. The second has a subsection to open and a purchase page.
  const auto covers = readFeed(opdsFeed(
      opdsEntry(opdsLink("http://opds-spec.org/image", "image/jpeg", "cover.jpg") +
                opdsLink("http://opds-spec.org/image/thumbnail", "image/jpeg", "/img/c.jpg") +
                opdsLink("alternate", "application/atom+xml", "ignored.xml")) +
      opdsEntry(opdsLink("subsection", "application/atom+xml;profile=opds-catalog", "sub/more.xml") +
                opdsLink("http://opds-spec.org/acquisition/buy", "text/html", "http://shop.test/buy"))));
  ASSERT_EQ(covers.entries.size(), 2u);
  EXPECT_EQ(covers.entries[0]->coverUrl, "http://opds.test:8080/img/c.jpg") << "the thumbnail wins";
  EXPECT_EQ(covers.entries[0]->linkUrl, "");
  const Opds_Catalog& nav = *covers.entries[1];
  EXPECT_EQ(nav.linkUrl, "http://opds.test:8080/opds/sub/more.xml");
  EXPECT_EQ(nav.userBuyUrl, "http://shop.test/buy");
  // The purchase link has the type text/html, so it leads to a web page and is no book file. That
  // is why the entry stays navigation in spite of its acquisition link.
  EXPECT_EQ(nav.linkType, Opds_Catalog::kLinkWebPage);
  EXPECT_EQ(nav.catalogType, Opds_Catalog::kCatalogNavigation);
}

TEST(VevAvovXmlPaser, RelativeAddresses) {
  VevAvovXmlPaser reader;
  reader.setCurrentLink("http://h.test/opds/root.xml");
  EXPECT_EQ(reader.getRealUrlWithHrefValue("cover.jpg"), "http://h.test/opds/cover.jpg");
  EXPECT_EQ(reader.getRealUrlWithHrefValue("/img/c.jpg"), "http://h.test/img/c.jpg");
  EXPECT_EQ(reader.getRealUrlWithHrefValue("https://o.test/x"), "https://o.test/x");
  // A base with neither path nor final slash: both forms of reference must still get exactly one
  // slash after the host.
  reader.setCurrentLink("http://h.test");
  EXPECT_EQ(reader.getRealUrlWithHrefValue("/img/c.jpg"), "http://h.test/img/c.jpg");
  EXPECT_EQ(reader.getRealUrlWithHrefValue("c.jpg"), "http://h.test/c.jpg") << "no folder: the whole address is the base";
  // The only dot belongs to the folder "a.b", not to the last part, so there is no extension to
  // judge by and the answer falls back to 1, the number for EPUB.
  EXPECT_EQ(VevAvovXmlPaser::checkBookType("a.b/book"), 1);
  EXPECT_EQ(VevAvovXmlPaser::checkBookType("noextension"), 1);
}

TEST(VevAvovXmlPaser, NextPageAndFailuresKeepThePreviousPage) {
  VevAvovXmlPaser reader;
  reader.setCurrentLink(kOpdsBase);
  // The second link writes its rel as "NEXT", so this also shows that the rel is matched in any
  // case.
  reader.setXmlContent(paddedTo(opdsFeed(opdsLink("next", "application/atom+xml", "page2.xml") +
                                         opdsLink("NEXT", "application/atom+xml", "/opds/page3.xml") + opdsEntry("")),
                                900));
  ASSERT_TRUE(reader.parserXml());
  EXPECT_EQ(reader.nextPageLink(), "http://opds.test:8080/opds/page3.xml") << "the last next link wins";

  // Entity a has 20 characters and each later one repeats the one before it ten times, so h stands
  // for 200,000,000 characters. The summary uses it four times, 800,000,000 in all, from a text of
  // only 2,000 units.
  const std::string entity = "<!DOCTYPE feed [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                             "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
                             "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>";
  const std::string bomb = paddedTo(opdsFeed(opdsEntry("", "<summary>&h;&h;&h;&h;</summary>"), VevAvovXmlPaser::kAtomNamespace, entity), 2000);
  const std::string good = paddedTo(opdsFeed(opdsEntry("")), 900);
  // Each text is long enough to pass the length check, so it is refused for its own reason. The
  // truncated one is cut inside the padding comment: its entry is complete, but the root is never
  // closed. The bytes FF and FE never occur in UTF-8.
  const std::vector<std::pair<const char*, std::string>> broken = {
      {"truncated", paddedTo(opdsFeed(opdsEntry("")), 2000).substr(0, 1500)},
      {"no entry", paddedTo(opdsFeed(""), 900)},
      {"not UTF-8", good + std::string("\xff\xfe", 2)},
      {"not a feed", paddedTo("<rss><channel><item/></channel></rss>", 900)},
      {"entity bomb", bomb},
  };
  for (const auto& [name, text] : broken) {
    SCOPED_TRACE(name);
    // The reader is the one that read the good page above, so the single entry and the next link
    // checked here are left from that page.
    reader.setXmlContent(text);
    EXPECT_FALSE(reader.parserXml());
    EXPECT_EQ(reader.infoArrayOf<Opds_Catalog>().size(), 1u) << "the previous page stays";
    EXPECT_TRUE(reader.nextPageLink());
  }
  // The other way of reading has to refuse the oversized expansion too.
  reader.setXmlContent(bomb);
  EXPECT_FALSE(reader.GetVevAvovInfor());
}

TEST(VevAvovXmlPaser, CatalogueDescriptionAndSearchAddress) {
  // Shared by all calls of describe below, so it tells whether a description was fetched and from
  // which address.
  std::vector<std::string> fetched;
  const std::string description =
      "<?xml version=\"1.0\"?><OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\">"
      "<Url type=\"text/html\" template=\"/web?query={searchTerms}\"/>"
      "<Url type=\"application/atom+xml\" template=\"/opds/search.xml?query={searchTerms}&amp;page={startPage}\"/>"
      "</OpenSearchDescription>";
  // Runs a new reader over a small catalogue with the given links. The text is not padded and
  // stays below 600 units, so the length limit of parserXml does not apply to GetVevAvovInfor.
  auto describe = [&](const std::string& links) {
    VevAvovXmlPaser reader;
    reader.setCurrentLink(kOpdsBase);
    reader.setFetcher([&](const std::string& address) -> std::optional<std::vector<uint8_t>> {
      fetched.push_back(address);
      return std::vector<uint8_t>(description.begin(), description.end());
    });
    reader.setXmlContent("<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>青川书目</title>"
                         "<subtitle>开放目录</subtitle>" + links + "<entry><title>x</title></entry></feed>");
    EXPECT_TRUE(reader.GetVevAvovInfor());
    const auto catalogues = reader.infoArrayOf<Opds_VevAvov>();
    EXPECT_EQ(catalogues.size(), 1u);
    // EXPECT does not stop the function, so an empty list has to be handled here. ASSERT cannot be
    // used, because it returns without a value and the lambda must give one.
    return catalogues.empty() ? Opds_VevAvov() : *catalogues.front();
  };

  const std::string descLink = opdsLink("search", "application/opensearchdescription+xml", "/opds/desc.xml");
  Opds_VevAvov catalogue = describe(descLink + opdsLink("search", "application/atom+xml", "s.xml?Query={searchTerms}&amp;x=1"));
  EXPECT_EQ(catalogue.title, "青川书目");
  EXPECT_EQ(catalogue.subTitle, "开放目录");
  EXPECT_EQ(catalogue.linkUrl, kOpdsBase);
  // "Query=" is found in any case and everything after it is dropped, here "{searchTerms}&x=1", so
  // the search words can simply be appended.
  EXPECT_EQ(catalogue.searchUrl, "http://opds.test:8080/opds/s.xml?Query=");
  EXPECT_TRUE(fetched.empty()) << "the Atom search link wins; no description is fetched";

  // An Atom link with neither "query=" nor a search-terms parameter ends the walk.
  catalogue = describe(descLink + opdsLink("search", "application/atom+xml", "s.xml?q=") +
                       opdsLink("search", "application/atom+xml", "t.xml?query="));
  // "s.xml?q=" stops the search among the Atom links, so "t.xml?query=" is not used although it
  // would fit. The reader then falls back to the description and fetches it once, from the
  // resolved address.
  EXPECT_EQ(fetched, (std::vector<std::string>{"http://opds.test:8080/opds/desc.xml"}));
  // The description lists a text/html template first; the Atom one has to be chosen.
  EXPECT_EQ(catalogue.searchUrl, "http://opds.test:8080/opds/search.xml?query=") << "the prefix ends at query=";

  // Drops the address recorded by the call before, so that the check below speaks only of this
  // catalogue.
  fetched.clear();
  catalogue = describe(opdsLink("alternate", "text/html", "/web"));
  EXPECT_EQ(catalogue.searchUrl, "");
  EXPECT_TRUE(fetched.empty());
}

// What standard servers write, which the plain rules above would read wrongly.

TEST(VevAvovXmlPaser, ReferencesResolveAsRfc3986SaysWithXmlBase) {
  struct Case {
    const char* base;
    const char* href;
    const char* expected;
  };
  // A reference with only a query keeps the path of the base, one starting with "//" keeps only
  // its scheme, and one starting with "/" keeps scheme, host and port. Dot segments are worked
  // off, so "../b/c.xml" from "/opds/a/" gives "/opds/b/c.xml".
  for (const Case& c : std::vector<Case>{
           {"http://h.test/opds?id=1", "?id=5", "http://h.test/opds?id=5"},
           {"http://h.test/opds/root.xml", "//img.test/x.png", "http://img.test/x.png"},
           {"https://h.test/opds/root.xml", "//img.test/x.png", "https://img.test/x.png"},
           {"http://h.test/opds/a/root.xml", "../b/c.xml", "http://h.test/opds/b/c.xml"},
           {"http://h.test/opds/root.xml", "./c.xml", "http://h.test/opds/c.xml"},
           {"http://h.test:8080/opds/root.xml", "/get/1", "http://h.test:8080/get/1"},
           {"http://h.test/opds/root.xml", "http://o.test/x", "http://o.test/x"},
       }) {
    SCOPED_TRACE(c.href);
    EXPECT_EQ(VevAvovXmlPaser::resolveReference(c.base, c.href), c.expected);
  }

  // xml:base on the feed and on the entry, each resolved against the one above.
  const std::string feed =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\" "
      "xml:base=\"http://files.test/lib/\"><title>目录</title>"
      "<link rel=\"next\" type=\"application/atom+xml\" href=\"page2.xml\"/>"
      "<entry xml:base=\"books/\"><title>书</title>" +
      opdsLink("http://opds-spec.org/acquisition", "application/epub+zip", "a.epub") +
      opdsLink("http://opds-spec.org/image/thumbnail", "image/png", "//img.test/x.png") + "</entry></feed>";
  const auto reading = readFeed(feed);
  ASSERT_TRUE(reading.answer);
  ASSERT_EQ(reading.entries.size(), 1u);
  EXPECT_EQ(reading.entries[0]->downloadUrl, "http://files.test/lib/books/a.epub");
  EXPECT_EQ(reading.entries[0]->coverUrl, "http://img.test/x.png");
  // The next link stands outside the entry, so only the base of the feed applies and "books/" does
  // not appear.
  EXPECT_EQ(reading.next, "http://files.test/lib/page2.xml");
}

TEST(VevAvovXmlPaser, AcquisitionsPreferWhatTheShelfOpensThenOpenAccessThenTheFullBook) {
  const std::string acq = "http://opds-spec.org/acquisition";
  struct Case {
    const char* name;
    std::string links;
    std::string download;
    int32_t media;
  };
  // The cases set one preference against another. Open access beats format, so a free PDF wins
  // over an EPUB for sale; a plain acquisition counts as free beside a buy link. A sample loses to
  // the full book whether it stands before or after it. A buy link is still taken when it is the
  // only one and names a book format.
  const std::vector<Case> cases = {
      {"Mobipocket before PDF", opdsLink(acq, "application/x-mobipocket-ebook", "/b/a.mobi") +
                                    opdsLink(acq, "application/pdf", "/b/a.pdf"),
       "http://opds.test:8080/b/a.pdf", 2},
      {"bought EPUB before open PDF", opdsLink(acq + "/buy", "application/epub+zip", "/buy/a.epub") +
                                          opdsLink(acq + "/open-access", "application/pdf", "/free/a.pdf"),
       "http://opds.test:8080/free/a.pdf", 2},
      {"open access after buy, same format", opdsLink(acq + "/buy", "application/epub+zip", "/buy/a.epub") +
                                                 opdsLink(acq, "application/epub+zip", "/free/a.epub"),
       "http://opds.test:8080/free/a.epub", 1},
      {"sample before the full book", opdsLink(acq + "/sample", "application/epub+zip", "/s/a.epub") +
                                          opdsLink(acq, "application/epub+zip", "/full/a.epub") +
                                          opdsLink(acq + "/sample", "application/epub+zip", "/s/b.epub"),
       "http://opds.test:8080/full/a.epub", 1},
      {"a priced book alone is still the book", opdsLink(acq + "/buy", "application/epub+zip", "/buy/a.epub"),
       "http://opds.test:8080/buy/a.epub", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto reading = readFeed(opdsFeed(opdsEntry(c.links)));
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_EQ(reading.entries[0]->downloadUrl, c.download);
    EXPECT_EQ(reading.entries[0]->mediaType, c.media);
  }
}

TEST(VevAvovXmlPaser, PrefixedEncodedAndMarkedUpFeeds) {
  // A feed that binds the Atom namespace to the prefix atom.
  const std::string prefixed =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atom:feed xmlns:atom=\"http://www.w3.org/2005/Atom\">"
      "<atom:id>urn:x</atom:id><atom:title>目录</atom:title><atom:entry><atom:id>urn:1</atom:id>"
      "<atom:title>书名</atom:title><atom:link rel=\"http://opds-spec.org/acquisition\" "
      "type=\"application/epub+zip\" href=\"a.epub\"/></atom:entry></atom:feed>";
  // Elements must be recognised by namespace and local name, since no tag here is spelled plainly
  // "feed" or "entry".
  const auto atom = readFeed(prefixed);
  ASSERT_TRUE(atom.answer);
  ASSERT_EQ(atom.entries.size(), 1u);
  EXPECT_EQ(atom.entries[0]->title, "书名");
  EXPECT_EQ(atom.entries[0]->downloadUrl, "http://opds.test:8080/opds/a.epub");

  // ISO-8859-1 with its declaration: "Café" and "Müller" as single bytes.
  std::string latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\">"
                      "<title>Katalog</title><entry><title>Caf\xe9</title><author><name>M\xfcller</name></author>"
                      "</entry></feed>";
  const auto latinReading = readFeed(latin);
  ASSERT_TRUE(latinReading.answer);
  ASSERT_EQ(latinReading.entries.size(), 1u);
  // The single byte E9 must come out as the two UTF-8 bytes of "é", which means the declared
  // encoding was honoured.
  EXPECT_EQ(latinReading.entries[0]->title, "Café");
  EXPECT_EQ(latinReading.entries[0]->author, "Müller");

  // Text constructs of type html, and categories with attributes only.
  const std::string marked = opdsFeed(
      "<entry><title type=\"html\">A &amp;lt; B</title><summary type=\"html\">&lt;p&gt;第一段 &amp;amp; "
      "&lt;b&gt;粗&lt;/b&gt;&lt;/p&gt;</summary><category term=\"fiction\" label=\"小说\"/></entry>"
      "<entry><title>二</title><summary type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\"><p>段</p></div>"
      "</summary><category term=\"poetry\"/></entry>"
      "<entry><title>三</title><summary type=\"text\">&lt;p&gt; stays</summary><category term=\"x\">文字</category></entry>");
  const auto reading = readFeed(marked);
  ASSERT_TRUE(reading.answer);
  ASSERT_EQ(reading.entries.size(), 3u);
  // Type html is decoded twice: XML turns "&amp;lt;" into "&lt;", and reading that as HTML gives
  // "<".
  EXPECT_EQ(reading.entries[0]->title, "A < B");
  // After the XML step this is "<p>第一段 &amp; <b>粗</b></p>"; the HTML step then removes the tags
  // and resolves the remaining entity.
  EXPECT_EQ(reading.entries[0]->summary, "第一段 & 粗");
  EXPECT_EQ(reading.entries[0]->category, "小说") << "the label";
  EXPECT_EQ(reading.entries[1]->summary, "段");
  EXPECT_EQ(reading.entries[1]->category, "poetry") << "the term";
  // Type text stops after the XML step, so the "<p>" is part of the words and must not be stripped
  // as a tag.
  EXPECT_EQ(reading.entries[2]->summary, "<p> stays") << "plain text is text";
  EXPECT_EQ(reading.entries[2]->category, "文字") << "text content first";
}

TEST(VevAvovXmlPaser, SearchTemplatesWithoutQueryTakeTheWords) {
  const std::string pathTemplate =
      "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>calibre</title>" +
      opdsLink("search", "application/atom+xml", "/opds/search/{searchTerms}?library_id=lib") +
      "<entry><title>x</title></entry></feed>";
  VevAvovXmlPaser reader;
  reader.setCurrentLink("http://127.0.0.1:8080/opds");
  reader.setXmlContent(pathTemplate);
  ASSERT_TRUE(reader.GetVevAvovInfor());
  const std::string searchUrl = reader.infoArrayOf<Opds_VevAvov>().front()->searchUrl;
  // With no "query=" to cut at, the whole template is kept, including its placeholder and the
  // query behind it. Resolving the address must leave the braces unescaped.
  EXPECT_EQ(searchUrl, "http://127.0.0.1:8080/opds/search/{searchTerms}?library_id=lib");
  // The words are percent-coded as UTF-8 and put in place of the placeholder; the space becomes
  // "%20", not "+", as it stands in the path.
  EXPECT_EQ(VevAvovXmlPaser::searchAddress(searchUrl, "三 体"),
            "http://127.0.0.1:8080/opds/search/%E4%B8%89%20%E4%BD%93?library_id=lib");

  // From a description: "s?q={searchTerms}" relative, with an optional page.
  const std::string description =
      "<?xml version=\"1.0\"?><OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\">"
      "<Url type=\"application/atom+xml\" template=\"s?q={searchTerms}&amp;p={startPage?}&amp;n={count?}\"/>"
      "</OpenSearchDescription>";
  VevAvovXmlPaser described;
  described.setCurrentLink("http://h.test/opds/root.xml");
  // Ignores the address it is asked for, since this test looks only at what is made of the
  // template.
  described.setFetcher([&](const std::string&) -> std::optional<std::vector<uint8_t>> {
    return std::vector<uint8_t>(description.begin(), description.end());
  });
  described.setXmlContent("<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>t</title>" +
                          opdsLink("search", "application/opensearchdescription+xml", "desc.xml") +
                          "<entry><title>x</title></entry></feed>");
  ASSERT_TRUE(described.GetVevAvovInfor());
  const std::string template2 = described.infoArrayOf<Opds_VevAvov>().front()->searchUrl;
  EXPECT_EQ(template2, "http://h.test/opds/s?q={searchTerms}&p={startPage?}&n={count?}");
  // The "&" in the words becomes "%26" so that it cannot start a new parameter. The optional start
  // page is filled with 1, and the optional count is left empty.
  EXPECT_EQ(VevAvovXmlPaser::searchAddress(template2, "a&b"), "http://h.test/opds/s?q=a%26b&p=1&n=");

  // The query= form keeps its prefix and the appended words.
  EXPECT_EQ(VevAvovXmlPaser::searchAddress("http://h.test/s.xml?query=", "三"), "http://h.test/s.xml?query=%E4%B8%89");
}
