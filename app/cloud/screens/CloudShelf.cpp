/*
 * Carries cloud files over to the bookshelf. A file's fingerprint and name together identify it on
 * both sides: `shelfKeys` lists these pairs for the shelf's books, and `bookIdOf` hashes the pair
 * into the id that `bookOf` writes in the shelf record. `putOnShelf` posts that record for the
 * download, and the last two methods offer and take the way to the shelf.
 */
#include "app/cloud/screens/CloudShelf.h"

#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/records/ShelfNotifications.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

std::vector<CloudReply::ShelfKey> CloudShelf::shelfKeys() {
  std::vector<CloudReply::ShelfKey> keys;
  for (const auto& record : BookFileManager().allLocalResInfor()) keys.push_back({record->resCRC, record->resName});
  return keys;
}

// The order and the lack of a separator are part of the id: fingerprint "ab" and name "c.txt" hash
// as "abc.txt". Changing either would give a file another id than it had before.
std::string CloudShelf::bookIdOf(const CSResourceInfor& file) { return Md5::hex(file.resCRC + file.resName); }

std::shared_ptr<book_info> CloudShelf::bookOf(const CSResourceInfor& file) {
  auto book = std::make_shared<book_info>();
  book->m_book_name = file.resName;
  book->m_file_md5 = file.resCRC;
  book->m_n_bookType = BookFileManager::getBookTypeWithExtension(file.resFileSuffix);
  // The id rests on the fingerprint and name alone, so a new remote address leaves it unchanged.
  book->m_fvid = bookIdOf(file);
  book->m_remote_book_url = file.resRemoteURL;
  book->m_n_bookSource = kCloudBookSource;
  book->m_n_status = -1;
  return book;
}

void CloudShelf::putOnShelf(CSResourceInfor& file) {
  // Marked on the caller's own record before the post, so `CloudRows::fileRow` shows the done
  // status the next time it fills this file's row.
  file.resExistFlag = CSResourceInfor::kOnShelf;
  const auto book = bookOf(file);
  NSNotificationCenter::defaultCenter().postNotificationName(ShelfNotifications::kDownloadBook, book.get());
}

std::shared_ptr<UIAlertView> CloudShelf::showOnShelfBox(std::weak_ptr<UIAlertViewDelegate> delegate) {
  auto box = UIAlertView::create("", kOnShelfMessage, std::move(delegate), std::string(kToShelfTitle), {kGotItTitle});
  box->show();
  return box;
}

void CloudShelf::goToShelf(UIViewController& screen) {
  // The shelf is one screen for the process: the one the makers give.
  if (UINavigationController* navigation = screen.navigationController())
    ScreenMakers::bringToTop(*navigation, ScreenMakers::make(BookShelfRequest{}));
}
