#pragma once

#include <cstdint>
#include <memory>

class UIViewController;
class journal_info;
class newspaper_info;

// The article pages a list opens for a journal or newspaper article, by name: the
// results screen and the publication browser open them the same way.
class AcademicArticleScreens {
 public:
  // The journal article page, which loads the article's details from its address.
  static std::shared_ptr<UIViewController> journalArticlePage(const journal_info& article, int64_t languageType);
  // The newspaper article page, reading the article's reading address.
  static std::shared_ptr<UIViewController> newspaperArticlePage(const newspaper_info& article);
};
