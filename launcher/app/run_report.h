// The launcher's findings about the machine, told as log lines: what Windows said about itself
// (from which the OS tag is made) and the board's DMI texts as the library gave them.
#pragma once

#include "launcher/dmi/dmi_record.h"
#include "launcher/platform/os_tag.h"

#include <string>
#include <vector>

namespace vorlupe {

// "Windows 5.1 build 2600, NT, product type 1, suite mask 0x0300, WOW64 no, Media Center no".
std::string DescribeOsFacts(const OsFacts& facts);

// The BIOS, board and processor texts, one line each (a second processor only when present).
std::vector<std::string> DescribeDmiData(const DmiData& dmi);

} // namespace vorlupe
