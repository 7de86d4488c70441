#pragma once

#include <cstdint>
#include <string>

// The rules both document openers apply to a resource address before anything is
// fetched: its clean-up, the default resource id, which road it takes, and the
// query of a "book://" link.
class ResourceAddress {
 public:
  enum class Road {
    kBookPath,         // a "book://" link with "usestyle=1": the book-path request
    kDownload,         // "http://" or "https://" of a type with a file extension
    kUnsupportedType,  // "http://" or "https://" of a type without one
    kBadAddress,       // a "book://" link without the style item; any other address
  };

  // Every "&amp;" becomes "&", then white space is trimmed at both ends.
  static std::string cleaned(const std::string& raw);
  // The lower-case hex MD5 of the address's bytes; "" for an empty address.
  static std::string defaultResourceUID(const std::string& raw);
  // Decided on the address as given (case-sensitive scheme prefixes); the type must
  // already be one the openers support.
  static Road road(const std::string& raw, int64_t type);

  // The items of a "book://" link that the book-path request needs.
  struct BookLink {
    std::string serviceUrl;  // the part before the first "?", "book:" made "http:"
    std::string bookNumber;  // "fvid" or "fvnum", the later item winning
    std::string pageNum;
    std::string pageType;
    std::string ua;
    std::string dun;
  };
  // A link without "?" gives an empty record. An item without "=" is skipped.
  static BookLink parseBookLink(const std::string& cleanedUrl);
};
