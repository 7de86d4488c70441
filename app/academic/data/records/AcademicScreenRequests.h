#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class book_info;
class journal_info;
class newspaper_info;

// The academic screens as other screens open them through the screen makers. The
// records travel as they are; by name ("--open-screen") they come as JSON in their
// field names ("m_journal_name", "m_title", ...), read with the request's fields:
// a mistyped field is a fault, and a request read with faults opens the screen's
// empty state.

// The academic home (the home page's "学术资源"). No fields.
struct AcademicHomeRequest {
  static constexpr const char* kScreen = "AcademicViewController";
  Json toJson() const { return Json::object(); }
  static AcademicHomeRequest fromJson(const Json&) { return {}; }
};

// The books scanned before (the user centre's "扫描历史"). No fields.
struct ScanHistoryRequest {
  static constexpr const char* kScreen = "ScanHistoryViewController";
  Json toJson() const { return Json::object(); }
  static ScanHistoryRequest fromJson(const Json&) { return {}; }
};

// One journal article: the article as the opener has it, its detail address
// (empty: the article's own), the language (1 foreign) and whether the page asks
// the service for the article's reading addresses first.
// JSON: {"m_remote_url", "journalInfor": {record}, "languageType", "needToGetJournalInfor"}.
struct JournalDetailRequest {
  static constexpr const char* kScreen = "JournalDetailViewController";
  std::shared_ptr<journal_info> journal;
  std::string remoteUrl;
  int64_t languageType = 0;
  bool needToGetJournalInfor = true;
  bool faulty = false;

  Json toJson() const;
  static JournalDetailRequest fromJson(const Json& arguments);
  static Json journalRecord(const journal_info& journal);
};

// One newspaper article in the reading page. JSON: {"newspaperInfor": {record}}
// (required).
struct NewspaperBrowserRequest {
  static constexpr const char* kScreen = "academicNewspaperBrowser";
  std::shared_ptr<newspaper_info> newspaper;
  bool faulty = false;

  Json toJson() const;
  static NewspaperBrowserRequest fromJson(const Json& arguments);
  static Json newspaperRecord(const newspaper_info& paper);
};

// The search results list: a channel (academicSearchStatus' channel types), the
// kind of browse, the words or the category searched, and, where the opener has
// them already, the first records with their total (`type` 2: the results of a
// scanned ISBN). An empty title: the channel's.
struct AcademicSearchBrowserRequest {
  static constexpr const char* kScreen = "academicSearchBrowser";
  std::string title;
  int64_t channelType = 1;
  int32_t browseType = 0;
  int32_t languageType = 0;
  int64_t totalRecords = 0;
  std::string searchWords;
  std::string catagoryID;
  std::string searchCondition;
  int64_t type = 1;
  std::vector<std::shared_ptr<book_info>> records;
  bool faulty = false;

  Json toJson() const;
  static AcademicSearchBrowserRequest fromJson(const Json& arguments);
};

// The issues and articles of one journal or newspaper (the channel says which).
// JSON: {"m_channel_type", "m_languageType", "journal": {record}, "newspaper": {record}}.
struct PublicationBrowserRequest {
  static constexpr const char* kScreen = "publication_Infor_browser";
  int64_t channelType = 0;
  int64_t languageType = 0;
  std::shared_ptr<journal_info> journal;
  std::shared_ptr<newspaper_info> newspaper;
  bool faulty = false;

  Json toJson() const;
  static PublicationBrowserRequest fromJson(const Json& arguments);
};

// The categories of one channel (1 books, 2 journals, 3 newspapers, 5 videos).
// JSON: {"channelType"}.
struct AcademicCategoryRequest {
  static constexpr const char* kScreen = "academicCatagoryViewController";
  int64_t channelType = 0;
  bool faulty = false;

  Json toJson() const { return Json{{"channelType", channelType}}; }
  static AcademicCategoryRequest fromJson(const Json& arguments);
};
