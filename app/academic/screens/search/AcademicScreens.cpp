/*
 * Start-up wiring for the academic screens: one call lets the screen classes run their own install
 * and then hands the favourites list a callback that builds its rows. The callback dresses an
 * academic cell from a stored item, its kind word and its author text, so the list can show these
 * rows without making the cells itself.
 */
#include "app/academic/screens/search/AcademicScreens.h"

#include "app/academic/screens/browse/academicCatagoryViewController.h"
#include "app/academic/screens/browse/publication_Infor_browser.h"
#include "app/academic/screens/detail/DetailViewController.h"
#include "app/academic/screens/home/AcademicViewController.h"
#include "app/academic/screens/home/ScanHistoryViewController.h"
#include "app/academic/screens/detail/JournalDetailViewController.h"
#include "app/academic/screens/detail/academicNewspaperBrowser.h"
#include "app/academic/screens/search/academicSearchBrowser.h"
#include "app/academic/screens/search/academicTableViewCell.h"
#include "app/news/data/FavoriteRows.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "platform/ui/UILabel.h"

void AcademicScreens::install() {
  academicSearchBrowser::install();
  DetailViewController::install();
  JournalDetailViewController::install();
  academicNewspaperBrowser::install();
  academicCatagoryViewController::install();
  publication_Infor_browser::install();
  AcademicViewController::install();
  ScanHistoryViewController::install();
  // The favourites list's rows of books, journal and newspaper articles.
  FavoriteRows::setMaker([](const rssNewsInfo& item, const std::string& kindWord, const std::string& authorText,
                            const std::string& reuseIdentifier) {
    // The item's own type goes where the results list passes its channel, so rows of different
    // kinds can stand in one favourites list.
    auto cell = std::make_shared<academicTableViewCell>(item.type, academicTableViewCell::kNewsListItem,
                                                        UITableViewCellStyleDefault, reuseIdentifier);
    cell->reSetTitleLabelTitleWithTitle(item.newsTitle, kindWord);
    // A cell may have no author label, so the pointer is tested before the text is set.
    if (cell->lableAuthor()) cell->lableAuthor()->setText(authorText);
    cell->setResourceTypeCover();
    return std::static_pointer_cast<UITableViewCell>(cell);
  });
}
