/*
 * Checks that coded records survive the trip from object to archive and back, and that damaged or
 * foreign archives are refused. Two record types supply the data: a flat one of integers and
 * strings, and a recursive one that holds the other value kinds plus nested records. The fixture
 * registers both once, since the archiver and the readers go through the shared registry to match
 * types with names. Later tests compare the list reader, which can decode one record at a time,
 * with the whole read, and its in-place edits with a fresh archive of the edited list.
 */
#include "platform/core/NSCoder.h"
#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedArchiveList.h"
#include "platform/core/NSKeyedArchiver.h"
#include "platform/core/NSKeyedUnarchiver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

// An eight-field stage rule, as the score configuration keeps it.
struct StageRule : NSCoding {
  // Zero and the empty string are what a record keeps for a key its archive lacks, because
  // initWithCoder falls back on the member's current value.
  int64_t evalue = 0, flowerType = 0, percentage = 0, petals = 0, stage = 0, svalue = 0;
  std::string flowerName, petalsName;

  // The key strings tie this method to initWithCoder. A key spelled differently in the two would
  // raise no error: the read would find nothing and quietly keep the default.
  void encodeWithCoder(NSCoder& coder) const override {
    coder.encodeInt64(evalue, "evalue");
    coder.encodeString(flowerName, "flowerName");
    coder.encodeInt64(flowerType, "flowerType");
    coder.encodeInt64(percentage, "percentage");
    coder.encodeInt64(petals, "petals");
    coder.encodeString(petalsName, "petalsName");
    coder.encodeInt64(stage, "stage");
    coder.encodeInt64(svalue, "svalue");
  }
  // An absent key keeps the member as it is, so an archive with fewer fields still reads. A value
  // of the wrong type is another matter: CorruptArchivesGiveNothing expects the whole record to be
  // refused, although nothing here reports it.
  void initWithCoder(const NSCoder& coder) override {
    evalue = coder.decodeInt64ForKey("evalue").value_or(evalue);
    flowerName = coder.decodeStringForKey("flowerName").value_or(flowerName);
    flowerType = coder.decodeInt64ForKey("flowerType").value_or(flowerType);
    percentage = coder.decodeInt64ForKey("percentage").value_or(percentage);
    petals = coder.decodeInt64ForKey("petals").value_or(petals);
    petalsName = coder.decodeStringForKey("petalsName").value_or(petalsName);
    stage = coder.decodeInt64ForKey("stage").value_or(stage);
    svalue = coder.decodeInt64ForKey("svalue").value_or(svalue);
  }
};

// Every other kind of value, and records inside records.
struct Shelf : NSCoding {
  // The float sits beside a double because the two are checked differently: a float has to be
  // widened to be written, and that shows in the archive's digits.
  float starCount = 0;
  double ratio = 0;
  bool visible = false;
  std::vector<uint8_t> cover;
  Json tags;
  std::shared_ptr<StageRule> first;
  std::vector<std::shared_ptr<StageRule>> rules;
  // Makes the type recursive, so a chain of any length can be built to test the depth limit. Null
  // ends the chain.
  std::shared_ptr<Shelf> inner;

  void encodeWithCoder(NSCoder& coder) const override {
    coder.encodeFloat(starCount, "starCount");
    coder.encodeDouble(ratio, "ratio");
    coder.encodeBool(visible, "visible");
    coder.encodeData(cover, "cover");
    // A null value writes no key at all. On reading, the missing key turns into null again through
    // value_or(nullptr), so the two methods have to keep agreeing on this.
    if (!tags.is_null()) coder.encodePropertyList(tags, "tags");
    coder.encodeObject(first, "first");
    // A vector of StageRule pointers does not convert to a vector of base pointers, so the
    // iterator pair builds the argument one element at a time.
    coder.encodeObjects({rules.begin(), rules.end()}, "rules");
    coder.encodeObject(inner, "inner");
  }
  void initWithCoder(const NSCoder& coder) override {
    starCount = coder.decodeFloatForKey("starCount").value_or(0);
    ratio = coder.decodeDoubleForKey("ratio").value_or(0);
    visible = coder.decodeBoolForKey("visible").value_or(false);
    cover = coder.decodeDataForKey("cover").value_or(cover);
    tags = coder.decodePropertyListForKey("tags").value_or(nullptr);
    // There is no fallback here: the result replaces the member, and a record without this key
    // ends up with a null pointer whatever it held before.
    first = coder.decodeObjectForKey<StageRule>("first");
    rules = coder.decodeObjectsForKey<StageRule>("rules").value_or(rules);
    inner = coder.decodeObjectForKey<Shelf>("inner");
  }
};

