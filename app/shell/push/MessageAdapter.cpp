/*
 * Turns a push's body and message type into a screen and hands it to a weakly held delegate.
 * openMessage parses the body once and picks an opener by type; the openers read their record,
 * build the screen and end in finish, or in fail where a needed reading did not work. RSS news and
 * store books are fetched on a background queue first, and their screens are built in the reply.
 * An unknown type ends without a call to the delegate.
 */
#include "app/shell/push/MessageAdapter.h"

#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/foundation/ServiceHosts.h"
#include "app/me/data/records/MeScreenRequests.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/shell/push/ContentScreens.h"
#include "app/shell/push/MessageManager.h"
#include "app/shell/push/PushBodies.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"

namespace message_adapter_detail {

// These values are compared directly with the type number in the push, so they must keep their
// numbers. 0, for no type, has no entry and falls to the default case.
enum MessageType : int64_t {
  kRssNews = 1, kRssNewsPaper = 2, kBook = 3, kJournal = 4, kNewsPaper = 5, kOpdsBook = 6,
  kExternalNews = 7, kRichText = 8, kNotice = 30, kFriendRequests = 31, kGroupRequests = 32,
};

// A missing key gives 0, so a body without "languageType" opens its page with language type 0.
int64_t integer(const Json& body, const char* key) {
  const Json* value = DictionaryValues::member(body, key);
  return value ? JsonValues::integer(*value) : 0;
}

}  // namespace message_adapter_detail

std::shared_ptr<MessageAdapter> MessageAdapter::adapter() {
  // The adapter needs a shared owner from the start, because the background openers call
  // shared_from_this, which throws without one.
  return std::shared_ptr<MessageAdapter>(new MessageAdapter());
}

void MessageAdapter::openMessage(const std::optional<std::string>& body, const Message& message) {
  namespace d = message_adapter_detail;
  // A missing body and an unreadable one both become a null value and the type is still acted on,
  // so the friend and group lists, which need no body, open all the same.
  const Json parsed = body ? parseJsonLenient(*body).value_or(Json()) : Json();
  switch (message.messageTypeId) {
    case d::kRssNews: return openRssNewsMessage(parsed, false);
    case d::kRssNewsPaper: return openRssNewsMessage(parsed, true);
    case d::kBook: return openBookMessage(parsed);
    case d::kJournal: return openJournalMessage(parsed);
    case d::kNewsPaper: return openNewsPaperMessage(parsed);
    case d::kOpdsBook: return openOpdsBookMessage(parsed);
    case d::kExternalNews: return openExternalNewsMessage(parsed, message.messageTitle);
    case d::kRichText: return openRichTextMessage(parsed, message.messageTitle);
    case d::kNotice: {
      const NoticePush notice = NoticePush::fromJson(parsed);
      // A notice is opened by its id alone, so a body that does not yield one cleanly is reported
      // as a failure.
      if (!notice.faults.empty()) return fail();
      return openNoticeMessage(notice.noticeId);
    }
    case d::kFriendRequests: return openFriendCheckListViewController();
    case d::kGroupRequests: return openGroupCheckListViewController();
    default: return;
  }
}

void MessageAdapter::openRssNewsMessage(const Json& body, bool newspaper) {
  // Held by the reply below, this keeps the adapter alive until the fetch is over, even if the
  // caller drops it meanwhile. The body is copied into the work for the same reason: the reference
  // may be gone by then.
  auto self = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [body, newspaper] {
        const MessageManager& manager = MessageManager::sharedInstance();
        std::shared_ptr<rssNewsInfo> news = newspaper ? manager.rssNewsPaper(body) : manager.rssNews(body);
        return news;
      },
      [self](auto news) {
        if (!news) return self->fail();
        auto page = std::make_shared<WebAppViewController>();
        page->options().setWebAppHomeTitle(news->newsTitle);
        page->options().setToolbarType(2);
        // The record's site type picks the path, not the flag that picked the reader: site type 1
        // takes the newspaper path even for a plain RSS push. Both paths are filled with the site
        // id first and the news id second.
        const char* path = news->siteType == 1 ? kNewspaperDetailPath : kRssDetailPath;
        page->options().setWebAppHomeLink(ServiceHosts::userHost() + stringWithFormat(path, news->siteID, news->newsID));
        self->finish(page);
      });
}

