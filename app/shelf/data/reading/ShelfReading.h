#pragma once

#include <functional>
#include <memory>
#include <string>

class book_info;

// Opening a shelf book, without the screen: one opening at a time. On a worker it
// counts the book's first opening in the shelf store and puts the book first on the
// recently read list, then answers on the main queue whether this opening went
// ahead (false: another one was under way and nothing was done). The screen shows
// its loading overlay meanwhile and, on true, pushes the reader and calls
// `readerShown`.
class ShelfReading {
 public:
  static constexpr int kMaxRecentBooks = 10;

  ShelfReading();
  void open(const std::shared_ptr<book_info>& book, std::function<void(bool opening)> answer);
  // The reader is on the screen: the next opening may start.
  void readerShown();
  bool isOpening() const;

  // The recently read entry of a book, on the calling thread: first on the list, at
  // most kMaxRecentBooks kept; `pathUrl` (empty: the book's remote address) is the
  // address the entry keeps.
  static void putOnRecentList(const book_info& book, const std::string& pathUrl = {});
  // Counts the book's first opening in the shelf store; one such write at a time.
  static void recordFirstOpening(book_info& book);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
