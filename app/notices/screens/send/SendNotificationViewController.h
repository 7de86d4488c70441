#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/notices/screens/send/NoticeComposerScreen.h"

class TransmitInfoView;

// "发通知": a notice's receivers, title and text, and up to 9 photos or one
// forwarded item. Receivers come from the source chooser and the pickers, which
// answer by broadcast; the send runs on a thread of its own through the notices
// client, asks for the permission password when the service wants it, posts the
// new notice as a card into the chats of the receiving classes, and closes. An
// unsent notice stays in the device's notice cache. Made through the screen
// makers (`NoticeComposerRequest`).
class SendNotificationViewController : public NoticeComposerScreen {
 public:
  static constexpr const char* kScreen = NoticeComposerRequest::kScreen;
  static constexpr const char* kTitle = "发通知";

  static std::shared_ptr<SendNotificationViewController> create(const NoticeComposerRequest& request);
  // Registers the composer and its picker by name.
  static void install();

  // --- Entry properties (before the view loads), besides the shared ones ---
  std::string chatId;
  std::vector<std::string> uids;
  std::string toolbarTitle;
  std::weak_ptr<SendNotificationViewControllerDelegate> delegate;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void toAddMember() override;

  TransmitInfoView* transmitInfoView() const { return transmitInfoView_.get(); }

 protected:
  std::string screenTitle() const override { return toolbarTitle.empty() ? kTitle : toolbarTitle; }
  bool hasReceiverRow() const override { return chatId.empty(); }
  bool keepsNoticeCache() const override { return chatId.empty(); }
  void buildBody() override;
  void resetScrollViewSize() override;
  void fillSendRequest(NotificationAPI::SendRequest& request) const override;
  void didPublish(const SendOutcome& outcome) override;

 private:
  std::shared_ptr<TransmitInfoView> transmitInfoView_;
};
