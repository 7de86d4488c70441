/*
 * Checks how service JSON turns into contact records and how records turn back into dictionaries
 * and request arguments. Most tests parse a literal with parseJsonLenient, pass it to a record's
 * static reader and compare the fields; no store or service takes part. The readers are tolerant:
 * numbers and strings stand in for each other, missing or null values fall back to defaults, and
 * list entries that are no objects are skipped. The rest cover what a copy leaves behind, lookup
 * by uid and the purpose switches of a request.
 */
#include <gtest/gtest.h>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/HeadDataInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/friends/data/records/FriendCheckInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/JsonValues.h"

namespace contacts_records_test {

// The uid is enough, because the lookups compare nothing else.
std::shared_ptr<PersonInfo> personWith(const std::string& uid) {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  return person;
}

TEST(ContactsPersonTest, AReplyPersonFillsTheRecordByTheKeyTable) {
  // Several keys land in fields of another name: phone in mphone, fullpinyin in pinyin,
  // simplepinyin in simPin and pic in headUrl.
  const auto person = PersonInfo::fromServiceJson(*parseJsonLenient(
      R"({"accountInfo":{"imAccount":{"username":"im1"}},"uid":12345,"puid":77,"name":"张三","nick":"三","email":"z@x",
          "phone":"139","schoolname":5,"fullpinyin":"Zhang San","simplepinyin":"zs","pic":"p.png","fid":20001,
          "ppfid":"pp","rzfid":"rz","sex":1,"type":2,"status":"2","rights":8,"topsign":1})"));
  ASSERT_TRUE(person);
  EXPECT_EQ(person->im_username, "im1");
  EXPECT_EQ(person->uid, "12345") << "a number becomes its digits";
  EXPECT_EQ(person->puid, "77");
  EXPECT_EQ(person->mphone, "139");
  EXPECT_EQ(person->schoolName, "5");
  EXPECT_EQ(person->pinyin, "zhang san") << "capitals lower-cased, the blank kept";
  EXPECT_EQ(person->simPin, "zs");
  EXPECT_EQ(person->headUrl, "p.png");
  EXPECT_EQ(person->fid, "20001");
  EXPECT_EQ(person->sex, "1");
  EXPECT_EQ(person->type, "2");
  EXPECT_EQ(person->rights, "8");
  EXPECT_EQ(person->friendFollow, 0) << "topsign counts in friend lists only";
  // The reply's type 2 went into type above; userType is a separate field and is 1 for a person
  // read on its own.
  EXPECT_EQ(person->userType, 1);
  EXPECT_EQ(person->count, 1);

  // A missing, an empty and a null fullpinyin must all end as "#", so code that reads pinyin does
  // not meet an empty one from a reply.
  for (const char* reply : {R"({"uid":"1"})", R"({"uid":"1","fullpinyin":""})", R"({"uid":"1","fullpinyin":null})"}) {
    const auto bare = PersonInfo::fromServiceJson(*parseJsonLenient(reply));
    EXPECT_EQ(bare->pinyin, "#") << reply;
    EXPECT_TRUE(bare->im_username.empty()) << "no accountInfo: no chat id";
  }
  // An accountInfo without an imAccount inside must not make the reading fail.
  EXPECT_EQ(PersonInfo::fromServiceJson(*parseJsonLenient(R"({"accountInfo":{"other":1}})"))->im_username, "");
}

TEST(ContactsPersonTest, FriendListsReadTopsignAndBadListsGiveNothing) {
  // The final argument marks a friend list, which turns on the reading of topsign. It may come as
  // a boolean, a number or a string, and a missing one gives 0. As "junk" is dropped, uid 4 ends
  // at index 3.
  const auto friends = PersonInfo::listFromServiceJson(
      *parseJsonLenient(
          R"([{"uid":"1","topsign":true},{"uid":"2","topsign":0},{"uid":"3"},"junk",{"uid":"4","topsign":"1"}])"),
      true);
  ASSERT_EQ(friends.size(), 4u) << "an entry that is no object is skipped";
  EXPECT_EQ(friends[0]->friendFollow, 1);
  EXPECT_EQ(friends[1]->friendFollow, 0);
  EXPECT_EQ(friends[2]->friendFollow, 0);
  EXPECT_EQ(friends[3]->friendFollow, 1);
  // Something other than an array in place of a list gives an empty list, while an array in place
  // of one person gives a null pointer. Callers of fromServiceJson have to check for that.
  EXPECT_TRUE(PersonInfo::listFromServiceJson(Json::object()).empty());
  EXPECT_TRUE(PersonInfo::listFromServiceJson("text").empty());
  EXPECT_FALSE(PersonInfo::fromServiceJson(Json::array()));
}

TEST(ContactsPersonTest, TheSplitListGivesEachGroupItsTypes) {
  // The types come from the group's key and not from the person's JSON, which holds only a uid
  // here. A key that is not one of the three known groups, such as "x", is treated like
  // innerUsers.
  const Json msg = *parseJsonLenient(
      R"({"innerUsers":[{"uid":"1"}],"ownerUsers":[{"uid":"2"},{"uid":"3"}],"otherUsers":[{"uid":"4"}],"x":[{"uid":"5"}]})");
  struct Group {
    const char* key;
    int64_t userType;
    int64_t custom;
    size_t count;
  };
  for (const Group& group : {Group{"innerUsers", 1, 0, 1}, Group{"ownerUsers", 2, 1, 2}, Group{"otherUsers", 4, 0, 1},
                             Group{"x", 1, 0, 1}, Group{"missing", 1, 0, 0}}) {
    const auto persons = ContactsAPI::parserUsers(msg, group.key);
    // For "missing" this count is the whole check, since the loop below has nothing to visit.
    ASSERT_EQ(persons.size(), group.count) << group.key;
    for (const auto& person : persons) {
      EXPECT_EQ(person->userType, group.userType) << group.key;
      EXPECT_EQ(person->custom, group.custom) << group.key;
    }
  }
}

TEST(ContactsPersonTest, ACopyDropsAlwaysSelectedStarAndStatistics) {
  // Each field checked on the copy is set here to something other than its expected reset value,
  // so a dropped field and a copied one cannot look alike.
  PersonInfo person;
  person.uid = "u";
  person.name = "N";
  person.hasSelected = true;
  person.alwaysSelected = true;
  person.friendFollow = 1;
  person.tongInfo = std::make_shared<PersonTongInfo>();
  person.custom = 100;
  person.addPersonType = PersonInfo::kDepartment;
  person.count = 7;
  const auto copy = person.copy();
  EXPECT_TRUE(copy->hasSelected);
  EXPECT_FALSE(copy->alwaysSelected);
  EXPECT_EQ(copy->friendFollow, 0);
  // The statistics are left out entirely, so the copy does not share the original's tongInfo
  // object.
  EXPECT_FALSE(copy->tongInfo);
  EXPECT_EQ(copy->uid, "u");
  EXPECT_EQ(copy->custom, 100);
  EXPECT_EQ(copy->addPersonType, PersonInfo::kDepartment);
  EXPECT_EQ(copy->count, 7);
}

TEST(ContactsPersonTest, TheDictionaryGivesMinusOneForEmptySexAndRights) {
  PersonInfo person;
  // The record keeps sex and rights as strings, but the dictionary holds numbers: "" becomes -1
  // and "8" becomes 8. The key is "right", without the s of the field.
  EXPECT_EQ(person.dictionary(), (Json{{"uid", ""}, {"name", ""}, {"sex", -1}, {"right", -1}}));
  person.uid = "9";
  person.rights = "8";
  person.sex = "1";
  EXPECT_EQ(person.dictionary()["right"], 8);
  EXPECT_EQ(person.dictionary()["sex"], 1);
}

TEST(ContactsPersonTest, LookupsFindTheFirstOfAUidAndNotFoundIsTheLargestIndex) {
  std::vector<std::shared_ptr<PersonInfo>> persons{personWith("a"), personWith("b"), personWith("b")};
  // The result is an index, not a yes or no: 0 is a hit, so callers must compare with kNotFound.
  EXPECT_EQ(personWith("b")->isContainedInObjectArray(persons), 1);
  EXPECT_EQ(personWith("z")->isContainedInObjectArray(persons), INT64_MAX);
  EXPECT_EQ(personWith("a")->isContainedInObjectArray({}), PersonInfo::kNotFound);
  EXPECT_EQ(personWith("")->isContainedInObjectArray({personWith("")}), PersonInfo::kNotFound)
      << "a record without uid is never found";
  // Returns the index that was removed. Of a, b, b the entry at 1 goes, and the second b moves up
  // into its place.
  EXPECT_EQ(personWith("b")->removeObjectInArray(persons), 1);
  ASSERT_EQ(persons.size(), 2u) << "only the first is removed";
  EXPECT_EQ(persons[1]->uid, "b");
  EXPECT_EQ(personWith("z")->removeObjectInArray(persons), PersonInfo::kNotFound);
  EXPECT_EQ(persons.size(), 2u);
}

TEST(ContactsStatisticsRecordTest, CountersReadTolerantlyAndMissingOnesAreZero) {
  // The flag true reads the whole set of counters, as from a service reply; the call with false
  // below leaves note_topic_count at 0.
  const auto info = PersonTongInfo::fromCounts(
      *parseJsonLenient(R"({"pv":3,"subCount":"4","friendsCount":null,"myStarCount":"4.5","mySpecialsSubCount":3,
                           "note_topic_count":6})"),
      true);
  EXPECT_EQ(info->visitCount, 3);
  EXPECT_EQ(info->subScribeCount, 4);
  EXPECT_EQ(info->myFriendCount, 0);
  EXPECT_DOUBLE_EQ(info->myStarCount, 4.5);
  EXPECT_EQ(info->readDuration, 0) << "a missing counter reads 0";
  EXPECT_EQ(info->note_topic_count, 6);
  EXPECT_EQ(PersonTongInfo::fromCounts(*parseJsonLenient(R"({"note_topic_count":6})"), false)->note_topic_count, 0)
      << "the cache path reads the first eight only";
  // An array holds no named counters, so the record comes back with zeros and not as a null
  // pointer.
  EXPECT_EQ(PersonTongInfo::fromCounts(Json::array(), true)->visitCount, 0);

