/*
 * Keeps an in-memory copy of a user's recent search words in step with the contacts store and with
 * a bar of tappable words. addTo has to run before show, save or clear, because those dereference
 * the bar it creates. Saving and clearing change the store first and redraw afterwards.
 */
#include "app/notices/screens/list/SearchRecordWords.h"

#include "app/contacts/data/ContactsSqlite.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "platform/ui/UIScrollView.h"

void SearchRecordWords::addTo(const std::shared_ptr<UIScrollView>& panel, CGFloat width,
                              const std::shared_ptr<ChannelBarViewDelegate>& overlay) {
  const std::weak_ptr<ChannelBarViewDelegate> owner = overlay;
  // The lambda holds a raw this, so it first checks that the overlay owning this object still
  // lives.
  const auto trash = [this, owner] {
    if (owner.lock()) clear();
  };
  bar_ = TopicSearchParts::addRecentWords(panel, width, kRecentTitle, getDefaultFontWithSize(14), trash, overlay).words;
}

void SearchRecordWords::read() { words_ = ContactsSqlite().getSearchRecordWithChannelType(channel_(), user_()); }

void SearchRecordWords::showIn(ChannelBarView& bar, const std::vector<std::string>& words) {
  if (words.empty()) {
    bar.setLoadFailedWithTitle(kNoRecords);
    return;
  }
  std::vector<ChannelBarItem> items;
  for (const std::string& word : words) items.emplace_back(word);
  bar.setItems(items);
}

void SearchRecordWords::save(const std::string& word) {
  if (word.empty()) return;
  ContactsSqlite().saveSearchRecord(word, user_(), channel_());
  // Reading back makes the bar show what the store holds, in the store's order.
  read();
  show();
}

void SearchRecordWords::clear() {
  ContactsSqlite().deleteSearchRecordWithChannelType(channel_(), user_());
  words_.clear();
  show();
}

std::optional<std::string> SearchRecordWords::at(int64_t index) const {
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return std::nullopt;
  return words_[static_cast<size_t>(index)];
}
