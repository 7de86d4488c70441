/*
 * Gathers the install steps of the academic screens behind a single call.
 */
#include "app/academic/search/AcademicScreens.h"

#include "app/academic/browse/academicCatagoryViewController.h"
#include "app/academic/browse/publication_Infor_browser.h"
#include "app/academic/detail/DetailViewController.h"
#include "app/academic/home/AcademicViewController.h"
#include "app/academic/home/ScanHistoryViewController.h"
#include "app/academic/detail/JournalDetailViewController.h"
#include "app/academic/detail/academicNewspaperBrowser.h"
#include "app/academic/search/academicSearchBrowser.h"

// Each class brings its own install step, and this list is the one place that joins them: a class
// left out here is not covered by the call. No step is handed a result of another.
void AcademicScreens::install() {
  academicSearchBrowser::install();
  DetailViewController::install();
  JournalDetailViewController::install();
  academicNewspaperBrowser::install();
  academicCatagoryViewController::install();
  publication_Infor_browser::install();
  AcademicViewController::install();
  ScanHistoryViewController::install();
}
