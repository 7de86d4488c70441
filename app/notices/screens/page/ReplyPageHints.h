#pragma once

#include <memory>
#include <string>
#include <vector>

class MessageView;
class UIView;

// The hints of the note and notice pages, shown in the page frame's hint view: at
// the bottom while something runs, at the centre, or at the bottom for a moment;
// the last text and every text shown are kept for the page's owners and tests.
// A page whose hint view lies under later views has it brought to the front of
// `raiseIn` first (the page's own view, which outlives the part). Main thread.
class ReplyPageHints {
 public:
  ReplyPageHints(std::shared_ptr<MessageView> view, UIView* raiseIn);

  void showHint(const std::string& text);
  void showHintAtCenter(const std::string& text);
  void displayHintAtBottom(const std::string& text);
  // The hint goes away; the last text with it.
  void dismissHint();

  const std::string& lastHint() const { return lastHint_; }
  // Every text the hints showed, in order.
  const std::vector<std::string>& hints() const { return hints_; }

 private:
  MessageView& shown(const std::string& text);

  std::shared_ptr<MessageView> view_;
  UIView* raiseIn_;
  std::string lastHint_;
  std::vector<std::string> hints_;
};
