/*
 * Turns the optional results of the tolerant readers into plain field values. A number missing
 * from the dictionary goes through integerOf as JSON null.
 */
#include "app/foundation/DictionaryValues.h"

#include "app/foundation/DictionaryCategories.h"
#include "app/foundation/LegacyReplyFields.h"

std::string DictionaryValues::text(const Json& dictionary, const std::string& key) {
  return NSStringValueForKey(dictionary, key).value_or("");
}

int64_t DictionaryValues::integer(const Json& dictionary, const std::string& key) {
  return LegacyReplyFields::integerOf(NSNumberValueForKey(dictionary, key).value_or(Json()));
}
