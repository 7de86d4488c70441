#include "app/shell/push/ContentScreens.h"

#include "app/academic/records/journal_info.h"
#include "app/academic/records/newspaper_info.h"
#include "app/pagebook/records/book_info.h"
#include "app/pagebook/records/ReaderScreens.h"
#include "app/resource/records/rssNewsInfo.h"
#include "app/widgets/ScreenMakers.h"

namespace content_screens_detail {

// The book's fields of the store and search pages beside the reader's.
Json bookRecord(const book_info& book) {
  Json record = ReaderScreens::bookArguments(book);
  record["bookAuth"] = book.m_book_auth;
  record["isbn"] = book.m_isbn;
  record["introduce"] = book.m_introduce;
  record["coverUrl"] = book.m_remote_cover_url;
  record["detailUrl"] = book.m_datail_url;
  record["uploader"] = book.m_uploader;
  record["unitid"] = book.m_unitid;
  record["hasDeliverurl"] = book.m_hasDeliverurl;
  return record;
}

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

Json newsRecord(const rssNewsInfo& news) {
  return Json{{"newsTitle", news.newsTitle},       {"newsID", news.newsID},
              {"siteID", news.siteID},             {"siteType", news.siteType},
              {"newsCover", news.newsCover},       {"newsAbastract", news.newsAbastract},
              {"newsLink", news.newsLink},         {"newsPubDate", news.newsPubDate},
              {"newsOwner", news.newsOwner},       {"originateFrom", news.originateFrom},
              {"interfaceFlag", news.interfaceFlag}, {"type", news.type}};
}

}  // namespace content_screens_detail

std::shared_ptr<UIViewController> ContentScreens::bookDetail(const book_info& book, int64_t languageType,
                                                             int64_t type) {
  return ScreenMakers::make(kBookDetail, Json{{"m_title", book.m_book_name},
                                              {"m_bookInfo", content_screens_detail::bookRecord(book)},
                                              {"m_nType", type},
                                              {"languageType", languageType},
                                              {"m_remote_url", book.m_datail_url}});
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
  Json arguments{{"bookInfo", content_screens_detail::bookRecord(book)}};
  if (canPopToBookShelf) arguments["canPopToBookShelf"] = *canPopToBookShelf;
  return ScreenMakers::make(kStoreBookDetail, arguments);
}

std::shared_ptr<UIViewController> ContentScreens::newsDetail(const rssNewsInfo& news, bool subscribed) {
  return ScreenMakers::make(kNewsDetail, Json{{"listStyle", 3},
                                              {"sharedNewsInfor", content_screens_detail::newsRecord(news)},
                                              {"currentIndex", 0},
                                              {"totalCount", 1},
                                              {"subscribed", subscribed}});
}

std::shared_ptr<UIViewController> ContentScreens::noticeReplies(const std::string& noticeId) {
  // The same arguments as the home page's notice command.
  return ScreenMakers::make(kNoticeReplyList, Json{{"isReplyMode", true}, {"noticeId", noticeId}});
}

