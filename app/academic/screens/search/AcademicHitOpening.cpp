#include "app/academic/screens/search/AcademicHitOpening.h"

#include <fstream>

#include "app/shell/data/records/VCMyWebBrowserRequest.h"
#include "app/academic/screens/detail/AcademicQuickDelivery.h"
#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/records/thesis_info.h"
#include "app/academic/screens/search/AcademicArticleScreens.h"
#include "app/academic/data/AcademicHitLinks.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/pagebook/screens/entry/BookPathResolution.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/AppHome.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/SafePath.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace {


// Whether the page-path answer names page-image books whose page names follow a rule file.
bool academicNeedsRuleFile(const book_info& book) { return book.m_n_bookType == 1 || book.m_n_bookType == 3; }

}  // namespace

void AcademicHitOpening::push(const std::shared_ptr<UIViewController>& screen) const {
  auto owner = host_.screen.lock();
  if (!owner || !screen) return;
  if (auto* stack = owner->navigationController()) stack->pushViewController(screen, true);
}

void AcademicHitOpening::showAlert(const std::string& text) {
  UIAlertView::create("", text, {}, std::string("确定"))->show();
}

void AcademicHitOpening::openHit(const AcademicHit& hit) {
  tapped_ = hit;
  const academicSearchStatus status = host_.status();
  switch (status.channelType) {
    case academicSearchStatus::kBooks:
      if (auto* book = std::get_if<std::shared_ptr<book_info>>(&hit)) {
        BookInfoDetailRequest request;
        request.bookInfo = *book;
        request.type = host_.detailType();
        request.languageType = status.languageType;
        push(ScreenMakers::make(request));
      }
      return;
    case academicSearchStatus::kJournals:
      if (auto* journal = std::get_if<std::shared_ptr<journal_info>>(&hit)) {
        push(AcademicArticleScreens::journalArticlePage(**journal, status.languageType));
      }
      return;
    case academicSearchStatus::kNewspapers:
      if (auto* paper = std::get_if<std::shared_ptr<newspaper_info>>(&hit)) {
        const newspaper_info& p = **paper;
        if (!p.m_read_url.empty()) push(AcademicArticleScreens::newspaperArticlePage(p));
        else if (!p.m_firsturl.empty() || p.m_hasDeliverurl) startDocumentDelivery(hit);
        else showAlert(kNoResourceText);
      }
      return;
    case academicSearchStatus::kChapters:
      if (auto* chapter = std::get_if<std::shared_ptr<book_info>>(&hit)) {
        if ((*chapter)->m_remote_pdg_url.empty()) showAlert(kNoResourceText);
        else bookProtocol((*chapter)->m_remote_pdg_url, *chapter);
      }
      return;
    case academicSearchStatus::kVideos:
      if (auto* series = std::get_if<std::shared_ptr<seriesInfo>>(&hit)) {
        MoviePlayerRequest request;
        request.seriesInfor = *series;
        if (auto owner = host_.screen.lock()) owner->presentViewController(ScreenMakers::make(request), true);
      }
      return;
    case academicSearchStatus::kTheses:
      if (auto* thesis = std::get_if<std::shared_ptr<thesis_info>>(&hit)) {
        const thesis_info& t = **thesis;
        if (!t.m_readurl.empty()) protocol_read(t.m_readurl);
        else if (!t.m_deliverurl.empty() || t.m_hasDeliverurl) startDocumentDelivery(hit);
        else showAlert(kNoResourceText);
      }
      return;
    default:
      return;
  }
}

void AcademicHitOpening::startDocumentDelivery(const AcademicHit& hit) {
  std::string detail;
  if (auto* paper = std::get_if<std::shared_ptr<newspaper_info>>(&hit)) detail = (*paper)->m_datail_url;
  if (auto* thesis = std::get_if<std::shared_ptr<thesis_info>>(&hit)) detail = (*thesis)->m_datail_url;
  auto owner = host_.screen.lock();
  if (!owner) return;
  if (!delivery_) {
    // The link goes into the hit the user tapped last.
    delivery_ = std::make_shared<AcademicQuickDelivery>(
        *owner->view(), *host_.hintBox, [weak = weak_from_this()](const std::string& link) {
          auto opening = weak.lock();
          if (!opening) return;
          if (auto* paper = std::get_if<std::shared_ptr<newspaper_info>>(&opening->tapped_)) (*paper)->m_firsturl = link;
          if (auto* thesis = std::get_if<std::shared_ptr<thesis_info>>(&opening->tapped_))
            (*thesis)->m_deliverurl = link;
        });
  }
  delivery_->showUserCompleteInforView(detail, AcademicQuickDelivery::Submit::Article);
}

