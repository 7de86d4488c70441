#include "app/pagebook/data/ResourceRecords.h"

#include <cstdlib>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/pdzParser/pdzParser.h"
#include "app/pagebook/data/records/pdz_meta.h"
#include "platform/kits/pdf/PdfKitDocument.h"

namespace {

std::shared_ptr<book_info> resourceRecordComplete(int32_t type) {
  auto book = std::make_shared<book_info>();
  book->m_f_progress = 1.0f;
  book->m_n_status = 1;
  book->m_n_bookType = type;
  return book;
}

std::shared_ptr<book_info> resourceRecordOfContainer(const std::string& path, bool embeddedEpub) {
  auto book = std::make_shared<book_info>();
  pdzParser parser;
  parser.setM_pdz_file_path(path);
  if (parser.parseMetaData() != 1) return book;
  if (parser.m_pdz_meta) {
    book->m_author = parser.m_pdz_meta->m_strCreator;
    book->m_n_pages = std::atoi(parser.m_pdz_meta->m_strPages.c_str());
    book->m_publish_date = parser.m_pdz_meta->m_strDate;
    book->m_publisher = parser.m_pdz_meta->m_strPublisher;
  }
  book->m_f_progress = 1.0f;
  book->m_n_status = 1;
  if (embeddedEpub) {
    book->m_n_bookType = book_info::kTypePdzx;
  } else {
    book->m_n_bookType = parser.getBookType() == 1 ? book_info::kTypePdzStandard : book_info::kTypePdzRuleNamed;
  }
  return book;
}

}  // namespace

bool ResourceRecords::isKindOfSupportedType(int64_t type) {
  return (type >= 0 && type <= 6) || type == book_info::kTypePdf || type == book_info::kTypeOnlinePages ||
         (type >= book_info::kTypeDoc && type <= book_info::kTypeXlsx) || type == book_info::kTypeListedPdz;
}

std::string ResourceRecords::fileExtension(int64_t type) {
  switch (type) {
    case book_info::kTypePdzStandard:
    case book_info::kTypePdzRuleNamed:
    case book_info::kTypeListedPdz: return ".pdz";
    case book_info::kTypeEpub: return ".epub";
    case book_info::kTypeTxt: return ".txt";
    case book_info::kTypePdzx: return ".pdzx";
    case book_info::kTypePdf: return ".pdf";
    case book_info::kTypeDoc: return ".doc";
    case book_info::kTypeDocx: return ".docx";
    case book_info::kTypePpt: return ".ppt";
    case book_info::kTypePptx: return ".pptx";
    case book_info::kTypeXls: return ".xls";
    case book_info::kTypeXlsx: return ".xlsx";
    default: return "";
  }
}

std::shared_ptr<book_info> ResourceRecords::recordForFile(int64_t type, const std::string& path) {
  switch (type) {
    case book_info::kTypeEpub:
    case book_info::kTypeTxt:
    case book_info::kTypeDoc:
    case book_info::kTypeDocx:
    case book_info::kTypePpt:
    case book_info::kTypePptx:
    case book_info::kTypeXls:
    case book_info::kTypeXlsx: return resourceRecordComplete(int32_t(type));
    case book_info::kTypePdf: {
      // A file by its absolute path; the PDF kit opens it without the drawing kit.
      if (!path.starts_with('/')) return nullptr;
      const auto document = PdfKitDocument::openFile(path);
      if (!document || !document->isValid()) return nullptr;
      auto book = resourceRecordComplete(book_info::kTypePdf);
      book->m_n_pages = int32_t(document->pageCount());
      return book;
    }
    case book_info::kTypePdzx: return resourceRecordOfContainer(path, true);
    case book_info::kTypeListedPdz: return resourceRecordOfContainer(path, false);
    default: return nullptr;
  }
}
