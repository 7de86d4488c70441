#include "app/academic/screens/search/AcademicArticleScreens.h"

#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/widgets/ScreenMakers.h"

std::shared_ptr<UIViewController> AcademicArticleScreens::journalArticlePage(const journal_info& journal,
                                                                             int64_t languageType) {
  JournalDetailRequest request;
  request.journal = std::make_shared<journal_info>(journal);
  request.remoteUrl = journal.m_datail_url;
  request.languageType = languageType;
  request.needToGetJournalInfor = true;
  return ScreenMakers::make(request);
}

std::shared_ptr<UIViewController> AcademicArticleScreens::newspaperArticlePage(const newspaper_info& paper) {
  return ScreenMakers::make(NewspaperBrowserRequest{std::make_shared<newspaper_info>(paper)});
}
