// The notices client: its signing to the byte against a recording loopback
// service, how answers are read, the text forms, the forwarding card, and the
// operations against the local service as the demo account.
#include <gtest/gtest.h>

#include "app/foundation/BaseApi.h"
#include "app/foundation/QMDESEncrypt.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/NotePraiseListCellInfo.h"
#include "app/notices/data/NoticeDeletion.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/data/records/ReceiverInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "app/foundation/ServiceHosts.h"
#include "platform/crypto/Md5.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/SettingsOverride.h"

namespace notification_api_test {

class NotificationAPIRequests : public ::testing::Test {
 protected:
  // Expects exactly one request to the path, so tests that call an operation twice clear the
  // record in between. With none recorded it returns an empty request, so the checks that follow
  // fail instead of reading past an empty vector.
  FakeService::Request only(const std::string& path) {
    const auto requests = service.requestsTo(path);
    EXPECT_EQ(requests.size(), 1u) << path;
    return requests.empty() ? FakeService::Request{} : requests.back();
  }
  // Rebuilds the signature apart from the client. The key is appended to the text that is hashed
  // but not to the text returned, so for "a=1" the result is "a=1&inf_enc=" and the digest of
  // "a=1&DESKey=" plus the key.
  std::string digestOf(const std::string& signedPart) {
    return signedPart + "&inf_enc=" + Md5::hex(signedPart + "&DESKey=" + BaseApi::requestKey());
  }

  StoreTestHome home;
  FakeService service;
  // Points the hosts at the fake service, which must therefore be declared before it.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(NotificationAPIRequests, TheSignedAddressToTheByte) {
  service.onJson(NotificationAPI::kMyNotices, Json{{"result", 1}, {"data", {{"list", Json::array()}}}});
  // A result of 0 is enough for these two, since the test looks at the address that was sent and
  // not at the content of the answer.
  service.onJson(NotificationAPI::kGetNotice, Json{{"result", 0}});
  service.onJson(NotificationAPI::kGetReaders, Json{{"result", 0}});
  const std::string token = "token=" + BaseApi::requestToken();

  // Type 0 and width 0 send neither; the tagged list sends an empty tag as "tag=".
  ASSERT_TRUE(NotificationAPI::getMySendNoticeListInfo("80001", 2, 20, 0, 0, std::string()));
  auto request = only(NotificationAPI::kMyNotices);
  // The time stamp differs on each call, so it is taken from the recorded request and put into the
  // expected text. The digest covers it and still has to match.
  std::string time = request.queryValue("_time");
  ASSERT_FALSE(time.empty());
  // The whole target is compared, so a changed order of the parameters fails as well; the digest
  // depends on that order.
  EXPECT_EQ(request.target, std::string(NotificationAPI::kMyNotices) + "?" +
                                digestOf(token + "&uid=80001&page=2&pageSize=20&tag=&_time=" + time));
  service.clearRequests();
  // Leaving out the tag argument drops "tag=" altogether, unlike the empty string above. The width
  // 580 and type 1 are both sent, with the type first.
  ASSERT_TRUE(NotificationAPI::getMySendNoticeListInfo("80001", 1, 20, 580, 1));
  request = only(NotificationAPI::kMyNotices);
  time = request.queryValue("_time");
  EXPECT_EQ(request.target, std::string(NotificationAPI::kMyNotices) + "?" +
                                digestOf(token + "&uid=80001&page=1&pageSize=20&type=1&maxW=580&_time=" + time));

  // A result of 0 gives a null notice, and the width of 0 leaves maxW out of the address.
  EXPECT_EQ(NotificationAPI::getNoticeInfo("70001", "80001", 0), nullptr);
  request = only(NotificationAPI::kGetNotice);
  time = request.queryValue("_time");
  EXPECT_EQ(request.target,
            std::string(NotificationAPI::kGetNotice) + "?" + digestOf(token + "&uid=80001&id=70001&_time=" + time));

