// The launcher's progress, told to the dispatch module through HKEY_CURRENT_USER
// "Software\Orvo\Autorun\" value `Result`: 0 started, 1 failed, 2 setup INI complete.
#pragma once

namespace vorlupe {

constexpr const char* kResultKey = "Software\\Orvo\\Autorun\\";
constexpr const char* kResultValue = "Result";
constexpr unsigned long kResultStarted = 0;
constexpr unsigned long kResultFailed = 1;
constexpr unsigned long kResultComplete = 2;

// False only when the key cannot be opened or created; a failed write of the value itself is
// not reported.
bool WriteResult(unsigned long value);

} // namespace vorlupe
