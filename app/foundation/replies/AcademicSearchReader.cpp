/*
 * Fills records from the JSON answers of the academic searches, with further readers for book
 * comments and for the pages of a journal issue. The search readers hand readList a function that
 * copies one item into one record, and leave part of the journal and newspaper fields to
 * SearchArticleFields. getJourInfo instead reads a whole answer into a single book_info and
 * expands its page ranges through pageListFromRanges, which limits how many names an answer can
 * produce.
 */
#include "app/foundation/replies/AcademicSearchReader.h"

#include <algorithm>
#include <cstdio>

#include "app/academic/data/records/SearchArticleFields.h"
#include "app/foundation/LegacyReplyFields.h"
#include "app/foundation/state/QMBookInfoParser.h"
#include "platform/core/Strings.h"

namespace {

using F = LegacyReplyFields;

// Empty parts are kept: "3,,5" gives "3", "" and "5", and an empty text gives one empty part, so
// the result is never an empty list.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const auto at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

int64_t integerOfText(const std::string& text) { return Strings::integerValue(text); }

// Pads with zeros to six characters, so 12 becomes "000012"; a longer number keeps all its digits,
// and the buffer has room for any 64-bit value.
std::string pageName(int64_t page) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%06lld", static_cast<long long>(page));
  return buffer;
}

}  // namespace

void AcademicSearchReader::setSearch_book(const Json& list, ParsedReply& reply) {
  reply.readList<book_info>(list, [](const Json& item, book_info& book) {
    book.m_book_name = F::text(item, "title");
    book.m_author = F::text(item, "author");
    book.m_isbn = F::text(item, "isbn");
    book.m_rzid = F::text(item, "rzid");
    book.m_publisher = F::text(item, "publisher");
    book.m_publish_date = F::text(item, "publishdate");
    book.m_introduce = F::text(item, "introduce");
    book.m_remote_cover_url = F::text(item, "coverurl");
    // getJourInfo passes "fvnum" through the same function, so equal numbers give equal ids in
    // both readers.
    book.m_fvid = QMBookInfoParser::folderSafeId(F::text(item, "fvnum"));
    book.m_n_pages = F::integer32(item, "pages");
    book.m_datail_url = F::text(item, "interfdetailurl");
    book.m_remote_pdg_url = F::text(item, "pdfurl");
    book.m_remote_book_url = F::text(item, "readurl");
  });
}

void AcademicSearchReader::setSearch_chapter(const Json& list, ParsedReply& reply) {
  const std::string& domain = reply.fullTextDomain;
  reply.readList<book_info>(list, [&domain](const Json& item, book_info& book) {
    book.m_book_name = Strings::trimSpacesAndTabs(F::text(item, "title"));
    book.m_author = F::text(item, "author");
    book.m_remote_cover_url = F::text(item, "coverurl");
    const std::string url = F::text(item, "url");
    book.m_remote_pdg_url =
        F::text(item, "datatype") == "book" ? url : "http://" + domain + "/" + url;
    book.m_publish_date = F::text(item, "year");
    book.m_start_page = F::text(item, "pageNum");
    book.m_subject = Strings::replaceAll(F::text(item, "content"), "&nbsp;", "");
  });
}

void AcademicSearchReader::setSearch_journal(const Json& list, ParsedReply& reply) {
  reply.readList<journal_info>(list, [](const Json& item, journal_info& journal) {
    SearchArticleFields::readJournal(item, journal, "rzid");
    journal.m_remote_cover_url = F::text(item, "coverurl");
    journal.m_remote_journal_url = F::text(item, "pdfurl");
    journal.m_datail_url = F::text(item, "interfdetailurl");
    journal.m_firsturl = F::text(item, "firsturl");
    journal.m_read_url = F::text(item, "readerurl");
    std::string origins;
    if (const Json* sources = F::list(item, "list")) {
      for (const Json& source : *sources) {
        // The space goes only between names: sources A and B give "A B". Without a list the origin
        // stays empty.
        if (!origins.empty()) origins += ' ';
        origins += F::text(source, "name");
      }
    }
    journal.m_origin_name = origins;
  });
}

