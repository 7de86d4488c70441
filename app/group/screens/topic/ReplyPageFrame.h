#pragma once

#include <memory>
#include <string>

class MessageView;
class NewTopicReplyBar;
class NewTopicReplyBarDelegate;
class UIActivityIndicatorView;
class UILabel;
class UIMyTableView;
class UIView;

// The parts a note's and a notice's reply pages lay out alike: the reply bar at the
// bottom, the hint view and the waiting overlay over the list, and the list's footer
// that says whether more replies follow. Main thread.
struct ReplyPageFrame {
  std::shared_ptr<NewTopicReplyBar> replyBar;
  std::shared_ptr<MessageView> messageView;
  std::shared_ptr<UIView> indicatorView;
  std::shared_ptr<UIActivityIndicatorView> indicator;
  std::shared_ptr<UIView> footer;
  std::shared_ptr<UILabel> footerLabel;

  // Adds to `root`, in this order: the reply bar (`barWidth` wide, disabled, with
  // its placeholder), then the hint view and the hidden overlay over all under `top`.
  void build(UIView& root, double top, double barWidth, std::weak_ptr<NewTopicReplyBarDelegate> delegate,
             const std::string& placeholder);
  // The overlay over everything, spinning; and away again.
  void showIndicator(UIView& root);
  void hideIndicator();
  // The list's footer with its label (text `fontSize` points), made once.
  void makeFooter(UIMyTableView& table, double fontSize, bool flexibleWidth);
};
