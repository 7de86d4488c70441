#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Regex.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSRange.h"
#include "platform/ui/UITextView.h"

// An editable text view that keeps chosen strings in attributes of their own (the
// composers' at-sign mentions) while the rest wears the common attributes. Nothing
// changes while a simplified-Chinese composition is in progress.
class LinkedTextView : public UITextView {
 public:
  using TapHandler = std::function<void()>;
  struct Entry {
    std::string string;
    NSAttributes defaultAttributes;
    NSAttributes highlightedAttributes;
    TapHandler handler;
  };

  LinkedTextView() : LinkedTextView(CGRectZero) {}
  explicit LinkedTextView(CGRect frame);

  void setCommonAttributes(std::optional<NSAttributes> attributes) { common_ = std::move(attributes); }
  // Each first capture group of the expression's matches is linked.
  void linkStringsWithRegEx(const Regex& regex, const std::optional<NSAttributes>& defaultAttributes,
                            const std::optional<NSAttributes>& highlightedAttributes, const TapHandler& tapHandler,
                            bool resetFlag);
  void linkStrings(const std::vector<std::string>& strings, const std::optional<NSAttributes>& defaultAttributes,
                   const std::optional<NSAttributes>& highlightedAttributes, const TapHandler& tapHandler,
                   bool resetFlag);
  void linkString(const std::string& string, const std::optional<NSAttributes>& defaultAttributes,
                  const std::optional<NSAttributes>& highlightedAttributes, const TapHandler& tapHandler,
                  bool resetFlag);
  void reset();

  const std::vector<Entry>& linkedStringsAndAttributes() const { return entries_; }
  const std::map<std::string, NSRange>& linkedTextRangeDictionary() const { return ranges_; }

 private:
  void commonInit();
  bool needSet() const;
  void resetCommonAttributes();
  void setLinkedStringsAndAttributes(std::vector<Entry> entries);
  void addLinkedStringAndAttributes(const Entry& entry);
  // Adds the entry's attributes over its first occurrence and records it.
  void apply(NSMutableAttributedString& text, const Entry& entry);

  std::map<std::string, TapHandler> handlers_;
  std::map<std::string, NSRange> ranges_;
  std::map<std::string, NSAttributes> highlighted_;
  std::map<std::string, NSAttributes> defaults_;
  std::optional<NSAttributes> common_;
  std::vector<Entry> entries_;
};
