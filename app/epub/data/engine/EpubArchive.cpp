/*
 * Accepts a path only if its entry names can be listed, then serves size-capped whole reads by
 * name.
 */
#include "app/epub/data/engine/EpubArchive.h"

std::shared_ptr<EpubArchive> EpubArchive::Open(const std::string& path) {
  if (!ZipArchive::entryNames(path)) return nullptr;
  return std::shared_ptr<EpubArchive>(new EpubArchive(path));
}

ZipArchive::WholeEntry EpubArchive::ReadEntry(std::string_view name) const {
  return ZipArchive::readWholeEntry(m_path, name, true, kMaxEntryBytes);
}
