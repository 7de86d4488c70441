#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MailHeadMessageStore;

// Where the header cache lives: one SQLite file in the app home's Library folder,
// MailHeaders.sqlite, with every account's headers in one table. A row keeps its
// place in the account's order (`seq`, given when it is first stored) when it is
// written again; a list page is read through the index of (account, folder, uid
// descending, place), and the counts a page reports are kept beside the rows, so
// no call reads more rows than it returns. Every write is one transaction.
//
// Caches from before were one keyed archive of every entry, in the user defaults
// under the account name. The first use of an account's cache moves such an
// archive into the table (in one transaction, together with the account's cache
// row, so a move that stops half-way leaves no rows) and then removes it from the
// defaults. An entry of the archive that does not decode is moved as a damaged row
// (its uid and folder only), which, as before, fails a read that would return it.
// An archive that does not read at all leaves the account without a readable
// cache until the next write, which replaces it.
namespace mail_header_table {

using Entry = std::shared_ptr<MailHeadMessageStore>;

// What a call finds of an account's cache.
enum class Found { Nothing, Rows, Damaged };

struct Page {
  Found found = Found::Nothing;
  size_t total = 0;
  size_t inFolder = 0;
  std::vector<Entry> entries;
};
// At most `count` of the folder's rows below `before`, highest uid first, the
// earlier stored first among equal uids.
Page page(const std::string& account, const std::string& folder, std::optional<int64_t> before, size_t count);
// Every row in the account's order.
Found all(const std::string& account, std::vector<Entry>& entries);
// The first row with the uid (nullptr when none, or it is damaged).
Entry first(const std::string& account, int64_t uid);

// The row replaces the first with its uid, or is added at the end; the cache is
// made when the account had none.
void store(const std::string& account, const MailHeadMessageStore& entry);
// The account's cache made of these rows alone, in this order.
void storeAll(const std::string& account, const std::vector<Entry>& entries);
void remove(const std::string& account, int64_t uid);
// The account's cache gone: rows, counts and any archive from before.
void removeAll(const std::string& account);

// Closes the file; the next call opens it again and looks for archives from
// before once more (as a new process does).
void close();

}  // namespace mail_header_table
