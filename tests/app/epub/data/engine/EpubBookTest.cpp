/*
 * Zips small EPUB packages into a scratch folder, opens them with CZEpubReader and checks the book
 * that results: metadata, spine, cover, chapter list, document records, anchors and styles. A test
 * builds entries from the epub_test_books helpers, writes them with the fixture's write, then
 * calls OpenFile and, where records matter, ReadFileByFilePath. OpenFile has to come first, or
 * SetEpubOpp for a reader that borrows another reader's archive. The records, anchors and style
 * rules belong to the reader's CBook, so several tests depend on the order in which documents are
 * read.
 */
#include "app/epub/data/engine/CXMLParser.h"
#include "app/epub/data/engine/CZEpubReader.h"
#include "app/epub/data/engine/EpubArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ZipWriter.h"
#include "tests/app/epub/data/engine/EpubTestBooks.h"

namespace {

namespace books = epub_test_books;

// GoogleTest makes a new fixture for each test, so a test has a folder of its own and can reuse
// archive names without meeting another test's files. Readers are locals of the test body and are
// gone before the folder is removed.
class EpubBook : public ::testing::Test {
 protected:
  // Returns the path so that the call can stand inside OpenFile(...). The check is an EXPECT
  // because an ASSERT needs a function returning void; after a failed write the test goes on and
  // OpenFile fails as well. Loops pass the same name again and count on the new archive replacing
  // the old one.
  std::string write(const std::string& name, const books::Entries& entries) {
    const std::string path = m_folder.file(name);
    EXPECT_TRUE(books::writeArchive(path, entries));
    return path;
  }

  // A book of one chapter with the given package and navigation documents.
  books::Entries withDocuments(const std::string& opf, const std::string& ncx) {
    // The chapter is stored under OEBPS/Text, which matches the href Text/ch1.xhtml that
    // packageWith gives, since hrefs count from the package's folder.
    books::Entries entries = {{"META-INF/container.xml", books::container("OEBPS/content.opf")},
                              {"OEBPS/content.opf", opf},
                              {"OEBPS/Text/ch1.xhtml", books::xhtml("<p>x</p>")}};
    // With an empty ncx the package may still list toc.ncx while the archive has no such entry.
    // OpenFile accepts that with 0 and no chapters, so tests about covers or styles pass "" here.
    if (!ncx.empty()) entries.emplace_back("OEBPS/toc.ncx", ncx);
    return entries;
  }

  // The navigation item's id has to be "ncx", because books::package writes a spine with
  // toc="ncx". Extra items come after the two fixed ones, so among ids containing "cover" their
  // own order decides which is last.
  std::string packageWith(const std::string& metadata, const std::string& extraItems = "") {
    return books::package(metadata,
                          books::item("ncx", "toc.ncx", "application/x-dtbncx+xml") +
                              books::item("ch1", "Text/ch1.xhtml", "application/xhtml+xml") + extraItems,
                          {"ch1"});
  }

