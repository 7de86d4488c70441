/*
 * Turns the requests that open the academic screens into JSON and reads them back. Journal and
 * newspaper records pass through key-to-member tables used by both recordJson and recordOf, so the
 * two directions agree on the field names. Each fromJson reads its arguments through a
 * RequestFields labelled with the screen, calls logFaults once its own fields are read, and keeps
 * the outcome in `faulty`. Nested records are read after that and can only add to the faults.
 */
#include "app/academic/data/records/AcademicScreenRequests.h"

#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/RequestFields.h"

namespace {

// Pairs a JSON key with the string member it stands for. Only std::string members fit, which is
// why recordJson and recordOf handle the m_hasDeliverurl flag by hand.
template <class Record>
struct RecordText {
  const char* key;
  std::string Record::*field;
};

// One row serves both writing and reading. Members without a row, here m_remote_journal_url,
// m_origin_isbk and m_origin_url, do not survive the trip through JSON.
constexpr RecordText<journal_info> kJournalTexts[] = {
    {"m_title_name", &journal_info::m_title_name},   {"m_journal_name", &journal_info::m_journal_name},
    {"m_journal_id", &journal_info::m_journal_id},   {"m_author", &journal_info::m_author},
    {"m_year", &journal_info::m_year},               {"m_issue", &journal_info::m_issue},
    {"m_pages", &journal_info::m_pages},             {"m_keyWords", &journal_info::m_keyWords},
    {"m_introduce", &journal_info::m_introduce},     {"m_origin_name", &journal_info::m_origin_name},
    {"m_datail_url", &journal_info::m_datail_url},   {"m_artical_id", &journal_info::m_artical_id},
    {"m_read_url", &journal_info::m_read_url},       {"m_firsturl", &journal_info::m_firsturl},
    {"m_issn", &journal_info::m_issn},               {"m_period", &journal_info::m_period},
    {"m_press", &journal_info::m_press},             {"m_remote_cover_url", &journal_info::m_remote_cover_url}};

// Works like the journal table; m_press, m_cnid and m_remote_newspaper_url have no row and so are
// neither written nor read.
constexpr RecordText<newspaper_info> kNewspaperTexts[] = {
    {"m_title", &newspaper_info::m_title},             {"m_newspaper_name", &newspaper_info::m_newspaper_name},
    {"m_newspaper_id", &newspaper_info::m_newspaper_id}, {"m_author", &newspaper_info::m_author},
    {"m_date", &newspaper_info::m_date},               {"m_introduce", &newspaper_info::m_introduce},
    {"m_datail_url", &newspaper_info::m_datail_url},   {"m_artical_id", &newspaper_info::m_artical_id},
    {"m_read_url", &newspaper_info::m_read_url},       {"m_firsturl", &newspaper_info::m_firsturl},
    {"m_issn", &newspaper_info::m_issn},               {"m_period", &newspaper_info::m_period},
    {"m_remote_cover_url", &newspaper_info::m_remote_cover_url}};

// N is deduced from the table passed in, so a row added there is picked up without changing a
// count. Empty strings are written as well, so every key of the table is present in the result.
template <class Record, size_t N>
Json recordJson(const Record& record, const RecordText<Record> (&texts)[N]) {
  Json json = Json::object();
  for (const auto& [key, field] : texts) json[key] = record.*field;
  json["m_hasDeliverurl"] = record.m_hasDeliverurl;
  return json;
}

// The record's fields; a mistyped one is a fault of `fields` (the request's).
template <class Record, size_t N>
std::shared_ptr<Record> recordOf(const Json& json, const char* screen, const RecordText<Record> (&texts)[N],
                                 bool& faulty) {
  // The record is allocated before anything is read, so the caller gets a non-null pointer even
  // for an empty or mistyped object.
  auto record = std::make_shared<Record>();
  // The record has its own RequestFields, separate from the caller's, so its faults are logged
  // here and have to be passed back through `faulty`.
  RequestFields fields(RequestFields::objectOrEmpty(json), screen);
  for (const auto& [key, field] : texts) record.get()->*field = fields.optionalText(key);
  record->m_hasDeliverurl = fields.optionalFlag("m_hasDeliverurl");
  // Only ever raises the flag: if the caller already found a fault and this record has none,
  // `faulty` stays true.
  if (!fields.logFaults()) faulty = true;
  return record;
}

}  // namespace

Json JournalDetailRequest::journalRecord(const journal_info& journal) { return recordJson(journal, kJournalTexts); }

Json JournalDetailRequest::toJson() const {
  // The request's own address wins; the article's is used only when that is empty and there is an
  // article. After a round trip the borrowed address is the request's own remoteUrl.
  return Json{{"m_remote_url", remoteUrl.empty() && journal ? journal->m_datail_url : remoteUrl},
              {"journalInfor", journal ? journalRecord(*journal) : Json::object()},
              {"languageType", languageType},
              {"needToGetJournalInfor", needToGetJournalInfor}};
}

