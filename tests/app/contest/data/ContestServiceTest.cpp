// The contest's calls against the local service in this process: the lists, the
// search, one vote per user, the own entries and an upload.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/contest/data/ContestRequests.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "tests/app/contest/data/ContestServiceFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/MultipartForm.h"
#include "platform/ui/UIImage.h"
#include "service/LocalService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/app/foundation/StoreTestHome.h"

// Checks what the contest's calls return from the in-process service that the shared fixture
// starts for each test. Addresses come from ContestRequests; fetchNow turns them into replies
// whose entries, totals or action object are compared with the service's starting data. Uploads go
// through two helpers that post with HttpClient and parse the JSON themselves. The expected counts
// rest on that starting data, so a change to it shows up here. Guest checks stand before logIn,
// because the session then stays in the shared cookie store for the rest of the test.
TEST_F(ContestServiceTest, ListsAndSearchPageByFifteen) {
  EXPECT_EQ(ContestRequests::newPosters(2), "http://www.search.client.test/apis/activity/newPosters.jspx?page=2&pageSize=15");
  EXPECT_EQ(ContestRequests::searchPosters("图 书", 1),
            "http://www.search.client.test/apis/activity/searchPosters.jspx?sw=%E5%9B%BE%20%E4%B9%A6&page=1&pageSize=15");

  const ContestReply newest = ContestRequests::fetchNow(ContestRequests::newPosters(1));
  ASSERT_TRUE(newest.received);
  EXPECT_EQ(newest.total, 20);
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
  EXPECT_EQ(found.total, 16);
  EXPECT_EQ(found.entries.size(), 15u);
  EXPECT_EQ(ContestRequests::fetchNow(ContestRequests::searchPosters("图书馆", 2)).entries.size(), 1u);
  const ContestReply none = ContestRequests::fetchNow(ContestRequests::searchPosters("没有的词", 1));
  EXPECT_TRUE(none.received);
  EXPECT_TRUE(none.entries.empty());
  EXPECT_EQ(ContestRequests::fetchNow(ContestRequests::searchPosters("1005", 1)).entries.size(), 1u) << "by number";
}

// Follows one entry through a guest's vote, a first vote and a repeated one, then reads the count
// back from the list, so that the replies and the stored number have to agree.
TEST_F(ContestServiceTest, AVoteCountsOncePerUserAndNeedsALogin) {
  const Json guest = vote("p101");
  // Reading with -1 as the default keeps a missing result from looking like a refusal.
  EXPECT_EQ(guest.value("result", -1), 0);
  EXPECT_FALSE(guest.value("errorMsg", "").empty());

  logIn();
  const Json first = vote("p101");
  EXPECT_EQ(first.value("result", -1), 1);
  EXPECT_FALSE(first.value("msg", "").empty());
  const Json again = vote("p101");
  EXPECT_EQ(again.value("result", -1), 0);
  EXPECT_FALSE(again.value("errorMsg", "").empty());
  // The session is valid here, so this refusal comes from the id.
  EXPECT_EQ(vote("nothing").value("result", -1), 0);

  const ContestReply newest = ContestRequests::fetchNow(ContestRequests::newPosters(2));
  ASSERT_FALSE(newest.entries.empty());
  // p101 closes page 2, the last 5 of the 20 entries. Its 129 votes include the accepted one; the
  // guest's and the repeated vote must not add to it.
  EXPECT_EQ(newest.entries.back()->eventID, "p101");
  EXPECT_EQ(newest.entries.back()->voteCount, 129);
}

// Deletes one of the demo account's entries and checks the list before and after, along with three
// refusals: no session, another user's entry and an entry already deleted.
TEST_F(ContestServiceTest, OwnEntriesPageAndOnlyTheOwnerDeletes) {
  const ContestReply guest = ContestRequests::fetchNow(ContestRequests::myPosters(1));
  EXPECT_TRUE(guest.entries.empty()) << "no session, no own entries";
  logIn();
  ContestReply mine = ContestRequests::fetchNow(ContestRequests::myPosters(1));
  ASSERT_TRUE(mine.received);
  // Stops the test on any other number, since front() below needs an entry and the later count of
  // 2 builds on these 3.
  ASSERT_EQ(mine.entries.size(), 3u);
  std::set<int64_t> states;
  for (const auto& entry : mine.entries) states.insert(entry->checkState);
  // A set drops duplicates, so three values from three entries mean one entry in each state.
  EXPECT_EQ(states, (std::set<int64_t>{-1, 0, 1})) << "rejected, under review and accepted";
  EXPECT_TRUE(ContestRequests::fetchNow(ContestRequests::myPosters(2)).entries.empty());

  // Somebody else's entry stays.
  Json refused = ContestRequests::fetchNow(ContestRequests::delMyPoster("p101")).action;
  EXPECT_EQ(refused.value("result", -1), 0);
  EXPECT_FALSE(refused.value("errorMsg", std::string()).empty());

  // Copied out before mine is assigned again, as the id is compared and sent once more afterwards.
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

// Asks whether an upload may go ahead. The caller chooses the whole form text, so it can also
// leave the length out.
HttpResponse contestAskToUpload(const std::string& form) {
  HttpRequest request(ContestRequests::address("canUpload.jspx"), "POST");
  request.setBody(form, "application/x-www-form-urlencoded");
  return HttpClient::shared().send(request);
}

// Builds the multipart form for an upload; content, phone and picture vary, the rest is fixed. The
// form is moved into the request and must not be used after that.
Json contestServiceUpload(const std::vector<uint8_t>& picture, const std::string& content, const std::string& phone) {
  MultipartForm form;
  // No bytes means no file part at all, not an empty one.
  if (!picture.empty()) form.addFile("file", "eb_post_image.png", "image/png", picture);
  form.addField("email", "demo@client.test");
  form.addField("content", content);
  form.addField("displayName", "林晓");
  form.addField("department", "文学院");
  form.addField("phone", phone);
  HttpRequest request(ContestRequests::address("uploadPoster.jspx"), "POST");
  request.setMultipartForm(std::move(form));
  // The false stops parse from throwing on a body that is no JSON; the discarded value it returns
  // makes a later value() call throw instead.
  return Json::parse(HttpClient::shared().send(request).bodyText(), nullptr, false);
}

}  // namespace

