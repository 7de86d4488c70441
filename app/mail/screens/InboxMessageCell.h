#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

// A row of the example inbox: subtitle style, holding the running preview
// rendering of its row (a flag it clears when the rendering's answer is dropped).
class InboxMessageCell : public UITableViewCell {
 public:
  explicit InboxMessageCell(const std::string& reuseIdentifier);
  ~InboxMessageCell() override;

  // The rendering running for this row (0: none); an answer for another is dropped.
  long messageRenderingOperation() const { return operation_; }
  void setMessageRenderingOperation(long operation) { operation_ = operation; }
  void prepareForReuse() override;

 private:
  long operation_ = 0;
};
