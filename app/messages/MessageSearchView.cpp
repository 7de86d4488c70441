/*
 * Wires a message search overlay around its MessageSearchLayer: the text field, the panel of
 * remembered words, the result table and the hint. User actions come back through searchBack(),
 * panelTapped() and textChanged(). words_ mirrors the words stored under wordsChannel(), and the
 * panel is redrawn from it after each load or clearing.
 */
#include "app/messages/MessageSearchView.h"

#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

MessageSearchView::MessageSearchView(CGRect frame) : SearchOverlayView(frame) {}

// The closures given to layer_ hold this weak pointer because layer_ is a member: a strong one
// would form a cycle and keep the view alive.
std::weak_ptr<MessageSearchView> MessageSearchView::weakSearch() {
  return std::static_pointer_cast<MessageSearchView>(sharedView());
}

std::string MessageSearchView::fieldWords() const { return Strings::trimWhitespace(layer_.field().text()); }

void MessageSearchView::buildLayer() {
  const auto self = std::static_pointer_cast<MessageSearchView>(sharedView());
  const auto weak = weakSearch();
  layer_.build(*this, std::static_pointer_cast<UITextFieldDelegate>(self),
               std::static_pointer_cast<ChannelBarViewDelegate>(self),
               {[weak] {
                  if (auto view = weak.lock()) view->searchBack();
                },
                [weak] {
                  auto view = weak.lock();
                  if (!view) return;
                  // The stored words go first, then the copy, then the panel is redrawn from the
                  // empty copy, so all three agree.
                  MessageSearchLayer::clearWords(view->wordsChannel());
                  view->words_.clear();
                  view->layer_.showWords(view->words_);
                },
                [weak] {
                  // The words are trimmed first, so a tap does nothing while the field holds only
                  // spaces.
                  if (auto view = weak.lock(); view && !view->fieldWords().empty()) view->panelTapped();
                }});
  field_ = std::static_pointer_cast<QMDiscoverySearchBar>(layer_.field().sharedView());
  wordsPanel_ = std::static_pointer_cast<UIScrollView>(layer_.panel().sharedView());
  layer_.field().addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->textChanged();
  }, UIControlEventEditingChanged, this);
}

void MessageSearchView::addResultTable(const std::shared_ptr<UIMyTableView>& table) {
  const auto self = std::static_pointer_cast<MessageSearchView>(sharedView());
  table->tableView().setSeparatorInset(UIEdgeInsetsZero);
  // An empty footer keeps the table from drawing separators for blank rows below the last result.
  table->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  resultTable_ = table;
  addSubview(table);
}

void MessageSearchView::readWords() {
  words_ = MessageSearchLayer::loadWords(wordsChannel());
  layer_.showWords(words_);
}

void MessageSearchView::flashHint(const std::string& text, double seconds) {
  // The hint is made opaque and raised above views added later, such as the result table, or it
  // could be shown unseen. hint_ must be set before the first call.
  hint_->setAlpha(1);
  bringSubviewToFront(hint_.get());
  hint_->showWithMessage(text, seconds);
}

void MessageSearchView::keyboardWillChange(const NSNotification& note, double height) {
  layer_.followKeyboard(height, note.userInfo);
}
