#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIView.h"

class UIButton;
class UIMyTableView;
class UIViewController;

// The fixed views of the older teacher home's discussion list: the "讨论" bar with
// its publish and group buttons as the topics' section header and again floating
// at the list's top, the prompt of an empty discussion, the end line under the last
// page and the button back to the top. The bars' buttons open the topic composer
// and the group's page; they stay off until the group (or its first page) is in.
class TeacherDiscussionBars {
 public:
  static constexpr const char* kEmptyText = "还没有话题哦，快去发表一个吧！";
  static constexpr const char* kEndText = "已经到底了，发布个新话题吧！";
  static constexpr const char* kGroupInfoPage = "GroupInfoViewController";
  // View tags.
  static constexpr long kSectionPublishTag = 2016011901;
  static constexpr long kSectionGroupTag = 2016011902;
  static constexpr long kFloatingPublishTag = 2016011904;
  static constexpr long kFloatingGroupTag = 2016011905;

  struct Host {
    std::function<std::string()> bbsid;
    // The discussion's group id (none until the group is loaded).
    std::function<std::optional<std::string>()> groupId;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
    std::function<void()> scrollToTop;
  };

  explicit TeacherDiscussionBars(Host host);

  // Makes the views for a list of `width`; the floating bar and the top button go on `table`.
  void build(CGFloat width, UIMyTableView& table);
  void setGroupButtonsEnabled(bool on);
  void setPublishButtonsEnabled(bool on);
  void toggleCreateTopicView();
  void toggleGroupInfoView();

  UIView& promptView() const { return *promptView_; }
  UIView& footerView() const { return *footerView_; }
  UIView& sectionHeaderView() const { return *sectionHeaderView_; }
  UIView& topHeaderView() const { return *topHeaderView_; }
  UIButton& topButton() const { return *topButton_; }
  // The same views, to hand to the table.
  const std::shared_ptr<UIView>& promptViewHandle() const { return promptView_; }
  const std::shared_ptr<UIView>& footerViewHandle() const { return footerView_; }
  const std::shared_ptr<UIView>& sectionHeaderViewHandle() const { return sectionHeaderView_; }

 private:
  std::shared_ptr<UIView> makeDiscussionBar(CGFloat width, long groupTag, long publishTag);
  void createPromptView(CGFloat width);
  void createTopButton(UIMyTableView& table);
  void createFooterView(CGFloat width);

  Host host_;
  std::shared_ptr<UIView> sectionHeaderView_;
  std::shared_ptr<UIView> topHeaderView_;
  std::shared_ptr<UIView> promptView_;
  std::shared_ptr<UIView> footerView_;
  std::shared_ptr<UIButton> topButton_;
};
