#pragma once

#include <span>
#include <string_view>

namespace tarnivex {

// One page of a help document: the name links use for it ("run.html"), its
// title and its HTML text.
struct HelpDocumentPage {
  std::string_view name;
  std::string_view title;
  std::string_view html;
};

// A help document the help viewer shows, opened at its index page. Links
// between pages use the page names.
struct HelpDocument {
  std::string_view fileName;  // the name the program opens it by, e.g. "TARNIVEX.HLP"
  std::string_view title;
  std::string_view indexPage;
  std::span<const HelpDocumentPage> pages;
};

}  // namespace tarnivex
