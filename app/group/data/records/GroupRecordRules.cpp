/*
 * Holds the shared rules for reading the service's objects, each starting from a member lookup and
 * then checking the kind of value found. The object readers return pointers and copy nothing,
 * while the list readers return lists of their own.
 */
#include "app/group/data/records/GroupRecordRules.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::string GroupRecordRules::sentText(const Json& object, const std::string& key) {
  const Json* value = DictionaryValues::member(object, key);
  // A number is not converted: 12 under the key gives "".
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

int64_t GroupRecordRules::sentInteger(const Json& object, const std::string& key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::integer(*value) : 0;
}

const Json* GroupRecordRules::object(const Json& object, const std::string& key) {
  const Json* value = DictionaryValues::member(object, key);
  return value && value->is_object() ? value : nullptr;
}

const Json* GroupRecordRules::presentObject(const Json& object, const std::string& key) {
  // The class name is required, because the parameter `object` hides the function of the same
  // name.
  const Json* value = GroupRecordRules::object(object, key);
  return value && !value->empty() ? value : nullptr;
}

SharedJsonList GroupRecordRules::listOf(const Json& object, const std::string& key, size_t minimum) {
  const Json* value = DictionaryValues::member(object, key);
  // With a minimum of 1, an empty list gives nullptr; with the default 0 it gives an empty shared
  // list.
  if (!value || !value->is_array() || value->size() < minimum) return nullptr;
  return std::make_shared<Json>(*value);
}

SharedJsonList GroupRecordRules::listOrEmpty(const Json& object, const std::string& key) {
  // Callers get a list they can use without a null check.
  if (auto list = listOf(object, key)) return list;
  return std::make_shared<Json>(Json::array());
}

Json GroupRecordRules::personObject(const std::string& uid, const std::string& name) {
  return Json{{"uid", uid}, {"name", name}, {"sex", -1}, {"right", -1}, {"isFriend", -1}};
}
