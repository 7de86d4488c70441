/*
 * Widens metadata bytes by the current encoding as they are stored, so the encoding has to be put
 * before the fields it applies to.
 */
#include "app/epub/data/engine/CBookInfo.h"

#include "app/epub/data/engine/CStringConver.h"

std::u32string CBookInfo::ConverEncode(std::string_view bytes) const {
  CStringConver conver;
  switch (m_encoding) {
    case kEncodingGbk:
      return conver.Widen(CStringConver::Source::Gbk, bytes);
    case kEncodingGb18030:
      return conver.Widen(CStringConver::Source::Gb18030, bytes);
    default:
      return conver.Widen(CStringConver::Source::Utf8, bytes);
  }
}

void CBookInfo::Put(Field field, std::string_view bytes) {
  if (bytes.empty()) return;
  m_values[field].text = ConverEncode(bytes);
  m_values[field].set = true;
}

// Marks the fifteen fields unset; the encoding stays.
void CBookInfo::Clear() { m_values = {}; }
