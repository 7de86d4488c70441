#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/notes/screens/list/NoteCell.h"
#include "app/notes/screens/list/NotesListRow.h"

class ShareNoteInfo;
class UIActivityIndicatorView;
class UIMyTableView;
class UIView;
class UIViewController;

// The counts on a shared notebook's page of the notes list: the read, praise and
// reply counts fetched from the group service's note activity (kept on the rows,
// never stored), praising and withdrawing, and the bar's reader button. Main thread.
class SharedNoteCounts : public NoteCellDelegate, public std::enable_shared_from_this<SharedNoteCounts> {
 public:
  struct Host {
    // The list's screen: its stack.
    std::weak_ptr<UIViewController> screen;
    // The list's rows (counted in place) and its table.
    std::function<std::vector<NotesListRow>&()> rows;
    std::function<UIMyTableView&()> table;
    std::function<void(const std::string& text)> message;
    std::function<void()> refresh;
    // The rows show their counts' bar (or not).
    std::function<void(bool shown)> showBars;
  };
  static constexpr const char* kReadListScreen = "NotePraiseListViewController";
  static constexpr const char* kReadListTitle = "阅读详情";

  // The counts of the notebook `notebookCid`.
  SharedNoteCounts(Host host, std::string notebookCid);

  // The waiting wheel at `center` of `root`, hidden.
  void addSpinner(UIView& root, CGPoint center);
  // Fetches the read, praise and reply counts of the notebook's notes (the flag is unused).
  void getShareNote(bool unused);
  // 1 praises the note, 0 withdraws the praise.
  void praiseShareNote(int64_t praise, const std::shared_ptr<NoteInfo>& note);
  void didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) override;
  UIActivityIndicatorView* countSpinner() const { return countSpinner_.get(); }

  // The records of the last successful fetch.
  std::vector<std::shared_ptr<ShareNoteInfo>> shareNoteArray;
  bool loadingShareNote = false;
  bool isPraisingNote = false;

 private:
  Host host_;
  std::string notebookCid_;
  std::shared_ptr<UIActivityIndicatorView> countSpinner_;
};
