#pragma once

#include <functional>
#include <memory>
#include <string>

class MessageView;

// The hints of a screen through its hint layer (a MessageView over the screen's view), the same
// for every screen: each hint brings the layer in front of the screen's other views; a hint that
// stays catches touches until it is dismissed (a tap outside its box reaches the layer's
// delegate), a timed one lets them pass. Holds the layer weakly; without it nothing shows.
// Main thread.
class HintLayer {
 public:
  HintLayer() = default;
  explicit HintLayer(std::weak_ptr<MessageView> layer) : layer_(std::move(layer)) {}

  // Held until dismissed, in the middle or at the bottom.
  void show(const std::string& text) const;
  void showAtBottom(const std::string& text) const;
  // Two seconds, in the middle or near the bottom.
  void display(const std::string& text) const;
  void displayAtBottom(const std::string& text) const;
  void dismiss() const;
  void dismissWithoutAnimation() const;
  // The layer fades out over `seconds`, then `done` runs (at once without a layer).
  void fadeOut(double seconds, std::function<void()> done) const;

 private:
  // The layer in front, catching touches or not; nullptr when it is gone.
  std::shared_ptr<MessageView> inFront(bool catchesTouches) const;

  std::weak_ptr<MessageView> layer_;
};
