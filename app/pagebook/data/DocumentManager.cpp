#include "app/pagebook/data/DocumentManager.h"

#include <algorithm>
#include <cstdio>

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/PageTypes.h"
#include "app/pagebook/data/CPageList.h"
#include "app/pagebook/data/PageNames.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "app/pagebook/data/pdfParser/inforule_parser.h"
#include "app/pagebook/data/pdzParser/CPdzParser.h"
#include "app/pagebook/data/pdzParser/pdzParser.h"
#include "app/pagebook/data/records/pdz_meta.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/SafePath.h"
#include "platform/kits/pdf/PdfKitDocument.h"

namespace document_manager_detail {

struct OnlinePattern {
  const char* title;
  const char* format;  // nullptr: the body, numbered from its first page
};
constexpr OnlinePattern kOnlinePatterns[] = {
    {"封面页", "cov%03lld.pdg"}, {"书名页", "bok%03lld.pdg"}, {"版权页", "leg%03lld.pdg"},
    {"前言页", "fow%03lld.pdg"}, {"目录页", "!%05lld.pdg"},   {"正文页", nullptr},
    {"插页页", "ins%03lld.pdg"}, {"附录页", "att%03lld.pdg"}, {"封底页", "bac%03lld.pdg"},
};

std::string formatted(const char* format, int64_t number) {
  char name[48];
  std::snprintf(name, sizeof name, format, static_cast<long long>(number));
  return name;
}

std::shared_ptr<CPageList> scannedList(const std::string& userUUID, const std::shared_ptr<book_info>& book,
                                       const std::string& folder) {
  auto list = std::make_shared<CPageList>();
  list->setUserUUID(userUUID);
  list->setM_book_info(book);
  if (!book) return list;
  if (const auto name = SafePath::component(folder)) {
    list->getPageListFromLocalPath(BookFolders::workingFolder(*book) + "/" + *name);
  }
  list->get_pages_list();
  return list;
}

}  // namespace document_manager_detail

DocumentManager::DocumentManager() = default;
DocumentManager::~DocumentManager() = default;

std::shared_ptr<CPageList> DocumentManager::localPDGPageList(const std::string& userUUID) const {
  return document_manager_detail::scannedList(userUUID, bookInfo, bookInfo ? bookInfo->m_file_dir : std::string());
}

std::optional<std::vector<std::string>> DocumentManager::onlinePDGPageList() const {
  using namespace document_manager_detail;
  if (!bookInfo || bookInfo->m_page_type.empty()) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& category : bookInfo->m_page_type) {
    if (!category || category->m_page_name.empty()) continue;
    for (const OnlinePattern& pattern : kOnlinePatterns) {
      if (category->m_page_type_title != pattern.title) continue;
      const int64_t first =
          pattern.format ? 1 : page_names::leadingNumber(std::string_view(category->m_page_name).substr(0, 6));
      for (int64_t k = 0; k < category->m_n_page_type_pages; ++k) {
        names.push_back(pattern.format ? formatted(pattern.format, first + k) : formatted("%06lld.pdg", first + k));
      }
      break;
    }
  }
  return names;
}

std::shared_ptr<book_info> DocumentManager::textPDGPageList(const std::string& userUUID) const {
  if (!bookInfo) return nullptr;
  const auto rulePath = BookFolders::bookFile(*bookInfo, kRuleFileName);
  if (!rulePath || !NSFileManager::defaultManager().fileExistsAtPath(*rulePath)) return nullptr;
  inforule_parser rule;
  rule.m_info_rule_path = *rulePath;
  rule.parse();
  auto book = std::make_shared<book_info>();
  book->m_page_list = rule.m_page_list;
  if (rule.m_page_count != 0) book->m_n_pages = rule.m_page_count;
  book->m_n_bookType = bookInfo->m_n_bookType;
  if (bookInfo->m_n_book_source == 0) {
    book->m_page_type =
        document_manager_detail::scannedList(userUUID, bookInfo, bookInfo->m_fvid)->m_page_type_array;
  }
  return book;
}

