#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/composer/NewTopicReplyViewDelegate.h"
#include "app/webapp/screens/WebAppPageBar.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"

class NewTopicReplyView;
class TopicInfo;
class ToolbarWithTitle;
class UIButton;
class UITextField;
class UIView;
class WebAppPraiseControls;
class WebAppReplyPanel;
class WebAppViewController;
struct NSNotification;

// The native reply bar of a topic page in the web-app host and the reply composer
// it opens. "CLIENT_SHOW_TOPIC_REPLY_BAR" shows the bar for a topic of a group,
// "CLIENT_TRIGGER_REPLY_INPUT" opens the composer for the topic or for one of its
// replies; a published reply reaches the page as "CLIENT_TRIGGER_REPLY_INPUT" (or a
// topic as "CLIENT_WRITE_TOPIC") with the server's text or a failure object. The
// deletion of a topic on the native topic page and the outcome of a forward the
// page started are relayed to the page once it has stopped loading. While the host
// is on screen the keyboard is followed: with the bar shown by the inline panel,
// with it hidden by the page's own fields when the page's "isSpecial()" answers
// "true" (the web view is shortened above the keyboard). The host owns one as its
// page bar (install() sets the host's maker); main thread.
class WebAppReplyBar : public WebAppPageBar,
                       public NewTopicReplyViewDelegate,
                       public std::enable_shared_from_this<WebAppReplyBar> {
 public:
  static constexpr double kBarHeight = 44;
  static constexpr double kRelayRetrySeconds = 0.2;
  static constexpr const char* kBarImageName = "bottom_toolbar_bg.png";
  static constexpr const char* kReplyFormat = "回复%@";
  static constexpr const char* kReplyToFormat = "回复 %@";
  static constexpr const char* kTopicWord = "话题";
  static constexpr const char* kMainTopicWord = "主帖";
  static constexpr const char* kReplyFailedText = "回复失败！";
  static constexpr const char* kTopicFailedText = "发表话题失败！";

  struct Passkey {};
  static std::shared_ptr<WebAppReplyBar> create(const std::shared_ptr<WebAppViewController>& host);
  WebAppReplyBar(Passkey, std::weak_ptr<WebAppViewController> host);
  ~WebAppReplyBar() override;

  // Sets the commands above and the host's page bar maker (once).
  static void install();
  // The host's bar (install() first).
  static WebAppReplyBar& of(WebAppViewController& host);

  // Builds the hidden bar along the bottom of the host's view.
  void createBottomBar() override;
  void hideBottomBar() override;
  void showReplyInputViewWithUserInfor(const Json& userInfo);
  void triggerReplyInputViewWithUserInfor(const Json& userInfo);
  void publicationBtnAction();
  // "CLIENT_WRITE_TOPIC": the new-topic composer for a group, over the host.
  void showTopicWriteWithUserInfo(const Json& userInfo);
  void toggleNormalReplyViewWithContentPlaceholder(const std::string& placeholder, bool imageFirst);

  // The page's "jsonResult": the server's text, else the failure object for the style.
  static std::string jsonResultText(const std::optional<Json>& info, int64_t style);

  // The keyboard, from the host's will-appear to its will-disappear.
  void addKeyBoardHeightObserver() override;
  void removeKeyBoardHeightObserver() override;
  void keyboardWillShow(const NSNotification& note);
  void keyboardWillHide(const NSNotification& note);
  // The web view above the keyboard of a page field, when the page asks for it.
  void changeContentViewPosition(const NSNotification& note, bool isShow);

  // Relays to the page (observers of the host).
  void refreshWebViewWhenTopicChange(const NSNotification& note);
  void refreshWebViewWhenTransmitDone(const NSNotification& note);

  // NewTopicReplyViewDelegate
  void didPublishedInNewTopicReplyView(bool success, const std::optional<Json>& info, int64_t style) override;
  void didSaveInfoCacheInNewTopicReplyView(const std::string& text) override;

  // --- state, read by the tests and the inline panel ---
  ToolbarWithTitle* bottomInputbar() const { return bottomInputbar_.get(); }
  UITextField* topicReplyField() const { return topicReplyField_.get(); }
  // The hidden entry of the inline panel.
  UITextField* defaultTextField() const { return defaultTextField_.get(); }
  // The inline panel and the praise and forward controls (built with the bar).
  WebAppReplyPanel* panel() const { return panel_.get(); }
  WebAppPraiseControls* praise() const { return praise_.get(); }
  UIButton* topicReplyButton() const { return topicReplyButton_.get(); }
  const std::shared_ptr<TopicInfo>& topicInfor() const { return topicInfor_; }
  int64_t imageWidth() const { return imageWidth_; }
  int64_t replyLevel() const { return replyLevel_; }
  void setReplyLevel(int64_t level) { replyLevel_ = level; }
  const std::string& lastPlaceholder() const { return lastPlaceholder_; }
  bool lastImageFirst() const { return lastImageFirst_; }
  const std::shared_ptr<NewTopicReplyView>& composer() const { return composer_; }

 private:
  // The topic of a payload's "topicInfo" (a dictionary or its JSON text).
  static std::shared_ptr<TopicInfo> topicOf(const Json& userInfo);
  void relay(const std::string& event, const Json& info);
  void resizeWebViewAboveBar();

  std::weak_ptr<WebAppViewController> host_;
  std::shared_ptr<ToolbarWithTitle> bottomInputbar_;
  std::shared_ptr<UITextField> topicReplyField_;
  std::shared_ptr<UITextField> defaultTextField_;
  std::shared_ptr<WebAppReplyPanel> panel_;
  std::shared_ptr<WebAppPraiseControls> praise_;
  std::shared_ptr<UIButton> topicReplyButton_;
  std::shared_ptr<TopicInfo> topicInfor_;
  std::shared_ptr<NewTopicReplyView> composer_;
  int64_t imageWidth_ = 0;
  int64_t replyLevel_ = 0;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
  std::string lastPlaceholder_;
  bool lastImageFirst_ = false;
};
