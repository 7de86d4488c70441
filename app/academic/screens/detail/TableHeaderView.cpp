/*
 * Builds a section header whose full-width button reports taps to a weakly held delegate. A tap
 * does not change the header itself: the delegate receives the header, can tell it by its section
 * index, and calls setOpen to switch the state and the arrow.
 */
#include "app/academic/screens/detail/TableHeaderView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

TableHeaderView::TableHeaderView(CGRect frame, uint64_t sectionIndex, const std::string& title)
    : UIView(frame), m_sectionIndex_(sectionIndex) {
  setBackgroundColor(UIColor::whiteColor());
  m_backBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  m_backBtn_->setFrame(CGRectMake(0, 0, frame.size.width, 45));
  m_backBtn_->setTitle(title, UIControlStateNormal);
  m_backBtn_->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
  m_backBtn_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
  m_backBtn_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 20, 0, 0));
  // The raw this relies on the button living no longer than the header that owns it. A tap after
  // the delegate has gone does nothing.
  m_backBtn_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (auto delegate = delegate_.lock()) delegate->selectedWith(*this);
      },
      UIControlEventTouchUpInside);
  addSubview(m_backBtn_);
  m_imgView_ = std::make_shared<UIImageView>(CGRectMake(frame.size.width - 50, 0, 45, 45));
  m_imgView_->setContentMode(UIViewContentModeCenter);
  // Matches the initial m_open_ of false.
  m_imgView_->setImage(UIImage::imageNamed(kClosedImage));
  addSubview(m_imgView_);
  // The thin dark line along the bottom edge.
  auto line = std::make_shared<UIView>(CGRectMake(0, frame.size.height - 1, frame.size.width, 1));
  line->setBackgroundColor(UIColor::colorWithWhite(0, 0.8));
  addSubview(line);
}

void TableHeaderView::setOpen(bool open) {
  m_open_ = open;
  m_imgView_->setImage(UIImage::imageNamed(open ? kOpenImage : kClosedImage));
}

