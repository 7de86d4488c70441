#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/friendcircle/data/ShareNoteItems.h"

class ShareNoteSearchView;
class UIMyTableView;
struct NSNotification;

// What keeps the shared-note list's rows current while it shows: the newest form
// of a note or topic another screen changed, a praise reported for a row, a
// cancelled topic, and the petals; each handed on to the search view when it is
// open. The list owns it and is its host.
class ShareNoteListUpdates : public std::enable_shared_from_this<ShareNoteListUpdates> {
 public:
  struct Host {
    std::function<std::vector<ShareNoteItem>*()> items;
    std::function<UIMyTableView*()> table;
    std::function<ShareNoteSearchView*()> searchView;
    // A page is being loaded: the broadcasts of single items wait for it.
    std::function<bool()> isLoading;
  };

  explicit ShareNoteListUpdates(Host host) : host_(std::move(host)) {}
  ~ShareNoteListUpdates();

  // Starts listening to the notes' broadcasts, and with `topics` to the topics' one.
  void observe(bool topics);

  void refreshSingleNewestTopicOrNote(const NSNotification& note);
  void refreshPraiseCountWithModel(const ShareNotePraiseModel& model);
  void cancelTopicFinished(const NSNotification& note);
  void reloadPetalInTableViewCell();

 private:
  void reloadTable();

  Host host_;
};
