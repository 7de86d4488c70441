// The contest's calls against the local service in this process: the lists, the
// search, one vote per user and the entries' pictures.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/contest/ContestRequests.h"
#include "app/contest/records/ContestPageInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/MultipartForm.h"
#include "platform/ui/UIImage.h"
#include "service/LocalService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"

namespace {

namespace fs = std::filesystem;

// Runs the contest's calls against a service that lives in the test process and is started anew
// for each test. A test builds an address with ContestRequests, hands it to fetchNow and reads the
// entries or the action object of the reply. Picture loads answer through a callback while the
// main run loop turns, and uploads are posted straight through HttpClient. These calls share the
// process-wide cookie store, where logIn leaves its session, so within a test the guest checks
// have to come before logIn.
class ContestServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset();
    // The process id keeps two test runs at the same time out of each other's folder. Tests within
    // one process share the path, so it is emptied first: copy_file below throws when its target
    // already exists.
    books_ = fs::temp_directory_path() / ("qm-contest-books-" + std::to_string(::getpid()));
    fs::remove_all(books_);
    // The drawn scenes the service shows: any picture will do.
    const char* resources = std::getenv("QM_RESOURCES");
    fs::create_directories(books_ / "contest");
    // Writes scene-0.png to scene-7.png, eight copies of one picture. Without QM_RESOURCES the
    // source path is relative, so the test then has to run from the folder that holds resources.
    for (int scene = 0; scene < 8; ++scene)
      fs::copy_file(std::string(resources ? resources : "resources") + "/images/eb_vote@2x.png",
                    books_ / "contest" / ("scene-" + std::to_string(scene) + ".png"));
    LocalService::Options options;
    options.booksFolder = books_.string();
    // Started once the folder is filled. A failed ASSERT in SetUp makes gtest skip the test body
    // but still call TearDown, so TearDown has to cope with a service that did not come up.
    service_.emplace("qm-contest-service", options);
    ASSERT_TRUE(service_->ok()) << service_->error();
    // A session left by an earlier test would turn the guest calls into logged-in ones.
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  }
  void TearDown() override {
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    // The service ends before the folder it was given is removed.
    service_.reset();
    fs::remove_all(books_);
    RunLoop::main().reset();
  }
  // Logs the demo account in: its session cookie goes with every later call.
  void logIn() { ASSERT_TRUE(service_->logIn()); }
  // The vote's reply object.
  static Json vote(const std::string& id) { return ContestRequests::fetchNow(ContestRequests::addGoodPoster(id)).action; }

  StoreTestHome home_;
  fs::path books_;
  // Optional, so that the service can start in SetUp after books_ is filled and end in TearDown
  // before books_ goes.
  std::optional<LocalServiceFixture> service_;
};

}  // namespace

