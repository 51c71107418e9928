/*
 * Unpacks the scripts archive into the in-memory CD image and reports where unpacking would stop.
 * ImageTarget receives ExtractArchive's calls: a folder or file is accepted only if its parent
 * folder was made earlier and its name, compared without case, was not made before. Each file runs
 * CreateNewFile, then any number of WriteFile calls, then CloseFile or DiscardFile. Only one
 * file's name and content are held at a time. UnpackScriptsArchive keeps the first message the
 * extraction gives and turns it into one error.
 */
#include "tools/ovcheck/checks.h"

#include "launcher/archive/archive_reader.h"

#include <set>

namespace {

// Unpacks into the image, failing where the system would: a name already made, or a file
// whose folder has not been made yet.
class ImageTarget : public ArchiveTarget {
public:
    ImageTarget(CdImage& image, const std::string& display) : image_(image), display_(display) {}
    bool MakeDirectory(const std::string& name) override {
        // Upper-casing the key makes "Lib" and "LIB" clash, and a file cannot be put in a folder
        // that was not made before it.
        if (!ParentMade(name) || !made_.insert(Key(name)).second)
            return false;
        image_.AddScriptFolder(name);
        return true;
    }
    bool CreateNewFile(const std::string& name) override {
        if (!ParentMade(name) || !made_.insert(Key(name)).second)
            return false;
        // Starts a new buffer; the previous file was already handed to the image by CloseFile.
        name_ = name;
        content_.clear();
        return true;
    }
    bool WriteFile(const void* data, size_t size) override {
        content_.append(static_cast<const char*>(data), size);
        return true;
    }
    // The displayed path uses forward slashes: "Lib\a.txt" becomes "<archive display>/Lib/a.txt".
    bool CloseFile() override {
        std::string shown = name_;
        for (char& c : shown) {
            if (c == '\\')
                c = '/';
        }
        image_.AddScriptFile(name_, content_, display_ + "/" + shown);
        return true;
    }
    // Forgetting the name lets a later entry create the same file again.
    void DiscardFile() override { made_.erase(Key(name_)); }

private:
    // Only ASCII letters are folded; other bytes are compared as they are.
    static std::string Key(std::string name) {
        for (char& c : name) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
        return name;
    }
    bool ParentMade(const std::string& name) const {
        // A name without a backslash is top-level and always allowed; "A\B\c" needs "A\B" to be
        // made first.
        size_t slash = name.rfind('\\');
        return slash == std::string::npos || made_.count(Key(name.substr(0, slash))) != 0;
    }

    CdImage& image_;
    std::string display_;
    std::set<std::string> made_;
    std::string name_;
    std::string content_;
};

} // namespace

void UnpackScriptsArchive(CdImage& image, Report& report) {
    if (!image.HasArchive())
        return;
    image.AddScriptFolder("");
    const std::string bytes = image.ArchiveBytes();
    MemoryArchiveSource source(bytes);
    ImageTarget target(image, image.ArchiveDisplay());
    std::string first;
    // Only the first message is kept; later ones are ignored.
    ExtractArchive(source, target, image.ScriptsFolder(), [&](const std::string& text) {
        if (first.empty())
            first = text;
    });
    if (!first.empty())
        report.Error(image.ArchiveDisplay(), 0, "the launcher stops unpacking: \"" + first + "\"",
                     "repack the scripts folder with ovzpack; names must be relative, without "
                     "\"..\", and each folder listed before what it holds");
}
