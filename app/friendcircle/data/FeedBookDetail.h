#pragma once

#include <memory>
#include <string>

class book_info;

// The detail of a book a focus feed links to: one blocking GET (15 s) of its JSON
// detail address, read as a record of origin 2; nothing unless a 200 with a body
// brought a JSON object. Call it off the main thread.
namespace FeedBookDetail {

constexpr double kTimeoutSeconds = 15;
std::shared_ptr<book_info> load(const std::string& url);

}  // namespace FeedBookDetail
