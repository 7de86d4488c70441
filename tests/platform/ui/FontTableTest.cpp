/*
 * Checks that font tables can be read out of a loaded face and put together again as a font file
 * that loads, that face names resolve through the main bundle's font configuration, and that emoji
 * draw in colour. The rebuilding helper goes from a face to raw tables to bytes, and the tests
 * load those bytes and compare the result with the face it came from. The bundle test switches the
 * process's main bundle and has to put the first one back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/NSBundle.h"
#include "platform/ui/CGFont.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewRendering.h"

namespace {

// A font file made of a face's tables, as the reader's font export writes it: the
// sfnt header, one record per table (tag, checksum, offset, length) and the tables,
// each padded to four bytes; every number big-endian.
std::vector<uint8_t> sfntFromTables(const CGFontRef& font) {
  // The order of the tags fixes the order of both the records and the table data, so tags and
  // tables must keep matching indexes.
  const std::vector<uint32_t> tags = CGFontCopyTableTags(font);
  std::vector<std::vector<uint8_t>> tables;
  bool cff = false;
  for (uint32_t tag : tags) {
    // A listed tag that yields no table becomes an empty one rather than being skipped, which
    // keeps the indexes in step.
    tables.push_back(CGFontCopyTableForTag(font, tag).value_or(std::vector<uint8_t>{}));
    cff = cff || tag == CGFontTableTag("CFF ");
  }
  std::vector<uint8_t> out;
  auto u16 = [&out](uint32_t v) { out.push_back(uint8_t(v >> 8)), out.push_back(uint8_t(v)); };
  auto u32 = [&](uint32_t v) { u16(v >> 16), u16(v & 0xffff); };
  const uint32_t n = static_cast<uint32_t>(tags.size());
  // Finds the largest power of two not above n, and its exponent, for the header's search fields.
  // With 10 tables power is 8 and log is 3, so the fields are 128, 3 and 160 - 128 = 32.
  uint32_t power = 1, log = 0;
  while (power * 2 <= n) power *= 2, ++log;
  u32(cff ? CGFontTableTag("OTTO") : 0x00010000u);
  u16(n), u16(16 * power), u16(log), u16(16 * n - 16 * power);
  // Table data starts after the 12-byte header and a 16-byte record per table, at byte 172 for 10
  // tables.
  uint32_t offset = 12 + 16 * n;
  for (size_t i = 0; i < tags.size(); ++i) {
    std::vector<uint8_t> padded = tables[i];
    // The checksum adds up whole four-byte words, so it needs the zero padding: a table of 54
    // bytes is summed as 56.
    padded.resize((padded.size() + 3) / 4 * 4, 0);
    uint32_t sum = 0;
    for (size_t k = 0; k < padded.size(); k += 4)
      sum += uint32_t(padded[k]) << 24 | uint32_t(padded[k + 1]) << 16 | uint32_t(padded[k + 2]) << 8 | padded[k + 3];
    // The record gives the unpadded length, while the offset moves on by the padded one, just as
    // the data is laid out below.
    u32(tags[i]), u32(sum), u32(offset), u32(static_cast<uint32_t>(tables[i].size()));
    offset += static_cast<uint32_t>(padded.size());
  }
  for (auto& t : tables) {
    // Header and records together are a multiple of four bytes long, so rounding up the whole
    // output also aligns the start of the next table.
    out.insert(out.end(), t.begin(), t.end());
    out.resize((out.size() + 3) / 4 * 4, 0);
  }
  return out;
}

// The array type takes exactly four characters and the closing zero, so a tag of another length
// does not compile.
bool hasTag(const std::vector<uint32_t>& tags, const char (&tag)[5]) {
  return std::find(tags.begin(), tags.end(), CGFontTableTag(tag)) != tags.end();
}

TEST(FontTables, MappedFacesGiveTheirTablesAndRebuildIntoALoadableFont) {
  struct Case {
    const char* name;
    uint32_t outline;  // the table that holds the glyphs
    uint32_t version;
  };
  for (const Case& c : {Case{"TimesNewRomanPSMT", CGFontTableTag("glyf"), 0x00010000u},
                        Case{"STHeitiSC-Light", CGFontTableTag("CFF "), CGFontTableTag("OTTO")}}) {
    SCOPED_TRACE(c.name);
    CGFontRef font = CGFontCreateWithFontName(c.name);
    ASSERT_NE(font, nullptr);
    const std::vector<uint32_t> tags = CGFontCopyTableTags(font);
    EXPECT_TRUE(hasTag(tags, "cmap"));
    EXPECT_TRUE(hasTag(tags, "head"));
    EXPECT_NE(std::find(tags.begin(), tags.end(), c.outline), tags.end());
    // The sfnt format fixes the length of this table at 54 bytes.
    EXPECT_EQ(CGFontCopyTableForTag(font, CGFontTableTag("head"))->size(), 54u);
    EXPECT_FALSE(CGFontCopyTableForTag(font, CGFontTableTag("zzzz")));

    std::vector<uint8_t> file = sfntFromTables(font);
    ASSERT_GE(file.size(), 12u);
    // The first four bytes are read before the buffer is moved into the loader.
    EXPECT_EQ(uint32_t(file[0]) << 24 | uint32_t(file[1]) << 16 | uint32_t(file[2]) << 8 | file[3], c.version);
    CGFontRef again = CGFontCreateWithData(std::move(file));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->numberOfGlyphs(), font->numberOfGlyphs());
    EXPECT_EQ(again->postScriptName(), font->postScriptName());
    EXPECT_EQ(CGFontCopyTableTags(again).size(), tags.size());
  }
}

// The fonts follow the main bundle: a bundle whose configuration maps a face to
// another family gives that family (and that font file, which the reader exports),
// a bundle with a copy of the same configuration keeps the fonts in use, and going
// back to the first bundle brings its fonts back.
TEST(FontTables, FontsFollowTheMainBundle) {
  namespace fs = std::filesystem;
  const std::string original = NSBundle::mainBundle().bundlePath();
  const std::string conf = original + "/fonts/fonts.conf";
  std::ifstream in(conf);
  ASSERT_TRUE(in) << conf;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string face = "<string>PingFangSC-Light</string></test>\n    <edit name=\"family\" mode=\"assign\" "
                           "binding=\"strong\"><string>Noto Sans CJK SC</string>";
  const size_t at = text.find(face);
  ASSERT_NE(at, std::string::npos) << "the configuration maps PingFangSC-Light to Noto Sans CJK SC";
  std::string other = text;
  // The family name is found by counting back from the end of the match: 16 characters of name and
  // 9 of closing tag. Only the name is replaced, so the configuration stays well formed and its
  // other rules are untouched.
  other.replace(at + face.size() - std::string("Noto Sans CJK SC</string>").size(),
                std::string("Noto Sans CJK SC").size(), "DejaVu Sans");
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("qm-font-bundles-" + std::to_string(::getpid()));
  auto bundleWith = [&](const std::string& name, const std::string& configuration) {
    fs::create_directories(root / name / "fonts");
    std::ofstream(root / name / "fonts" / "fonts.conf") << configuration;
    return (root / name).string();
  };
  const std::string copyBundle = bundleWith("copy", text), otherBundle = bundleWith("other", other);
  auto family = [] { return UIFont::fontWithName("PingFangSC-Light", 14)->familyName(); };
  auto outlinesAreCff = [] {  // Noto Sans CJK's are, DejaVu Sans's are not
    const auto font = CGFontCreateWithFontName("PingFangSC-Light");
    if (!font) return false;
    const auto tags = CGFontCopyTableTags(font);
    return std::find(tags.begin(), tags.end(), CGFontTableTag("CFF ")) != tags.end();
  };

  ASSERT_EQ(family(), "Noto Sans CJK SC");
  EXPECT_TRUE(outlinesAreCff());
  NSBundle::setMainBundlePath(copyBundle);
  EXPECT_EQ(family(), "Noto Sans CJK SC");
  NSBundle::setMainBundlePath(otherBundle);
  EXPECT_EQ(family(), "DejaVu Sans");
  EXPECT_FALSE(outlinesAreCff()) << "the font file is the other bundle's";
  // The main bundle is shared by the whole process, so it goes back before the temporary folders
  // are removed.
  NSBundle::setMainBundlePath(original);
  EXPECT_EQ(family(), "Noto Sans CJK SC");
  EXPECT_TRUE(outlinesAreCff());
  fs::remove_all(root);
}

TEST(FontTables, UnmappedNamesAndBadBytesGiveNoFont) {
  EXPECT_EQ(CGFontCreateWithFontName("NoSuchFace-Regular"), nullptr);
  EXPECT_EQ(CGFontCreateWithFontName(""), nullptr);
  // Four bytes cannot even hold the sfnt header.
  EXPECT_EQ(CGFontCreateWithData({1, 2, 3, 4}), nullptr);
  EXPECT_TRUE(CGFontCopyTableTags(nullptr).empty());
  EXPECT_EQ(CGFontTableTagString(CGFontTableTag("glyf")), "glyf");
}

// Pixels whose channels differ widely: colour, not grey.
size_t colourPixels(const UIImage& image) {
  size_t n = 0;
  for (int y = 0; y < image.pixelHeight(); ++y) {
    for (int x = 0; x < image.pixelWidth(); ++x) {
      auto p = image.pixelAt(x, y);
      // The channels are promoted to int before the subtraction, and the comparison adds 0 or 1.
      // White, black and grey have a spread of 0; pure red has 255.
      n += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80;
    }
  }
  return n;
}

TEST(ColourEmoji, EmojiDrawInColourInTheirOwnFaceAndAsFallback) {
  ASSERT_NE(UIFont::fontWithName("AppleColorEmoji", 29), nullptr);
  EXPECT_EQ(UIFont::fontWithName("AppleColorEmoji", 29)->familyName(), "Noto Color Emoji");
  struct Case {
    UIFontPtr font;
    CGFloat side;
  };
  // The system and Times faces stand for the fallback path: the label asks for a text font and the
  // emoji must still come out in colour.
  for (const Case& c : {Case{UIFont::fontWithName("AppleColorEmoji", 29), 120},
                        Case{UIFont::systemFontOfSize(14), 60}, Case{UIFont::fontWithName("TimesNewRomanPSMT", 60), 240}}) {
    SCOPED_TRACE(c.font->description());
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, c.side, c.side));
    label->setBackgroundColor(UIColor::whiteColor());
    label->setFont(c.font);
    label->setText("😀");
    // At scale 2 a point covers four pixels. For the 14-point font the glyph's square is 14 x 14 x
    // 4 = 784 pixels, so more than 78 must be coloured; the white background adds none.
    auto shot = UIViewSnapshot(*label, 2);
    ASSERT_NE(shot, nullptr);
    // At least a tenth of the glyph's square is coloured.
    EXPECT_GT(colourPixels(*shot), static_cast<size_t>(c.font->pointSize() * c.font->pointSize() * 4 / 10));
  }
}

}  // namespace