void AcademicHitOpening::openWebPage(const std::string& url) const {
  // The in-app browser gives its page's commands only to the service's own hosts.
  push(ScreenMakers::make(VCMyWebBrowserRequest::forLink(url)));
}

void AcademicHitOpening::protocol_read(const std::string& link) {
  const AcademicHitLinks::ReadAction action = AcademicHitLinks::protocol_read(link);
  switch (action.kind) {
    case AcademicHitLinks::ReadAction::BookLink: bookProtocol(action.target, nullptr); return;
    case AcademicHitLinks::ReadAction::WebPage: openWebPage(action.target); return;
    case AcademicHitLinks::ReadAction::NotOnline: showAlert(kNotOnlineText); return;
    case AcademicHitLinks::ReadAction::Nothing: return;
  }
}

void AcademicHitOpening::bookProtocol(const std::string& link, const std::shared_ptr<book_info>& hit) {
  const AcademicHitLinks::BookLink parts = AcademicHitLinks::bookProtocol(link);
  switch (parts.kind) {
    case AcademicHitLinks::BookLink::Nothing: return;
    case AcademicHitLinks::BookLink::WebPage: openWebPage(parts.address); return;
    case AcademicHitLinks::BookLink::BadLink: showAlert(kBadBookLinkText); return;
    case AcademicHitLinks::BookLink::Book: break;
  }
  auto owner = host_.screen.lock();
  if (openingBook_ || !owner) return;
  openingBook_ = true;
  host_.showHint(kLoadingText);
  owner->view()->setUserInteractionEnabled(false);
  BookPathResolution::Query query{parts.address, parts.bookNumber, parts.ua, parts.dun, BaseUserConfigInfo::getUserUID()};
  const bool chapter = host_.status().channelType == academicSearchStatus::kChapters;
  const std::string startPage = hit ? hit->m_start_page : std::string();
  const int pageType = parts.pageType.empty() ? 0 : std::atoi(parts.pageType.c_str());
  const int pageNum = parts.pageNum.empty() ? 0 : std::atoi(parts.pageNum.c_str());
  MainQueueReply::run(
      DispatchQueue::global(), weak_from_this(),
      [query] {
        BookPathResolution::Answer answer = BookPathResolution::request(query);
        if (answer.book && answer.responseErrorCode < 1 && academicNeedsRuleFile(*answer.book))
          download_text_pdg_inforule(*answer.book, query.userUUID);
        return answer;
      },
      [weak = weak_from_this(), chapter, startPage, pageType, pageNum](BookPathResolution::Answer answer) {
        auto opening = weak.lock();
        if (!opening) return;
        opening->openingBook_ = false;
        auto screen = opening->host_.screen.lock();
        if (!screen) return;
        screen->view()->setUserInteractionEnabled(true);
        opening->host_.hintBox->setAlpha(0);
        if (answer.responseErrorCode >= 1 || !answer.book) {
          showAlert(answer.errorMsg.empty() ? kNoBookInfoText : answer.errorMsg);
          return;
        }
        if (answer.book->m_n_pages == 0) {
          showAlert(kNoBookInfoText);
          return;
        }
        PageReaderRequest request;
        request.book = answer.book;
        request.book->m_n_book_source = 1;
        // The book's folder is its id, when the id can name one.
        if (SafePath::component(request.book->m_fvid)) request.book->m_file_dir = request.book->m_fvid;
        if (chapter) {
          request.rangeLimited = true;
          request.book->m_start_page = startPage;
          request.book->m_n_current_page_type = pageType;
          request.book->m_n_current_page = pageNum;
        }
        request.userUUID = BaseUserConfigInfo::getUserUID();
        request.loginStatus = BaseUserConfigInfo::getCurrUserTypeCode() != 0;
        opening->push(ScreenMakers::make(request));
      });
}

void AcademicHitOpening::download_text_pdg_inforule(const book_info& book, const std::string& userUUID) {
  const auto folderName = SafePath::component(book.m_fvid);
  if (!folderName) return;
  const std::string folder = AppHome::libraryPath() + "/private_document/" + *folderName;
  auto& files = NSFileManager::defaultManager();
  if (!files.isDirectoryAtPath(folder) && !files.createDirectoryAtPath(folder, true)) return;
  const std::string file = folder + "/InfoRule.dat";
  if (files.fileExistsAtPath(file)) return;
  const std::string url = AcademicHitLinks::ruleFileUrl(book.m_remote_pdg_url);
  if (url.empty()) return;
  const auto bytes = BookPathResolution::fetchRuleFile(book, url, userUUID);
  if (!bytes || bytes->empty()) return;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
}