std::shared_ptr<book_info> DocumentManager::localPDZHeader() const {
  if (!bookInfo) return nullptr;
  const auto path = BookFolders::containerFile(*bookInfo);
  if (!path) return nullptr;
  pdzParser container;
  container.setM_pdz_file_path(*path);
  container.setM_book_type(bookInfo->m_n_bookType);
  if (!container.readPageIndex()) return nullptr;
  container.get_category_info();
  auto book = std::make_shared<book_info>();
  book->m_page_list = container.m_pdz_page_name_list;
  book->m_page_type = container.m_page_type_array;
  book->m_n_bookType = bookInfo->m_n_bookType;
  int64_t pages = 0;
  if (bookInfo->m_n_bookType == book_info::kTypePdzStandard) {
    pages = static_cast<int64_t>(book->m_page_list.size());
  } else {
    for (const auto& category : book->m_page_type) pages += category->m_n_page_type_pages;
  }
  book->m_n_pages = static_cast<int32_t>(std::clamp<int64_t>(pages, 0, INT32_MAX));
  return book;
}

std::shared_ptr<book_info> DocumentManager::webappPDZHeader() const {
  if (!bookInfo) return nullptr;
  const auto path = BookFolders::containerFile(*bookInfo);
  if (!path) return nullptr;
  pdzParser container;
  container.setM_pdz_file_path(*path);
  if (!container.parseMetaData()) return nullptr;
  auto book = std::make_shared<book_info>();
  if (container.m_pdz_meta) {
    book->m_n_pages = static_cast<int32_t>(
        std::min<int64_t>(page_names::leadingNumber(container.m_pdz_meta->m_strPages), INT32_MAX));
  }
  book->m_n_bookType = container.getBookType() == CPdzParser::kContentPageImages ? book_info::kTypePdzStandard
                                                                                  : book_info::kTypePdzRuleNamed;
  return book;
}

int32_t DocumentManager::pdfPages() const {
  if (!bookInfo) return 0;
  if (bookInfo->m_n_pages > 0) return bookInfo->m_n_pages;
  const auto path = BookFolders::pdfFile(*bookInfo);
  if (!path) return 0;
  const auto document = PdfKitDocument::openFile(*path);
  return document ? document->pageCount() : 0;
}

std::string DocumentManager::localPageName(int64_t index) const {
  if (!bookInfo || index < 0 || index >= static_cast<int64_t>(bookInfo->m_page_list.size())) return {};
  return bookInfo->m_page_list[static_cast<size_t>(index)];
}

int64_t DocumentManager::localPageNum(const std::string& name) const {
  if (!bookInfo) return 0;
  const auto& list = bookInfo->m_page_list;
  for (size_t i = 0; i < list.size(); ++i) {
    if (page_names::equalIgnoringCase(list[i], name)) return static_cast<int64_t>(i);
  }
  return 0;
}

bool DocumentManager::pageTypeExist(const category_info& category) const {
  return bookInfo && PageTypes::pageTypeExist(category, *bookInfo);
}

std::string DocumentManager::textPdgFileName(int64_t index) const {
  if (!bookInfo) return {};
  int64_t pages = 0;
  for (const auto& category : bookInfo->m_page_type) pages += category->m_n_page_type_pages;
  if (pages < index) return {};
  return textPdgFileNum(index, *bookInfo);
}

std::string DocumentManager::textPdgFileNum(int64_t index, const book_info& book) {
  int64_t total = 0;
  for (const std::string& name : book.m_page_list) {
    const auto run = page_names::pageRunOf(name);
    if (!run) return {};
    total += run->count;
    if (total > index) return name;
  }
  return {};
}

std::shared_ptr<pageinfo> DocumentManager::pageInfoForTextPDZ(int64_t index) const {
  auto info = std::make_shared<pageinfo>();
  int64_t before = 0;
  if (bookInfo) {
    for (const auto& category : bookInfo->m_page_type) {
      const int64_t pages = category->m_n_page_type_pages;
      if (pages <= 0 || !pageTypeExist(*category)) continue;
      if (index < before + pages) break;
      before += pages;
    }
  }
  info->currentNo = index - before;
  info->currentPageType = 0;
  return info;
}
