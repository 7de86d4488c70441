/*
 * Finds the bytes of one page, in a loose file or a PDZ container depending on the book type, and
 * passes them to decode_pdg_buffer, where every route ends. Only that last step touches
 * m_nException, so a page that is not found leaves the earlier value in place.
 */
#include "app/pagebook/screens/images/pdg_decoder.h"

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "app/pagebook/data/pdgparser/CpdgParser.h"
#include "app/pagebook/data/pdzParser/CPdzParser.h"
#include "platform/core/PrivateFile.h"
#include "platform/media/KitImage.h"
#include "platform/ui/UIImage.h"

std::string pdg_decoder::work_dir() const {
  return m_book_info ? BookFolders::workingFolder(*m_book_info) : std::string();
}

std::shared_ptr<UIImage> pdg_decoder::decodePDG(const pageinfo& info) {
  if (!m_book_info) return nullptr;
  const book_info& book = *m_book_info;
  if (book.m_n_bookType == book_info::kTypePageFolder) {
    const auto path = BookFolders::bookFile(book, info.currentFile);
    return path ? decode_local_pdg(*path) : nullptr;
  }
  if (book.m_n_bookType == book_info::kTypePdzStandard) {
    const auto path = BookFolders::containerFile(book);
    CPdzParser container;
    std::vector<uint8_t> page;
    // The order matters: the container has to be open before the entry can be fetched by name.
    if (!path || !container.OpenFile(*path) || !container.GetEntryData(info.currentFile, page)) return nullptr;
    return decode_pdg_buffer(page.data(), static_cast<int64_t>(page.size()));
  }
  return nullptr;
}

std::shared_ptr<UIImage> pdg_decoder::decode_local_pdg(const std::string& path) {
  // A path of exactly 255 bytes is still accepted.
  if (path.size() > kMaxPath) return nullptr;
  const auto bytes = PrivateFile::read(path, kMaxPageFileBytes);
  if (!bytes) return nullptr;
  return decode_pdg_buffer(reinterpret_cast<const uint8_t*>(bytes->data()), static_cast<int64_t>(bytes->size()));
}

// Tries two forms in turn. If the parser can hand out image data, that goes straight to UIImage;
// otherwise it decodes to pixels, which are wrapped as a BMP because UIImage is built from encoded
// data. The error code is taken only when both fail, so a null picture can also come with -1.
std::shared_ptr<UIImage> pdg_decoder::decode_pdg_buffer(const uint8_t* bytes, int64_t length) {
  m_nException = -1;
  CpdgParser parser;
  std::vector<uint8_t> raw;
  if (parser.parserPdgEx(bytes, length, raw)) return UIImage::imageWithData(raw);
  KitImage image;
  if (parser.parserPdgEx(bytes, length, image)) {
    return image.isValid() ? UIImage::imageWithData(image.encodeBmp()) : nullptr;
  }
  m_nException = parser.lastError();
  return nullptr;
}
