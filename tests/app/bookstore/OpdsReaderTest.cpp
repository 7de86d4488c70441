/*
 * Runs the catalogue feed reader on XML built in memory. Small builders assemble the text, one of
 * them pads it to a chosen length, and readFeed takes it through the reader's sequence: base
 * address, content, parse, then entries and next link. Tests about what a reader keeps between
 * pages, or about the catalogue itself, drive a reader directly. Length matters, because parserXml
 * refuses short feeds while GetVevAvovInfor takes them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/bookstore/VevAvovXmlPaser.h"
#include "platform/core/Strings.h"

namespace {

constexpr const char* kOpdsBase = "http://opds.test:8080/opds/root.xml";

std::string opdsFeed(const std::string& body, const std::string& ns = VevAvovXmlPaser::kAtomNamespace,
                     const std::string& beforeRoot = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + beforeRoot + "<feed xmlns=\"" + ns +
         "\" xmlns:dcterms=\"http://purl.org/dc/terms/\"><title>目录</title>" + body + "</feed>";
}

// The feed grown by a comment before its end to exactly `units` UTF-16 units.
std::string paddedTo(const std::string& feed, size_t units) {
  const size_t found = feed.rfind("</feed>");
  const size_t at = found == std::string::npos ? feed.size() : found;
  const size_t have = Strings::utf16Length(feed) + 7;  // the comment's "<!--" and "-->"
  EXPECT_LE(have, units);
  // The filler is ASCII, so each x is one UTF-16 unit. A feed of 500 units gives have = 507, and
  // padding to 600 adds 93: 500 + 7 + 93 = 600. The feed must be at least 7 units shorter than the
  // target, since the subtraction is unsigned.
  return feed.substr(0, at) + "<!--" + std::string(units - have, 'x') + "-->" + feed.substr(at);
}

std::string opdsEntry(const std::string& links, const std::string& extra = "") {
  return "<entry><title>书名</title><author><name>作者甲</name></author><author><name>作者乙</name></author>"
         "<category term=\"t\">分类</category><dcterms:publisher>出版社</dcterms:publisher>"
         "<dcterms:issued>2014</dcterms:issued><content>内容</content>" +
         extra + "<updated>2014-01-01</updated>" + links + "</entry>";
}

std::string opdsLink(const std::string& rel, const std::string& type, const std::string& href) {
  return "<link rel=\"" + rel + "\" type=\"" + type + "\" href=\"" + href + "\"/>";
}

struct FeedReading {
  bool answer = false;
  std::vector<std::shared_ptr<Opds_Catalog>> entries;
  std::optional<std::string> next;
};

// The default of 2000 units clears the reader's minimum length, so a false answer has another
// cause than shortness. A padTo of 0 passes the text unpadded.
FeedReading readFeed(const std::string& text, size_t padTo = 2000) {
  VevAvovXmlPaser reader;
  reader.setCurrentLink(kOpdsBase);
  reader.setXmlContent(padTo ? paddedTo(text, padTo) : text);
  FeedReading reading;
  // Parsing comes before the two reads below, which return what the last successful parse left.
  reading.answer = reader.parserXml();
  reading.entries = reader.infoArrayOf<Opds_Catalog>();
  reading.next = reader.nextPageLink();
  return reading;
}

}  // namespace

// The same feed is refused at 599 UTF-16 units and accepted at 600. The unit matters: each Chinese
// character in these feeds takes three bytes in UTF-8 but counts once.
TEST(VevAvovXmlPaser, FeedLengthAndNamespaceRepair) {
  const std::string feed = opdsFeed(opdsEntry(opdsLink("http://opds-spec.org/acquisition", "application/epub+zip", "a.epub")));
  EXPECT_FALSE(readFeed(feed, 599).answer);
  EXPECT_TRUE(readFeed(feed, 600).answer);

  // XML compares namespace names exactly, so "atom" with a small a is not the Atom namespace.
  // Unless the reader repairs it, the entry is not recognised.
  const std::string lower = opdsFeed(opdsEntry(""), "http://www.w3.org/2005/atom");
  const auto repaired = readFeed(lower);
  EXPECT_TRUE(repaired.answer);
  ASSERT_EQ(repaired.entries.size(), 1u);
  EXPECT_EQ(repaired.entries[0]->title, "书名");

  // The XML declaration with its newline takes 39 characters and the comment 527, so the root
  // element starts 566 characters in, past the range searched for the namespace.
  const std::string late = opdsFeed(opdsEntry(""), "http://www.w3.org/2005/atom", "<!--" + std::string(520, 'p') + "-->");
  EXPECT_FALSE(readFeed(late).answer) << "a declaration beyond the first 510 characters is left alone";
}

// The entity points at a local file. Two outcomes pass: the reader refuses the document, or it
// accepts it and the entity expands to nothing.
TEST(VevAvovXmlPaser, ExternalEntitiesAreNeverLoaded) {
  const std::string doctype = "<!DOCTYPE feed [<!ENTITY ext SYSTEM \"file:///etc/hostname\">]>";
  const auto reading = readFeed(opdsFeed(opdsEntry("", "<summary>[&ext;]</summary>"), VevAvovXmlPaser::kAtomNamespace, doctype));
  if (reading.answer) {
    ASSERT_EQ(reading.entries.size(), 1u);
    // The brackets prove that the summary itself was read; any file text would show between them.
    EXPECT_EQ(reading.entries[0]->summary, "[]");
  }
}

TEST(VevAvovXmlPaser, EntryFields) {
  const auto reading = readFeed(opdsFeed(opdsEntry("", "<summary>摘要</summary>") + opdsEntry("")));
  ASSERT_TRUE(reading.answer);
  ASSERT_EQ(reading.entries.size(), 2u);
  const Opds_Catalog& e = *reading.entries[0];
  EXPECT_EQ(e.author, "作者甲");
  EXPECT_EQ(e.category, "分类");
  EXPECT_EQ(e.publisher, "出版社");
  EXPECT_EQ(e.issueDate, "2014");
  EXPECT_EQ(e.summary, "摘要") << "the summary replaces the content";
  EXPECT_EQ(reading.entries[1]->summary, "内容");
  EXPECT_EQ(e.timestamp, "2014-01-01");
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
  // An EPUB is chosen whether it comes before or after a PDF, and a Mobipocket file listed after a
  // PDF does not displace it. The media numbers are 1 for EPUB, 2 for PDF, 3 for Mobipocket and 4
  // for PDZX. The last case declares EPUB, yet the ending of its href decides, even in capitals.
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

  // In the first entry the thumbnail gives the cover although it is listed second, and the
  // alternate link leaves linkUrl empty. In the second, the subsection link becomes linkUrl, while
  // the text/html purchase page fills userBuyUrl and linkType without turning the entry into a
  // book.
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
  EXPECT_EQ(nav.linkType, Opds_Catalog::kLinkWebPage);
  EXPECT_EQ(nav.catalogType, Opds_Catalog::kCatalogNavigation);
}

// Results depend on the address set last. A bare name replaces what follows the last slash of the
// path, a leading slash starts again at the host, and a full address passes unchanged.
TEST(VevAvovXmlPaser, RelativeAddresses) {
  VevAvovXmlPaser reader;
  reader.setCurrentLink("http://h.test/opds/root.xml");
  EXPECT_EQ(reader.getRealUrlWithHrefValue("cover.jpg"), "http://h.test/opds/cover.jpg");
  EXPECT_EQ(reader.getRealUrlWithHrefValue("/img/c.jpg"), "http://h.test/img/c.jpg");
  EXPECT_EQ(reader.getRealUrlWithHrefValue("https://o.test/x"), "https://o.test/x");
  reader.setCurrentLink("http://h.test");
  EXPECT_EQ(reader.getRealUrlWithHrefValue("/img/c.jpg"), "http://h.test/img/c.jpg");
  EXPECT_EQ(reader.getRealUrlWithHrefValue("c.jpg"), "http://h.test/c.jpg") << "no folder: the whole address is the base";
  // The dot belongs to the folder, so the file name has no extension and gets 1, the same default
  // as a name without a dot.
  EXPECT_EQ(VevAvovXmlPaser::checkBookType("a.b/book"), 1);
  EXPECT_EQ(VevAvovXmlPaser::checkBookType("noextension"), 1);
}

TEST(VevAvovXmlPaser, NextPageAndFailuresKeepThePreviousPage) {
  VevAvovXmlPaser reader;
  reader.setCurrentLink(kOpdsBase);
  // The rel value is matched without regard to case, so NEXT counts too and, being last, replaces
  // page2.xml.
  reader.setXmlContent(paddedTo(opdsFeed(opdsLink("next", "application/atom+xml", "page2.xml") +
                                         opdsLink("NEXT", "application/atom+xml", "/opds/page3.xml") + opdsEntry("")),
                                900));
  ASSERT_TRUE(reader.parserXml());
  EXPECT_EQ(reader.nextPageLink(), "http://opds.test:8080/opds/page3.xml") << "the last next link wins";

  // Each entity repeats the one before it ten times: a has 20 characters, b 200, c 2000, and so on
  // up to h with 200 million. The summary names h four times, so 2000 units of source would expand
  // to 800 million characters.
  const std::string entity = "<!DOCTYPE feed [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                             "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
                             "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>";
  const std::string bomb = paddedTo(opdsFeed(opdsEntry("", "<summary>&h;&h;&h;&h;</summary>"), VevAvovXmlPaser::kAtomNamespace, entity), 2000);
  const std::string good = paddedTo(opdsFeed(opdsEntry("")), 900);
  // These texts all stay above 600 units, so none fails for its length. The truncated one is cut
  // at byte 1500, inside the filler comment, and never closes its root. The one that is not UTF-8
  // is a good feed followed by two bytes the encoding does not permit. A well-formed feed without
  // entries fails as well.
  const std::vector<std::pair<const char*, std::string>> broken = {
      {"truncated", paddedTo(opdsFeed(opdsEntry("")), 2000).substr(0, 1500)},
      {"no entry", paddedTo(opdsFeed(""), 900)},
      {"not UTF-8", good + std::string("\xff\xfe", 2)},
      {"not a feed", paddedTo("<rss><channel><item/></channel></rss>", 900)},
      {"entity bomb", bomb},
  };
  for (const auto& [name, text] : broken) {
    SCOPED_TRACE(name);
    reader.setXmlContent(text);
    EXPECT_FALSE(reader.parserXml());
    EXPECT_EQ(reader.infoArrayOf<Opds_Catalog>().size(), 1u) << "the previous page stays";
    EXPECT_TRUE(reader.nextPageLink());
  }
  reader.setXmlContent(bomb);
  EXPECT_FALSE(reader.GetVevAvovInfor());
}

// GetVevAvovInfor reads the catalogue's own title, subtitle and search address. These feeds are
// unpadded and can be far below 600 units, so the length floor of parserXml does not apply here.
TEST(VevAvovXmlPaser, CatalogueDescriptionAndSearchAddress) {
  std::vector<std::string> fetched;
  const std::string description =
      "<?xml version=\"1.0\"?><OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\">"
      "<Url type=\"text/html\" template=\"/web?query={searchTerms}\"/>"
      "<Url type=\"application/atom+xml\" template=\"/opds/search.xml?query={searchTerms}&amp;page={startPage}\"/>"
      "</OpenSearchDescription>";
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
    return catalogues.empty() ? Opds_VevAvov() : *catalogues.front();
  };

  const std::string descLink = opdsLink("search", "application/opensearchdescription+xml", "/opds/desc.xml");
  // The address is cut right after the query parameter's equals sign, so the placeholder and x=1
  // go and a search word can be appended. The name matches in either letter case.
  Opds_VevAvov catalogue = describe(descLink + opdsLink("search", "application/atom+xml", "s.xml?Query={searchTerms}&amp;x=1"));
  EXPECT_EQ(catalogue.title, "青川书目");
  EXPECT_EQ(catalogue.subTitle, "开放目录");
  EXPECT_EQ(catalogue.linkUrl, kOpdsBase);
  EXPECT_EQ(catalogue.searchUrl, "http://opds.test:8080/opds/s.xml?Query=");
  EXPECT_TRUE(fetched.empty()) << "the Atom search link wins; no description is fetched";

  // Neither Atom link will do: the first calls its parameter q, the second has no searchTerms
  // placeholder. The reader then fetches the description, once, and takes its Atom template rather
  // than the text/html one listed before it.
  catalogue = describe(descLink + opdsLink("search", "application/atom+xml", "s.xml?q={searchTerms}") +
                       opdsLink("search", "application/atom+xml", "t.xml?query="));
  EXPECT_EQ(fetched, (std::vector<std::string>{"http://opds.test:8080/opds/desc.xml"}));
  EXPECT_EQ(catalogue.searchUrl, "http://opds.test:8080/opds/search.xml?query=") << "the prefix ends at query=";

  fetched.clear();
  catalogue = describe(opdsLink("alternate", "text/html", "/web"));
  EXPECT_EQ(catalogue.searchUrl, "");
  EXPECT_TRUE(fetched.empty());
}
