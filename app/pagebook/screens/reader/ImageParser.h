#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CGGeometry.h"

class UIImage;
class book_info;
class dataDownload;
class pageinfo;

// Where the page reader gets a page image: the book's local files, or the online
// page store, whose page address depends on the book type. One process-wide
// instance; decoding and rendering run under one lock, downloads outside it, and at
// most three page downloads stay in flight (a newer one cancels the oldest).
// Called from background work, never on the main thread.
class ImageParser {
 public:
  static constexpr size_t kDownloadsKept = 3;

  static ImageParser& sharedParser();

  // The page image: reading source 0 from the local files, 1 from the online store,
  // any other nothing. The base size is in points (multiplied by the screen's scale).
  std::shared_ptr<UIImage> imageForPage(const std::shared_ptr<book_info>& book, const pageinfo& page,
                                        const std::string& userID, CGSize baseSize, CGFloat scale);
  std::shared_ptr<UIImage> ImageForLocalPdg(const std::shared_ptr<book_info>& book, const pageinfo& page,
                                            CGSize baseSize, CGFloat scale);
  std::shared_ptr<UIImage> imageForPDG(const std::shared_ptr<book_info>& book, const pageinfo& page);
  std::shared_ptr<UIImage> imageForPDF(const std::shared_ptr<book_info>& book, const pageinfo& page,
                                       CGSize baseSize, CGFloat scale);
  std::shared_ptr<UIImage> imageForOnlinePage(const std::shared_ptr<book_info>& book, const pageinfo& page,
                                              const std::string& uuid, CGSize baseSize, CGFloat scale);
  std::shared_ptr<UIImage> imageForData(const std::shared_ptr<book_info>& book, const pageinfo& page,
                                        CGSize baseSize, CGFloat scale, const std::vector<uint8_t>& data);

  // The online page address; nothing without a base of more than ten characters or
  // for a book type without online pages.
  static std::optional<std::string> urlForOnlinePage(const book_info& book, const pageinfo& page);
  // The page bytes from the online store; nothing when cancelled, failed or empty.
  std::optional<std::vector<uint8_t>> dataForOnlinePage(const std::shared_ptr<book_info>& book,
                                                        const pageinfo& page, const std::string& uuid);
  // The upper-case hex MD5 of the text's UTF-8 bytes.
  static std::string MD5(const std::string& text);
  // With four or more downloads listed, cancels all but the three newest and drops them.
  void cancelDownload();
  // The downloads listed now, oldest first.
  std::vector<std::shared_ptr<dataDownload>> downloaderList() const;
  // Lists a download and applies the limit (what a page download does before it runs).
  void addDownload(std::shared_ptr<dataDownload> download);

 private:
  ImageParser() = default;
  mutable std::mutex listMutex_;
  std::vector<std::shared_ptr<dataDownload>> downloaderList_;
  std::mutex paserLocker_;
};
