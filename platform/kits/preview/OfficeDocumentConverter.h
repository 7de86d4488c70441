#pragma once

#include <memory>
#include <mutex>
#include <string>

// A PDF made from an office document, in a folder of its own under the app's tmp
// folder; the folder goes with the object.
class ConvertedDocument {
 public:
  explicit ConvertedDocument(std::string folder) : folder_(std::move(folder)) {}
  ~ConvertedDocument();
  ConvertedDocument(const ConvertedDocument&) = delete;
  ConvertedDocument& operator=(const ConvertedDocument&) = delete;

  const std::string& pdfPath() const { return pdfPath_; }
  const std::string& folder() const { return folder_; }

 private:
  friend class OfficeDocumentConverter;
  std::string folder_;
  std::string pdfPath_;
};

// Turns office documents (Word, PowerPoint, Excel) into PDF with LibreOffice, when it
// is installed: `libreoffice --headless --convert-to pdf` started with posix_spawn and
// a fixed argument list in which the document is one argument (an absolute path, so
// it never reads as an option), no shell. Each conversion gets a fresh folder under
// the app's tmp folder for its output and for LibreOffice's profile (so a running
// LibreOffice of the user is neither used nor disturbed), and a time limit on the
// clock, after which the program and its children are killed.
class OfficeDocumentConverter {
 public:
  static constexpr const char* kDefaultProgram = "libreoffice";
  static constexpr double kDefaultTimeLimit = 120;  // seconds

  static OfficeDocumentConverter& shared();

  // Whether the program is there to start: found on PATH (a name) or executable (a path).
  bool isAvailable() const;
  // Blocks until the PDF is there, the program failed or the time ran out (run it on
  // a background queue). Nothing when no PDF came.
  std::shared_ptr<ConvertedDocument> convertToPdf(const std::string& documentPath) const;

  // Tests: another program (a script standing in), a shorter limit, the defaults again.
  void setProgram(std::string program);
  void setTimeLimit(double seconds);
  void reset();

 private:
  OfficeDocumentConverter() = default;
  std::string program() const;
  double timeLimit() const;

  mutable std::mutex mutex_;
  std::string program_ = kDefaultProgram;
  double timeLimit_ = kDefaultTimeLimit;
};
