#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/me/screens/BubbleMessageCell.h"
#include "app/me/screens/BubbleMessagesViewController.h"
#include "app/me/screens/FeedbackImageViewController.h"
#include "app/me/data/records/FeedbackInfo.h"
#include "platform/core/Json.h"
#include "platform/system/UIImagePickerController.h"

class FeedbackSqlite;
class ToolbarWithNetwork;
class UIImagePickerController;

// The feedback conversation with the service's desk: texts and pictures sent as
// bubbles and uploaded at once (a spinner while on the way, the failure mark after
// a failure, a tap on a failed bubble sends it again), the desk's replies fetched
// when the screen appears and after each send, all kept per user in
// "feedback.sqlite3". Its own delegate and data source.
class UserFeedbackViewController : public BubbleMessagesViewController,
                                   public BubbleMessagesViewDelegate,
                                   public BubbleMessagesViewDataSource,
                                   public UIImagePickerControllerDelegate,
                                   public FeedbackImageViewControllerDelegate {
 public:
  static constexpr const char* kScreenName = "UserFeedbackViewController";
  static constexpr const char* kTitle = "软件使用反馈";
  static constexpr const char* kWelcomeText = "将您的建议反馈给我们，我们会为您不断改进。";
  static constexpr const char* kUserFeedbackReaded = "UserFeedbackReaded";
  static constexpr const char* kReceiptStatusKey = "feedbackReceiptStatus";
  static constexpr const char* kRepliesPath =
      "apis/feedback/getFeeds?ssid=%@&uid=%@&dataType=%@&type=%@&id=%@&productId=%@";
  static constexpr const char* kMarkPath = "apis/feedback/mark?id=%@&productId=%@";
  static constexpr const char* kUploadPath = "apis/feedback/upFeedback?productId=%@";

  UserFeedbackViewController();
  ~UserFeedbackViewController() override;

  // The prepared first message: "feedbackContent", "feedbackType", "feedbackInfo".
  void setMessageToFeedback(const Json& message) { messageToFeedback_ = message; }
  const Json& messageToFeedback() const { return messageToFeedback_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void QuitFeedback();

  // The feedback host with its scheme; the owner of the messages (uid, else the name).
  static std::string feedbackHost();
  static std::string messageOwner();
  // The reply request's address for a guest's session id and the owner's last id.
  static std::string repliesAddress(const std::string& sessionId, const std::string& lastId);

  void sendMessage(const std::string& text, int64_t mediaType);
  void resendMessage(const std::shared_ptr<FeedbackInfo>& message);
  // Fetches the desk's replies on a worker (FeedbackReplies), shows them; then the read mark.
  void recieveMessages();

  // The base's protocols.
  void sendPressed(UIButton& sender, const std::string& text) override;
  bool cameraPressed(UIButton& sender) override;
  void cellSelected(const NSIndexPath& path) override;
  int messageTypeForRowAtIndexPath(const NSIndexPath& path) override;
  int messageStyleForRowAtIndexPath(const NSIndexPath&) override { return BubbleViewStyleSquare; }
  int messageMediaTypeForRowAtIndexPath(const NSIndexPath& path) override;
  int timestampPolicy() override { return BubbleMessagesViewDelegate::kTimestampCustom; }
  int avatarPolicy() override { return BubbleMessagesViewDelegate::kAvatarBoth; }
  int avatarStyle() override { return BubbleMessageCell::kAvatarCircle; }
  std::optional<bool> hasTimestampForRowAtIndexPath(const NSIndexPath& path) override { return path.row != 0; }
  std::optional<int> inputBarStyle() override { return BubbleMessageInputView::kStyleFlat; }
  std::string textForRowAtIndexPath(const NSIndexPath& path) override;
  std::optional<int64_t> timestampForRowAtIndexPath(const NSIndexPath& path) override;
  UIImagePtr avatarImageForIncomingMessage() override;
  UIImagePtr avatarImageForOutgoingMessage() override;
  UIImagePtr dataForRowAtIndexPath(const NSIndexPath& path) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(messageArray_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

  // The picker and the preview.
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
  void FeedbackImageViewControllerSubmitImage(const UIImagePtr& picture) override;

  const std::vector<std::shared_ptr<FeedbackInfo>>& messageArray() const { return messageArray_; }
  ToolbarWithNetwork& toolbar() const { return *toolbar_; }
  const std::string& sessionId() const { return sessionId_; }
  bool isReceiving() const { return receiving_; }
  const UIImagePtr& willSendImage() const { return willSendImage_; }

 private:
  static constexpr int BubbleViewStyleSquare = 1;

  std::shared_ptr<UserFeedbackViewController> self();
  void initSqlite();
  void initMessageArray();
  void ajustInputToolbarViewFrame();
  void uploadMessage(const std::shared_ptr<FeedbackInfo>& message);
  void uploadFinished(const std::shared_ptr<FeedbackInfo>& message, const std::optional<Json>& reply);
  void sendReceipt(bool messagesCame);
  void repliesArrived(bool messagesCame);
  BubbleMessageCell* cellOf(const FeedbackInfo& message);
  std::optional<size_t> messageIndex(const FeedbackInfo& message) const;

  std::vector<std::shared_ptr<FeedbackInfo>> messageArray_;
  Json messageToFeedback_;
  std::string sessionId_;
  std::shared_ptr<ToolbarWithNetwork> toolbar_;
  std::shared_ptr<FeedbackImageViewController> preview_;
  std::weak_ptr<UIImagePickerController> picker_;
  UIImagePtr willSendImage_;
  bool receiving_ = false;
  bool receiveAgain_ = false;
  bool openKeyboard_ = false;
};
