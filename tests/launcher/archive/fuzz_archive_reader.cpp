// Unpacks arbitrary bytes into a memory folder. Besides crashes and overruns, a name that
// reaches the folder although it could leave it is a fault.
#include "launcher/archive/archive_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class CheckingFolder : public ArchiveTarget {
public:
    bool MakeDirectory(const std::string& name) override { return Check(name); }
    bool CreateNewFile(const std::string& name) override { return Check(name); }
    bool WriteFile(const void*, size_t size) override {
        written_ += size;
        return written_ < (1u << 20);
    }
    bool CloseFile() override { return true; }
    void DiscardFile() override {}

private:
    static bool Check(const std::string& name) {
        if (name.empty() || name.find('/') != std::string::npos ||
            name.find(':') != std::string::npos || name.find('\0') != std::string::npos)
            std::abort();
        size_t start = 0;
        for (;;) {
            size_t end = name.find('\\', start);
            std::string part = name.substr(start, end == std::string::npos ? end : end - start);
            if (part.empty() || part == "." || part == "..")
                std::abort();
            if (end == std::string::npos)
                return true;
            start = end + 1;
        }
    }
    size_t written_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryArchiveSource source(bytes);
    CheckingFolder folder;
    ExtractArchive(source, folder, "C:\\WINDOWS\\OV_SCRIPTS", [](const std::string&) {});
    return 0;
}