// Inherits working encode and decode methods but is never given a name in the registry. It shows
// that the lookup goes by the object's own type: writing it under its base's name would lose the
// type without notice.
struct Unregistered : StageRule {};

class KeyedArchiveTest : public testing::Test {
 protected:
  // Runs once before the first test of the suite. The registry is shared by the process, so a
  // repeated run registers the same pairs again, which still returns true.
  static void SetUpTestSuite() {
    ASSERT_TRUE(NSCodingRegistry::shared().registerClass<StageRule>("StageRule"));
    ASSERT_TRUE(NSCodingRegistry::shared().registerClass<Shelf>("Shelf"));
  }

  // Copies byte for byte without checking the encoding, so a test can pass invalid UTF-8 such as
  // 0xff on to the reader.
  static std::vector<uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }
  static std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

  // Returns a new record on each call, so a test may change one without touching another. No field
  // is left at its default, so a dropped field shows up in a comparison; the texts are not ASCII
  // and one number is negative.
  static std::shared_ptr<StageRule> rule() {
    auto r = std::make_shared<StageRule>();
    r->evalue = 30;
    r->flowerName = "梅花";
    r->flowerType = 2;
    r->percentage = 75;
    r->petals = 3;
    r->petalsName = "作业";
    r->stage = 9;
    r->svalue = -5;
    return r;
  }
};

TEST_F(KeyedArchiveTest, EightFieldRecordRoundTripsThroughAFile) {
  // The process id keeps test processes that run at the same time from writing to one file.
  const std::string path = (std::filesystem::path(testing::TempDir()) /
                            ("rule-" + std::to_string(::getpid()) + ".data")).string();
  ASSERT_TRUE(NSKeyedArchiver::archiveRootObject(*rule(), path));
  // The mask keeps the nine read, write and execute bits. The file must come out as 0600: its
  // owner reads and writes, group and others get nothing.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const auto back = NSKeyedUnarchiver::unarchiveObjectWithFile<StageRule>(path);
  // Removed before the next assertion, which leaves the test when it fails, so a failed read
  // leaves no file behind. The last check then uses the same path as a file that does not exist.
  std::filesystem::remove(path);
  ASSERT_TRUE(back);
  const auto expected = rule();
  // Compares tuples of references, so all eight fields are covered by one check without the record
  // needing an operator==.
  EXPECT_EQ(std::tie(back->evalue, back->flowerName, back->flowerType, back->percentage, back->petals,
                     back->petalsName, back->stage, back->svalue),
            std::tie(expected->evalue, expected->flowerName, expected->flowerType, expected->percentage,
                     expected->petals, expected->petalsName, expected->stage, expected->svalue));
  EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectWithFile<StageRule>(path));  // gone
}

TEST_F(KeyedArchiveTest, MissingKeysLeaveTheDefaults) {
  // Spells out the layout by hand: an envelope with format, version and root, and a record with
  // its class name and its fields. Only stage is present.
  const std::string archive =
      R"({"format":"keyed-archive","version":1,"root":{"$class":"StageRule","$fields":{"stage":4}}})";
  const auto back = NSKeyedUnarchiver::unarchiveObjectWithData<StageRule>(bytes(archive));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->stage, 4);
  EXPECT_EQ(back->flowerName, "");
  EXPECT_EQ(back->evalue, 0);
}

