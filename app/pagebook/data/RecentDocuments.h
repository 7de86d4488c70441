#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The documents made last of PDF files: a PDF-based book opens again for every page
// it draws, and the ten pages of a file are drawn one after another, so the same file
// comes back right away. A document is found again by equal bytes (compared whole,
// so only equal files share one) or by a key the caller makes of a file's identity.
// A few documents, of a bounded size together, are kept; the oldest go first.
// Thread-safe; `make` runs outside the lock.
template <class Document>
class RecentDocuments {
 public:
  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

  static constexpr size_t kEntries = 4;
  static constexpr size_t kMaxBytes = 64u << 20;  // bytes kept together at most

  // The document of these bytes: the one made before of equal bytes, else `make`'s
  // (made of the bytes, which the entry then keeps). `shared` receives the bytes the
  // document was made of.
  template <class Make>
  Document ofBytes(std::vector<uint8_t>&& bytes, Bytes& shared, Make make) {
    {
      std::lock_guard lock(mutex_);
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->bytes && it->bytes->size() == bytes.size() &&
            (bytes.empty() || std::memcmp(it->bytes->data(), bytes.data(), bytes.size()) == 0)) {
          shared = it->bytes;
          return touch(it);
        }
      }
    }
    shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    Document document = make(shared);
    keep({shared, {}, document}, shared->size());
    return document;
  }

  // The document kept under `key`, else `make`'s; `size` is what it holds in memory.
  template <class Make>
  Document ofKey(const std::string& key, size_t size, Make make) {
    {
      std::lock_guard lock(mutex_);
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!it->bytes && it->key == key) return touch(it);
      }
    }
    Document document = make();
    keep({nullptr, key, document}, size);
    return document;
  }

 private:
  struct Entry {
    Bytes bytes;
    std::string key;
    Document document;
    size_t size = 0;
  };

  Document touch(typename std::deque<Entry>::iterator it) {
    Entry entry = *it;
    entries_.erase(it);
    entries_.push_front(entry);
    return entry.document;
  }

  void keep(Entry entry, size_t size) {
    if (size > kMaxBytes) return;
    entry.size = size;
    std::lock_guard lock(mutex_);
    entries_.push_front(std::move(entry));
    size_t total = 0, kept = 0;
    for (; kept < entries_.size() && kept < kEntries; ++kept) {
      if (total + entries_[kept].size > kMaxBytes) break;
      total += entries_[kept].size;
    }
    entries_.resize(kept);
  }

  std::mutex mutex_;
  std::deque<Entry> entries_;
};
