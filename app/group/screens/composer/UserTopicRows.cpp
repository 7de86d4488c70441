/*
 * Answers the taps on the rows of a user's topic list: it opens topics, people, groups and
 * pictures, sends praise and runs the search. Taps that open a screen build a request, let
 * ScreenMakers turn it into a screen and push that on the list's stack. The list itself is reached
 * through host_, whose screen is held weakly, and changed rows are redrawn through its reloadRow.
 * Praise from a row and praise from the search meet in the same topic records.
 */
#include "app/group/screens/composer/UserTopicRows.h"

#include <algorithm>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/composer/UserFeedChrome.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/SearchTopicsView.h"
#include "app/group/data/TopicActions.h"
#include "app/group/data/TopicListPaging.h"
#include "app/group/screens/topic/TopicSearchLayer.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/group/screens/widgets/RowPictures.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/ui/UIViewController.h"

// The single way onto the stack for this class; once the list's screen is gone, nothing is pushed.
void UserTopicRows::push(const std::shared_ptr<UIViewController>& screen) const {
  if (auto list = host_.screen.lock()) UserFeedChrome::push(*list, screen);
}

void UserTopicRows::openTopic(const std::shared_ptr<TopicInfo>& topic, bool isReply) {
  if (!topic) return;
  TopicReplyListRequest page;
  page.topicId = topic->ID;
  page.groupID = topic->circleID;
  page.isReply = isReply;
  push(ScreenMakers::make(page));
}

void UserTopicRows::openPerson(const std::string& uid, const std::string& name, const std::string& pic, bool self) {
  // Without an id there is no person to ask for, so the tap does nothing.
  if (uid.empty()) return;
  UserInforRequest person = UserInforRequest::person(uid, "", pic, name);
  person.isSelfInfo = self;
  push(ScreenMakers::make(person));
}

void UserTopicRows::openGroup(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic) return;
  push(ScreenMakers::make(EnterSectionRequest::byId(topic->circleID)));
}

void UserTopicRows::openPetal(const std::shared_ptr<TopicInfo>& topic) {
  auto list = host_.screen.lock();
  if (!topic || !list) return;
  auto popup = PetalButtonHelper::showPetalResultView(topic->petalInfo, topic->dictionary(), list->view(), list);
  uint32_t random = 0;
  SecureRandom::fill(reinterpret_cast<uint8_t*>(&random), sizeof random);
  // The remainder lies between 0 and 999998, so the tag falls between 100000 and 1099998. A random
  // value of 1000000 leaves 1 and gives 100001.
  prViewTag = 100000 + static_cast<int32_t>(random % 999999);
  if (popup) popup->setTag(prViewTag);
}

void UserTopicRows::imgTapActionWithIndex(int32_t index, const Json& images) {
  // No viewer for these pictures means no screen is pushed.
  if (auto viewer = RowPictures::viewer(images, index, false)) push(viewer);
}

void UserTopicRows::replyButtonAction(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic) return;
  // Looked up by id, and remembered only when found; a topic outside the list leaves the earlier
  // selection in place but still opens.
  if (const int64_t at = TopicListPaging::indexOf(host_.topics(), topic->ID); at >= 0) selectedIndex_ = at;
  openTopic(topic, true);
}

bool UserTopicRows::isPraising(const std::string& topicId) const {
  return std::find(praising_.begin(), praising_.end(), topicId) != praising_.end();
}

void UserTopicRows::pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) {
  // The tap toggles: a praised topic sends 0 to take the praise back, any other sends 1.
  if (topic) praiseTopic(topic, topic->isPraise ? 0 : 1);
}

