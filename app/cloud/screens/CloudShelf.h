#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/cloud/data/records/CloudReply.h"

class CSResourceInfor;
class UIAlertView;
class UIAlertViewDelegate;
class UIViewController;
class book_info;

// What the cloud screens ask of the bookshelf: its books as cloud records, the
// shelf mark of listed files, a cloud file handed to the shelf's download and the
// way back to the shelf.
class CloudShelf {
 public:
  static constexpr int32_t kCloudBookSource = 5;
  static constexpr const char* kOnShelfMessage = "图书已放到书架了，快去看看吧";
  static constexpr const char* kToShelfTitle = "去书架";
  static constexpr const char* kGotItTitle = "知道了";

  // The shelf's fingerprints and names (BookFileManager::allLocalResInfor). Any thread.
  static std::vector<CloudReply::ShelfKey> shelfKeys();

  // The lower-case hex MD5 of the fingerprint and the name joined.
  static std::string bookIdOf(const CSResourceInfor& file);
  // The shelf's record of a cloud file: name, fingerprint, type by suffix, id,
  // address, origin 5, state -1.
  static std::shared_ptr<book_info> bookOf(const CSResourceInfor& file);
  // Marks the file as on the shelf and posts "downloadBook" with its record.
  static void putOnShelf(CSResourceInfor& file);
  // The box without title: the message, "去书架" first and "知道了".
  static std::shared_ptr<UIAlertView> showOnShelfBox(std::weak_ptr<UIAlertViewDelegate> delegate);
  // Back to the shelf on the screen's stack, else the global shelf pushed;
  // nothing outside a navigation stack.
  static void goToShelf(UIViewController& screen);
};
