#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/Json.h"

// A list of the service's own objects (pictures, mentions, forwarded items) as a
// record holds it: shared by reference, so that a copied record and its source
// see one list. nullptr is a list the reply did not give.
using SharedJsonList = std::shared_ptr<Json>;

// The reading rules every record of the group area reads the service's objects
// with. "text of" and "number of" are the tolerant dictionary access
// (DictionaryValues); "as sent" takes the value as it came; a nested key K.L is
// read only when K holds an object.
class GroupRecordRules {
 public:
  // What the list searches answer when nothing matches.
  static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();

  // K as sent, as a text: a string unchanged, anything else no text ("").
  static std::string sentText(const Json& object, const std::string& key);
  // K as sent, as an integer: a number's integer part, the leading decimal digits
  // of a string, 0 for anything else.
  static int64_t sentInteger(const Json& object, const std::string& key);
  // The member under K when it holds an object, else nullptr (K.L reads L in it).
  static const Json* object(const Json& object, const std::string& key);
  // The member under K when it holds an object with at least one key.
  static const Json* presentObject(const Json& object, const std::string& key);
  // A new shared list with the items of K when K holds a list (with at least
  // `minimum` items); nullptr otherwise.
  static SharedJsonList listOf(const Json& object, const std::string& key, size_t minimum = 0);
  // A new shared list with the items of K when it is a list, else a new empty one.
  static SharedJsonList listOrEmpty(const Json& object, const std::string& key);

  // The person object the petal popup reads: "uid", "name" (empty texts when
  // absent) and "sex", "right", "isFriend" -1.
  static Json personObject(const std::string& uid, const std::string& name);
};
