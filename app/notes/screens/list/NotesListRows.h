#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"

class NoteCellDelegate;
class NoteFileInfo;
class NoteInfo;
class NoteRowMenu;
class UIViewController;

// The two row kinds of the notes list, made and told what their controls do: a
// notebook's row (rename, delete, a long press to sort) and a note's (pin, move,
// delete, praise, the replies, the forwarded item's content and source). The swipe
// menus go through the list's `NoteRowMenu`; the rest is the screen's, through the
// host. Main thread.
class NotesListRows : public std::enable_shared_from_this<NotesListRows> {
 public:
  struct Host {
    // The list's screen: its stack.
    std::weak_ptr<UIViewController> screen;
    // The read-count taps of the note rows.
    std::weak_ptr<NoteCellDelegate> noteDelegate;
    std::weak_ptr<NoteRowMenu> menu;
    std::function<void(const std::shared_ptr<NoteFileInfo>& notebook)> rename;
    // A notebook's row pressed long.
    std::function<void()> sort;
    // A note's pin changed (and stored): the rows again.
    std::function<void()> refresh;
    std::function<void(const std::shared_ptr<NoteInfo>& note)> move;
    // 1 praises, 0 withdraws.
    std::function<void(int64_t praise, const std::shared_ptr<NoteInfo>& note)> praise;
    // A note row's reply button: the note's page.
    std::function<void(const std::shared_ptr<NoteInfo>& note)> reply;
  };
  // How the note rows show: in a shared notebook, with the counts' bar, the word
  // marked ("" for none).
  struct NoteLook {
    bool isShare = false;
    bool needBottom = false;
    std::string word;
  };

  static constexpr const char* kNoteCellId = "noteCell";
  static constexpr const char* kNoteFileCellId = "noteFileCell";

  explicit NotesListRows(Host host);

  std::shared_ptr<UITableViewCell> notebookRow(UITableView& table, const std::shared_ptr<NoteFileInfo>& notebook,
                                               const NSIndexPath& indexPath);
  std::shared_ptr<UITableViewCell> noteRow(UITableView& table, const std::shared_ptr<NoteInfo>& note,
                                           const NSIndexPath& indexPath, const NoteLook& look);
  // A note row's forwarded item: its content, or its source (group, author, subject).
  void didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type);
  void didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type);
  // The note's page, at its replies.
  void replyBtnAction(const std::shared_ptr<NoteInfo>& note);

 private:
  Host host_;
};
