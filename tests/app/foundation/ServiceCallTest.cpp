/*
 * Checks how service requests are written as a query and signed. A signing policy decides which
 * entries are sent and how their values are encoded; the token goes in front and the digest is
 * appended last as inf_enc. The table holds expected queries and digests as fixed texts, so both
 * the order of the entries and their exact encoding matter. All tests run on a virtual clock,
 * which makes the time in the query repeatable.
 */
#include "app/foundation/ServiceCall.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"

namespace {

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr const char* kKey = "K3Y45678";

// One request and its expected result. The service text serves only as the message when a row
// fails.
struct SignedCase {
  const char* service;
  const SigningPolicy* policy;
  // An ordered list, since the digest covers the query text and another order would give another
  // digest.
  ServiceCall::Entries entries;
  const char* query;   // as sent, without the digest
  const char* digest;  // MD5 of the query, "&DESKey=" and the key, worked out apart from the client
};

// One row per service convention; the clock stands at 2026-01-01 00:00:00 UTC
// (1767225600000 ms).
const SignedCase kCases[] = {
    {"shared convention: time second, empty and listless entries left out",
     &SigningPolicy::convention, {{"a", "x y"}, {"b", ""}, {"c", "5"}},
     "token=0123456789abcdef0123456789abcdef&_time=1767225600000&a=x%20y&c=5",
     "a4bfe33784ed9d3c04a42600ea07f6f6"},
    {"notices and contacts: every entry, encoded, the empty one kept",
     &SigningPolicy::everyEntry, {{"uid", "7"}, {"tag", ""}, {"word", "C++ & co"}, {"_time", "1767225600000"}},
     "token=0123456789abcdef0123456789abcdef&uid=7&tag=&word=C%2B%2B%20%26%20co&_time=1767225600000",
     "7c6c4e1b91e5032397ce714b92ef6911"},
    {"notices and contacts: bytes that are no UTF-8 are encoded one by one",
     &SigningPolicy::everyEntry, {{"name", "a\xff"}},
     "token=0123456789abcdef0123456789abcdef&name=a%FF", "8e1f23ec5029a6710d1f6fc75aead119"},
    {"notes: every entry as it is (the caller encoded its free text)",
     &SigningPolicy::everyEntryAsIs, {{"uid", "7"}, {"kw", "%E7%AC%94%E8%AE%B0"}, {"name", ""}, {"_time", "1767225600000"}},
     "token=0123456789abcdef0123456789abcdef&uid=7&kw=%E7%AC%94%E8%AE%B0&name=&_time=1767225600000",
     "b372184c174009e55bf84cc66ed88203"},
    {"group service's older form: the caller's order, encoded, the empty one kept",
     &SigningPolicy::olderForm, {{"uid", "\xe6\x9d\x8e x"}, {"id", ""}, {"_time", "1767225600000"}},
     "token=0123456789abcdef0123456789abcdef&uid=%E6%9D%8E%20x&id=&_time=1767225600000",
     "8b45171627fa67b09119c2a4c582bfcd"},
    {"group service's older form: a value that is no UTF-8 goes empty",
     &SigningPolicy::olderForm, {{"uid", "a\xff"}, {"id", "1"}, {"_time", "1767225600000"}},
     "token=0123456789abcdef0123456789abcdef&uid=&id=1&_time=1767225600000", "87007e340cc84a9e84b922a1430e32ab"},
};

class ServiceCallTest : public ::testing::Test {
 protected:
  // The shared convention adds _time itself from the clock, so its digest would change on every
  // run with real time. In the other rows _time appears only where the caller's entries contain
  // it.
  void SetUp() override { Clock::useVirtual(); }
  void TearDown() override { Clock::useReal(); }
};

TEST_F(ServiceCallTest, EachPolicySignsItsServicesQuery) {
  for (const SignedCase& row : kCases) {
    // The policies part ways on a value that is no UTF-8: everyEntry sends "a\xff" as "a%FF",
    // while olderForm sends the name with an empty value.
    EXPECT_EQ(ServiceCall::signedQuery(*row.policy, row.entries, kToken, kKey),
              std::string(row.query) + "&inf_enc=" + row.digest)
        << row.service;
  }
}

TEST_F(ServiceCallTest, DictionaryEntriesKeepTheirOrderAndTexts) {
  Json params = Json::object();
  params["z"] = "last first";
  params["n"] = 5;
  params["f"] = true;
  params["list"] = Json::array({1});
  // Entries keep the order of insertion, not of the alphabet. The number becomes "5", true becomes
  // "1", and a list has no text form and becomes empty.
  const ServiceCall::Entries expected = {{"z", "last first"}, {"n", "5"}, {"f", "1"}, {"list", ""}};
  EXPECT_EQ(ServiceCall::entries(params), expected);
  // A null value counts as no parameters.
  EXPECT_TRUE(ServiceCall::entries(Json()).empty());
  // The convention leaves the list out; the others send it as an empty text.
  EXPECT_EQ(ServiceCall::pairs(SigningPolicy::convention, expected), "&z=last%20first&n=5&f=1");
  // The blank stays as it is under this policy, so encoding is left to the caller.
  EXPECT_EQ(ServiceCall::pairs(SigningPolicy::everyEntryAsIs, expected), "&z=last first&n=5&f=1&list=");
}

TEST_F(ServiceCallTest, DigestFollowsTheKeyAndTheKeyIsNeverSent) {
  const ServiceCall::Entries entries = {{"uid", "7"}};
  const std::string one = ServiceCall::signedQuery(SigningPolicy::everyEntry, entries, kToken, "key-one!");
  const std::string two = ServiceCall::signedQuery(SigningPolicy::everyEntry, entries, kToken, "key-two!");
  // Token and entries are the same in both calls, so only the digest can make the results differ.
  EXPECT_NE(one, two);
  EXPECT_EQ(one.find("key-one!"), std::string::npos);
}

}  // namespace
