#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class NoticeInfo;

// The notice itself on its page: its detail loaded afresh, and its reading by the
// receiver counted once by the service, in the notice shown, and told to the lists
// (kReadNoticeNotification with the id and the new count). A notice the user sent
// is never counted. Main thread; the requests run on a background queue.
class NoticeDetail : public std::enable_shared_from_this<NoticeDetail> {
 public:
  static constexpr const char* kReadNoticeNotification = "ReadNoticeNotification";

  struct Host {
    std::function<std::shared_ptr<NoticeInfo>()> notice;
    // Whether the opener knew the notice as read: set once this reading is told.
    std::function<int64_t&()> isRead;
    // The width the service scales the notice's pictures to.
    std::function<double()> imageWidth;
    // The detail came (nothing when the service had none).
    std::function<void(std::shared_ptr<NoticeInfo> loaded)> loaded;
    std::function<void()> reload;
  };
  explicit NoticeDetail(Host host) : host_(std::move(host)) {}

  void getNoticeDetailInfor();
  void readNotice();
  // The service has counted this reading of the notice.
  bool readConfirmed() const { return readConfirmed_; }

 private:
  Host host_;
  bool readConfirmed_ = false;
};
