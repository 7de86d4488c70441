#include "app/foundation/state/QMBookInfoParser.h"

#include <utility>

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"

namespace {

std::string textOf(const Json& dict, const char* key) { return DictionaryValues::text(dict, key); }
int64_t integerOf(const Json& dict, const char* key) {
  return DictionaryValues::integer(dict, key);
}

// The id of a store item's folder: its own id, else the digest of its download address.
std::string idOrDigest(const std::string& id, const std::string& downloadUrl) {
  const std::string safe = QMBookInfoParser::folderSafeId(id);
  if (!safe.empty()) return safe;
  return downloadUrl.empty() ? std::string() : Md5::hex(downloadUrl);
}

void readStoreFields(const Json& dict, book_info& book) {
  book.m_book_name = textOf(dict, "title");
  book.m_author = textOf(dict, "author");
  book.m_remote_cover_url = textOf(dict, "bookCover");
  book.m_remote_book_url = textOf(dict, "downloadUrl");
  book.m_rzid = textOf(dict, "rzid");
  book.m_introduce = textOf(dict, "summary");
  book.m_publish_date = textOf(dict, "issued");
}

void readSearchDetail(const Json& dict, book_info& book) {
  const Json* infos = DictionaryValues::present(dict, "bookinfo");
  if (infos && infos->is_array() && !infos->empty()) {
    const Json& info = infos->front();
    book.m_book_name = textOf(info, "title");
    book.m_book_auth = textOf(info, "author");
    book.m_fvid = QMBookInfoParser::folderSafeId(textOf(info, "fvnum"));
    book.m_introduce = textOf(info, "introduce");
    book.m_remote_cover_url = textOf(info, "coverurl");
    book.m_publish_date = textOf(info, "publishdate");
    book.m_publisher = textOf(info, "publisher");
    book.m_datail_url = textOf(info, "interfdetailurl");
    book.m_n_pages = static_cast<int32_t>(integerOf(info, "pages"));
    book.m_hasDeliverurl = integerOf(info, "hasfirst") != 0;
    book.m_isbn = textOf(info, "isbn");
    book.m_rzid = textOf(info, "rzid");
  }
  const std::pair<const char*, std::string book_info::*> addresses[] = {
      {"commenturl", &book_info::m_commenturl},
      {"wenzhaiurl", &book_info::m_wenzhaiurl},
      {"downurl", &book_info::m_downurl},
      {"epuburl", &book_info::m_epuburl},
      {"othergcurl", &book_info::m_othergcurl},
      {"readurl", &book_info::m_readurl},
      {"recommendbuy", &book_info::m_purchaseUrl},
      {"firsturl", &book_info::m_deliverurl},
      {"gcurl", &book_info::m_gcUrl},
  };
  for (const auto& [key, field] : addresses) book.*field = textOf(dict, key);
  book.m_jsonContent = jsonCompact(dict);
  book.m_n_bookSource = QMBookInfoParser::kSearchDetail;
}

void readStoreItem(const Json& dict, book_info& book) {
  readStoreFields(dict, book);
  book.m_fvid = idOrDigest(book.m_rzid, book.m_remote_book_url);
  book.m_n_bookSource =
      QMBookInfoParser::getBookSourceCodeWithBookTypeStr(textOf(dict, "bookType"));
  book.m_n_bookType = QMBookInfoParser::getBooKType(textOf(dict, "fileType"));
  const std::string owner = textOf(dict, "owner");
  if (integerOf(dict, "source") == 1 && !owner.empty()) book.m_uploader = owner;
  book.m_jsonContent = jsonCompact(dict);
}

void readOwnIdItem(const Json& dict, book_info& book) {
  readStoreFields(dict, book);
  book.m_fvid = idOrDigest(textOf(dict, "fvid"), book.m_remote_book_url);
  book.m_n_bookSource = static_cast<int32_t>(QMBookInfoParser::kOwnPageImageId);
  book.m_n_bookType = QMBookInfoParser::getBooKType(textOf(dict, "fileType"));
  book.m_jsonContent = jsonCompact(dict);
}

}  // namespace

std::shared_ptr<book_info> QMBookInfoParser::parserBookInfoInDict(const Json& dict,
                                                                  int64_t sourceCode) {
  if (!dict.is_object() || dict.empty()) return nullptr;
  auto book = std::make_shared<book_info>();
  switch (sourceCode) {
    case kSearchDetail:
      readSearchDetail(dict, *book);
      break;
    case kStoreUploaded:
    case kStoreBook:
    case kStoreOther:
    case kStoreItem:
      readStoreItem(dict, *book);
      break;
    case kOwnPageImageId:
      readOwnIdItem(dict, *book);
      break;
    default:
      break;  // an unknown source gives an empty record
  }
  return book;
}

int32_t QMBookInfoParser::getBooKType(const std::string& fileType) {
  static constexpr std::pair<const char*, int32_t> kTypes[] = {
      {"pdf", book_info::kTypePdf},
      {"epub", book_info::kTypeEpub},
      {"pdzx/path", book_info::kTypePdzx},
      {"pdzx", book_info::kTypePdzx},
      {"pdz/path", book_info::kTypeListedPdz},
      {"pdz", book_info::kTypeListedPdz},
      {"txt", book_info::kTypeTxt},
      {"docx", book_info::kTypeDocx},
      {"doc", book_info::kTypeDoc},
      {"pptx", book_info::kTypePptx},
      {"ppt", book_info::kTypePpt},
      {"xlsx", book_info::kTypeXlsx},
      {"xls", book_info::kTypeXls},
  };
  // The pieces are ASCII words, compared by their ASCII letters in any case.
  const std::string lower = Strings::asciiLowercase(fileType);
  for (const auto& [piece, type] : kTypes) {
    if (lower.find(piece) != std::string::npos) return type;
  }
  return -1;
}

int32_t QMBookInfoParser::getBookSourceCodeWithBookTypeStr(const std::string& bookType) {
  if (bookType == "1") return static_cast<int32_t>(kStoreBook);
  if (bookType == "2") return static_cast<int32_t>(kStoreUploaded);
  if (bookType == "3") return static_cast<int32_t>(kStoreOther);
  return 0;
}

std::string QMBookInfoParser::getBookTypeStrWithBookSourceCode(int32_t sourceCode) {
  switch (sourceCode) {
    case kStoreBook:
      return "1";
    case kStoreUploaded:
      return "2";
    case kStoreOther:
      return "3";
    default:
      return {};
  }
}

std::string QMBookInfoParser::folderSafeId(const std::string& id) {
  return SafePath::component(id).value_or("");
}
