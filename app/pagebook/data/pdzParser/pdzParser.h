#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class category_info;
class pdz_meta;

// What the app knows of a PDZ or PDZX container: its metadata, content type, page
// names and page categories, and the EPUB a PDZX holds. Made per use: set the path
// (and the EPUB path or the book type), then parseMetaData, saveEpub or
// readPageIndex and get_category_info.
//
// Content types: 1 page images (the book becomes book type 2), 6 a PDZX holding an
// EPUB, anything else rule-named pages (book type 3).
class pdzParser {
 public:
  pdzParser();
  ~pdzParser();

  std::string m_pdz_file_path;
  std::string m_epub_file_path;
  int32_t m_book_type = 0;  // the content type after parseMetaData; the book type (2 or 3) for the index
  std::string m_pdz_metadata;
  std::shared_ptr<pdz_meta> m_pdz_meta;
  std::vector<std::string> m_pdz_page_name_list;
  std::vector<std::shared_ptr<category_info>> m_page_type_array;
  std::vector<uint8_t> m_pdz_page_data;
  int32_t m_pdz_page_num = 0;

  void setM_pdz_file_path(std::string path) { m_pdz_file_path = std::move(path); }
  void setM_epub_file_path(std::string path) { m_epub_file_path = std::move(path); }
  void setM_book_type(int32_t type) { m_book_type = type; }

  // 1 when the container's metadata was read: m_book_type takes its content type,
  // m_pdz_metadata its text and m_pdz_meta the record read from it.
  int parseMetaData();
  int32_t getBookType() const { return m_book_type; }
  // Reads the names of the container's page files, in index order, for the book
  // type set before (2: standard names, 3: rule-named files). 1 or 0.
  int readPageIndex();
  // Takes page `number` (from 1, in m_pdz_page_name_list) out of the container into
  // m_pdz_page_data. 1 or 0.
  int readPageData(int32_t number);
  // Builds m_page_type_array from m_pdz_page_name_list.
  void get_category_info();
  void setTypes(category_info& category, const std::string& name, int64_t position);
  void addToTypeArray(const std::shared_ptr<category_info>& category);
  // Only for content type 6: the embedded EPUB, written whole to m_epub_file_path.
  int saveEpub();
};