TEST_F(ContestServiceTest, ListsAndSearchPageByFifteen) {
  EXPECT_EQ(ContestRequests::newPosters(2), "http://www.search.client.test/apis/activity/newPosters.jspx?page=2&pageSize=15");
  // The search word is percent-encoded as UTF-8: three bytes for each character here, and %20
  // rather than a plus for the space.
  EXPECT_EQ(ContestRequests::searchPosters("图 书", 1),
            "http://www.search.client.test/apis/activity/searchPosters.jspx?sw=%E5%9B%BE%20%E4%B9%A6&page=1&pageSize=15");

  const ContestReply newest = ContestRequests::fetchNow(ContestRequests::newPosters(1));
  ASSERT_TRUE(newest.received);
  // The total counts the whole list, not the page: 20 entries give 15 on page 1 and 5 on page 2.
  EXPECT_EQ(newest.total, 20);
  // ASSERT and not EXPECT, because the next lines index into the entries and must not run on a
  // short list.
  ASSERT_EQ(newest.entries.size(), 15u);
  EXPECT_EQ(newest.entries[0]->eventID, "p120");
  EXPECT_EQ(newest.entries[1]->entryType, ContestPageInfo::kWordsOnly);
  EXPECT_GT(newest.entries[0]->publicTime, newest.entries[1]->publicTime);
  EXPECT_EQ(ContestRequests::fetchNow(ContestRequests::newPosters(2)).entries.size(), 5u);

  const ContestReply ranking = ContestRequests::fetchNow(ContestRequests::superPosters());
  ASSERT_FALSE(ranking.entries.empty());
  EXPECT_EQ(ranking.entries[0]->voteCount, 25400);
  EXPECT_EQ(ranking.entries[0]->order, "1");

  const ContestReply found = ContestRequests::fetchNow(ContestRequests::searchPosters("图书馆", 1));
  // 16 hits split into 15 and 1, so the second page proves that the search pages like the lists
  // do.
  EXPECT_EQ(found.total, 16);
  EXPECT_EQ(found.entries.size(), 15u);
  EXPECT_EQ(ContestRequests::fetchNow(ContestRequests::searchPosters("图书馆", 2)).entries.size(), 1u);
  const ContestReply none = ContestRequests::fetchNow(ContestRequests::searchPosters("没有的词", 1));
  // A search without hits is still a good reply: received is true and the entries are empty. A
  // body that cannot be read gives received false instead.
  EXPECT_TRUE(none.received);
  EXPECT_TRUE(none.entries.empty());
  EXPECT_EQ(ContestRequests::fetchNow(ContestRequests::searchPosters("1005", 1)).entries.size(), 1u) << "by number";
}

TEST_F(ContestServiceTest, AVoteCountsOncePerUserAndNeedsALogin) {
  const Json guest = vote("p101");
  // The default of -1 matters: a reply without a result field would otherwise pass for the refusal
  // 0.
  EXPECT_EQ(guest.value("result", -1), 0);
  EXPECT_FALSE(guest.value("errorMsg", "").empty());

  logIn();
  const Json first = vote("p101");
  EXPECT_EQ(first.value("result", -1), 1);
  // An accepted vote carries its text in msg, a refused one in errorMsg.
  EXPECT_FALSE(first.value("msg", "").empty());
  const Json again = vote("p101");
  EXPECT_EQ(again.value("result", -1), 0);
  EXPECT_FALSE(again.value("errorMsg", "").empty());
  // An unknown id is refused even with a session.
  EXPECT_EQ(vote("nothing").value("result", -1), 0);

  const ContestReply newest = ContestRequests::fetchNow(ContestRequests::newPosters(2));
  ASSERT_FALSE(newest.entries.empty());
  // The list runs from p120 on page 1 down to p101 as the last entry of page 2. The count of 129
  // is read after one accepted vote and three refused ones, which must leave it alone.
  EXPECT_EQ(newest.entries.back()->eventID, "p101");
  EXPECT_EQ(newest.entries.back()->voteCount, 129);
}

TEST_F(ContestServiceTest, PicturesLoadAndBadOnesLeaveNothing) {
  const ContestReply newest = ContestRequests::fetchNow(ContestRequests::newPosters(1));
  ASSERT_FALSE(newest.entries.empty());
  const std::string picture = newest.entries[0]->pictureUrl;
  // The address is a pattern: loadPicture puts the size name in place of {type}, so bad_{type}.png
  // with mid is asked for as /bad_mid.png.
  ASSERT_NE(picture.find("{type}"), std::string::npos);

  std::shared_ptr<UIImage> loaded;
  // Kept apart from loaded, since a failed load also calls back, with a null image. Both are
  // captured by reference, so the wait must end before they go out of scope.
  bool done = false;
  auto owner = std::make_shared<int>(0);
  ContestRequests::loadPicture(picture, "mid", owner, [&](std::shared_ptr<UIImage> image) {
    loaded = std::move(image);
    done = true;
  });
  // The load finishes while the main loop turns. The limit makes a callback that never comes fail
  // the test instead of hanging it.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 20));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->size().width, 80) << "the picture as served, in pixels";

  // A body that is no picture, and a missing one.
  FakeService fake;
  // Just the bad picture gets a body; the gone address has none set up on the fake service.
  fake.onText("/bad_mid.png", "no picture");
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(fake.port())));
  for (const char* address : {"http://www.search.client.test/bad_{type}.png", "http://www.search.client.test/gone_{type}.png"}) {
    // Both are cleared for each address: a done left true would end the wait at once, and a
    // picture left in loaded would hide what this load returned.
    done = false;
    loaded.reset();
    ContestRequests::loadPicture(address, "mid", owner, [&](std::shared_ptr<UIImage> image) {
      loaded = std::move(image);
      done = true;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 20));
    EXPECT_FALSE(loaded) << address;
  }
  EXPECT_FALSE(ContestRequests::fetchNow("http://www.search.client.test/bad_mid.png?newPosters.jspx").received)
      << "a body that is no JSON is no reply";
}

