#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/composer/CreateTopicTopBar.h"
#include "app/group/screens/composer/TopicForwardCard.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/data/records/CreateTopicRequest.h"
#include "app/widgets/Screen.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITextView.h"

class ImageBarView;
class LinkedTextView;
class MessageCenterView;
class TopicComposerDrafts;
class TopicComposerPictures;
class ToolbarWithTitle;
class TransmitInfoView;
class UIButton;
class UILabel;
class UIScrollView;

// The full-screen composer that the group page, the topic page and the forwarding
// screens push: a title bar with back and "发表", and a scroll view with the title
// and content fields over the picture grid (or, in forward mode, the forwarded
// item's card, `TopicForwardCard`). It writes a new topic, edits a topic or a reply,
// or forwards an item; it has no delegate, announces what it published through the notifications
// of its publishing rows and leaves its navigation stack by itself. Publishing is
// TopicPublisher's, the pictures TopicComposerPictures'; only a new topic keeps a
// draft, per group. Made with create.
class CreateTopicViewController : public Screen<CreateTopicViewController>,
                                  public TopicComposerView,
                                  public UITextViewDelegate,
                                  public UIAlertViewDelegate,
                                  public UIGestureRecognizerDelegate {
 public:
  static constexpr const char* kScreen = CreateTopicRequest::kScreen;
  static constexpr const char* kNewTopicTitle = "写笔记";
  static constexpr const char* kNewNoteTitle = "新笔记";
  static constexpr const char* kEditTopicTitle = "编辑话题";
  static constexpr const char* kEditReplyTitle = "编辑回复";
  static constexpr const char* kPublishTitle = "发表";
  static constexpr const char* kTitlePlaceholder = "标题";
  static constexpr const char* kContentPlaceholder = "这一刻的想法...";
  static constexpr const char* kLeaveQuestion = "亲，您真的要放弃此次编辑吗？";

  static std::shared_ptr<CreateTopicViewController> create(const CreateTopicRequest& request);
  // Registers the screen with the screen makers.
  static void install();
  CreateTopicViewController();
  ~CreateTopicViewController() override;

  // The content field's least height: 200 on 4.7- and 5.5-inch phones, 110 on the
  // other 4-inch and later ones, 70 on 3.5-inch phones.
  static double defaultTextHeightForDevice();

  // What the opener set; once the view is loaded, the publisher's.
  TopicPublication& publication() { return publisher_ ? publisher_->publication() : publication_; }
  const TopicPublication& publication() const { return publisher_ ? publisher_->publication() : publication_; }
  TopicPublisher* publisher() const { return publisher_.get(); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- Actions ---
  void goback();
  void publishAction();
  // The "aid" the forward's broadcasts carry.
  std::string getTransmitSourceId() const;

  // --- Parts, for tests ---
  ToolbarWithTitle& topBar() const { return topBar_->bar(); }
  UIButton& backButton() const { return topBar_->backButton(); }
  UIButton& publishButton() const { return topBar_->publishButton(); }
  UIScrollView& contentView() const { return *scrollView_; }
  LinkedTextView& titleField() const { return *titleField_; }
  UILabel& titlePlaceholder() const { return *titlePlaceholder_; }
  LinkedTextView& contentField() const { return *contentField_; }
  UILabel& contentPlaceholder() const { return *contentPlaceholder_; }
  // The grid's taps, the sources and the viewer (the grid is there outside forward mode only).
  TopicComposerPictures& pictures() const { return *pictures_; }
  ImageBarView* imageGrid() const { return imageGrid_.get(); }
  // Forward mode only: the forwarded item's card.
  UIView* transmitContainer() const { return card_ ? card_->container() : nullptr; }
  TransmitInfoView* transmitInfoView() const { return card_ ? card_->infoView() : nullptr; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  UIAlertView* leaveAlert() const { return leaveAlert_.get(); }
  double keyboardHeight() const { return keyboardHeight_; }
  double defaultTextHeight() const { return defaultTextHeight_; }

  // TopicComposerView
  std::string composerTitle() const override;
  std::string composerContent() const override;
  double composerWidth() const override;
  void setComposerControlsEnabled(bool on) override { enableAllView(on); }
  void showPublishHint(const std::string& text) override;
  void finishPublishHint(const std::string& text) override;
  void closeComposerAfter(double seconds) override;
  void setComposerTexts(const std::string& title, const std::string& content) override;
  void composerImagesChanged() override { setSelectedImgBarView(); }

  // Parts' events.
  void textViewDidChange(UITextView& view) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

 private:
  bool forwardMode() const;
  bool keepsDrafts() const;
  void buildTopBar();
  void buildFields();
  void buildImageGrid();
  void buildTransmitCard();
  void resetFieldsByStyle();
  void setTitleAndContentInfo();
  void resetOldSelectUrls();
  void setSelectedImgBarView();
  void resetScrollViewSize();
  void keyboardWillChange(const NSNotification& note, bool showing);
  void refreshPublishButton();
  void enableAllView(bool on);
  void enableBackGesture(bool on);
  void resignAllResponder();
  void saveTopicInfoCacheInSqlite();
  void popSelf();

  TopicPublication publication_;
  std::string screenTitle_;
  bool isJumpBack_ = false;
  std::shared_ptr<TopicPublisher> publisher_;
  std::shared_ptr<TopicComposerDrafts> drafts_;
  std::shared_ptr<TopicComposerPictures> pictures_;
  double defaultTextHeight_;
  double defaultImageHeight_ = 0;
  double transInfoViewHeight_ = 88;
  double keyboardHeight_ = 0;
  bool firstStepIn_ = true;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;

  std::unique_ptr<CreateTopicTopBar> topBar_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<LinkedTextView> titleField_, contentField_;
  std::shared_ptr<UILabel> titlePlaceholder_, contentPlaceholder_;
  std::shared_ptr<UIView> separator_;
  std::shared_ptr<ImageBarView> imageGrid_;
  std::shared_ptr<UIImage> addTile_;
  std::unique_ptr<TopicForwardCard> card_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<UIAlertView> leaveAlert_;
};