  EXPECT_FALSE(TongInfoHelper::convertPersonTongInfo2PetalInfo(nullptr));
  // The counts carry no uid, so it is set by hand before the conversion takes it over.
  info->uid = "u";
  const auto petal = TongInfoHelper::convertPersonTongInfo2PetalInfo(info);
  EXPECT_EQ(petal->subscribeCount, 3);
  // Mind the similar names: the petal's subCount takes the 4 that was read into subScribeCount,
  // while its subscribeCount is a different counter, 3 here.
  EXPECT_EQ(petal->subCount, 4);
  EXPECT_DOUBLE_EQ(petal->starCount, 4.5);
  EXPECT_EQ(petal->uid, "u");
}

TEST(ContactsDepartmentTest, ADepartmentReportsOneMemberUntilACountComes) {
  EXPECT_EQ(DepartmentInfo().memberCount, 1);
  // The first entry's usercount "12" is read as a number although it is a string; the second entry
  // has no usercount and keeps the default of 1.
  const auto departments = DepartmentInfo::listFromServiceJson(*parseJsonLenient(
      R"([{"id":11,"name":"文学院","level":1,"fid":"20001","pid":0,"custom":1,"creatorid":80001,"usercount":"12",
          "category":"院系"},{"id":"12"}])"));
  ASSERT_EQ(departments.size(), 2u);
  EXPECT_EQ(departments[0]->departmentId, "11");
  EXPECT_EQ(departments[0]->level, "1");
  EXPECT_EQ(departments[0]->custom, 1);
  EXPECT_EQ(departments[0]->creatorId, "80001");
  EXPECT_EQ(departments[0]->memberCount, 12);
  EXPECT_EQ(departments[1]->memberCount, 1);
  EXPECT_EQ(HeadDataInfo().dataInfoType, 0u);
}

