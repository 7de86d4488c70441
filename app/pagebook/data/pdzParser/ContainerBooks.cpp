/*
 * Bridges the book files to pdzParser: one call turns a container's metadata into a book record,
 * the other copies its EPUB out. Each call uses a parser of its own, so nothing is shared between
 * calls.
 */
#include "app/pagebook/data/pdzParser/ContainerBooks.h"

#include "app/pagebook/data/pdzParser/pdzParser.h"
#include "app/pagebook/data/records/pdz_meta.h"
#include "app/pagebook/data/records/book_info.h"

std::shared_ptr<book_info> ContainerBooks::bookInfo(const std::string& containerPath, bool pdzx) {
  pdzParser parser;
  parser.setM_pdz_file_path(containerPath);
  if (parser.parseMetaData() != 1 || !parser.m_pdz_meta) return nullptr;
  const pdz_meta& meta = *parser.m_pdz_meta;
  auto book = std::make_shared<book_info>();
  book->m_fvid = meta.m_strFVID;
  book->m_book_name = meta.m_strTitle;
  book->m_author = meta.m_strCreator;
  book->m_publisher = meta.m_strPublisher;
  book->m_publish_date = meta.m_strDate;
  // std::stoi throws on text without a leading number and on values too large for an int; both
  // give 0 pages, as empty text does. "120 p" gives 120.
  try {
    book->m_n_pages = meta.m_strPages.empty() ? 0 : std::stoi(meta.m_strPages);
  } catch (...) {
    book->m_n_pages = 0;
  }
  if (pdzx) {
    book->m_n_bookType = book_info::kTypePdzx;
  } else {
    book->m_n_bookType = parser.getBookType() == 1 ? book_info::kTypePdzStandard : book_info::kTypePdzRuleNamed;
  }
  return book;
}

bool ContainerBooks::saveEpub(const std::string& containerPath, const std::string& epubPath, int32_t bookType) {
  pdzParser parser;
  parser.setM_pdz_file_path(containerPath);
  parser.setM_epub_file_path(epubPath);
  // Anything but the EPUB content type makes the parser's saveEpub() return 0.
  parser.setM_book_type(bookType);
  return parser.saveEpub() == 1;
}
