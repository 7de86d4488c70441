#pragma once

#include <memory>

#include "platform/core/Json.h"

class book_info;
class journal_info;
class newspaper_info;
class rssNewsInfo;

// Builds the record a message body stands for. Every operation answers nothing
// unless the body is a dictionary; a body without some keys leaves those fields
// empty (a book without its search id and key logs the faults). The area and unit arguments of the search records are not used. No state,
// so concurrent callers do not interfere; opdsBook blocks for its request.
class MessageManager {
 public:
  static MessageManager& sharedInstance();

  std::shared_ptr<rssNewsInfo> rssNews(const Json& body) const;
  std::shared_ptr<rssNewsInfo> rssNewsPaper(const Json& body) const;
  std::shared_ptr<book_info> book(const Json& body, const std::string& area = {},
                                  const std::string& facility = {}) const;
  std::shared_ptr<journal_info> journal(const Json& body, const std::string& area = {},
                                        const std::string& facility = {}) const;
  std::shared_ptr<newspaper_info> newsPaper(const Json& body, const std::string& area = {},
                                            const std::string& facility = {}) const;
  // The catalogue book of the body's "rzid", asked of the mobile-site service.
  std::shared_ptr<book_info> opdsBook(const Json& body) const;

  // The name the book body's faults are logged under (and its edge check knows it by).
  static constexpr const char* kBookPushReader = "pushed book";
  static constexpr const char* kOpdsBookDetailPath = "/apis/bookrack/epubBookDetail.jspx?json=mjson&rzid=%@";
  static constexpr double kOpdsTimeoutSeconds = 20;

 private:
  MessageManager() = default;
};
