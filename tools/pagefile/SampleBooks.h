#pragma once

#include <string>

// Book folders of made-up pages for fixtures, benchmarks and the sample books.
namespace SampleBooks {

// A page-image book: cov001.pdg (a JPEG page), bok001.pdg, leg001.pdg (version 1),
// !00001.pdg, `bodyPages` body pages (the second with a colour plate and a small
// bi-level figure) and bac001.pdg (a bare JPEG).
bool pageImageBook(const std::string& folder, int bodyPages, std::string& error);

// A rule-named PDF book: page files that hold PDF data, the cover file "cov1_1.pdg"
// and body files of `pagesPerFile` pages each ("1_10.pdg", "11_10.pdg", ...; the last
// may hold fewer), "InfoRule.dat" and "Catalog.dat". Pages are A5 (420 × 595 points).
// (A path ending in ".pdf" names a book that is one PDF file, so the page files of a
// rule-named folder end in ".pdg".)
bool ruleNamedBook(const std::string& folder, int bodyPages, int pagesPerFile, std::string& error);

}  // namespace SampleBooks
