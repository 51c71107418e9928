// The restore point a drivers run asks for before its first item installs: on which Windows
// the system has System Restore, and how the change's sequence number is kept in the state
// file so that the copy resumed after a restart ends the change the first copy began.
#pragma once

#include <cstdint>
#include <string>

constexpr char kRestorePointDescription[] = "Drovane driver installation";
// The state file's section and key of the open change's sequence number.
constexpr char kRestorePointSection[] = "RestorePoint";
constexpr char kRestorePointSequenceKey[] = "SequenceNumber";

// Windows ME (9x 4.90), XP (NT 5.1) and later have System Restore; 95, 98, NT 4 and 2000 do
// not, and srclient.dll is not looked for there. platformId: 1 for 9x, 2 for NT.
bool HasSystemRestore(unsigned platformId, unsigned major, unsigned minor);

// The sequence number as the state file keeps it: decimal, not negative.
std::string SequenceNumberText(std::int64_t number);
// False for an empty or damaged text, which then counts as no open change.
bool ParseSequenceNumber(const std::string& text, std::int64_t& number);
