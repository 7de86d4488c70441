/*
 * Copies the article fields of a search answer into journal and newspaper records. The callers
 * name the keys that differ between answers, and a shared helper reads the one flag.
 */
#include "app/academic/data/records/SearchArticleFields.h"

#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

// A missing key reads as false; a flag's text as JsonValues reads it ("YES", "true").
bool searchArticleFlag(const Json& item, const char* key) {
  // The pointer is null when the key is missing, so it is tested before the value is read.
  const Json* value = DictionaryValues::member(item, key);
  return value && JsonValues::flag(*value);
}

}  // namespace

// Overwrites the members listed and leaves the rest alone, including the addresses and
// m_hasDeliverurl, so a caller may set those before or after this call.
void SearchArticleFields::readJournal(const Json& item, journal_info& journal, const char* articleIdKey) {
  journal.m_journal_name = DictionaryValues::text(item, "knam");
  journal.m_title_name = DictionaryValues::text(item, "title");
  journal.m_author = DictionaryValues::text(item, "author");
  journal.m_year = DictionaryValues::text(item, "year");
  journal.m_issue = DictionaryValues::text(item, "qihao");
  journal.m_pages = DictionaryValues::text(item, "pages");
  journal.m_keyWords = DictionaryValues::text(item, "keyword");
  journal.m_introduce = DictionaryValues::text(item, "introduce");
  journal.m_artical_id = DictionaryValues::text(item, articleIdKey);
  // The journal's own id, not the article's: the article's id comes from articleIdKey just above.
  journal.m_journal_id = DictionaryValues::text(item, "id");
}

void SearchArticleFields::readNewspaper(const Json& item, newspaper_info& paper, const char* articleIdKey,
                                        const char* dateKey) {
  paper.m_newspaper_name = DictionaryValues::text(item, "from");
  paper.m_newspaper_id = DictionaryValues::text(item, "npid");
  paper.m_title = DictionaryValues::text(item, "title");
  paper.m_artical_id = DictionaryValues::text(item, articleIdKey);
  paper.m_author = DictionaryValues::text(item, "author");
  paper.m_date = DictionaryValues::text(item, dateKey);
  paper.m_read_url = DictionaryValues::text(item, "readerurl");
  paper.m_firsturl = DictionaryValues::text(item, "firsturl");
  // The flag has its own key and is not derived from "firsturl"; the two can differ.
  paper.m_hasDeliverurl = searchArticleFlag(item, "hasfirst");
}
