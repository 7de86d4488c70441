/*
 * Checks how server replies are turned into book records. The source code passed beside the JSON
 * selects which fields are read, where the book id comes from and which book source is recorded.
 * The later tests cover the helpers behind this: the check that an id can serve as a folder name,
 * and the tables for file types and book sources.
 */
#include <gtest/gtest.h>

#include "app/foundation/state/QMBookInfoParser.h"
#include "platform/crypto/Md5.h"

namespace {

using P = QMBookInfoParser;

TEST(QMBookInfoParser, SearchDetail) {
  const Json detail = Json::parse(
      R"({"bookinfo":[{"title":"T","author":"A","fvnum":12345,"pages":"300","hasfirst":1,
    "isbn":"978","rzid":"r","publisher":"P","coverurl":"c"}],
    "commenturl":"cm","wenzhaiurl":"w","downurl":"d","epuburl":"e","othergcurl":"o","readurl":"r",
    "recommendbuy":"b","firsturl":"f","gcurl":"g"})");
  // Numbers and texts are both accepted: the numeric fvnum becomes "12345" and the page text "300"
  // becomes a number. The author goes into m_book_auth, and m_author stays empty.
  auto book = P::parserBookInfoInDict(detail, P::kSearchDetail);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->m_book_name, "T");
  EXPECT_EQ(book->m_book_auth, "A");
  EXPECT_EQ(book->m_author, "");
  EXPECT_EQ(book->m_fvid, "12345");
  EXPECT_EQ(book->m_n_pages, 300);
  EXPECT_TRUE(book->m_hasDeliverurl);
  EXPECT_EQ(book->m_commenturl, "cm");
  EXPECT_EQ(book->m_purchaseUrl, "b");
  EXPECT_EQ(book->m_deliverurl, "f");
  EXPECT_EQ(book->m_gcUrl, "g");
  EXPECT_EQ(book->m_n_bookSource, 2);
  // Parsed again before comparing, so the spacing of the stored text does not matter.
  EXPECT_EQ(Json::parse(book->m_jsonContent), detail);

  // An empty book list is no failure: the links beside it are still taken over and only the book's
  // own fields stay empty.
  auto bare = P::parserBookInfoInDict(Json::parse(R"({"bookinfo":[],"readurl":"r","gcurl":"g"})"),
                                      P::kSearchDetail);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->m_book_name, "");
  EXPECT_EQ(bare->m_readurl, "r");
  EXPECT_EQ(bare->m_n_bookSource, 2);
  EXPECT_FALSE(bare->m_jsonContent.empty());
}

TEST(QMBookInfoParser, StoreItems) {
  const std::string url = "http://store.test/books/1.epub";
  const Json item =
      Json{{"title", "T"},         {"rzid", ""},    {"downloadUrl", url}, {"bookType", "3"},
           {"fileType", "x.EPUB"}, {"source", "1"}, {"owner", "Ann"}};
  // The four store codes follow the same rules. With an empty rzid the id is the MD5 of the
  // download address, 32 hex digits, and the book source comes from bookType, here "3" for 8.
  for (int64_t code : {P::kStoreUploaded, P::kStoreBook, P::kStoreOther, P::kStoreItem}) {
    auto book = P::parserBookInfoInDict(item, code);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->m_fvid, Md5::hex(url));
    EXPECT_EQ(book->m_fvid.size(), 32u);
    EXPECT_EQ(book->m_n_bookSource, 8) << code;
    EXPECT_EQ(book->m_n_bookType, book_info::kTypeEpub);
    EXPECT_EQ(book->m_uploader, "Ann");
  }
  auto withId = P::parserBookInfoInDict(
      Json{{"rzid", "abc_1"}, {"downloadUrl", url}, {"source", 0}, {"owner", "Ann"}},
      P::kStoreItem);
  // A usable rzid takes precedence over the address. The owner is recorded as uploader for source
  // "1" above but not for source 0 here.
  EXPECT_EQ(withId->m_fvid, "abc_1");
  EXPECT_EQ(withId->m_uploader, "");
  EXPECT_EQ(withId->m_n_bookSource, 0);
  // With neither an id nor an address there is nothing to derive an id from, so it stays empty.
  auto nothing = P::parserBookInfoInDict(Json{{"title", "T"}}, P::kStoreItem);
  EXPECT_EQ(nothing->m_fvid, "");
}

