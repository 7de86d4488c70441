#include "app/forwarding/screens/share/SinaWeiboRequest.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpResponse.h"
#include "platform/ui/UIImage.h"
#include "tests/support/FakeService.h"

namespace {

std::string shareBodyText(const ShareRequestFormat::Body& body) { return {body.bytes.begin(), body.bytes.end()}; }

const std::string kShareBoundary = "064tvgepqamwwjrlvltv56wntapd860c16hkbryqnfrj0ak";

}  // namespace

TEST(SinaWeiboRequestFormatTest, AddressesCarryEveryTextParameterEncoded) {
  struct Case {
    std::string base;
    ShareRequestParams params;
    std::string method;
    std::string expected;
  };
  ShareRequestParams withFile{{"status", "hi"}};
  withFile.set("pic", ShareRequestData{{1, 2, 3}});
  const std::vector<Case> cases = {
      {"https://api.test/2/statuses/update.json", {{"status", "a b&c"}}, "POST",
       "https://api.test/2/statuses/update.json?status=a%20b%26c"},
      {"https://api.test/2/users/show.json?source=1", {{"uid", "17"}}, "GET",
       "https://api.test/2/users/show.json?source=1&uid=17"},
      {"https://api.test/2/oauth2/access_token", {}, "POST", "https://api.test/2/oauth2/access_token?"},
      // The parameters keep the order they were given in; reserved and non-ASCII
      // characters are escaped as UTF-8.
      {"http://h/p", {{"z", "1"}, {"a", "=?/#+"}, {"t", "读"}}, "GET", "http://h/p?z=1&a=%3D%3F%2F%23%2B&t=%E8%AF%BB"},
      {"http://h/p", withFile, "GET", "http://h/p?status=hi"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SinaWeiboRequest::serializeURL(c.base, c.params, c.method), c.expected) << c.base;
  }
}

TEST(SinaWeiboRequestFormatTest, ParameterReaderTakesOnlyAWholeNameAtItsFirstOccurrence) {
  struct Case {
    std::string url;
    std::string name;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"http://cb/?code=abc&state=1", "code", "abc"},
      {"http://cb/?code=abc&state=1", "state=", "1"},
      {"http://cb/?xcode=1&code=abc", "code", std::nullopt},
      {"http://cb/#access_token=t%20k&expires_in=60", "access_token", "t k"},
      {"code=first", "code", "first"},
      {"http://cb/?state=1", "code", std::nullopt},
      {"http://cb/?code=", "code", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SinaWeiboRequest::getParamValueFromUrl(c.url, c.name), c.expected) << c.url << " " << c.name;
  }
}

TEST(SinaWeiboRequestFormatTest, BodiesCloseEveryFilePartAndOnlyThose) {
  const std::string delimiter = "--" + kShareBoundary + "\r\n";
  const std::string closing = "\r\n--" + kShareBoundary + "--\r\n";
  const std::string statusPart = "Content-Disposition: form-data; name=\"status\"\r\n\r\nhi\r\n";

  const auto textOnly = ShareRequestFormat::postBody({{"status", "hi"}});
  EXPECT_FALSE(textOnly.hasFileParts);
  EXPECT_EQ(shareBodyText(textOnly), delimiter + statusPart + delimiter);

  ShareRequestParams withPicture{{"status", "hi"}};
  const auto picture = UIImage::imageWithPixelSize(2, 2);
  ASSERT_TRUE(picture);
  withPicture.set("pic", std::shared_ptr<const UIImage>(picture));
  const auto png = UIImagePNGRepresentation(*picture);
  const auto pictureBody = ShareRequestFormat::postBody(withPicture);
  EXPECT_TRUE(pictureBody.hasFileParts);
  EXPECT_EQ(shareBodyText(pictureBody),
            delimiter + statusPart + delimiter +
                "Content-Disposition: form-data; name=\"pic\"; filename=\"file\"\r\n"
                "Content-Type: image/png\r\nContent-Transfer-Encoding: binary\r\n\r\n" +
                std::string(png.begin(), png.end()) + closing);

  ShareRequestParams twoFiles;
  twoFiles.set("a", ShareRequestData{{'A'}});
  twoFiles.set("b", ShareRequestData{{'B'}});
  const std::string dataHead = "\"; filename=\"file\"\r\nContent-Type: content/unknown\r\nContent-Transfer-Encoding: binary\r\n\r\n";
  EXPECT_EQ(shareBodyText(ShareRequestFormat::postBody(twoFiles)),
            delimiter + "Content-Disposition: form-data; name=\"a" + dataHead + "A" + closing +
                "Content-Disposition: form-data; name=\"b" + dataHead + "B" + closing);
}

namespace {

// What a delegate and an owner heard of one request.
class SinaRequestRecorder : public SinaWeiboRequestDelegate, public SinaWeiboRequestOwner {
 public:
  void requestDidReceiveResponse(SinaWeiboRequest&, const HttpResponse& response) override {
    status = response.statusCode;
  }
  void requestDidReceiveRawData(SinaWeiboRequest&, const std::vector<uint8_t>& data) override {
    raw = std::string(data.begin(), data.end());
  }
  void requestDidFinishLoadingWithResult(SinaWeiboRequest&, const Json& value) override { result = value; }
  void requestDidFailWithError(SinaWeiboRequest&, const ShareError& value) override { error = value; }
  void requestDidFinish(SinaWeiboRequest& request) override {
    ++finished;
    request.setSinaweibo(nullptr);
  }
  void requestDidFailWithInvalidToken(const ShareError& value) override { tokenError = value; }

