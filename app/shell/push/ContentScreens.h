#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/academic/data/records/BookInfoDetailRequest.h"

class book_info;
class journal_info;
class newspaper_info;
class rssNewsInfo;
class UIViewController;

// The content screens that pushes and shared links open: the academic book,
// journal and newspaper pages, the book store's detail, the news reader and the
// notice page. They belong to other subsystems and are made by name through the
// screen makers, each with its record and settings as arguments (the record's
// fields under the names those screens read).
class ContentScreens {
 public:
  static constexpr const char* kBookDetail = BookInfoDetailRequest::kScreen;
  static constexpr const char* kJournalDetail = "JournalDetailViewController";
  static constexpr const char* kNewspaperBrowser = "academicNewspaperBrowser";
  static constexpr const char* kStoreBookDetail = "BookDetailCon";
  static constexpr const char* kNewsDetail = "NewsDetailViewController";
  static constexpr const char* kNoticeReplyList = "NoticeReplyListViewController";
  static constexpr const char* kFriendCheckList = "FriendCheckListViewController";
  static constexpr const char* kGroupCheckList = "GroupCheckListViewController";
  static constexpr const char* kBookScan = "BookScanController";

  // By its typed request (BookInfoDetailRequest).
  static std::shared_ptr<UIViewController> bookDetail(const book_info& book, int64_t languageType, int64_t type);
  // {"remoteUrl", "journalInfor", "languageType", "needToGetJournalInfor"}
  static std::shared_ptr<UIViewController> journalDetail(const journal_info& journal, int64_t languageType,
                                                         bool needToGetJournalInfor);
  static std::shared_ptr<UIViewController> newspaperBrowser(const newspaper_info& paper);
  // Without a choice the screen keeps its own default for the way back to the shelf.
  static std::shared_ptr<UIViewController> storeBookDetail(const book_info& book,
                                                           std::optional<bool> canPopToBookShelf);
  // The news reader of one shared item (list style 3, index 0 of 1).
  static std::shared_ptr<UIViewController> newsDetail(const rssNewsInfo& news, bool subscribed);
  static std::shared_ptr<UIViewController> noticeReplies(const std::string& noticeId);

};
