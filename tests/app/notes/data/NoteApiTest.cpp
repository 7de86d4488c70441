// The notes service client against a recording loopback service: the signing,
// the requests of each operation and how replies are read.
#include <gtest/gtest.h>

#include <functional>

#include "app/foundation/BaseApi.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/group/data/records/NotePraiseListCellInfo.h"
#include "app/notes/data/records/NoteVersionInfo.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Md5.h"
#include "platform/kits/ImageCache.h"
#include "platform/ui/UIImage.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/SettingsOverride.h"

namespace note_api_test {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The pairs of a recorded query without the token and the digest.
Pairs noteApiEntries(const FakeService::Request& request) {
  // Filtering by name leaves the other pairs in the order they were sent. Pairs is a vector, so
  // comparing against this result checks order and repeated names as well as values.
  Pairs entries;
  for (const auto& pair : request.query)
    if (pair.first != "token" && pair.first != "inf_enc") entries.push_back(pair);
  return entries;
}

// Each test talks to its own loopback service: it scripts a reply for a path, calls NoteApi, then
// reads the recorded request or the returned records. A signed-in user and note tables are ready
// before the test body starts.
class NoteApiTest : public ::testing::Test {
 protected:
  // The tables are needed because a reading call can write to the store, as the picture record in
  // RepliesAreReadIntoRecords shows. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    NoteSqlite store;
    ASSERT_TRUE(store.createNoteSqlite());
    ASSERT_TRUE(store.createNoteTables());
  }

  // This returns a value, so it can't use ASSERT, which needs a void function. The count is an
  // EXPECT instead, and with no request an empty one is returned, so back() is never called on an
  // empty list and the caller's own checks fail normally.
  FakeService::Request only(const std::string& path) {
    const auto requests = service.requestsTo(path);
    EXPECT_EQ(requests.size(), 1u) << path;
    return requests.empty() ? FakeService::Request{} : requests.back();
  }

  StoreTestHome home;
  // Must stay above settings, whose initializer asks the service for its base URL. Members are
  // destroyed in reverse, so the override also ends before the service it points to.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(NoteApiTest, TheSignedQueryKeepsTheEntriesAsTheyAreInTheirOrder) {
  // The name is already percent-encoded and must come out unchanged, because signedQuery doesn't
  // encode: a second pass would turn each % into %25. The empty kw stays as "kw=", and the number
  // 0 becomes "0". The order also matters, since sorting by name would move _time to the front.
  const Json params = {{"uid", "80001"}, {"kw", ""}, {"_time", "1766000000000"}, {"name", "%E8%AF%BB"}, {"top", 0}};
  const std::string signedPart = "token=T0KEN&uid=80001&kw=&_time=1766000000000&name=%E8%AF%BB&top=0";
  // The digest covers the token, the entries and a trailing "&DESKey=" with the key. The key goes
  // into the hash only and doesn't appear in the finished query.
  EXPECT_EQ(NoteApi::signedQuery(params, "T0KEN", "K3Y45678"),
            signedPart + "&inf_enc=" + Md5::hex(signedPart + "&DESKey=K3Y45678"));
}

TEST_F(NoteApiTest, ANotebookListRequestIsSignedToTheByte) {
  service.onJson(NoteApi::kGetNotebookList, Json{{"result", 1}, {"data", {{"list", Json::array()}}}});
  const double before = Clock::nowSeconds();
  ASSERT_TRUE(NoteApi::getNoteBookList("80001", "读书 & 笔记", 1, 2, 30));
  const auto request = only(NoteApi::kGetNotebookList);
  const std::string time = request.queryValue("_time");
  // The sent time is in milliseconds while the clock gives seconds. The 1 leaves room for a
  // dropped fraction: a start of 1000.9 ms may be sent as 1000, which still passes against 999.9.
  ASSERT_GE(std::stod(time), before * 1000 - 1);
  // The time can't be known beforehand, so the recorded one is spliced in. The raw target is
  // compared rather than decoded values, so the encoding itself is checked: a space must be %20,
  // not a plus sign, and the ampersand %26.
  const std::string signedPart = "token=" + BaseApi::requestToken() +
                                 "&uid=80001&kw=%E8%AF%BB%E4%B9%A6%20%26%20%E7%AC%94%E8%AE%B0&order=1&page=2"
                                 "&pageSize=30&_time=" +
                                 time;
  EXPECT_EQ(request.target, std::string(NoteApi::kGetNotebookList) + "?" + signedPart + "&inf_enc=" +
                                Md5::hex(signedPart + "&DESKey=" + BaseApi::requestKey()));
}

