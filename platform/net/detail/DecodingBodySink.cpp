#include "platform/net/detail/DecodingBodySink.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/net/HttpResponse.h"

namespace net_detail {

namespace decoding_body_sink {

std::string lowerTrimmed(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Types under which servers send files that are compressed archives themselves.
bool isCompressedFileType(const std::string& contentType) {
  const std::string type = lowerTrimmed(contentType.substr(0, contentType.find(';')));
  return type == "application/gzip" || type == "application/x-gzip" ||
         type == "application/x-gunzip" || type == "application/gzipped" ||
         type == "application/x-compress" || type == "application/x-compressed" ||
         type == "application/x-tar+gzip" || type == "application/x-gtar";
}

constexpr size_t kOutputChunk = 64 * 1024;

}  // namespace decoding_body_sink

// One zlib inflate stream. gzip members may follow one another; "deflate" is
// zlib-wrapped as the standard says, or raw as some servers send it.
class DecodingBodySink::Inflater {
 public:
  explicit Inflater(bool gzip) : gzip_(gzip) { reset(gzip ? 16 + MAX_WBITS : 32 + MAX_WBITS); }
  ~Inflater() { inflateEnd(&stream_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Whether the body so far is complete: nothing arrived, or a whole stream did.
  bool complete() const { return !received_ || ended_ || afterEnd_; }

  // Decodes a block, handing the output to `next`; a NetError code.
  int decode(const char* data, size_t size, HttpBodySink& next) {
    if (size > 0) received_ = true;
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream_.avail_in = static_cast<uInt>(size);
    unsigned char out[decoding_body_sink::kOutputChunk];
    while (stream_.avail_in > 0 && !afterEnd_) {
      if (ended_) {
        // Another gzip member may follow; anything else after the end is ignored.
        if (!gzip_) {
          afterEnd_ = true;
          break;
        }
        inflateReset(&stream_);
        ended_ = false;
        ++members_;
      }
      stream_.next_out = out;
      stream_.avail_out = sizeof out;
      const int status = inflate(&stream_, Z_NO_FLUSH);
      if (status == Z_DATA_ERROR && !gzip_ && !producedAny_ && !triedRaw_) {
        // Raw deflate without the zlib wrapper: start over on the same bytes.
        triedRaw_ = true;
        inflateEnd(&stream_);
        reset(-MAX_WBITS);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream_.avail_in = static_cast<uInt>(size);
        continue;
      }
      if (status == Z_DATA_ERROR && members_ > 0) {
        afterEnd_ = true;  // bytes after the last whole member
        break;
      }
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        return NetError::kBadServerResponse;
      const size_t produced = sizeof out - stream_.avail_out;
      if (produced > 0) {
        producedAny_ = true;
        if (int error = next.write(reinterpret_cast<const char*>(out), produced);
            error != NetError::kNone)
          return error;
      }
      if (status == Z_STREAM_END) ended_ = true;
      if (status == Z_BUF_ERROR && produced == 0) break;  // needs more input
    }
    return NetError::kNone;
  }

 private:
  void reset(int windowBits) {
    stream_ = z_stream{};
    inflateInit2(&stream_, windowBits);
  }

  bool gzip_;
  z_stream stream_{};
  bool received_ = false;
  bool ended_ = false;
  bool afterEnd_ = false;
  int members_ = 0;
  bool producedAny_ = false;
  bool triedRaw_ = false;
};

DecodingBodySink::DecodingBodySink(HttpBodySink& next) : next_(next) {}

DecodingBodySink::~DecodingBodySink() = default;

const char* DecodingBodySink::acceptedEncodings() { return "gzip, deflate"; }

int DecodingBodySink::begin(const HttpResponse& head) {
  inflater_.reset();
  const std::string encoding =
      decoding_body_sink::lowerTrimmed(head.headers.value("Content-Encoding"));
  const bool gzip = encoding == "gzip" || encoding == "x-gzip";
  const bool deflate = encoding == "deflate";
  if ((!gzip && !deflate) ||
      (gzip && decoding_body_sink::isCompressedFileType(head.headers.value("Content-Type"))))
    return next_.begin(head);
  inflater_ = std::make_unique<Inflater>(gzip);
  HttpResponse decoded = head;
  decoded.headers.remove("Content-Length");
  return next_.begin(decoded);
}

int DecodingBodySink::write(const char* data, size_t size) {
  if (!inflater_) return next_.write(data, size);
  return inflater_->decode(data, size, next_);
}

int DecodingBodySink::finish() {
  if (inflater_ && !inflater_->complete()) return NetError::kBadServerResponse;
  return NetError::kNone;
}

}  // namespace net_detail
