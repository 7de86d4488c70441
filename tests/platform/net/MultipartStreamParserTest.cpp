/*
 * Feeds multipart bodies to MultipartStreamParser and checks what reaches its delegate.
 * MultipartPartRecorder stands on the receiving end: it opens an entry when a part begins, joins
 * the pieces to the last entry and marks it when the part ends, so whole parts can be compared
 * however the input was cut. The tests cover reading the boundary from the content type, cuts at
 * many sizes, large content passed on in pieces, and bodies that are refused or left incomplete.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/net/MultipartStreamParser.h"

namespace {

// Writes down every call, joining the pieces of each part.
class MultipartPartRecorder : public MultipartStreamParser::Delegate {
 public:
  struct Part {
    std::string name, fileName, contentType, content;
    bool ended = false;
  };
  // Adds the entry that partData and partEnded reach through parts.back(), so it has to come
  // before them: back() on an empty vector is undefined.
  void partBegan(const MultipartStreamParser::PartHead& head) override {
    parts.push_back({head.name, head.fileName, head.contentType, {}, false});
  }
  void partData(std::string_view bytes) override {
    parts.back().content.append(bytes);
    ++pieces;
    largestPiece = std::max(largestPiece, bytes.size());
  }
  void partEnded() override { parts.back().ended = true; }

  std::vector<Part> parts;
  size_t pieces = 0;
  size_t largestPiece = 0;
};

// Part two holds near misses of the delimiter CRLF--XyZ: --XyQ differs in its last letter, --XyZ
// after an x is not at a line start, and --X stops short. The text before the first delimiter and
// after the closing one belongs to no part.
const std::string kMultipartBody =
    "preamble to skip\r\n"
    "--XyZ\r\n"
    "Content-Disposition: form-data; name=\"folder\"\r\n"
    "\r\n"
    "books\r\n"
    "--XyZ\r\n"
    "Content-Disposition: form-data; name=\"file\"; filename=\"a \\\"b\\\".epub\"\r\n"
    "Content-Type: application/epub+zip\r\n"
    "\r\n"
    "PK\r\n--XyQ\r\n-\r\nx--XyZ not at a line start\r\n\r\n--X\r\n"
    "--XyZ--\r\n"
    "epilogue --XyZ\r\n";

TEST(MultipartStreamParserTest, BoundaryIsReadAsTheServerAlwaysHas) {
  const struct {
    const char* contentType;
    std::optional<std::string> boundary;
  } cases[] = {
      {"multipart/form-data; boundary=----WebKitFormBoundary7MA4", "----WebKitFormBoundary7MA4"},
      {"multipart/form-data; charset=utf-8; boundary=abc", "abc"},
      {"multipart/form-data; boundary=abc; charset=utf-8", "abc"},
      {"multipart/form-data;boundary=abc", std::nullopt},  // no blank after ";"
      {"multipart/form-data; boundary=", std::nullopt},
      {"multipart/form-data;", std::nullopt},
      {"multipart/form-data", std::nullopt},
      {"Multipart/Form-Data; boundary=abc", std::nullopt},
      {"multipart/mixed; boundary=abc", std::nullopt},
      {"application/x-www-form-urlencoded", std::nullopt},
      {"multipart/form-data; boundary=a\r\nb", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MultipartStreamParser::boundaryFromContentType(c.contentType), c.boundary) << c.contentType;
  // A boundary of exactly kMaxBoundaryLength is accepted and one byte more is refused.
  const std::string longest(MultipartStreamParser::kMaxBoundaryLength, 'b');
  EXPECT_EQ(MultipartStreamParser::boundaryFromContentType("multipart/form-data; boundary=" + longest), longest);
  EXPECT_EQ(MultipartStreamParser::boundaryFromContentType("multipart/form-data; boundary=" + longest + "b"),
            std::nullopt);
}

TEST(MultipartStreamParserTest, PartsComeOutTheSameHoweverTheBodyIsCut) {
  // A piece of one byte puts a cut inside each delimiter, header and escaped quote; the last size
  // passes the body whole.
  for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{7}, size_t{64}, kMultipartBody.size()}) {
    MultipartPartRecorder recorder;
    MultipartStreamParser parser("XyZ", recorder);
    for (size_t at = 0; at < kMultipartBody.size(); at += piece)
      ASSERT_TRUE(parser.append(std::string_view(kMultipartBody).substr(at, piece))) << piece;
    EXPECT_TRUE(parser.isComplete()) << piece;
    ASSERT_EQ(recorder.parts.size(), 2u) << piece;
    EXPECT_EQ(recorder.parts[0].name, "folder");
    EXPECT_EQ(recorder.parts[0].fileName, "");
    EXPECT_EQ(recorder.parts[0].content, "books");
    EXPECT_EQ(recorder.parts[1].name, "file");
    EXPECT_EQ(recorder.parts[1].fileName, "a \"b\".epub");
    EXPECT_EQ(recorder.parts[1].contentType, "application/epub+zip");
    // The line break right before the delimiter belongs to the delimiter, so the content ends in
    // --X without it.
    EXPECT_EQ(recorder.parts[1].content, "PK\r\n--XyQ\r\n-\r\nx--XyZ not at a line start\r\n\r\n--X") << piece;
    EXPECT_TRUE(recorder.parts[0].ended && recorder.parts[1].ended);
  }
}

TEST(MultipartStreamParserTest, ContentStreamsInPiecesWithoutBeingHeld) {
  MultipartPartRecorder recorder;
  MultipartStreamParser parser("b", recorder);
  ASSERT_TRUE(parser.append("--b\r\nContent-Disposition: form-data; name=\"f\"; filename=\"x\"\r\n\r\n"));
  const std::string block(16 * 1024, 'q');
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(parser.append(block));
  ASSERT_TRUE(parser.append("\r\n--b--"));
  ASSERT_EQ(recorder.parts.size(), 1u);
  EXPECT_EQ(recorder.parts[0].content.size(), 100 * block.size());
  EXPECT_GE(recorder.pieces, 100u);
  // The allowance of 8 leaves room for bytes held back from the previous append because they might
  // start a delimiter; CRLF--b is 5 bytes.
  EXPECT_LE(recorder.largestPiece, block.size() + 8) << "one append and a delimiter's length at most";
}

TEST(MultipartStreamParserTest, BrokenBodiesAreRefused) {
  // The pad alone fills kMaxPartHeadBytes, so with its name in front the head is over the limit,
  // and no blank line ends it.
  const std::string hugeHead = "--b\r\nX-Pad: " + std::string(MultipartStreamParser::kMaxPartHeadBytes, 'p');
  for (const std::string& body : {std::string("--b\r\nno colon here\r\n\r\nx\r\n--b--"),
                                  std::string("--bjunk\r\n\r\nx\r\n--b--"), hugeHead}) {
    MultipartPartRecorder recorder;
    MultipartStreamParser parser("b", recorder);
    EXPECT_FALSE(parser.append(body)) << body.substr(0, 40);
    EXPECT_TRUE(parser.hasFailed());
    EXPECT_FALSE(parser.append("--b--")) << "stays refused";
  }
  // A body that ends before its closing delimiter is not complete.
  MultipartPartRecorder recorder;
  MultipartStreamParser parser("b", recorder);
  // A blank line straight after the delimiter makes a part without headers, which the parser
  // accepts.
  EXPECT_TRUE(parser.append("--b\r\n\r\nhalf of it"));
  EXPECT_FALSE(parser.isComplete());
}

}  // namespace
