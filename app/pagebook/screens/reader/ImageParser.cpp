#include "app/pagebook/screens/reader/ImageParser.h"

#include <filesystem>
#include <fstream>

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/DocumentManager.h"
#include "app/pagebook/data/PageSignature.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/images/pdf_parser.h"
#include "app/pagebook/screens/images/pdg_decoder.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "app/shelf/data/download/dataDownload.h"
#include "platform/core/AppHome.h"
#include "platform/core/SafePath.h"
#include "platform/crypto/Md5.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

ImageParser& ImageParser::sharedParser() {
  static ImageParser* parser = new ImageParser();  // made once, even when asked from many threads
  return *parser;
}

std::shared_ptr<UIImage> ImageParser::imageForPage(const std::shared_ptr<book_info>& book, const pageinfo& page,
                                                   const std::string& userID, CGSize baseSize, CGFloat scale) {
  if (!book) return nullptr;
  const CGFloat screenScale = UIScreen::mainScreen().scale();
  baseSize = CGSizeMake(baseSize.width * screenScale, baseSize.height * screenScale);
  if (book->m_n_book_source == 0) return ImageForLocalPdg(book, page, baseSize, scale);
  if (book->m_n_book_source == 1) return imageForOnlinePage(book, page, userID, baseSize, scale);
  return nullptr;
}

std::shared_ptr<UIImage> ImageParser::ImageForLocalPdg(const std::shared_ptr<book_info>& book, const pageinfo& page,
                                                       CGSize baseSize, CGFloat scale) {
  switch (book->m_n_bookType) {
    case book_info::kTypePageFolder:
    case book_info::kTypePdzStandard:
      return imageForPDG(book, page);
    case book_info::kTypeRuleNamedFolder:
    case book_info::kTypePdzRuleNamed:
    case book_info::kTypePdf:
      return imageForPDF(book, page, baseSize, scale);
    default:
      return nullptr;
  }
}

std::shared_ptr<UIImage> ImageParser::imageForPDG(const std::shared_ptr<book_info>& book, const pageinfo& page) {
  std::lock_guard lock(paserLocker_);
  pdg_decoder decoder;
  decoder.setM_book_info(book);
  return decoder.decodePDG(page);
}

std::shared_ptr<UIImage> ImageParser::imageForPDF(const std::shared_ptr<book_info>& book, const pageinfo& page,
                                                  CGSize baseSize, CGFloat scale) {
  std::lock_guard lock(paserLocker_);
  pdf_parser renderer;
  renderer.setM_book_info(book);
  pageinfo mapped = page;
  if (book->m_n_bookType == book_info::kTypePdzRuleNamed) {
    DocumentManager manager;
    manager.setBookInfo(book);
    if (auto info = manager.pageInfoForTextPDZ(page.currentNo)) mapped.currentNo = info->currentNo;
  }
  return renderer.parsePDF(&mapped, baseSize, scale);
}

std::shared_ptr<UIImage> ImageParser::imageForOnlinePage(const std::shared_ptr<book_info>& book,
                                                         const pageinfo& page, const std::string& uuid,
                                                         CGSize baseSize, CGFloat scale) {
  const auto data = dataForOnlinePage(book, page, uuid);
  return data ? imageForData(book, page, baseSize, scale, *data) : nullptr;
}

std::shared_ptr<UIImage> ImageParser::imageForData(const std::shared_ptr<book_info>& book, const pageinfo& page,
                                                   CGSize baseSize, CGFloat scale, const std::vector<uint8_t>& data) {
  std::lock_guard lock(paserLocker_);
  switch (book->m_n_bookType) {
    case book_info::kTypePageFolder:
    case book_info::kTypePdzStandard: {
      pdg_decoder decoder;
      decoder.setM_book_info(book);
      return decoder.decode_pdg_buffer(data.data(), static_cast<int64_t>(data.size()));
    }
    case book_info::kTypeRuleNamedFolder:
    case book_info::kTypePdzRuleNamed: {
      // The page file is kept in the book's folder; names from the service become
      // path components only when they are plain names.
      const auto folder = SafePath::component(book->m_file_dir);
      const auto name = SafePath::component(page.currentFile);
      if (!folder || !name) return nullptr;
      const std::string directory = AppHome::libraryPath() + "/" + BookFolders::kPrivateFolder + "/" + *folder;
      const std::string path = directory + "/" + *name;
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) {
        std::filesystem::create_directories(directory, ec);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
      }
      pdf_parser renderer;
      renderer.setM_book_info(book);
      return renderer.parsePDF(&page, baseSize, scale);
    }
    case book_info::kTypeOnlinePages:
      return UIImage::imageWithData(data);
    default:
      return nullptr;
  }
}

std::optional<std::string> ImageParser::urlForOnlinePage(const book_info& book, const pageinfo& page) {
  const std::string& base = book.m_remote_pdg_url;
  if (base.size() <= 10) return std::nullopt;
  switch (book.m_n_bookType) {
    case book_info::kTypePageFolder:
    case book_info::kTypePdzStandard:
      return base.substr(0, base.size() - 10) + page.currentFile;
    case book_info::kTypeRuleNamedFolder:
    case book_info::kTypePdzRuleNamed: {
      const size_t slash = base.rfind('/');
      return (slash == std::string::npos ? std::string() : base.substr(0, slash + 1)) + page.currentFile;
    }
    case book_info::kTypeOnlinePages: {
      return base + PageSignature::of(book.m_fvid, page.currentFile) + "/" + book.m_fvid + "_" + page.currentFile;
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::vector<uint8_t>> ImageParser::dataForOnlinePage(const std::shared_ptr<book_info>& book,
                                                                   const pageinfo& page, const std::string& uuid) {
  const auto url = urlForOnlinePage(*book, page);
  if (!url) return std::nullopt;
  auto download = std::make_shared<dataDownload>();
  download->setBookInfo(book);
  download->setUserUUID(uuid);
  addDownload(download);
  const int32_t result = download->download(*url);
  if (result == dataDownload::kCancelled || result == -1 || download->revData.empty() || download->nError == -1) {
    return std::nullopt;
  }
  return std::move(download->revData);
}

std::string ImageParser::MD5(const std::string& text) { return Md5::hex(text, true); }

void ImageParser::addDownload(std::shared_ptr<dataDownload> download) {
  {
    std::lock_guard lock(listMutex_);
    downloaderList_.push_back(std::move(download));
  }
  cancelDownload();
}

void ImageParser::cancelDownload() {
  std::vector<std::shared_ptr<dataDownload>> cancelled;
  {
    std::lock_guard lock(listMutex_);
    if (downloaderList_.size() <= kDownloadsKept) return;
    const auto keepFrom = downloaderList_.end() - static_cast<std::ptrdiff_t>(kDownloadsKept);
    cancelled.assign(downloaderList_.begin(), keepFrom);
    downloaderList_.erase(downloaderList_.begin(), keepFrom);
  }
  for (const auto& download : cancelled) download->cancelDownload();
}

std::vector<std::shared_ptr<dataDownload>> ImageParser::downloaderList() const {
  std::lock_guard lock(listMutex_);
  return downloaderList_;
}
