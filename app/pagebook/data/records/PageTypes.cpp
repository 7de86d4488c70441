/*
 * Classifies page files by name alone: getPageType looks at the first one or two characters, and
 * pageTypeExist applies it down a book's page list until one name matches.
 */
#include "app/pagebook/data/records/PageTypes.h"

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"

int32_t PageTypes::getPageType(const std::string& name, int32_t bookType) {
  // This guard also makes the reads of name[0] and name[1] valid.
  if (name.size() < 7) return 0;
  const char first = name[0], second = name[1];
  switch (first) {
    case '!': return 5;
    case 'c': return 1;
    case 'a': return 8;
    case 'l': return 3;
    case 'f': return 4;
    case 'b':
      if (second == 'o') return 2;
      if (second == 'a') return 9;
      return 0;
    default: break;
  }
  // A leading digit means a body page only under the matching naming scheme: "000012.pdg" gives 6
  // for book type 2 but 0 for type 3, whose body names start with 1 to 9.
  const bool ruleNamed = bookType == book_info::kTypeRuleNamedFolder || bookType == book_info::kTypePdzRuleNamed;
  const bool standard = bookType == book_info::kTypePageFolder || bookType == book_info::kTypePdzStandard;
  if (ruleNamed && first >= '1' && first <= '9') return 6;
  if (standard && first == '0') return 6;
  return 0;
}

bool PageTypes::pageTypeExist(const category_info& category, const book_info& book) {
  for (const std::string& name : book.m_page_list) {
    if (getPageType(name, book.m_n_bookType) == category.m_n_page_type) return true;
  }
  return false;
}

std::string PageTypes::pageTypeTitle(int32_t type) {
  static constexpr const char* kTitles[] = {"封面", "书名", "版权", "前言", "目录", "正文", "插页", "附录", "封底"};
  return type >= 1 && type <= 9 ? kTitles[type - 1] : std::string();
}
