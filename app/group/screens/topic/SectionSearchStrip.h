#pragma once

#include <functional>
#include <memory>

class GroupInfo;
class QMDiscoverySearchBar;
class SearchTopicsView;
class SectionTopicRows;
class TopicSearchLayer;
class UIButton;
class UIMyTableView;
class UIView;
class UIViewController;

// The search strip at the head of a group's topics, shown once the page lists any,
// and the topic search it lays over the page (scoped to the group), whose rows
// open what the page's rows open. The page owns it.
class SectionSearchStrip : public std::enable_shared_from_this<SectionSearchStrip> {
 public:
  static constexpr const char* kSearchPlaceholder = "搜索";

  struct Host {
    std::weak_ptr<UIViewController> screen;
    std::weak_ptr<UIMyTableView> table;
    std::weak_ptr<SectionTopicRows> rows;
    std::function<std::shared_ptr<GroupInfo>()> group;
  };

  explicit SectionSearchStrip(Host host) : host_(std::move(host)) {}

  // The strip, hidden, as the table's header.
  void build();
  // The header again, shown when the page lists a topic.
  void attach(bool listed);
  void showSectionSearchView();

  UIView& searchStrip() const { return *searchStrip_; }
  UIButton& searchButton() const { return *searchButton_; }
  SearchTopicsView* searchView() const;

 private:
  Host host_;
  std::shared_ptr<UIView> searchStrip_;
  std::shared_ptr<QMDiscoverySearchBar> stripBar_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<TopicSearchLayer> search_;
};
