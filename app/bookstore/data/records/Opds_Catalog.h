#pragma once

#include <cstdint>
#include <string>

// One entry of an OPDS feed page: a book that can be downloaded
// (`catalogType` 1), or a link to a further feed or a web page (2).
class Opds_Catalog {
 public:
  static constexpr int32_t kMediaEpub = 1;
  static constexpr int32_t kMediaPdf = 2;
  static constexpr int32_t kMediaMobipocket = 3;
  static constexpr int32_t kMediaPdzx = 4;
  static constexpr int32_t kLinkFeed = 1;
  static constexpr int32_t kLinkWebPage = 2;
  static constexpr int32_t kCatalogBook = 1;
  static constexpr int32_t kCatalogNavigation = 2;

  std::string title;
  std::string author;
  std::string category;
  std::string publisher;
  std::string issueDate;
  std::string summary;
  std::string timestamp;
  std::string coverUrl;
  std::string downloadUrl;
  std::string userBuyUrl;
  int32_t mediaType = kMediaEpub;
  std::string linkUrl;
  int32_t linkType = kLinkFeed;
  int32_t catalogType = kCatalogNavigation;
};
