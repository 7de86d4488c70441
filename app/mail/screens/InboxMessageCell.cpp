#include "app/mail/screens/InboxMessageCell.h"

#include "platform/ui/UILabel.h"

InboxMessageCell::InboxMessageCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleSubtitle, reuseIdentifier) {}

InboxMessageCell::~InboxMessageCell() = default;

void InboxMessageCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // The running rendering is cancelled: its answer no longer lands here.
  operation_ = 0;
  if (detailTextLabel()) detailTextLabel()->setText(" ");
}
