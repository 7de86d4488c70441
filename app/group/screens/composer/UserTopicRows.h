#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/topic/SectionTopicCell.h"
#include "platform/core/Json.h"
#include "platform/ui/NSIndexPath.h"

class ReplyInfo;
class SearchTopicsView;
class TopicInfo;
class TopicSearchLayer;
class UIView;
class UIViewController;
class User_Infor;

// What the rows of a person's topic list do (and the topic search over it, whose
// rows do the same): open the topic, its group from the bottom bar, the person's
// page or a replier's, its pictures, its petals; praise it, one request per topic
// at a time. The list owns it and hears from it through the host.
class UserTopicRows : public SectionTopicCellDelegate, public std::enable_shared_from_this<UserTopicRows> {
 public:
  static constexpr const char* kPersonScreen = "UserInforViewController";

  struct Host {
    // The list the pages are pushed over; the search lies over its view and `table`
    // takes no touches while it shows.
    std::weak_ptr<UIViewController> screen;
    std::weak_ptr<UIView> table;
    std::function<const std::vector<std::shared_ptr<TopicInfo>>&()> topics;
    std::function<std::shared_ptr<TopicInfo>(const NSIndexPath&)> topicAt;
    // Whose topics: the user's own or another's, with the person's record.
    bool own = true;
    std::string uid;
    std::function<std::shared_ptr<User_Infor>()> person;
    // A praise the service refused, told for a while.
    std::function<void(const std::string& text)> refused;
    std::function<void(int64_t index)> reloadRow;
  };

  explicit UserTopicRows(Host host) : host_(std::move(host)) {}

  void praiseTopic(const std::shared_ptr<TopicInfo>& topic, int64_t action);
  bool isPraising(const std::string& topicId) const;
  void openTopic(const std::shared_ptr<TopicInfo>& topic, bool isReply);
  void openPerson(const std::string& uid, const std::string& name, const std::string& pic, bool self);
  void openGroup(const std::shared_ptr<TopicInfo>& topic);
  void openPetal(const std::shared_ptr<TopicInfo>& topic);
  void showTopicSearchView();
  // The search's praise of its own copy of a topic, made on the list's record.
  void didTapPraiseSuccessInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic, int64_t action);
  SearchTopicsView* searchView() const;

  // The row a topic page was opened from, which its notices change.
  int64_t selectedIndex() const { return selectedIndex_; }
  void select(int64_t index) { selectedIndex_ = index; }
  // The tag of the petal pop-up shown last.
  int32_t prViewTag = 0;

  void imgTapActionWithIndex(int32_t index, const Json& images) override;
  void replyButtonAction(const std::shared_ptr<TopicInfo>& topic) override;
  void pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) override;
  void headImgTapActionWithIndex(const NSIndexPath& path) override;
  void sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) override;
  void sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply, const NSIndexPath& path) override;
  void sectionpsViewDidClick(const std::shared_ptr<TopicInfo>& topic) override { openPetal(topic); }

 private:
  void push(const std::shared_ptr<UIViewController>& screen) const;

  Host host_;
  int64_t selectedIndex_ = 0;
  std::vector<std::string> praising_;
  std::shared_ptr<TopicSearchLayer> search_;
};
