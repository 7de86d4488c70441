/*
 * Keeps measured sizes in a map and decoded pictures in a recency list that a second map indexes
 * by path. FindPicture moves a hit to the front, PutPicture inserts there and evicts from the
 * back, and m_bytes stays the sum of the listed pictures' sizes.
 */
#include "app/epub/data/engine/CPictureCache.h"

#include "app/epub/data/engine/SZImage.h"

std::optional<CPictureCache::Size> CPictureCache::FindSize(const std::string& path) const {
  std::lock_guard lock(m_mutex);
  const auto found = m_sizes.find(path);
  if (found == m_sizes.end()) return std::nullopt;
  return found->second;
}

void CPictureCache::PutSize(const std::string& path, Size size) {
  std::lock_guard lock(m_mutex);
  m_sizes[path] = size;
}

std::shared_ptr<const SZImageBase> CPictureCache::FindPicture(const std::string& path) {
  std::lock_guard lock(m_mutex);
  const auto found = m_pictures.find(path);
  if (found == m_pictures.end()) return nullptr;
  // Splicing relinks the node without copying it, so the iterators in m_pictures stay valid.
  m_recent.splice(m_recent.begin(), m_recent, found->second);
  return found->second->second;
}

void CPictureCache::PutPicture(const std::string& path, std::shared_ptr<const SZImageBase> picture) {
  if (!picture) return;
  const size_t bytes = picture->GetImageSize();
  std::lock_guard lock(m_mutex);
  if (bytes > m_budget) return;
  if (const auto held = m_pictures.find(path); held != m_pictures.end()) {
    m_bytes -= held->second->second->GetImageSize();
    m_recent.erase(held->second);
    m_pictures.erase(held);
  }
  m_recent.emplace_front(path, std::move(picture));
  m_pictures.emplace(path, m_recent.begin());
  m_bytes += bytes;
  while (m_bytes > m_budget && !m_recent.empty()) {
    m_bytes -= m_recent.back().second->GetImageSize();
    // Must precede pop_back, which destroys the path used as the key here.
    m_pictures.erase(m_recent.back().first);
    m_recent.pop_back();
  }
}

void CPictureCache::Clear() {
  std::lock_guard lock(m_mutex);
  m_sizes.clear();
  m_pictures.clear();
  m_recent.clear();
  m_bytes = 0;
}