  // A search word is encoded once, as a component: "C++ & co" arrives as one value.
  EXPECT_FALSE(NotificationAPI::getNoticeReaderList("80001", "70002", 1, 1, "C++ & co"));
  request = only(NotificationAPI::kGetReaders);
  time = request.queryValue("_time");
  // The word follows _time and is signed in its encoded form. A space is "%20" and each plus is
  // "%2B"; a bare plus could be read back as a space.
  EXPECT_EQ(request.target,
            std::string(NotificationAPI::kGetReaders) + "?" +
                digestOf(token + "&uid=80001&noticeId=70002&isread=1&page=1&pageSize=40&_time=" + time +
                         "&kw=C%2B%2B%20%26%20co"));
  // Decoding once gives the typed word back, which would fail if the client had encoded it twice
  // or left the "&" to split it.
  EXPECT_EQ(request.queryValue("kw"), "C++ & co");
  service.clearRequests();
  NotificationAPI::getNoticeReaderList("80001", "70002", 0, 1, "");
  EXPECT_FALSE(only(NotificationAPI::kGetReaders).target.find("kw=") != std::string::npos) << "no word, no kw";
}

TEST_F(NotificationAPIRequests, PicturesGoAsFilePartsAndTheFormStaysOutOfTheSignature) {
  service.onJson(NotificationAPI::kReplyAdd, Json{{"result", 1}, {"data", {{"replyId", "9"}}}});
  service.onJson(NotificationAPI::kReplyUpdate, Json{{"result", 1}});
  // An empty reply id is still sent as "replyId=", and it stays in the signed part.
  const auto answer = NotificationAPI::submitReply("好 & 的", "70001", "80001", "", {{1, 2, 3}, {4, 5}}, 290);
  ASSERT_TRUE(answer);
  const auto request = only(NotificationAPI::kReplyAdd);
  const std::string time = request.queryValue("_time");
  // The text, the width and the pictures are missing from the signed text, so changing what the
  // form carries must not change the digest.
  EXPECT_EQ(request.target, std::string(NotificationAPI::kReplyAdd) + "?" +
                                digestOf("token=" + BaseApi::requestToken() +
                                         "&noticeId=70001&uid=80001&replyId=&_time=" + time));
  std::vector<std::tuple<std::string, std::string, std::string>> files;
  // Ordinary form fields have no file name, so this keeps only the pictures.
  for (const auto& part : request.parts)
    if (!part.fileName.empty()) files.emplace_back(part.name, part.fileName, part.contentType);
  // Both parts share the field name and are told apart by a file name counted from 0, in the order
  // the pictures were given. The content type is the bare word "file".
  EXPECT_EQ(files, (std::vector<std::tuple<std::string, std::string, std::string>>{
                       {"files", "upfile0.jpg", "file"}, {"files", "upfile1.jpg", "file"}}));
  EXPECT_EQ(request.formValue("content"), "好 & 的");
  EXPECT_EQ(request.formValue("maxW"), "290");
  EXPECT_EQ(request.formValue("noticeId"), "70001") << "query values travel as fields too";

  // Kept addresses end with ";" each; an empty list sends an empty files_url; none sends nothing.
  const struct {
    std::optional<std::vector<std::string>> kept;
    bool sent;
    std::string text;
  } cases[] = {{std::vector<std::string>{"a", "b"}, true, "a;b;"}, {std::vector<std::string>{}, true, ""}, {std::nullopt, false, ""}};
  for (const auto& c : cases) {
    // Each row sends its own update, and only() accepts one request to the path.
    service.clearRequests();
    NotificationAPI::submitUpdateReply("t", "80001", "9", {}, c.kept, 0);
    const auto update = only(NotificationAPI::kReplyUpdate);
    bool present = false;
    // formValue gives an empty text both for a missing field and for an empty one, so the part has
    // to be looked for by name to tell an empty list from no list.
    for (const auto& part : update.parts) present = present || part.name == "files_url";
    EXPECT_EQ(present, c.sent) << c.text;
    EXPECT_EQ(update.formValue("files_url"), c.text);
    EXPECT_EQ(update.formValue("maxW"), "") << "width 0 is not sent";
  }
}

TEST_F(NotificationAPIRequests, AnEmptyObjectOrAListIsNoAnswer) {
  const struct {
    const char* name;
    std::string body;
    int status;
  } cases[] = {{"empty object", "{}", 200}, {"a list", "[1,2]", 200}, {"no body", "", 200},
               {"status 500", "{\"result\":1}", 500}, {"not JSON", "<html>", 200}};
  // Both operations get each body, so the rule holds for reading and for deleting. The row with
  // status 500 carries a valid object and is still no answer: the status counts as well as the
  // body.
  for (const auto& c : cases) {
    service.on(NotificationAPI::kReadNotice, FakeService::Answer{c.status, c.body, "application/json"});
    service.on(NotificationAPI::kDeleteNotice, FakeService::Answer{c.status, c.body, "application/json"});
    EXPECT_FALSE(NotificationAPI::readNotice("80001", "70001")) << c.name;
    EXPECT_FALSE(NotificationAPI::deleteNotice("80001", "70001")) << c.name;
  }
  // The counterpart of the rows above: with status 200, one key in the object is enough to make it
  // an answer.
  service.onJson(NotificationAPI::kReadNotice, Json{{"result", 1}});
  EXPECT_TRUE(NotificationAPI::readNotice("80001", "70001"));
  // A control character raw inside a string still reads.
  service.on(NotificationAPI::kDeleteNotice,
             FakeService::Answer{200, "{\"result\":1,\"msg\":\"a\tb\"}", "application/json"});
  const auto answer = NotificationAPI::deleteNotice("80001", "70001");
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["msg"], "a\tb");
}