  int status = 0;
  std::optional<std::string> raw;
  std::optional<Json> result;
  std::optional<ShareError> error;
  std::optional<ShareError> tokenError;
  int finished = 0;
};

class SinaWeiboRequestTest : public ::testing::Test {
 protected:
  // Sends one request to `path` and waits until its owner hears the end.
  std::shared_ptr<SinaRequestRecorder> run(const std::string& path, const std::string& method = "GET",
                                           ShareRequestParams params = {}) {
    auto recorder = std::make_shared<SinaRequestRecorder>();
    auto request = SinaWeiboRequest::requestWithAccessToken("tok", service.url(path), method, std::move(params), recorder);
    request->setSinaweibo(recorder.get());
    request->connect();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return recorder->finished == 1; }));
    EXPECT_FALSE(request->isRunning());
    EXPECT_EQ(request->sinaweibo(), nullptr);
    return recorder;
  }

  FakeService service;
};

}  // namespace

TEST_F(SinaWeiboRequestTest, RepliesSucceedOrFailByTheirErrorCode) {
  service.onJson("/object", Json{{"id", 1}});
  service.onJson("/array", Json::array({1, 2}));
  service.onJson("/other", Json{{"error_code", 20019}, {"error", "repeat content"}}, 400);
  auto object = run("/object");
  EXPECT_EQ(object->status, 200);
  EXPECT_EQ(object->result, (Json{{"id", 1}}));
  EXPECT_EQ(run("/array")->result, Json::array({1, 2}));

  auto other = run("/other");
  ASSERT_TRUE(other->error);
  EXPECT_EQ(other->error->domain, "SinaWeiboSDKErrorDomain");
  EXPECT_EQ(other->error->code, 20019);
  EXPECT_EQ(other->error->description, "repeat content");
  EXPECT_FALSE(other->tokenError);
  EXPECT_FALSE(other->result);
}

TEST_F(SinaWeiboRequestTest, TokenErrorsReachOnlyTheOwningClient) {
  for (int code : {21314, 21315, 21316, 21317, 21327, 21332}) {
    const std::string path = "/token" + std::to_string(code);
    service.onJson(path, Json{{"error_code", code}, {"error", "expired_token"}});
    auto heard = run(path);
    ASSERT_TRUE(heard->tokenError) << code;
    EXPECT_EQ(heard->tokenError->code, code);
    EXPECT_TRUE(heard->raw) << code;
    EXPECT_FALSE(heard->error) << code;
    EXPECT_FALSE(heard->result) << code;
  }
}

TEST_F(SinaWeiboRequestTest, UnreadableCutAndFailedRepliesEndAsClearFailures) {
  service.onText("/html", "<html><body>502 Bad Gateway</body></html>", 502);
  FakeService::Answer cut;
  cut.body = R"({"uid":"1","access_token":"abcdefghijklmnop"})";
  cut.cutAfterBytes = 10;
  service.on("/cut", cut);
  for (const char* path : {"/html", "/cut"}) {
    auto heard = run(path);
    ASSERT_TRUE(heard->error) << path;
    EXPECT_FALSE(heard->result) << path;
    EXPECT_EQ(heard->finished, 1) << path;
  }
  EXPECT_EQ(run("/html")->error->code, SinaWeiboRequest::kParseErrorCode);
  EXPECT_EQ(run("/html")->error->description, "Data parse error");
}

TEST_F(SinaWeiboRequestTest, PostKeepsTextsInTheAddressAndSendsPicturesAsMultipart) {
  service.onJson("/2/statuses/upload.json", Json{{"id", 7}});
  ShareRequestParams params{{"status", "C++ & co"}};
  params.set("pic", ShareRequestData{{'P', 'N', 'G'}});
  EXPECT_TRUE(run("/2/statuses/upload.json", "POST", std::move(params))->result);
  const auto sent = service.requestsTo("/2/statuses/upload.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].queryValue("status"), "C++ & co");
  EXPECT_EQ(sent[0].queryValue("access_token"), "tok");
  EXPECT_EQ(sent[0].header("Content-Type"), "multipart/form-data; boundary=" + kShareBoundary);
  ASSERT_EQ(sent[0].parts.size(), 3u);
  EXPECT_EQ(sent[0].formValue("status"), "C++ & co");
  for (const auto& part : sent[0].parts) {
    if (part.name != "pic") continue;
    EXPECT_EQ(part.fileName, "file");
    EXPECT_EQ(part.content, "PNG");
  }
}

TEST_F(SinaWeiboRequestTest, ADisconnectedOrDroppedRequestIsNeverHeardAgain) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/stall", stalled);
  service.onJson("/after", Json::object());
  auto recorder = std::make_shared<SinaRequestRecorder>();
  auto request = SinaWeiboRequest::requestWithURL(service.url("/stall"), "GET", {}, recorder);
  request->setSinaweibo(recorder.get());
  request->connect();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestsTo("/stall").size() == 1; }));
  request->disconnect();
  EXPECT_FALSE(request->isRunning());
  // A later request on the main queue finishing shows the first one's end came and went.
  EXPECT_TRUE(run("/after")->result);
  EXPECT_EQ(recorder->finished, 0);
  EXPECT_FALSE(recorder->error);
}
