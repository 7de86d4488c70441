#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NoteFileInfo;
class NoteInfo;
class PopMenuView;
class UIButton;
class UIViewController;

// What the notes list opens on its screen's stack: the write button's menu
// ("新建文件夹", "新建笔记", "排序") and what it offers, the notebook editor (new or a
// rename), a new note in the page's notebook, the notebook's members, the search
// page, a notebook's page and a note (its page when the notebook is shared and the
// network is there, else the editor). Main thread.
class NotesListOpenings : public std::enable_shared_from_this<NotesListOpenings> {
 public:
  struct Host {
    std::weak_ptr<UIViewController> screen;
    // The button the menu hangs under.
    std::weak_ptr<UIButton> writeButton;
    // The page's notebook (none on the tab root).
    std::function<std::shared_ptr<NoteFileInfo>()> notebook;
    // The notebooks the list shows, in order.
    std::function<std::vector<std::shared_ptr<NoteFileInfo>>()> notebooks;
    // The note the list shows now under a client id (none when it is gone).
    std::function<std::shared_ptr<NoteInfo>(const std::string& noteCid)> rowNote;
    // The row of the note under a client id drawn again in its place.
    std::function<void(const std::string& noteCid)> redrawNote;
    // A deletion confirmed on a note's page: the list deletes the note.
    std::function<void(const std::string& noteCid)> deleteNote;
  };
  static constexpr const char* kMenuNewNotebook = "新建文件夹";
  static constexpr const char* kMenuNewNote = "新建笔记";
  static constexpr const char* kMenuSort = "排序";
  static constexpr const char* kNoteEditor = "NoteViewController";

  explicit NotesListOpenings(Host host) : host_(std::move(host)) {}

  // The menu under the write button; a second tap puts it away.
  void writeBtnAction();
  void newNotebookBtnAction();
  void newNoteBtnAction();
  void memberBtnAction();
  void searchBtnAction();
  void showSortViewController();
  // The notebook editor: a new notebook for null, else a rename.
  void showAddFileViewController(const std::shared_ptr<NoteFileInfo>& notebook);
  void openNotebook(const std::shared_ptr<NoteFileInfo>& notebook);
  void openNote(const std::shared_ptr<NoteInfo>& note);
  // The note's page (tab bar hidden), whose praise, read count and deletion come
  // back to the note's row; `uid` is the note's author as the page needs it.
  void openNotePage(const std::shared_ptr<NoteInfo>& note, const std::string& uid);
  // Pushed without the tab bar.
  void customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);

  PopMenuView* popMenuView() const { return popMenuView_.get(); }

 private:
  void push(const std::shared_ptr<UIViewController>& screen);

  Host host_;
  std::shared_ptr<PopMenuView> popMenuView_;
};
