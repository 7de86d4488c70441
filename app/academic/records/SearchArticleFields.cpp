/*
 * Copies one search hit from JSON into a journal or newspaper record. Both methods look up fixed
 * keys, except for those the caller passes in because they differ between answers. Missing keys
 * overwrite the member with an empty text or false, so a reused record keeps no old value in the
 * fields set here.
 */
#include "app/academic/records/SearchArticleFields.h"

#include "app/academic/records/journal_info.h"
#include "app/academic/records/newspaper_info.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

// A missing key reads as the empty text or false.
std::string searchArticleText(const Json& item, const char* key) { return DictionaryValues::text(item, key); }

// member() yields a null pointer for a missing key, and the test before the dereference turns that
// into false.
bool searchArticleFlag(const Json& item, const char* key) {
  const Json* value = DictionaryValues::member(item, key);
  return value && JsonValues::flag(*value);
}

}  // namespace

void SearchArticleFields::readJournal(const Json& item, journal_info& journal, const char* articleIdKey) {
  journal.m_journal_name = searchArticleText(item, "knam");
  journal.m_title_name = searchArticleText(item, "title");
  journal.m_author = searchArticleText(item, "author");
  journal.m_year = searchArticleText(item, "year");
  journal.m_issue = searchArticleText(item, "qihao");
  journal.m_pages = searchArticleText(item, "pages");
  journal.m_keyWords = searchArticleText(item, "keyword");
  journal.m_introduce = searchArticleText(item, "introduce");
  // The article's id comes from the caller's key, while "id" always fills the journal's id.
  // Passing "id" would give both the same value.
  journal.m_artical_id = searchArticleText(item, articleIdKey);
  journal.m_journal_id = searchArticleText(item, "id");
}

void SearchArticleFields::readNewspaper(const Json& item, newspaper_info& paper, const char* articleIdKey,
                                        const char* dateKey) {
  paper.m_newspaper_name = searchArticleText(item, "from");
  paper.m_newspaper_id = searchArticleText(item, "npid");
  paper.m_title = searchArticleText(item, "title");
  paper.m_artical_id = searchArticleText(item, articleIdKey);
  paper.m_author = searchArticleText(item, "author");
  // The date key is also the caller's choice.
  paper.m_date = searchArticleText(item, dateKey);
  paper.m_read_url = searchArticleText(item, "readerurl");
  paper.m_firsturl = searchArticleText(item, "firsturl");
  paper.m_hasDeliverurl = searchArticleFlag(item, "hasfirst");
}