JournalDetailRequest JournalDetailRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  JournalDetailRequest request;
  request.remoteUrl = fields.optionalText("m_remote_url");
  request.languageType = fields.optionalInteger("languageType");
  // The default given here repeats the struct's initial value, so leaving the key out and leaving
  // the member alone mean the same. Change both together.
  request.needToGetJournalInfor = fields.optionalFlag("needToGetJournalInfor", true);
  const Json record = fields.optionalObject("journalInfor");
  // Must be assigned before recordOf runs, because recordOf takes the flag by reference and an
  // assignment afterwards would wipe out the record's faults.
  request.faulty = !fields.logFaults();
  // Sets a journal even when "journalInfor" is absent, so a null test on it does not tell whether
  // one was given; PublicationBrowserRequest keeps that difference.
  request.journal = recordOf(record, kScreen, kJournalTexts, request.faulty);
  return request;
}

Json NewspaperBrowserRequest::newspaperRecord(const newspaper_info& paper) { return recordJson(paper, kNewspaperTexts); }

Json NewspaperBrowserRequest::toJson() const {
  return Json{{"newspaperInfor", newspaper ? newspaperRecord(*newspaper) : Json::object()}};
}

NewspaperBrowserRequest NewspaperBrowserRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  NewspaperBrowserRequest request;
  const Json record = fields.optionalObject("newspaperInfor");
  // The returned text is dropped: the call matters only for the fault it leaves in `fields`, so it
  // has to come before logFaults.
  if (record.is_null()) fields.text("newspaperInfor");  // required: the fault "missing"
  request.faulty = !fields.logFaults();
  request.newspaper = recordOf(record, kScreen, kNewspaperTexts, request.faulty);
  return request;
}

Json AcademicSearchBrowserRequest::toJson() const {
  Json list = Json::array();
  // Null entries are skipped, so the list can be shorter than `records`: a book, a null and a book
  // give two entries. totalRecords is written as it stands and is not recounted.
  for (const auto& book : records)
    if (book) list.push_back(BookInfoDetailRequest::bookRecord(*book));
  return Json{{"title", title},
              {"channelType", channelType},
              {"browseType", browseType},
              {"languageType", languageType},
              {"totalRecords", totalRecords},
              {"searchWords", searchWords},
              {"catagoryID", catagoryID},
              {"searchCondition", searchCondition},
              {"type", type},
              {"records", std::move(list)}};
}

AcademicSearchBrowserRequest AcademicSearchBrowserRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  AcademicSearchBrowserRequest request;
  request.title = fields.optionalText("title");
  // Passing the member itself as the default keeps the struct's initial values in one place:
  // without the key, channelType stays 1, and browseType and type below keep 0 and 1.
  request.channelType = fields.optionalInteger("channelType", request.channelType);
  request.browseType = static_cast<int32_t>(fields.optionalInteger("browseType", request.browseType));
  request.languageType = static_cast<int32_t>(fields.optionalInteger("languageType"));
  request.totalRecords = fields.optionalInteger("totalRecords");
  request.searchWords = fields.optionalText("searchWords");
  request.catagoryID = fields.optionalText("catagoryID");
  request.searchCondition = fields.optionalText("searchCondition");
  request.type = fields.optionalInteger("type", request.type);
  const Json list = fields.optionalList("records");
  // Anything but an array leaves `records` empty. Entries from which no book can be made are left
  // out, so positions in `records` need not match positions in the JSON list.
  if (list.is_array())
    for (const Json& record : list)
      if (auto book = ReaderScreens::bookFromArguments(record)) request.records.push_back(std::move(book));
  request.faulty = !fields.logFaults();
  return request;
}

Json PublicationBrowserRequest::toJson() const {
  Json json{{"m_channel_type", channelType}, {"m_languageType", languageType}};
  // A record that is not set gets no key at all, unlike the empty object the detail request
  // writes; fromJson relies on this to give back a null pointer.
  if (journal) json["journal"] = JournalDetailRequest::journalRecord(*journal);
  if (newspaper) json["newspaper"] = NewspaperBrowserRequest::newspaperRecord(*newspaper);
  return json;
}

PublicationBrowserRequest PublicationBrowserRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  PublicationBrowserRequest request;
  request.channelType = fields.optionalInteger("m_channel_type");
  request.languageType = fields.optionalInteger("m_languageType");
  const Json journal = fields.optionalObject("journal");
  const Json paper = fields.optionalObject("newspaper");
  request.faulty = !fields.logFaults();
  // The is_object test keeps an absent record null, since recordOf would otherwise make an empty
  // one. Both records share one flag, and a clean newspaper cannot clear a fault found in the
  // journal.
  if (journal.is_object()) request.journal = recordOf(journal, kScreen, kJournalTexts, request.faulty);
  if (paper.is_object()) request.newspaper = recordOf(paper, kScreen, kNewspaperTexts, request.faulty);
  return request;
}

AcademicCategoryRequest AcademicCategoryRequest::fromJson(const Json& arguments) {
  RequestFields fields(RequestFields::objectOrEmpty(arguments), kScreen);
  AcademicCategoryRequest request;
  request.channelType = fields.optionalInteger("channelType");
  request.faulty = !fields.logFaults();
  return request;
}
