#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A font file's face as its sfnt tables: what a program needs to write a face out as
// a font file of its own. Faces are found by the names the font configuration maps
// ("TimesNewRomanPSMT", "STHeitiSC-Light", ...). Immutable and shared.
class CGFont {
 public:
  struct Impl;
  explicit CGFont(std::unique_ptr<Impl> impl);
  ~CGFont();
  CGFont(const CGFont&) = delete;
  CGFont& operator=(const CGFont&) = delete;

  // The face's PostScript name as the file has it ("LiberationSerif").
  std::string postScriptName() const;
  size_t numberOfGlyphs() const;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

using CGFontRef = std::shared_ptr<const CGFont>;

// A table tag from its four characters: CGFontTableTag("cmap").
constexpr uint32_t CGFontTableTag(const char (&tag)[5]) {
  return uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 | uint32_t(uint8_t(tag[2])) << 8 |
         uint32_t(uint8_t(tag[3]));
}
// The four characters of a tag ("cmap").
std::string CGFontTableTagString(uint32_t tag);

// nullptr when the font configuration maps no pinned font to the name.
CGFontRef CGFontCreateWithFontName(const std::string& name);
// A face from the bytes of a font file; nullptr when they are not one.
CGFontRef CGFontCreateWithData(std::vector<uint8_t> data);
// The tags of the face's tables, in the order of its table directory; empty without a font.
std::vector<uint32_t> CGFontCopyTableTags(const CGFontRef& font);
// The bytes of one table; nullopt when the face has no such table.
std::optional<std::vector<uint8_t>> CGFontCopyTableForTag(const CGFontRef& font, uint32_t tag);
