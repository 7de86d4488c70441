#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class category_info;

// The one record that describes a book wherever it travels: shelf, downloads and
// every reader. It holds data only; its users make every decision about it.
class book_info {
 public:
  std::string m_book_name;
  std::string m_author;
  std::string m_isbn;
  std::string m_introduce;
  std::string m_publisher;
  std::string m_publish_date;
  std::string m_fvid;  // id in the page-image library; folder name and shelf key
  std::string m_rzid;  // id in the search service
  std::string m_remote_book_url;
  std::string m_remote_pdg_url;
  std::string m_remote_cover_url;
  std::string m_file_dir;
  std::string m_file_md5;
  std::string m_subject;
  std::string m_start_page;
  std::string m_current_file_name;
  int32_t m_n_book_source = 0;  // 0 local files, 1 pages read online
  int32_t m_n_bookSource = 0;   // origin code
  int32_t m_n_pages = 0;
  int32_t m_n_current_page = 0;
  int32_t m_n_current_page_type = 0;
  float m_f_progress = 0.0f;
  int32_t m_n_class_id = 0;
  int32_t m_n_picture_width = 0;
  int32_t m_n_picture_height = 0;
  std::string m_book_auth;
  int32_t m_n_bookType = 0;
  int32_t m_n_download_mode = 0;
  int32_t m_n_status = 0;  // 1 complete, 2 downloading, 0 paused or failed, -1 imported
  int32_t m_n_order_tag = 0;
  int32_t m_n_openRecords = 0;
  std::vector<std::string> m_page_list;
  std::vector<std::shared_ptr<category_info>> m_page_type;
  std::string m_datail_url;
  std::string m_key_d;
  std::string m_gcUrl;
  std::string m_readurl;
  std::string m_downurl;
  std::string m_epuburl;
  std::string m_wenzhaiurl;
  std::string m_othergcurl;
  bool m_hasDeliverurl = false;
  std::string m_deliverurl;
  std::string m_purchaseUrl;
  std::string m_commenturl;
  int64_t m_unitid = 0;
  std::string m_uploader;
  std::string m_jsonContent;
  int32_t type = 0;  // 0 a book, kTypeGroup a shelf group (its books in subData)
  std::vector<std::shared_ptr<book_info>> subData;

  // Book type codes (m_n_bookType).
  static constexpr int32_t kTypePageFolder = 0;
  static constexpr int32_t kTypeRuleNamedFolder = 1;
  static constexpr int32_t kTypePdzStandard = 2;
  static constexpr int32_t kTypePdzRuleNamed = 3;
  static constexpr int32_t kTypeEpub = 4;
  static constexpr int32_t kTypeTxt = 5;
  static constexpr int32_t kTypePdzx = 6;
  static constexpr int32_t kTypePdf = 10;
  static constexpr int32_t kTypeOnlinePages = 12;
  static constexpr int32_t kTypeDoc = 21;
  static constexpr int32_t kTypeDocx = 22;
  static constexpr int32_t kTypePpt = 23;
  static constexpr int32_t kTypePptx = 24;
  static constexpr int32_t kTypeXls = 25;
  static constexpr int32_t kTypeXlsx = 26;
  static constexpr int32_t kTypeListedPdz = 31;

  // `type` of a shelf group.
  static constexpr int32_t kTypeGroup = 2;

  // Same book: both records carry the same non-empty fvid.
  bool isEqual(const book_info* other) const {
    return other != nullptr && !m_fvid.empty() && other->m_fvid == m_fvid;
  }

  // The descriptive fields that are set, under the keys other screens exchange them by.
  Json dictionaryWithBookInfo() const {
    Json dict = Json::object();
    const std::pair<const char*, const std::string*> fields[] = {
        {"bookName", &m_book_name},
        {"bookAuthor", &m_author},
        {"bookIsbn", &m_isbn},
        {"bookIntroduce", &m_introduce},
        {"bookPublisher", &m_publisher},
        {"bookPublishDate", &m_publish_date},
        {"bookfvid", &m_fvid},
        {"bookrzid", &m_rzid},
        {"bookCover", &m_remote_cover_url},
        {"bookCurrentFileName", &m_current_file_name},
        {"d", &m_key_d}};
    for (const auto& [key, value] : fields) {
      if (!value->empty()) dict[key] = *value;
    }
    return dict;
  }
};
