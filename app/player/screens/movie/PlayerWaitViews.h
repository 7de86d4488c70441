#pragma once

#include <functional>
#include <memory>

class UIActivityIndicatorView;
class UIView;

// What the movie player shows while it waits: the loading view ("正在加载..."), shown
// until the first episode plays; the buffering spinner in the middle, turning while
// the picture stalls or seeks unless the loading view shows; and the play overlay
// over the paused picture, whose tap plays on.
class PlayerWaitViews {
 public:
  // The three over `view`, the overlay's tap running `playTapped`.
  PlayerWaitViews(UIView& view, std::function<void()> playTapped);

  void showLoading(bool shown);
  // The picture stalls: the spinner turns, unless the loading view shows.
  void bufferUnlessLoading();
  void setBuffering(bool shown);

  const std::shared_ptr<UIView>& loadingView() const { return loadingView_; }
  UIActivityIndicatorView& bufferingSpinner() const { return *bufferingSpinner_; }
  const std::shared_ptr<UIView>& playOverlay() const { return playOverlay_; }

 private:
  std::shared_ptr<UIView> loadingView_;
  std::shared_ptr<UIActivityIndicatorView> bufferingSpinner_;
  std::shared_ptr<UIView> playOverlay_;
};
