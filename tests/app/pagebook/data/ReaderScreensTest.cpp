/*
 * Compares two ways of handing a book to a reader: copying it straight with readerRecord(), and
 * packing it with bookArguments() and unpacking it with bookFromArguments(). fullBook() supplies
 * the values and kReaderFields lists the fields on which the source, the copy and the unpacked
 * record must agree. A second test edits both sides after the copy to show that they no longer
 * affect each other.
 */
#include "app/pagebook/data/records/ReaderScreens.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"

namespace reader_screens_test {

// The fields the readers take, each as a text for the failure message.
struct ReaderField {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing; numbers
  // are turned into text so that one loop can compare all rows.
  std::string (*of)(const book_info&);
};
// A field that readers start to take needs a row here and a value in fullBook(), or the loop does
// not check it.
const ReaderField kReaderFields[] = {
    {"bookName", [](const book_info& b) { return b.m_book_name; }},
    {"author", [](const book_info& b) { return b.m_author; }},
    {"publisher", [](const book_info& b) { return b.m_publisher; }},
    {"publishDate", [](const book_info& b) { return b.m_publish_date; }},
    {"fvid", [](const book_info& b) { return b.m_fvid; }},
    {"rzid", [](const book_info& b) { return b.m_rzid; }},
    {"fileDir", [](const book_info& b) { return b.m_file_dir; }},
    {"remotePdgUrl", [](const book_info& b) { return b.m_remote_pdg_url; }},
    {"remoteBookUrl", [](const book_info& b) { return b.m_remote_book_url; }},
    {"startPage", [](const book_info& b) { return b.m_start_page; }},
    {"bookType", [](const book_info& b) { return std::to_string(b.m_n_bookType); }},
    {"bookSource", [](const book_info& b) { return std::to_string(b.m_n_book_source); }},
    {"pages", [](const book_info& b) { return std::to_string(b.m_n_pages); }},
    {"currentPage", [](const book_info& b) { return std::to_string(b.m_n_current_page); }},
    {"currentPageType", [](const book_info& b) { return std::to_string(b.m_n_current_page_type); }},
    {"status", [](const book_info& b) { return std::to_string(b.m_n_status); }},
    {"progress", [](const book_info& b) { return std::to_string(b.m_f_progress); }},
};

book_info fullBook() {
  book_info book;
  book.m_book_name = "Name \xff\xfe";  // bytes that are no UTF-8 go over as they are
  book.m_author = "Author";
  book.m_publisher = "Publisher";
  book.m_publish_date = "2026-12-31";
  book.m_fvid = "fv1";
  book.m_rzid = "rz1";
  book.m_file_dir = "folder";
  book.m_remote_pdg_url = "http://127.0.0.1/pdg";
  book.m_remote_book_url = "http://127.0.0.1/book";
  book.m_start_page = "17";
  book.m_n_bookType = book_info::kTypeOnlinePages;
  book.m_n_book_source = 1;
  book.m_n_pages = 321;
  book.m_n_current_page = 12;
  book.m_n_current_page_type = 6;
  book.m_n_status = -1;
  // 0.375 is exact in binary and fits the six decimals of std::to_string, so the text comparison
  // loses nothing.
  book.m_f_progress = 0.375f;
  auto body = std::make_shared<category_info>();
  body->m_page_name = "000001";
  book.m_page_type = {body};
  book.m_page_list = {"000001.pdg", "000002.pdg"};
  // Fields the readers do not take.
  book.m_isbn = "isbn";
  book.m_file_md5 = "md5";
  book.m_n_class_id = 9;
  return book;
}

TEST(ReaderScreensRecord, TheReaderTakesTheArgumentsFieldsCopiedWithThePageTypesAndList) {
  const book_info book = fullBook();
  const auto record = ReaderScreens::readerRecord(book);
  const auto throughArguments = ReaderScreens::bookFromArguments(ReaderScreens::bookArguments(book));
  for (const auto& field : kReaderFields) {
    EXPECT_EQ(field.of(*record), field.of(book)) << field.name;
    EXPECT_EQ(field.of(*record), field.of(*throughArguments)) << field.name;  // what the reader read so far
  }
  ASSERT_EQ(record->m_page_type.size(), 1u);
  // This compares pointers: the record has its own vector but shares the category_info objects
  // with the book, so a change inside a category shows on both sides.
  EXPECT_EQ(record->m_page_type[0], book.m_page_type[0]);
  EXPECT_EQ(record->m_page_list, book.m_page_list);
  // The other fields stay as a fresh record has them, as they did.
  EXPECT_EQ(record->m_isbn, "");
  EXPECT_EQ(record->m_file_md5, "");
  EXPECT_EQ(record->m_n_class_id, 0);
}

TEST(ReaderScreensRecord, TheRecordIsTheReadersOwn) {
  // Not const, unlike in the test above, because the book is edited after the copy.
  book_info book = fullBook();
  const auto record = ReaderScreens::readerRecord(book);
  book.m_book_name = "changed";
  book.m_n_current_page = 99;
  book.m_page_list.clear();
  EXPECT_EQ(record->m_book_name, "Name \xff\xfe");
  EXPECT_EQ(record->m_n_current_page, 12);
  // Clearing the book's list leaves the two names in the record.
  EXPECT_EQ(record->m_page_list.size(), 2u);
  // The other direction: the reader moving to another page does not write back to the book.
  record->m_n_current_page = 5;
  EXPECT_EQ(book.m_n_current_page, 99);
}

}  // namespace reader_screens_test
