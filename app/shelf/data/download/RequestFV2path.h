#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class book_info;

// Asks the book-path server of the page-image library where a book lives and what
// it is: posts the book id and the operation as a small XML document (GB18030) and
// reads the XML reply into a fresh `bookInfo`. One request per object, synchronous
// on the calling thread, which runs its own run loop meanwhile; at most
// kWaitSeconds of clock time are waited for the reply.
class RequestFV2path {
 public:
  static constexpr double kWaitSeconds = 10.0;
  static constexpr int32_t kOperationOpen = 1;
  static constexpr int32_t kOperationDownload = 2;
  static constexpr const char* kUserAgent = "FOLIVANT/3.9.4.2010.IOS_3.0";
  static constexpr const char* kUnregisteredUser = "unRegister";

  RequestFV2path();
  ~RequestFV2path();

  void setStrUA(std::string ua) { strUA = std::move(ua); }
  void setStrDownloadUserName(std::string name) { strDownloadUserName = std::move(name); }
  void setUserUUID(std::string uuid) { userUUID = std::move(uuid); }
  void setEpubFlag(int32_t flag) { epubFlag = flag; }

  // Posts the request to `url` and waits for the reply; answers `nError`: 0 when a
  // body was read (its own Code may still be an error), -1 without a book id, on a
  // connection failure or after the wait ran out, else the HTTP status.
  int32_t request(const std::string& url, const std::string& fvnum, int32_t type);

  // The request body before its GB18030 encoding (UTF-8).
  std::string requestBody(int32_t type) const;
  // Reads a reply body into `bookInfo`, `responseErrorCode` and `strErrorMsg`.
  void parseReply(const std::vector<uint8_t>& body);

  // Results.
  std::shared_ptr<book_info> bookInfo;
  int32_t nStatusCode = 0;
  int32_t nError = 0;
  int32_t responseErrorCode = 0;
  std::string strErrorMsg;

  // Inputs.
  std::string strFVNum;
  std::string strUA;
  std::string strDownloadUserName;
  int32_t epubFlag = 0;
  std::string userUUID;

  // Running count of the guide's pages; kept across requests of one object.
  int32_t m_page_num = 0;

 private:
  struct ReplyReader;
};
