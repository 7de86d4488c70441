#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class book_info;

// How the caller of a borrowing-machine lookup hears its end.
class DudaBookScanHelperDelegate {
 public:
  virtual ~DudaBookScanHelperDelegate() = default;
  virtual void getDudaBookSuccess(std::shared_ptr<book_info> book) = 0;
  virtual void getDudaBookFailedWithMessage(const std::string& message) = 0;
};

// Looks up the book behind a borrowing machine's QR code: the code becomes the
// kiosk's request address, the kiosk's reply a book record the shelf downloads.
// One object serves one lookup on one worker thread and calls back on it; the
// caller sets itself as delegate before the call and clears it after.
class DudaBookScanHelper {
 public:
  // Settings under DudaDESEncrypt::kParentKey: the 8-character DES key of the
  // request's "key" parameter, and the 11-character key of the URL cipher that
  // enciphers the kiosk address behind "BORROWMACHINE:".
  static constexpr const char* kDesKeyKey = "desKey";
  static constexpr const char* kInfoCipherKeyKey = "infoCipherKey";
  static constexpr const char* kCodePrefix = "BORROWMACHINE:";
  static constexpr double kTimeout = 15;

  static constexpr const char* kUnreadableCodeLine = "协议信息解析失败！";
  static constexpr const char* kBadReplyLine = "解析数据出错，请检查您的网络";
  static constexpr const char* kUnsupportedBookLine = "抱歉，暂不支持此格式图书下载！";
  // The origin code of a borrowed book (book_info::m_n_bookSource).
  static constexpr int32_t kBookSource = 3;

  // Not owned; the caller keeps it alive for the lookup.
  DudaBookScanHelperDelegate* delegate = nullptr;

  // Runs the whole lookup on the calling thread and ends with exactly one
  // callback; a kiosk refusal without a message fails with the empty text.
  void getDudaBookInfo(const std::string& code);

  // The kiosk address for a code at a time in milliseconds since 1970; "" when
  // the code cannot be read.
  static std::string requestAddressForCode(const std::string& code, uint64_t nowMilliseconds);
  // The book type of a download address's extension: pdzx, pdf or epub in any case.
  static std::optional<int32_t> checkBookType(const std::string& path);

 private:
  void parserBookInforWithRequestURL(const std::string& address);
  void succeed(std::shared_ptr<book_info> book);
  void fail(const std::string& message);
};
