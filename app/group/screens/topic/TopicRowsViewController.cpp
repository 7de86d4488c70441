/*
 * Shows a fixed list of topics in a table under a toolbar and turns what the rows report into
 * short texts. `viewDidLoad` builds the views and makes the controller the table's data source and
 * delegate; `cellForRowAtIndexPath` makes it each cell's delegate as well. The event handlers end
 * in `tell`, which records the text and shows it, and they leave `topics_` as it is, so pinning or
 * deleting is told but moves no row. Rows are found by `path.row` in `topics_`, which is set once
 * in the constructor.
 */
#include "app/group/screens/topic/TopicRowsViewController.h"

#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/Format.h"

namespace {

// Both the toolbar's height and the table's top edge, so the two meet without a gap.
constexpr CGFloat kTopicRowsBarHeight = 64;
// The factory is registered and the cells are dequeued under this one name.
constexpr const char* kTopicRowsCell = "sectionTopicCell";

// The ground all samples share; `sampleTopics` then changes only what sets each one apart. The
// creator's ID comes from the topic's, so topic "2" belongs to "u2".
std::shared_ptr<TopicInfo> topicRowsSample(const std::string& id, const std::string& author, const std::string& title,
                                           const std::string& text) {
  auto topic = std::make_shared<TopicInfo>();
  topic->ID = id;
  topic->createrID = "u" + id;
  topic->createrName = author;
  topic->title = title;
  topic->textContent = text;
  topic->createTime = "1767225600000";
  topic->petalInfo = std::make_shared<PetalInfo>();
  topic->petalInfo->visitCount = 120;
  topic->petalInfo->friendCount = 8;
  topic->userAuthority = std::make_shared<UserAuthority>();
  // Written without a test, which relies on a new `UserAuthority` bringing its own
  // `operationAuth`. `sampleTopics` relies in the same way on `lastReplyInfo` of a new topic.
  topic->userAuthority->operationAuth->topSet = 1;
  topic->userAuthority->operationAuth->deleteTopic = 1;
  return topic;
}

// Entries are numbered from 0 on each call, so 5 pictures end in 0 to 4 and the 2 of another topic
// repeat the first two addresses.
SharedJsonList topicRowsPictures(int count) {
  auto list = std::make_shared<Json>(Json::array());
  for (int i = 0; i < count; ++i)
    list->push_back(Json{{"litimg", stringWithFormat("http://127.0.0.1:9/topic/%d.jpg", i)}});
  return list;
}

}  // namespace

void TopicRowsViewController::install() {
  ScreenMakers::registerRequest<TopicRowsRequest>([](const TopicRowsRequest&) -> std::shared_ptr<UIViewController> {
    // Each request gets its own controller with newly made topics, so events and changes to a
    // topic do not carry over from one opening to the next.
    return std::make_shared<TopicRowsViewController>(sampleTopics());
  });
}

std::vector<std::shared_ptr<TopicInfo>> TopicRowsViewController::sampleTopics() {
  // The fullest row: text, pinned, two stars and a last reply. Its read count of 0, with the 88
  // and 15230 further down, tries the row with no readers, a short number and a long one.
  auto pinned = topicRowsSample("1", "王老师", "期末复习安排", "第一周复习前四章，第二周做两套模拟题，有问题在这里提。");
  pinned->top = true;
  pinned->friendState = 0;
  pinned->praiseCount = 12;
  pinned->relplyCount = 36;
  pinned->readCount = 0;
  pinned->petalInfo->starCount = 2;
  pinned->lastReplyInfo->createrName = "李四";
  pinned->lastReplyInfo->replyContent = "收到，谢谢老师";

  // Title and pictures without a text, already praised.
  auto pictures = topicRowsSample("2", "张三", "周末去植物园写生", "");
  pictures->imgData = topicRowsPictures(5);
  pictures->isPraise = true;
  pictures->praiseCount = 3;
  pictures->readCount = 88;
  pictures->lastReplyInfo->createrName = "赵六";
  pictures->lastReplyInfo->replyContent = "拍得真好";

  // Neither title nor text, so the forwarded note is all the content this row has.
  auto forwarded = topicRowsSample("3", "刘五", "", "");
  forwarded->attachmentArray = std::make_shared<Json>(Json::array({TransmitAttachment::record(
      TransmitAttachment::kNote,
      Json{{"title", "《红楼梦》读书笔记"}, {"contentTxt", "第一回的人物关系整理。"}, {"creatorName", "刘五"}})}));
  forwarded->readCount = 15230;

  auto own = topicRowsSample("4", "我", "我的第一篇话题", "在自己的话题列表里，没有最后回复，也没有长按菜单。");
  // A circle name is what makes `styleOf` choose the own-topics style; the other three samples
  // leave it empty and get the group style.
  own->circleName = "读书小组";
  own->friendState = 1;
  own->imgData = topicRowsPictures(2);
  return {pinned, pictures, forwarded, own};
}

TopicRowsViewController::TopicRowsViewController(std::vector<std::shared_ptr<TopicInfo>> topics)
    : topics_(std::move(topics)) {}

TopicRowsViewController::~TopicRowsViewController() = default;

void TopicRowsViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  const CGRect area = root.bounds();
  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kTopicRowsBarHeight));
  toolbar_->setTitle(kTitle);
  root.addSubview(toolbar_);
  // The table takes what the toolbar leaves: a root view of 375 by 667 gives a table at y 64, 603
  // high. The size is read once, while the view loads.
  table_ = std::make_shared<UITableView>(
      CGRectMake(0, kTopicRowsBarHeight, area.size.width, area.size.height - kTopicRowsBarHeight),
      UITableViewStylePlain);
  table_->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->setSeparatorInset(UIEdgeInsetsZero);
  // Has to be registered before the table asks for a cell, and has to make a `SectionTopicCell`,
  // since `cellForRowAtIndexPath` uses the result of its cast untested.
  table_->registerCellFactory(kTopicRowsCell, [](const std::string& identifier) -> std::shared_ptr<UITableViewCell> {
    return SectionTopicCell::create(identifier);
  });
  auto self = sharedController();
  // The controller is held as its base type, which does not have the table's interfaces, so a
  // dynamic cast finds them; the resulting pointer shares the same ownership.
  table_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
  table_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
  // In UIKit an empty footer keeps a plain table from drawing separators for empty rows below the
  // last topic.
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  root.addSubview(table_);
}

// Used for both the cell and its height, which must agree on the style. `at` throws for a row
// outside the list instead of reading past its end.
int64_t TopicRowsViewController::styleOf(const NSIndexPath& path) const {
  const auto& topic = topics_.at(static_cast<size_t>(path.row));
  return topic->circleName.empty() ? SectionTopicCell::kGroupStyle : SectionTopicCell::kOwnTopicsStyle;
}

int64_t TopicRowsViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(topics_.size());
}

std::shared_ptr<UITableViewCell> TopicRowsViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<SectionTopicCell>(table.dequeueReusableCellWithIdentifier(kTopicRowsCell, path));
  cell->setDelegate(std::dynamic_pointer_cast<SectionTopicCellDelegate>(sharedController()));
  // Everything is set anew on each pass, so a reused cell carries nothing over from its last row.
  // The path is what the cell's events are looked up by, and the style goes in before the topic so
  // that it is known when the content arrives.
  cell->setCellIndexPath(path);
  cell->setTopicStyle(styleOf(path));
  cell->setTopicInfo(topics_.at(static_cast<size_t>(path.row)));
  return cell;
}

std::optional<CGFloat> TopicRowsViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // The measure gets the table's width less 20, so 355 for a table 375 wide.
  return SectionTopicRowSizes::getCellHeightWithTopicInfo(*topics_.at(static_cast<size_t>(path.row)),
                                                      table.bounds().size.width - 20, styleOf(path));
}

void TopicRowsViewController::tell(const std::string& event) {
  // The list grows in the order of the taps and is not cleared while the screen lives, whereas the
  // hint shows just the current event.
  events_.push_back(event);
  showHint(*this, event);
}

void TopicRowsViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // The selection is taken back at once and without animation, so the row does not stay marked.
  table.deselectRowAtIndexPath(path, false);
  tell(stringWithFormat("打开话题 %@", topics_.at(static_cast<size_t>(path.row))->ID));
}

// Handlers given a topic or a reply read it directly and need it non-null; those given a path look
// the topic up in `topics_`.
void TopicRowsViewController::replyButtonAction(const std::shared_ptr<TopicInfo>& topic) {
  tell("回复 " + topic->ID);
}
void TopicRowsViewController::pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) {
  tell("赞 " + topic->ID);
}
void TopicRowsViewController::headImgTapActionWithIndex(const NSIndexPath& path) {
  tell("作者 " + topics_.at(static_cast<size_t>(path.row))->createrName);
}
void TopicRowsViewController::sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) {
  tell("回复列表 " + topics_.at(static_cast<size_t>(path.row))->ID);
}
void TopicRowsViewController::sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply,
                                                                  const NSIndexPath&) {
  tell("回复者 " + reply->createrName);
}
// `top` is the state asked for: true on topic "2" tells "置顶 2", false "取消置顶 2". The label's
// handler below tells the same texts, so `events` does not show which of the two was used.
void TopicRowsViewController::sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) {
  tell(std::string(top ? "置顶 " : "取消置顶 ") + topics_.at(static_cast<size_t>(path.row))->ID);
}
void TopicRowsViewController::sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) {
  tell(std::string(top ? "置顶 " : "取消置顶 ") + topics_.at(static_cast<size_t>(path.row))->ID);
}
void TopicRowsViewController::sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) {
  // The topic stays in `topics_`, so the row remains and later paths still fit.
  tell("删除 " + topics_.at(static_cast<size_t>(path.row))->ID);
}
void TopicRowsViewController::sectionpsViewDidClick(const std::shared_ptr<TopicInfo>& topic) {
  tell("花瓣 " + topic->createrName);
}
void TopicRowsViewController::sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic,
                                                            const NSIndexPath&) {
  tell("阅读者 " + topic->ID);
}
void TopicRowsViewController::sectionCellAddToMyFriendAction(const std::shared_ptr<TopicInfo>& topic,
                                                             const NSIndexPath&) {
  tell("加好友 " + topic->createrName);
}
void TopicRowsViewController::sectionCellDelFromMyFriendAction(const std::shared_ptr<TopicInfo>& topic,
                                                               const NSIndexPath&) {
  tell("删好友 " + topic->createrName);
}
// The quote is ignored; the topic's ID and the type number tell the taps apart. The handler for
// the content differs in its leading words, so source and content stay distinct in `events`.
void TopicRowsViewController::sectionCellSelectTransmitSourceWithQuote(const Json&, int64_t type,
                                                                       const std::shared_ptr<TopicInfo>& topic) {
  tell(stringWithFormat("转发来源 %@ %ld", topic->ID, type));
}
void TopicRowsViewController::sectionCellSelectTransmitContentWithQuote(const Json&, int64_t type,
                                                                        const std::shared_ptr<TopicInfo>& topic) {
  tell(stringWithFormat("转发内容 %@ %ld", topic->ID, type));
}
