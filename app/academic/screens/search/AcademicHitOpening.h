#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/academic/data/records/academicSearchStatus.h"
#include "app/academic/data/AcademicHit.h"

class AcademicQuickDelivery;
class MessageCenterView;
class UIViewController;
class book_info;

// Opening a tapped hit of the academic results as its channel requires: a book's
// details, a journal's or newspaper's article page, a video's series in the player,
// a thesis's or chapter's reading link (a web page, or a page-image book looked up
// with its rule file and opened in the page reader), or the document delivery when
// the hit can only be delivered.
class AcademicHitOpening : public std::enable_shared_from_this<AcademicHitOpening> {
 public:
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kNoResourceText = "抱歉，没有找到相关资源";
  static constexpr const char* kNotOnlineText = "该文献暂不提供在线阅读\n使用文献传递获取该文吧";
  static constexpr const char* kBadBookLinkText = "获取图书链接出错";
  static constexpr const char* kNoBookInfoText = "获取资源信息出错";

  struct Host {
    // The results screen: it pushes and presents what a hit opens, holds the
    // delivery's dialog, and takes no touches while a book is looked up.
    std::weak_ptr<UIViewController> screen;
    std::shared_ptr<MessageCenterView> hintBox;
    std::function<void(const std::string&)> showHint;
    // The search the hits answer (its channel and language) and the details' type.
    std::function<academicSearchStatus()> status;
    std::function<int64_t()> detailType;
  };

  explicit AcademicHitOpening(Host host) : host_(std::move(host)) {}

  void openHit(const AcademicHit& hit);
  void protocol_read(const std::string& link);
  void bookProtocol(const std::string& link, const std::shared_ptr<book_info>& hit);
  // Fetches a page-image book's rule file into its folder unless it is there;
  // blocking. Nothing for a book whose id cannot name a folder.
  static void download_text_pdg_inforule(const book_info& book, const std::string& userUUID);

  AcademicQuickDelivery* delivery() const { return delivery_.get(); }
  bool openingBook() const { return openingBook_; }

 private:
  void startDocumentDelivery(const AcademicHit& hit);
  void openWebPage(const std::string& url) const;
  void push(const std::shared_ptr<UIViewController>& screen) const;
  static void showAlert(const std::string& text);

  Host host_;
  AcademicHit tapped_;  // the hit a delivered link goes into
  bool openingBook_ = false;
  std::shared_ptr<AcademicQuickDelivery> delivery_;
};
