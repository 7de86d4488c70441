// Opening a tapped hit of the results screen as its channel requires.
#include <fstream>

#include "app/academic/detail/AcademicQuickDelivery.h"
#include "app/academic/records/BookInfoDetailRequest.h"
#include "app/academic/records/journal_info.h"
#include "app/academic/records/newspaper_info.h"
#include "app/academic/records/seriesInfo.h"
#include "app/academic/records/thesis_info.h"
#include "app/academic/search/AcademicArticleScreens.h"
#include "app/academic/search/AcademicHitLinks.h"
#include "app/academic/search/academicSearchBrowser.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/pagebook/entry/BookPathResolution.h"
#include "app/pagebook/records/ReaderScreens.h"
#include "app/pagebook/records/book_info.h"
#include "app/player/records/MoviePlayerRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/AppHome.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/SafePath.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace {

// Name under which ScreenMakers is asked for the web page screen.
constexpr const char* kWebBrowserScreen = "VCMyWebBrowser";

// Whether the page-path answer names page-image books whose page names follow a rule file.
bool academicNeedsRuleFile(const book_info& book) { return book.m_n_bookType == 1 || book.m_n_bookType == 3; }

}  // namespace

// The search channel picks the action, then the hit's actual type is checked, so a hit that does
// not fit the channel is ignored. The row has to lie within listdata_. It is stored first because
// the delivery callback later uses it to find the hit that receives its link.
void academicSearchBrowser::openHit(size_t row) {
  indexPathSelected_ = row;
  const AcademicHit& hit = listdata_[row];
  auto* stack = navigationController();
  // Does nothing when the screen is outside a navigation stack or when no screen could be made.
  auto push = [stack](const std::shared_ptr<UIViewController>& screen) {
    if (stack && screen) stack->pushViewController(screen, true);
  };
  switch (searchStatus_.channelType) {
    case academicSearchStatus::kBooks:
      if (auto* book = std::get_if<std::shared_ptr<book_info>>(&hit)) {
        BookInfoDetailRequest request;
        request.bookInfo = *book;
        request.type = m_nType_;
        request.languageType = searchStatus_.languageType;
        push(ScreenMakers::make(request));
      }
      return;
    case academicSearchStatus::kJournals:
      if (auto* journal = std::get_if<std::shared_ptr<journal_info>>(&hit)) {
        push(AcademicArticleScreens::journalArticlePage(**journal, searchStatus_.languageType));
      }
      return;
    case academicSearchStatus::kNewspapers:
      if (auto* paper = std::get_if<std::shared_ptr<newspaper_info>>(&hit)) {
        const newspaper_info& p = **paper;
        // Reading online comes first, then delivery, and the alert only when neither is offered.
        // Either a known link or the delivery flag is enough for delivery.
        if (!p.m_read_url.empty()) push(AcademicArticleScreens::newspaperArticlePage(p));
        else if (!p.m_firsturl.empty() || p.m_hasDeliverurl) startDocumentDelivery(row);
        else showAlert(kNoResourceText);
      }
      return;
    case academicSearchStatus::kChapters:
      if (auto* chapter = std::get_if<std::shared_ptr<book_info>>(&hit)) {
        // Chapters are book_info hits. The hit goes along with its link because its start page is
        // needed when the reader opens.
        if ((*chapter)->m_remote_pdg_url.empty()) showAlert(kNoResourceText);
        else bookProtocol((*chapter)->m_remote_pdg_url, *chapter);
      }
      return;
    case academicSearchStatus::kVideos:
      if (auto* series = std::get_if<std::shared_ptr<seriesInfo>>(&hit)) {
        MoviePlayerRequest request;
        request.seriesInfor = *series;
        // The player is presented over this screen, whereas the other channels push onto the
        // stack.
        presentViewController(ScreenMakers::make(request), true);
      }
      return;
    case academicSearchStatus::kTheses:
      if (auto* thesis = std::get_if<std::shared_ptr<thesis_info>>(&hit)) {
        const thesis_info& t = **thesis;
        // The same order of choices as for newspapers, but the read link may lead to a book, a web
        // page or nothing readable, so protocol_read sorts that out.
        if (!t.m_readurl.empty()) protocol_read(t.m_readurl);
        else if (!t.m_deliverurl.empty() || t.m_hasDeliverurl) startDocumentDelivery(row);
        else showAlert(kNoResourceText);
      }
      return;
    default:
      return;
  }
}

