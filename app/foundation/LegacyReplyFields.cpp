#include "app/foundation/LegacyReplyFields.h"

#include <limits>

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

const Json& legacyReplyValueAt(const Json& item, const char* key) {
  static const Json kMissing;
  const Json* found = DictionaryValues::member(item, key);
  return found ? *found : kMissing;
}

}  // namespace

const Json* LegacyReplyFields::member(const Json& item, const char* key) { return DictionaryValues::member(item, key); }

const Json* LegacyReplyFields::list(const Json& item, const char* key) {
  const Json* found = member(item, key);
  return found && found->is_array() ? found : nullptr;
}

const Json* LegacyReplyFields::object(const Json& item, const char* key) {
  const Json* found = member(item, key);
  return found && found->is_object() ? found : nullptr;
}

std::string LegacyReplyFields::text(const Json& item, const char* key) {
  return JsonValues::text(legacyReplyValueAt(item, key)).value_or("");
}

int64_t LegacyReplyFields::integer(const Json& item, const char* key) {
  return JsonValues::integer(legacyReplyValueAt(item, key));
}

int32_t LegacyReplyFields::integer32(const Json& item, const char* key) {
  const int64_t value = integer(item, key);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::string LegacyReplyFields::integerText(const Json& item, const char* key) {
  return std::to_string(integer(item, key));
}

double LegacyReplyFields::real(const Json& item, const char* key) {
  return JsonValues::real(legacyReplyValueAt(item, key));
}

bool LegacyReplyFields::boolean(const Json& item, const char* key) {
  return JsonValues::flag(legacyReplyValueAt(item, key));
}