void AcademicSearchReader::setSearch_thesis(const Json& list, ParsedReply& reply) {
  reply.readList<thesis_info>(list, [](const Json& item, thesis_info& thesis) {
    thesis.m_title = F::text(item, "title");
    thesis.m_author = F::text(item, "author");
    thesis.m_year = F::text(item, "year");
    thesis.m_datail_url = F::text(item, "interfdetailurl");
    thesis.m_readurl = F::text(item, "readerurl");
    thesis.m_deliverurl = F::text(item, "firsturl");
    thesis.m_hasDeliverurl = F::boolean(item, "hasfirst");
  });
}

void AcademicSearchReader::setSearch_newspaper(const Json& list, ParsedReply& reply) {
  reply.readList<newspaper_info>(list, [](const Json& item, newspaper_info& paper) {
    SearchArticleFields::readNewspaper(item, paper, "rzid", "year");
    paper.m_remote_cover_url = F::text(item, "coverurl");
    paper.m_remote_newspaper_url = F::text(item, "pdfurl");
    paper.m_datail_url = F::text(item, "interfdetailurl");
  });
}

void AcademicSearchReader::getJourInfo(const Json& reply, ParsedReply& result) {
  auto book = result.add<book_info>();
  book->m_fvid = QMBookInfoParser::folderSafeId(F::text(reply, "fvnum"));
  book->m_author = F::text(reply, "author");
  // The dashes are added whatever the parts hold: K, 2012 and 3 give "K-2012-3".
  book->m_book_name =
      F::text(reply, "kname") + "-" + F::text(reply, "publishDate") + "-" + F::text(reply, "qihao");
  // The test matters because an empty text would still be split into one part and so add one page
  // name.
  if (F::member(reply, "page")) book->m_page_list = pageListFromRanges(F::text(reply, "page"));
  // Counted from the expanded list, so the number matches the names even when the list was cut at
  // its limit.
  book->m_n_pages = static_cast<int32_t>(book->m_page_list.size());
}

void AcademicSearchReader::setBookComment_info(const Json& list, ParsedReply& reply) {
  // This reader walks the list itself instead of through readList, so it makes its own check for
  // an array.
  if (!list.is_array()) return;
  for (const Json& item : list) {
    auto comment = reply.add<bookComment_info>();
    comment->m_userName = F::text(item, "username");
    comment->m_userId = F::text(item, "userid");
    comment->m_title = F::text(item, "title");
    comment->m_insertTime = F::text(item, "inserttime");
    comment->m_id = F::text(item, "id");
    comment->m_rzid = F::text(item, "rzd");
    comment->m_detail = F::text(item, "detail");
  }
}

// Expands "1-3,8" to 000001, 000002, 000003 and 000008, keeping the order and any duplicates of
// the text. A part with two or more dashes, such as "1-2-3", adds nothing.
std::vector<std::string> AcademicSearchReader::pageListFromRanges(const std::string& ranges) {
  std::vector<std::string> pages;
  for (const std::string& part : split(ranges, ',')) {
    const std::vector<std::string> bounds = split(part, '-');
    // Cannot wrap below zero: each part adds at most `room` names, and the loop ends once none is
    // left.
    const size_t room = kMaxPageListLength - pages.size();
    if (room == 0) break;
    if (bounds.size() == 1) {
      pages.push_back(pageName(integerOfText(bounds[0])));
    } else if (bounds.size() == 2) {
      const int64_t first = integerOfText(bounds[0]);
      const int64_t last = integerOfText(bounds[1]);
      if (last < first) continue;
      // Count in unsigned arithmetic: last - first may exceed the signed range.
      const uint64_t span = static_cast<uint64_t>(last) - static_cast<uint64_t>(first);
      // `span` is compared before one is added, since the widest range would overflow on the
      // addition. For 1-3 the span is 2 and the count 3; with room for only two names the count is
      // 2.
      const size_t count = span >= room ? room : static_cast<size_t>(span) + 1;
      pages.reserve(pages.size() + count);
      for (size_t i = 0; i < count; ++i) pages.push_back(pageName(first + static_cast<int64_t>(i)));
    }
  }
  return pages;
}
