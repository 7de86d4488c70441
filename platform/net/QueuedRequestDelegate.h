#pragma once

#include <string>

#include "platform/net/HttpResponse.h"

class QueuedRequest;

// Hears how a queued request goes, always on the main queue and in this
// order: started, then for each redirect the new address, the head of the
// final answer, and last either finished (an answer arrived, whatever its
// status) or failed (the transport failed, timed out after its retries, or
// the request was cancelled). Every operation is optional.
class QueuedRequestDelegate {
 public:
  virtual ~QueuedRequestDelegate() = default;

  virtual void requestStarted(QueuedRequest& request) { (void)request; }
  // `head` holds the status, its reason phrase and the header fields; its
  // expected content length is the announced length of this answer.
  virtual void requestReceivedHeaders(QueuedRequest& request, const HttpResponse& head) {
    (void)request;
    (void)head;
  }
  virtual void requestRedirected(QueuedRequest& request, const std::string& newUrl) {
    (void)request;
    (void)newUrl;
  }
  virtual void requestFinished(QueuedRequest& request) { (void)request; }
  virtual void requestFailed(QueuedRequest& request) { (void)request; }
};
