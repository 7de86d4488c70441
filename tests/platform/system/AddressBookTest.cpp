/*
 * Checks the way from a vCard file to the names an app sees: the address book calls and their
 * access answer, the reader that turns text into persons, and the rule that composes a name. The
 * AddressBookTest cases put a five-person file at the default path of a temporary home, then set
 * or request access, because a book shows no persons before access is granted. The reader and name
 * tests work without that home.
 */
#include "platform/system/ABAddressBook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/DispatchQueue.h"
#include "platform/system/AddressBookAccess.h"
#include "platform/system/VCardReader.h"
#include "tests/platform/system/LogCapture.h"
#include "tests/support/TemporaryAppHome.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

class AddressBookTest : public TemporaryAppHome {
 protected:
  void SetUp() override {
    TemporaryAppHome::SetUp();
    // The fixture is found through the environment, so the working directory does not matter. If
    // the variable is unset, the test stops here.
    const char* source = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    fs::copy_file(fs::path(source) / "tests/platform/system/fixtures/five-persons.vcf",
                  ABAddressBook::defaultFilePath(), fs::copy_options::overwrite_existing);
  }

  // What a caller on the main thread does: ask, wait on a semaphore, go on. (The
  // completion shares the semaphore: signal() may still be returning when the
  // wait ends.)
  static bool askAndWait() {
    auto answered = std::make_shared<DispatchSemaphore>();
    bool granted = false;
    // With access denied the book passed here is null, and the completion still has to come.
    ABAddressBookRequestAccessWithCompletion(ABAddressBookCreateWithOptions(), [&granted, answered](bool answer) {
      // Written before signal(), so the caller sees the answer once its wait ends.
      granted = answer;
      answered->signal();
    });
    EXPECT_TRUE(answered->wait(60)) << "the access answer never came";
    return granted;
  }
};

// Wraps each body in a complete 3.0 card. A body must end in a newline, or END:VCARD would run
// into its last line; broken cards are written out by the tests themselves.
std::string cards(const std::vector<std::string>& bodies) {
  std::string text;
  for (const std::string& body : bodies) text += "BEGIN:VCARD\nVERSION:3.0\n" + body + "END:VCARD\n";
  return text;
}

}  // namespace

TEST_F(AddressBookTest, FivePersonsOfTheFixtureInFileOrderWithNamesPhonesAndEmails) {
  AddressBookAccess::setStatus(ABAuthorizationStatus::Authorized);
  const ABAddressBookRef book = ABAddressBookCreateWithOptions();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(ABAddressBookGetPersonCount(book), 5);
  const std::vector<ABRecordRef> people = ABAddressBookCopyArrayOfAllPeople(book);
  // Fatal on a wrong count, because the loop below indexes people by the five expected entries.
  ASSERT_EQ(people.size(), 5u);

  struct Expected {
    std::optional<std::string> composite, first, last;
    Texts phones, emails;
  };
  // A missing name is nullopt, while missing phones or emails are an empty list. Phone texts keep
  // their spaces and dashes, and several values keep their order.
  const std::vector<Expected> expected = {
      {"Alice", "Alice", std::nullopt, {}, {}},
      {"张三", "三", "张", {"+86 138-0013-8000", "010-6234 5678"}, {"zhangsan@example.cn"}},
      {"王五", "五", "王", {}, {}},
      {"Li Si", "Si", "Li", {}, {"li.si@example.org", "lisi@example.net"}},
      {"Dr. Patrick J. O'Brien, Librarian", "Patrick", "O'Brien", {"+1-555-0100"}, {}},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ABRecordCopyCompositeName(people[i]), expected[i].composite);
    EXPECT_EQ(ABRecordCopyValue(people[i], kABPersonFirstNameProperty), expected[i].first);
    EXPECT_EQ(ABRecordCopyValue(people[i], kABPersonLastNameProperty), expected[i].last);
    EXPECT_EQ(ABRecordCopyValue(people[i], kABPersonPhoneProperty), expected[i].phones);
    EXPECT_EQ(ABRecordCopyValue(people[i], kABPersonEmailProperty), expected[i].emails);
  }
}

TEST_F(AddressBookTest, WithAccessDeniedThereIsNoBookAndTheRequestSaysNo) {
  AddressBookAccess::setStatus(ABAuthorizationStatus::Denied);
  // Null, not an empty book: that is how a refusal differs from a missing file, which gives a book
  // with no persons.
  EXPECT_EQ(ABAddressBookCreateWithOptions(), nullptr);
  EXPECT_FALSE(askAndWait());
  // A null book counts as 0, so a refused caller can still ask for the count.
  EXPECT_EQ(ABAddressBookGetPersonCount(nullptr), 0);
  EXPECT_EQ(ABAddressBookGetAuthorizationStatus(), ABAuthorizationStatus::Denied);
}

