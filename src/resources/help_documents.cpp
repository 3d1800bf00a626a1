/*
 * Looks up help documents by file name and their pages by page name; both searches hand back
 * pointers to existing objects, not copies.
 */
#include "resources/help_documents.h"

#include <algorithm>
#include <cctype>

namespace tarnivex {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads b for the whole length of a.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Without the cast a negative char would make std::tolower undefined.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const HelpDocument* findHelpDocument(std::string_view fileName) {
  for (const HelpDocument* document : {&programHelp(), &calibrationHelp()}) {
    if (sameIgnoringCase(document->fileName, fileName)) {
      return document;
    }
  }
  return nullptr;
}

const HelpDocumentPage* findHelpPage(const HelpDocument& document, std::string_view name) {
  // Page names must match in letter case too, unlike file names.
  const auto it = std::find_if(document.pages.begin(), document.pages.end(),
                               [&](const HelpDocumentPage& page) { return page.name == name; });
  return it == document.pages.end() ? nullptr : &*it;
}

}  // namespace tarnivex
