#include "app/academic/search/AcademicScreens.h"

#include "app/academic/detail/DetailViewController.h"
#include "app/academic/detail/JournalDetailViewController.h"
#include "app/academic/detail/academicNewspaperBrowser.h"
#include "app/academic/search/academicSearchBrowser.h"

void AcademicScreens::install() {
  academicSearchBrowser::install();
  DetailViewController::install();
  JournalDetailViewController::install();
  academicNewspaperBrowser::install();
}
