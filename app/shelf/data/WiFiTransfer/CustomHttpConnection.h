#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/net/DeviceHttpConnection.h"
#include "platform/net/MultipartStreamParser.h"

class NSFileHandle;
class UploadFile;
class UploadingFile;

// One browser connection of the Wi-Fi transfer server. Routes, tested by prefix
// against the whole request target in this order: POST "/book_upload" (files
// streamed into Caches, moved into Documents and imported as shelf books), GET
// "/book_list", "/book_down?fvid=", "/client_name", "/filesprogress", POST
// "/book_delete?fvid=", and every other GET is a file of the transfer page's
// folder. Runs on the server's connection queue.
class CustomHttpConnection : public DeviceHttpConnection, public MultipartStreamParser::Delegate {
 public:
  static constexpr const char* kUploadPath = "/book_upload";
  static constexpr const char* kListPath = "/book_list";
  static constexpr const char* kDownloadPath = "/book_down";
  static constexpr const char* kClientNamePath = "/client_name";
  static constexpr const char* kProgressPath = "/filesprogress";
  static constexpr const char* kDeletePath = "/book_delete";
  static constexpr const char* kDidStartNewUpload = "didStartNewUpload";
  static constexpr const char* kWifiUploadBookDoneEvent = "wifiUploadBookDoneEvent";
  static constexpr const char* kUploadFailedMessage = "上传出错";
  static constexpr const char* kUnknownBookName = "未知";

  explicit CustomHttpConnection(Config config);
  ~CustomHttpConnection() override;

  int prepareForRequest(const HttpServer::Request& request) override;
  int processBodyData(std::string_view bytes) override;
  HttpServer::Response responseForRequest(const HttpServer::Request& request) override;
  void connectionDidDie(const HttpServer::Request& request) override;

  // The text after the first "?fvid=" to the end, as sent; nothing without one.
  static std::optional<std::string> getFVIDFormURL(const std::string& target);
  // "result" 1 and an empty "errorMsg"; with a message "result" 0 and the message.
  static Json makeResponseJSONWithErrorMessage(const std::optional<std::string>& message = std::nullopt);
  // The shelf's imported and complete books as the page lists them; nothing when
  // the shelf is empty.
  static std::optional<Json> getFilesList();
  // "%.2fM" of the size in whole KiB divided by 1024.
  static std::string fileSizeText(uint64_t bytes);
  // The device's name; "" when it has none.
  static std::string deviceName();

 private:
  void partBegan(const MultipartStreamParser::PartHead& head) override;
  void partData(std::string_view bytes) override;
  void partEnded() override;
  // Moves Caches/<name> into Documents and imports it; true when a book came of it.
  void didReceiveBook(const std::string& name);
  HttpServer::Response uploadResponse();
  static HttpServer::Response jsonResponse(const Json& body);
  static HttpServer::Response emptyResponse();
  static bool isUpload(const HttpServer::Request& request);

  class ImportListener;

  std::unique_ptr<MultipartStreamParser> parser;
  std::unique_ptr<UploadFile> storeFile;
  std::shared_ptr<UploadingFile> uploadingFile;
  int64_t contentLength_ = 1;
};