TEST_F(NoteApiTest, RequestsOfTheOperations) {
  // Each operation gets a refusal, which is enough here: only the requests are looked at, and what
  // the calls return is dropped.
  for (const char* path : {NoteApi::kGetNote, NoteApi::kUploadNotebook, NoteApi::kUploadNote, NoteApi::kAddCommonReply,
                           NoteApi::kUpdateCommonReply, NoteApi::kGetOpenedNote, NoteApi::kGetNoteReadPersons,
                           NoteApi::kGetCommonPraises, NoteApi::kCurNoteReply, NoteApi::kShareNotebook})
    service.onJson(path, Json{{"result", 0}, {"errorMsg", "x"}});
  struct Case {
    const char* name;
    // Wrapping the calls as void functions lets operations with different return types share one
    // table.
    std::function<void()> call;
    const char* path;
    Pairs query;  // without token and digest; "_time" stands for any time
    Pairs form;   // the text fields after the repeated query values
  };
  // Two rules run through the cases. A client id wins over a server id, so "501" with "B-1" sends
  // only the cid, and the server id goes out only when the client id is empty. Optional values
  // differ by operation: a width of 0 is left out of a new reply but sent as "0" in a reply edit,
  // where a missing address list and an empty one are also told apart.
  const std::vector<Case> cases = {
      {"a note by both ids sends only the client id, never the width",
       [] { NoteApi::getNote("80001", "9001", "C-1", 580); }, NoteApi::kGetNote,
       {{"uid", "80001"}, {"cid", "C-1"}, {"_time", ""}}, {}},
      {"a note by neither id", [] { NoteApi::getNote("80001", "", "", 0); }, NoteApi::kGetNote,
       {{"uid", "80001"}, {"_time", ""}}, {}},
      {"a notebook with a client id sends no id; free texts encoded once",
       [] { NoteApi::uploadNoteBook("80001", "501", "B-1", "读&书", "a=b", 2, 1, false, 3, 1.5, "fg-1"); },
       NoteApi::kUploadNotebook,
       {{"uid", "80001"}, {"cid", "B-1"}, {"name", "读&书"}, {"introduce", "a=b"}, {"openedState", "2"},
        {"top", "1"}, {"delete", "0"}, {"version", "3"}, {"sort", "1.5"}, {"friendsGroupId", "fg-1"}, {"_time", ""}},
       {}},
      {"a notebook with only a server id, deleted",
       [] { NoteApi::uploadNoteBook("80001", "501", "", "", "", 0, 0, true, 0, 2, ""); }, NoteApi::kUploadNotebook,
       {{"uid", "80001"}, {"id", "501"}, {"name", ""}, {"introduce", ""}, {"openedState", "0"}, {"top", "0"},
        {"delete", "1"}, {"version", "0"}, {"sort", "2"}, {"friendsGroupId", ""}, {"_time", ""}},
       {}},
      {"a note without its title and content still sends files_url",
       [] { NoteApi::uploadNote("80001", "9001", "N-1", false, 4, "501", "B-1", "t", "c", 0, "{}", {}, false); },
       NoteApi::kUploadNote,
       {{"uid", "80001"}, {"cid", "N-1"}, {"delete", "0"}, {"version", "4"}, {"notebookCid", "B-1"}, {"top", "0"},
        {"_time", ""}},
       {{"files_url", "{}"}}},
      {"a note at the root by server ids",
       [] { NoteApi::uploadNote("80001", "9001", "", true, 0, "", "", "t", "c", 1, "", {}, true); },
       NoteApi::kUploadNote,
       {{"uid", "80001"}, {"id", "9001"}, {"delete", "1"}, {"version", "0"}, {"top", "1"}, {"_time", ""}},
       {{"title", "t"}, {"content", "c"}, {"files_url", ""}}},
      {"a first-level reply of width 0 sends an empty replyId and no maxW",
       [] { NoteApi::submitReply("好", "N-1", "80001", "", {}, 0); }, NoteApi::kAddCommonReply,
       {{"source", "note"}, {"relationId", "N-1"}, {"uid", "80001"}, {"replyId", ""}, {"_time", ""}},
       {{"content", "好"}}},
      {"a reply edit keeps two addresses, each with a semicolon",
       [] { NoteApi::replyUpdatePublishWithUUID("80001", "r-1", "", "改", {}, std::vector<std::string>{"a", "b"}, 0); },
       NoteApi::kUpdateCommonReply, {{"rid", "r-1"}, {"uid", "80001"}, {"maxW", "0"}, {"_time", ""}},
       {{"content", "改"}, {"files_url", "a;b;"}}},
      {"a reply edit keeping none sends an empty files_url",
       [] { NoteApi::replyUpdatePublishWithUUID("80001", "r-1", "r-0", "改", {}, std::vector<std::string>{}, 0); },
       NoteApi::kUpdateCommonReply,
       {{"rid", "r-1"}, {"uid", "80001"}, {"replyId", "r-0"}, {"maxW", "0"}, {"_time", ""}},
       {{"content", "改"}, {"files_url", ""}}},
      {"a reply edit without a list sends no files_url",
       [] { NoteApi::replyUpdatePublishWithUUID("80001", "r-1", "", "改", {}, std::nullopt, 320); },
       NoteApi::kUpdateCommonReply, {{"rid", "r-1"}, {"uid", "80001"}, {"maxW", "320"}, {"_time", ""}},
       {{"content", "改"}}},
      {"an opened note sends the client id and no width", [] { NoteApi::getOpenNote("80001", "9", "N-1", 300); },
       NoteApi::kGetOpenedNote, {{"uid", "80001"}, {"cid", "N-1"}, {"_time", ""}}, {}},
      {"an opened note by its server id", [] { NoteApi::getOpenNote("80001", "9", "", 300); },
       NoteApi::kGetOpenedNote, {{"uid", "80001"}, {"id", "9"}, {"_time", ""}}, {}},
      {"the readers of a note", [] { NoteApi::getNoteReadPersons("80001", "N-1", 2, 15); },
       NoteApi::kGetNoteReadPersons,
       {{"uid", "80001"}, {"noteCid", "N-1"}, {"page", "2"}, {"pageSize", "15"}, {"_time", ""}}, {}},
      {"the praise list names no user", [] { NoteApi::getPraiseListInfo("N-1", 3); }, NoteApi::kGetCommonPraises,
       {{"source", "note"}, {"relationId", "N-1"}, {"page", "3"}, {"pageSize", "20"}, {"_time", ""}}, {}},
      {"the last reply floor always sends an empty note id",
       [] { NoteApi::getNoteLastReplyFloorWithUID("80001", "N-1", "r-1"); }, NoteApi::kCurNoteReply,
       {{"uid", "80001"}, {"noteId", ""}, {"noteCid", "N-1"}, {"replyId", "r-1"}, {"_time", ""}}, {}},
      {"notebook members", [] { NoteApi::shareBookToMember("80001", "B-1", "80002,80003"); }, NoteApi::kShareNotebook,
       {{"uid", "80001"}, {"notebookCid", "B-1"}, {"_time", ""}}, {{"touids", "80002,80003"}}},
  };
  for (const Case& c : cases) {
    // The service keeps its requests from case to case and several cases share a path, so the
    // check is that the count grows by one; the newest entry is then this case's request.
    const size_t before = service.requestsTo(c.path).size();
    c.call();
    const auto requests = service.requestsTo(c.path);
    ASSERT_EQ(requests.size(), before + 1) << c.name;
    const auto& request = requests.back();
    Pairs query = noteApiEntries(request);
    // The time must be present and not empty, then is blanked to match the table. Its place in the
    // query is still compared.
    for (auto& pair : query)
      if (pair.first == "_time") {
        EXPECT_FALSE(pair.second.empty()) << c.name;
        pair.second = "";
      }
    EXPECT_EQ(query, c.query) << c.name;
    // The form checks below apply to POST requests only.
    if (request.method != "POST") continue;
    // A signed POST repeats every query value as a field, then its own fields.
    Pairs expectedForm = noteApiEntries(request);
    // The pairs are taken from the request again because query has had its time blanked, while the
    // form must repeat the very time that was sent in the query.
    expectedForm.insert(expectedForm.end(), c.form.begin(), c.form.end());
    Pairs form;
    // Fields are looked up by expected name, so an extra field wouldn't show in this comparison.
    // The loop below covers that for the optional fields.
    for (const auto& [name, value] : expectedForm) form.emplace_back(name, request.formValue(name));
    EXPECT_EQ(form, expectedForm) << c.name;
    // A field the case doesn't expect must be missing altogether, not merely empty. For the new
    // reply of width 0, "maxW=" may not occur anywhere in the body.
    for (const char* absent : {"title", "content", "maxW", "files_url"}) {
      const bool expected = std::any_of(expectedForm.begin(), expectedForm.end(),
                                        [&](const auto& pair) { return pair.first == absent; });
      if (!expected) { EXPECT_FALSE(request.body.find(std::string(absent) + "=") != std::string::npos) << c.name << absent; }
    }
  }
}

