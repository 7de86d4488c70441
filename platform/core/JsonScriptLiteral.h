#pragma once

#include <string>

#include "platform/core/Json.h"

// A JSON value as a literal to place into an evaluated script: the compact form
// with U+2028 and U+2029, which end a line in older script engines even inside a
// string, escaped.
std::string jsonScriptLiteral(const Json& value);
