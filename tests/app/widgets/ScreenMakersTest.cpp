#include "app/widgets/ScreenMakers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/widgets/ScreenRegistry.h"

namespace {

struct MakersTestBook {
  std::string title;
};

// A request with a record that travels as it is, and the JSON form a web page uses.
struct BookPageRequest {
  static constexpr const char* kScreen = "ScreenMakersTestBookPage";
  std::shared_ptr<MakersTestBook> book;
  int page = 0;
  Json toJson() const { return Json{{"title", book ? book->title : ""}, {"page", page}}; }
  static BookPageRequest fromJson(const Json& arguments) {
    return {std::make_shared<MakersTestBook>(MakersTestBook{arguments.value("title", "")}), arguments.value("page", 0)};
  }
};

// A request that only screens hand over.
struct NoteRequest {
  static constexpr const char* kScreen = "ScreenMakersTestNote";
  std::string text;
  Json toJson() const { return Json{{"text", text}}; }
};

class BookPageScreen : public UIViewController {
 public:
  explicit BookPageScreen(BookPageRequest request) : request(std::move(request)) {}
  BookPageRequest request;
};

class ScreenMakersTest : public ::testing::Test {
 protected:
  void SetUp() override { RecordingScreenStub::clearRecords(); }
  void TearDown() override {
    ScreenMakers::removeMaker(BookPageRequest::kScreen);
    ScreenMakers::removeMaker(NoteRequest::kScreen);
    RecordingScreenStub::clearRecords();
  }
  static void registerBookPage() {
    ScreenMakers::registerRequest<BookPageRequest>([](const BookPageRequest& request) {
      return std::make_shared<BookPageScreen>(request);
    });
  }
};

TEST_F(ScreenMakersTest, ATypedRequestReachesItsMakerWithItsRecordsAsTheyAre) {
  registerBookPage();
  auto book = std::make_shared<MakersTestBook>(MakersTestBook{"Walden"});
  auto screen = ScreenMakers::make(BookPageRequest{book, 12});
  auto* page = dynamic_cast<BookPageScreen*>(screen.get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->request.book, book) << "the record itself, not a copy through JSON";
  EXPECT_EQ(page->request.page, 12);
  EXPECT_EQ(ScreenMakers::nameOf(*screen), BookPageRequest::kScreen);
  EXPECT_EQ(ScreenMakers::argumentsOf(*screen), (Json{{"title", "Walden"}, {"page", 12}}));
  EXPECT_TRUE(RecordingScreenStub::madeStubs().empty());
}

TEST_F(ScreenMakersTest, AWebPageReachesATypedMakerByNameWhenTheRequestReadsJson) {
  registerBookPage();
  EXPECT_TRUE(ScreenMakers::hasMaker(BookPageRequest::kScreen));
  auto screen = ScreenMakers::make(BookPageRequest::kScreen, Json{{"title", "Emma"}, {"page", 3}});
  auto* page = dynamic_cast<BookPageScreen*>(screen.get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->request.book->title, "Emma");
  EXPECT_EQ(page->request.page, 3);

  ScreenMakers::registerRequest<NoteRequest>([](const NoteRequest&) { return std::make_shared<UIViewController>(); });
  EXPECT_TRUE(ScreenMakers::hasMaker(NoteRequest::kScreen));
  auto byName = ScreenMakers::make(NoteRequest::kScreen, Json{{"text", "x"}});
  EXPECT_NE(dynamic_cast<RecordingScreenStub*>(byName.get()), nullptr) << "no JSON form: a stub";
}

TEST_F(ScreenMakersTest, AnUnbuiltScreenIsAStubThatRecordsTheRequest) {
  auto screen = ScreenMakers::make(NoteRequest{"remember the milk"});
  auto* stub = dynamic_cast<RecordingScreenStub*>(screen.get());
  ASSERT_NE(stub, nullptr);
  EXPECT_EQ(stub->screenName(), NoteRequest::kScreen);
  EXPECT_EQ(stub->arguments(), (Json{{"text", "remember the milk"}}));
  ASSERT_EQ(RecordingScreenStub::madeStubs().size(), 1u);
  EXPECT_EQ(ScreenMakers::argumentsOf(*screen), (Json{{"text", "remember the milk"}}));

  // A JSON maker under the same name also takes a typed request, through its arguments.
  Json seen;
  ScreenMakers::registerMaker(NoteRequest::kScreen, [&seen](const Json& arguments) {
    seen = arguments;
    return std::make_shared<UIViewController>();
  });
  ScreenMakers::make(NoteRequest{"call back"});
  EXPECT_EQ(seen, (Json{{"text", "call back"}}));
}

}  // namespace

// The list `client --list-screens` prints: every registered name with the subsystem
// whose scope registered it (scopes nest), none outside a scope, and a removed maker
// leaves it.
TEST_F(ScreenMakersTest, TheRegistrationsNameEveryScreenWithTheSubsystemThatRegisteredIt) {
  auto subsystemOf = [](const std::string& name) -> std::optional<std::string> {
    for (const auto& screen : ScreenRegistry::registrations())
      if (screen.name == name) return screen.subsystem;
    return std::nullopt;
  };
  {
    ScreenRegistry::Scope books("books");
    {
      ScreenRegistry::Scope notes("notes");
      ScreenMakers::registerMaker(NoteRequest::kScreen, [](const Json&) { return std::make_shared<UIViewController>(); });
    }
    registerBookPage();
  }
  EXPECT_EQ(subsystemOf(BookPageRequest::kScreen), "books") << "the outer scope again once the inner one ended";
  EXPECT_EQ(subsystemOf(NoteRequest::kScreen), "notes");
  ScreenMakers::removeMaker(NoteRequest::kScreen);
  EXPECT_EQ(subsystemOf(NoteRequest::kScreen), std::nullopt);
  registerBookPage();
  EXPECT_EQ(subsystemOf(BookPageRequest::kScreen), "") << "registered outside any scope";
}