TEST(QMBookInfoParser, OwnIdItemsAndUnknownSources) {
  auto own = P::parserBookInfoInDict(
      Json{{"fvid", "12345"}, {"rzid", "r"}, {"fileType", "pdz"}, {"bookType", "1"}},
      P::kOwnPageImageId);
  EXPECT_EQ(own->m_fvid, "12345");
  // The source is fixed for this code: bookType "1" would otherwise mean 7.
  EXPECT_EQ(own->m_n_bookSource, 11);
  EXPECT_EQ(own->m_n_bookType, book_info::kTypeListedPdz);

  // A code without rules of its own still gives a record, but an untouched one. Null is the answer
  // to an empty object or a value that is not an object, so callers have to tell the two apart.
  auto other = P::parserBookInfoInDict(Json{{"title", "T"}, {"rzid", "r"}}, 3);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->m_book_name, "");
  EXPECT_EQ(other->m_jsonContent, "");
  EXPECT_EQ(P::parserBookInfoInDict(Json::object(), P::kStoreItem), nullptr);
  EXPECT_EQ(P::parserBookInfoInDict(Json::array({1}), P::kStoreItem), nullptr);
}

TEST(QMBookInfoParser, FolderIdsFromTheServerMustBePlainNames) {
  const std::string url = "http://store.test/b.pdf";
  // These would lead out of the book's folder or into another one. A store item falls back to the
  // digest of its address and keeps the raw text in m_rzid; the other two kinds have no fallback
  // and end up with an empty id.
  for (const char* id : {"../x", "a/b", "..", ".", "a\\b"}) {
    auto store = P::parserBookInfoInDict(Json{{"rzid", id}, {"downloadUrl", url}}, P::kStoreItem);
    EXPECT_EQ(store->m_fvid, Md5::hex(url)) << id;
    EXPECT_EQ(store->m_rzid, id);
    auto own = P::parserBookInfoInDict(Json{{"fvid", id}}, P::kOwnPageImageId);
    EXPECT_EQ(own->m_fvid, "") << id;
    // The nested braces build an array holding one object, the shape of a search reply.
    auto detail = P::parserBookInfoInDict(Json{{"bookinfo", {{{"fvnum", id}}}}}, P::kSearchDetail);
    EXPECT_EQ(detail->m_fvid, "") << id;
  }
  // The length is given because a plain C string would end at the zero byte and leave the
  // acceptable name "a".
  EXPECT_EQ(P::folderSafeId(std::string("a\0b", 3)), "");
  EXPECT_EQ(P::folderSafeId("abc_1.pdz"), "abc_1.pdz");
}

TEST(QMBookInfoParser, BookTypeTable) {
  const struct {
    const char* fileType;
    int32_t type;
  } cases[] = {
      {"book.PDZX", 6}, {"pdzx/path/x", 6},   {"a.pdz", 31},  {"pdz/path", 31},
      {"a.docx", 22},   {"a.DOC", 21},        {"a.pptx", 24}, {"a.PPT", 23},
      {"a.xlsx", 26},   {"a.xls", 25},        {"a.TXT", 5},   {"a.epub", 4},
      {"a.pdf", 10},    {"pdf and epub", 10}, {"mp3", -1},    {"", -1},
  };
  // Matching ignores case and looks inside the text, so the longer name must win: "pdzx" also
  // contains "pdz", and "docx" contains "doc". When several types occur, as in "pdf and epub", PDF
  // comes first.
  for (const auto& c : cases) EXPECT_EQ(P::getBooKType(c.fileType), c.type) << c.fileType;

  EXPECT_EQ(P::getBookSourceCodeWithBookTypeStr("1"), 7);
  EXPECT_EQ(P::getBookSourceCodeWithBookTypeStr("2"), 6);
  EXPECT_EQ(P::getBookSourceCodeWithBookTypeStr("3"), 8);
  // Unknown texts give 0 and unknown codes an empty text, so the two lookups reverse each other
  // only for the three listed pairs.
  EXPECT_EQ(P::getBookSourceCodeWithBookTypeStr("4"), 0);
  EXPECT_EQ(P::getBookTypeStrWithBookSourceCode(7), "1");
  EXPECT_EQ(P::getBookTypeStrWithBookSourceCode(6), "2");
  EXPECT_EQ(P::getBookTypeStrWithBookSourceCode(8), "3");
  EXPECT_EQ(P::getBookTypeStrWithBookSourceCode(2), "");
}

}  // namespace
