#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/topic/SectionTopicCell.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class TopicInfo;
class ToolbarWithTitle;

// A plain list of topic rows for trying the rows out before the group page has
// them: every kind of row (text, pictures, a forwarded item, a last reply, pinned
// and own topics), each tap and menu choice told in the screen's hint box and
// kept in `events`. Opened by name (kScreen).
class TopicRowsViewController : public QMViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public SectionTopicCellDelegate {
 public:
  static constexpr const char* kScreen = "TopicRowsViewController";
  static constexpr const char* kTitle = "话题";

  // Registers the screen's maker under kScreen, with the sample topics.
  static void install();
  // Topics of every kind the rows draw.
  static std::vector<std::shared_ptr<TopicInfo>> sampleTopics();

  explicit TopicRowsViewController(std::vector<std::shared_ptr<TopicInfo>> topics);
  ~TopicRowsViewController() override;

  UITableView& tableView() const { return *table_; }
  const std::vector<std::string>& events() const { return events_; }

  void viewDidLoad() override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;

  void replyButtonAction(const std::shared_ptr<TopicInfo>& topic) override;
  void pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) override;
  void headImgTapActionWithIndex(const NSIndexPath& path) override;
  void sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) override;
  void sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply, const NSIndexPath& path) override;
  void sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) override;
  void sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) override;
  void sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override;
  void sectionpsViewDidClick(const std::shared_ptr<TopicInfo>& topic) override;
  void sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath& path) override;
  void sectionCellAddToMyFriendAction(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath& path) override;
  void sectionCellDelFromMyFriendAction(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath& path) override;
  void sectionCellSelectTransmitSourceWithQuote(const Json& quote, int64_t type,
                                                const std::shared_ptr<TopicInfo>& topic) override;
  void sectionCellSelectTransmitContentWithQuote(const Json& quote, int64_t type,
                                                 const std::shared_ptr<TopicInfo>& topic) override;

 private:
  void tell(const std::string& event);
  int64_t styleOf(const NSIndexPath& path) const;

  std::vector<std::shared_ptr<TopicInfo>> topics_;
  std::vector<std::string> events_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UITableView> table_;
};
