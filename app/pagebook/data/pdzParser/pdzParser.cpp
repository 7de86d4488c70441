/*
 * Presents a container as a book: its metadata, its page names in index order, the bytes of a page
 * and a table of page categories. The container is opened, and so checked in full, anew in each
 * method that reads it; what lasts between calls is the path, the book type and the results kept
 * in members. readPageIndex() has to run before readPageData() and get_category_info(), which both
 * work from its name list.
 */
#include "app/pagebook/data/pdzParser/pdzParser.h"

#include <algorithm>
#include <array>

#include "app/pagebook/data/PageNames.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagebook/data/pdzParser/CPdzParser.h"
#include "app/pagebook/data/records/pdz_meta.h"
#include "app/pagebook/data/xml_parser/xml_parser.h"

namespace pdz_book_detail {

// Book type 2 reads its pages as content type 1, book type 3 as content type 2.
int32_t contentTypeOfBook(int32_t bookType) {
  return bookType == 2 ? CPdzParser::kContentPageImages : CPdzParser::kContentRuleNamed;
}

}  // namespace pdz_book_detail

pdzParser::pdzParser() = default;
pdzParser::~pdzParser() = default;

int pdzParser::parseMetaData() {
  if (m_pdz_file_path.empty()) return 0;
  CPdzParser container;
  if (!container.OpenFile(m_pdz_file_path)) return 0;
  // Replaces any book type set earlier with the container's content type, and does so even when
  // the metadata turns out empty and the answer is 0.
  m_book_type = container.get_content_type();
  m_pdz_metadata = container.get_metadata();
  if (m_pdz_metadata.empty()) return 0;
  xml_parser reader;
  reader.m_xml_data = m_pdz_metadata;
  reader.ParseXML();
  // The outcome of ParseXML() is not looked at, so 1 only says that there was metadata text;
  // callers have to test m_pdz_meta themselves.
  m_pdz_meta = reader.m_pdz_meta;
  return 1;
}

int pdzParser::readPageIndex() {
  m_pdz_page_name_list.clear();
  CPdzParser container;
  if (m_pdz_file_path.empty() || !container.OpenFile(m_pdz_file_path)) return 0;
  std::array<int64_t, 10> counters{};
  const int32_t contentType = pdz_book_detail::contentTypeOfBook(m_book_type);
  for (const PdzIndexEntry& entry : container.entries()) {
    // Only the answer of pageInfo() matters here; the counters are there because it needs them.
    // Names that are not pages are left out, so page numbers count listed names and not index
    // entries.
    if (pageInfo(entry.name, contentType, counters) != 0) m_pdz_page_name_list.push_back(entry.name);
  }
  return 1;
}

int pdzParser::readPageData(int32_t number) {
  m_pdz_page_data.clear();
  m_pdz_page_num = 0;
  // Pages are numbered from 1: number 1 is the first name of the list. After a failure
  // m_pdz_page_num stays 0.
  if (number < 1 || number > static_cast<int64_t>(m_pdz_page_name_list.size())) return 0;
  CPdzParser container;
  if (!container.OpenFile(m_pdz_file_path) ||
      !container.GetEntryData(m_pdz_page_name_list[static_cast<size_t>(number - 1)], m_pdz_page_data)) {
    return 0;
  }
  m_pdz_page_num = number;
  return 1;
}

void pdzParser::get_category_info() {
  if (m_pdz_page_name_list.empty()) return;
  static constexpr std::pair<const char*, int32_t> kCategories[] = {
      {"封面页", 1}, {"书名页", 2}, {"版权页", 3}, {"前言页", 4}, {"目录页", 5}, {"正文页", 6}, {"附录页", 8}, {"封底页", 9}};
  std::vector<std::shared_ptr<category_info>> categories;
  for (const auto& [title, type] : kCategories) {
    auto category = std::make_shared<category_info>();
    category->m_page_type_title = title;
    category->m_n_page_type = type;
    categories.push_back(std::move(category));
  }
  const auto categoryOf = [&categories](int32_t type) {
    // The result of find_if is used without a test for the end, so every type assigned in the loop
    // below must have a row in kCategories.
    return *std::find_if(categories.begin(), categories.end(),
                         [type](const auto& c) { return c->m_n_page_type == type; });
  };
  // The prefixes of g_DefFilenamePrefix that are compared, in the order they are tried.
  static constexpr std::pair<const char*, int32_t> kPrefixes[] = {{"cov", 1}, {"bok", 2}, {"leg", 3},
                                                                   {"fow", 4}, {"att", 8}, {"bac", 9}};
  int64_t position = 0;
  for (const std::string& name : m_pdz_page_name_list) {
    // Counted before the empty-name test, so that a position stays the number readPageData() takes
    // for the same name.
    ++position;
    if (name.empty()) continue;
    int32_t type = 0;
    if (name[0] == '!') {
      type = 5;
    } else if (name[0] >= '0' && name[0] <= '9') {
      // Either kind of digit counts here whatever the content type, as readPageIndex() has already
      // sorted out which names belong.
      type = 6;
    } else if (name.size() >= 3) {
      const std::string head = page_names::lowerAscii(name.substr(0, 3));
      for (const auto& [prefix, code] : kPrefixes) {
        if (head == prefix) {
          type = code;
          break;
        }
      }
    }
    if (type != 0) setTypes(*categoryOf(type), name, position);
  }
  m_page_type_array.clear();
  for (const auto& category : categories) {
    // Categories without pages are dropped; the others keep the order of kCategories, not that of
    // the files.
    if (category->m_n_page_type_pages > 0) addToTypeArray(category);
  }
}

void pdzParser::setTypes(category_info& category, const std::string& name, int64_t position) {
  // The first name met stands for the category and gives its starting position; later ones only
  // affect the page count.
  if (category.m_page_name.empty()) {
    category.m_page_name = name;
    category.m_n_page_num_in_book = static_cast<int32_t>(std::min<int64_t>(position, INT32_MAX));
  }
  if (m_book_type == 1 || m_book_type == 3) {
    // A file that holds a run of pages; a name without "_" changes nothing.
    const auto run = page_names::pageRunOf(name);
    if (!run) return;
    const int64_t last = std::clamp<int64_t>(run->last(), INT32_MIN, INT32_MAX);
    // The count is the highest last page of any run, not a sum: runs ending at 10 and 25 give 25.
    // A category whose names hold no run stays at 0 and is left out of the table.
    if (last > category.m_n_page_type_pages) category.m_n_page_type_pages = static_cast<int32_t>(last);
  } else if (category.m_n_page_type_pages < INT32_MAX) {
    ++category.m_n_page_type_pages;
  }
}

void pdzParser::addToTypeArray(const std::shared_ptr<category_info>& category) {
  m_page_type_array.push_back(category);
}

int pdzParser::saveEpub() {
  if (m_book_type != CPdzParser::kContentEpub || m_epub_file_path.empty()) return 0;
  CPdzParser container;
  if (!container.OpenFile(m_pdz_file_path)) return 0;
  return container.SaveEntry(CPdzParser::kEpubEntry, m_epub_file_path);
}