TEST_F(NoteApiTest, ANoteWithPicturesGoesMultipartOnePartPerCachedPicture) {
  service.onJson(NoteApi::kUploadNote, Json{{"result", 1}, {"data", {{"action", "add"}}}});
  // The upload finds its pictures in the shared cache by id. "MISSING" is never stored, so three
  // ids give two file parts and the upload still succeeds.
  ASSERT_TRUE(ImageCache::sharedImageCache().storeImage(UIImage::imageWithPixelSize(8, 6), "IMG-A"));
  ASSERT_TRUE(ImageCache::sharedImageCache().storeImage(UIImage::imageWithPixelSize(4, 4), "IMG-B"));
  ASSERT_TRUE(NoteApi::uploadNote("80001", "", "N-1", false, 0, "", "B-1", "t", "c", 0, "", {"IMG-A", "MISSING", "IMG-B"},
                                  true));
  const auto request = only(NoteApi::kUploadNote);
  std::vector<FakeService::Part> files;
  // Text fields are parts too; only the picture parts carry a file name.
  for (const auto& part : request.parts)
    if (!part.fileName.empty()) files.push_back(part);
  ASSERT_EQ(files.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(files[i].name, "files");
    EXPECT_EQ(files[i].fileName, i == 0 ? "IMG-A" : "IMG-B");
    EXPECT_EQ(files[i].contentType, "file");
    ASSERT_GE(files[i].content.size(), 2u);
    // The cast matters where char is signed: the byte 0xFF would otherwise compare as -1 and not
    // as 255.
    EXPECT_EQ(static_cast<unsigned char>(files[i].content[0]), 0xFF);  // JPEG
    EXPECT_EQ(static_cast<unsigned char>(files[i].content[1]), 0xD8);
  }
  EXPECT_NE(request.header("Content-Type").find("multipart/form-data"), std::string::npos);
  EXPECT_EQ(request.formValue("title"), "t");
  EXPECT_EQ(request.formValue("notebookCid"), "B-1");

  // Without pictures the same form is URL-encoded.
  NoteApi::uploadNote("80001", "", "N-2", false, 0, "", "B-1", "t", "c", 0, "", {"MISSING"}, true);
  // The path now has two requests, so only() would fail and the newest is taken directly. Its
  // single picture id isn't cached, which counts as having no pictures.
  const auto plain = service.requestsTo(NoteApi::kUploadNote).back();
  EXPECT_EQ(plain.formValue("cid"), "N-2");
  EXPECT_NE(plain.header("Content-Type").find("application/x-www-form-urlencoded"), std::string::npos);
}

