#include "platform/core/DictionaryValues.h"

#include "platform/core/DictionaryCategories.h"
#include "platform/core/JsonValues.h"

std::string DictionaryValues::text(const Json& dictionary, const std::string& key) {
  return NSStringValueForKey(dictionary, key).value_or("");
}

int64_t DictionaryValues::integer(const Json& dictionary, const std::string& key) {
  return JsonValues::integer(NSNumberValueForKey(dictionary, key).value_or(Json()));
}

bool DictionaryValues::flag(const Json& dictionary, const std::string& key) {
  return JsonValues::flag(NSNumberValueForKey(dictionary, key).value_or(Json()));
}

Json DictionaryValues::nonEmptyObject(const Json& dictionary, const std::string& key) {
  const Json* member = verifiedObjectForKey(dictionary, key);
  if (!member || !member->is_object() || member->empty()) return nullptr;
  return *member;
}