TEST_F(NotificationAPIRequests, RepliesAndPraisePages) {
  // The counts and flags are numbers in some places and text in others, such as floor "3" and
  // praise_count "4", and the records must take both.
  service.onJson(NotificationAPI::kGetReplys, Json::parse(R"({"result":1,"data":{"pageCount":2,"allCount":11,"list":[
      {"id":"1","creater_name":"甲","content":"c","floor":"3","top":1,"isPraise":1,"praise_count":"4",
       "img_data":[{"url":"u"}],
       "second_data":[{"id":"2","content":"s"},{"id":"3","replyTo":{"replyToName":"乙","replyToUid":"80003"}}]}]}})"));
  // The true asks for the order sent as "1". The two widths, 300 and 200, are separate parameters,
  // and the second travels as maxW2.
  const auto replies = NotificationAPI::getReplyListInfo("80001", "70001", 1, true, 300, 200);
  ASSERT_TRUE(replies);
  EXPECT_EQ(replies->totalPage, 2);
  EXPECT_EQ(replies->totalResult, 11);
  ASSERT_EQ(replies->replyList.size(), 1u);
  const auto& top = *replies->replyList[0];
  EXPECT_EQ(top.replyFloor, "3");
  EXPECT_EQ(top.replyTop, 1);
  EXPECT_TRUE(top.isPraise);
  EXPECT_EQ(top.praiseCount, 4);
  ASSERT_EQ(top.subReplyListArray.size(), 2u);
  // A second-level reply has level 1 when it names nobody and level 2 when it carries replyTo,
  // which also supplies the uid of the person answered.
  EXPECT_EQ(top.subReplyListArray[0]->replyLevel, 1);
  EXPECT_EQ(top.subReplyListArray[1]->replyLevel, 2);
  EXPECT_EQ(top.subReplyListArray[1]->replyToUid, "80003");
  const auto request = only(NotificationAPI::kGetReplys);
  EXPECT_EQ(request.queryValue("order"), "1");
  EXPECT_EQ(request.queryValue("maxW2"), "200");

  const struct {
    int64_t page, pageCount, items;
    bool hasAll;
  } pages[] = {{3, 3, 32, true}, {1, 2, 32, false}, {1, 2, 31, true}};
  // A list is complete on its last page or when a page comes short. Page 3 of 3 with 32 items ends
  // it, page 1 of 2 with 32 does not, and page 1 of 2 with 31 does, although the service speaks of
  // a second page.
  for (const auto& p : pages) {
    Json list = Json::array();
    for (int64_t i = 0; i < p.items; ++i) list.push_back(Json{{"createUserName", "n"}, {"createrUserId", i}});
    // A later answer for the same path replaces the earlier one, so each round sees its own page.
    service.onJson(NotificationAPI::kGetPraises,
                   Json{{"result", 1}, {"data", {{"pageCount", p.pageCount}, {"allCount", 70}, {"list", list}}}});
    const auto praises = NotificationAPI::getPraiseListInfo("80001", "70001", 0, p.page);
    ASSERT_TRUE(praises);
    EXPECT_EQ(praises->hasAll, p.hasAll) << p.page << " of " << p.pageCount << " with " << p.items;
    EXPECT_EQ(praises->members.size(), static_cast<size_t>(p.items));
  }
}

