#include "platform/core/NSKeyedArchiveList.h"

#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedArchiver.h"
#include "platform/core/NSKeyedUnarchiver.h"
#include "platform/core/detail/JsonCursor.h"
#include "platform/core/detail/KeyedArchiveSession.h"

namespace keyed_archive_list {

// The document, the root list and a record's two levels come before a record's
// own nesting, as in NSKeyedUnarchiver.
constexpr size_t kMaxJsonDepth = 2 * NSKeyedUnarchiver::kMaxDepth + 4;

// A plain value's token as the value: integers and texts without escapes
// directly (most fields), anything else through the parser.
Json tokenValue(std::string_view token) {
  if (auto text = core_detail::JsonCursor::plainString(token)) return Json(std::string(*text));
  if (auto number = core_detail::JsonCursor::plainInteger(token)) return Json(static_cast<int64_t>(*number));
  Json value = Json::parse(token, nullptr, /*allow_exceptions=*/false);
  return value.is_discarded() ? Json() : value;
}

}  // namespace keyed_archive_list

std::optional<NSKeyedArchiveList> NSKeyedArchiveList::read(std::vector<uint8_t> bytes,
                                                           std::vector<std::string> fields) {
  if (bytes.size() > kMaxArchiveBytes) return std::nullopt;
  NSKeyedArchiveList list(std::move(bytes), std::move(fields));
  if (!list.scan()) return std::nullopt;
  return list;
}

bool NSKeyedArchiveList::scan() {
  namespace detail = keyed_archive_list;
  const std::string_view text(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
  core_detail::JsonCursor cursor(text, detail::kMaxJsonDepth);
  if (!cursor.enterObject()) return false;
  bool formatOk = false, versionOk = false, rootSeen = false;
  std::string_view key;
  while (cursor.nextKey(key)) {
    // (The key is looked at before its value is skipped: skipping reads the keys inside.)
    if (key == "format" || key == "version") {
      const bool format = key == "format";
      const auto token = cursor.skipValue();
      if (!token) return false;
      const Json value = detail::tokenValue(*token);
      if (format) {
        formatOk = value == NSKeyedArchiver::kFormatName;
      } else {
        versionOk = value.is_number_integer() && value.get<int64_t>() >= 1 &&
                    value.get<int64_t>() <= NSKeyedArchiver::kFormatVersion;
      }
      continue;
    }
    if (key != "root") {
      if (!cursor.skipValue()) return false;
      continue;
    }
    if (rootSeen || !cursor.enterArray()) return false;
    rootSeen = true;
    // Where the list's next "," or its "]" is.
    for (rootClose_ = cursor.offset(); cursor.nextElement(); rootClose_ = cursor.offset()) {
      // {"$class": name, "$fields": {key: value, ...}}: the wanted fields' tokens
      // are taken while the record is walked.
      const size_t found = fields_.size();
      fields_.resize(found + fieldKeys_.size());
      const size_t start = cursor.offset();
      if (!cursor.enterObject()) return false;
      std::string_view member;
      while (cursor.nextKey(member)) {
        if (member != core_detail::KeyedArchiveSession::kFieldsKey) {
          const auto token = cursor.skipValue();
          if (!token) return false;
          continue;
        }
        if (!cursor.enterObject()) return false;
        std::string_view name;
        while (cursor.nextKey(name)) {
          size_t wanted = 0;
          while (wanted < fieldKeys_.size() && fieldKeys_[wanted] != name) ++wanted;
          const auto token = cursor.skipValue();
          if (!token) return false;
          // The last of a repeated key, as the whole read takes it.
          if (wanted < fieldKeys_.size()) fields_[found + wanted] = detail::tokenValue(*token);
        }
        if (cursor.failed()) return false;
      }
      if (cursor.failed()) return false;
      records_.emplace_back(start, cursor.offset() - start);
    }
    if (cursor.failed()) return false;
  }
  return !cursor.failed() && cursor.atEnd() && formatOk && versionOk && rootSeen;
}

std::optional<std::vector<uint8_t>> NSKeyedArchiveList::withRecord(size_t record, const NSCoding& object) const {
  if (record > records_.size()) return std::nullopt;
  core_detail::KeyedArchiveSession session(NSCodingRegistry::shared(), NSKeyedUnarchiver::kMaxDepth);
  const std::optional<Json> coded = session.encodeRecord(object, 2);
  if (!coded) return std::nullopt;
  std::string text = jsonCompact(*coded);
  size_t from = rootClose_, to = rootClose_;
  if (record < records_.size()) {
    from = records_[record].first;
    to = from + records_[record].second;
  } else if (!records_.empty()) {
    text.insert(text.begin(), ',');
  }
  return spliced(from, to, text);
}

std::optional<std::vector<uint8_t>> NSKeyedArchiveList::withoutRecord(size_t record) const {
  if (record >= records_.size()) return std::nullopt;
  // With the comma before it (after the first, the one after it), as though it had
  // never been written.
  const auto end = [this](size_t n) { return records_[n].first + records_[n].second; };
  if (record > 0) return spliced(end(record - 1), end(record), {});
  if (records_.size() > 1) return spliced(records_[0].first, records_[1].first, {});
  return spliced(records_[0].first, end(0), {});
}

std::vector<uint8_t> NSKeyedArchiveList::spliced(size_t from, size_t to, std::string_view text) const {
  std::vector<uint8_t> out;
  out.reserve(bytes_.size() - (to - from) + text.size());
  out.insert(out.end(), bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(from));
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(to), bytes_.end());
  return out;
}

NSCodingPtr NSKeyedArchiveList::decode(size_t record) const {
  if (record >= records_.size()) return nullptr;
  const auto [offset, length] = records_[record];
  const Json coded = Json::parse(bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                                 bytes_.begin() + static_cast<std::ptrdiff_t>(offset + length), nullptr,
                                 /*allow_exceptions=*/false);
  if (coded.is_discarded()) return nullptr;
  core_detail::KeyedArchiveSession session(NSCodingRegistry::shared(), NSKeyedUnarchiver::kMaxDepth);
  return session.decodeRecord(coded, 2);
}
