#pragma once

#include <string>
#include <string_view>

// The small string, path and character services of the layout engine. Wide text in
// the engine is an array of 32-bit characters (one code point each, in the machine's
// byte order) ending in a zero character. Every function is reentrant.
namespace MAlgorithm {

// Digits 0–9, a–f and A–F, each worth 0–15, weighted by the base to the power of its
// place from the right; any other character makes the result -1. (The sum wraps at
// 32 bits rather than overflowing.)
int m_atoi(std::string_view text, int base);
// Lower-cases ASCII letters in place and returns the text.
char* m_ToLower(char* text);
std::string& m_ToLower(std::string& text);
// Removes spaces from both ends, then line feeds, then carriage returns.
void m_TrimString(std::string& text);
int myWcslen(const char32_t* text);
// The encoding of a TXT file by its first bytes: -1 unreadable, 0 fewer than 2 bytes,
// 1 none of the others (read as GB18030, GBK's superset), 2 UTF-16LE, 3 UTF-16BE, 4 UTF-32LE, 5 UTF-32BE, 6 UTF-8.
int CheckFileEncodingType(const std::string& path);
// The same test on a book's first bytes (0 for fewer than 2).
int CheckBytesEncodingType(std::string_view bytes);
// Comparison ignoring ASCII letter case (negative, 0, positive).
int myStrCaseCmp(std::string_view a, std::string_view b);
void mySleep(unsigned microseconds);
// How many U+0020 the text holds.
int SpcaceNumber(const char32_t* text);

// Removes every "../" from the reference and returns how many there were.
int GetParentDirNumber(std::string& reference);
// Drops a trailing "/", then the last component `count` times; a directory with no
// "/" left becomes empty.
void ProcessDirByParentDirNumber(std::string& directory, int count);
// A relative reference resolved against the directory of the document that holds it,
// as a URL is (RFC 3986, 5.2): "." and ".." segments are removed wherever they stand,
// ".." above the archive's root is dropped, a reference starting with "/" starts at
// the root, a "#fragment" is kept; a reference with a scheme (http:, mailto:) is
// returned as it stands. OEBPS/Text and ../Images/a.png give OEBPS/Images/a.png.
std::string MergerDir(const std::string& directory, const std::string& reference);
// The path with its "." and ".." segments removed (RFC 3986, 5.2.4).
std::string RemoveDotSegments(std::string_view path);

// value × factor + 0.5, truncated.
int CalcFloat(int value, float factor);

// The character functions read the character's low 16 bits.
// 1 for a letter of a Latin word: A–Z, a–z, "-", "%" and the accented pinyin vowels.
int isEngChar(char32_t c);
// Line-breaking class: 0 U+0000, 1 closing punctuation (may not begin a line),
// 2 opening punctuation (may not end a line), 3 Latin letters, 4 everything else.
int returnCharType(char32_t c);
// Placement: 1 full-width closing marks, 2 full-width opening marks, 4 U+2026,
// 3 everything else.
int returnCharLeftRight(char32_t c);

}  // namespace MAlgorithm