TEST(ContactsFriendRequestTest, ARequestReadsNumbersAndAnAgreedOneIsAFriend) {
  // The third entry is an array and no object, so two requests remain.
  const auto requests = FriendCheckInfo::listFromServiceJson(*parseJsonLenient(
      R"([{"id":5,"sender":1,"receiver":"2","other":"2","othername":"李","status":1,"inserttime":1700000000000},
          {"id":"6","other":"3","receiver":"9","status":-1,"msg":"你好"}, []])"));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]->fcId, 5);
  EXPECT_EQ(requests[0]->sender, "1");
  EXPECT_EQ(requests[0]->insertTime, "1700000000000");
  EXPECT_TRUE(requests[0]->msg.empty()) << "a missing msg stays unset";
  // In the first request the other person, "2", is the receiver, so the user sent it. In the
  // second the other person is "3" and the receiver "9", so it came to the user.
  EXPECT_TRUE(requests[0]->isSentByUser());
  // The dictionary describes the other person, not the sender. A request carries no sex or rights,
  // hence -1 for both, and status 1 is what makes isFriend 1.
  EXPECT_EQ(requests[0]->dictionary(),
            (Json{{"uid", "2"}, {"name", "李"}, {"sex", -1}, {"right", -1}, {"isFriend", 1}}));
  EXPECT_EQ(requests[1]->fcId, 6);
  EXPECT_EQ(requests[1]->status, FriendCheckInfo::kRefused);
  EXPECT_FALSE(requests[1]->isSentByUser());
  EXPECT_EQ(requests[1]->dictionary()["isFriend"], 0);
}

