#pragma once

#include <functional>
#include <memory>
#include <string>

class book_info;

// The library catalogue's book lookup of a section page's book entry: the request
// by the book's number in the user's library, its answer read into a book. The
// answer reaches `done` on the main queue, a null book when the catalogue gave no
// readable one; dropped when `guard` is gone by then.
class SectionBookLookup {
 public:
  static constexpr const char* kPath = "/views/specific/mobilejson/searchbookforiphone.jsp";
  static constexpr double kTimeoutSeconds = 15;

  // Every value one query component.
  static std::string url(const std::string& domain, const std::string& bookId, const std::string& unitId,
                         const std::string& key);
  // Asks the catalogue of the signed-in user's library (its domain and unit).
  static void find(std::weak_ptr<void> guard, const std::string& bookId, const std::string& key,
                   std::function<void(std::shared_ptr<book_info>)> done);
  // Sends `url` and reads the answer; blocking.
  static std::shared_ptr<book_info> fetch(const std::string& url);
};