TEST_F(NoteApiTest, RepliesAreReadIntoRecords) {
  // The entries mix number and text ids and arrive with sort 2 before sort 1, so the checks below
  // cover both conversion and ordering.
  service.onJson(NoteApi::kGetNotebookList,
                 Json{{"result", 1},
                      {"data",
                       {{"list",
                         {{{"id", 7}, {"cid", "B-2"}, {"name", "二"}, {"version", 3}, {"openedState", 2},
                           {"friendsGroupId", "fg"}, {"sort", 2}, {"updateTime", 1766000000000}},
                          {{"id", "6"}, {"cid", "B-1"}, {"name", "一"}, {"sort", 1}}}}}}});
  const auto notebooks = NoteApi::getNoteBookList("80001");
  // Two entries from the reply plus the root entry, which is put first with an empty client id.
  ASSERT_EQ(notebooks.size(), 3u);
  EXPECT_EQ(notebooks[0]->fileName, "根目录");
  EXPECT_EQ(notebooks[0]->fileCid, "");
  EXPECT_EQ(notebooks[1]->fileCid, "B-1");
  // A version absent from the reply is read as the text "(null)", not as an empty string.
  EXPECT_EQ(notebooks[1]->version, "(null)");
  EXPECT_EQ(notebooks[2]->version, "3");
  EXPECT_EQ(notebooks[2]->fileId, "7");
  EXPECT_EQ(notebooks[2]->open, 2);
  EXPECT_EQ(notebooks[2]->gid, "fg");
  EXPECT_EQ(notebooks[2]->time, 1766000000000);

  // A single note is read from "msg", whereas the list came from "data".
  service.onJson(NoteApi::kGetNote,
                 Json{{"result", 1},
                      {"msg",
                       {{"cid", "N-1"}, {"title", "t"}, {"content", "c"}, {"version", "5"}, {"notebookId", "7"},
                        {"createTime", 1766000000000.9}, {"attachment", {{{"attachmentType", 1}}}},
                        {"imgs", {{{"code", "IMG-1"}, {"imgUrl", "http://x/1.jpg"}, {"width", 30}, {"height", 20}}}}}}});
  const auto note = NoteApi::getNote("80001", "9001", "N-1", 0);
  ASSERT_TRUE(note);
  // The reply holds no id, so this one comes from the call's argument.
  EXPECT_EQ(note->noteId, "9001");
  EXPECT_EQ(note->version, "5");
  // The reply gives only the notebook's server id "7", which isn't used to fill in the client id.
  EXPECT_EQ(note->fileCid, "");
  // The fraction is cut off; rounding 1766000000000.9 would end in 001.
  EXPECT_EQ(note->createTime, 1766000000000);
  EXPECT_EQ(note->quoteInfoAsRead(), R"([{"attachmentType":1}])");
  // Reading a note also stores its pictures. A probe holding just the image id finds the row
  // through a separate store object.
  NoteImageInfo probe;
  probe.imageId = "IMG-1";
  const auto image = NoteSqlite().selectNoteImageInfo(probe);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->urlStr, "http://x/1.jpg");

  service.onJson(NoteApi::kGetOpenedNote, Json{{"result", 0}, {"errorMsg", "该笔记未共享，不能查看"}});
  // A refusal with a message gives a record without a note, so the caller has a text to show. The
  // same refusal without a message, scripted next, gives nothing at all.
  auto opened = NoteApi::getOpenNote("80001", "", "N-9", 0);
  ASSERT_TRUE(opened);
  EXPECT_FALSE(opened->noteInfo);
  EXPECT_EQ(opened->errorMsg, "该笔记未共享，不能查看");
  service.onJson(NoteApi::kGetOpenedNote, Json{{"result", 0}});
  EXPECT_FALSE(NoteApi::getOpenNote("80001", "", "N-9", 0));

  service.onJson(NoteApi::kGetNoteReadPersons,
                 Json{{"result", 1},
                      {"data",
                       {{"pageCount", 1},
                        {"list", {{{"uid", "80003"}, {"nick", "以宁"}}, {{"uid", "80004"}}, {{"uid", "8"}, {"name", "N"}}}}}}});
  const auto readers = NoteApi::getNoteReadPersons("80001", "N-1", 1, 20);
  ASSERT_TRUE(readers);
  ASSERT_EQ(readers->members.size(), 3u);
  // A reader's name comes from nick or name, and falls back to the uid when the reply has neither,
  // as for "80004".
  EXPECT_EQ(readers->members[0]->name, "以宁");
  EXPECT_EQ(readers->members[1]->name, "80004");
  EXPECT_EQ(readers->members[2]->name, "N");
  EXPECT_TRUE(readers->hasAll);
}

