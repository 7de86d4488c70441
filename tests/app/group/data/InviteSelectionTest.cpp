// The invitation's selection and its merge rules, with no window.
#include "app/group/data/InviteSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"

namespace {

// The uid field holds a different thing for each type: a user's uid, a department id or the text
// that was typed in.
std::shared_ptr<PersonInfo> entry(const std::string& uid, int64_t type = PersonInfo::kUser, const std::string& puid = "") {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->puid = puid;
  person->name = "名" + uid;
  person->addPersonType = type;
  return person;
}

// The member count and custom are set so that a department can be compared after its trip through
// a selection entry and back.
std::shared_ptr<DepartmentInfo> department(const std::string& id, int64_t members = 3) {
  auto unit = std::make_shared<DepartmentInfo>();
  unit->departmentId = id;
  unit->departmentName = "部" + id;
  unit->memberCount = members;
  unit->custom = 1;
  return unit;
}

// The selection as "uid:type" texts, newest first.
std::vector<std::string> shown(const InviteSelection& selection) {
  // In the expected texts 0 is a user, 2 a typed phone, 3 a phone-book entry and 4 a department.
  std::vector<std::string> texts;
  for (const auto& person : selection.entries())
    texts.push_back(person->uid + ":" + std::to_string(person->addPersonType));
  return texts;
}

using Texts = std::vector<std::string>;

TEST(InviteSelection, FriendsAndMembersJoinAtTheFrontOnceByUidOrByPassportInClassMode) {
  InviteSelection byUid;
  byUid.addPersons({entry("u1"), entry("u2")});
  // u1 is already held and keeps its place, u3 goes to the front and the null entry is skipped.
  byUid.addPersons({entry("u1"), entry("u3"), nullptr});
  EXPECT_EQ(shown(byUid), (Texts{"u3:0", "u2:0", "u1:0"}));

  // In class mode one passport id is one student, whatever the uid says.
  InviteSelection byPassport(true);
  byPassport.addPersons({entry("u1", PersonInfo::kUser, "p1")});
  // The first entry has a new uid but the held passport p1, so it stays out. The second repeats
  // the uid u1 with passport p2 and joins, which is why u1 is shown twice.
  byPassport.addPersons({entry("other", PersonInfo::kUser, "p1"), entry("u1", PersonInfo::kUser, "p2")});
  EXPECT_EQ(shown(byPassport), (Texts{"u1:0", "u1:0"}));
  EXPECT_EQ(byPassport.entries().front()->puid, "p2");

  // A typed entry with the same text as a user's uid is not that user.
  InviteSelection typed;
  // Two entries are the same only if their kind agrees as well, so both stay.
  typed.addEntry(entry("13800138000", PersonInfo::kTypedPhone));
  typed.addPersons({entry("13800138000")});
  EXPECT_EQ(typed.entries().size(), 2u);
}

TEST(InviteSelection, AContactsPickersWholeChoiceReplacesEachKindItGaveAndKeepsTheRest) {
  // Each kind present in the choice is replaced as a whole, and kinds it does not mention stay. In
  // the first case u1 leaves, u2 keeps its place and u4 goes to the front, while b1 stays because
  // no phone-book entry was given. In the last case a phone-book entry was given, so b1 leaves,
  // but its uid belongs to the held user u1 and nothing is added.
  const struct {
    const char* name;
    InviteSelection::Persons given;
    Texts expected;
  } cases[] = {
      {"users given: the users it no longer holds leave, the new one joins",
       {entry("u2"), entry("u4")},
       {"u4:0", "t1:2", "u2:0", "b1:3", "d1:4"}},
      {"only phone-book entries given: the users stay",
       {entry("b2", PersonInfo::kAddressBookEntry)},
       {"b2:3", "u1:0", "t1:2", "u2:0", "d1:4"}},
      {"nothing given: nothing leaves", {}, {"u1:0", "t1:2", "u2:0", "b1:3", "d1:4"}},
      {"a phone-book entry with a held user's uid is held",
       {entry("u1", PersonInfo::kAddressBookEntry)},
       {"u1:0", "t1:2", "u2:0", "d1:4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InviteSelection selection;
    // Each entry goes to the front, so adding from d1 to u1 gives the starting order u1, t1, u2,
    // b1, d1.
    selection.addEntry(entry("d1", PersonInfo::kDepartment));
    selection.addEntry(entry("b1", PersonInfo::kAddressBookEntry));
    selection.addEntry(entry("u2"));
    selection.addEntry(entry("t1", PersonInfo::kTypedPhone));
    selection.addEntry(entry("u1"));
    selection.takeContactsChoice(c.given);
    EXPECT_EQ(shown(selection), c.expected);
  }
}

TEST(InviteSelection, TickedDepartmentsReplaceTheHeldOnesAndReadBackAsDepartments) {
  InviteSelection selection;
  selection.addEntry(entry("u1"));
  selection.mergeDepartments({department("d1"), department("d2", 7)});
  EXPECT_EQ(shown(selection), (Texts{"d2:4", "d1:4", "u1:0"}));
  // d2 comes again with the default count of 3, but the held entry is not refreshed; this is why
  // the count read back below is still 7.
  selection.mergeDepartments({department("d2"), department("d3"), nullptr});
  EXPECT_EQ(shown(selection), (Texts{"d3:4", "d2:4", "u1:0"})) << "d1 untaken leaves; d2 stays where it was";

  // Read back in the order of the selection, newest first: d3 is at 0 and d2 at 1. hasSelected is
  // true although the helper never set it.
  const auto departments = selection.departments();
  ASSERT_EQ(departments.size(), 2u);
  EXPECT_EQ(departments[1]->departmentId, "d2");
  EXPECT_EQ(departments[1]->departmentName, "部d2");
  EXPECT_EQ(departments[1]->memberCount, 7) << "the count it joined with";
  EXPECT_EQ(departments[1]->custom, 1);
  EXPECT_TRUE(departments[1]->hasSelected);
  const auto users = selection.users();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0]->uid, "u1");
}

TEST(InviteSelection, ATypedContactBecomesANumberOrAnAddressWithoutItsBlanks) {
  // A number fills mphone and an address fills email, and the other field stays empty. The last
  // name has 17 characters and is cut to 16; the limit counts characters and not bytes, since each
  // of these takes three bytes in UTF-8.
  const struct {
    const char* name;
    const char* contact;
    int64_t type;
    const char* phone;
    const char* mail;
    const char* keptName;
  } cases[] = {
      {" 小王 ", " 13800138000\t", PersonInfo::kTypedPhone, "13800138000", "", "小王"},
      {"", "reader@example.com ", PersonInfo::kTypedEmail, "", "reader@example.com", ""},
      {"一二三四五六七八九十一二三四五六七", "a@b.cn", PersonInfo::kTypedEmail, "", "a@b.cn", "一二三四五六七八九十一二三四五六"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contact);
    const auto person = InviteSelection::typedEntry(c.name, c.contact);
    EXPECT_EQ(person->addPersonType, c.type);
    EXPECT_EQ(person->mphone, c.phone);
    EXPECT_EQ(person->email, c.mail);
    // The cleaned contact also serves as the entry's uid, so the same contact typed with other
    // blanks around it gets the same uid.
    EXPECT_EQ(person->uid, InviteSelection::typedContact(c.contact));
    EXPECT_EQ(person->name, c.keptName);
  }
}

TEST(InviteSelection, AHostedPagePostsAStudentOnlyAsItsFirstKind) {
  // The posted type 1 is the page's own numbering: it yields a kUser entry, whose addPersonType is
  // 0. The page's phone ends up in mphone.
  const auto student = InviteSelection::postedPerson(
      Json{{"type", 1}, {"object", {{"puid", "p9"}, {"uid", "u9"}, {"name", "学生"}, {"uname", "s9"}, {"phone", "139"}}}});
  // Stops the test on null, as the checks below dereference the result.
  ASSERT_NE(student, nullptr);
  EXPECT_EQ(student->addPersonType, PersonInfo::kUser);
  EXPECT_EQ(student->puid, "p9");
  EXPECT_EQ(student->uname, "s9");
  EXPECT_EQ(student->mphone, "139");
  // In turn: another type with a usable object, no object at all, an object that is plain text,
  // and a message that is an array. Each must give null and not throw.
  for (const Json& other : {Json{{"type", 2}, {"object", {{"puid", "p0"}}}}, Json{{"type", 1}}, Json{{"type", 1}, {"object", "p0"}},
                            Json::array()})
    EXPECT_EQ(InviteSelection::postedPerson(other), nullptr) << other.dump();
}

}  // namespace
