#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/TopicImages.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/widgets/View.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIView.h"

class ImageBarView;
class ImageBarViewDelegate;
class LinkedTextView;
class MessageCenterView;
class TopicComposerDrafts;
class TopicComposerPictures;
class TransmitInfoView;
class UIButton;
class UILabel;
class UIImageView;
class UIViewController;

// The white panel of the slide-over composer, with the views it holds: the title
// row, the text area, the publish bar (the picture button with its count badge, the
// one-line reply box and "发布") and the picture panel (strip, album and camera
// buttons, counter and hint). The composer lays them out and answers them; the
// buttons call the host.
class NewTopicReplyPanel : public View<NewTopicReplyPanel> {
 public:
  struct Host {
    std::weak_ptr<UITextViewDelegate> fields;
    std::weak_ptr<ImageBarViewDelegate> strip;
    std::function<void()> imageButton, publish, album, camera;
  };

  NewTopicReplyPanel(CGRect frame, Host host) : View(frame), host_(std::move(host)) {}

  LinkedTextView& titleField() const { return *titleField_; }
  UILabel& titlePlaceholder() const { return *titlePlaceholder_; }
  UIView& separator() const { return *separator_; }
  LinkedTextView& textArea() const { return *textArea_; }
  UILabel& textPlaceholder() const { return *textPlaceholder_; }
  LinkedTextView& replyBox() const { return *replyBox_; }
  UILabel& replyPlaceholder() const { return *replyPlaceholder_; }
  UIView& publishBar() const { return *publishBar_; }
  UIButton& imageButton() const { return *imageButton_; }
  UILabel& countBadge() const { return *countBadge_; }
  UIButton& publishButton() const { return *publishButton_; }
  UIView& imagePanel() const { return *imagePanel_; }
  ImageBarView& imageStrip() const { return *imageStrip_; }
  UIButton& albumButton() const { return *albumButton_; }
  UIButton& cameraButton() const { return *cameraButton_; }
  UILabel& imageCounter() const { return *imageCounter_; }
  UILabel& imageHint() const { return *imageHint_; }
  // The strip's tile that adds pictures.
  const std::shared_ptr<UIImage>& addTile() const { return addTile_; }

 private:
  void didCreate() override;

  Host host_;
  std::shared_ptr<UIView> separator_, publishBar_, imagePanel_;
  std::shared_ptr<LinkedTextView> titleField_, textArea_, replyBox_;
  std::shared_ptr<UILabel> titlePlaceholder_, textPlaceholder_, replyPlaceholder_, countBadge_, imageCounter_,
      imageHint_;
  std::shared_ptr<UIButton> imageButton_, publishButton_, albumButton_, cameraButton_;
  std::shared_ptr<ImageBarView> imageStrip_;
  std::shared_ptr<UIImage> addTile_;
};

// The latest-photo suggestion over the slide-over composer: "您可能要发送的照片:" over
// the newest saved photo, offered once (user defaults "imageAssetUrl" and "didSent")
// while the composer takes pictures; a tap hands its address to the host and the
// suggestion goes for good. It stands in the composer's view.
class LatestPhotoOfferView : public View<LatestPhotoOfferView> {
 public:
  struct Host {
    // Whether the composer shows its pictures now.
    std::function<bool()> wanted;
    std::function<void(const std::string& address)> tapped;
  };

  LatestPhotoOfferView(CGRect frame, Host host) : View(frame), host_(std::move(host)) {}

  // The photo offered, if any, and its address.
  const UIImagePtr& latestPhoto() const { return latestPhoto_; }
  const std::string& imageUrl() const { return imageUrl_; }
  // Shown, in front, with a photo not sent yet while the host wants pictures.
  void updateLatestPhotoView();
  void latestPhotoTapped();

 private:
  void didCreate() override;
  void offerLatestPhoto(const TopicImages::LatestPhoto& photo);

  Host host_;
  std::shared_ptr<UIImageView> photoImageView_;
  UIImagePtr latestPhoto_;
  std::string imageUrl_;
};

