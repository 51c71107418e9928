// Unpacking a scripts archive, record by record, into a target that does the file work. The
// messages are the launcher's error texts; every fault stops the unpacking and leaves what
// was unpacked so far.
#pragma once

#include "launcher/archive/archive_format.h"
#include "common/notice.h"

#include <string>

class ArchiveSource {
public:
    virtual ~ArchiveSource() = default;
    // Reads up to size bytes; fewer only at the end of the archive.
    virtual size_t Read(void* buffer, size_t size) = 0;
};

class MemoryArchiveSource : public ArchiveSource {
public:
    explicit MemoryArchiveSource(const std::string& bytes) : bytes_(bytes) {}
    size_t Read(void* buffer, size_t size) override;

private:
    const std::string& bytes_;
    size_t position_ = 0;
};

// Names reach the target only after IsSafeArchiveName accepted them.
class ArchiveTarget {
public:
    virtual ~ArchiveTarget() = default;
    virtual bool MakeDirectory(const std::string& name) = 0;
    // Creates a new file; fails when it exists.
    virtual bool CreateNewFile(const std::string& name) = 0;
    virtual bool WriteFile(const void* data, size_t size) = 0;
    virtual bool CloseFile() = 0;
    // Closes and removes the file being written, after a fault inside its content.
    virtual void DiscardFile() = 0;
};

// Unpacks every record; targetFolder only names paths in messages. True when the whole
// archive was unpacked. Messages: "Wrong file length ..." (name over 260, a record cut short),
// "Can't create %s ..." (directory, or a name that leaves the folder), "Can't create file %s
// ..." (file, or a name that leaves the folder), "Can't write file %s ..." (a failed write),
// "Wrong tag: %c ...".
bool ExtractArchive(ArchiveSource& source, ArchiveTarget& target, const std::string& targetFolder,
                    const NoticeFn& showError);