// Goes through the upload in the order a client would: ask, send, find the entry in the own list,
// fetch its picture, delete it. Later steps use the number and the address returned by the earlier
// ones.
TEST_F(ContestServiceTest, AnUploadAsksFirstThenWaitsForReviewFirstAmongTheOwnEntries) {
  EXPECT_EQ(Json::parse(contestAskToUpload("fileLength=10").bodyText(), nullptr, false).value("result", -1), 0)
      << "no session, no upload";
  logIn();
  // The last two rows sit on both sides of the limit: 5242880 bytes gives can 1, one byte more
  // gives 0.
  const struct {
    std::string form;
    int can;
  } asks[] = {{"", 1}, {"fileLength=120000", 1}, {"fileLength=" + std::to_string(5 << 20), 1},
              {"fileLength=" + std::to_string((5 << 20) + 1), 0}};
  for (const auto& ask : asks) {
    const Json reply = Json::parse(contestAskToUpload(ask.form).bodyText(), nullptr, false);
    EXPECT_EQ(reply.value("result", -1), 1) << ask.form;
    EXPECT_EQ(reply["msg"].value("can", -1), ask.can) << ask.form;
    // The explanation in info has to be there when the answer is no and has to be empty when it is
    // yes.
    EXPECT_EQ(reply["msg"].value("info", std::string()).empty(), ask.can == 1) << ask.form;
  }

  const char* resources = std::getenv("QM_RESOURCES");
  auto image = UIImage::imageWithContentsOfFile(std::string(resources ? resources : "resources") + "/images/eb_about@2x.png");
  ASSERT_TRUE(image);
  const std::vector<uint8_t> jpeg = UIImageJPEGRepresentation(*image, 0.8);
  const Json sent = contestServiceUpload(jpeg, "", "13800000001");
  ASSERT_EQ(sent.value("result", -1), 1) << sent.dump();
  const std::string number = sent["msg"].value("number", std::string());
  const std::string address = sent["msg"].value("image", std::string());
  // The returned address still holds {type}; pictureAddress needs it to build the address for mid.
  ASSERT_NE(address.find("{type}"), std::string::npos);
  const Json words = contestServiceUpload({}, "只有文字的作品", "13800000001");
  ASSERT_EQ(words.value("result", -1), 1);
  // With "?" as the default, a reply that lacks the field fails instead of passing as empty.
  EXPECT_EQ(words["msg"].value("image", std::string("?")), "");
  const Json refused = contestServiceUpload({}, "没有电话", "");
  // Refused for its empty phone: the words-only upload before it differs otherwise just in its
  // text.
  EXPECT_EQ(refused.value("result", -1), 0);
  EXPECT_FALSE(refused.value("errorMsg", std::string()).empty());

  ContestReply mine = ContestRequests::fetchNow(ContestRequests::myPosters(1));
  // 3 entries at the start plus the picture and the words make 5; the refused upload adds none.
  // The newest is first, so the words sent last are at 0.
  ASSERT_EQ(mine.entries.size(), 5u);
  EXPECT_EQ(mine.entries[0]->text, "只有文字的作品");
  EXPECT_EQ(mine.entries[0]->entryType, ContestPageInfo::kWordsOnly);
  // A reference into mine, which therefore must not be fetched again before the deletion below has
  // used the eventID.
  const auto& picture = mine.entries[1];
  EXPECT_EQ(picture->uuid, number);
  EXPECT_EQ(picture->checkState, 0) << "waits for review";
  EXPECT_EQ(picture->entryType, ContestPageInfo::kPictureOnly);
  const HttpResponse served = HttpClient::shared().send(HttpRequest(ContestRequests::pictureAddress(address, "mid")));
  EXPECT_EQ(served.statusCode, 200);
  // Compares the whole body with the bytes sent, so any new encoding on the way would fail here.
  EXPECT_EQ(served.body, jpeg) << "the picture as sent";

  // Deleted, its picture goes too.
  EXPECT_EQ(ContestRequests::fetchNow(ContestRequests::delMyPoster(picture->eventID)).action.value("result", -1), 1);
  // Asks for the address that was served with 200 a moment ago, which ties the 404 to the
  // deletion.
  EXPECT_EQ(HttpClient::shared().send(HttpRequest(ContestRequests::pictureAddress(address, "mid"))).statusCode, 404);
}
