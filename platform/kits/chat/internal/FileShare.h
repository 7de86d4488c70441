#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/chat/EMError.h"

class EMMessage;
class EMFileMessageBody;

namespace chat_detail {

class ChatEngine;

// Files of messages through the server's HTTP file share: an own message's
// pictures (written as JPEG when given as pixels, with a thumbnail of their
// own), recordings and films are uploaded to slots the share hands out (PUT
// with only the fields the slot names), and their addresses travel in the
// payload; received files are fetched from https addresses only, into the
// account's folder under names made from the message (never from the peer),
// in files of mode 0600. Transfers go through the client's HttpClient, with the
// kit's trust anchor.
class FileShare {
 public:
  using Done = std::function<void(const EMErrorPtr&)>;

  explicit FileShare(ChatEngine& engine);

  bool needsUpload(const EMMessage& message) const;
  // Link thread; `done` runs on the link thread.
  void upload(const std::shared_ptr<EMMessage>& message, Done done);
  // Thumbnails of pictures and films and whole recordings of a received message.
  void fetchPreviews(const std::shared_ptr<EMMessage>& message);
  // Any thread: the thumbnail (or the whole file) of the first body. The
  // delegates hear the new state; `done` runs on a global queue.
  void download(const std::shared_ptr<EMMessage>& message, bool thumbnail, Done done);

  static constexpr int64_t kMaxFileBytes = 16 * 1024 * 1024;
  static constexpr int kThumbnailSide = 200;

 private:
  struct Upload;
  void prepare(const std::shared_ptr<EMMessage>& message, Done done);
  void uploadNext(std::shared_ptr<std::vector<Upload>> uploads, size_t index, std::shared_ptr<EMMessage> message,
                  Done done);

  ChatEngine& engine_;
};

}  // namespace chat_detail
