#pragma once

#include <cstdint>
#include <memory>

class UIButton;
class UILabel;
class UIView;
class WebAppViewController;

// The praise and forward controls on a topic page's reply bar: the praise button
// with its count and the forward button, all built hidden. A praise (or its
// withdrawal) goes to the service for the bar's topic, one at a time; on success the
// topic's mark, count and praisers follow and the controls show them, a refusal
// shows the service's text at the bottom of the host. Forwarding opens the transmit
// centre with the topic and its default attachment. Main thread.
class WebAppPraiseControls : public std::enable_shared_from_this<WebAppPraiseControls> {
 public:
  static constexpr const char* kPraisedImage = "group_parised_down.png";
  static constexpr const char* kPraiseImage = "group_parised.png";
  static constexpr const char* kTransmitImage = "group_info_transmit.png";
  static constexpr const char* kTransmitScreen = "TransmitCenterViewController";

  struct Passkey {};
  static std::shared_ptr<WebAppPraiseControls> create(const std::shared_ptr<WebAppViewController>& host);
  WebAppPraiseControls(Passkey, std::weak_ptr<WebAppViewController> host);

  // The hidden controls at the right end of the bar.
  void addBarControls(UIView& bar);

  void triggerPariseEvent();
  // 1 praises the bar's topic, 0 withdraws the praise.
  void praiseTopic(int64_t action);
  void setTopicPraiseState(bool praised);
  void setTopicPraiseCount(int64_t count);
  void transmitAction();

  UIButton* praiseButton() const { return praiseButton_.get(); }
  UILabel* praiseCountLabel() const { return praiseCountLabel_.get(); }
  UIButton* transmitButton() const { return transmitButton_.get(); }
  bool isPraising() const { return isPraising_; }

 private:
  std::weak_ptr<WebAppViewController> host_;
  std::shared_ptr<UIButton> praiseButton_;
  std::shared_ptr<UILabel> praiseCountLabel_;
  std::shared_ptr<UIButton> transmitButton_;
  bool isPraising_ = false;
};
