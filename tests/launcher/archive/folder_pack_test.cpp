// The packing tool's archives unpack to the folder they came from.
#include "launcher/archive/archive_reader.h"
#include "memory_folder.h"
#include "tools/ovzpack/folder_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class PackFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name give each test its own folder, and remove_all clears
        // anything left by an earlier run with the same seed.
        root = fs::temp_directory_path() /
               ("ovzpack_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "DRV" / "LAN");
        // EMPTY is made without files to check that an empty folder is packed and comes back.
        fs::create_directories(root / "EMPTY");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const fs::path& path, const std::string& text) {
        // Binary mode keeps the "\r\n" pairs byte for byte, so the unpacked content can be
        // compared exactly.
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path root;
};

TEST_F(PackFolderTest, RoundTrip) {
    Write(root / "DRV" / "LAN" / "OrvoSetup.ini", "[Root]\r\nInstallType=0\r\n");
    Write(root / "DRV" / "English.ini", std::string(7000, 'e'));
    Write(root / "top.ini", "");
    std::string archive, error;
    ASSERT_TRUE(PackFolder(root.string(), archive, error)) << error;
    MemoryArchiveSource source(archive);
    MemoryFolder folder;
    // The target text only appears in messages; MemoryFolder stores names relative to it,
    // upper-cased.
    ASSERT_TRUE(ExtractArchive(source, folder, "T", nullptr));
    EXPECT_EQ((std::set<std::string>{"DRV", "DRV\\LAN", "EMPTY"}), folder.folders);
    EXPECT_EQ((std::map<std::string, std::string>{
                  {"DRV\\LAN\\ORVOSETUP.INI", "[Root]\r\nInstallType=0\r\n"},
                  {"DRV\\ENGLISH.INI", std::string(7000, 'e')},
                  {"TOP.INI", ""}}),
              folder.files);
    std::string again;
    ASSERT_TRUE(PackFolder(root.string(), again, error));
    // Packing the same tree twice must give identical bytes, so the archive does not depend on the
    // order of the directory listing.
    EXPECT_EQ(archive, again);
}

TEST_F(PackFolderTest, RefusesNamesTheLauncherWouldRefuse) {
    // The colon is refused by the launcher's name check, so the packer must fail and name the file
    // in its error text.
    Write(root / "DRV" / "a:b.ini", "x");
    std::string archive, error;
    EXPECT_FALSE(PackFolder(root.string(), archive, error));
    EXPECT_NE(std::string::npos, error.find("a:b.ini"));
    // A root folder that does not exist is also a failure.
    EXPECT_FALSE(PackFolder((root / "missing").string(), archive, error));
}

} // namespace
