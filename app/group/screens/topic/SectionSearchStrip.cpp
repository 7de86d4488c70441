/*
 * Builds a table header that looks like a search field but acts as one large button, and opens a
 * topic search over the page when tapped. build creates the strip hidden, attach puts it back as
 * the header and shows or hides it, and the search layer is made on the first tap and reused
 * afterwards. The search's rows are wired to the page's own row handler, so both lists share the
 * same actions.
 */
#include "app/group/screens/topic/SectionSearchStrip.h"

#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/SearchTopicsView.h"
#include "app/group/screens/topic/SectionTopicRows.h"
#include "app/group/screens/topic/TopicSearchLayer.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

namespace {

constexpr CGFloat kSearchStripHeight = 43;

}  // namespace

void SectionSearchStrip::build() {
  auto table = host_.table.lock();
  if (!table) return;
  const CGFloat width = table->bounds().size.width;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // The extra pixel holds the dividing line: at scale 2 the strip is 43.5 points high and the line
  // sits at 43.
  searchStrip_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kSearchStripHeight + pixel));
  searchStrip_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  stripBar_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, width - 16, 30), kSearchPlaceholder);
  // The field is there for its looks and takes no input. The clear button added after it covers
  // the whole strip and receives the tap.
  stripBar_->setEnabled(false);
  searchStrip_->addSubview(stripBar_);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(searchStrip_->bounds());
  searchButton_->setBackgroundColor(UIColor::clearColor());
  searchButton_->addTarget([weak = weak_from_this()](UIControl&, UIEvent*) {
    if (auto strip = weak.lock()) strip->showSectionSearchView();
  }, UIControlEventTouchUpInside);
  searchStrip_->addSubview(searchButton_);
  auto line = std::make_shared<UIView>(CGRectMake(0, kSearchStripHeight, width, pixel));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  searchStrip_->addSubview(line);
  searchStrip_->setHidden(true);
  table->tableView().setTableHeaderView(searchStrip_);
}

// Needs the strip made by build, which makes none when the table has gone.
void SectionSearchStrip::attach(bool listed) {
  if (auto table = host_.table.lock()) table->tableView().setTableHeaderView(searchStrip_);
  searchStrip_->setHidden(!listed);
}

// Null until the first search has been opened.
SearchTopicsView* SectionSearchStrip::searchView() const { return search_ ? search_->view() : nullptr; }

void SectionSearchStrip::showSectionSearchView() {
  auto page = host_.screen.lock();
  auto table = host_.table.lock();
  if (!page || !table) return;
  // The callbacks are set up once, with the layer. They are tied to the weak rows reference the
  // host gave, so the layer is not handed ownership of the page's rows.
  if (!search_) {
    using Rows = SectionTopicRows;
    const auto rows = host_.rows;
    TopicSearchLayer::Host host;
    host.openTopic = guardedBy(rows, &Rows::openTopic);
    host.openBottomBar = guardedBy(rows, &Rows::openTopicAtLastReply);
    host.openAuthor = guardedBy(rows, [](Rows& open, const std::shared_ptr<TopicInfo>& topic) {
      open.openPerson(topic->createrID, topic->createrName, topic->createrPic);
    });
    host.openReplyAuthor = guardedBy(rows, [](Rows& open, const std::shared_ptr<ReplyInfo>& reply) {
      open.openPerson(reply->createrID, reply->createrName, reply->createrPic);
    });
    host.openImages = guardedBy(rows, &Rows::imgTapActionWithIndex);
    host.praised = guardedBy(rows, &Rows::didTapPraiseSuccessInSearchTopicsView);
    host.openPetal = guardedBy(rows, &Rows::openPetal);
    search_ = std::make_shared<TopicSearchLayer>(std::move(host));
  }
  // The group is read at each opening and not when the layer is made, so a reused layer searches
  // the group the page holds now.
  search_->show(*page->view(), table, [group = host_.group()](SearchTopicsView& search) {
    search.setGroupInfo(group);
    search.setSearchType(0);
  });
}
