/*
 * Keeps header fields in one vector in the order they were added and looks them up by linear scan.
 * Every lookup and removal by name goes through namesEqual, so they agree on what counts as the
 * same field.
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool HttpHeaders::namesEqual(std::string_view a, std::string_view b) {
  // The size test must come first: std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

void HttpHeaders::set(std::string_view name, std::string_view value) {
  // A replaced field moves to the end: setting A in A, B, A leaves B, A.
  remove(name);
  add(name, value);
}

void HttpHeaders::add(std::string_view name, std::string_view value) {
  fields_.emplace_back(std::string(name), std::string(value));
}

void HttpHeaders::remove(std::string_view name) {
  std::erase_if(fields_, [&](const Field& f) { return namesEqual(f.first, name); });
}

bool HttpHeaders::contains(std::string_view name) const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [&](const Field& f) { return namesEqual(f.first, name); });
}

std::string HttpHeaders::value(std::string_view name) const {
  for (const auto& f : fields_)
    if (namesEqual(f.first, name)) return f.second;
  return {};
}

std::vector<std::string> HttpHeaders::values(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& f : fields_)
    if (namesEqual(f.first, name)) out.push_back(f.second);
  return out;
}
