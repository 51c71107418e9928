// The preview against the real launcher: Vorlupe.exe runs on a test CD made from the sample CD
// and the built programs, and ovcheck previews the same CD (its Scripts.ovz unpacked by the
// launcher's reader) for the same machine; the two setup INIs must be the same bytes.
#include "tests/launcher/app/launcher_cd_fixture_win.h"
#include "tests/tools/ovcheck/sample_machine.h"
#include "tools/ovcheck/checks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace launcher_test;

class OvcheckLauncherTest : public LauncherCdTest {};

TEST_F(OvcheckLauncherTest, PreviewIsWhatTheLauncherWrites) {
    const std::string root = base + "\\cd";
    const std::string bin = MakeCd(root);
    RunResult run = RunLauncher(bin);
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.exitCode, 0u);
    const std::string written = ReadWholeFile(windowsIni);
    ASSERT_FALSE(written.empty());

    CdImage image;
    std::string error;
    ASSERT_TRUE(LoadCdFolder(root, "", image, error)) << error;
    ASSERT_TRUE(image.HasArchive());
    Report report;
    UnpackScriptsArchive(image, report);
    EXPECT_TRUE(report.Items().empty()) << report.Text();
    Preview preview;
    ASSERT_TRUE(PreviewCd(image, SampleMachine(), preview, error)) << error;
    EXPECT_TRUE(preview.complete);
    EXPECT_EQ(preview.setupIni, written);
}

} // namespace
