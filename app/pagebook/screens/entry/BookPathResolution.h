#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class book_info;

// How the document openers turn a "book://" link into a book record, and fetch the
// page-name rule file of a rule-named book read online. Both run on a background
// thread and block it: the book-path request of the shelf's downloads
// (RequestFV2path, operation 1) and its small-file fetch (dataDownload), unless a
// test puts others in their place.
class BookPathResolution {
 public:
  struct Query {
    std::string serviceUrl;
    std::string bookNumber;
    std::string ua;
    std::string dun;
    std::string userUUID;
  };
  struct Answer {
    std::shared_ptr<book_info> book;  // nothing when the service gave no record
    int responseErrorCode = 1;        // below 1: the service answered the book
    std::string errorMsg;
  };
  using Request = std::function<Answer(const Query& query)>;
  // The rule file's bytes from `url`, or nothing when the fetch failed or the
  // answer was not a whole 200 answer.
  using RuleFileFetch =
      std::function<std::optional<std::vector<uint8_t>>(const book_info& book, const std::string& url,
                                                        const std::string& userUUID)>;

  static void setRequest(Request request);
  static void setRuleFileFetch(RuleFileFetch fetch);
  static Answer request(const Query& query);
  static std::optional<std::vector<uint8_t>> fetchRuleFile(const book_info& book, const std::string& url,
                                                           const std::string& userUUID);
};
