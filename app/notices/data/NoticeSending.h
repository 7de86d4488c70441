#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/ReceiverInfo.h"

class NoticeInfo;

// The send of a notice or a homework, without a window: on a thread of its own the
// photos are uploaded (one whose asset is gone leaves the selection), the notice
// goes to the notices service with the password when one is given (it is sent once
// and kept nowhere), and the reply is read; an accepted notice's follow-up work
// runs, and the new notice is fetched. The outcome comes back on the main thread.
// When a notice went out but its follow-up was refused, the next send retries that
// work only, with the receivers of then, never the notice again.
class NoticeSending : public std::enable_shared_from_this<NoticeSending> {
 public:
  // The forwarding centre's outcome.
  static constexpr const char* kTransmitSuccess = "TransmitDataSuccessNotification";
  static constexpr const char* kTransmitFailed = "TransmitDataFailedNotification";

  // What one send brought back.
  struct Outcome {
    bool answered = false;
    int64_t result = 0;
    std::string msg, errorMsg;
    std::vector<std::string> remainingPhotos;
    bool photosChanged = false;
    std::shared_ptr<NoticeInfo> notice;
    // The accepted notice's follow-up work was refused: the service's text.
    std::optional<std::string> followUpRefusal;
    // Only the follow-up of a notice that was already out ran this time.
    bool followUpOnly = false;
  };
  // Work after an accepted notice, on the sending thread, with the receivers'
  // fields: nothing when it went through, else the text to show.
  using FollowUp = std::function<std::optional<std::string>(const ReceiverFields& fields)>;
  using Done = std::function<void(const Outcome&)>;
  // The upload data of the photos at the asset addresses, in order, asked on the
  // sending thread; an address whose asset is gone leaves `assetURLs`. The composer
  // hands over the photo library's; without one no photo goes.
  using PhotoUpload = std::function<std::vector<std::vector<uint8_t>>(std::vector<std::string>& assetURLs)>;
  void setPhotoUpload(PhotoUpload upload) { photoUpload_ = std::move(upload); }

  // Sends `request` with `photos` for `fields` (the fields are already in the
  // request), or retries the refused follow-up; the new notice's pictures are at
  // most `maxWidth` wide. `done` is not called once the sending is released; it is
  // made with `std::make_shared`.
  void goDiscussPublishWithPassWd(NotificationAPI::SendRequest request, const ReceiverFields& fields, FollowUp followUp,
                                  std::vector<std::string> photos, double maxWidth, Done done);
  // A notice is out whose follow-up waits for a retry.
  bool awaitsFollowUp() const { return awaiting_.has_value(); }

  // What goes after a success into the chat of every class receiver that has one
  // (its chat id and the message's extension): the notice's forwarding card, or with
  // `cardTag` the notice's own card under that tag (a homework's card, whatever it
  // carries). The composer sends them from the main thread.
  struct ChatCard {
    std::string chatId;
    Json ext;
  };
  static std::vector<ChatCard> courseGroupChatCards(const std::vector<ReceiverInfo>& receivers, const NoticeInfo& notice,
                                                    const std::string& cardTag = "");
  // The forwarding centre's outcome, for the request `tag` (nothing below 0): the
  // forwarded item's source id `aid` and the service's text.
  static void broadcastOutcome(int64_t tag, bool success, const std::string& aid, const std::string& message);

 private:
  void settle(const Outcome& outcome, const ReceiverFields& fields);

  std::optional<Outcome> awaiting_;
  std::optional<ReceiverFields> awaitingFields_;
  PhotoUpload photoUpload_;
};