TEST_F(KeyedArchiveTest, EveryKindOfValueRoundTrips) {
  Shelf shelf;
  shelf.starCount = 3.3f;
  shelf.ratio = 0.1;
  shelf.visible = true;
  shelf.cover = {0, 1, 254, 255};
  // Mixes texts, an integer, a real, a boolean and a nested object. The nested key $data is also
  // the marker under which the archive keeps binary values, so the writer has to keep the two
  // apart.
  shelf.tags = Json::parse(R"({"names":["a","中"],"n":2,"r":2.5,"on":false,"nested":{"$data":"x"}})");
  shelf.first = rule();
  // Two separate calls, so that changing the second record's stage to 1 leaves the first at 9.
  shelf.rules = {rule(), rule()};
  shelf.rules[1]->stage = 1;
  // The inner record leaves its tags null, its pointers null and its lists empty, so those cases
  // make the round trip as well.
  shelf.inner = std::make_shared<Shelf>();
  shelf.inner->ratio = -1e300;

  const auto data = NSKeyedArchiver::archivedDataWithRootObject(shelf);
  ASSERT_TRUE(data);
  const auto back = NSKeyedUnarchiver::unarchiveObjectWithData<Shelf>(*data);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->starCount, 3.3f);
  // The float is kept as the double nearest it, not as 3.3.
  const std::string starCount = R"({"format":"keyed-archive","version":1,"root":{"$class":"Shelf",)"
                                R"("$fields":{"starCount":3.299999952316284}}})";
  // Only the text can show this. Had 3.3 been written, narrowing it to float on reading would give
  // the same 3.3f, and the checks on the value would pass either way.
  EXPECT_NE(text(*data).find("\"starCount\":3.299999952316284"), std::string::npos) << text(*data);
  EXPECT_EQ(static_cast<double>(back->starCount), 3.299999952316284);
  EXPECT_EQ(back->ratio, 0.1);
  EXPECT_TRUE(back->visible);
  EXPECT_EQ(back->cover, shelf.cover);
  EXPECT_EQ(back->tags, shelf.tags);  // a member named like a marker stays plain text
  ASSERT_TRUE(back->first);
  EXPECT_EQ(back->first->flowerName, "梅花");
  ASSERT_EQ(back->rules.size(), 2u);
  EXPECT_EQ(back->rules[1]->stage, 1);
  ASSERT_TRUE(back->inner);
  EXPECT_EQ(back->inner->ratio, -1e300);
  EXPECT_FALSE(back->inner->inner);
  // The handwritten archive holds one field, so this also shows that a Shelf reads with its nested
  // records, list, data and tags absent.
  EXPECT_TRUE(NSKeyedUnarchiver::unarchiveObjectWithData<Shelf>(bytes(starCount)));
}

TEST_F(KeyedArchiveTest, ListRootsAndRealsJsonCannotHold) {
  auto shelf = std::make_shared<Shelf>();
  // JSON has no literal for infinity, so the archive needs some other form for it, and the reader
  // has to turn that form back into the same double.
  shelf->ratio = std::numeric_limits<double>::infinity();
  const auto data = NSKeyedArchiver::archivedDataWithRootObjects({rule(), shelf});
  ASSERT_TRUE(data);
  // The untyped read accepts a list of mixed classes and hands the records out under their base
  // type, hence the cast before ratio can be reached.
  const auto all = NSKeyedUnarchiver::rootObjects(*data);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<Shelf>((*all)[1])->ratio, std::numeric_limits<double>::infinity());
  // Asking for a list of one class refuses a list that holds another.
  EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectsWithData<StageRule>(*data));
  EXPECT_FALSE(NSKeyedUnarchiver::rootObject(*data));  // the root is a list, not a record
}

