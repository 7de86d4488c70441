/*
 * Checks reading and writing of XML property lists as Json values. One sample document covers the
 * element kinds, a written file must read back equal and in the same key order, and malformed
 * input must give an empty result instead of a partial value. The last test makes sure that an
 * entity naming a local file does not bring that file's content into the value.
 */
#include "platform/core/PropertyList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Some entries are edge cases: the data is split over indented lines, one string element is empty,
// and the big integer is 2^64 - 1, beyond the signed range.
const char* kSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://127.0.0.1:9/plist.dtd">
<plist version="1.0">
<dict>
	<key>appIsDistributionVersion</key>
	<false/>
	<key>orderFacilityInfo</key>
	<dict>
		<key>productID</key>
		<string>12</string>
		<key>productBaseVersion</key>
		<integer>-3</integer>
	</dict>
	<key>ratio</key>
	<real>0.75</real>
	<key>flags</key>
	<array><true/><string>a &amp; b</string><string/></array>
	<key>since</key>
	<date>2015-03-01T08:00:00Z</date>
	<key>blob</key>
	<data>
	AAEC
	/w==
	</data>
	<key>big</key>
	<integer>18446744073709551615</integer>
</dict>
</plist>
)";

}  // namespace

TEST(PropertyList, ReadsEveryKind) {
  const auto value = PropertyList::readData(kSettings);
  ASSERT_TRUE(value);
  const Json& v = *value;
  EXPECT_EQ(v["appIsDistributionVersion"], false);
  EXPECT_EQ(v["orderFacilityInfo"]["productID"], "12");
  EXPECT_EQ(v["orderFacilityInfo"]["productBaseVersion"], -3);
  EXPECT_DOUBLE_EQ(v["ratio"].get<double>(), 0.75);
  EXPECT_EQ(v["flags"], Json::parse(R"([true,"a & b",""])"));
  // Json has no date or data kind, so both arrive as text. The line breaks and tabs inside the
  // data are dropped, joining "AAEC" and "/w==".
  EXPECT_EQ(v["since"], "2015-03-01T08:00:00Z");
  EXPECT_EQ(v["blob"], "AAEC/w==");
  EXPECT_EQ(v["big"].get<uint64_t>(), 18446744073709551615ull);
  // Keys keep the file's order.
  EXPECT_EQ(v.begin().key(), "appIsDistributionVersion");
}

TEST(PropertyList, RoundTripsThroughAFile) {
  const std::string dir = testing::TempDir() + "plist-roundtrip";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/Saved.plist";
  Json value = {{"name", "书香 <&>"}, {"count", 42}, {"ratio", 2.5}, {"on", true},
                {"list", Json::array({1, "two", Json::object({{"k", false}})})},
                {"empty", Json::object()}, {"gone", nullptr}};
  ASSERT_TRUE(PropertyList::writeFile(value, path));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const auto back = PropertyList::readFile(path);
  ASSERT_TRUE(back);
  // The null entry is left out when writing, so the expected value has to lose it before the
  // comparison.
  value.erase("gone");
  EXPECT_EQ(*back, value);
  EXPECT_EQ(jsonCompact(*back), jsonCompact(value));  // same key order
}

TEST(PropertyList, RefusesMalformedDocuments) {
  // Among these are a key without a value, a string where a key belongs, a number with trailing
  // letters, an unknown element and the start of a binary list. One bad element refuses the whole
  // document.
  for (const char* text : {"", "not xml", "<plist><dict><key>a</key></dict></plist>",
                           "<plist><dict><string>a</string><string>b</string></dict></plist>",
                           "<plist><integer>12x</integer></plist>", "<plist><real>abc</real></plist>",
                           "<plist><data>!!!</data></plist>", "<plist><thing/></plist>",
                           "bplist00\x01\x02"}) {
    EXPECT_FALSE(PropertyList::readData(text)) << text;
  }
  // An empty plist element is valid and reads as an empty object, whereas empty text is refused.
  EXPECT_EQ(PropertyList::readData("<plist version=\"1.0\"/>"), Json::object());
  EXPECT_FALSE(PropertyList::readFile("/nonexistent/file.plist"));
}

TEST(PropertyList, NeverSubstitutesExternalEntities) {
  const std::string secret = testing::TempDir() + "plist-secret.txt";
  {
    FILE* f = std::fopen(secret.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("SECRET", f);
    std::fclose(f);
  }
  // The document declares an entity that points at the file just written and uses it as the
  // string's content.
  const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file://" + secret +
                           "\">]><plist><string>&x;</string></plist>";
  const auto value = PropertyList::readData(text);
  // Refusing the document and reading it without the entity's content both pass; the test fails if
  // the file's text appears.
  if (value) {
    EXPECT_EQ(value->get<std::string>().find("SECRET"), std::string::npos);
  }
}
