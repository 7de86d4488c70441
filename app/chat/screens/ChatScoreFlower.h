#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class ChatCourse;
class NewPetalModel;
class NewPetalResult;
class NewPetalView;
class UIViewController;

// A student's score flower on a course chat's top bar: hidden until the scores of
// the student in the chat's class come in, it opens the score pop-up over the
// screen, whose explanation opens its page and whose change of a score asks
// again and says the service's answer. The screen says its course, the student and
// how it speaks through `Host`; nothing is answered once the part or the screen is gone.
class ChatScoreFlower : public std::enable_shared_from_this<ChatScoreFlower> {
 public:
  using Scores = std::vector<std::shared_ptr<NewPetalModel>>;
  static constexpr CGFloat kSide = 31;

  struct Host {
    std::function<std::shared_ptr<ChatCourse>()> course;
    // The student whose scores are asked for.
    std::function<std::string()> uid;
    std::function<void(const std::string& text)> say;
  };
  static std::shared_ptr<ChatScoreFlower> create(UIViewController& screen, Host host);

  // The hidden flower on `topBar`, once: `rightInset` from the screen's right edge, 10
  // points below the bar's middle.
  void setupNewPetalView(UIView& topBar, CGFloat rightInset);
  // Asks for the student's scores: they fill the flower, which shows once there are
  // some, and an open pop-up.
  void setupNewPetalData(const std::shared_ptr<NewPetalResult>& popup = nullptr);
  NewPetalView* PetalView() const { return petalView_.get(); }
  // Takes the flower off its bar (the user became the chat's owner).
  void removePetalView();

  struct Passkey {};
  ChatScoreFlower(Passkey, std::weak_ptr<UIViewController> screen, Host host)
      : screen_(std::move(screen)), host_(std::move(host)) {}

 private:
  void showScorePopup(const Scores& scores);

  std::weak_ptr<UIViewController> screen_;
  Host host_;
  std::shared_ptr<NewPetalView> petalView_;
};
