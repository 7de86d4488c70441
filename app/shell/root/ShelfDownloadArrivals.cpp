/*
 * Listens for posted books for as long as the object lives and turns each new one into a shelf row
 * followed by a download. The row is written before the downloader starts, and a failed insert
 * ends the handling, so no download runs without its row.
 */
#include "app/shell/root/ShelfDownloadArrivals.h"

#include "app/foundation/AppState.h"
#include "app/pagebook/book_info.h"
#include "app/shelf/sqlite/fvBookSQLite.h"
#include "app/shelf/uishelf/ShelfListDownloads.h"
#include "app/shell/root/ReadingRecordSync.h"

ShelfDownloadArrivals::ShelfDownloadArrivals() : downloads_(std::make_shared<ShelfListDownloads>()) {
  std::weak_ptr<ShelfListDownloads> weak = downloads_;
  // The observer holds the downloader weakly, so the registration alone does not keep it alive.
  token_ = NSNotificationCenter::defaultCenter().addObserverForName(
      ReadingRecordSync::kDownloadBook, nullptr, [weak](const NSNotification& notification) {
        auto downloads = weak.lock();
        // The cast is unchecked: whoever posts this notification must pass a book_info as its
        // object, or null.
        const auto* posted = static_cast<const book_info*>(notification.object);
        if (!downloads || !posted || posted->m_fvid.empty()) return;
        fvBookSQLite shelf;
        const std::string query = std::string("SELECT fvid FROM ") + fvBookSQLite::kLocalBookTable + " WHERE fvid = ?";
        if (shelf.exist_in_sql(query, {posted->m_fvid})) return;
        // The poster keeps its own object; the status and progress below change only this copy.
        auto book = std::make_shared<book_info>(*posted);
        book->m_n_status = 2;
        book->m_f_progress = 0;
        if (!shelf.addBookWithInfor(*book)) return;
        downloads->setUserUUID(AppState::shared().userInfor()->uuid);
        downloads->InitDownloader({book});
      });
}

ShelfDownloadArrivals::~ShelfDownloadArrivals() { NSNotificationCenter::defaultCenter().removeObserver(token_); }
