#pragma once

#include <string>

#include "app/foundation/replies/ParsedReply.h"

// Readers of the subscription and news services: market categories, sources,
// newspaper areas and lists, web apps, news items and full texts.
class SubscriptionReader {
 public:
  static void parseResourceCatagory(const Json& reply, ParsedReply& result);           // kind 1
  static void parseRSSSiteList(const Json& reply, ParsedReply& result);                // kind 2
  static void parseRssNewsList(const Json& reply, ParsedReply& result);                // kind 3
  static void parseRssNewsDetail(const Json& reply, ParsedReply& result);              // kind 4
  static void parseRssLatestNewsThumbnailUrl(const Json& reply, ParsedReply& result);  // kind 5
  static void parseNPNewsList(const Json& reply, ParsedReply& result);                 // kind 7
  static void parseNPNewsDetail(const Json& reply, ParsedReply& result);               // kind 8
  static void parseWebAppList(const Json& reply, ParsedReply& result);                 // kind 15
  static void parseAllNPRecommendList(const Json& reply, ParsedReply& result);         // kind 20
  static void parseAllNPArea(const Json& reply, ParsedReply& result);                  // kind 21
  static void parseAllNPList(const Json& reply, ParsedReply& result);                  // kind 22
  static void parseSearchNPList(const Json& reply, ParsedReply& result);               // kind 23
  // The recommended-list format without list covers and page count.
  static void parseNpDefaultShowList(const Json& reply, ParsedReply& result);

  // Removes every tag found in the text ("<p>" and "</p>" alike), wherever it occurs.
  static std::string stringByRemovingHTMLTags(const std::string& text);
};
