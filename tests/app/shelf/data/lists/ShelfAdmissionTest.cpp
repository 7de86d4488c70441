// A book the store hands over for the shelf, put on it with no screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/lists/ShelfAdmission.h"
#include "app/shelf/data/lists/ShelfStructure.h"
#include "tests/app/shelf/data/ShelfTestHome.h"

namespace shelf_admission_test {

// Runs admissions against the book database of the test home. The list in structure_ is filled by
// the reload callback alone, so a book counts as already on the shelf through what reload() has
// just read.
class ShelfAdmissionTest : public ::testing::Test {
 protected:
  // Writes a row to the database but not to structure_, so admit() can learn of it only by
  // reloading.
  static void store(const std::string& fvid, int order) {
    book_info book;
    book.m_fvid = fvid;
    book.m_file_dir = fvid;
    book.m_book_name = "书" + fvid;
    book.m_n_order_tag = order;
    book.m_n_status = 1;
    book.m_n_bookType = book_info::kTypeEpub;
    ASSERT_TRUE(fvBookSQLite().addBookWithInfor(book));
  }
  // The lists as the shelf loads them.
  void reload() {
    ++reloads_;
    if (auto all = fvBookSQLite().EnumLocalBookEx()) structure_.controller_all = *all;
  }
  // Joins id and order tag, as in "s1@0", so one comparison checks which books are stored, their
  // sequence and their numbering.
  static std::vector<std::string> storedIds() {
    std::vector<std::string> ids;
    if (auto stored = fvBookSQLite().EnumLocalBookEx())
      for (const auto& item : *stored) ids.push_back(item->m_fvid + "@" + std::to_string(item->m_n_order_tag));
    return ids;
  }
  ShelfAdmission::Outcome admit(book_info& book) {
    return ShelfAdmission::admit(book, structure_, [this] { reload(); });
  }

  ShelfTestHome home_;
  ShelfStructure structure_;
  int reloads_ = 0;
};

TEST_F(ShelfAdmissionTest, ANewBookComesFirstWithItsDownloadAboutToStartAndAKnownOneIsLeftAlone) {
  store("s1", 0);
  store("s2", 1);

  book_info known;
  known.m_fvid = "s1";
  known.m_n_status = 1;
  known.m_f_progress = 0.5;
  EXPECT_EQ(admit(known), ShelfAdmission::Outcome::AlreadyOnShelf);
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"s1@0", "s2@1"})) << "nothing stored or renumbered";

  book_info fresh;
  fresh.m_fvid = "s3";
  fresh.m_book_name = "青川图志";
  fresh.m_n_bookType = book_info::kTypeEpub;
  fresh.m_remote_book_url = "http://127.0.0.1:9/s3.epub";
  // Progress 0.7, status -1 and order 9 are leftovers that admission has to replace with 0, 2 and
  // 0 in the caller's own record.
  fresh.m_f_progress = 0.7;
  fresh.m_n_status = -1;
  fresh.m_n_order_tag = 9;
  EXPECT_EQ(admit(fresh), ShelfAdmission::Outcome::Added);
  EXPECT_EQ(fresh.m_n_status, 2);
  EXPECT_EQ(fresh.m_f_progress, 0);
  EXPECT_EQ(fresh.m_n_order_tag, 0);
  // The new book takes order 0, so s1 moves from 0 to 1 and s2 from 1 to 2.
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"s3@0", "s1@1", "s2@2"}));
  // One reload belongs to the known book and one to the new one; the test's own reload() comes
  // after this count.
  EXPECT_EQ(reloads_, 2) << "the lists are read before each check";
  reload();
  ASSERT_EQ(structure_.controller_all.size(), 3u);
  EXPECT_EQ(structure_.controller_all.front()->m_n_status, 2) << "stored as downloading";
}

TEST_F(ShelfAdmissionTest, ABookWithoutAnIdIsRefusedUntouched) {
  book_info nameless;
  nameless.m_n_status = 1;
  EXPECT_EQ(admit(nameless), ShelfAdmission::Outcome::NoId);
  EXPECT_EQ(nameless.m_n_status, 1);
  // The missing id is noticed before the lists are read, so the callback never runs and the status
  // keeps its value.
  EXPECT_EQ(reloads_, 0);
  EXPECT_TRUE(storedIds().empty());
}

}  // namespace shelf_admission_test
