#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIButton;
class UIImageView;
class UILabel;
class journal_info;
class newspaper_info;

class PublicationInforDelegate {
 public:
  virtual ~PublicationInforDelegate() = default;
  virtual void browserCatalog() {}
};

// The header of a publication's article list: the cover, the publication's facts,
// the button to its earlier issues and the strip that names the listed issue.
class publication_infor_view : public UIView {
 public:
  static constexpr CGFloat kHeight = 195;
  static constexpr const char* kPastIssuesTitle = "查看往期内容";

  // Made for a journal (channel 2) or a newspaper (3); the record may be missing.
  publication_infor_view(CGRect frame, int64_t channel, std::shared_ptr<journal_info> journal,
                         std::shared_ptr<newspaper_info> newspaper);
  ~publication_infor_view() override;

  void setDelegate(std::weak_ptr<PublicationInforDelegate> delegate) { delegate_ = std::move(delegate); }
  // The strip's text; "" clears it.
  void configTablelistlableWithText(const std::string& text);
  const std::string& m_lableTitle() const { return lableTitle_; }
  UIButton& pastIssuesButton() const { return *pastIssues_; }
  UILabel& listLabel() const { return *listLabel_; }
  UIImageView& coverView() const { return *coverView_; }

 private:
  void addFactLine(const std::string& text, CGFloat& y, int lines = 1);

  std::weak_ptr<PublicationInforDelegate> delegate_;
  std::string lableTitle_;
  std::shared_ptr<UIImageView> coverView_;
  std::shared_ptr<UIButton> pastIssues_;
  std::shared_ptr<UILabel> listLabel_;
};
