/*
 * Drives the unpacking loop: each record's tag, little-endian name length and name are read from
 * the source, the name is checked, and the target makes the directory or creates the file, after
 * which CopyContent streams the content in blocks. Every fault goes through Fail, which shows a
 * message when a callback is set and returns false to stop the loop. The only clean end is a
 * failed read of the next tag byte, so an archive cut inside a record is reported rather than
 * accepted.
 */
#include "launcher/archive/archive_reader.h"

#include <cstring>
#include <vector>

namespace {

constexpr char kWrongLength[] = "Wrong file length ...";

bool ReadLength(ArchiveSource& source, uint32_t& length) {
    unsigned char bytes[4];
    // Fewer than four bytes means the record is cut short.
    if (source.Read(bytes, 4) != 4)
        return false;
    length = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
             static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

bool Fail(const NoticeFn& showError, const std::string& text) {
    if (showError)
        showError(text);
    return false;
}

// Copies one file record's content; the file is open in target.
bool CopyContent(ArchiveSource& source, ArchiveTarget& target, const std::string& path,
                 const NoticeFn& showError) {
    uint32_t length = 0;
    if (!ReadLength(source, length)) {
        target.DiscardFile();
        return Fail(showError, kWrongLength);
    }
    // Content moves in blocks of kArchiveCopyBlock bytes, so a length of 12000 goes as 5120, 5120
    // and 1760 and is never held whole in memory.
    std::vector<char> block(kArchiveCopyBlock);
    uint32_t left = length;
    while (left > 0) {
        size_t size = left < kArchiveCopyBlock ? left : kArchiveCopyBlock;
        if (source.Read(block.data(), size) != size) {
            // A cut-short file is not left behind as if it were whole.
            target.DiscardFile();
            return Fail(showError, kWrongLength);
        }
        if (!target.WriteFile(block.data(), size)) {
            target.DiscardFile();
            return Fail(showError, "Can't write file " + path + " ...");
        }
        left -= static_cast<uint32_t>(size);
    }
    // A failed close is handled like a failed write: the file is removed and the write error is
    // shown.
    if (!target.CloseFile()) {
        target.DiscardFile();
        return Fail(showError, "Can't write file " + path + " ...");
    }
    return true;
}

} // namespace

size_t MemoryArchiveSource::Read(void* buffer, size_t size) {
    // Hands out at most what remains after position_, so a read at the end returns 0, which the
    // extractor takes as the end of the archive.
    size_t available = bytes_.size() - position_;
    size_t count = size < available ? size : available;
    if (count)
        std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
}

bool ExtractArchive(ArchiveSource& source, ArchiveTarget& target, const std::string& targetFolder,
                    const NoticeFn& showError) {
    for (;;) {
        char tag = 0;
        if (source.Read(&tag, 1) != 1)
            return true; // no record left: done
        uint32_t nameLength = 0;
        // The length is checked before the string is built, so no name longer than 260 bytes is
        // ever allocated.
        if (!ReadLength(source, nameLength) || nameLength > kMaxArchiveNameLength)
            return Fail(showError, kWrongLength);
        std::string name(nameLength, '\0');
        // A zero length skips the read; IsSafeArchiveName then refuses the empty name.
        if (nameLength && source.Read(&name[0], nameLength) != nameLength)
            return Fail(showError, kWrongLength);
        // Used only in messages; the target joins names to its own folder.
        const std::string path = targetFolder + "\\" + name;
        if (tag == kArchiveDirectoryTag) {
            if (!IsSafeArchiveName(name) || !target.MakeDirectory(name))
                return Fail(showError, "Can't create " + path + " ...");
        } else if (tag == kArchiveFileTag) {
            if (!IsSafeArchiveName(name) || !target.CreateNewFile(name))
                return Fail(showError, "Can't create file " + path + " ...");
            if (!CopyContent(source, target, path, showError))
                return false;
        } else {
            // Control bytes are shown as '?' to keep the message readable.
            unsigned char shown = static_cast<unsigned char>(tag);
            return Fail(showError, std::string("Wrong tag: ") +
                                       static_cast<char>(shown >= 0x20 ? shown : '?') + " ...");
        }
    }
}