// --- Texts and the forwarding card ---

class NotificationAPITexts : public ::testing::Test {
 protected:
  // The clock stands still at kNow, so the limits below can be tested to the second without the
  // run time shifting them.
  void SetUp() override { Clock::useVirtual(kNow); }
  // The clock is shared by the whole process, so it is given back for the tests that follow.
  void TearDown() override { Clock::useReal(); }
  // A time that many seconds before kNow, as text in milliseconds, the form the service's times
  // take. A negative number gives a time in the future.
  static Json agoMs(double seconds) { return Json(std::to_string(static_cast<int64_t>((kNow - seconds) * 1000))); }
  static constexpr double kNow = 1781000000.0;  // 2026-06-09
};

TEST_F(NotificationAPITexts, TimeFormsAtTheirLimits) {
  // Each limit still belongs to the smaller unit: 60 is "just now", 3600 is 60 minutes and 86400
  // is 24 hours. One second more moves on and divides downwards, so 61 gives 1 minute and 3601
  // gives 1 hour. A future time counts as just now.
  const struct {
    double ago;
    std::string group;
  } group[] = {{60, "刚刚"}, {61, "1分钟前"}, {3600, "60分钟前"}, {3601, "1小时前"}, {86400, "24小时前"}, {-100, "刚刚"}};
  for (const auto& c : group) EXPECT_EQ(NotificationAPI::getTimeByGroupTimeForm(agoMs(c.ago)), c.group) << c.ago;
  // One second past 24 hours the form changes to month and day.
  EXPECT_EQ(NotificationAPI::getTimeByGroupTimeForm(agoMs(86401)), BaseApi::getDateTimeWithTimeStr(agoMs(86401), "MM-dd"));

  // The limits are whole days counted back from now, not calendar days: up to 172799 seconds shows
  // the hour, 172800 to 259199 shows "昨天", and 259200, three days, shows the date.
  const struct {
    double ago;
    const char* pattern;  // nullptr: the text itself
    std::string text;
  } three[] = {{0, "HH:mm", ""},         {172799, "HH:mm", ""}, {172800, nullptr, "昨天"},
               {259199, nullptr, "昨天"}, {259200, "YY/MM/dd", ""}};
  for (const auto& c : three) {
    // Rows with a pattern are formatted by the same helper, so the expected text follows the
    // machine's time zone instead of having one written in.
    const std::string expected = c.pattern ? BaseApi::getDateTimeWithTimeStr(agoMs(c.ago), c.pattern) : c.text;
    EXPECT_EQ(NotificationAPI::getTimeByTodayYesterdayOldDayThreeForms(agoMs(c.ago)), expected) << c.ago;
  }
  // A zero time means no time, as text or as a number, and gives an empty text instead of a date
  // at the start of the epoch.
  EXPECT_EQ(NotificationAPI::getTimeByTodayYesterdayOldDayThreeForms(Json("0")), "");
  EXPECT_EQ(NotificationAPI::getTimeForm(Json(0)), "");
  // 400 days ahead. Comparing the length with the pattern's 16 characters shows which form was
  // chosen without fixing the local hour.
  EXPECT_EQ(NotificationAPI::getTimeForm(agoMs(-86400 * 400)).size(), std::string("yyyy-MM-dd HH:mm").size())
      << "a future time takes the full date";
}

TEST_F(NotificationAPITexts, CountsAndTheCipher) {
  // Up to and including 10000 the number is written out. Above it is divided by 10000 and rounded
  // to two places: 10001 gives 1.00 and 123456, or 12.3456, gives 12.35.
  const struct {
    int64_t number;
    std::string text;
  } counts[] = {{10000, "10000"}, {10001, "1.00万"}, {123456, "12.35万"}, {0, "0"}};
  for (const auto& c : counts) EXPECT_EQ(NotificationAPI::formattingNumber(c.number), c.text);
  const auto cipher = NotificationAPI::encryptUseDesByHex("读书 2026", "K3Y45678-and-more");
  ASSERT_TRUE(cipher);
  // DES works in blocks of 8 bytes and each byte takes two hex digits, so the length must be a
  // multiple of 16.
  EXPECT_EQ(cipher->size() % 16, 0u);
  // Encrypted with a longer key and decrypted with its first 8 characters, so the rest of the key
  // cannot have had any effect.
  EXPECT_EQ(QMDESEncrypt::DecryptUseDesWithEncStr(*cipher, "K3Y45678"), "读书 2026") << "only 8 key bytes count";
  // A key of fewer than 8 bytes gives no result at all; it is not padded.
  EXPECT_FALSE(NotificationAPI::encryptUseDesByHex("x", "short"));
}