// The composer that slides over a host screen: a dimmed view as large as the
// screen with a white panel at its bottom (title row, text area, publish bar and
// picture panel) that rides on the keyboard. It writes new topics, replies and
// sub-replies and edits topics and replies; the host makes one per use, sets the
// publication and its delegate, and shows it. Reply styles type into the one-line
// reply box of the publish bar (input style 1) or into the text area (0).
// Publishing is TopicPublisher's, drafts TopicComposerDrafts', the pictures
// TopicComposerPictures'. Made with create.
class NewTopicReplyView : public UIView,
                          public TopicComposerView,
                          public UITextViewDelegate,
                          public UIGestureRecognizerDelegate {
 public:
  static constexpr double kPanelHeight = 403;
  static constexpr double kTextAreaHeight = 116;
  static constexpr double kImagePanelHeight = 180;
  static constexpr double kReplyBoxMinHeight = 38;
  static constexpr double kReplyBoxMaxHeight = 95;
  static constexpr const char* kTitlePlaceholder = "标题";
  static constexpr const char* kTextPlaceholder = "这一刻的想法...";
  static constexpr const char* kPublishTitle = "发布";
  static constexpr const char* kImageHint = "还可以上传图片";
  static constexpr const char* kAlbumTitle = "照片";
  static constexpr const char* kCameraTitle = "拍照";
  static constexpr const char* kLatestPhotoText = "您可能要发送的照片:";
  // The user defaults of the latest-photo suggestion.
  static constexpr const char* kLatestPhotoURLKey = TopicImages::kLatestPhotoURLKey;
  static constexpr const char* kLatestPhotoSentKey = TopicImages::kLatestPhotoSentKey;

  // Over the controller's view; the album is presented by the controller.
  static std::shared_ptr<NewTopicReplyView> initWithParentViewController(const std::shared_ptr<UIViewController>& parent);
  // Over a plain view: the album, camera and preview go through the delegate.
  static std::shared_ptr<NewTopicReplyView> create(const std::shared_ptr<UIView>& parentView);
  explicit NewTopicReplyView(CGRect frame);
  ~NewTopicReplyView() override;

  // --- Set by the host before show ---
  TopicPublication& publication() { return publication_; }
  void setDelegate(std::weak_ptr<NewTopicReplyViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // 1: the panel comes up from below and goes back down; 0: it only fades.
  void setIsImageInputModel(bool on) { isImageInputModel_ = on; }
  void setTouchInBackgroundEnabled(bool on) { touchInBackgroundEnabled_ = on; }
  void setTextContentPlaceholder(std::string text) { textContentPlaceholder_ = std::move(text); }
  // 0: the latest-photo suggestion at the left edge; otherwise at the right.
  void setLastPhotoPosition(int64_t position);

  void show();
  void close();
  // Rebuilds the picture strip with these new pictures (asset addresses).
  void setSelectedImgBarView(const std::vector<std::string>& assetURLs);
  void changeSubmitEnabled(bool on);
  void resetRedFlagCount(int64_t count);
  void enableAllView(bool on);

  // --- Parts, for hosts and tests ---
  TopicPublisher* publisher() const { return publisher_.get(); }
  // The strip's taps, the album, the camera and the viewer.
  TopicComposerPictures& pictures() const { return *pictures_; }
  NewTopicReplyPanel& panel() const { return *panel_; }
  UIButton& backgroundButton() const { return *backgroundButton_; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  double keyboardHeight() const { return keyboardHeight_; }
  LatestPhotoOfferView& photoOffer() const { return *photoOffer_; }
  // Forward mode: the forwarded item's card in its panel, in the picture panel's place.
  UIView& transmitPanel() const { return *transmitPanel_; }
  TransmitInfoView& transmitInfoView() const { return *transmitInfoView_; }

  void layoutSubviews() override;
  void didMoveToWindow() override;

  // TopicComposerView
  std::string composerTitle() const override;
  std::string composerContent() const override;
  double composerWidth() const override;
  void setComposerControlsEnabled(bool on) override { enableAllView(on); }
  void showPublishHint(const std::string& text) override;
  void finishPublishHint(const std::string& text) override;
  void closeComposerAfter(double seconds) override;
  void setComposerTexts(const std::string& title, const std::string& content) override;
  void composerImagesChanged() override;

  // Parts' events.
  void textViewDidChange(UITextView& view) override;
  // The keyboard goes away, then the camera opens (once allowed).
  void cameraButtonPressed();
  // The panel's tap, which puts the keyboard away, leaves buttons and fields alone.
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

 private:
  void setup();
  UIView* hostView() const;
  void presentController(const std::shared_ptr<UIViewController>& controller);
  void dismissController();
  void pushController(const std::shared_ptr<UIViewController>& controller);
  void enableBackGesture(bool on);
  bool replyStyle() const;
  bool compactReply() const { return replyStyle() && publication_.inputViewStyle == 1; }
  LinkedTextView& contentView() const;
  void resetContentInfo();
  void setFirstResponder();
  void resetContentView();
  void createTransmitInfoView();
  // Fills the card from the forwarded object, and once the texts a forwarded topic quotes.
  void resetTransmitViewData();
  void applyMentionLinks(LinkedTextView& view);
  void updatePlaceholders();
  void refreshSubmitEnabled();
  void keyboardWillChange(const NSNotification& note, bool showing);
  void hideKeyboard();
  void publishPressed();
  void backgroundPressed();

  TopicPublication publication_;
  std::weak_ptr<NewTopicReplyViewDelegate> delegate_;
  std::weak_ptr<UIViewController> parent_;
  std::weak_ptr<UIView> parentView_;
  int64_t presentStyle_ = 1;
  bool isImageInputModel_ = false;
  bool touchInBackgroundEnabled_ = true;
  std::string textContentPlaceholder_;
  bool shownOnce_ = false;
  double keyboardHeight_ = 0;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;

  std::shared_ptr<TopicPublisher> publisher_;
  std::shared_ptr<TopicComposerDrafts> drafts_;
  std::shared_ptr<TopicComposerPictures> pictures_;

  std::shared_ptr<UIButton> backgroundButton_;
  std::shared_ptr<NewTopicReplyPanel> panel_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<LatestPhotoOfferView> photoOffer_;
  std::shared_ptr<UIView> transmitPanel_;
  std::shared_ptr<TransmitInfoView> transmitInfoView_;
  bool transmitTextsFilled_ = false;
  int64_t lastPhotoPosition_ = 0;
};