// Takes the detail address from a newspaper or thesis hit; any other kind leaves it empty. The
// delivery helper is created on first use and then kept, which is why its callback looks up the
// selected row when it runs instead of capturing the row of the first call.
void academicSearchBrowser::startDocumentDelivery(size_t row) {
  std::string detail;
  if (auto* paper = std::get_if<std::shared_ptr<newspaper_info>>(&listdata_[row])) detail = (*paper)->m_datail_url;
  if (auto* thesis = std::get_if<std::shared_ptr<thesis_info>>(&listdata_[row])) detail = (*thesis)->m_datail_url;
  if (!delivery_) {
    // The link goes into the hit the user tapped last.
    delivery_ = std::make_shared<AcademicQuickDelivery>(*view(), *hintBox_, [weak = weakSelf()](const std::string& link) {
      auto screen = weak.lock();
      // The list may have changed while the delivery was under way. If row 7 was tapped and only 5
      // hits remain, the link is dropped. The weak reference likewise covers a screen that has
      // gone.
      if (!screen || screen->indexPathSelected_ >= screen->listdata_.size()) return;
      AcademicHit& hit = screen->listdata_[screen->indexPathSelected_];
      if (auto* paper = std::get_if<std::shared_ptr<newspaper_info>>(&hit)) (*paper)->m_firsturl = link;
      if (auto* thesis = std::get_if<std::shared_ptr<thesis_info>>(&hit)) (*thesis)->m_deliverurl = link;
    });
  }
  delivery_->showUserCompleteInforView(detail, AcademicQuickDelivery::Submit::Article);
}

void academicSearchBrowser::openWebPage(const std::string& url) {
  // The in-app browser gives its page's commands only to the service's own hosts.
  if (auto* stack = navigationController())
    stack->pushViewController(ScreenMakers::make(kWebBrowserScreen, Json{{"link", url}, {"quoteType", 0}}), true);
}

// Acts on the kind that AcademicHitLinks finds in the link. A book link is opened without a hit,
// so no start page is known for it.
void academicSearchBrowser::protocol_read(const std::string& link) {
  const AcademicHitLinks::ReadAction action = AcademicHitLinks::protocol_read(link);
  switch (action.kind) {
    case AcademicHitLinks::ReadAction::BookLink: bookProtocol(action.target, nullptr); return;
    case AcademicHitLinks::ReadAction::WebPage: openWebPage(action.target); return;
    case AcademicHitLinks::ReadAction::NotOnline: showAlert(kNotOnlineText); return;
    case AcademicHitLinks::ReadAction::Nothing: return;
  }
}

