#pragma once

#include <compare>
#include <cstdint>

// A place in a book: the chapter file's index in the book's list of chapter files,
// the node's index in that chapter and the character's offset in the node's text
// (leading run included). Compared in that order. A page is known by the place of its
// first character.
struct myBookRecord {
  int32_t fileIndex = 0;
  int32_t contentIndex = 0;
  int32_t offset = 0;
  auto operator<=>(const myBookRecord&) const = default;
};
