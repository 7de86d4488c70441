#include "app/pagebook/data/ResourceAddress.h"

#include <algorithm>
#include <cctype>

#include "app/pagebook/data/ResourceRecords.h"
#include "platform/crypto/Md5.h"

namespace {

bool resourceAddressStartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string resourceAddressLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

}  // namespace

std::string ResourceAddress::cleaned(const std::string& raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    if (raw.compare(i, 5, "&amp;") == 0) {
      out += '&';
      i += 5;
    } else {
      out += raw[i++];
    }
  }
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(out.begin(), out.end(), space);
  const auto last = std::find_if_not(out.rbegin(), out.rend(), space).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string ResourceAddress::defaultResourceUID(const std::string& raw) {
  return raw.empty() ? std::string() : Md5::hex(std::string_view(raw));
}

ResourceAddress::Road ResourceAddress::road(const std::string& raw, int64_t type) {
  if (resourceAddressStartsWith(raw, "book://")) {
    return resourceAddressLower(raw).find("usestyle=1") != std::string::npos ? Road::kBookPath : Road::kBadAddress;
  }
  // Plain and secure addresses alike: a download never has to fall back to clear text.
  if (resourceAddressStartsWith(raw, "http://") || resourceAddressStartsWith(raw, "https://")) {
    return ResourceRecords::fileExtension(type).empty() ? Road::kUnsupportedType : Road::kDownload;
  }
  return Road::kBadAddress;
}

ResourceAddress::BookLink ResourceAddress::parseBookLink(const std::string& cleanedUrl) {
  BookLink link;
  const size_t question = cleanedUrl.find('?');
  if (question == std::string::npos) return link;
  link.serviceUrl = cleanedUrl.substr(0, question);
  if (const size_t scheme = link.serviceUrl.find("book:"); scheme != std::string::npos) {
    link.serviceUrl.replace(scheme, 5, "http:");
  }
  const std::string query = cleanedUrl.substr(question + 1);
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string item = query.substr(start, end - start);
    start = end + 1;
    const size_t equals = item.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = item.substr(0, equals);
    const std::string value = item.substr(equals + 1);
    if (key == "fvid" || key == "fvnum") {
      link.bookNumber = value;
    } else if (key == "pagenum") {
      link.pageNum = value;
    } else if (key == "pagetype") {
      link.pageType = value;
    } else if (key == "ua") {
      link.ua = value;
    } else if (key == "dun") {
      link.dun = value;
    }
  }
  return link;
}
