/*
 * Follows a kiosk book lookup from the scanned code to the delegate's answer, and checks on their
 * own the address building and the DES cipher beneath it. Address tests call requestAddressForCode
 * with a fixed time, so their expected text is exact. Tests of replies go through lookUp, which
 * runs a helper on a worker thread and returns what its delegate recorded, while FakeService
 * answers as the kiosk by path. The key parameter is deciphered with the configured key rather
 * than compared as cipher text.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "app/bookstore/data/DudaBookScanHelper.h"
#include "app/bookstore/data/DudaDESEncrypt.h"
#include "app/foundation/CDEURL.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/pagebook/data/records/book_info.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"

namespace {

// Serves twice: as the exact time given to requestAddressForCode, and as a lower bound for the
// real clock when a whole lookup runs.
constexpr uint64_t kNow = 1418000000123ULL;

std::string kioskKey() {
  return ConfigUtil::StringWithKey(DudaBookScanHelper::kDesKeyKey, DudaDESEncrypt::kParentKey);
}

// What the kiosk reads from the "key" parameter the address ends with.
std::string clearKeyOf(const std::string& address) {
  // Searches from the end, so a "key=" inside the scanned link itself would not be taken for the
  // appended one.
  const size_t at = address.rfind("key=");
  if (at == std::string::npos) return "<no key>";
  const auto base64 = GlobalEncoder::URLDecodedString(address.substr(at + 4));
  if (!base64) return "<not percent-coded>";
  // The placeholder texts contain no "&", so none can equal an expected "code&time"; a failed step
  // shows up by name in the assertion output.
  return DudaDESEncrypt::decryptUseDES(*base64, kioskKey()).value_or("<not deciphered>");
}

// Lists rather than single values, so that a second callback, or a success together with a
// failure, is visible to the size checks.
struct Outcome {
  std::vector<std::shared_ptr<book_info>> books;
  std::vector<std::string> messages;
};

class RecordingDelegate : public DudaBookScanHelperDelegate {
 public:
  void getDudaBookSuccess(std::shared_ptr<book_info> book) override { outcome.books.push_back(std::move(book)); }
  void getDudaBookFailedWithMessage(const std::string& message) override { outcome.messages.push_back(message); }
  Outcome outcome;
};

// One lookup on a worker thread, as the scanner runs it.
Outcome lookUp(const std::string& code) {
  // get() waits for the worker, so capturing code by reference cannot outlive the caller's string.
  // The outcome is taken as soon as getDudaBookInfo returns, so the callbacks must have come by
  // then.
  return std::async(std::launch::async, [&code] {
           RecordingDelegate delegate;
           DudaBookScanHelper helper;
           helper.delegate = &delegate;
           helper.getDudaBookInfo(code);
           helper.delegate = nullptr;
           return delegate.outcome;
         })
      .get();
}

class DudaBookScanHelperTest : public ::testing::Test {
 protected:
  // Declared before kiosk, so the scratch home exists before the service starts and is removed
  // after it has gone.
  ScratchAppHome home;
  FakeService kiosk;
};

}  // namespace

TEST_F(DudaBookScanHelperTest, KioskLinksGetTheirKeyParameterAfterTheDotH) {
  // kioskCode is the text between the last "/g/" and the ".h" after it: "/G/x/g/Last.H" gives
  // "Last", not "x/g/Last". A ".h" before the marker or nothing between the two gives no address.
  struct Case {
    std::string code;
    std::string addressBeforeKey;  // "" when the code cannot be read
    std::string kioskCode;
  };
  // The separator depends on what follows ".h": nothing gets "?key=", a bare "?" gets "key=", and
  // an existing query gets "&key=". In "C9.htm" the ".h" is matched inside ".htm".
  const std::vector<Case> cases = {
      {"http://k.test/g/AB12.h", "http://k.test/g/AB12.h?key=", "AB12"},
      {"http://k.test/g/AB12.h?", "http://k.test/g/AB12.h?key=", "AB12"},
      {"http://k.test/g/AB12.h?lib=7", "http://k.test/g/AB12.h?lib=7&key=", "AB12"},
      // The markers are found in any case; the "?" goes only behind a lower-case ".h".
      {"http://k.test/G/x/g/Last.H", "http://k.test/G/x/g/Last.H&key=", "Last"},
      {"BORROWMACHINE:http://k.test/g/C9.htm", "BORROWMACHINE:http://k.test/g/C9.htm&key=", "C9"},
      {"http://k.test/a.h/g/AB12", "", ""},
      {"http://k.test/g/.h", "", ""},
      {"http://k.test/AB12.h", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string address = DudaBookScanHelper::requestAddressForCode(c.code, kNow);
    if (c.addressBeforeKey.empty()) {
      EXPECT_EQ(address, "");
      continue;
    }
    ASSERT_EQ(address.substr(0, c.addressBeforeKey.size()), c.addressBeforeKey);
    // For the first case the deciphered text is "AB12&1418000000123".
    EXPECT_EQ(clearKeyOf(address), c.kioskCode + "&" + std::to_string(kNow));
  }
}

TEST_F(DudaBookScanHelperTest, AnEncipheredKioskAddressIsReadWithTheInfoCipherKey) {
  CDEURL cipher;
  cipher.SetKey(ConfigUtil::StringWithKey(DudaBookScanHelper::kInfoCipherKeyKey, DudaDESEncrypt::kParentKey));
  const auto body = cipher.EURL_V2("https://kiosk.test/book?id=42");
  ASSERT_TRUE(body);
  // A deciphered address comes back as it is, with no key parameter added.
  EXPECT_EQ(DudaBookScanHelper::requestAddressForCode("BORROWMACHINE:" + *body, kNow), "https://kiosk.test/book?id=42");

  // Text enciphered under another key must give an empty address, just like text that was never
  // enciphered.
  CDEURL other;
  other.SetKey("another key");
  EXPECT_EQ(DudaBookScanHelper::requestAddressForCode("BORROWMACHINE:" + *other.EURL_V2("https://kiosk.test/"), kNow), "");
  EXPECT_EQ(DudaBookScanHelper::requestAddressForCode("BORROWMACHINE:not enciphered", kNow), "");
  EXPECT_EQ(lookUp("BORROWMACHINE:not enciphered").messages, std::vector<std::string>{"协议信息解析失败！"});
}

TEST_F(DudaBookScanHelperTest, TheCipherRoundTripsAndRefusesShortKeysAndLongTexts) {
  const auto cipher = DudaDESEncrypt::encryptUseDES("借书机&1", "12345678-and-more");
  ASSERT_TRUE(cipher);
  EXPECT_EQ(DudaDESEncrypt::decryptUseDES(*cipher, "12345678"), "借书机&1");  // only 8 bytes count
  // A wrong key may yield either no value or garbage; both differ from the clear text, so the
  // check accepts both.
  EXPECT_NE(DudaDESEncrypt::decryptUseDES(*cipher, "87654321"), "借书机&1");
  EXPECT_FALSE(DudaDESEncrypt::encryptUseDES("text", "1234567"));
  EXPECT_FALSE(DudaDESEncrypt::decryptUseDES("not base64!", "12345678"));
  // Padding adds at least one byte: 1,023 bytes fill up to 1,024, while 1,024 need a whole further
  // block of 8 and pass the limit.
  EXPECT_TRUE(DudaDESEncrypt::encryptUseDES(std::string(1023, 'a'), "12345678"));   // 1,024 cipher bytes
  EXPECT_FALSE(DudaDESEncrypt::encryptUseDES(std::string(1024, 'a'), "12345678"));  // 1,032
}

TEST_F(DudaBookScanHelperTest, AKioskBookBecomesABorrowedBookRecord) {
  kiosk.on("/g/K7.h", [](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.body = jsonCompact(Json{{"result", 1},
                                   {"msg",
                                    {{"title", "借来的书"},
                                     {"author", "王五"},
                                     {"bookNum", "13579"},
                                     {"path", "http://books.test/13579.PDF"},
                                     {"cover", "http://books.test/13579.jpg"},
                                     {"pageStart", 5},
                                     {"pageNum", 210}}}});
    return answer;
  });
  const Outcome outcome = lookUp(kiosk.url("/g/K7.h"));
  ASSERT_EQ(outcome.books.size(), 1u);
  EXPECT_TRUE(outcome.messages.empty());
  const book_info& book = *outcome.books[0];
  EXPECT_EQ(book.m_book_name, "借来的书");
  EXPECT_EQ(book.m_author, "王五");
  EXPECT_EQ(book.m_fvid, "13579");
  EXPECT_EQ(book.m_remote_book_url, "http://books.test/13579.PDF");
  EXPECT_EQ(book.m_remote_cover_url, "http://books.test/13579.jpg");
  // The type comes from the extension of the path, here in capitals, so its case must not matter.
  EXPECT_EQ(book.m_n_bookType, book_info::kTypePdf);
  // The kiosk sends pageStart as a number, but the record keeps it as text; pageNum stays a
  // number.
  EXPECT_EQ(book.m_start_page, "5");
  EXPECT_EQ(book.m_n_pages, 210);
  EXPECT_EQ(book.m_n_bookSource, 3);

  const std::string key = kiosk.lastRequest("/g/K7.h").queryValue("key");
  const std::string clear = DudaDESEncrypt::decryptUseDES(key, kioskKey()).value_or("");
  EXPECT_EQ(clear.substr(0, 3), "K7&");
  // The rest after "K7&" is the time of this lookup, read from the real clock, so only a lower
  // bound can be checked.
  EXPECT_GT(std::stoull(clear.substr(3)), kNow);
}

TEST_F(DudaBookScanHelperTest, EveryRefusedReplyEndsWithOneMessage) {
  // Builds a reply that claims success, so that only the book number or the path can be the reason
  // for refusal.
  const auto book = [](const std::string& bookNum, const std::string& path) {
    return jsonCompact(Json{{"result", 1}, {"msg", {{"title", "t"}, {"bookNum", bookNum}, {"path", path}}}});
  };
  struct Case {
    std::string name;
    std::string body;
    int status;
    std::vector<std::string> messages;
  };
  // Three groups: an unusable format or id gives the format message, a result other than 1 passes
  // on the kiosk's own text even when empty, and a body that is no JSON object gives the network
  // message.
  const std::vector<Case> cases = {
      {"txt", book("1", "http://b.test/1.txt"), 200, {"抱歉，暂不支持此格式图书下载！"}},
      {"no extension", book("1", "http://b/book"), 200, {"抱歉，暂不支持此格式图书下载！"}},
      {"empty id", book("", "http://b.test/1.epub"), 200, {"抱歉，暂不支持此格式图书下载！"}},
      {"id that leaves its folder", book("..", "http://b.test/1.epub"), 200, {"抱歉，暂不支持此格式图书下载！"}},
      {"id with a slash", book("../../x", "http://b.test/1.pdzx"), 200, {"抱歉，暂不支持此格式图书下载！"}},
      {"kiosk refusal", R"({"result":0,"errorMsg":"该书已被借完"})", 200, {"该书已被借完"}},
      {"refusal without a message", R"({"result":2,"errorMsg":""})", 200, {""}},
      {"no result", R"({"msg":{}})", 200, {""}},
      {"not JSON", "<html>busy</html>", 200, {"解析数据出错，请检查您的网络"}},
      {"a list", "[1]", 200, {"解析数据出错，请检查您的网络"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kiosk.onText("/g/R.h", c.body, c.status);
    const Outcome outcome = lookUp(kiosk.url("/g/R.h"));
    EXPECT_TRUE(outcome.books.empty());
    EXPECT_EQ(outcome.messages, c.messages);
  }
  // Nothing is expected to listen on port 1, so the connection fails and must be reported like an
  // unreadable reply.
  EXPECT_EQ(lookUp("http://127.0.0.1:1/g/Gone.h").messages, std::vector<std::string>{"解析数据出错，请检查您的网络"});
}
