#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/NSCoding.h"

// The root list of a keyed archive (NSKeyedArchiver::archivedDataWithRootObjects)
// read by need, for long lists of which a screen shows a page: reading checks the
// document's frame and the syntax of every record, finds where each record is and
// picks out a few plain fields of each, and a record is decoded only when asked
// for, with the checks NSKeyedUnarchiver makes. A record that does not decode gives
// nothing; the others are still read.
class NSKeyedArchiveList {
 public:
  // Longer than the whole-archive reader takes: no record is built while reading.
  static constexpr size_t kMaxArchiveBytes = 64u << 20;

  // Nothing when the bytes are not a keyed archive of a known version whose root
  // is a list. `fields` are the keys read along from every record's fields.
  static std::optional<NSKeyedArchiveList> read(std::vector<uint8_t> bytes, std::vector<std::string> fields);

  size_t size() const { return records_.size(); }
  // The coded value of the n-th of the fields asked for in a record (a number or
  // a text stands as itself); null when the record does not hold it.
  const Json& field(size_t record, size_t field) const { return fields_[record * fieldKeys_.size() + field]; }

  template <class T>
  std::shared_ptr<T> object(size_t record) const {
    return std::dynamic_pointer_cast<T>(decode(record));
  }

  // The archive with the n-th record replaced by `object` (at size(): with it added
  // after the last), every other byte as it stands: for an archive the archiver
  // wrote, the bytes it writes for the changed list, without coding the others
  // again. Nothing when `object` does not code or n is past the end.
  std::optional<std::vector<uint8_t>> withRecord(size_t record, const NSCoding& object) const;
  // The archive without the n-th record, in the same way; nothing past the end.
  std::optional<std::vector<uint8_t>> withoutRecord(size_t record) const;

 private:
  NSKeyedArchiveList(std::vector<uint8_t> bytes, std::vector<std::string> fields)
      : bytes_(std::move(bytes)), fieldKeys_(std::move(fields)) {}
  bool scan();
  NSCodingPtr decode(size_t record) const;
  // The bytes with [from, to) replaced by `text`.
  std::vector<uint8_t> spliced(size_t from, size_t to, std::string_view text) const;

  std::vector<uint8_t> bytes_;
  std::vector<std::string> fieldKeys_;
  std::vector<std::pair<size_t, size_t>> records_;  // offset and length in bytes_
  size_t rootClose_ = 0;                             // where the root list's "]" is
  std::vector<Json> fields_;                         // fieldKeys_.size() per record
};