TEST_F(KeyedArchiveTest, UnregisteredOrOverDeepRecordsAreNotArchived) {
  EXPECT_FALSE(NSKeyedArchiver::archivedDataWithRootObject(Unregistered()));
  Shelf holder;
  // One record that cannot be archived fails the whole archive. It is not left out of the list,
  // which would lose data unseen.
  holder.rules = {std::make_shared<Unregistered>()};
  EXPECT_FALSE(NSKeyedArchiver::archivedDataWithRootObject(holder));

  // One record wrapped kMaxDepth times makes kMaxDepth + 1 levels, one too many. With a limit of 3
  // the chain would have 4 records, and stepping to chain->inner would leave the 3 that are still
  // allowed.
  auto chain = std::make_shared<Shelf>();
  for (int i = 0; i < NSKeyedUnarchiver::kMaxDepth; ++i) {
    auto outer = std::make_shared<Shelf>();
    outer->inner = chain;
    chain = outer;
  }
  EXPECT_FALSE(NSKeyedArchiver::archivedDataWithRootObject(*chain));
  EXPECT_TRUE(NSKeyedArchiver::archivedDataWithRootObject(*chain->inner));  // exactly the limit
}

TEST_F(KeyedArchiveTest, CorruptArchivesGiveNothing) {
  // The intact archive must read first; otherwise the truncated and oversized variants made from
  // it could be refused for some other reason.
  const std::string good = text(*NSKeyedArchiver::archivedDataWithRootObject(*rule()));
  ASSERT_TRUE(NSKeyedUnarchiver::unarchiveObjectWithData<StageRule>(bytes(good)));
  // Puts a root into a valid envelope, so that a case differs from a readable archive just in the
  // part it is about. The version is a parameter for the one case that changes it.
  const auto archive = [](const std::string& root, int version = 1) {
    return R"({"format":"keyed-archive","version":)" + std::to_string(version) + R"(,"root":)" + root + "}";
  };
  // Again kMaxDepth + 1 nested records, this time as text, because the archiver itself refuses to
  // write such a chain.
  std::string deep = R"({"$class":"Shelf","$fields":{}})";
  for (int i = 0; i < NSKeyedUnarchiver::kMaxDepth; ++i) {
    deep = R"({"$class":"Shelf","$fields":{"inner":)" + deep + "}}";
  }
  // The integer case is 2^64 - 1, above the int64_t maximum of 9223372036854775807, and must be
  // refused rather than wrapped to -1. The 100000 brackets are there for the parser: one that
  // recursed without a limit could run out of stack before any record is looked at.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"not JSON", "\x01\x02garbage"},
      {"foreign class", archive(R"({"$class":"NSObject","$fields":{}})")},
      {"text for a number", archive(R"({"$class":"StageRule","$fields":{"stage":"4"}})")},
      {"number for a text", archive(R"({"$class":"StageRule","$fields":{"flowerName":4}})")},
      {"too large an integer", archive(R"({"$class":"StageRule","$fields":{"stage":18446744073709551615}})")},
      {"record without fields", archive(R"({"$class":"StageRule"})")},
      {"unknown version", archive(R"({"$class":"StageRule","$fields":{}})", 2)},
      {"other format", R"({"format":"plist","version":1,"root":{"$class":"StageRule","$fields":{}}})"},
      {"over-deep records", archive(deep)},
      {"over-deep JSON", archive(std::string(100000, '[') + std::string(100000, ']'))},
      {"invalid UTF-8", archive("{\"$class\":\"StageRule\",\"$fields\":{\"flowerName\":\"\xff\"}}")},
  };
  for (const auto& [name, input] : cases) {
    // The untyped read expects no particular class, so a refusal here comes from the archive's
    // content and not from a class mismatch.
    EXPECT_FALSE(NSKeyedUnarchiver::rootObject(bytes(input))) << name;
  }
  // The same bytes pass the untyped read and fail the typed one, which pins the second refusal on
  // the class alone.
  const std::string shelf = archive(R"({"$class":"Shelf","$fields":{}})");
  EXPECT_TRUE(NSKeyedUnarchiver::rootObject(bytes(shelf)));
  EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectWithData<StageRule>(bytes(shelf))) << "another class";
  // A nested record of the wrong class refuses the whole archive. It does not become a null
  // pointer, which is what an absent key gives.
  const std::string nested = archive(
      R"({"$class":"Shelf","$fields":{"first":{"$class":"Shelf","$fields":{}}}})");
  EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectWithData<Shelf>(bytes(nested))) << "wrong nested class";
  // The percent sign is not in the Base64 alphabet, so the text cannot be decoded to bytes.
  const std::string badData = archive(R"({"$class":"Shelf","$fields":{"cover":{"$data":"%%%"}}})");
  EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectWithData<Shelf>(bytes(badData))) << "bad Base64";
  // In memory tags may be an object, as the round trip shows, but the archive has to mark it as a
  // dictionary. A bare JSON object in this place is refused.
  const std::string badList = archive(R"({"$class":"Shelf","$fields":{"tags":{"a":1}}})");
  EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectWithData<Shelf>(bytes(badList))) << "unmarked dictionary";

  // One byte over the cap. The filler is spaces because JSON allows white space after the
  // document, so the size is the only thing wrong with this input.
  std::vector<uint8_t> huge(NSKeyedUnarchiver::kMaxArchiveBytes + 1, ' ');
  const std::string head = good;
  std::copy(head.begin(), head.end(), huge.begin());
  EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectWithData<StageRule>(huge)) << "over the size cap";
}

