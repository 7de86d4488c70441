// The cloud lists' paging and the shelf's record of a cloud file: no window needed.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudPages.h"
#include "app/cloud/screens/CloudShelf.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/crypto/Md5.h"

namespace {

// The cloud paging holds plain numbers here: the model does not look into its items.
std::vector<int> records(int first, int count) {
  // Numbers run on from the first: records(1, 3) gives 1, 2, 3. A count of 0 gives an empty page.
  std::vector<int> list;
  for (int i = 0; i < count; ++i) list.push_back(first + i);
  return list;
}

}  // namespace

// In these cases a list is complete when it holds fewer than 25 records in all, or when the page
// answered equals the page count. A page count of 0 does not end a list that holds 25.
TEST(CloudPages, CompleteByHeldCountOrLastPage) {
  struct Case {
    int64_t page;    // the page answered, after full pages before it
    int count;       // records it brought
    int64_t pageCount;
    bool complete;
  };
  for (const Case& c : std::vector<Case>{{1, 25, 1, true},
                                         {1, 24, 5, true},
                                         {1, 24, 0, true},
                                         {1, 25, 2, false},
                                         {1, 25, 0, false},
                                         {2, 1, 5, false},  // 26 held: the count is of the whole list
                                         {2, 25, 2, true},
                                         {3, 25, 4, false}}) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << ", " << c.count << " of " << c.pageCount);
    CloudPages<int> pages;
    // Fills the earlier pages with 25 records each. Their page count of 0 keeps the list
    // incomplete, so it goes on asking for the next page.
    for (int64_t page = 1; page < c.page; ++page) {
      ASSERT_EQ(pages.beginLoadMore(), page);
      ASSERT_TRUE(pages.finishPage(page, records(0, 25), 0));
    }
    ASSERT_EQ(pages.beginLoadMore(), c.page);
    EXPECT_TRUE(pages.finishPage(c.page, records(0, c.count), c.pageCount));
    EXPECT_EQ(pages.complete(), c.complete);
    // The page number moves on even when the list is complete; it is beginLoadMore() that then
    // refuses.
    EXPECT_EQ(pages.nextPage(), c.page + 1);
    EXPECT_EQ(pages.beginLoadMore().has_value(), !c.complete) << "a complete list asks for no more";
  }
}

TEST(CloudPages, APageWithoutRecordsKeepsTheListButPageOneEmptiesIt) {
  CloudPages<int> pages;
  ASSERT_EQ(pages.beginLoadMore(), 1);
  ASSERT_TRUE(pages.finishPage(1, records(1, 25), 3));
  ASSERT_EQ(pages.beginLoadMore(), 2);
  EXPECT_FALSE(pages.finishPage(2, {}, 3));  // failed or empty alike
  EXPECT_EQ(pages.items().size(), 25u);
  EXPECT_EQ(pages.beginLoadMore(), 2) << "the same page again";
  EXPECT_FALSE(pages.finishPage(2, {}, 0));

  // A reload asks for page 1 although page 2 was next, and the 25 items stay until its answer
  // comes.
  ASSERT_EQ(pages.beginReload(), 1);
  EXPECT_FALSE(pages.finishPage(1, {}, 3));
  EXPECT_TRUE(pages.items().empty());
  EXPECT_FALSE(pages.loading());
  // The failed reload also ended the load, so the list can start over from page 1.
  EXPECT_EQ(pages.beginLoadMore(), 1);
}

TEST(CloudPages, OneLoadAtATime) {
  CloudPages<int> pages;
  ASSERT_EQ(pages.beginLoadMore(), 1);
  EXPECT_EQ(pages.beginLoadMore(), std::nullopt) << "a second pull-up while page 1 loads";
  // A reload is refused too while a load runs, so the caller has to ask again after it ends.
  EXPECT_EQ(pages.beginReload(), std::nullopt);
  ASSERT_TRUE(pages.finishPage(1, records(1, 25), 2));
  ASSERT_EQ(pages.beginLoadMore(), 2);
  EXPECT_EQ(pages.beginLoadMore(), std::nullopt) << "a second pull-up while page 2 loads";
  // A load whose list is gone ends without its answer.
  pages.drop(2);
  EXPECT_FALSE(pages.loading());
  EXPECT_EQ(pages.items().size(), 25u);
  // Dropping the load frees the list for another but does not move the page on, so page 2 is asked
  // for again.
  EXPECT_EQ(pages.beginLoadMore(), 2);
}

TEST(CloudShelf, BookIdJoinsFingerprintAndName) {
  CSResourceInfor a, b;
  a.resCRC = "ab";
  a.resName = "A";
  b.resCRC = "a";
  b.resName = "bA";
  // "ab" + "A" and "a" + "bA" both join to "abA", so the two ids are equal.
  EXPECT_EQ(CloudShelf::bookIdOf(a), CloudShelf::bookIdOf(b));
  EXPECT_EQ(CloudShelf::bookIdOf(a), Md5::hex(std::string("abA")));
  a.resFileSuffix = "EPUB";
  a.resRemoteURL = "http://x/a.epub";
  // The book takes its id, fingerprint and address from the cloud record.
  const auto book = CloudShelf::bookOf(a);
  EXPECT_EQ(book->m_fvid, Md5::hex(std::string("abA")));
  EXPECT_EQ(book->m_n_bookType, 4);
  EXPECT_EQ(book->m_n_bookSource, 5);
  EXPECT_EQ(book->m_n_status, -1);
  EXPECT_EQ(book->m_file_md5, "ab");
  EXPECT_EQ(book->m_remote_book_url, "http://x/a.epub");
}

