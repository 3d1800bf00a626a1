#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "journal/journal_format.h"
#include "journal/run_journal.h"
#include "platform/system_services.h"

namespace tarnivex {

// A journal left by a program that ended before its measurement was saved.
// It is locked by this program from the moment it is found, so two programs
// started at once never offer the same one.
struct OrphanJournal {
  JournalFile file;
  std::string name;  // the file name, without the folder
  DateTime start;
  // What it holds; contents.problem says why it cannot be used.
  JournalContents contents;
};

// Every run journal in folder that no running program holds, oldest first.
std::vector<OrphanJournal> findOrphanJournals(const std::string& folder);

// "The measurement of 2026.12.22 10:15:07 with 1234 points was not saved
// when the program ended. Recover it?"
std::string recoveryQuestion(const DateTime& start, std::size_t points);

// Renames the journal to end in ".kept" (never over another file), so that
// it is not offered again and nothing is lost; gives up its lock. The new
// file name, or empty with the reason when it could not be renamed.
std::string keepJournalAside(JournalFile& file, std::string& reason);

}  // namespace tarnivex