TEST_F(KeyedArchiveTest, AListReadByNeedGivesTheRecordsOfTheWholeRead) {
  std::vector<NSCodingPtr> roots;
  for (int i = 0; i < 5; ++i) {
    auto r = rule();
    // The stages run 0, 7, 14, 21, 28, so a record read from the wrong position cannot pass for
    // its neighbour. The texts alternate between plain ones and ones whose quotes and line break
    // must be escaped, which a scan for a text's end must not stop at.
    r->stage = i * 7;
    r->flowerName = i % 2 == 0 ? "梅花" : "say \"hi\"\n";
    if (i == 3) r->flowerName = "longer than the first look: \"引号\" \\ 和 \\\"";  // escapes further in
    roots.push_back(r);
  }
  const auto data = NSKeyedArchiver::archivedDataWithRootObjects(roots);
  ASSERT_TRUE(data);
  const auto whole = NSKeyedUnarchiver::unarchiveObjectsWithData<StageRule>(*data);
  ASSERT_TRUE(whole);
  // A column in field() is the position of its key in this list: 0 is stage, 1 is flowerName. The
  // third key occurs in no record and has to read as null, not as a failure.
  const auto list = NSKeyedArchiveList::read(*data, {"stage", "flowerName", "missing"});
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), whole->size());
  for (size_t i = 0; i < list->size(); ++i) {
    EXPECT_EQ(list->field(i, 0), (*whole)[i]->stage) << i;
    EXPECT_EQ(list->field(i, 1), (*whole)[i]->flowerName) << i;
    EXPECT_TRUE(list->field(i, 2).is_null());
    // Decodes this one record. Both sides are archived again and compared as text, which covers
    // the fields that were not asked for above.
    const auto one = list->object<StageRule>(i);
    ASSERT_TRUE(one);
    EXPECT_EQ(text(*NSKeyedArchiver::archivedDataWithRootObject(*one)),
              text(*NSKeyedArchiver::archivedDataWithRootObject(*(*whole)[i])));
  }
  EXPECT_FALSE(list->object<Shelf>(0)) << "another class";
  EXPECT_FALSE(list->object<StageRule>(5)) << "past the end";

  const auto archive = [](const std::string& root, int version = 1) {
    return R"({"format":"keyed-archive","version":)" + std::to_string(version) + R"(,"root":)" + root + "}";
  };
  const std::string record = R"({"$class":"StageRule","$fields":{"stage":4}})";
  const std::string good = text(*data);
  // These must fail in read() itself, before any record is asked for, because a caller takes a
  // list it received as well formed. The leading zero in 01 is not allowed by the JSON grammar,
  // and the truncated case lacks just its last two bytes.
  const std::vector<std::pair<const char*, std::string>> refused = {
      {"truncated", good.substr(0, good.size() - 2)},
      {"empty", ""},
      {"a record for a root", archive(record)},
      {"unknown version", archive("[" + record + "]", 2)},
      {"other format", R"({"format":"plist","version":1,"root":[]})"},
      {"no root", R"({"format":"keyed-archive","version":1})"},
      {"text after the document", archive("[" + record + "]") + "x"},
      {"missing comma", archive("[" + record + record + "]")},
      {"bad number", archive(R"([{"$class":"StageRule","$fields":{"stage":01}}])")},
      {"unterminated text", archive(R"([{"$class":"StageRule","$fields":{"flowerName":"open}}])")},
      {"over-deep JSON", archive("[" + std::string(100000, '[') + std::string(100000, ']') + "]")},
  };
  // Only stage is asked for, so the unterminated flowerName shows that fields outside the
  // requested keys are still scanned for their syntax.
  for (const auto& [name, input] : refused) EXPECT_FALSE(NSKeyedArchiveList::read(bytes(input), {"stage"})) << name;

  // A record that does not decode gives nothing by itself; the others still read.
  const std::string mixed =
      archive("[" + record + R"(,{"$class":"StageRule","$fields":{"stage":"4"}},)" + record + "]");
  // The whole read is all or nothing: one bad record among three refuses the list.
  EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectsWithData<StageRule>(bytes(mixed)));
  const auto partly = NSKeyedArchiveList::read(bytes(mixed), {"stage"});
  ASSERT_TRUE(partly);
  // The bad record still counts, so the records after it keep their index.
  EXPECT_EQ(partly->size(), 3u);
  EXPECT_TRUE(partly->object<StageRule>(0));
  EXPECT_FALSE(partly->object<StageRule>(1));
  EXPECT_TRUE(partly->object<StageRule>(2));
  const auto spaced = NSKeyedArchiveList::read(bytes(" { \"root\" : [ " + record + " , " + record +
                                                     " ] , \"version\" : 1 , \"format\" : \"keyed-archive\" } "),
                                               {"stage"});
  ASSERT_TRUE(spaced) << "members in any order, white space anywhere";
  EXPECT_EQ(spaced->field(1, 0), 4);
  EXPECT_EQ(spaced->object<StageRule>(1)->stage, 4);
  const auto escapedKeys = NSKeyedArchiveList::read(
      bytes(archive(R"([{"$class":"StageRule","$fields":{"st\u0061ge":5,"flowerName":"x","flower\u004eame":"y"}}])")),
      {"stage", "flowerName"});
  ASSERT_TRUE(escapedKeys);
  EXPECT_EQ(escapedKeys->field(0, 0), 5) << "a key written with escapes";
  EXPECT_EQ(escapedKeys->field(0, 1), "y") << "the last of a repeated key";
}

