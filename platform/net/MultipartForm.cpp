#include "platform/net/MultipartForm.h"

void MultipartForm::addField(std::string name, std::string value) {
  parts_.push_back(Part{
      std::move(name), {}, kTextContentType, std::vector<uint8_t>(value.begin(), value.end()), {}});
}

void MultipartForm::addFile(std::string name, std::string fileName, std::string contentType,
                            std::vector<uint8_t> data) {
  parts_.push_back(
      Part{std::move(name), std::move(fileName), std::move(contentType), std::move(data), {}});
}

void MultipartForm::addFileAtPath(std::string name, std::string fileName, std::string contentType,
                                  std::string path) {
  parts_.push_back(
      Part{std::move(name), std::move(fileName), std::move(contentType), {}, std::move(path)});
}