TEST_F(ContestServiceTest, OwnEntriesPageAndOnlyTheOwnerDeletes) {
  const ContestReply guest = ContestRequests::fetchNow(ContestRequests::myPosters(1));
  EXPECT_TRUE(guest.entries.empty()) << "no session, no own entries";
  logIn();
  ContestReply mine = ContestRequests::fetchNow(ContestRequests::myPosters(1));
  ASSERT_TRUE(mine.received);
  ASSERT_EQ(mine.entries.size(), 3u);
  // Three entries giving three different values means that each state occurs exactly once.
  std::set<int64_t> states;
  for (const auto& entry : mine.entries) states.insert(entry->checkState);
  EXPECT_EQ(states, (std::set<int64_t>{-1, 0, 1})) << "rejected, under review and accepted";
  // The three own entries fit on page 1, so page 2 is empty.
  EXPECT_TRUE(ContestRequests::fetchNow(ContestRequests::myPosters(2)).entries.empty());

  // Somebody else's entry stays.
  Json refused = ContestRequests::fetchNow(ContestRequests::delMyPoster("p101")).action;
  EXPECT_EQ(refused.value("result", -1), 0);
  EXPECT_FALSE(refused.value("errorMsg", std::string()).empty());

  // A copy, because mine is replaced by the next fetch and the id is still needed to look for the
  // entry and to delete it a second time.
  const std::string id = mine.entries.front()->eventID;
  Json done = ContestRequests::fetchNow(ContestRequests::delMyPoster(id)).action;
  EXPECT_EQ(done.value("result", -1), 1);
  mine = ContestRequests::fetchNow(ContestRequests::myPosters(1));
  ASSERT_EQ(mine.entries.size(), 2u);
  for (const auto& entry : mine.entries) EXPECT_NE(entry->eventID, id);
  EXPECT_EQ(ContestRequests::fetchNow(ContestRequests::delMyPoster(id)).action.value("result", -1), 0)
      << "gone already";
}

namespace {

// Posts the form text as it stands and hands back the raw response, which the callers parse.
HttpResponse contestAskToUpload(const std::string& form) {
  HttpRequest request(ContestRequests::address("canUpload.jspx"), "POST");
  request.setBody(form, "application/x-www-form-urlencoded");
  return HttpClient::shared().send(request);
}

// Sends an entry as the demo user and returns the parsed reply. With exceptions switched off, a
// body that is no JSON gives a discarded value, on which value() then throws and fails the test.
Json contestServiceUpload(const std::vector<uint8_t>& picture, const std::string& content, const std::string& phone) {
  MultipartForm form;
  // An empty picture leaves the file part out altogether, which is how a words-only entry is sent.
  // The file name and type are fixed, whatever the bytes are.
  if (!picture.empty()) form.addFile("file", "eb_post_image.png", "image/png", picture);
  form.addField("email", "demo@client.test");
  form.addField("content", content);
  form.addField("displayName", "林晓");
  form.addField("department", "文学院");
  form.addField("phone", phone);
  HttpRequest request(ContestRequests::address("uploadPoster.jspx"), "POST");
  request.setMultipartForm(std::move(form));
  return Json::parse(HttpClient::shared().send(request).bodyText(), nullptr, false);
}

}  // namespace