TEST_F(NotificationAPITexts, ANoticeForwardsAsACardOrAsTheItemItCarries) {
  NoticeInfo notice;
  notice.noticeId = "70001";
  notice.title = "读书会";
  notice.createrId = "80002";
  notice.countAll = 2;
  notice.toNames = "甲、乙";
  // This notice carries no attachment text, so it is wrapped into a new card of its own.
  const auto plain = NotificationAPI::transmitSourceDictWitNoticeInfo(notice);
  ASSERT_EQ(plain.attachment.size(), 1u);
  const Json& card = plain.attachment[0];
  EXPECT_EQ(TransmitAttachment::type(card), TransmitAttachment::kNotice);
  // A reference into plain.attachment, so plain has to live as long as the card and payload are
  // used.
  const Json& payload = card[TransmitAttachment::kNoticeKey];
  EXPECT_EQ(payload["createId"], "80002");
  // No pictures were set, and the card still carries an empty array, so a reader can walk it
  // without a check.
  EXPECT_EQ(payload["imgs"], Json::array());
  EXPECT_EQ(payload["count_all"], 2);
  // The names of the receivers and the praise state are left out, so a forwarded card does not
  // show them to its new readers.
  EXPECT_FALSE(payload.contains("toNames"));
  EXPECT_FALSE(payload.contains("isPraise"));
  // The returned notice is a copy whose attachment text is the same card written out, so the two
  // forms must agree.
  EXPECT_EQ(plain.notice->attachmentStr, plain.attachment.dump());
  EXPECT_TRUE(notice.attachmentStr.empty()) << "the notice itself is left alone";
  // The card reads back into the same notice.
  const auto back = NoticeInfo::noticeInfoWithAttachment(payload);
  EXPECT_EQ(back->createrId, "80002");
  EXPECT_EQ(back->title, "读书会");

  notice.attachmentStr = R"([{"attachmentType":1,"att_topic":{"title":"话题"}}])";
  // With false, a notice that already carries an item passes that item on unchanged, and no card
  // is put around it.
  const auto carried = NotificationAPI::transmitSourceDictWitNoticeInfo(notice, false);
  EXPECT_EQ(carried.attachment, Json::parse(notice.attachmentStr));
  EXPECT_EQ(carried.notice->attachmentStr, notice.attachmentStr);
  // With true the same notice is forwarded as a card of its own, despite the item it carries.
  const auto origin = NotificationAPI::transmitSourceDictWitNoticeInfo(notice, true);
  EXPECT_EQ(TransmitAttachment::type(origin.attachment[0]), TransmitAttachment::kNotice);
}

// --- Against the local service ---

class NotificationAPIService : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp skips the test body, so a service that did not start or a
    // refused login is reported once and not as a row of later failures.
    ASSERT_TRUE(service.ok()) << service.error();
    ASSERT_TRUE(service.logIn());
  }
  StoreTestHome home;
  LocalServiceFixture service{"qm-notices-api"};
};

