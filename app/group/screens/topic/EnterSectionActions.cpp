// A group's page: its parts, a row's tap, and the changes other screens tell of.
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/EnterSectionViewController.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include <algorithm>

#include "platform/core/DictionaryValues.h"
#include "platform/core/NSNotificationCenter.h"

void EnterSectionViewController::makeParts() {
  const auto weak = weakPage();
  const auto group = [weak]() -> std::shared_ptr<GroupInfo> {
    auto page = weak.lock();
    return page ? page->groupInfo_ : nullptr;
  };
  const auto hint = [weak](const std::string& text, std::optional<double> seconds) {
    if (auto page = weak.lock()) page->showHint(text, seconds.value_or(kHintSeconds));
  };
  const auto dismissHint = [weak] {
    if (auto page = weak.lock()) page->hint_->dismiss();
  };
  const auto reload = [weak] {
    if (auto page = weak.lock()) page->showRowsInPlace();
  };
  rows_ = std::make_shared<SectionTopicRows>(SectionTopicRows::Host{weak, lists_, group, hint, reload});
  menu_ = std::make_shared<SectionPageMenu>(SectionPageMenu::Host{weak, bar_, group, isFrombbsid_, hint, dismissHint});
  joining_ = std::make_shared<SectionJoining>(SectionJoining::Host{
      weak, table_, group, [lists = lists_] { return lists->currentAuthority(); }, hint, kFailedText,
      [menu = std::weak_ptr<SectionPageMenu>(menu_)] {
        if (auto open = menu.lock()) open->closeSheet();
      },
      [menu = std::weak_ptr<SectionPageMenu>(menu_)] {
        if (auto open = menu.lock()) open->resetSheetContainerViews();
      }});
  search_ = std::make_shared<SectionSearchStrip>(SectionSearchStrip::Host{weak, table_, rows_, group});
}

void EnterSectionViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto topic = lists_->topicAt(path);
  if (!topic) return;
  lists_->select(path);
  rows_->openTopic(topic, false);
}

// The changes other screens tell of: the topic page's to the row it was opened from,
// read counts, deletions, pins, a new topic, a join and a new name.

void EnterSectionViewController::observe() {
  using Self = EnterSectionViewController;
  auto self = std::static_pointer_cast<Self>(sharedController());
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, kPraiseOrReplyFinished, nullptr, [](Self& page, const NSNotification& note) {
    if (page.lists_->pageChanged(note.userInfo)) page.showRowsInPlace();
  });
  center.addObserver(self, kRefreshLastReplyOnly, nullptr, [](Self& page, const NSNotification& note) {
    if (page.lists_->replyAdded(note.userInfo)) page.showRowsInPlace();
  });
  center.addObserver(self, kCancelTopReplyFinished, nullptr, [](Self& page, const NSNotification&) {
    if (page.lists_->replyWithdrawn()) page.showRowsInPlace();
  });
  center.addObserver(self, kRefreshReadCount, nullptr, [](Self& page, const NSNotification& note) {
    const auto* changed = static_cast<const TopicInfo*>(note.object);
    if (changed && page.lists_->readCountChanged(*changed) >= 0) page.showRowsInPlace();
  });
  center.addObserver(self, &Self::topicDeleted, kCancelTopicFinished);
  center.addObserver(self, &Self::topStateChanged, kAddTopState);
  center.addObserver(self, &Self::topStateChanged, kCancelTopState);
  center.addObserver(self, kPublishTopicFinished, nullptr,
                     [](Self& page, const NSNotification&) { page.refreshTableView(); });
  center.addObserver(self, &Self::groupJoined, kAddGroupFinished);
  center.addObserver(self, &Self::groupRenamed, kGroupRenamed);
}

void EnterSectionViewController::topicDeleted(const NSNotification& note) {
  const std::string id = DictionaryValues::text(note.userInfo, "topicID");
  if (id.empty()) return;
  const auto removal = lists_->removeTopic(id);
  const auto asked = rows_->deletePath();
  if (!asked) {
    showRowsInPlace();
  } else if (removal.pinnedAt >= 0) {
    showRowsInPlace();
    NSIndexPath place = *asked;
    const auto& list = place.section == 0 ? lists_->topTopicList() : lists_->topicList();
    if (!list.empty()) {
      place.row = std::min<int64_t>(place.row, static_cast<int64_t>(list.size()) - 1);
      table_->tableView().scrollToRowAtIndexPath(place, UITableViewScrollPositionTop, false);
    }
  } else if (removal.listedAt >= 0) {
    reloadDataInSection(1);
  }
  if (lists_->totalResultPages() == 1 && lists_->isEmpty()) {
    prompt_->setHidden(false);
    view()->bringSubviewToFront(prompt_.get());
    reload_->setHidden(true);
  }
  search_->searchStrip().setHidden(lists_->isEmpty());
}

void EnterSectionViewController::topStateChanged(const NSNotification& note) {
  const auto* changed = static_cast<const TopicInfo*>(note.object);
  if (!changed) {
    refreshTableView();
    return;
  }
  const auto change = lists_->topStateChanged(*changed);
  if (change.listedAt >= 0) showRowsInPlace();
  if (change.pinnedChanged) reloadDataInSection(0);
  search_->searchStrip().setHidden(lists_->isEmpty());
}

void EnterSectionViewController::groupJoined(const NSNotification&) {
  if (!groupInfo_) return;
  groupInfo_->hasJoin = true;
  joining_->showCompose();
  refreshTableView();
}

void EnterSectionViewController::groupRenamed(const NSNotification& note) {
  const auto* renamed = static_cast<const GroupInfo*>(note.object);
  if (!renamed || !groupInfo_ || renamed->groupId != groupInfo_->groupId) return;
  // The rename screen changes the record it was given; a copy of it is taken over.
  if (renamed != groupInfo_.get()) groupInfo_->groupName = renamed->groupName;
  bar_->setTitle(groupInfo_->groupName);
}
