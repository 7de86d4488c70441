#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// How the account records read the members of the service's replies: a text (or a
// number's decimal text), an integer (a number or a decimal text) and a flag, each
// with its value for a missing member or JSON null.
namespace ReplyFields {

std::string text(const Json& dictionary, const std::string& key);
int64_t integer(const Json& dictionary, const std::string& key);
bool flag(const Json& dictionary, const std::string& key);
// The member as a copy when it is an object with at least one member, else null.
Json nonEmptyObject(const Json& dictionary, const std::string& key);

}  // namespace ReplyFields
