#include "app/account/ReplyFields.h"

#include "app/foundation/DictionaryCategories.h"

namespace ReplyFields {

std::string text(const Json& dictionary, const std::string& key) {
  return NSStringValueForKey(dictionary, key).value_or("");
}

int64_t integer(const Json& dictionary, const std::string& key) {
  auto number = NSNumberValueForKey(dictionary, key);
  if (!number || !number->is_number()) return 0;
  return number->is_number_float() ? static_cast<int64_t>(number->get<double>())
                                   : number->get<int64_t>();
}

bool flag(const Json& dictionary, const std::string& key) {
  auto number = NSNumberValueForKey(dictionary, key);
  return number && number->is_number() && number->get<double>() != 0;
}

Json nonEmptyObject(const Json& dictionary, const std::string& key) {
  const Json* member = verifiedObjectForKey(dictionary, key);
  if (!member || !member->is_object() || member->empty()) return nullptr;
  return *member;
}

}  // namespace ReplyFields