// One request per topic at a time: a second tap while the first is answered sends nothing.
void UserTopicRows::praiseTopic(const std::shared_ptr<TopicInfo>& topic, int64_t action) {
  // The check goes by topic id and not by object, so a second copy of the same topic is held back
  // too.
  if (!topic || isPraising(topic->ID)) return;
  const auto& topics = host_.topics();
  // Searches from the end for this very object. The decrement inside the condition lets the
  // unsigned index stop after 0 without wrapping. If the object is not listed, selectedIndex_
  // keeps its value.
  for (size_t i = topics.size(); i-- > 0;)
    if (topics[i] == topic) {
      selectedIndex_ = static_cast<int64_t>(i);
      break;
    }
  // Marked before the request starts, so that the answer finds an entry to remove however soon it
  // comes.
  praising_.push_back(topic->ID);
  TopicActions::praise(weak_from_this(), topic, action == 1,
                       [weak = weak_from_this(), id = topic->ID](const TopicActions::Outcome& outcome) {
                         auto rows = weak.lock();
                         auto& busy = rows->praising_;
                         // Removed before the outcome is looked at, so a refused praise can be
                         // tried again.
                         busy.erase(std::remove(busy.begin(), busy.end(), id), busy.end());
                         if (!outcome.done) {
                           rows->host_.refused(outcome.text);
                           return;
                         }
                         rows->host_.reloadRow(rows->selectedIndex_);
                       });
}

void UserTopicRows::headImgTapActionWithIndex(const NSIndexPath& path) {
  const auto topic = host_.topicAt(path);
  if (!topic) return;
  const auto person = host_.person();
  // Until the person's record is available the picture and name are empty; the id alone still
  // opens the screen.
  const std::string pic = person ? person->headPicUrl : "";
  const std::string name = person ? person->realName : "";
  openPerson(host_.uid, name, pic, topic->createrID == BaseUserConfigInfo::getUserUID());
}

void UserTopicRows::sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) { openGroup(host_.topicAt(path)); }

// Uses the author details carried by the reply itself, so neither the row's topic nor the path is
// needed.
void UserTopicRows::sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply, const NSIndexPath&) {
  if (reply)
    openPerson(reply->createrID, reply->createrName, reply->createrPic,
               reply->createrID == BaseUserConfigInfo::getUserUID());
}

// The search.

SearchTopicsView* UserTopicRows::searchView() const { return search_ ? search_->view() : nullptr; }

void UserTopicRows::showTopicSearchView() {
  auto list = host_.screen.lock();
  if (!list) return;
  // The layer is made on the first use and kept, so a later search shows the same one again.
  if (!search_) {
    using Self = UserTopicRows;
    // This object owns the search layer, so strong pointers in the layer's callbacks would keep
    // both alive for good.
    const auto weak = weak_from_this();
    TopicSearchLayer::Host host;
    host.openTopic = guardedBy(weak, &Self::openTopic);
    host.openBottomBar = guardedBy(weak, &Self::openGroup);
    host.openAuthor = guardedBy(weak, [](Self& rows, const std::shared_ptr<TopicInfo>& topic) {
      rows.openPerson(topic->createrID, topic->createrName, topic->createrPic,
                      topic->createrID == BaseUserConfigInfo::getUserUID());
    });
    host.openImages = guardedBy(weak, &Self::imgTapActionWithIndex);
    host.openPetal = guardedBy(weak, &Self::openPetal);
    host.praised = guardedBy(weak, &Self::didTapPraiseSuccessInSearchTopicsView);
    search_ = std::make_shared<TopicSearchLayer>(std::move(host));
  }
  // The own flag and the id are copied into the block and set at each show: type 1 searches the
  // user's own topics, type 2 those of someone else.
  search_->show(*list->view(), host_.table.lock(), [own = host_.own, uid = host_.uid](SearchTopicsView& search) {
    search.setSearchType(own ? 1 : 2);
    search.setUuId(uid);
  });
}

void UserTopicRows::didTapPraiseSuccessInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic, int64_t action) {
  // Only 0 and 1 are known actions; any other value would otherwise be counted as a praise taken
  // back.
  if (!topic || (action != 0 && action != 1)) return;
  const auto& topics = host_.topics();
  const int64_t at = TopicListPaging::indexOf(topics, topic->ID);
  // The search can return topics that the list has not loaded; there is no row to update for them.
  if (at < 0) return;
  TopicInfo& listed = *topics[static_cast<size_t>(at)];
  // The search praised its own copy of the topic; the list's record changes here.
  if (&listed != topic.get()) {
    // A listed count of 5 becomes 6 for action 1 and 4 for action 0. When the search holds the
    // same object as the list this step is skipped, as it would count the praise twice.
    listed.praiseCount += action == 1 ? 1 : -1;
    listed.isPraise = action == 1;
  }
  // The row is redrawn in both cases, since a shared record has changed without the list noticing.
  host_.reloadRow(at);
}