  books::ScratchFolder m_folder;
};

// Makes a title printable for comparison. A null pointer gives "(none)", which tells a missing
// field from an empty one, and a code point from 0x80 up becomes '?', so U"été" would give "?t?".
// Exact comparison therefore works for ASCII text alone.
std::string utf8(const std::u32string* text) {
  std::string out;
  if (text == nullptr) return "(none)";
  for (const char32_t c : *text) out += c < 0x80 ? char(c) : '?';
  return out;
}

// Follows the sample book from container to package to navigation document and checks what each
// leaves in the CBook. The file name ends in .zip, and the reader still takes it for an EPUB, not
// a text.
TEST_F(EpubBook, OpensThePackage) {
  CZEpubReader reader;
  ASSERT_EQ(reader.OpenFile(write("book.epub.zip", books::sampleBook())), 0);
  EXPECT_EQ(reader.IsTxt(), 0);
  EXPECT_TRUE(reader.OwnsArchive());
  EXPECT_EQ(reader.GetPackagePath(), "OEBPS/content.opf");
  EXPECT_EQ(reader.GetNcxPath(), "OEBPS/toc.ncx");
  CBook& book = *reader.GetBook();
  EXPECT_FALSE(book.IsTxt());
  EXPECT_EQ(utf8(book.bookInfo.GetTitle()), "Sample");
  EXPECT_EQ(utf8(book.bookInfo.GetCreator()), "Writer");
  EXPECT_EQ(utf8(book.bookInfo.GetPublisher()), "(none)");
  EXPECT_EQ(book.bookInfo.GetEncoding(), CBookInfo::kEncodingUtf8);
  // An unknown idref is skipped; manifest references are URLs.
  EXPECT_EQ(book.spine.GetVSpine(), (std::vector<std::string>{"OEBPS/Text/ch1.xhtml", "OEBPS/Text/ch 2.xhtml"}));
  EXPECT_EQ(book.GetCoverFile(), "OEBPS/Images/cover.jpg");

  // Inner entries come first; the levels follow the nesting.
  const CBookChapter& chapters = book.chapters;
  // navPoint 3 lies in 2, which lies in 1, and an entry is added when its navPoint ends: 3, 2, 1,
  // then 4. GetReferences runs parallel to this list, while GetMapOrderChapter is looked up by
  // order.
  EXPECT_EQ(chapters.GetOrders(), (std::vector<int>{3, 2, 1, 4}));
  EXPECT_EQ(chapters.GetReferences(),
            (std::vector<std::string>{"OEBPS/Text/ch1.xhtml#p3", "OEBPS/Text/ch1.xhtml#a", "OEBPS/Text/ch1.xhtml",
                                      "OEBPS/Text/ch 2.xhtml"}));
  EXPECT_EQ(chapters.GetMapOrderChapter().find(1)->second.level, 1);
  EXPECT_EQ(chapters.GetMapOrderChapter().find(2)->second.level, 2);
  EXPECT_EQ(chapters.GetMapOrderChapter().find(3)->second.level, 3);
  EXPECT_EQ(chapters.GetMapOrderChapter().find(3)->second.title, U"One.A.i");
}

// OpenFile's result names the stage that failed: -1 for the archive, -2 for the container, -3 for
// the package and -4 for the navigation document. A navigation document that is absent or not
// listed is no failure; the book just has no chapters.
TEST_F(EpubBook, OpeningFailures) {
  // A valid package and a valid navigation document, so that a case breaks one stage and the
  // result can be traced to it.
  const std::string opf = packageWith("<dc:title>T</dc:title>");
  const std::string ncx = books::ncx("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                     books::navPoint(1, "One", "Text/ch1.xhtml"));
  struct Case {
    const char* name;
    books::Entries entries;
    int result;
    size_t chapters;
  };
  // The unparsable inputs are elements left open. In the case without a navigation item, toc.ncx
  // is in the archive but the manifest doesn't list it, and zero chapters shows that the reader
  // goes by the manifest, not by the file name.
  const Case cases[] = {
      {"no container", {{"OEBPS/content.opf", opf}}, -2, 0},
      {"an unparsable container", {{"META-INF/container.xml", "<container><rootfiles>"}}, -2, 0},
      {"a rootfile without full-path",
       {{"META-INF/container.xml",
         "<container><rootfiles><rootfile media-type=\"application/oebps-package+xml\"/></rootfiles></container>"},
        {"OEBPS/content.opf", opf}},
       -2, 0},
      {"a missing package", {{"META-INF/container.xml", books::container("OEBPS/content.opf")}}, -3, 0},
      {"an unparsable package", withDocuments("<package><metadata>", ncx), -3, 0},
      {"an unparsable navigation document", withDocuments(opf, "<ncx><navMap><navPoint>"), -4, 0},
      {"a navigation document missing from the archive", withDocuments(opf, ""), 0, 0},
      {"a package without navigation item",
       withDocuments(books::package("", books::item("ch1", "Text/ch1.xhtml", "application/xhtml+xml"), {"ch1"}), ncx),
       0, 0},
      {"container, package and navigation document", withDocuments(opf, ncx), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CZEpubReader reader;
    EXPECT_EQ(reader.OpenFile(write("case.epub", c.entries)), c.result);
    // The chapter count means something for an opened book alone; in the failing rows it is a
    // filler 0.
    if (c.result == 0) {
      EXPECT_EQ(reader.GetBook()->chapters.size(), c.chapters);
    }
  }
  // A file that is no ZIP and a file that doesn't exist give the same -1. The second call uses the
  // reader whose first OpenFile failed.
  const std::string notZip = m_folder.file("plain.epub");
  ASSERT_TRUE(books::writeFile(notZip, "not an archive"));
  CZEpubReader reader;
  EXPECT_EQ(reader.OpenFile(notZip), -1);
  EXPECT_EQ(reader.OpenFile(m_folder.file("absent.epub")), -1);
}

// The cover is looked for in steps: the item named by the cover meta, else the last item whose id
// contains "cover", else a fixed default path. The expected values are archive paths, with the
// package's folder in front of the href.
TEST_F(EpubBook, Cover) {
  const std::string jpeg = "image/jpeg";
  struct Case {
    const char* name;
    std::string metadata;
    std::string items;
    const char* cover;
  };
  // In the first case both ids contain "cover", so the id search would give b.jpg; c.jpg shows
  // that the meta wins. In the generator case an item has the id "1.0", so a reader taking content
  // from a meta of another name would end at v.jpg instead of p.jpg.
  const Case cases[] = {
      {"the meta's item", "<meta name=\"cover\" content=\"cover-image\"/>",
       books::item("cover-image", "Images/c.jpg", jpeg) + books::item("back-cover", "Images/b.jpg", jpeg),
       "OEBPS/Images/c.jpg"},
      {"content before name", "<meta content=\"pic\" name=\"cover\"/>", books::item("pic", "p.jpg", jpeg),
       "OEBPS/p.jpg"},
      {"else the last id with cover", "",
       books::item("cover-image", "Images/c.jpg", jpeg) + books::item("back-cover", "Images/b.jpg", jpeg),
       "OEBPS/Images/b.jpg"},
      {"a meta of another name names no cover",
       "<meta name=\"cover\" content=\"pic\"/><meta content=\"1.0\" name=\"generator\"/>",
       books::item("pic", "p.jpg", jpeg) + books::item("1.0", "v.jpg", jpeg), "OEBPS/p.jpg"},
      {"neither: the default", "", books::item("pic", "p.jpg", jpeg), CBook::kDefaultCoverPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CZEpubReader reader;
    // No navigation document is needed to find a cover, so it is left out and OpenFile still gives
    // 0.
    books::Entries entries = withDocuments(packageWith(c.metadata, c.items), "");
    entries.emplace_back("OPS/images/cover.jpg", "the default picture");
    ASSERT_EQ(reader.OpenFile(write("cover.epub", entries)), 0);
    EXPECT_EQ(reader.GetBook()->GetCoverFile(), c.cover);
  }
  // The default path finds OPS/images/cover.jpg: the lookup ignores letter case.
  CZEpubReader reader;
  // No meta and no id containing "cover", so GetCoverFile falls back to the default path, which is
  // then really read from the archive.
  books::Entries entries = withDocuments(packageWith(""), "");
  entries.emplace_back("OPS/images/cover.jpg", "the default picture");
  ASSERT_EQ(reader.OpenFile(write("default.epub", entries)), 0);
  CZLFile picture(reader.GetArchive());
  ASSERT_EQ(picture.OpenFile(reader.GetBook()->GetCoverFile(), false, false), 0);
  // The entry holds 19 bytes, but GetDataLength is 20: reading adds a zero byte and counts it.
  // Code that needs the entry's own size has to take one off.
  EXPECT_EQ(std::string(picture.GetFileData(), picture.GetDataLength()), std::string("the default picture") + '\0');
}

// Checks how navPoints turn into chapter entries: source paths, label encodings and the numbering
// when playOrder is missing or repeated.
TEST_F(EpubBook, NavigationDocuments) {
  // Within this test the name hides the utf8 function above; here it is the XML declaration.
  const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  // The three vectors run parallel: index i in orders, titles and references belongs to one entry,
  // in the order in which the entries are added.
  struct Case {
    const char* name;
    std::string ncx;
    std::vector<int> orders;
    std::vector<std::u32string> titles;
    std::vector<std::string> references;
  };
  // Without playOrder, a number is given when a navPoint starts but the entry is added when it
  // ends: A takes 1, A.1 takes 2, then A.1 is added before A, hence 2, 1, 3. Repeated playOrders
  // 1, 1, 2 come out renumbered as 1, 2, 3, so an order still picks out one entry. A label in an
  // encoding the reader doesn't take becomes empty, yet its entry and reference stay.
  const Case cases[] = {
      {"a percent-escaped source in OEBPS", books::ncx(utf8, books::navPoint(1, "A", "Text/ch%201.xhtml#p3")), {1},
       {U"A"}, {"OEBPS/Text/ch 1.xhtml#p3"}},
      {"a % without two digits stays", books::ncx(utf8, books::navPoint(1, "A", "a%2.xhtml%zz")), {1}, {U"A"},
       {"OEBPS/a%2.xhtml%zz"}},
      {"no declaration: UTF-8", books::ncx("", books::navPoint(1, "\xC3\xA9t\xC3\xA9", "a.xhtml")), {1}, {U"été"},
       {"OEBPS/a.xhtml"}},
      {"a declaration naming no encoding: UTF-8",
       books::ncx("<?xml version=\"1.0\"?>", books::navPoint(1, "\xE4\xB8\xAD", "a.xhtml")), {1}, {U"中"},
       {"OEBPS/a.xhtml"}},
      {"another encoding named: empty labels",
       books::ncx("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", books::navPoint(1, "A", "a.xhtml")), {1},
       {U""}, {"OEBPS/a.xhtml"}},
      {"a label with markup: its whole text",
       books::ncx(utf8, "<navPoint playOrder=\"1\"><navLabel><text>5.1.1 The <tt>lb config</tt> command</text>"
                        "</navLabel><content src=\"a.xhtml\"/></navPoint>"),
       {1}, {U"5.1.1 The lb config command"}, {"OEBPS/a.xhtml"}},
      {"no playOrder: document order, a parent before its children",
       books::ncx(utf8, "<navPoint><navLabel><text>A</text></navLabel><content src=\"a.xhtml\"/>"
                        "<navPoint><navLabel><text>A.1</text></navLabel><content src=\"a.xhtml#1\"/></navPoint>"
                        "</navPoint><navPoint><navLabel><text>B</text></navLabel><content src=\"b.xhtml\"/>"
                        "</navPoint>"),
       {2, 1, 3}, {U"A.1", U"A", U"B"}, {"OEBPS/a.xhtml#1", "OEBPS/a.xhtml", "OEBPS/b.xhtml"}},
      {"equal playOrders all stay, in document order",
       books::ncx(utf8, books::navPoint(1, "A", "a.xhtml") + books::navPoint(1, "A again", "a.xhtml") +
                            books::navPoint(2, "B", "b.xhtml")),
       {1, 2, 3}, {U"A", U"A again", U"B"}, {"OEBPS/a.xhtml", "OEBPS/a.xhtml", "OEBPS/b.xhtml"}},
      {"GBK labels", books::ncx("<?xml version=\"1.0\" encoding=\"GBK\"?>", books::navPoint(1, "\xD6\xD0", "a.xhtml")),
       {1}, {U"中"}, {"OEBPS/a.xhtml"}},
      {"a navLabel before the navPoints",
       books::ncx(utf8, "<navLabel><text>Map</text></navLabel>" + books::navPoint(1, "A", "a.xhtml") +
                            "<pageList/>" + books::navPoint(2, "B", "b.xhtml")),
       {1, 2}, {U"A", U"B"}, {"OEBPS/a.xhtml", "OEBPS/b.xhtml"}},
      {"a label as plain text, no playOrder",
       books::ncx(utf8, "<navPoint><navLabel>Plain</navLabel><content src=\"c.xhtml\"/></navPoint>"), {1},
       {U"Plain"}, {"OEBPS/c.xhtml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CZEpubReader reader;
    ASSERT_EQ(reader.OpenFile(write("nav.epub", withDocuments(packageWith(""), c.ncx))), 0);
    const CBookChapter& chapters = reader.GetBook()->chapters;
    EXPECT_EQ(chapters.GetOrders(), c.orders);
    EXPECT_EQ(chapters.GetTitles(), c.titles);
    EXPECT_EQ(chapters.GetReferences(), c.references);
  }
}

// Uses the containers without a book. CBookChapter itself doesn't renumber equal orders as the
// navigation reader does: both entries stay under 5, and a look-up by order gives the one added
// first.
TEST(CBookChapter, EqualOrdersKeepEveryEntry) {
  CBookChapter chapters;
  std::string reference;
  std::u32string title;
  // The look-ups return 1 when found and 0 when not, with the text handed back through the second
  // argument. An empty list gives 0.
  EXPECT_EQ(chapters.GetFileByOrder(0, reference), 0);
  EXPECT_FALSE(chapters.bHaveChapter());
  chapters.PutInfo(5, U"first", "a.xhtml", 1);
  chapters.PutInfo(5, U"second", "b.xhtml", 2);
  chapters.PutInfo(9, U"last", "c.xhtml", 1);
  EXPECT_TRUE(chapters.bHaveChapter());
  EXPECT_EQ(chapters.GetFileByOrder(5, reference), 1);
  EXPECT_EQ(reference, "a.xhtml");
  EXPECT_EQ(chapters.GetChapterByOrder(5, title), 1);
  EXPECT_EQ(title, U"first");
  // Both entries of order 5 stay, in the order they were added.
  ASSERT_EQ(chapters.GetMapOrderChapter().size(), 3u);
  std::vector<std::u32string> titles;
  for (const auto& [order, entry] : chapters.GetMapOrderChapter()) titles.push_back(entry.title);
  EXPECT_EQ(titles, (std::vector<std::u32string>{U"first", U"second", U"last"}));
  // 7 lies between the orders 5 and 9, and 10 lies past the last. Neither falls back to a
  // neighbour; the order has to match exactly.
  EXPECT_EQ(chapters.GetFileByOrder(7, reference), 0);
  EXPECT_EQ(chapters.GetFileByOrder(10, reference), 0);

  // The empty path isn't kept, so the spine holds "a" and "b". DeleteItem counts from zero but
  // leaves item 0 in place, and 2 is past the end, so the first two deletions change nothing;
  // DeleteItem(1) then removes "b".
  CBookSpine spine;
  spine.PushBackSpine("a");
  spine.PushBackSpine("");
  spine.PushBackSpine("b");
  spine.DeleteItem(0);
  spine.DeleteItem(2);
  EXPECT_EQ(spine.GetVSpine(), (std::vector<std::string>{"a", "b"}));
  spine.DeleteItem(1);
  EXPECT_EQ(spine.GetVSpine(), std::vector<std::string>{"a"});
}

// Reads documents one after another through a single reader. The steps depend on each other:
// anchors and style rules from earlier reads are used later, and the return value depends on which
// document is current.
TEST_F(EpubBook, ReadingDocuments) {
  CZEpubReader reader;
  ASSERT_EQ(reader.OpenFile(write("book.epub", books::sampleBook())), 0);
  CBook& book = *reader.GetBook();
  ASSERT_EQ(reader.ReadFileByFilePath("OEBPS/Text/ch1.xhtml"), 0);
  ASSERT_EQ(book.contents.size(), 3u);
  EXPECT_EQ(book.contents[0]->text(), U"Chapter One");
  EXPECT_EQ(book.contents[0]->headingLevel, 1);
  EXPECT_EQ(book.contents[1]->text(), U"First.");
  EXPECT_EQ(book.contents[1]->style.fontSize, 20);  // the linked sheet's p rule
  EXPECT_EQ(book.contents[2]->style.align, StyleSheet::kAlignCentre);
  // Kept to compare with contents[0] later: an equal pointer shows that the records were left
  // alone, not rebuilt with the same text.
  const ContentPtr first = book.contents[0];

  // The same entry again reads nothing; with an anchor the records stay.
  EXPECT_EQ(reader.ReadFileByFilePath("OEBPS/Text/ch1.xhtml"), 1);
  EXPECT_EQ(reader.ReadFileByFilePath("OEBPS/Text/ch1.xhtml#a"), 0);
  // Chapter one has the ids top, a and p3 but no b. The anchor is stored as given, without a check
  // that the document has it.
  EXPECT_EQ(reader.ReadFileByFilePath("OEBPS/Text/ch1.xhtml#b"), 0);
  EXPECT_EQ(book.htmlFile.GetAnchor(), "b");
  ASSERT_EQ(book.contents.size(), 3u);
  EXPECT_EQ(book.contents[0], first);
  // The map is keyed by the path without its anchor, and its values are indexes into contents: the
  // heading is 0, the paragraphs are 1 and 2.
  const CBook::AnchorMap& anchors = book.anchorMaps.at("OEBPS/Text/ch1.xhtml");
  EXPECT_EQ(anchors.at("top"), 0);
  EXPECT_EQ(anchors.at("a"), 1);
  EXPECT_EQ(anchors.at("p3"), 2);

  // Contents entries lead to documents and records.
  EXPECT_EQ(book.GetChapterInforFromChapterOrder(3), std::make_pair(std::string("OEBPS/Text/ch1.xhtml"), 2));
  EXPECT_EQ(book.GetChapterInforFromChapterOrder(2), std::make_pair(std::string("OEBPS/Text/ch1.xhtml"), 1));
  EXPECT_EQ(book.GetChapterInforFromChapterOrder(4), std::make_pair(std::string("OEBPS/Text/ch 2.xhtml"), 0));
  EXPECT_EQ(book.GetChapterInforFromChapterOrder(8), std::make_pair(std::string(), 0));
  EXPECT_EQ(book.GetChapterInforFromFilePath("OEBPS/Text/ch1.xhtml#nowhere").second, 0);

  // The next document replaces the records; its style sheet was the one already read.
  ASSERT_EQ(reader.ReadFileByFilePath("OEBPS/Text/ch 2.xhtml"), 0);
  ASSERT_EQ(book.contents.size(), 1u);
  EXPECT_EQ(book.contents[0]->text(), U"Two.");
  EXPECT_EQ(book.contents[0]->style.align, StyleSheet::kAlignCentre);
  EXPECT_TRUE(book.cssFile.LastOpen());
  // The letter case of a path is ignored.
  ASSERT_EQ(reader.ReadFileByFilePath("oebps/text/CH1.XHTML"), 0);
  EXPECT_EQ(book.contents.size(), 3u);
  // -2 means that the archive has no such entry. An entry that is found but can't be read gives
  // -3, as the next test shows.
  EXPECT_EQ(reader.ReadFileByFilePath("OEBPS/Text/none.xhtml"), -2);
}

// Covers entries that exist but yield no records. In both cases the records of the document read
// before must survive.
TEST_F(EpubBook, EntriesThatCannotBeRead) {
  books::Entries entries = books::sampleBook();
  CZEpubReader reader;
  const std::string path = m_folder.file("links.epub");
  {
    // books::writeArchive can't add a symbolic link, so the archive is written here by hand. It
    // has to be closed before the reader opens it, because a ZIP's directory is written at its
    // end.
    ZipWriter writer(path);
    for (const auto& [name, bytes] : entries) writer.addFile(name, std::string_view(bytes));
    writer.addSymbolicLink("OEBPS/Text/link.xhtml", "ch1.xhtml");
    ASSERT_TRUE(writer.close());
  }
  ASSERT_EQ(reader.OpenFile(path), 0);
  // Loads three records first, so that the counts below show whether a later call emptied or
  // replaced them.
  EXPECT_EQ(reader.ReadFileByFilePath("OEBPS/Text/ch1.xhtml"), 0);
  // A link is found but not read: no bytes to tokenise, the records stay.
  EXPECT_EQ(reader.ReadFileByFilePath("OEBPS/Text/link.xhtml"), -3);
  EXPECT_EQ(reader.GetBook()->contents.size(), 3u);
  // A picture is read but not tokenised.
  EXPECT_EQ(reader.ReadFileByFilePath("OEBPS/Images/cover.jpg"), 0);
  EXPECT_EQ(reader.GetBook()->contents.size(), 3u);
}

// Style rules gather in the book across documents, so what a later document looks like depends on
// the sheets read before it.
TEST_F(EpubBook, StyleSheetsOfSeveralDocuments) {
  const auto link = [](const char* sheet) {
    return std::string("<link href=\"") + sheet + "\" rel=\"stylesheet\" type=\"text/css\"/>";
  };
  books::Entries entries = withDocuments(
      books::package("", books::item("a", "a.xhtml", "application/xhtml+xml") +
                             books::item("b", "b.xhtml", "application/xhtml+xml"), {"a", "b"}),
      "");
  // Document a brings .x at 20. Document b's sheet then says .x is 30 and .y is 13; the first rule
  // for .x stays and .y is new, so b's paragraphs get 20 and 13.
  entries.emplace_back("OEBPS/a.xhtml", books::xhtml("<p class=\"x\">a</p>", link("one.css")));
  entries.emplace_back("OEBPS/b.xhtml", books::xhtml("<p class=\"x\">b</p><p class=\"y\">c</p>", link("two.css")));
  entries.emplace_back("OEBPS/one.css", ".x { font-size: 20px }");
  entries.emplace_back("OEBPS/two.css", ".x { font-size: 30px } .y { font-size: 13px }");
  CZEpubReader reader;
  ASSERT_EQ(reader.OpenFile(write("sheets.epub", entries)), 0);
  CBook& book = *reader.GetBook();
  ASSERT_EQ(reader.ReadFileByFilePath("OEBPS/a.xhtml"), 0);
  EXPECT_EQ(book.contents[0]->style.fontSize, 20);
  // The first rule for a selector stays for the whole book.
  ASSERT_EQ(reader.ReadFileByFilePath("OEBPS/b.xhtml"), 0);
  ASSERT_EQ(book.contents.size(), 2u);
  EXPECT_EQ(book.contents[0]->style.fontSize, 20);
  EXPECT_EQ(book.contents[1]->style.fontSize, 13);
}

// One reader can work on another's archive while keeping a book of its own, so pagination reads
// documents without disturbing the records used for drawing.
TEST_F(EpubBook, ThePaginationOpenerSharesTheArchive) {
  CZEpubReader drawing;
  ASSERT_EQ(drawing.OpenFile(write("shared.epub", books::sampleBook())), 0);
  ASSERT_EQ(drawing.ReadFileByFilePath("OEBPS/Text/ch1.xhtml"), 0);
  CZEpubReader pagination;
  // Takes the place of OpenFile for this reader: the archive is attached and not owned, so drawing
  // has to keep it open for as long as pagination reads.
  pagination.SetEpubOpp(drawing.GetArchive());
  EXPECT_FALSE(pagination.OwnsArchive());
  EXPECT_EQ(pagination.GetArchive(), drawing.GetArchive());
  ASSERT_NE(pagination.GetBook(), drawing.GetBook());
  // The attached book starts without anchors. Copying them lets it resolve places in chapter one
  // without reading that document again.
  pagination.GetBook()->CopyMapAnchorContent(*drawing.GetBook());
  EXPECT_EQ(pagination.GetBook()->anchorMaps.count("OEBPS/Text/ch1.xhtml"), 1u);
  EXPECT_EQ(pagination.ReadFileByFilePath("OEBPS/Text/ch 2.xhtml"), 0);
  EXPECT_EQ(pagination.Close(), 0);
  // After Close the reader has let go of the borrowed archive and counts as owning again.
  EXPECT_TRUE(pagination.OwnsArchive());
  // Closing the attached opener leaves the drawing opener's archive readable.
  EXPECT_EQ(drawing.ReadFileByFilePath("OEBPS/Text/ch 2.xhtml"), 0);
}

}  // namespace
