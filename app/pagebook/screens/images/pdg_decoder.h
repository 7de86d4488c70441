#pragma once

#include <cstdint>
#include <memory>
#include <string>

class UIImage;
class book_info;
class pageinfo;

// The page decoder of page-image books: a page of a book folder (book type 0) or of
// a PDZ container (type 2), or page bytes held in memory, into a picture. Made per
// page request.
class pdg_decoder {
 public:
  static constexpr size_t kMaxPath = 255;
  // Page files larger than this are not read.
  static constexpr size_t kMaxPageFileBytes = 64u << 20;

  std::shared_ptr<book_info> m_book_info;
  // The last error: -1 while a decode runs (and after one that succeeded), the
  // engine's exception code when it rejected the page, 0 when no engine knew the
  // page's format.
  int32_t m_nException = 0;

  void setM_book_info(std::shared_ptr<book_info> book) { m_book_info = std::move(book); }

  // The page file named by the page's current file in the book's folder or container.
  std::shared_ptr<UIImage> decodePDG(const pageinfo& info);
  std::shared_ptr<UIImage> decode_local_pdg(const std::string& path);
  std::shared_ptr<UIImage> decode_pdg_buffer(const uint8_t* bytes, int64_t length);
  std::string work_dir() const;
};
