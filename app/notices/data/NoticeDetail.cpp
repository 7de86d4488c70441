/*
 * Runs two independent requests for the notice on screen, one fetching its detail and one
 * reporting it read, and brings both answers back to the main queue. Either may finish first, so
 * `readConfirmed_` carries the reading from one to the other and `isRead` keeps the count from
 * rising twice. The object must be held by a shared_ptr, because an answer is dropped when the
 * weak pointer no longer locks.
 */
#include "app/notices/data/NoticeDetail.h"

#include <cmath>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"

void NoticeDetail::getNoticeDetailInfor() {
  const std::shared_ptr<NoticeInfo> notice = host_.notice();
  if (!notice || notice->noticeId.empty()) return;
  const std::weak_ptr<NoticeDetail> weak = weak_from_this();
  const std::string id = notice->noticeId;
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const double width = host_.imageWidth();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [id, viewer, width] { return NotificationAPI::getNoticeInfo(id, viewer, std::trunc(width)); },
      [weak](auto loaded) {
        auto part = weak.lock();
        if (!part) return;
        // A detail the service read before it counted this reading (the two requests
        // cross) still counts it.
        if (loaded && part->readConfirmed_ && loaded->sendSign == 0 && loaded->isRead == 0) {
          // A detail that comes with `countRead` 4 and `isRead` 0 reaches the page as 5 and 1.
          ++loaded->countRead;
          loaded->isRead = 1;
        }
        part->host_.loaded(loaded);
      });
}

void NoticeDetail::readNotice() {
  const std::shared_ptr<NoticeInfo> shown = host_.notice();
  if (!shown || shown->noticeId.empty()) return;
  const std::weak_ptr<NoticeDetail> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = shown->noticeId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, id]() -> bool { return NotificationAPI::readNotice(viewer, id); },
      [weak](bool read) {
        auto part = weak.lock();
        if (!part || !read) return;
        // Asked for again, since the page may hold another object than when the request left.
        const std::shared_ptr<NoticeInfo> notice = part->host_.notice();
        if (!notice) return;
        // Set even when the count below is skipped, so that a detail arriving later is still
        // corrected.
        part->readConfirmed_ = true;
        if (notice->sendSign == 0 && notice->isRead == 0) {
          ++notice->countRead;
          notice->isRead = 1;
          part->host_.reload();
        }
        // A reference into the host, so the 1 written here prevents a second broadcast. It is
        // tested apart from the block above because a detail that arrived already counted needs no
        // increment, yet the lists must still hear of the reading.
        int64_t& known = part->host_.isRead();
        if (notice->sendSign == 0 && known == 0) {
          known = 1;
          NSNotificationCenter::defaultCenter().postNotificationName(
              kReadNoticeNotification, nullptr, Json{{"noticeId", notice->noticeId}, {"countRead", notice->countRead}});
        }
      });
}
