/*
 * Builds the screens for pushed and shared content by packing a record and its settings into a
 * typed request, from which ScreenMakers makes the screen. Records are copied into new shared
 * objects, so the caller's record may change or go away afterwards without touching the screen.
 * Nothing is kept between calls, and the maker's result is returned as it comes.
 */
#include "app/shell/push/ContentScreens.h"

#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/news/data/records/NewsScreenRequests.h"
#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/widgets/ScreenMakers.h"

std::shared_ptr<UIViewController> ContentScreens::bookDetail(const book_info& book, int64_t languageType,
                                                             int64_t type) {
  BookInfoDetailRequest request;
  request.bookInfo = std::make_shared<book_info>(book);
  request.type = type;
  request.languageType = languageType;
  return ScreenMakers::make(request);
}

std::shared_ptr<UIViewController> ContentScreens::journalDetail(const journal_info& journal, int64_t languageType,
                                                                bool needToGetJournalInfor) {
  JournalDetailRequest request;
  request.journal = std::make_shared<journal_info>(journal);
  // The address travels beside the record but is taken from it, so the two agree. For the blank
  // journal that MessageAdapter passes when it could read none, it is the blank record's address.
  request.remoteUrl = journal.m_datail_url;
  request.languageType = languageType;
  request.needToGetJournalInfor = needToGetJournalInfor;
  return ScreenMakers::make(request);
}

std::shared_ptr<UIViewController> ContentScreens::newspaperBrowser(const newspaper_info& paper) {
  return ScreenMakers::make(NewspaperBrowserRequest{std::make_shared<newspaper_info>(paper)});
}

std::shared_ptr<UIViewController> ContentScreens::storeBookDetail(const book_info& book,
                                                                  std::optional<bool> canPopToBookShelf) {
  BookDetailRequest request;
  request.bookInfo = std::make_shared<book_info>(book);
  // Handed on as an optional, since an explicit false differs from no choice: MessageAdapter
  // passes false, while an empty value leaves the decision to the screen.
  request.canPopToBookShelf = canPopToBookShelf;
  return ScreenMakers::make(request);
}

std::shared_ptr<UIViewController> ContentScreens::newsDetail(const rssNewsInfo& news, bool subscribed) {
  NewsDetailRequest request;
  request.sharedNews = std::make_shared<rssNewsInfo>(news);
  request.subscribed = subscribed;
  return ScreenMakers::make(request);
}

std::shared_ptr<UIViewController> ContentScreens::noticeReplies(const std::string& noticeId) {
  // The same arguments as the home page's notice command.
  return ScreenMakers::make(NoticeReplyListRequest{.noticeId = noticeId, .isReplyMode = true});
}

