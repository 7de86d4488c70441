#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIView.h"

class UITextView;
class note_notepaper;

// What the sticky-note editor reports to its host.
class note_content_delegate {
 public:
  virtual ~note_content_delegate() = default;
  // Action 1 change, 2 delete; `id` is the note's icon number.
  virtual void modify_exists_note(int32_t id, const std::shared_ptr<note_notepaper>& note, int32_t action) = 0;
  virtual void new_notepaper(const std::shared_ptr<note_notepaper>& note) = 0;
};

// The sticky-note editor: a paper-coloured 240 × 180 box with a text view, moved
// above the keyboard while it is up. Closing saves the typed text as the note, or
// deletes the note when the text is blank.
class note_paper_content_view : public UIView {
 public:
  static constexpr CGFloat kWidth = 240;
  static constexpr CGFloat kHeight = 180;
  static constexpr CGFloat kBarHeight = 64;  // the navigation bar the keyboard must clear

  // 240 × 180 at (100, 200).
  static std::shared_ptr<note_paper_content_view> initWithCustomFrame();
  explicit note_paper_content_view(CGRect frame);
  ~note_paper_content_view() override;

  const std::shared_ptr<UITextView>& m_content_text_view() const { return textView_; }
  int32_t m_icon_id() const { return id_; }
  void setM_icon_id(int32_t id) { id_ = id; }
  const std::shared_ptr<note_notepaper>& m_note_paper() const { return note_; }
  void setM_note_paper(std::shared_ptr<note_notepaper> note) { note_ = std::move(note); }
  void setDelegate(std::weak_ptr<note_content_delegate> delegate) { delegate_ = std::move(delegate); }

  void set_text(const std::string& text);
  std::string text() const;
  void edit_mode_swich(bool editing);
  bool isEditing() const { return editing_; }
  // Blank text (white space and line breaks only) deletes the note, any other is
  // saved as typed; then the editor goes.
  void close();
  // The typed text as a changed note (a new one without an icon number), then away.
  void save_changes();
  // The note deleted, then away.
  void delete_note();
  void cancel_changes() { animate_disappear(); }
  void animate_disappear() { removeFromSuperview(); }
  void didMoveToSuperview() override;
  void layoutSubviews() override {}

 private:
  void createTextView();
  void keyboardWillShow(const NSNotification& note);
  void keyboardWillHide(const NSNotification& note);
  void stopWatchingKeyboard();

  std::shared_ptr<UITextView> textView_;
  int32_t id_ = 0;
  std::shared_ptr<note_notepaper> note_;
  std::weak_ptr<note_content_delegate> delegate_;
  bool editing_ = false;
  CGRect oriFrame_;
  NSNotificationCenter::ObserverToken showToken_;
  NSNotificationCenter::ObserverToken hideToken_;
};