TEST_F(NoteApiTest, AListIsWholeOnItsLastPageOrWhenShort) {
  struct Case {
    int64_t pageCount, page;
    size_t items;
    bool hasAll;
  };
  // Page 3 of 3 ends the list even when full. Page 1 of 3 with 20 items doesn't, but with 19 it
  // does: a short page counts as the end whatever the page count says.
  for (const Case& c : {Case{3, 3, 20, true}, Case{3, 1, 20, false}, Case{3, 1, 19, true}}) {
    EXPECT_EQ(NoteApi::hasAll(c.pageCount, c.page, c.items), c.hasAll) << c.page << "/" << c.pageCount << " " << c.items;
  }
}

TEST_F(NoteApiTest, BadRepliesGiveNothingOrTheRootEntryAlone) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    size_t notebooks;  // with the root entry
  };
  // The status 500 case has a usable body, which shows that the status alone discards it. The last
  // case goes beyond strict JSON, which doesn't allow a bare line break inside a string.
  const std::vector<Case> cases = {
      {"a JSON array", R"([{"result":1}])", 200, 1},
      {"an empty object", "{}", 200, 1},
      {"no list in data", R"({"result":1,"data":{}})", 200, 1},
      {"refused", R"({"result":0,"errorMsg":"no"})", 200, 1},
      {"another status", R"({"result":1,"data":{"list":[{"cid":"B"}]}})", 500, 1},
      {"a raw line break inside a string parses", "{\"result\":1,\"data\":{\"list\":[{\"cid\":\"B\",\"name\":\"a\nb\"}]}}",
       200, 2},
  };
  for (const Case& c : cases) {
    FakeService::Answer answer;
    answer.status = c.status;
    answer.body = c.body;
    service.on(NoteApi::kGetNotebookList, answer);
    const auto notebooks = NoteApi::getNoteBookList("80001");
    // The size must hold before front() and the second entry are read.
    ASSERT_EQ(notebooks.size(), c.notebooks) << c.name;
    EXPECT_EQ(notebooks.front()->fileName, "根目录") << c.name;
    if (c.notebooks == 2) { EXPECT_EQ(notebooks[1]->fileName, "a\nb"); }
  }
  // The version list has no root entry to fall back on, so a reply that isn't an object gives
  // nothing.
  service.onText(NoteApi::kGetNotesVersion, R"([])");
  EXPECT_FALSE(NoteApi::getNoteVersionList("80001"));
}

TEST_F(NoteApiTest, ARefusedConnectionGivesTheRootEntryAndTheNetworkText) {
  // This override sits on top of the fixture's and ends first, with the test body. The port is one
  // nobody listens on, so connections are refused.
  SettingsOverride nowhere{SettingsOverride::serviceHostsAt("http://127.0.0.1:" + std::to_string(loopback_port::freePort()))};
  const auto notebooks = NoteApi::getNoteBookList("80001");
  ASSERT_EQ(notebooks.size(), 1u);
  EXPECT_EQ(notebooks.front()->fileName, "根目录");
  // Opening a note reports the network failure through its message, while the reply and the praise
  // list below simply return nothing.
  const auto opened = NoteApi::getOpenNote("80001", "", "N-1", 0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->errorMsg, "亲，无法连接服务器，请检查您的网络设置");
  EXPECT_FALSE(NoteApi::submitReply("x", "N-1", "80001", "", {}, 0));
  EXPECT_FALSE(NoteApi::getPraiseListInfo("N-1", 1));
}

}  // namespace note_api_test
