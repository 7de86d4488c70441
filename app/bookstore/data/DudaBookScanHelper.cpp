#include "app/bookstore/data/DudaBookScanHelper.h"

#include <chrono>

#include "app/bookstore/data/DudaDESEncrypt.h"
#include "app/foundation/CDEURL.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace {

// A kiosk link: ".../g/<kiosk code>.h[?query]"; its key parameter carries the
// kiosk code and the time, enciphered.
std::string dudaLinkAddress(const std::string& code, uint64_t nowMilliseconds) {
  const std::string lower = Strings::asciiLowercase(code);
  const size_t slashG = lower.rfind("/g/");
  const size_t dotH = lower.rfind(".h");
  if (slashG == std::string::npos || dotH == std::string::npos) return {};
  const size_t start = slashG + 3;
  if (start >= dotH) return {};
  const std::string clear = code.substr(start, dotH - start) + "&" + std::to_string(nowMilliseconds);
  const auto cipher = DudaDESEncrypt::encryptUseDES(
      clear, ConfigUtil::StringWithKey(DudaBookScanHelper::kDesKeyKey, DudaDESEncrypt::kParentKey));
  if (!cipher) return {};
  const auto encoded = GlobalEncoder::URLEncodedString(*cipher);
  if (!encoded) return {};
  std::string address = code + "&key=" + *encoded;
  address = Strings::replaceAll(address, ".h&key=", ".h?key=");
  return Strings::replaceAll(address, "?&key=", "?key=");
}

// "BORROWMACHINE:" followed by the kiosk address under the URL cipher.
std::string dudaEncipheredAddress(const std::string& code) {
  std::string body = code;
  const size_t prefix = code.find(DudaBookScanHelper::kCodePrefix);
  if (prefix != std::string::npos) body = code.substr(prefix + std::char_traits<char>::length(DudaBookScanHelper::kCodePrefix));
  CDEURL cipher;
  cipher.SetKey(ConfigUtil::StringWithKey(DudaBookScanHelper::kInfoCipherKeyKey, DudaDESEncrypt::kParentKey));
  const auto clear = cipher.DURL_V2(body);
  if (!clear || !Strings::isValidUtf8(*clear)) return {};
  return *clear;
}

}  // namespace

std::string DudaBookScanHelper::requestAddressForCode(const std::string& code, uint64_t nowMilliseconds) {
  if (code.find("http://") != std::string::npos) return dudaLinkAddress(code, nowMilliseconds);
  return dudaEncipheredAddress(code);
}

std::optional<int32_t> DudaBookScanHelper::checkBookType(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  const std::string extension = Strings::asciiLowercase(path.substr(dot + 1));
  if (extension == "pdzx") return book_info::kTypePdzx;
  if (extension == "pdf") return book_info::kTypePdf;
  if (extension == "epub") return book_info::kTypeEpub;
  return std::nullopt;
}

void DudaBookScanHelper::getDudaBookInfo(const std::string& code) {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const std::string address = requestAddressForCode(code, static_cast<uint64_t>(now.count()));
  if (address.empty()) {
    fail(kUnreadableCodeLine);
    return;
  }
  parserBookInforWithRequestURL(address);
}

void DudaBookScanHelper::parserBookInforWithRequestURL(const std::string& address) {
  HttpRequest request(address);
  request.setTimeout(kTimeout);
  const HttpResponse response = HttpClient::shared().send(request);
  const auto reply = response.failed() ? std::nullopt : parseJsonLenient(response.bodyText());
  if (!reply || !reply->is_object()) {
    fail(kBadReplyLine);
    return;
  }
  const Json* result = DictionaryValues::member(*reply, "result");
  if (result == nullptr || JsonValues::integer(*result) != 1) {
    // Also a refusal without a message ends the lookup: the caller shows its own
    // line for the empty text rather than waiting for ever.
    fail(DictionaryValues::text(*reply, "errorMsg"));
    return;
  }
  static const Json kNoBook = Json::object();
  const Json* found = DictionaryValues::member(*reply, "msg");
  const Json& msg = found != nullptr && found->is_object() ? *found : kNoBook;
  const std::string path = DictionaryValues::text(msg, "path");
  const auto type = checkBookType(path);
  // The book id names the book's folder on the shelf: only one plain path component.
  const auto fvid = SafePath::component(DictionaryValues::text(msg, "bookNum"));
  if (!type || !fvid) {
    fail(kUnsupportedBookLine);
    return;
  }
  auto book = std::make_shared<book_info>();
  book->m_book_name = DictionaryValues::text(msg, "title");
  book->m_author = DictionaryValues::text(msg, "author");
  book->m_fvid = *fvid;
  book->m_remote_book_url = path;
  book->m_remote_cover_url = DictionaryValues::text(msg, "cover");
  book->m_n_bookType = *type;
  book->m_start_page = DictionaryValues::text(msg, "pageStart");
  const Json* pages = DictionaryValues::member(msg, "pageNum");
  book->m_n_pages = pages == nullptr ? 0 : static_cast<int32_t>(JsonValues::integer(*pages));
  book->m_n_bookSource = kBookSource;
  succeed(std::move(book));
}

void DudaBookScanHelper::succeed(std::shared_ptr<book_info> book) {
  if (delegate != nullptr) delegate->getDudaBookSuccess(std::move(book));
}

void DudaBookScanHelper::fail(const std::string& message) {
  if (delegate != nullptr) delegate->getDudaBookFailedWithMessage(message);
}
