#pragma once

#include <cstdint>
#include <memory>
#include <string>

class UIAlertView;
class UIAlertViewDelegate;
class UIViewController;
class book_info;

// What every store screen does to put a book on the shelf: the server-side record
// of the user's books, the type a file address tells, the shelf's own record of
// the book and the way back to the shelf ("去书架").
class StoreShelving {
 public:
  static constexpr const char* kOnShelfMessage = "图书已放到书架了，快去看看吧";
  static constexpr const char* kToShelfTitle = "去书架";
  static constexpr const char* kGotItTitle = "知道了";

  // "pdzx" 6, "epub" 4, "pdf" 10 by the text after the last "." in any case; else -1.
  static int32_t bookTypeOfAddress(const std::string& address);
  // The record's type, or the address's when the record has none (-1).
  static int32_t bookTypeOf(const book_info& book);
  // "RecBookInfoToServer" with the record, for a store book (source other than 1)
  // with content and rzid while a user with an id is logged in; else nothing.
  static void postReadingRecord(const book_info& book);
  // The shelf's new record of a listed book: its fields, the type, the address,
  // the fvid (or the MD5 of the address when it has none) and state -1.
  static std::shared_ptr<book_info> shelfRecordOf(const book_info& book, int32_t type);
  // "downloadBook" with the shelf record.
  static void postDownload(const book_info& shelfRecord);
  // A listed book's button: the reading record, then, when its type can be told,
  // the shelf record posted and the listed book marked downloading (2). False
  // when the type cannot be told (nothing downloaded).
  static bool putOnShelf(book_info& listed);
  // The box "图书已放到书架了，快去看看吧" with "去书架" first (when asked for) and "知道了".
  static std::shared_ptr<UIAlertView> showOnShelfBox(std::weak_ptr<UIAlertViewDelegate> delegate, bool toShelf);
  // Back to the shelf on the screen's navigation stack, else the shelf pushed.
  static void goToShelf(UIViewController& screen);
};