TEST_F(ContestServiceTest, AnUploadAsksFirstThenWaitsForReviewFirstAmongTheOwnEntries) {
  EXPECT_EQ(Json::parse(contestAskToUpload("fileLength=10").bodyText(), nullptr, false).value("result", -1), 0)
      << "no session, no upload";
  logIn();
  // The limit is inclusive: 5 << 20 is 5242880 bytes and may be uploaded, 5242881 may not. A form
  // without a length is allowed as well.
  const struct {
    std::string form;
    int can;
  } asks[] = {{"", 1}, {"fileLength=120000", 1}, {"fileLength=" + std::to_string(5 << 20), 1},
              {"fileLength=" + std::to_string((5 << 20) + 1), 0}};
  for (const auto& ask : asks) {
    const Json reply = Json::parse(contestAskToUpload(ask.form).bodyText(), nullptr, false);
    // Being too large is not a failed call: result stays 1 and the verdict is in msg.can, with a
    // reason in info exactly when can is 0.
    EXPECT_EQ(reply.value("result", -1), 1) << ask.form;
    EXPECT_EQ(reply["msg"].value("can", -1), ask.can) << ask.form;
    EXPECT_EQ(reply["msg"].value("info", std::string()).empty(), ask.can == 1) << ask.form;
  }

  const char* resources = std::getenv("QM_RESOURCES");
  auto image = UIImage::imageWithContentsOfFile(std::string(resources ? resources : "resources") + "/images/eb_about@2x.png");
  ASSERT_TRUE(image);
  // Kept to the end, where the served picture is compared with these bytes.
  const std::vector<uint8_t> jpeg = UIImageJPEGRepresentation(*image, 0.8);
  const Json sent = contestServiceUpload(jpeg, "", "13800000001");
  ASSERT_EQ(sent.value("result", -1), 1) << sent.dump();
  const std::string number = sent["msg"].value("number", std::string());
  const std::string address = sent["msg"].value("image", std::string());
  ASSERT_NE(address.find("{type}"), std::string::npos);
  const Json words = contestServiceUpload({}, "只有文字的作品", "13800000001");
  ASSERT_EQ(words.value("result", -1), 1);
  // The default "?" tells a missing image field from the empty one expected for an entry without a
  // picture.
  EXPECT_EQ(words["msg"].value("image", std::string("?")), "");
  const Json refused = contestServiceUpload({}, "没有电话", "");
  EXPECT_EQ(refused.value("result", -1), 0);
  EXPECT_FALSE(refused.value("errorMsg", std::string()).empty());

  ContestReply mine = ContestRequests::fetchNow(ContestRequests::myPosters(1));
  // The demo account starts with 3 entries and two uploads were accepted, which makes 5; the one
  // without a phone number must not have been stored. The later upload comes first, so the words
  // are at 0 and the picture at 1.
  ASSERT_EQ(mine.entries.size(), 5u);
  EXPECT_EQ(mine.entries[0]->text, "只有文字的作品");
  EXPECT_EQ(mine.entries[0]->entryType, ContestPageInfo::kWordsOnly);
  const auto& picture = mine.entries[1];
  // The number from the upload's reply comes back as uuid, while deleting goes by eventID.
  EXPECT_EQ(picture->uuid, number);
  EXPECT_EQ(picture->checkState, 0) << "waits for review";
  EXPECT_EQ(picture->entryType, ContestPageInfo::kPictureOnly);
  const HttpResponse served = HttpClient::shared().send(HttpRequest(ContestRequests::pictureAddress(address, "mid")));
  EXPECT_EQ(served.statusCode, 200);
  // Equal byte for byte, so the service must not encode the picture anew.
  EXPECT_EQ(served.body, jpeg) << "the picture as sent";

  // Deleted, its picture goes too.
  EXPECT_EQ(ContestRequests::fetchNow(ContestRequests::delMyPoster(picture->eventID)).action.value("result", -1), 1);
  // The same address answered 200 above, so the 404 comes from the deletion and not from a wrong
  // address.
  EXPECT_EQ(HttpClient::shared().send(HttpRequest(ContestRequests::pictureAddress(address, "mid"))).statusCode, 404);
}