TEST_F(AddressBookTest, NotYetAskedTheAnswerComesOnAnotherThreadWhileTheMainThreadWaits) {
  // The test relies on no answer being stored yet; with one, the request below would not be the
  // first.
  ASSERT_EQ(ABAddressBookGetAuthorizationStatus(), ABAuthorizationStatus::NotDetermined);
  const ABAddressBookRef book = ABAddressBookCreateWithOptions();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(ABAddressBookGetPersonCount(book), 0);  // nothing is read before the answer

  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id answeredOn;
  bool granted = false;
  auto answered = std::make_shared<DispatchSemaphore>();
  // The caller blocks in wait() and runs no loop meanwhile, so a completion queued to its own
  // thread would not arrive until the wait timed out.
  ABAddressBookRequestAccessWithCompletion(book, [&answeredOn, &granted, answered](bool answer) {
    answeredOn = std::this_thread::get_id();
    granted = answer;
    answered->signal();
  });
  ASSERT_TRUE(answered->wait(60));
  EXPECT_NE(answeredOn, caller);
  // No status was set in this test: the request itself leads to the yes, which is then remembered.
  EXPECT_TRUE(granted);
  EXPECT_EQ(ABAddressBookGetAuthorizationStatus(), ABAuthorizationStatus::Authorized);
  // The same book that was empty before the answer now has its persons; no new one is needed.
  EXPECT_EQ(ABAddressBookGetPersonCount(book), 5);
  EXPECT_TRUE(askAndWait());  // asked again, the remembered answer
}

TEST_F(AddressBookTest, AMissingFileGivesAnEmptyBook) {
  AddressBookAccess::setStatus(ABAuthorizationStatus::Authorized);
  fs::remove(ABAddressBook::defaultFilePath());
  const ABAddressBookRef book = ABAddressBookCreateWithOptions();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(ABAddressBookGetPersonCount(book), 0);
}

TEST(VCardReaderTest, BrokenCardsAreRefusedOneByOneAndTheOthersKept) {
  // Six cards begin here and three are kept. "Never ended" is dropped when the next BEGIN comes,
  // without harm to "Second"; one card has no VERSION, and the last runs out of text. The stray
  // line belongs to no card and is not counted as refused.
  const std::string text = cards({"FN:First\n"}) +
                           "BEGIN:VCARD\nVERSION:3.0\nFN:Never ended\n" +  // the next card begins
                           cards({"FN:Second\n"}) +
                           "BEGIN:VCARD\nFN:No version\nEND:VCARD\n" +
                           "stray text between cards\n" + cards({"FN:Third\n"}) +
                           "BEGIN:VCARD\nVERSION:3.0\nFN:Cut off at the end\n";
  // In place before the reading, so that the summary line is caught.
  LogCapture log;
  const VCardReader::Result result = VCardReader::readText(text);
  ASSERT_EQ(result.persons.size(), 3u);
  EXPECT_EQ(result.persons[0].formattedName, "First");
  EXPECT_EQ(result.persons[1].formattedName, "Second");
  EXPECT_EQ(result.persons[2].formattedName, "Third");
  EXPECT_EQ(result.refused, 3u);
  EXPECT_NE(log.joined().find("3 vCard(s) refused"), std::string::npos) << log.joined();
}

TEST(VCardReaderTest, CardsPastTheLimitAreLeftOut) {
  std::string text;
  // Two cards more than the limit. Numbering starts at 0, so the last one kept is P(kMaxCards -
  // 1), and the two left out count as refused.
  for (size_t i = 0; i < VCardReader::kMaxCards + 2; ++i) text += cards({"FN:P" + std::to_string(i) + "\n"});
  LogCapture log;
  const VCardReader::Result result = VCardReader::readText(text);
  ASSERT_EQ(result.persons.size(), VCardReader::kMaxCards);
  EXPECT_EQ(result.persons.back().formattedName, "P" + std::to_string(VCardReader::kMaxCards - 1));
  EXPECT_EQ(result.refused, 2u);
}

TEST(VCardReaderTest, AFileOverTheSizeLimitIsRefusedWhole) {
  const std::string path = testing::TempDir() + "qm-oversized-" + std::to_string(::getpid()) + ".vcf";
  {
    // The scope closes the stream, so the text is in the file before its size is changed.
    std::ofstream out(path);
    out << cards({"FN:Someone\n"});
  }
  // One byte over the limit, and even the good card at the start is not taken. Cut back to the
  // card's own length, the file gives that card again, so size alone was the reason.
  fs::resize_file(path, VCardReader::kMaxFileBytes + 1);
  EXPECT_TRUE(VCardReader::readFile(path).persons.empty());
  fs::resize_file(path, cards({"FN:Someone\n"}).size());
  EXPECT_EQ(VCardReader::readFile(path).persons.size(), 1u);
  fs::remove(path);
}

TEST(ABPersonTest, CompositeNameFromTheDisplayNameElseFromTheParts) {
  struct Case {
    std::string formatted, prefix, first, middle, last, suffix;
    std::optional<std::string> composite;
  };
  // A display name wins over the parts and loses its outer spaces. Without one, Chinese parts are
  // joined last name first with no space, and Latin parts run prefix, first, middle, last, suffix
  // with single spaces. An empty part adds no space: "Lee" stays "Lee".
  const std::vector<Case> cases = {
      {" 李四 ", "", "x", "", "y", "", "李四"},
      {"", "", "三", "", "张", "", "张三"},
      {"", "", "小", "", "欧阳", "", "欧阳小"},
      {"", "Dr.", "Ann", "B.", "Lee", "Jr.", "Dr. Ann B. Lee Jr."},
      {"", "", "", "", "Lee", "", "Lee"},
      {"", "", "", "", "", "", std::nullopt},
  };
  for (const Case& c : cases) {
    ABPerson person;
    person.formattedName = c.formatted;
    person.prefix = c.prefix;
    person.firstName = c.first;
    person.middleName = c.middle;
    person.lastName = c.last;
    person.suffix = c.suffix;
    // A phone number does not stand in for a name: the last case has one and still gives nullopt.
    person.phones = {"13800138000"};
    EXPECT_EQ(person.compositeName(), c.composite) << c.first << c.last;
  }
}
