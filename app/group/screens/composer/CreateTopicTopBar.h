#pragma once

#include <functional>
#include <memory>
#include <string>

struct TopicPublication;
class ToolbarWithTitle;
class UIButton;
class UIView;

// The full-screen composer's title bar: its title, back, and "发表" (grey while
// disabled).
class CreateTopicTopBar {
 public:
  // "新笔记" for a forward into notebooks, else "写笔记"; an edit of a topic or a
  // reply says what the opener named it, or "编辑话题" / "编辑回复".
  static std::string titleFor(const TopicPublication& publication, const std::string& openerTitle);

  // Adds the bar across the top of `root`.
  CreateTopicTopBar(UIView& root, const std::string& title, std::function<void()> back, std::function<void()> publish);

  ToolbarWithTitle& bar() const { return *bar_; }
  UIButton& backButton() const { return *back_; }
  UIButton& publishButton() const { return *publish_; }

 private:
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_, publish_;
};
