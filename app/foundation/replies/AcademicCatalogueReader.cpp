/*
 * Turns the JSON lists of catalogue answers into records of the reply. Most readers hand readList
 * a function that copies the fields of one item into one record, while the issue dates go into the
 * reply as plain values. Two readers also depend on the reply's own state: the newspaper list
 * takes its cover host from it and the issue dates take their key from its request address, so
 * these must be set before the reader runs.
 */
#include "app/foundation/replies/AcademicCatalogueReader.h"

#include "app/foundation/LegacyReplyFields.h"
#include "platform/core/Strings.h"

namespace {

using F = LegacyReplyFields;

// A link such as a?x=1&amp;y=2 becomes a?x=1&y=2, so that its query has its separate parameters
// again.
std::string unescapeAmpersands(const std::string& text) {
  return Strings::replaceAll(text, "&amp;", "&");
}

void readCategory(const Json& item, catagory_info& category) {
  category.m_catagory_id = F::text(item, "cid");
  category.m_catagory_name = F::text(item, "name");
}

// The hot journals and the hot newspapers come in one form: the page, the title,
// the cover, ISSN and period, and the id under a key of each kind's own.
template <class Record>
void readAcademicHotList(const Json& list, ParsedReply& reply, std::string Record::*name, std::string Record::*id,
                 const char* idKey) {
  // The member pointers `name` and `id` choose the fields of the record type, so one body fills
  // both journal_info and newspaper_info.
  reply.readList<Record>(list, [&](const Json& item, Record& record) {
    record.m_datail_url = F::text(item, "href");
    record.*name = F::text(item, "title");
    record.m_remote_cover_url = F::text(item, "imgLink");
    record.m_issn = F::text(item, "issn");
    record.m_period = F::text(item, "period");
    record.*id = F::text(item, idKey);
  });
}

}  // namespace

void AcademicCatalogueReader::setCatagory_book(const Json& list, ParsedReply& reply) {
  reply.readList<catagory_info>(list, readCategory);
}

void AcademicCatalogueReader::setCatagory_jour(const Json& list, ParsedReply& reply) {
  reply.readList<catagory_info>(list, readCategory);
}

void AcademicCatalogueReader::setJourOfCatagory(const Json& list, ParsedReply& reply) {
  reply.readList<journal_info>(list, [](const Json& item, journal_info& journal) {
    journal.m_journal_id = F::text(item, "magid");
    journal.m_journal_name = F::text(item, "kname");
    journal.m_issn = F::text(item, "issn");
    journal.m_remote_cover_url = F::text(item, "imgLink");
    journal.m_period = F::text(item, "period");
    journal.m_press = F::text(item, "kunit");
  });
}

void AcademicCatalogueReader::get_journal_year_info(const Json& list, ParsedReply& reply) {
  reply.readList<journal_info>(list, [](const Json& item, journal_info& journal) {
    // The year and issue lists both use the key "name", so only the choice of reader decides
    // whether the value lands in m_year or m_issue.
    journal.m_year = F::text(item, "name");
  });
}

void AcademicCatalogueReader::get_journal_issue_info(const Json& list, ParsedReply& reply) {
  reply.readList<journal_info>(list, [](const Json& item, journal_info& journal) {
    journal.m_issue = F::text(item, "name");
  });
}

void AcademicCatalogueReader::get_all_newspaper_info(const Json& list, ParsedReply& reply) {
  const std::string& coverHost = reply.newspaperCoverHost;
  reply.readList<newspaper_info>(list, [&coverHost](const Json& item, newspaper_info& paper) {
    paper.m_newspaper_name = F::text(item, "npname");
    // The link is joined to the host without a separator, so a slash between them has to come from
    // one of the two.
    paper.m_remote_cover_url = coverHost + F::text(item, "imgLink");
    paper.m_newspaper_id = F::text(item, "npid");
    paper.m_period = F::text(item, "period");
    paper.m_issn = F::text(item, "issn");
  });
}

void AcademicCatalogueReader::getNewspaperInfoList(const Json& list, ParsedReply& reply) {
  if (!list.is_array()) return;
  const auto addressHas = [&reply](const char* piece) {
    return Strings::contains(reply.requestUrl, piece, Strings::kCaseInsensitive);
  };
  // The narrowest parameter is tested first, because an address with a month may also hold the
  // year. With year=2012&month=5 the key is "day", with year=2012 alone it is "month", and with
  // neither it is "year".
  const char* key = addressHas("month=") ? "day" : addressHas("year=") ? "month" : "year";
  for (const Json& item : list) {
    // An item without the key is skipped, so the reply can end up with fewer values than the list
    // has items.
    if (const Json* value = F::member(item, key)) reply.addValue(*value);
  }
}

void AcademicCatalogueReader::setInfos_books_info(const Json& list, ParsedReply& reply) {
  reply.readList<book_info>(list, [](const Json& item, book_info& book) {
    book.m_datail_url = unescapeAmpersands(F::text(item, "channelLink"));
    book.m_book_name = F::text(item, "title");
    book.m_remote_cover_url = unescapeAmpersands(F::text(item, "upImgLink"));
    book.m_author = F::text(item, "author");
    book.m_rzid = F::text(item, "rzid");
    book.m_isbn = F::text(item, "uuid");
    book.m_publisher = F::text(item, "unitName");
    book.m_n_pages = F::integer32(item, "pages");
    // This reader takes no date from the item; the fixed text means "unknown".
    book.m_publish_date = "未知";
  });
}

void AcademicCatalogueReader::setInfos_journal_info(const Json& list, ParsedReply& reply) {
  readAcademicHotList<journal_info>(list, reply, &journal_info::m_journal_name, &journal_info::m_journal_id, "magid");
}

void AcademicCatalogueReader::setInfos_newspaper_info(const Json& list, ParsedReply& reply) {
  readAcademicHotList<newspaper_info>(list, reply, &newspaper_info::m_newspaper_name, &newspaper_info::m_newspaper_id,
                                      "npid");
}
