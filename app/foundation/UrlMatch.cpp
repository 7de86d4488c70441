/*
 * Searches the address character by character, lowering both sides through unsigned char because
 * std::tolower is undefined for negative char values.
 */
#include "app/foundation/UrlMatch.h"

#include <algorithm>
#include <cctype>

bool UrlMatch::contains(const std::string& url, const std::string& piece) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  return std::search(url.begin(), url.end(), piece.begin(), piece.end(), [&](char a, char b) {
           return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b));
         }) != url.end();
}
