#pragma once

#include <optional>
#include <string>

// The course component's text helpers.

// The lower-case hexadecimal MD5 (32 digits) of the text's UTF-8 bytes.
std::string md5Hash(const std::string& text);
// The text escaped as one URL component in UTF-8: only letters, digits and "-._~"
// stay ("/" becomes "%2F"); nothing for the empty text.
std::optional<std::string> encodeURIComponent(const std::string& text);
