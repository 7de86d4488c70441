/*
 * Converts objects and plain values to tagged JSON and back by recursion. For a record, the
 * session looks up the class in the registry and passes itself and the current depth to an
 * NSCoder, through which the object writes or reads its own fields. The plain pair walks lists and
 * dictionaries itself. They share failed_, which stays set once a step fails, so a session serves
 * one run.
 */
#include "platform/core/detail/KeyedArchiveSession.h"

#include "platform/core/NSCoder.h"
#include "platform/core/NSCodingRegistry.h"

#include <cmath>

namespace core_detail {

KeyedArchiveSession::KeyedArchiveSession(const NSCodingRegistry& registry, int maxDepth)
    : registry_(registry), maxDepth_(maxDepth) {}

std::optional<Json> KeyedArchiveSession::encodeRecord(const NSCoding& object, int depth) {
  const std::optional<std::string> className = registry_.classNameOf(object);
  if (failed_ || depth > maxDepth_ || !className) {
    fail();
    return std::nullopt;
  }
  NSCoder coder(*this, depth);
  object.encodeWithCoder(coder);
  // The coder reports its errors through the session, so this test has to come after the object
  // has written its fields.
  if (failed_) return std::nullopt;
  return Json{{kClassKey, *className}, {kFieldsKey, coder.fields()}};
}

std::optional<Json> KeyedArchiveSession::encodePlain(const Json& value, int depth) {
  // Scalars count as a level too: from depth 0 with maxDepth_ 1, [1] passes and [[1]] fails at the
  // inner 1.
  if (depth > maxDepth_ || value.is_null() || value.is_binary() || value.is_discarded()) {
    fail();
    return std::nullopt;
  }
  if (value.is_array()) {
    Json list = Json::array();
    for (const Json& element : value) {
      std::optional<Json> coded = encodePlain(element, depth + 1);
      if (!coded) return std::nullopt;
      list.push_back(std::move(*coded));
    }
    return list;
  }
  if (value.is_object()) {
    Json members = Json::object();
    for (const auto& [key, element] : value.items()) {
      std::optional<Json> coded = encodePlain(element, depth + 1);
      if (!coded) return std::nullopt;
      members[key] = std::move(*coded);
    }
    // The wrapper keeps a dictionary's own keys one level down, so one that has a "$class" key
    // can't be taken for a record.
    return Json{{kDictionaryKey, std::move(members)}};
  }
  // The JSON library would write NaN or infinity as null, which decodePlain refuses.
  if (value.is_number_float() && !std::isfinite(value.get<double>())) {
    fail();
    return std::nullopt;
  }
  return value;
}

NSCodingPtr KeyedArchiveSession::decodeRecord(const Json& coded, int depth) {
  // Exactly two members, with both keys found below, means that a record carries nothing else.
  if (failed_ || depth > maxDepth_ || !coded.is_object() || coded.size() != 2) {
    fail();
    return nullptr;
  }
  const auto className = coded.find(kClassKey);
  const auto fields = coded.find(kFieldsKey);
  if (className == coded.end() || !className->is_string() || fields == coded.end() ||
      !fields->is_object()) {
    fail();
    return nullptr;
  }
  NSCodingPtr object = registry_.makeObject(className->get_ref<const std::string&>());
  if (!object) {
    fail();
    return nullptr;
  }
  const NSCoder coder(*this, depth, *fields);
  object->initWithCoder(coder);
  // initWithCoder may have met a bad field; the partly filled object is then dropped.
  if (failed_) return nullptr;
  return object;
}

std::optional<Json> KeyedArchiveSession::decodePlain(const Json& coded, int depth) {
  if (failed_ || depth > maxDepth_ || coded.is_null()) {
    fail();
    return std::nullopt;
  }
  if (coded.is_array()) {
    Json list = Json::array();
    for (const Json& element : coded) {
      std::optional<Json> value = decodePlain(element, depth + 1);
      if (!value) return std::nullopt;
      list.push_back(std::move(*value));
    }
    return list;
  }
  if (coded.is_object()) {
    const auto members = coded.find(kDictionaryKey);
    // "$dict" has to be the only member, so records, data and tagged reals are refused here.
    if (coded.size() != 1 || members == coded.end() || !members->is_object()) {
      fail();
      return std::nullopt;
    }
    Json dictionary = Json::object();
    for (const auto& [key, element] : members->items()) {
      std::optional<Json> value = decodePlain(element, depth + 1);
      if (!value) return std::nullopt;
      dictionary[key] = std::move(*value);
    }
    return dictionary;
  }
  return coded;
}

}  // namespace core_detail
