/*
 * Acts as data source and delegate for the grid in tests, so a test can fill a shelf in memory and
 * read back what the grid reported. Cells are built from the book list in order, with one extra
 * index past its end for the add tile. Reports are appended as short strings that tests compare
 * whole, which checks their order and number as well.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/screens/gridsview/VCGridCell.h"
#include "app/shelf/screens/gridsview/VCGridView.h"

// The shelf's part for the grid in tests: its books (one cell each and the add
// tile last) and every event the grid tells it.
class GridTestShelf : public VCGridViewDataSource, public VCGridViewDelegate {
 public:
  std::vector<std::shared_ptr<book_info>> books;
  CGFloat viewWidth = 320;
  VCGridCell::ControllerSource controllers;

  std::vector<std::string> events;
  int orderChanges = 0;

  std::shared_ptr<book_info> addBook(const std::string& fvid, int status = -1, const std::string& title = "") {
    auto book = std::make_shared<book_info>();
    book->m_fvid = book->m_file_dir = fvid;
    book->m_book_name = title.empty() ? "Book " + fvid : title;
    book->m_n_status = status;
    // The tag is the book's position at the time it is added: 0 for the first, 1 for the next.
    book->m_n_order_tag = static_cast<int32_t>(books.size());
    books.push_back(book);
    return book;
  }

  int64_t gridViewNumberOfCells(VCGridView*) override { return static_cast<int64_t>(books.size()) + 1; }
  // Adding 2 before dividing by 3 rounds up, with the add tile counted in: 2 books fill 1 row, 3
  // books need 2.
  int64_t gridViewNumberOfAllRows(VCGridView*) override { return (static_cast<int64_t>(books.size()) + 1 + 2) / 3; }
  int64_t gridViewNumberOfVisibleColumns(VCGridView*) override { return 3; }
  // At the default width of 320 a cell is (320 - 18) / 3, about 100.67 points wide.
  CGSize gridSize(VCGridView*) override { return CGSizeMake((viewWidth - 18) / 3, 185); }
  std::shared_ptr<VCGridCell> visibleCell(VCGridView* grid, std::shared_ptr<VCGridCell> cell, int64_t index,
                                          int32_t type) override {
    if (!cell) cell = std::make_shared<VCGridCell>();
    const CGSize size = gridSize(grid);
    cell->setBounds(CGRectMake(0, 0, size.width, size.height));
    cell->setControllerSource(controllers);
    cell->setType(type);
    // An index past the last book is the add tile. It returns before any book is read, since there
    // is none at that index.
    if (index >= static_cast<int64_t>(books.size())) {
      cell->setCanBeEditor(false);
      cell->setCellView();
      return cell;
    }
    const auto& book = books[static_cast<size_t>(index)];
    cell->setCanBeEditor(true);
    cell->setBookinfo(book);
    cell->setTitle(book->m_book_name);
    cell->setCellView();
    return cell;
  }

  void openBook(const Book& book, VCGridCell&) override { events.push_back("open " + book->m_fvid); }
  void browserEbookOnLine() override { events.push_back("add"); }
  void gridSelected(bool selected, VCGridCell& cell) override {
    events.push_back(std::string(selected ? "select " : "deselect ") + cell.m_bookinfo()->m_fvid);
  }
  void putDownloadStatus(const Book& book, bool downloading, const std::string& errorMsg, const std::string&) override {
    // The error text follows the id with no separator, so an expected "stopped m1" also requires
    // that it is empty.
    events.push_back(std::string(downloading ? "downloading " : "stopped ") + book->m_fvid + errorMsg);
  }
  void didExchageCellOrder() override { ++orderChanges; }
};
