#pragma once

#include <string>

class QMResInfo;

// What the folder lists share about a resource's row.
namespace FolderRows {
// "cellIdentifier" followed by "folder", "group", or "res" for every other category.
std::string reuseIdentifierFor(const QMResInfo& res);
// 55 points for folders and the bookshelf app, 65 for the rest.
double heightFor(const QMResInfo& res);
constexpr const char* kEmptyFolderText = "亲，文件夹还没有内容哦!";
constexpr const char* kLoadingText = "正在载入数据，请稍候...";
constexpr const char* kRefusedText = "获取资源信息失败!";
}  // namespace FolderRows