// Opens the book behind a link in two stages. The link is first split into its parts, and anything
// but a book ends there. For a book, the page path is then requested in the background, and the
// reader is pushed once the answer is back.
void academicSearchBrowser::bookProtocol(const std::string& link, const std::shared_ptr<book_info>& hit) {
  const AcademicHitLinks::BookLink parts = AcademicHitLinks::bookProtocol(link);
  switch (parts.kind) {
    case AcademicHitLinks::BookLink::Nothing: return;
    case AcademicHitLinks::BookLink::WebPage: openWebPage(parts.address); return;
    case AcademicHitLinks::BookLink::BadLink: showAlert(kBadBookLinkText); return;
    case AcademicHitLinks::BookLink::Book: break;
  }
  // Allows one opening at a time: a second call during loading returns here. The reply clears the
  // flag, so each way out of the reply has to come after that reset.
  if (openingBook_) return;
  openingBook_ = true;
  showHint(kLoadingText);
  view()->setUserInteractionEnabled(false);
  // The worker gets everything it needs by value, including the user id, so it does not touch the
  // screen.
  BookPathResolution::Query query{parts.address, parts.bookNumber, parts.ua, parts.dun, BaseUserConfigInfo::getUserUID()};
  // Taken now, because the search channel could be another one by the time the answer arrives.
  const bool chapter = searchStatus_.channelType == academicSearchStatus::kChapters;
  const std::string startPage = hit ? hit->m_start_page : std::string();
  // Missing parts count as 0, and so does text that does not start with a number, as atoi returns
  // 0 for it.
  const int pageType = parts.pageType.empty() ? 0 : std::atoi(parts.pageType.c_str());
  const int pageNum = parts.pageNum.empty() ? 0 : std::atoi(parts.pageNum.c_str());
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [query] {
        BookPathResolution::Answer answer = BookPathResolution::request(query);
        // Fetched before the reply so that the file is already in place when the reader opens. A
        // failed fetch is not reported back and does not keep the book from opening.
        if (answer.book && answer.responseErrorCode < 1 && academicNeedsRuleFile(*answer.book))
          download_text_pdg_inforule(*answer.book, query.userUUID);
        return answer;
      },
      [weak = weakSelf(), chapter, startPage, pageType, pageNum](BookPathResolution::Answer answer) {
        auto screen = weak.lock();
        if (!screen) return;
        // Undoes the flag, the blocked touches and the hint before any result is examined, so the
        // error returns below leave a usable screen.
        screen->openingBook_ = false;
        screen->view()->setUserInteractionEnabled(true);
        screen->hintBox_->setAlpha(0);
        // A code of 1 or more, or an answer without a book, is a failure. The answer's own message
        // is preferred, with the general text as fallback.
        if (answer.responseErrorCode >= 1 || !answer.book) {
          screen->showAlert(answer.errorMsg.empty() ? kNoBookInfoText : answer.errorMsg);
          return;
        }
        // A book without pages gives the reader nothing to show and is reported like a missing
        // one.
        if (answer.book->m_n_pages == 0) {
          screen->showAlert(kNoBookInfoText);
          return;
        }
        PageReaderRequest request;
        // The request shares the answer's book object, so the assignments below change that same
        // object.
        request.book = answer.book;
        request.book->m_n_book_source = 1;
        // The book's folder is its id, when the id can name one.
        if (SafePath::component(request.book->m_fvid)) request.book->m_file_dir = request.book->m_fvid;
        // A chapter limits the reader's range and starts at its own page: start page "15" from the
        // hit stays text, while a page number "15" from the link arrives as the integer 15.
        if (chapter) {
          request.rangeLimited = true;
          request.book->m_start_page = startPage;
          request.book->m_n_current_page_type = pageType;
          request.book->m_n_current_page = pageNum;
        }
        // Read again instead of reusing the id in the query, so that the reader gets the user and
        // login state as they are at opening.
        request.userUUID = BaseUserConfigInfo::getUserUID();
        request.loginStatus = BaseUserConfigInfo::getCurrUserTypeCode() != 0;
        if (auto* stack = screen->navigationController()) stack->pushViewController(ScreenMakers::make(request), true);
      });
}

// Stores the book's rule file as InfoRule.dat in the folder named after its id. It does file and
// network work and is therefore called from the background part of bookProtocol. Each obstacle
// simply ends it without a message.
void academicSearchBrowser::download_text_pdg_inforule(const book_info& book, const std::string& userUUID) {
  // The id serves as a folder name only if SafePath accepts it as a path component; otherwise
  // nothing is stored.
  const auto folderName = SafePath::component(book.m_fvid);
  if (!folderName) return;
  const std::string folder = AppHome::libraryPath() + "/private_document/" + *folderName;
  auto& files = NSFileManager::defaultManager();
  if (!files.isDirectoryAtPath(folder) && !files.createDirectoryAtPath(folder, true)) return;
  const std::string file = folder + "/InfoRule.dat";
  // An existing file is kept as it is, so a book opened again needs no second fetch.
  if (files.fileExistsAtPath(file)) return;
  const std::string url = AcademicHitLinks::ruleFileUrl(book.m_remote_pdg_url);
  if (url.empty()) return;
  const auto bytes = BookPathResolution::fetchRuleFile(book, url, userUUID);
  // An empty file must not be written: the existence check above would take it for a finished
  // download and block later attempts.
  if (!bytes || bytes->empty()) return;
  // Binary mode keeps the bytes unchanged by any line-end translation.
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
}