// One record changed or added in place: the bytes are those the archiver writes
// for the whole changed list, so any reader of the archive reads them as before.
TEST_F(KeyedArchiveTest, AListWithOneRecordChangedIsTheArchiveOfTheChangedList) {
  // Builds the records anew on each call, so the expected list can be edited without changing the
  // one that gets archived. A count of 0 gives an empty list.
  const auto roots = [](int count) {
    std::vector<NSCodingPtr> out;
    for (int i = 0; i < count; ++i) {
      auto r = rule();
      r->stage = i;
      r->flowerName = i % 2 == 0 ? "梅花" : "say \"hi\"\n";
      out.push_back(r);
    }
    return out;
  };
  auto changed = rule();
  changed->stage = 99;
  changed->petalsName = "新的";
  // A record equal to count means adding at the end, as in the case with 3 and 3. With removed
  // set, record must be below count.
  struct Case {
    const char* name;
    int count;
    size_t record;
    bool removed;
  };
  for (const Case& c : {Case{"the first", 3, 0, false}, Case{"one between", 3, 1, false},
                        Case{"the last", 3, 2, false}, Case{"added", 3, 3, false},
                        Case{"added to an empty list", 0, 0, false}, Case{"the first removed", 3, 0, true},
                        Case{"one between removed", 3, 1, true}, Case{"the last removed", 3, 2, true},
                        Case{"the only one removed", 1, 0, true}}) {
    SCOPED_TRACE(c.name);
    auto expected = roots(c.count);
    // The expected list is edited as plain objects and archived afresh, which gives the bytes to
    // compare with without relying on the code under test.
    if (c.removed) expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(c.record));
    else if (c.record < expected.size()) expected[c.record] = changed;
    else expected.push_back(changed);
    // No keys are asked for; the edits must work from the records' positions alone.
    const auto list = NSKeyedArchiveList::read(*NSKeyedArchiver::archivedDataWithRootObjects(roots(c.count)), {});
    ASSERT_TRUE(list);
    const auto spliced = c.removed ? list->withoutRecord(c.record) : list->withRecord(c.record, *changed);
    ASSERT_TRUE(spliced);
    // Comparing bytes catches a misplaced comma. Removing the first of several must take the comma
    // after it, removing the last the one before it, and removing the only one must leave an empty
    // list.
    EXPECT_EQ(text(*spliced), text(*NSKeyedArchiver::archivedDataWithRootObjects(expected)));
  }
  const auto list = NSKeyedArchiveList::read(*NSKeyedArchiver::archivedDataWithRootObjects(roots(2)), {});
  ASSERT_TRUE(list);
  // With two records, index 2 would add at the end and 3 would leave a gap. Removal has no such
  // extra position, so there 2 is already too far.
  EXPECT_FALSE(list->withRecord(3, *changed)) << "past the end";
  EXPECT_FALSE(list->withoutRecord(2)) << "past the end";
  EXPECT_FALSE(list->withRecord(0, Unregistered{})) << "a record that does not code";

  const std::string record = R"({"$class":"StageRule","$fields":{"stage":4}})";
  // The root stands first and the version and format follow it, so an edit has to keep the text on
  // both sides of the list and cope with spaces around the records.
  const auto spaced = NSKeyedArchiveList::read(
      bytes(" { \"root\" : [ " + record + " ] , \"version\" : 1 , \"format\" : \"keyed-archive\" } "), {"stage"});
  ASSERT_TRUE(spaced);
  const auto added = spaced->withRecord(1, *changed);
  ASSERT_TRUE(added);
  // Read back instead of compared as bytes, because the input's own spacing need not match what
  // the archiver writes.
  const auto read = NSKeyedUnarchiver::unarchiveObjectsWithData<StageRule>(*added);
  ASSERT_TRUE(read) << text(*added);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0]->stage, 4);
  EXPECT_EQ((*read)[1]->petalsName, "新的");
  const auto twoSpaced = NSKeyedArchiveList::read(*added, {"stage"});
  ASSERT_TRUE(twoSpaced);
  // The list holds stages 4 and 99 by now: removing index 0 leaves 99, removing index 1 leaves 4.
  for (size_t record : {0u, 1u}) {
    const auto left = NSKeyedUnarchiver::unarchiveObjectsWithData<StageRule>(*twoSpaced->withoutRecord(record));
    ASSERT_TRUE(left) << record;
    ASSERT_EQ(left->size(), 1u);
    EXPECT_EQ((*left)[0]->stage, record == 0 ? 99 : 4);
  }
}

TEST_F(KeyedArchiveTest, RegistryKeepsOneNamePerType) {
  auto& registry = NSCodingRegistry::shared();
  EXPECT_TRUE(registry.registerClass<StageRule>("StageRule"));  // again, the same
  // Either half of a pair can cause the refusal: here the name belongs to another type, and in the
  // next line the type already has a name. The lookup after them shows that the first pairing
  // stands.
  EXPECT_FALSE(registry.registerClass<Shelf>("StageRule"));
  EXPECT_FALSE(registry.registerClass<StageRule>("OtherName"));
  EXPECT_EQ(registry.classNameOf(StageRule()), "StageRule");
  EXPECT_FALSE(registry.classNameOf(Unregistered()));
  EXPECT_FALSE(registry.makeObject("Unregistered"));
}

}  // namespace
