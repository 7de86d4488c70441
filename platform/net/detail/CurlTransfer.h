#pragma once

#include <string>
#include <vector>

#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpProgress.h"
#include "platform/net/HttpResponse.h"

class HttpBodySink;
class MultipartForm;

namespace net_detail {

// One exchange with one address: no redirects, no cookie logic. The client
// decides those between hops.
struct Hop {
  std::string url;
  std::string host;  // of `url`, as HttpUrl parses it
  std::string method = "GET";
  HttpHeaders headers;  // complete: cookies and User-Agent already in
  const std::vector<uint8_t>* body = nullptr;
  const MultipartForm* form = nullptr;
  std::string user;
  std::string password;
  bool preemptive = false;
  double timeout = 60.0;
  std::string trustAnchorFile;  // empty: the system's roots
};

// Runs the hop on the calling thread. The head of the answer goes to
// `sink.begin`, its body to `sink.write`. The result holds status, headers and
// the error, never the body.
HttpResponse performHop(const Hop& hop, HttpBodySink& sink, const HttpCancelToken& cancel,
                        const HttpProgressHandler& progress);

}  // namespace net_detail
