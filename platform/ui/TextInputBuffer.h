#pragma once

#include <string>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSRange.h"

// The editable text of a text field or text view: committed text with its
// attributes, the selection (UTF-16 units) and the input method's marked text.
// Every change of the committed text is first offered to the client, which may
// refuse it; marked text changes only the display.
class TextInputBuffer {
 public:
  class Client {
   public:
    virtual ~Client() = default;
    virtual bool shouldChangeText(NSRange range, const std::string& replacement) = 0;
    virtual void textDidChange() = 0;
    virtual void markedTextDidChange() = 0;
  };

  explicit TextInputBuffer(Client& client) : client_(&client) {}

  const NSAttributedString& text() const { return text_; }
  const std::string& plainText() const { return text_.string(); }
  // Replaces everything without asking the client; the caret goes to the end.
  void setText(const NSAttributedString& text);
  NSRange selectedRange() const { return selection_; }
  void setSelectedRange(NSRange range);

  const std::string& markedText() const { return marked_; }
  NSRange markedTextRange() const;

  // Typing: offered to the client, then applied at the selection. An insertion
  // while composing replaces the composition.
  bool insert(const std::string& text, const NSAttributes& typing);
  // Deletes the marked text's last character, else the selection, else the
  // character before the caret. At the very start with nothing selected the
  // client is still asked about the empty range (0, 0), and nothing changes.
  bool deleteBackward(const NSAttributes& typing);
  void setMarked(const std::string& text);
  // Commits the composition as typed text.
  bool unmark(const NSAttributes& typing);
  // Drops the composition without committing it.
  void clearMarked();
  // The committed text with the composition (underlined) at the caret.
  NSAttributedString displayedText(const NSAttributes& typing) const;
  // Where a position of the committed text stands in the displayed text: positions
  // from the caret on follow the composition.
  size_t displayedIndex(size_t index) const;

 private:
  bool replace(NSRange range, const std::string& text, const NSAttributes& typing);

  Client* client_;
  NSMutableAttributedString text_;
  NSRange selection_;
  std::string marked_;
};
