#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpCancelToken.h"

class DURozoveriDelegate;
struct HttpResponse;
class book_info;

// Fetches one book file into the private folder (Library/private_document),
// resumably: the bytes go to "<file>.temp", which becomes the book file only after a
// complete answer (a 200, or a 206 that continues the bytes on disk, with its whole
// length), so an error page never becomes a book. A book of a catalogue with a
// login carries the login to the catalogue's server. Reports to its delegate on the
// main thread. Started from any thread; everything else on the main thread.
class Download : public std::enable_shared_from_this<Download> {
 public:
  static constexpr const char* kTemporarySuffix = ".temp";
  static constexpr double kTimeoutSeconds = 120.0;
  static constexpr const char* kPageBookAgent = "DUROZOVERI/3.9.4.2010 ";
  static constexpr const char* kEpubAgent = "FOLIVANT/IOS";
  // The origin code of a book from one of the user's OPDS catalogues.
  static constexpr int32_t kCatalogueSource = 1;
  static constexpr const char* kMobilePrompt = "您使用的蜂窝移动网络，本次下载会使用%.2fM流量，是否继续?";

  static std::shared_ptr<Download> create();
  ~Download();

  // How the user is asked whether a download on a mobile network goes on: shown
  // `message` (kMobilePrompt with the size), the asker calls `proceed` on a yes and
  // nothing on a no. The screens install it at start (ShelfScreens); without one a
  // download that would ask stays stopped. Main thread.
  using MobilePrompt = std::function<void(const std::string& message, std::function<void()> proceed)>;
  static void setMobilePrompt(MobilePrompt prompt);

  // The private folder the relative file names are below.
  static std::string privateFolder();

  // Starts the transfer of `url` into `fileName` (relative to the private folder) and
  // returns 0; the outcome comes through the delegate. With `justGetBookSize`, a
  // mobile network stops it after the head and asks the user first. Nothing is
  // started without a book record or for a name outside the private folder.
  int32_t download(const std::string& url, const std::string& fileName, bool justGetBookSize);
  // YES stops the transfer at once and reports how far it got; NO clears the flag.
  void setM_bStop(bool stop);
  bool m_bStop() const { return stop_.load(); }
  // The free-space check: false (and code 3) when the rest of the file does not fit.
  bool runCheck();
  // Received 0, total -1 (no size yet): for a reused object.
  void resetData();

  void setBookInfo(std::shared_ptr<book_info> book) { bookInfo_ = std::move(book); }
  const std::shared_ptr<book_info>& bookInfo() const { return bookInfo_; }
  void setDelegate(std::weak_ptr<DURozoveriDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::string& fileName() const { return fileName_; }
  int64_t m_recievedLength() const { return received_; }
  int64_t m_rateByteLength() const { return rate_; }
  int64_t m_totalLength() const { return total_; }
  int32_t nError() const { return nError_; }
  int32_t nStatusCode() const { return nStatusCode_; }
  bool isDone() const { return done_.load(); }

 private:
  Download() = default;
  enum class HeadVerdict { Refused, AskFirst, NoSpace, Proceed };
  struct Head {
    int status = 0;
    std::string statusLine;
    int64_t contentLength = -1;
    bool written = false;
    int64_t resumedBytes = 0;
    HeadVerdict verdict = HeadVerdict::Refused;
  };
  // Whether a transfer goes on after its head (the transfer's thread).
  static HeadVerdict judgeHead(const Head& head, bool justGetBookSize);
  // Free space (64 bits, on the file system of the app home) of at least `needed` bytes.
  static bool spaceSuffices(int64_t needed);
  void stopForSpace();
  void start(const std::string& url, const std::string& fileName, bool justGetBookSize);  // main thread
  void onHead(uint64_t generation, const Head& head);
  void onProgress(uint64_t generation, int64_t bytesOnDisk, double fraction);
  void onEnded(uint64_t generation, const HttpResponse& response);
  void askAboutMobileNetwork();
  void finishTransfer();
  void cancelRequest();
  void report(int32_t code, const std::string& errorMsg = {}, const std::string& extraInfo = {});
  std::optional<std::string> bookPath() const;

  std::string fileName_;
  std::shared_ptr<book_info> bookInfo_;
  std::weak_ptr<DURozoveriDelegate> delegate_;
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
  int32_t nStatusCode_ = 0;
  int32_t nError_ = 0;
  int64_t received_ = 0;
  int64_t rate_ = 0;
  int64_t total_ = 0;
  int64_t lastOnDisk_ = 0;
  bool headersReceived_ = false;
  std::string statusLine_;
  std::string url_;
  // Each start has a generation; notices of an earlier one are dropped.
  uint64_t generation_ = 0;
  HttpCancelToken cancel_;
};
