#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/TopicPublishStyles.h"
#include "platform/core/Json.h"

class NewTopicReplyViewDelegate;
class TopicForwardSender;
class TopicInfo;

// What the host sets before a composer shows: the kind of publication, where it
// goes and, for an edit, the item as it was.
struct TopicPublication {
  int64_t topicStyle = 0;
  int64_t inputViewStyle = 1;  // 1: replies are typed in the reply box; 0: in the text area
  int64_t fromType = 1;        // 3 a hosted web page; 4 forward mode
  std::string groupId, groupBBSID, topicId;
  std::string topicUUID;       // fresh for each composer
  std::string replyId, replyUUId;
  int64_t replyLevel = 0;
  bool isReplyMainTopic = false;
  std::string flagInfo;
  std::string textTitle, textContent;
  Json arrImgData = Json::array();  // the item's uploaded pictures: {"imgUrl", "litimg"}
  int64_t cellIndex = 0;
  std::optional<Json> transmitedObject;  // a dictionary: the content is always publishable
  // Forward mode, set by the forwarding screens: the topic forwarded (when the item
  // is one), the kind of destinations (1 notebooks, 2 groups), the tag the outcome
  // is broadcast with (none below 0) and the request that sends it.
  std::shared_ptr<const TopicInfo> transmitedTopic;
  int64_t transmitDestinationType = 0;
  int64_t tag = -1;
  std::shared_ptr<TopicForwardSender> forwardSender;

  static constexpr int64_t kFromWebPage = 3;
  static constexpr int64_t kForwardMode = 4;
};

// What the pipeline asks of the composer's view. Main thread.
class TopicComposerView {
 public:
  virtual ~TopicComposerView() = default;
  virtual std::string composerTitle() const = 0;
  // The reply box's text in the reply styles with input style 1, else the text area's.
  virtual std::string composerContent() const = 0;
  virtual double composerWidth() const = 0;
  virtual void setComposerControlsEnabled(bool on) = 0;
  // The progress hint, then its final text, which fades after 3 s.
  virtual void showPublishHint(const std::string& text) = 0;
  virtual void finishPublishHint(const std::string& text) = 0;
  virtual void closeComposerAfter(double seconds) = 0;
  // A draft restored: non-empty texts replace the fields' (and hide their
  // placeholders); then the picture strip shows the publisher's lists again.
  virtual void setComposerTexts(const std::string& title, const std::string& content) = 0;
  virtual void composerImagesChanged() = 0;
};

// The publishing pipeline both composers share: whether there is anything to send,
// the one group request that fits the style (on a thread of its own), the pictures
// prepared, and the outcome told to the user, the host and the rest of the app.
// Made with create; main thread.
class TopicPublisher : public std::enable_shared_from_this<TopicPublisher> {
 public:
  static constexpr double kCloseAfterSuccess = 0.5;
  static constexpr double kCloseAfterNothing = 0.25;

  static std::shared_ptr<TopicPublisher> create(TopicPublication publication, const TopicPublishStyle& style,
                                                std::weak_ptr<TopicComposerView> view,
                                                std::weak_ptr<NewTopicReplyViewDelegate> delegate);
  TopicPublisher(TopicPublication publication, const TopicPublishStyle& style, std::weak_ptr<TopicComposerView> view,
                 std::weak_ptr<NewTopicReplyViewDelegate> delegate);

  TopicPublication& publication() { return publication_; }
  const TopicPublishStyle& style() const { return style_; }
  // New pictures (asset addresses, strip order) and the kept old ones.
  std::vector<std::string> arrSelectedAssetURL;
  std::vector<std::string> arrOldSelectedImgUrl;
  std::vector<std::string> arrOldSelectedLitUrl;
  bool isPublishing() const { return isPublishing_; }
  bool isPublishSucc() const { return isPublishSucc_; }
  void clearPublishSucc() { isPublishSucc_ = false; }

  // Whether the publish button is enabled.
  bool canDiscuss() const;
  // How many pictures, old and new, the composer may hold.
  int imageLimit() const { return style_.imageLimit(publication_.replyLevel); }
  void submitButtonPressed();
  // The text to send: "content" and "atToInfo" (always empty: mentions travel in the text).
  static Json realSubmitInfoWithContent(const std::string& content);
  // The widest picture the server returns for this composer, in pixels.
  int64_t imageWidth() const;
  // Whether the edit changed anything (pictures, title or content).
  bool editChanged(const std::string& title, const std::string& content) const;

 private:
  struct Texts {
    std::string title, content;
  };
  Texts trimmedTexts() const;
  // An edit that changes nothing (decided before any request).
  bool nothingToSend(const Texts& texts) const;
  void publishNewTopic(const Texts& texts);
  void publishByHost(const Texts& texts);
  // Forward mode: the share request, its outcome and the way back.
  void publishForward(const Texts& texts);
  void finishForward(const std::optional<Json>& answer);
  // The request step, off the main thread.
  struct Outcome {
    bool nothing = false;
    std::optional<Json> answer;
  };
  Outcome goDiscussPublish(const Texts& texts, std::vector<std::string> assets) const;
  Json successInfo(const Texts& texts, const Json& answer) const;
  // The full-screen composer's: no "jsonResult" and none of the reply keys.
  Json fullScreenSuccessInfo(const Texts& texts, const Json& data) const;
  void finish(const Texts& texts, const Outcome& outcome);
  void succPublish(const Json& info);
  void failedPublish(const std::optional<Json>& answer);
  void nothingPublish();
  std::optional<std::vector<std::string>> keptImages() const;
  bool imagesChanged() const;
  std::shared_ptr<TopicComposerView> view() const { return view_.lock(); }
  std::shared_ptr<NewTopicReplyViewDelegate> delegate() const { return delegate_.lock(); }

  TopicPublication publication_;
  const TopicPublishStyle& style_;
  std::weak_ptr<TopicComposerView> view_;
  std::weak_ptr<NewTopicReplyViewDelegate> delegate_;
  bool isPublishing_ = false;
  bool isPublishSucc_ = false;
};
