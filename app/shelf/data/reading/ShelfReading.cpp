/*
 * Lets one opening through at a time: `open` takes an atomic flag on a worker and does the store
 * writes there, and only `readerShown` clears it, so the next opening waits for that call.
 */
#include "app/shelf/data/reading/ShelfReading.h"

#include <atomic>
#include <mutex>

#include "app/foundation/SqliteSession.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

namespace {
std::mutex gShelfOpenRecordWrites;
}  // namespace

struct ShelfReading::State {
  std::atomic<bool> opening{false};
};

ShelfReading::ShelfReading() : state_(std::make_shared<State>()) {}

void ShelfReading::open(const std::shared_ptr<book_info>& book, std::function<void(bool opening)> answer) {
  // The worker holds the state itself, so it may outlive this object.
  const auto state = state_;
  MainQueueReply::run(
      DispatchQueue::global(),
      [state, book] {
        // A null book is tested first and answers false without taking the flag.
        if (!book || state->opening.exchange(true)) return false;
        recordFirstOpening(*book);
        putOnRecentList(*book);
        return true;
      },
      [answer = std::move(answer)](bool opening) {
        if (answer) answer(opening);
      });
}

void ShelfReading::readerShown() { state_->opening = false; }

bool ShelfReading::isOpening() const { return state_->opening; }

void ShelfReading::putOnRecentList(const book_info& book, const std::string& pathUrl) {
  fvBookSQLite().putRecentBook(book, pathUrl.empty() ? book.m_remote_book_url : pathUrl, kMaxRecentBooks);
}

void ShelfReading::recordFirstOpening(book_info& book) {
  // A count of 0 becomes 1 and is written; from 1 on nothing is stored.
  if (book.m_n_openRecords > 0) return;
  book.m_n_openRecords += 1;
  std::lock_guard lock(gShelfOpenRecordWrites);
  fvBookSQLite store;
  if (SqliteSession session(store); session) store.updateOpenRecord(book);
}
