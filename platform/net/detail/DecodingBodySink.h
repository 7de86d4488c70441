#pragma once

#include <memory>

#include "platform/net/HttpBodySink.h"

namespace net_detail {

// Sits in front of another sink and undoes a gzip or deflate Content-Encoding,
// so the sink behind it gets the body itself. That sink sees the head without
// Content-Length (the announced length counts the encoded bytes); its cap and
// checks apply to the decoded bytes. A body that is itself a compressed file
// (Content-Type application/gzip and the like) is passed on as sent, as is any
// other encoding.
class DecodingBodySink final : public HttpBodySink {
 public:
  explicit DecodingBodySink(HttpBodySink& next);
  ~DecodingBodySink() override;
  DecodingBodySink(const DecodingBodySink&) = delete;
  DecodingBodySink& operator=(const DecodingBodySink&) = delete;

  int begin(const HttpResponse& head) override;
  int write(const char* data, size_t size) override;
  // After the last block: NetError::kNone, or kBadServerResponse when the
  // encoded body ended before its end.
  int finish();

  // The value CURLOPT_ACCEPT_ENCODING offers: what this sink can decode.
  static const char* acceptedEncodings();

 private:
  class Inflater;
  HttpBodySink& next_;
  std::unique_ptr<Inflater> inflater_;
};

}  // namespace net_detail
