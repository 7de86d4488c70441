#pragma once

#include <functional>
#include <memory>
#include <string>

class UITableViewCell;
class rssNewsInfo;

// The favourites list shows books, journal articles and newspaper articles in the
// academic search's row. The academic search sits above the news subsystem, so it
// hands its row maker over at start (AcademicScreens::install); until then make()
// answers no row and the list makes a plain row with the title.
class FavoriteRows {
 public:
  // The row of a favourite of another kind than news: its title after the kind word
  // ("图书", "期刊", "报纸") and the author line.
  using Maker = std::function<std::shared_ptr<UITableViewCell>(
      const rssNewsInfo& item, const std::string& kindWord, const std::string& authorText,
      const std::string& reuseIdentifier)>;

  // The kind word of a favourite of type 1 to 3, "" for others.
  static const char* kindWordOf(const rssNewsInfo& item);
  // The author line: a book's author; a journal article's source, year and issue; a
  // newspaper article's source and date (each part only when it is there).
  static std::string authorTextOf(const rssNewsInfo& item);

  static void setMaker(Maker maker);
  static bool hasMaker();
  // The maker's row; none before a maker is handed over.
  static std::shared_ptr<UITableViewCell> make(const rssNewsInfo& item, const std::string& kindWord,
                                               const std::string& authorText, const std::string& reuseIdentifier);
};
