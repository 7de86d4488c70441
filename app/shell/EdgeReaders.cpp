/*
 * Lists the parsers that read JSON from the service's pages and pushes, each beside the name of
 * its sender. Two templates wrap a record's static fromJson in a common callable, and one table
 * gathers the results with a hand-written entry for the book push. The callables drop what they
 * parse, so running one only exercises the parser.
 */
#include "app/shell/EdgeReaders.h"

#include "app/bookstore/data/records/BookScanRequest.h"
#include "app/forwarding/data/records/ShareSheetRequest.h"
#include "app/pagebook/data/records/PageBookItem.h"
#include "app/shell/push/MessageManager.h"
#include "app/shell/push/PushBodies.h"
#include "app/subscriptions/data/records/MySubscribeMarketRequest.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/data/records/PagePreviewImages.h"

namespace edge_readers_detail {

// Request must offer kScreen, used as the reader's name, and a static fromJson.
template <class Request>
EdgeReader reads(std::string sender) {
  return EdgeReader{std::move(sender), Request::kScreen, [](const Json& json) { (void)Request::fromJson(json); }};
}

// A parser of what arrives that is no screen's request (a page's book, a push's body).
template <class Body>
EdgeReader bodyReads(std::string sender) {
  return EdgeReader{std::move(sender), Body::kReader, [](const Json& json) { (void)Body::fromJson(json); }};
}

}  // namespace edge_readers_detail

std::string EdgeReaders::pushSender(int64_t messageType) { return "push " + std::to_string(messageType); }

const std::vector<EdgeReader>& EdgeReaders::all() {
  namespace d = edge_readers_detail;
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid. The entry for type 3 is written out because its parser is a method of a shared
  // instance, not a static fromJson.
  static const std::vector<EdgeReader> readers{
      d::reads<ShareSheetRequest>(WebAppCommandTable::kShareItem),
      d::reads<BookScanRequest>(WebAppCommandTable::kBarcodeScanner),
      d::reads<MySubscribeMarketRequest>("CLIENT_SUBSCRIPTION_MARKET"),
      d::bodyReads<PagePreviewImages>(WebAppCommandTable::kPreviewImages),
      d::bodyReads<PageBookItem>(WebAppCommandTable::kDownloadBook),
      d::bodyReads<PageBookItem>(WebAppCommandTable::kReadBook),
      d::bodyReads<ExternalNewsPush>(pushSender(7)),
      d::bodyReads<RichTextPush>(pushSender(8)),
      d::bodyReads<NoticePush>(pushSender(30)),
      EdgeReader{pushSender(3), MessageManager::kBookPushReader,
                 [](const Json& json) { (void)MessageManager::sharedInstance().book(json); }},
  };
  return readers;
}