// Each purpose switch of the contacts list's request, set alone, comes back alone
// through the JSON an opener by name hands over; with none set the arguments name none.
TEST(ContactsPickPurposeTest, EachSwitchGoesThroughTheRequestsJsonAlone) {
  using Flag = bool ContactsPurpose::*;
  // Pairs each JSON key with the member it must set. A new switch is covered only once it has a
  // row here.
  const std::vector<std::pair<const char*, Flag>> switches = {
      {"webProtocolResult", &ContactsPurpose::webProtocolResult},
      {"isFromSendNotification", &ContactsPurpose::isFromSendNotification},
      {"isFromGroup", &ContactsPurpose::isFromGroup},
      {"actionAddChatMember", &ContactsPurpose::actionAddChatMember},
      {"actionCreateGroupChat", &ContactsPurpose::actionCreateGroupChat},
      {"actionCreateSingleChat", &ContactsPurpose::actionCreateSingleChat},
  };
  for (const auto& [key, flag] : switches) {
    MyContactsRequest request;
    request.*flag = true;
    const Json arguments = request.toJson();
    EXPECT_EQ(arguments.value(key, false), true) << key;
    const MyContactsRequest back = MyContactsRequest::fromJson(arguments);
    // Comparing the member pointers gives true for the switch that was set and false for the
    // others, so two keys crossed in toJson or fromJson would fail here.
    for (const auto& [otherKey, other] : switches) EXPECT_EQ(back.*other, other == flag) << key << " read " << otherKey;
  }
  const Json none = MyContactsRequest{}.toJson();
  // Tests for the key itself, so a switch written out as false would fail too.
  for (const auto& entry : switches) EXPECT_FALSE(none.contains(entry.first)) << entry.first;
}

}  // namespace contacts_records_test