TEST_F(NotificationAPIService, TheDemoAccountsNoticesReadersAndReading) {
  const auto list = NotificationAPI::getMySendNoticeListInfo("80001", 1, 20, 0, 0);
  ASSERT_TRUE(list);
  // The page is full at 20 while the total is 27, so the total must come from the service and not
  // from the number of rows.
  ASSERT_EQ(list->myNoticeList.size(), 20u);
  EXPECT_EQ(list->totalResult, 27) << "four sample notices and the 23 older ones of the lists";
  for (const auto& notice : list->myNoticeList)
    EXPECT_NE(notice->noticeId, "70003") << "the notice between two others is not listed";
  EXPECT_EQ(list->myNoticeList[0]->noticeId, "70002");
  EXPECT_EQ(list->myNoticeList[0]->sendSign, 1);

  // Fetching a notice does not mark it as read: isRead is 0 here and turns to 1 only after
  // readNotice below, so the order of these calls matters.
  const auto received = NotificationAPI::getNoticeInfo("70001", "80001", 0);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->sendSign, 0);
  EXPECT_EQ(received->isRead, 0);
  EXPECT_EQ(received->createrName, "韦佳丽");
  EXPECT_EQ(received->toNames, "林晓、周以宁");
  ASSERT_EQ(received->imgData->size(), 2u);
  EXPECT_EQ(received->praiseUserArray.size(), 1u);
  EXPECT_TRUE(NotificationAPI::readNotice("80001", "70001"));
  EXPECT_EQ(NotificationAPI::getNoticeInfo("70001", "80001", 0)->isRead, 1);

  // Another user's notice, and another user's uid, are refused with a text.
  EXPECT_EQ(NotificationAPI::getNoticeInfo("70003", "80001", 0), nullptr);
  // getNoticeInfo turns a refusal into null and drops its text, so the raw answer is fetched
  // through the general call to see the service's message.
  const auto refused = NotificationAPI::httpGetWithUrl(
      ServiceHosts::urlForKey(ServiceHosts::kGroupHostKey, NotificationAPI::kGetNotice),
      Json{{"uid", "80001"}, {"id", "70003"}, {"_time", NotificationAPI::getSystemTimeStamp()}});
  ASSERT_TRUE(refused);
  EXPECT_FALSE((*refused).value("errorMsg", "").empty());
  EXPECT_FALSE(NotificationAPI::readNotice("80002", "70001"));

  const auto read = NotificationAPI::getNoticeReaderList("80001", "70002", 1, 1, "");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->members.size(), 1u);
  EXPECT_EQ(read->members[0]->name, "韦佳丽");
  // The fourth argument is the page and the last the search word, so among the unread readers only
  // the one whose name matches "周" comes back.
  const auto unread = NotificationAPI::getNoticeReaderList("80001", "70002", 0, 1, "周");
  ASSERT_TRUE(unread);
  ASSERT_EQ(unread->members.size(), 1u);
  EXPECT_EQ(unread->members[0]->uid, "80003");
  EXPECT_FALSE(NotificationAPI::getNoticeReaderList("80001", "70001", 1, 1, "")) << "only the sender sees the readers";
}

TEST_F(NotificationAPIService, SendingAsksForThePermissionPassword) {
  // One request object is sent three times with only the password changed, so the differing
  // results come from the password alone. Just the third goes out, and the fixture's log-in is not
  // enough by itself.
  NotificationAPI::SendRequest send;
  send.uid = "80001";
  send.title = "C++ & co 讨论";
  send.content = "周六上午";
  const ReceiverFields fields = ReceiverFields::of({ReceiverInfo::make(ReceiverInfo::kPerson, "80002", "佳丽")});
  send.toUids = fields.touids;
  send.images = {{0xff, 0xd8, 0xff}};
  auto answer = NotificationAPI::sendNotification(send);
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["result"], NotificationAPI::kPasswordNeeded);
  send.pcode = "000000";
  answer = NotificationAPI::sendNotification(send);
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["result"], NotificationAPI::kPasswordWrong);
  send.pcode = "246810";
  answer = NotificationAPI::sendNotification(send);
  ASSERT_TRUE(answer);
  ASSERT_EQ((*answer)["result"], 1) << answer->dump();
  // The id exists only after an accepted send, which is why the result is asserted just above. All
  // later steps work on this notice.
  const std::string id = (*answer)["data"]["id"];
  const auto sent = NotificationAPI::getNoticeInfo(id, "80001", 0);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->title, "C++ & co 讨论");
  // One person was addressed, so the count of receivers is 1.
  EXPECT_EQ(sent->countAll, 1);
  EXPECT_EQ(sent->imgData->size(), 1u);

  // A reply and a pin on the sent notice, a praise on it.
  const auto reply = NotificationAPI::submitReply("第一条", id, "80001", "", {}, 0);
  ASSERT_TRUE(reply);
  const std::string replyId = (*reply)["data"]["replyId"];
  // Without an answer an empty object is checked instead, so a missing answer fails the
  // expectation and the empty optional is not read.
  EXPECT_TRUE(BaseApi::resultFlag(NotificationAPI::setReplyTop("80001", replyId).value_or(Json::object())));
  const auto replies = NotificationAPI::getReplyListInfo("80001", id, 1, false, 0, 0);
  ASSERT_TRUE(replies);
  ASSERT_EQ(replies->replyList.size(), 1u);
  EXPECT_EQ(replies->replyList[0]->replyTop, 1);
  ASSERT_TRUE(NotificationAPI::praiseNotice("80001", id, 0, 1));
  EXPECT_TRUE(NotificationAPI::getNoticeInfo(id, "80001", 0)->isPraise);

  // Tasks go only to classes the sender teaches, as a list.
  const auto work = NotificationAPI::sendTaskWithCourseId("c-903", "k-301,k-308", std::string("[{\"id\":4101,\"type\":\"homework\"}]"));
  ASSERT_TRUE(work);
  EXPECT_EQ((*work)["result"], 1);
  // A refusal is an answer with result 0, so the optional is set and the reason can be read from
  // errorMsg. An empty optional is kept for no answer at all.
  const auto notTaught = NotificationAPI::sendTaskWithCourseId("c-901", "k-101", std::string("[]"));
  ASSERT_TRUE(notTaught);
  EXPECT_EQ((*notTaught)["result"], 0);
  EXPECT_EQ((*notTaught)["errorMsg"], "只能给自己任教的班级布置作业");
  // A single JSON object is refused although the class is one the sender teaches, so the form of
  // the text is what fails here.
  const auto notAList = NotificationAPI::sendTaskWithCourseId("c-903", "k-301", std::string("{\"title\":\"作业\"}"));
  ASSERT_TRUE(notAList);
  EXPECT_EQ((*notAList)["result"], 0);
}