void MessageAdapter::openBookMessage(const Json& body) {
  const auto book = MessageManager::sharedInstance().book(body);
  // An unreadable book does not count as a failure: the page opens on an empty record. The journal
  // and newspaper openers keep the same rule.
  finish(ContentScreens::bookDetail(book ? *book : book_info(), message_adapter_detail::integer(body, "languageType"), 1));
}

void MessageAdapter::openJournalMessage(const Json& body) {
  const auto journal = MessageManager::sharedInstance().journal(body);
  // The final true asks the journal page to get the journal's details itself, as the push's record
  // may be blank.
  finish(ContentScreens::journalDetail(journal ? *journal : journal_info(),
                                       message_adapter_detail::integer(body, "languageType"), true));
}

void MessageAdapter::openNewsPaperMessage(const Json& body) {
  const auto paper = MessageManager::sharedInstance().newsPaper(body);
  finish(ContentScreens::newspaperBrowser(paper ? *paper : newspaper_info()));
}

void MessageAdapter::openOpdsBookMessage(const Json& body) {
  auto self = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [body]() -> std::shared_ptr<book_info> { return MessageManager::sharedInstance().opdsBook(body); },
      [self](std::shared_ptr<book_info> book) {
        // Unlike the academic book, a store book that could not be fetched opens no page and is
        // reported as a failure.
        if (!book) return self->fail();
        self->finish(ContentScreens::storeBookDetail(*book, false));
      });
}

void MessageAdapter::openExternalNewsMessage(const Json& body, const std::string& title) {
  // A body that is no object ends here without telling the delegate; fail is kept for an object
  // whose fields have faults. Rich text follows the same rule.
  if (!body.is_object()) return;
  const ExternalNewsPush news = ExternalNewsPush::fromJson(body);
  if (!news.faults.empty()) return fail();
  auto page = std::make_shared<WebAppViewController>();
  page->options().setWebAppHomeTitle(title);
  page->options().setToolbarType(1);
  page->options().setWebAppHomeLink(news.content);
  page->options().setWebscaleEnabled(true);
  finish(page);
}

void MessageAdapter::openRichTextMessage(const Json& body, const std::string& title) {
  if (!body.is_object()) return;
  const RichTextPush text = RichTextPush::fromJson(body);
  if (!text.faults.empty()) return fail();
  finish(ScreenMakers::make(RichTextMessageRequest{.toolbarTitle = title, .webContent = text.content}));
}

void MessageAdapter::openNoticeMessage(const std::string& noticeId) { finish(ContentScreens::noticeReplies(noticeId)); }

void MessageAdapter::openFriendCheckListViewController() {
  auto screen = ScreenMakers::make(FriendCheckListRequest{});
  // Has to be set before the screen is handed over, because a navigation controller reads it at
  // the push.
  screen->setHidesBottomBarWhenPushed(true);
  finish(screen);
}

void MessageAdapter::openGroupCheckListViewController() {
  auto screen = ScreenMakers::make(ContentScreens::kGroupCheckList);
  screen->setHidesBottomBarWhenPushed(true);
  finish(screen);
}

void MessageAdapter::finish(const std::shared_ptr<UIViewController>& screen) {
  // With the delegate gone, the finished screen is simply released.
  if (auto delegate = delegate_.lock()) delegate->MessageAdapterDidFinished(screen);
}

void MessageAdapter::fail() {
  if (auto delegate = delegate_.lock()) delegate->MessageAdapterDidFailed();
}
