#pragma once

#include <optional>
#include <string>

// What the links of academic hits say, read without opening anything.
class AcademicHitLinks {
 public:
  // The value of the first pair after the first "?" whose key is exactly `name`, up
  // to a further "=", not percent-decoded; nothing without "?", such a key or "=".
  static std::optional<std::string> parse_url(const std::string& url, const std::string& name);
  // A value read by parse_url put back into a query as it was read: only the bytes a
  // query cannot carry (controls, space, "#", non-ASCII) are escaped; "%" stays.
  static std::string queryValueAsRead(const std::string& value);

  // A reading-action link: what a tap on it does.
  struct ReadAction {
    enum Kind { Nothing, BookLink, WebPage, NotOnline } kind = Nothing;
    std::string target;  // the book link from "book://" on, or the web page's address
  };
  static ReadAction protocol_read(const std::string& link);

  // A book link taken apart.
  struct BookLink {
    enum Kind {
      Nothing,     // no book link and no web address, or a book link without "?"
      WebPage,     // no book link, an "http://" address: the browser
      BadLink,     // "book://" without "usestyle=1", or not at the start
      Book,
    } kind = Nothing;
    std::string address;  // the web page, or the book-path address ("book:" made "http:")
    std::string bookNumber;  // "fvid" or "fvnum"
    std::string ua;
    std::string dun;
    std::string pageType;
    std::string pageNum;
  };
  static BookLink bookProtocol(const std::string& link);

  // The address of a book's rule file: the page address with its last component
  // replaced by "InfoRule.dat"; "" when the address has no "/".
  static std::string ruleFileUrl(const std::string& pageAddress);
};
