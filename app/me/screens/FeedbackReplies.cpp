/*
 * Fetches the desk's replies, stores them and then fills the image cache from the stored messages.
 * Storing comes first, so the picture pass also covers the messages that have just arrived.
 */
#include "app/me/screens/FeedbackReplies.h"

#include <memory>
#include <vector>

#include "app/foundation/replies/jsonParser.h"
#include "app/me/screens/FeedbackPictures.h"
#include "app/me/data/FeedbackDesk.h"
#include "app/me/data/FeedbackSqlite.h"
#include "app/widgets/ImageCategory.h"
#include "app/widgets/RemoteImageManager.h"

FeedbackReplies::Arrived FeedbackReplies::fetch(const std::string& address, const std::string& owner, bool registered) {
  jsonParser parser;
  parser.setRequestUrl(address);
  parser.setJsonType(jsonParser::kFeedbackMessages);
  const bool fetched = parser.parseFeedbackWithCookie(registered) == 0;
  // A failed fetch counts as no messages, and the picture pass below still runs.
  auto messages =
      fetched ? recordsOf<FeedbackInfo>(parser.infoArray()) : std::vector<std::shared_ptr<FeedbackInfo>>();
  FeedbackSqlite store;
  for (const auto& message : messages) {
    // The owner must be set before the insert, because the picture pass looks the messages up by
    // owner.
    message->owner = owner;
    store.insertMessages(*message);
  }
  // An empty reply leaves the stored last id as it was.
  if (!messages.empty()) {
    LastMessageStatus last;
    last.messageID = messages.back()->messageID;
    last.owner = owner;
    store.insertlastMessageID(last);
  }
  // The pictures the cache lacks: the full one and its small copy.
  bool pictureCame = false;
  if (auto stored = store.feedbackWithOwner(owner)) {
    for (const auto& message : *stored) {
      if (message->mediaType != FeedbackInfo::kMediaPicture || message->remoteImageUrl.empty() ||
          message->imageName.empty() || RemoteImageManager::imageFromCacheForKey(message->imageName))
        continue;
      // A picture that can't be fetched or decoded isn't cached, so a later call tries it again.
      const auto data = FeedbackDesk::pictureData(message->remoteImageUrl);
      if (!data) continue;
      auto picture = UIImage::imageWithData(*data);
      if (!picture) continue;
      RemoteImageManager::storeImage(picture, message->imageName);
      FeedbackPictures::storeSmallCopy(message->imageName, picture);
      pictureCame = true;
    }
  }
  return Arrived{!messages.empty(), pictureCame};
}
