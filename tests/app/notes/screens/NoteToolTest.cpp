/*
 * Checks the note helpers that turn stored content, in which pictures are markers around an id,
 * into blocks, display records, summaries, upload lists and forwarding cards, and also the sort
 * keys of notebooks, picture sizes, ids and time texts. Much of this depends on the picture table:
 * a marker is looked up there by id, and some helpers add a missing row while they read. The
 * fixture therefore signs in, creates the tables and inserts three known pictures before each
 * test. Where one test makes several calls, later ones see the rows left by earlier ones, so their
 * order matters. Expected values are mostly tables of cases run through a single loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "app/notes/data/NoteSqlite.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/Clock.h"
#include "platform/kits/ImageCache.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIImage.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/UIDriver.h"

namespace note_tool_test {

// Builds a picture marker from the same constants the helpers parse with, so the tests don't
// depend on which characters open and close one.
std::string noteMarker(const std::string& id) { return std::string(NoteTool::kMarkerOpen) + id + NoteTool::kMarkerClose; }

// A block list as text: "T:" the title, texts in quotes, pictures by id.
std::vector<std::string> noteBlocksText(const NoteTool::Blocks& blocks) {
  // Only the position tells the title from other text: block 0 is the title. The quotes keep empty
  // text blocks visible, so title 题, text 甲, picture X and an empty text become T:题, '甲', #X and
  // ''.
  std::vector<std::string> out;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (const auto* text = std::get_if<std::string>(&blocks[i])) {
      out.push_back(i == 0 ? "T:" + *text : "'" + *text + "'");
    } else {
      out.push_back("#" + std::get<std::shared_ptr<NoteImageInfo>>(blocks[i])->imageId);
    }
  }
  return out;
}

class NoteToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(store.createNoteSqlite());
    ASSERT_TRUE(store.createNoteTables());
    // These three pictures have a size but no address: they can be shown, yet still count as not
    // uploaded.
    for (const char* id : {"P1", "P2", "X"}) picture(id, 300, 200, "");
  }
  // Writes the row with raw SQL, so a test controls every column, including sizes of 0 that mark a
  // picture as not showable. The values are pasted into the statement, so ids and addresses given
  // here must not contain a single quote.
  void picture(const std::string& id, double width, double height, const std::string& url) {
    ASSERT_TRUE(StoreTestHome::execRaw(NoteSqlite::kFileName,
                                       "INSERT INTO noteImageInfoTable (imageId, urlStr, asserturlStr, width, height) "
                                       "VALUES ('" + id + "', '" + url + "', '', '" + std::to_string(width) + "', '" +
                                           std::to_string(height) + "')"));
  }
  static NoteInfo note(const std::string& title, const std::string& content) {
    NoteInfo note;
    note.title = title;
    note.content = content;
    return note;
  }

  UIDriver ui{DeviceProfile::iPhone6()};
  StoreTestHome home;
  NoteSqlite store;
};

TEST_F(NoteToolTest, ContentDecodesToBlocksAndEncodesBack) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> blocks;
  };
  // Decoding gives the title, a text, and then a picture and a text for each marker, even where
  // the text is empty. With n known pictures that makes 2n + 2 blocks: two adjacent markers give
  // six. An editor thus has a text block on both sides of every picture.
  const Case cases[] = {
      {"empty", "", {"T:题", "''"}},
      {"A, picture, B", "甲" + noteMarker("X") + "乙", {"T:题", "'甲'", "#X", "'乙'"}},
      {"one marker", noteMarker("P1"), {"T:题", "''", "#P1", "''"}},
      {"two adjacent markers", noteMarker("P1") + noteMarker("P2"), {"T:题", "''", "#P1", "''", "#P2", "''"}},
      {"an unclosed marker is text", std::string("a") + NoteTool::kMarkerOpen + "P1", {"T:题", std::string("'a") + NoteTool::kMarkerOpen + "P1'"}},
      {"a stray closing character is text", "a）b", {"T:题", "'a）b'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NoteInfo source = note("题", c.content);
    const auto blocks = NoteTool::noteDataSourceWithNoteInfo(source);
    EXPECT_EQ(noteBlocksText(blocks), c.blocks);
    // Encoding must give back the content character by character, including an unclosed marker and
    // the empty texts around pictures, or merely opening and saving a note would change it.
    auto encoded = NoteTool::noteInfoWithNoteDataSource(blocks);
    EXPECT_EQ(encoded->title, "题");
    EXPECT_EQ(encoded->content, c.content);
  }
  // Empty content yields no pieces at all, whereas a marker at the very start yields an empty
  // piece before the text that follows it.
  EXPECT_EQ(NoteTool::contentWithoutUUID(""), std::vector<std::string>{});
  EXPECT_EQ(NoteTool::contentWithoutUUID(noteMarker("P1") + "尾"), (std::vector<std::string>{"", "尾"}));
}

TEST_F(NoteToolTest, AMarkerWithoutARowAddsOneAndIsShownWhenTheCacheHoldsTheId) {
  const NoteInfo unknown = note("", "a" + noteMarker("NEW-1") + "b");
  // A picture without a row is left out of the blocks, but the texts around it stay two blocks and
  // are not joined.
  EXPECT_EQ(noteBlocksText(NoteTool::noteDataSourceWithNoteInfo(unknown)), (std::vector<std::string>{"T:", "'a'", "'b'"}));
  // Decoding also wrote to the store: the new row has an empty address and a width of 0, hence
  // nothing before the bar and 0.000000 after it.
  EXPECT_EQ(StoreTestHome::queryRaw(NoteSqlite::kFileName,
                                    "SELECT urlStr || '|' || width FROM noteImageInfoTable WHERE imageId = 'NEW-1'"),
            std::vector<std::string>{"|0.000000"});

  // The image is cached under the bare id, and that is enough to show the picture although the
  // table has no row for it yet.
  ImageCache::sharedImageCache().storeImage(UIImage::imageWithPixelSize(40, 30), "NEW-2");
  const NoteInfo cached = note("", noteMarker("NEW-2"));
  EXPECT_EQ(noteBlocksText(NoteTool::noteDataSourceWithNoteInfo(cached)), (std::vector<std::string>{"T:", "''", "#NEW-2", "''"}));
}

TEST_F(NoteToolTest, AListsDisplayRecordsAreThoseOfOneCallPerNote) {
  // FLAT has a row with a width of 0, while GONE, used below, has no row. Both must be left out of
  // the pictures, but only GONE may cause an insert.
  picture("FLAT", 0, 0, "");
  // What one call per note gives, in order: each case runs on the rows the
  // earlier ones left (a missing picture gets a row without a width).
  struct Case {
    std::string title, content;
    std::vector<std::string> kept;  // prefilled pictures
    std::string shown;
    std::optional<std::vector<std::string>> pictures;
  };
  // An absent picture list and an empty one differ: empty content gives none, while text without
  // showable pictures gives an empty list. Pictures follow the order of the markers, P2 before P1.
  // A note that already holds pictures keeps them, so the fifth case shows X although its content
  // names P1.
  const std::vector<Case> cases = {
      {"甲", "一" + noteMarker("P1") + "二" + noteMarker("FLAT") + "三", {}, "一二三", {{"P1"}}},
      {"空", "", {}, "", std::nullopt},
      {"", noteMarker("GONE") + "尾", {}, "尾", {{}}},
      {"", noteMarker("GONE") + noteMarker("P2") + noteMarker("P1"), {}, "", {{"P2", "P1"}}},
      {"", "文" + noteMarker("P1"), {"X"}, "文", {{"X"}}},
      {"", "只有字", {}, "只有字", {{}}},
  };
  std::vector<std::shared_ptr<NoteInfo>> notes;
  for (const Case& c : cases) {
    auto made = std::make_shared<NoteInfo>(note(c.title, c.content));
    for (const std::string& id : c.kept) {
      auto kept = std::make_shared<NoteImageInfo>();
      kept->imageId = id;
      made->imageInfos.push_back(kept);
    }
    notes.push_back(made);
  }
  const auto displays = NoteTool::noteDictionariesWithNoteInfos(notes);
  ASSERT_EQ(displays.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(displays[i].title, cases[i].title) << i;
    EXPECT_EQ(displays[i].content, cases[i].shown) << i;
    // Compared before the list is opened, since a case that expects no list has nothing further to
    // compare.
    ASSERT_EQ(displays[i].imageInfos.has_value(), cases[i].pictures.has_value()) << i;
    if (!cases[i].pictures) continue;
    std::vector<std::string> ids;
    for (const auto& shown : *displays[i].imageInfos) ids.push_back(shown->imageId);
    EXPECT_EQ(ids, *cases[i].pictures) << i;
    EXPECT_EQ(notes[i]->imageInfos.size(), ids.size()) << "the note keeps them, " << i;
  }
  EXPECT_EQ(StoreTestHome::queryRaw(NoteSqlite::kFileName,
                                    "SELECT COUNT(*) FROM noteImageInfoTable WHERE imageId = 'GONE'"),
            std::vector<std::string>{"1"})
      << "the missing picture is added once; the later note finds its row";

  // A note on its own gives the same as in the list.
  NoteInfo alone = note("甲", cases[0].content);
  const auto display = NoteTool::noteDictionaryWithNoteInfo(alone);
  EXPECT_EQ(display.content, displays[0].content);
  ASSERT_TRUE(display.imageInfos);
  ASSERT_EQ(display.imageInfos->size(), 1u);
  EXPECT_EQ(display.imageInfos->front()->imageId, "P1");
}

TEST_F(NoteToolTest, DisplayDictionarySummaryAndFlattening) {
  NoteInfo empty = note("题", "");
  auto display = NoteTool::noteDictionaryWithNoteInfo(empty);
  EXPECT_EQ(display.content, "");
  EXPECT_FALSE(display.imageInfos);

  // NEW-3 has no row, so it is treated as a picture without a width: its marker disappears from
  // the text and it is missing from the pictures.
  NoteInfo mixed = note("", "一" + noteMarker("P1") + "二" + noteMarker("NEW-3"));
  display = NoteTool::noteDictionaryWithNoteInfo(mixed);
  EXPECT_EQ(display.content, "一二");
  ASSERT_TRUE(display.imageInfos);
  ASSERT_EQ(display.imageInfos->size(), 1u) << "pictures without a width are left out";
  EXPECT_EQ(mixed.imageInfos.size(), 1u) << "the note keeps them";

  struct Case {
    std::string title, content;
    const char* summary;
  };
  // The limit is 5 characters. An untitled text that is cut ends in dots only when a picture
  // follows: "hello..." with the picture sign, but plain "hello" without. A title is used before
  // the content. With a picture the blank lines are passed over to reach "hi", while without one
  // the line of two spaces is itself the summary.
  const Case cases[] = {
      {"", "hello world" + noteMarker("P1"), "hello...【图】"},
      {"", "hello world", "hello"},
      {"T", "hello" + noteMarker("P1"), "T【图】"},
      {"", "\n  \n" + noteMarker("P1") + "hi\nthere", "hi【图】"},
      {"", "\n  \nhi", "  "},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NoteTool::titleByNoteInfo(note(c.title, c.content), 5), c.summary) << c.content;
  // Without a limit the line is returned whole.
  EXPECT_EQ(NoteTool::titleByNoteInfo(note("", "hello world")), "hello world");

  // Each line is trimmed and empty lines are dropped, and the carriage return goes with the
  // trimming.
  EXPECT_EQ(NoteTool::getStirngWithString("a\r\n\n  b  \n"), "a\nb");
  EXPECT_EQ(NoteTool::getStirngWithString(""), "");
  // No styled text is returned when the word doesn't occur; when it does, the characters stay the
  // same and only the styling is added.
  EXPECT_FALSE(NoteTool::getAttributedString("读书笔记", "电影"));
  auto styled = NoteTool::getAttributedString("读书笔记", "笔记");
  ASSERT_TRUE(styled);
  EXPECT_EQ(styled->string(), "读书笔记");
}

TEST_F(NoteToolTest, UploadScanAndForwardingSource) {
  picture("UP", 100, 100, "http://img.test/origin/up.png");
  std::vector<std::string> uploads;
  std::optional<std::string> map;
  bool called = false;
  // UP already has an address, so it goes into the map and not into the uploads. P1 has none and
  // is listed once for each marker, so the two markers give two entries.
  NoteTool::postFileByContent(noteMarker("UP") + noteMarker("P1") + noteMarker("P1"),
                              [&](std::vector<std::string> ids, std::optional<std::string> text) {
                                uploads = std::move(ids);
                                map = std::move(text);
                                called = true;
                              });
  ASSERT_TRUE(called) << "before the return";
  EXPECT_EQ(uploads, (std::vector<std::string>{"P1", "P1"}));
  ASSERT_TRUE(map);
  EXPECT_EQ(parseJsonLenient(*map), (Json{{"UP", "http://img.test/origin/up.png"}}));
  // With nothing left to upload the list is empty, but the callback still runs and still receives
  // a map.
  NoteTool::postFileByContent(noteMarker("UP"), [&](std::vector<std::string> ids, std::optional<std::string> text) {
    uploads = std::move(ids);
    map = std::move(text);
  });
  EXPECT_TRUE(uploads.empty());
  EXPECT_TRUE(map);

  NoteInfo plain = note(" 题 ", "正文\n\n第二行");
  plain.noteCid = "N-1";
  plain.fileCid = "B-1";
  // The card is built from cleaned text: the title loses its outer blanks and the content its
  // empty line. The call also fills in the author on the note it was given.
  auto source = NoteTool::transmitSourceDictWithNoteInfo(plain, "读书笔记");
  EXPECT_EQ(plain.createrId, "80001") << "the author is the user";
  EXPECT_FALSE(source.edit);
  ASSERT_EQ(source.attachment.size(), 1u);
  const Json& card = source.attachment[0]["att_note"];
  EXPECT_EQ(source.attachment[0]["attachmentType"], 2);
  EXPECT_EQ(card["title"], "题");
  EXPECT_EQ(card["contentTxt"], "正文\n第二行");
  EXPECT_EQ(card["images"], Json::array());
  EXPECT_EQ(card["noteBookName"], "读书笔记");
  EXPECT_EQ(card["cid"], "N-1");
  // The source's note carries the same attachment list as text, so the two must agree once parsed.
  EXPECT_EQ(parseJsonLenient(source.note->quoteInfo()), source.attachment);

  NoteInfo forwarding = note("转", "看这个");
  forwarding.setQuoteInfo(R"([{"attachmentType":1,"att_topic":{"id":"2001"}}])");
  // A note that itself forwards something passes on the original topic instead of a card of its
  // own, and its own text travels separately as editContent.
  source = NoteTool::transmitSourceDictWithNoteInfo(forwarding, {{"http://a"}}, "");
  ASSERT_TRUE(source.edit);
  EXPECT_EQ((*source.edit)["editContent"], "看这个");
  EXPECT_EQ(source.attachment[0]["att_topic"]["id"], "2001");
}

TEST_F(NoteToolTest, NotebookOrder) {
  struct Case {
    std::vector<double> keys, expected;
  };
  // A key of 0 means no position yet. Zeros are spread evenly between 1 and the first real key:
  // for 0, 0, 3, 5 the step is (3 - 1) / 3, giving 1.67 and 2.33. With no real key, numbering
  // starts at 2. A first real key of 1 leaves no room, so 0, 1 is renumbered to 2, 3.
  const Case cases[] = {
      {{0, 0, 3, 5}, {1 + 2.0 / 3, 1 + 4.0 / 3, 3, 5}},
      {{0, 2}, {1.5, 2}},
      {{0, 0, 0}, {2, 3, 4}},
      {{3, 5}, {3, 5}},
      {{0, 1}, {2, 3}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    const auto keys = NoteTool::getSortArray(c.keys);
    ASSERT_EQ(keys.size(), c.expected.size());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_NEAR(keys[i], c.expected[i], 1e-9);
  }
  // Keys that differ by a tiny fraction ask for renumbering, as no usable gap is left between
  // them; a gap of 0.1 is enough, and a single key has no neighbour.
  EXPECT_TRUE(NoteTool::reSortArray({1, 1.0000000000001}));
  EXPECT_FALSE(NoteTool::reSortArray({1, 1.1}));
  EXPECT_FALSE(NoteTool::reSortArray({7}));

  std::vector<std::shared_ptr<NoteFileInfo>> notebooks;
  for (double sort : {5.0, 0.0, 3.0}) {
    notebooks.push_back(std::make_shared<NoteFileInfo>());
    notebooks.back()->sort = sort;
    // The name keeps the original key, so a notebook can be recognised after its sort value is
    // rewritten. Sorted, the keys are 0, 3, 5, and the 0 becomes 1 + (3 - 1) / 2 = 2.
    notebooks.back()->fileName = std::to_string(static_cast<int>(sort));
  }
  auto sorted = NoteTool::getSortNoteBooks(notebooks);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0]->fileName, "0");
  EXPECT_DOUBLE_EQ(sorted[0]->sort, 2);
  EXPECT_DOUBLE_EQ(sorted[2]->sort, 5);
  EXPECT_EQ(notebooks[0], sorted[0]) << "the list given is left sorted too";
}

TEST_F(NoteToolTest, PictureSizesUuidsAndTimes) {
  // The display size starts from half the pixels and shrinks to fit the box. Here 600 × 400 is too
  // wide for 300, so it becomes 300 × 200, and the address asks for twice that, 600_400. Next, 400
  // × 300 halves to 200 × 150, which fits and is not enlarged.
  auto sized = NoteTool::sdImageDictionaryWithFitSize({300, 300}, {1200, 800}, "http://img.test/origin/a.png");
  EXPECT_EQ(sized[NoteTool::kSDImageWidth], 300);
  EXPECT_EQ(sized[NoteTool::kSDImageHeight], 200);
  EXPECT_EQ(sized[NoteTool::kSDImageKey], "http://img.test/600_400f/a.png");
  sized = NoteTool::sdImageDictionaryWithFitSize({300, 300}, {400, 300}, "http://img.test/origin/a.png");
  EXPECT_EQ(sized[NoteTool::kSDImageWidth], 200);
  EXPECT_EQ(sized[NoteTool::kSDImageHeight], 150);
  EXPECT_EQ(sized[NoteTool::kSDImageKey], "http://img.test/400_300f/a.png");
  // With no size given, it is read from rw and rh in the address: 1000 × 500 halves to 500 × 250,
  // which fits the box of 600.
  sized = NoteTool::sdImageDictionaryWithFitSize({600, 600}, {0, 0}, "http://img.test/origin/a.png?rw=1000&rh=500");
  EXPECT_EQ(sized[NoteTool::kSDImageWidth], 500);
  EXPECT_EQ(sized[NoteTool::kSDImageHeight], 250);
  EXPECT_FALSE(NoteTool::sdImageDictionaryWithFitSize({300, 300}, {10, 10}, "").contains(NoteTool::kSDImageKey));
  // When a parameter is repeated, the last value wins.
  EXPECT_EQ(NoteTool::getKeyValueFormUrl("rw", "http://a/b?rw=1&rw=2"), "2");
  EXPECT_EQ(NoteTool::getKeyValueFormUrl("rw", ""), "");

  // The set drops duplicates, so 50 entries at the end mean that 50 different ids were made.
  std::set<std::string> ids;
  for (int i = 0; i < 50; ++i) {
    const std::string id = NoteTool::createUUID();
    EXPECT_EQ(id.size(), 36u);
    for (char c : id) EXPECT_FALSE(c >= 'a' && c <= 'z') << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 50u);

  // Only the lengths are compared, since the texts depend on when the test runs: 11 characters for
  // month, day and time, 10 for a date with its year. The LL suffix keeps 400 × 86400000, about
  // 34.6 billion, from overflowing a 32-bit int.
  const auto now = static_cast<int64_t>(Clock::nowSeconds() * 1000);
  EXPECT_EQ(NoteTool::getTimeByTimeForm(now - 3600000).size(), std::string("12-17 08:00").size());
  EXPECT_EQ(NoteTool::getTimeByTimeForm(now + 60000).size(), std::string("12-17 08:00").size()) << "the near future";
  EXPECT_EQ(NoteTool::getTimeByTimeForm(now - 400LL * 86400000).size(), std::string("2025-12-17").size());
}

}  // namespace note_tool_test
