// The section page's book lookup in the library catalogue: the request it sends
// and what it reads from the answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/group/data/SectionBookLookup.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/core/RunLoop.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace {

// Checks the query SectionBookLookup sends and the book it reads back, with a fake service in the
// catalogue's place. Two tests build the address with url and get the result straight from fetch;
// the third calls find, which takes the address from the settings and answers through a callback.
// The service records its requests, so they can be compared after the answer. The scheme is kept
// as a constant because its length decides how much lookupDomain cuts off.
constexpr const char* kLookupHost = "http://";

// The catalogue's "domain" for the fake service: its address without the scheme.
std::string lookupDomain(const FakeService& service) { return service.baseUrl().substr(std::string(kLookupHost).size()); }

}  // namespace

TEST(SectionBookLookup, AsksByTheBookNumberAndReadsTheFirstBook) {
  FakeService service;
  service.onJson(SectionBookLookup::kPath,
                 Json{{"bookinfo", Json::array({{{"title", "青川图志"}, {"author", "林晓"}}, {{"title", "第二本"}}})}});
  // The "&" in the last value would start a new parameter if it were sent unescaped; the service
  // has to read it back as one value.
  const auto book = SectionBookLookup::fetch(SectionBookLookup::url(lookupDomain(service), "10086", "2001", "k&9"));
  ASSERT_TRUE(book);
  EXPECT_EQ(book->m_book_name, "青川图志");
  EXPECT_EQ(book->m_book_auth, "林晓");
  const auto requests = service.requestsTo(SectionBookLookup::kPath);
  ASSERT_EQ(requests.size(), 1u);
  // A vector of pairs, so the order of the parameters is compared as well as their values.
  const std::vector<std::pair<std::string, std::string>> query = {
      {"json", "mjson"}, {"rzNumber", "10086"}, {"unitid", "2001"}, {"d", "k&9"}};
  EXPECT_EQ(requests[0].query, query);
}

TEST(SectionBookLookup, AnAnswerWithoutABookGivesNone) {
  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  // The 404 carries a readable book, so its status alone must rule it out; the other bodies come
  // with status 200 and hold no book.
  const Case cases[] = {
      {"not found", 404, R"({"bookinfo":[{"title":"x"}]})"},
      {"empty", 200, ""},
      {"not JSON", 200, "<html>"},
      {"an empty object", 200, "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeService service;
    service.onText(SectionBookLookup::kPath, c.body, c.status);
    EXPECT_FALSE(SectionBookLookup::fetch(SectionBookLookup::url(lookupDomain(service), "1", "2", "3")));
    // Exactly one request: a bad answer is not followed by a second try.
    EXPECT_EQ(service.requestsTo(SectionBookLookup::kPath).size(), 1u);
  }
}

TEST(SectionBookLookup, FindsInTheUsersLibraryAndAnswersOnTheMainQueue) {
  FakeService service;
  Json changes = SettingsOverride::serviceHostsAt(service.baseUrl());
  // Points the book domain at the fake service, since find is given no address.
  changes["searchServiceDomains"] = Json{{"bookDomain", lookupDomain(service)}};
  SettingsOverride settings{changes};
  service.onJson(SectionBookLookup::kPath, Json{{"bookinfo", Json::array({{{"title", "青川图志"}}})}});
  auto owner = std::make_shared<int>(0);
  bool heard = false;
  std::shared_ptr<book_info> book;
  SectionBookLookup::find(owner, "r1", "k9", [&](std::shared_ptr<book_info> found) {
    heard = true;
    book = std::move(found);
  });
  EXPECT_FALSE(heard) << "the answer comes later, on the main queue";
  // The callback writes to this test's locals, so the main loop is run here until it has been
  // called.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard; }, 20));
  ASSERT_TRUE(book);
  EXPECT_EQ(book->m_book_name, "青川图志");
  const auto requests = service.requestsTo(SectionBookLookup::kPath);
  ASSERT_EQ(requests.size(), 1u);
  const auto value = [&](const std::string& key) {
    for (const auto& [name, v] : requests[0].query)
      if (name == key) return v;
    // Tells a parameter that was not sent from one sent empty.
    return std::string("(none)");
  };
  EXPECT_EQ(value("rzNumber"), "r1");
  EXPECT_EQ(value("d"), "k9");
}
