/*
 * Gives the grid cell a set of callbacks with empty default bodies, so a receiver overrides just
 * the events it handles and a cell can call them without asking first. Books travel as shared
 * pointers a receiver may keep.
 */
#pragma once

#include <memory>
#include <string>

class VCGridCell;
class book_info;

// What a grid cell tells the grid page (which passes it on to the shelf). Every
// operation is optional.
class VCCellDelegate {
 public:
  using Book = std::shared_ptr<book_info>;
  virtual ~VCCellDelegate() = default;
  // The cell comes by reference, which gives no ownership; a receiver that stores it needs its own
  // shared pointer.
  virtual void cellSelected(bool selected, VCGridCell& cell) { (void)selected, (void)cell; }
  virtual void openBook(const Book& book, VCGridCell& cell) { (void)book, (void)cell; }
  virtual void getEbookOnLine() {}
  virtual void putDownloadStatus(const Book& book, bool downloading, const std::string& errorMsg,
                                 const std::string& extraInfo) {
    (void)book, (void)downloading, (void)errorMsg, (void)extraInfo;
  }
  virtual void moveProgressBar(const Book& book, float rate) { (void)book, (void)rate; }
  virtual void didStartDownloadBook(const Book& book) { (void)book; }
  virtual void didDownloaded(const Book& book) { (void)book; }
  virtual void showNeedLoginMessageWithBookTitle(const std::string& title) { (void)title; }
  virtual void coverLockOn() {}
  virtual void coverLockOff() {}
};
