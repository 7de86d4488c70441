#include "app/academic/screens/search/AcademicArticleScreens.h"

#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/widgets/ScreenMakers.h"

namespace {

constexpr const char* kArticleJournalScreen = "JournalDetailViewController";
constexpr const char* kArticleNewspaperScreen = "academicNewspaperBrowser";

}  // namespace

std::shared_ptr<UIViewController> AcademicArticleScreens::journalArticlePage(const journal_info& journal,
                                                                             int64_t languageType) {
  const Json record{{"m_title_name", journal.m_title_name}, {"m_journal_name", journal.m_journal_name},
                    {"m_author", journal.m_author},         {"m_year", journal.m_year},
                    {"m_issue", journal.m_issue},           {"m_datail_url", journal.m_datail_url},
                    {"m_artical_id", journal.m_artical_id}, {"m_read_url", journal.m_read_url},
                    {"m_firsturl", journal.m_firsturl}};
  return ScreenMakers::make(kArticleJournalScreen, Json{{"m_remote_url", journal.m_datail_url},
                                                        {"journalInfor", record},
                                                        {"languageType", languageType},
                                                        {"shouldLoadInfo", true}});
}

std::shared_ptr<UIViewController> AcademicArticleScreens::newspaperArticlePage(const newspaper_info& paper) {
  const Json record{{"m_title", paper.m_title},           {"m_newspaper_name", paper.m_newspaper_name},
                    {"m_date", paper.m_date},             {"m_datail_url", paper.m_datail_url},
                    {"m_artical_id", paper.m_artical_id}, {"m_read_url", paper.m_read_url}};
  return ScreenMakers::make(kArticleNewspaperScreen, Json{{"newspaperInfor", record}});
}
