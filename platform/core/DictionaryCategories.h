#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

// The category names of the dictionary reads: each is DictionaryValues' read of the
// same meaning (the one way to read a field), kept under the name the older code
// knows; new code reads through DictionaryValues.

// Category DataType: the text when the member is a text; the decimal text of a
// number ("12", "2.5", "1" for true); nothing for a missing member, null or any
// other kind (and when `dictionary` is no object).
std::optional<std::string> NSStringValueForKey(const Json& dictionary, const std::string& key);

// Category DataType: the member when it is a number (a flag reads as 1 or 0); a
// text that the plain-style number formatter of the device's locale reads ("42",
// "-7", "2.5", surrounding blanks allowed) as that number; nothing otherwise. A
// number read from a text is a JSON integer when it is whole.
std::optional<Json> NSNumberValueForKey(const Json& dictionary, const std::string& key);

// Category Verified: the member, or nullptr when it is missing or null.
const Json* verifiedObjectForKey(const Json& dictionary, const std::string& key);

// Category SetNoNilObject: stores the value under the key; a missing value is
// stored as the empty text, so the key is always present afterwards.
void setNoNilObject(Json& dictionary, const std::optional<Json>& value, const std::string& key);
