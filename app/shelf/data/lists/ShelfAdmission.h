#pragma once

#include <functional>
#include <string>

class ShelfStructure;
class book_info;

// Putting a book the store hands over on the shelf, with no screen: the book gets
// the state of a download about to start (progress 0, status 2, first in the order)
// and is stored unless a book of its id is on the shelf already; the top level's
// other items then go behind it (1, 2, 3 ...). The shelf draws the outcome and
// starts the download.
namespace ShelfAdmission {

enum class Outcome { NoId, AlreadyOnShelf, NotStored, Added };

// `reload` brings `structure`'s lists up to date from the database, before the
// check and the new order.
Outcome admit(book_info& book, ShelfStructure& structure, const std::function<void()>& reload);

}  // namespace ShelfAdmission
