/*
 * Checks loading, reading and writing of an INI document that the parser keeps between calls. Each
 * test writes a file, loads it with iniStart, which answers 1 for success and 0 for failure, and
 * then reads values through the ini functions without passing any document. A new start replaces
 * what was loaded before, and a failed one can still leave the entries read up to the error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/foundation/IniParser.h"
#include "platform/core/Log.h"

namespace {

class IniParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (std::filesystem::path(::testing::TempDir()) / "bookinfo.dat").string();
    // Collects the parser's messages in log_. The sink holds a pointer to this fixture, so
    // TearDown has to unset it before the fixture is destroyed.
    Log::setSink([this](Log::Level, const std::string& line) { log_ += line + "\n"; });
  }
  void TearDown() override {
    Log::setSink(nullptr);
    std::filesystem::remove(path_);
  }

  int start(const std::string& content) {
    std::ofstream(path_, std::ios::binary) << content;
    return iniStart(path_);
  }
  // Folds the result code into the text so that one comparison covers both: "<1>" means the
  // section is missing, "<2>" the key. A call that reported 0 without setting the value would show
  // up as "<unset>".
  static std::string get(const std::string& section, const std::string& key) {
    std::string value = "<unset>";
    const int result = iniGetString(section, key, value);
    return result == 0 ? value : "<" + std::to_string(result) + ">";
  }

  std::string path_;
  std::string log_;
};

TEST_F(IniParserTest, LoadsSectionAndKeys) {
  ASSERT_EQ(start("[General Information]\nTitle=Book\nPages=320\n"), 1);
  EXPECT_EQ(get("General Information", "Title"), "Book");
  EXPECT_EQ(get("General Information", "Pages"), "320");
}

TEST_F(IniParserTest, TrailingBlankLineFailsTheLoadButKeepsTheKeysAbove) {
  EXPECT_EQ(start("[General Information]\nTitle=Book\nPages=320\n\n"), 0);
  EXPECT_NE(log_.find("parse ini error\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("initial parse file error !"), std::string::npos) << log_;
  EXPECT_EQ(get("General Information", "Title"), "Book");
  EXPECT_EQ(get("General Information", "Pages"), "320");
}

TEST_F(IniParserTest, KeyLineRules) {
  ASSERT_EQ(start("[s]\na=b=c\n key = value \nrepeat=1\nrepeat=2\nempty=\n"), 1);
  EXPECT_EQ(get("s", "a=b"), "c");            // split at the last "="
  EXPECT_EQ(get("s", " key "), " value ");    // blanks stay
  EXPECT_EQ(get("s", "repeat"), "2");         // the last line wins
  EXPECT_EQ(get("s", "empty"), "");
  // Five key lines give four records, because the second "repeat" overwrites the first.
  EXPECT_EQ(iniGetSection("s")->records.size(), 4u);
}

TEST_F(IniParserTest, CarriageReturnsStayInValues) {
  // The section is still found as "s", so the carriage return after the bracket is not part of its
  // name.
  ASSERT_EQ(start("[s]\r\nkey=value\r\n"), 1);
  EXPECT_EQ(get("s", "key"), "value\r");
}

TEST_F(IniParserTest, SyntaxErrorsStopAtTheirLine) {
  // The load stops at the very first line, so section "s" is never reached and the lookup answers
  // 1 rather than 2.
  EXPECT_EQ(start("key=before any section\n[s]\na=1\n"), 0);
  EXPECT_EQ(get("s", "a"), "<1>");
  EXPECT_EQ(start("[s]\na=1\n[broken\nb=2\n"), 0);
  EXPECT_NE(log_.find("parse ini error!"), std::string::npos) << log_;
  EXPECT_EQ(get("s", "a"), "1");
  EXPECT_EQ(get("s", "b"), "<2>");
}

TEST_F(IniParserTest, MissingSectionKeyAndFile) {
  ASSERT_EQ(start("[s]\na=1\n"), 1);
  EXPECT_EQ(get("other", "a"), "<1>");
  EXPECT_EQ(get("s", "b"), "<2>");
  EXPECT_EQ(iniStart(path_ + ".missing"), 0);
  EXPECT_NE(log_.find("open file error !"), std::string::npos) << log_;
  EXPECT_EQ(get("s", "a"), "<1>");  // the new start gave up the old document
}

TEST_F(IniParserTest, CommentsAttachToTheNextEntryAndSectionsMerge) {
  ASSERT_EQ(start("# about s\n[s]\n; first key\na=1\n[t]\nx=1\n#again\n[s]\nb=2\n"), 1);
  const IniSection* s = iniGetSection("s");
  ASSERT_NE(s, nullptr);
  // The second "[s]" adds to the existing section, and its comment replaces the earlier one. A "#"
  // is put before the comment line as it stands, so "#again" becomes "##again".
  EXPECT_EQ(s->comment, "##again");
  ASSERT_EQ(s->records.size(), 2u);
  EXPECT_EQ(s->records[0].comment, "#; first key");
  EXPECT_EQ(s->records[1].key, "b");
  EXPECT_EQ(iniGetRecord(iniGetSection("t"), "x")->value, "1");
  EXPECT_EQ(iniGetRecord(nullptr, "x"), nullptr);
}

TEST_F(IniParserTest, WriteStringMakesSectionAndRecord) {
  ASSERT_EQ(start("[s]\na=1\n"), 1);
  EXPECT_EQ(iniWriteString("new", "k", "v", "note"), 0);
  EXPECT_EQ(get("new", "k"), "v");
  EXPECT_EQ(iniGetRecord(iniGetSection("new"), "k")->comment, "#note");
}

TEST_F(IniParserTest, LongLinesAreReadInPieces) {
  // A 300-byte line is read as 254 bytes and then the rest, which has no "=".
  EXPECT_EQ(start("[s]\nkey=" + std::string(296, 'v') + "\n"), 0);
  // The first piece holds the 4 bytes of "key=" and 250 of the 296 letters. It is stored before
  // the other 46 fail the load.
  EXPECT_EQ(get("s", "key"), std::string(250, 'v'));
}

TEST_F(IniParserTest, Gb18030FileReadsBackAsUtf8) {
  const std::string content = "[General Information]\r\n\xca\xe9\xc3\xfb=\xd6\xd0\xce\xc4\r\n";
  ASSERT_EQ(start(content), 1);  // 书名=中文 in GB18030
  // Section and key are given in UTF-8 although the file holds other bytes. Unlike the plain
  // lookup, the result has no trailing carriage return.
  EXPECT_EQ(iniGetStringUTF8("General Information", "书名"), "中文");
  EXPECT_FALSE(iniGetStringUTF8("General Information", "作者").has_value());
}

}  // namespace
