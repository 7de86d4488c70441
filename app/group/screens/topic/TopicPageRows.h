#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/topic/SearchDetailTopicsView.h"
#include "app/group/screens/topic/TopicForwardedItems.h"
#include "app/group/screens/topic/TopicDetailTableViewCell.h"
#include "app/group/screens/topic/TopicReplyTableViewCell.h"
#include "platform/core/Json.h"

class GroupInfo;
class QMDiscoverySearchBar;
class UIMyTableView;
class ReplyInfo;
class TopicInfo;
class TopicReplyListViewController;
class UIViewController;

// The delegate of a topic page's two row kinds and of the reply search over the
// page. It opens what the rows show: people (authors, repliers, mentions),
// links, pictures, forwarded items and their sources, the praise and reader
// lists, the report, the topic's editor and the forwarding; praise, pinning and
// deleting go to the page's actions, replying to its composer, the reply order to
// the page. The page owns it.
class TopicPageRows : public TopicDetailTableViewCellDelegate,
                      public TopicReplyTableViewCellDelegate,
                      public SearchDetailTopicsViewss,
                      public std::enable_shared_from_this<TopicPageRows> {
 public:
  explicit TopicPageRows(std::weak_ptr<TopicReplyListViewController> page);

  // The table's header: the search field that opens the reply search.
  void buildSearchRow(UIMyTableView& table);
  // The topic's row and a reply's row, set up for the page.
  std::shared_ptr<UITableViewCell> topicCell(UITableView& table, const NSIndexPath& path);
  std::shared_ptr<UITableViewCell> replyCell(UITableView& table, const NSIndexPath& path);

  // The rows changed in place while the page shows (a further page, an answer, a reply
  // gone): the topic and the replies shown are drawn again in their own cells, the new
  // replies join the end and `removedRow` (a reply's row as shown) goes. A finger on a
  // row, its menu and the place read stay.
  void showInPlace(int64_t removedRow = -1);

  // Pushes `screen` over the page with the bottom bar hidden.
  void openScreen(const std::shared_ptr<UIViewController>& screen);
  // A link in the web-app host, whose bridge serves trusted hosts only.
  void toggleWebBrowserWithLinkUrl(const std::string& url, bool hideTabbar);
  // Source type 0 the topic, 1 a reply.
  void toggleReportView(const std::string& sourceId, uint64_t sourceType);
  void transmitAction();
  // The title bar's name buttons: the author's page, the group's page.
  void toggleUserInfoVc();
  void toggleTopicListView();

  // The topic row.
  void cancelTopicInTopicDetailViewCell() override;
  void replyTopicDetailInTopicDetailViewCell() override;
  void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                             bool showSubViews) override;
  void headImgTapActionWithIndex(int64_t index) override;
  void praiseViewTapActionWithIndex(int64_t index) override;
  void topTopicInTopicDetailViewCell() override;
  void cancelTopTopicInTopicDetailViewCell() override;
  void editTopicInTopicDetailViewCell() override;
  void reportTopicInTopicDetailViewCell() override;
  void praiseBtnPressedInTopicDetailViewCell() override;
  void orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) override;
  void sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic) override;
  void showUserInfoInTopicDetailTableViewCell(const std::string& uid) override;
  void didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t index) override;
  void didTopicDetailSelectAddressWithComponents(const Json& components) override;
  void didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) override;
  void didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) override;
  void transmitTopicInTopicDetailViewCell() override { transmitAction(); }

  // The reply rows.
  void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  void cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string& topicId) override;
  void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name, const std::string& pic) override;
  void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                            bool showSubViews) override;
  void editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  void didTopicReplyTableViewCellSelectLinkWithURL(const std::string& url, int64_t index) override;
  void reportReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  void didTopicReplyTableViewCellSelectAddressWithComponents(const Json& components) override;
  void didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                            int64_t index) override;

  // The in-topic reply search over the page.
  void showSectionSearchView();
  SearchDetailTopicsView* searchDetailView() const { return searchView_.get(); }
  void dismissSearchDetailTopicsWithSearchWords(const std::string& words) override;
  void didTapHeadImageInSearchDetailTopicsView(const std::shared_ptr<TopicInfo>& topic) override;
  void didTopicDetailTableViewCellSelectLinkWithURL(const std::string& url) override;
  void topicReplyPraiseInSearchDetailViewWithAction(int64_t action, const std::string& replyId) override;
  void addSubReplyInTopicReplyTableViewCell1(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  void replyTopicDetailInTopicDetailViewCell1() override { replyTopicDetailInTopicDetailViewCell(); }

 private:
  void openPersonPage(const std::string& uid, const std::string& name, const std::string& pic);
  void openMention(const Json& components);
  void openImages(int64_t index, const std::vector<std::string>& images, bool show);
  void openGroupPage(const std::string& groupId);

  std::weak_ptr<TopicReplyListViewController> page_;
  TopicForwardedItems forwarded_;
  std::shared_ptr<SearchDetailTopicsView> searchView_;
  std::shared_ptr<UIView> searchRow_;
  std::shared_ptr<QMDiscoverySearchBar> searchBar_;
};
