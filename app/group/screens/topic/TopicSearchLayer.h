#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/group/screens/topic/SearchTopicsView.h"

class ReplyInfo;
class TopicInfo;
class UIView;

// The topic search laid over a list screen (a group's page, a user's topics): made
// once and kept; each time laid over the screen in the scope the screen sets, as
// `SearchLaying` lays searches, its field sliding in. Closing slides the field back
// and takes the search away (kept for the next time). What the search's rows ask for
// goes to the screen's `Host`; a callback left empty does nothing.
class TopicSearchLayer : public SearchTopicsViewDelegate, public std::enable_shared_from_this<TopicSearchLayer> {
 public:
  struct Host {
    // A row (`isReply` false) or its reply button.
    std::function<void(const std::shared_ptr<TopicInfo>&, bool isReply)> openTopic;
    std::function<void(const std::shared_ptr<TopicInfo>&)> openBottomBar;
    std::function<void(const std::shared_ptr<TopicInfo>&)> openAuthor;
    std::function<void(const std::shared_ptr<ReplyInfo>&)> openReplyAuthor;
    std::function<void(int32_t index, const Json& images)> openImages;
    std::function<void(const std::shared_ptr<TopicInfo>&)> openPetal;
    // The search praised (1) or withdrew a praise (0) of its own copy of the topic.
    std::function<void(const std::shared_ptr<TopicInfo>&, int64_t action)> praised;
  };

  explicit TopicSearchLayer(Host host) : host_(std::move(host)) {}

  // Lays the search over `screen` (made at the screen's size the first time), with
  // `scope` setting its scope; `list` stops taking touches until it closes.
  void show(UIView& screen, const std::shared_ptr<UIView>& list, const std::function<void(SearchTopicsView&)>& scope);
  SearchTopicsView* view() const { return view_.get(); }

  void dismissSearchTopicsWithSearchWords() override;
  void didSelectRowInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) override;
  void didTapReplyButtonInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) override;
  void didTapHeadImageInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) override;
  void didTapImageInSearchTopicsViewWithIndex(int32_t index, const Json& images) override;
  void didTapBottomBarInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) override;
  void didTapBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply) override;
  void inSearchTopicsViewDidClick(const std::shared_ptr<TopicInfo>& topic) override;
  void didTapPraiseSuccessInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic, int64_t action) override;

 private:
  Host host_;
  std::shared_ptr<SearchTopicsView> view_;
  std::weak_ptr<UIView> list_;
};
