#include "app/shell/push/ContentScreens.h"

#include "app/news/data/records/NewsScreenRequests.h"
#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/widgets/ScreenMakers.h"

namespace content_screens_detail {

Json journalRecord(const journal_info& journal) {
  return Json{{"journalName", journal.m_journal_name}, {"title", journal.m_title_name},
              {"author", journal.m_author},            {"year", journal.m_year},
              {"issue", journal.m_issue},              {"pages", journal.m_pages},
              {"keyWords", journal.m_keyWords},        {"introduce", journal.m_introduce},
              {"articalId", journal.m_artical_id},     {"journalId", journal.m_journal_id},
              {"coverUrl", journal.m_remote_cover_url}, {"detailUrl", journal.m_datail_url},
              {"readUrl", journal.m_read_url},         {"firstUrl", journal.m_firsturl},
              {"hasDeliverurl", journal.m_hasDeliverurl}};
}

Json newspaperRecord(const newspaper_info& paper) {
  return Json{{"newspaperName", paper.m_newspaper_name}, {"newspaperId", paper.m_newspaper_id},
              {"title", paper.m_title},                  {"articalId", paper.m_artical_id},
              {"author", paper.m_author},                {"date", paper.m_date},
              {"detailUrl", paper.m_datail_url},         {"readUrl", paper.m_read_url},
              {"firstUrl", paper.m_firsturl},            {"hasDeliverurl", paper.m_hasDeliverurl}};
}

}  // namespace content_screens_detail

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
  return ScreenMakers::make(kJournalDetail, Json{{"remoteUrl", journal.m_datail_url},
                                                 {"journalInfor", content_screens_detail::journalRecord(journal)},
                                                 {"languageType", languageType},
                                                 {"needToGetJournalInfor", needToGetJournalInfor}});
}

std::shared_ptr<UIViewController> ContentScreens::newspaperBrowser(const newspaper_info& paper) {
  return ScreenMakers::make(kNewspaperBrowser,
                            Json{{"newspaperInfor", content_screens_detail::newspaperRecord(paper)}});
}

std::shared_ptr<UIViewController> ContentScreens::storeBookDetail(const book_info& book,
                                                                  std::optional<bool> canPopToBookShelf) {
  BookDetailRequest request;
  request.bookInfo = std::make_shared<book_info>(book);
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
  return ScreenMakers::make(kNoticeReplyList, Json{{"isReplyMode", true}, {"noticeId", noticeId}});
}

