#pragma once

#include <cstdint>
#include <memory>
#include <string>

class book_info;

// What a download controller tells the cell or shelf that shows its book. Every
// operation is optional. Notices from the transfer come on the main thread; the
// failure reports of the address resolution and the login notice come on the
// controller's worker thread, so a view moves its changes to the main thread itself.
class DownloadDelegate {
 public:
  using Book = std::shared_ptr<book_info>;
  virtual ~DownloadDelegate() = default;
  virtual void didStartDownloadBookForBookinfo(const Book& book) { (void)book; }
  virtual void didDownloadedForBookinfo(const Book& book) { (void)book; }
  virtual void didPauseDownloadForBookinfo(const Book& book) { (void)book; }
  virtual void didMoveProgressBar(float progress, const Book& book) {
    (void)progress;
    (void)book;
  }
  virtual void didErrorDownloadWithErrorMsg(const std::string& errorMsg, const std::string& extraInfo,
                                            const Book& book) {
    (void)errorMsg;
    (void)extraInfo;
    (void)book;
  }
  virtual void didUnEnoughSpaceToDownload(int32_t totalBytes, const Book& book) {
    (void)totalBytes;
    (void)book;
  }
  virtual void reStartDownloadForBookinfo(const Book& book) { (void)book; }
  virtual void triggerLoginEventForBookinfo(const Book& book) { (void)book; }
};
