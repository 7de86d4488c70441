#include "app/messages/screens/MessageSearchView.h"

#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

MessageSearchView::MessageSearchView(CGRect frame) : SearchOverlayView(frame) {}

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
                  MessageSearchLayer::clearWords(view->wordsChannel());
                  view->words_.clear();
                  view->layer_.showWords(view->words_);
                },
                [weak] {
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
  hint_->setAlpha(1);
  bringSubviewToFront(hint_.get());
  hint_->showWithMessage(text, seconds);
}

MessageSearchView::ListHeader MessageSearchView::listHeader(CGFloat width, const std::string& placeholder,
                                                          bool closingLine, std::function<void()> open) {
  ListHeader header;
  header.view = std::make_shared<UIView>(CGRectMake(0, 0, width, 44));
  header.view->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGRect field = CGRectMake(8, 7, width - 16, 30);
  auto searchBar = std::make_shared<QMDiscoverySearchBar>(field, placeholder);
  searchBar->setUserInteractionEnabled(false);
  header.view->addSubview(searchBar);
  header.button = UIButton::buttonWithType(UIButtonTypeCustom);
  header.button->setFrame(field);
  header.button->setBackgroundColor(UIColor::clearColor());
  header.button->addTarget([open = std::move(open)](UIControl&, UIEvent*) { open(); }, UIControlEventTouchUpInside);
  header.view->addSubview(header.button);
  if (closingLine) {
    auto hairline = std::make_shared<UIView>(CGRectMake(0, 43.5, width, 0.5));
    hairline->setBackgroundColor(UIColor::colorWithWhite(0.85));
    header.view->addSubview(hairline);
  }
  return header;
}

void MessageSearchView::keyboardWillChange(const NSNotification& note, double height) {
  layer_.followKeyboard(height, note.userInfo);
}
