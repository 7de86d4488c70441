#pragma once

#include <cstdint>
#include <memory>
#include <string>

class book_info;
class journal_info;
class newspaper_info;
class rssNewsInfo;

// Told of a change of the favourites made through a FavoriteController.
class FavoriteControllerDelegate {
 public:
  virtual ~FavoriteControllerDelegate() = default;
  virtual void removeFromFavorite(const rssNewsInfo& item, bool animated) = 0;
  virtual void addNewsToFavorite(const rssNewsInfo& item) = 0;
};

// The one entry through which screens add and remove favourites: each record
// becomes one favourite row of the current user's favourites table, added when
// absent and removed when present. Results: 0 failed, 1 added, 2 removed.
class FavoriteController {
 public:
  static constexpr int32_t kFailed = 0;
  static constexpr int32_t kAdded = 1;
  static constexpr int32_t kRemoved = 2;

  void setDelegate(FavoriteControllerDelegate* delegate) { delegate_ = delegate; }

  int32_t addBookToFavorite(const book_info* book, const std::string& bookDetailUrl, int64_t lauguage);
  int32_t addJournalToFavorite(const journal_info* journal, const std::string& journalDetailUrl, int64_t lauguage);
  int32_t addNewsPaperToFavorite(const newspaper_info* paper, const std::string& newsPaperDetailUrl);
  int32_t addRssToFavorite(const rssNewsInfo* item);

  // Whether the current user keeps a favourite with the item's id.
  bool getFavoriteState(const rssNewsInfo& item) const;

  static std::shared_ptr<rssNewsInfo> covertBookTypeToNewsInfo(const book_info* book, const std::string& bookDetailUrl,
                                                               int64_t lauguage);
  static std::shared_ptr<rssNewsInfo> covertJournalTypeToNewsInfo(const journal_info* journal,
                                                                  const std::string& bookDetailUrl, int64_t lauguage);
  static std::shared_ptr<rssNewsInfo> covertNewsPaperTypeToNewsInfo(const newspaper_info* paper,
                                                                    const std::string& bookDetailUrl);
  static std::shared_ptr<book_info> covertNewsInfoToBookType(const rssNewsInfo* item);
  static std::shared_ptr<journal_info> covertNewsInfoToJournal(const rssNewsInfo* item);
  static std::shared_ptr<newspaper_info> covertNewsInfoToNewsPaper(const rssNewsInfo* item);

  // The user's uid, or the user name when the uid is empty.
  static std::string currentUserUid();

 private:
  int32_t addToFavorite(const rssNewsInfo& item);
  FavoriteControllerDelegate* delegate_ = nullptr;
};