// Deleting from a list: the row goes at once and comes back where it stood unless
// the service said it is gone, with the service's text or the no-answer text.
TEST_F(NotificationAPIRequests, ADeletionTheServiceRefusesOrLeavesUnansweredPutsTheRowBack) {
  const auto notice = [](const std::string& id) {
    auto made = std::make_shared<NoticeInfo>();
    made->noticeId = id;
    return made;
  };
  NoticeDeletion::Notices rows = {notice("1"), notice("2"), notice("3")};
  // Keeps the row alive after it is taken out, since putBack needs both the notice and the index
  // that take returned.
  const auto second = rows[1];
  EXPECT_EQ(NoticeDeletion::take(rows, notice("9")), std::nullopt) << "not listed";
  ASSERT_EQ(NoticeDeletion::take(rows, second), 1u);
  EXPECT_EQ(rows.size(), 2u);
  NoticeDeletion::putBack(rows, second, 1);
  EXPECT_EQ(rows[1], second) << "back where it stood";
  NoticeDeletion::Notices shorter = {notice("1")};
  // The list may have been reloaded while the service was asked. Index 5 is past the end of a list
  // of one, so the row is added at the end instead.
  NoticeDeletion::putBack(shorter, second, 5);
  EXPECT_EQ(shorter.back(), second) << "at the end of a list that got shorter";

  // The row counts as gone only when the service confirms it. A refusal uses the service's text,
  // and a refusal without one or no answer falls back to the fixed text, so the hint is empty only
  // for a deletion.
  const struct {
    const char* name;
    FakeService::Answer answer;
    bool deleted;
    std::string hint;
  } cases[] = {
      {"deleted", {200, R"({"result":1})", "application/json"}, true, ""},
      {"refused", {200, R"({"result":0,"errorMsg":"只能删除自己发送的通知"})", "application/json"}, false,
       "只能删除自己发送的通知"},
      {"refused without a text", {200, R"({"result":0})", "application/json"}, false, NoticeDeletion::kNoAnswerText},
      {"no answer", {500, "", "application/json"}, false, NoticeDeletion::kNoAnswerText},
  };
  for (const auto& c : cases) {
    service.on(NotificationAPI::kDeleteNotice, c.answer);
    // A new optional for each row, so an outcome left from the previous answer cannot end the wait
    // early.
    std::optional<NoticeDeletion::Outcome> outcome;
    NoticeDeletion::ask("80001", "70001", [&](NoticeDeletion::Outcome answered) { outcome = std::move(answered); });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcome.has_value(); }, 20)) << c.name;
    EXPECT_EQ(outcome->deleted, c.deleted) << c.name;
    EXPECT_EQ(outcome->hint, c.hint) << c.name;
  }
}

}  // namespace notification_api_test
