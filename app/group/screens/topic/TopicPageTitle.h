#pragma once

#include <functional>
#include <memory>
#include <string>

class ToolbarWithTitle;
class UIButton;
class UIView;

// A topic page's title bar: the back button, the forward button and the title:
// the group's name, "<name>的话题" with the author's name in blue opening the
// author's page, the opener's own title, or, from a shared-note feed, the share
// icon with the group's name in blue opening the group.
class TopicPageTitle {
 public:
  // What the title shows, from the page's opening values.
  struct Texts {
    std::string groupName;      // the group's record's name
    std::string sharedGroup;    // the group's name of a shared-note feed
    std::string userName;       // the author's name of an author's list
    std::string toolbarTitle;   // the opener's own title
    bool fromSharedFeed = false;
  };
  struct Host {
    std::function<void()> back, forward, openGroup, openAuthor;
  };

  explicit TopicPageTitle(Host host) : host_(std::move(host)) {}

  // The title the bar shows for `texts`.
  static std::string computedTitle(const Texts& texts);
  // Adds the bar to the top of `root`.
  void build(UIView& root, const Texts& texts);

  ToolbarWithTitle& titleBar() const { return *bar_; }
  // The group's name in the title bar (opened from a shared-note feed); nullptr otherwise.
  UIButton* groupNameButton() const { return groupNameButton_.get(); }

 private:
  void addGroupNameTitle(const std::string& name);
  void styleUserNameInTitle(const std::string& name);

  Host host_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> groupNameButton_;
};
