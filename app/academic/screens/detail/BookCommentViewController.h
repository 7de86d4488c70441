/*
 * Declares the screen that shows a book's comments and posts new ones, acting as data source and
 * delegate of its own table and as delegate of its text field. Comments are asked for by page
 * number through loadPage; pageLoaded takes the reply together with that number, and the rows live
 * in comments_. Posting has its own flag, posting_, so that loading and posting can be told apart
 * while busy() reports either.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/AcademicDetailRequests.h"
#include "app/academic/data/records/bookComment_info.h"
#include "app/widgets/PagedList.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UITextView.h"

class UIGestureRecognizerDelegate;

class UIActivityIndicatorView;
class UIButton;
class UILabel;
class book_info;

// The readers' comments on a book, twenty a page, with a field to post one.
class BookCommentViewController : public QMViewController,
                                  public UIMyTableViewDataSource,
                                  public UIMyTableViewDelegate,
                                  public UITextViewDelegate {
 public:
  static constexpr const char* kTitle = "评论";
  static constexpr const char* kNoCommentText = "暂无评论";
  static constexpr const char* kEmptyText = "评论内容不能为空";
  static constexpr const char* kPostedText = "评论成功!";
  static constexpr const char* kPostFailedText = "评论失败!";
  static constexpr const char* kPostPath = "/api/note/comment/addCommentAPI.jspx";
  // A book with 45 comments fills three pages at this size: 20, 20 and 5.
  static constexpr int64_t kPageSize = 20;

  // The two strings become the screen's own, while the book stays shared with whoever opened the
  // screen.
  BookCommentViewController(std::string commentUrl, std::string rzid, std::shared_ptr<book_info> book);
  ~BookCommentViewController() override;

  // One page of comments (AcademicDetailRequests).
  using Page = AcademicDetailRequests::CommentPage;

  void viewDidLoad() override;
  bool busy() const { return comments_.loading() || posting_; }
  const std::vector<bookComment_info>& comments() const { return comments_.items(); }
  // The accessors from here to list() dereference their pointers unchecked, so call them only once
  // the views have been built.
  UILabel& noCommentLabel() const { return *noComment_; }
  UITextView& textView() const { return *textView_; }
  UIButton& postButton() const { return *postButton_; }
  UIMyTableView& list() const { return *list_; }

  void postComment();
  // Asks for `pageNumber` of the comments (begun on the list).
  void loadPage(int64_t pageNumber);
  void goBack();

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void textViewDidBeginEditing(UITextView&) override;
  void textViewDidChange(UITextView& view) override;
  void textViewDidEndEditing(UITextView& view) override;

 private:
  std::weak_ptr<BookCommentViewController> weakSelf();
  // `page` is empty when there is no page to show, which differs from a page without comments.
  void pageLoaded(std::optional<Page> page, int64_t pageNumber);

  std::string m_commenturl_;
  std::string m_rzid_;
  std::shared_ptr<book_info> m_bookInfo_;
  PagedList<bookComment_info> comments_;
  // The service's count of comments, once it has said one.
  int64_t total_ = 0;
  // Page 1 failed to come again after a post: the next pull-up asks for it once more.
  bool firstPageAgain_ = false;
  bool posting_ = false;
  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<UITextView> textView_;
  std::shared_ptr<UILabel> placeholder_, noComment_;
  std::shared_ptr<UIView> headerLine_;
  std::shared_ptr<UIButton> postButton_;
  // UIKit's gesture recognizers do not own their delegate, so the screen holds it here.
  std::shared_ptr<UIGestureRecognizerDelegate> tapFilter_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
