#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/group/screens/topic/SectionTopicCell.h"
#include "app/group/screens/topic/TopTopicTableViewCell.h"
#include "app/group/screens/topic/TopicForwardedItems.h"
#include "platform/core/Json.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UIAlertView.h"

class GroupInfo;
class ReplyInfo;
class SectionTopicLists;
class TopicInfo;
class UIViewController;

// What the topic rows of a group's page do: open the topic (at its last reply from
// the bottom bar), its author or a replier's page, its pictures, its readers, a
// link or a forwarded item; praise it, pin or unpin it, delete it (asked first).
// The topic search over the page opens the same pages. The page owns it and hears
// from it through the host.
class SectionTopicRows : public SectionTopicCellDelegate,
                         public TopTopicCellDelegate,
                         public UIAlertViewDelegate,
                         public std::enable_shared_from_this<SectionTopicRows> {
 public:
  static constexpr const char* kTopicPage = "TopicReplyListViewController";
  static constexpr const char* kPersonPage = "UserInforViewController";
  static constexpr const char* kSharedFolder = "ResInShareFolderViewController";
  static constexpr long kDeleteAlertTag = 2015112301;

  struct Host {
    // The page the rows' pages are pushed over.
    std::weak_ptr<UIViewController> screen;
    std::shared_ptr<SectionTopicLists> lists;
    std::function<std::shared_ptr<GroupInfo>()> group;
    // A hint for that many seconds (none: the page's default).
    std::function<void(const std::string& text, std::optional<double> seconds)> hint;
    // The rows again.
    std::function<void()> reload;
  };

  explicit SectionTopicRows(Host host) : host_(std::move(host)) {}

  void praiseTopic(const std::shared_ptr<TopicInfo>& topic, int64_t action);
  void setTopicTopState(bool top, const NSIndexPath& path);
  void deleteTopic();
  void openTopic(const std::shared_ptr<TopicInfo>& topic, bool isReply);
  void openTopicAtLastReply(const std::shared_ptr<TopicInfo>& topic);
  void openPerson(const std::string& uid, const std::string& name, const std::string& pic);
  // The author's petal pop-up; its tag is kept for covering and uncovering the tab bar.
  void openPetal(const std::shared_ptr<TopicInfo>& topic);
  int32_t prViewTag() const { return prViewTag_; }
  // The listed authors' petal counts, in one statistics call; the rows again when they came.
  void requestPetals();
  // Pages from links and forwarded items open in the web-app host, which gives the
  // bridge's commands only to trusted hosts.
  void openWebPage(const std::string& link, const std::shared_ptr<TopicInfo>& topic);
  // The search's praise of its own copy of a topic, made on the page's records.
  void didTapPraiseSuccessInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic, int64_t action);

  // The topic rows.
  void imgTapActionWithIndex(int32_t index, const Json& images) override;
  void replyButtonAction(const std::shared_ptr<TopicInfo>& topic) override;
  void pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) override;
  void headImgTapActionWithIndex(const NSIndexPath& path) override;
  void sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) override;
  void sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply, const NSIndexPath& path) override;
  void sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) override { setTopicTopState(top, path); }
  void sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) override { setTopicTopState(top, path); }
  void sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override;
  void sectionCellSelectLinkWithURL(const std::string& url, const NSIndexPath& path) override;
  void sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath& path) override;
  void sectionCellAddToMyFriendAction(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath& path) override;
  void sectionpsViewDidClick(const std::shared_ptr<TopicInfo>& topic) override { openPetal(topic); }
  void sectionCellSelectTransmitSourceWithQuote(const Json& quote, int64_t type,
                                                const std::shared_ptr<TopicInfo>& topic) override;
  void sectionCellSelectTransmitContentWithQuote(const Json& quote, int64_t type,
                                                 const std::shared_ptr<TopicInfo>& topic) override;
  // The pinned rows.
  void TopTopicCellLabelSetTopicTopState(bool top, const NSIndexPath& path) override { setTopicTopState(top, path); }
  void TopTopicCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override {
    sectionCellLabelDeleteTopicWithIndexPath(path);
  }
  // The delete question.
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  // A praise, pin or deletion is out.
  bool isBusy() const { return settingTop_ || deleting_ || praising_ || addingFriend_; }
  // The row the delete question was asked for.
  std::optional<NSIndexPath> deletePath() const { return deleteCurIndexPath_; }

 private:
  void push(const std::shared_ptr<UIViewController>& screen) const;
  TopicForwardedItems forwardedItems(const std::shared_ptr<TopicInfo>& topic);
  void openForwardedPage(const std::string& link, const std::shared_ptr<TopicInfo>& topic, bool hideTabbar);

  Host host_;
  std::optional<NSIndexPath> deleteCurIndexPath_;
  bool settingTop_ = false;
  bool deleting_ = false;
  bool praising_ = false;
  bool addingFriend_ = false;
  int32_t prViewTag_ = 0;
};
