// The real program on a virtual X display: its main window appears with its title and draws
// itself, Japanese texts included.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <set>

#include "support/TempDirectory.h"

namespace {

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult RunShell(const std::string& command) {
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, got);
    result.status = ::pclose(pipe);
    return result;
}

bool OnPath(const char* program) {
    return RunShell(std::string("command -v ") + program + " >/dev/null 2>&1").status == 0;
}

// Waits for a window with the title to be mapped, then for the program to end by itself (it
// saves its picture and closes); prints what it saw.
const char* const kRunScript = R"(#!/bin/sh
"$1" 2>"$2" &
pid=$!
found=no
i=0
while [ $i -lt 150 ]; do
  if xwininfo -root -tree 2>/dev/null | grep -F "\"$3\"" >/dev/null; then found=yes; break; fi
  sleep 0.1
  i=$((i + 1))
done
echo "title: $found"
wait $pid
echo "exit: $?"
)";

// Pixels of the picture that differ from its most common colour, and the colours it has.
struct PictureStats {
    int distinctColours = 0;
    double inkFraction = 0;
    int darkPixelsInTopRows = 0;  // the menu bar's texts
};

PictureStats Analyse(const QImage& picture) {
    std::map<QRgb, int> counts;
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            ++counts[pixel];
            if (y < 20 && QColor(pixel).lightness() < 100)
                ++dark;
        }
    }
    int most = 0;
    for (const auto& [colour, count] : counts)
        most = std::max(most, count);
    PictureStats stats;
    stats.distinctColours = static_cast<int>(counts.size());
    const double total = static_cast<double>(picture.width()) * picture.height();
    stats.inkFraction = total > 0 ? (total - most) / total : 0;
    stats.darkPixelsInTopRows = dark;
    return stats;
}

TEST(DesktopRun, TheMainWindowAppearsWithItsTitleAndIsDrawn) {
    ASSERT_TRUE(OnPath("xvfb-run")) << "xvfb-run is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(OnPath("xwininfo")) << "xwininfo is missing (scripts/install-deps installs it)";
    CTempDirectory dir;
    ::mkdir((dir / "bin").c_str(), 0755);
    ::mkdir((dir / "runtime").c_str(), 0700);
    const std::string program = dir / "bin/TamselCAD";
    std::filesystem::copy_file(TAMSEL_PROGRAM, program);
    ::chmod(program.c_str(), 0755);
    WriteBytes(dir / "run.sh", kRunScript);
    const std::string picture = dir / "window.png";

    const std::string command =
        "cd '" + dir.Path() + "' && env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY" +
        " XDG_RUNTIME_DIR='" + (dir / "runtime") + "' XDG_CONFIG_HOME='" + (dir / "config") +
        "' TAMSEL_SCREENSHOT='" + picture +
        "' LSAN_OPTIONS='suppressions=" + TAMSEL_LSAN_SUPPRESSIONS + ":print_suppressions=0" +
        "' xvfb-run -a -s '-screen 0 1280x1024x24' sh run.sh '" + program + "' '" +
        (dir / "stderr.txt") + "' '無題 - TamselCAD - Ver.1.4.0' 2>&1";
    const RunResult run = RunShell(command);
    EXPECT_NE(run.output.find("title: yes"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("exit: 0"), std::string::npos)
        << run.output << ReadBytes(dir / "stderr.txt");

    QImage shot;
    ASSERT_TRUE(shot.load(QString::fromStdString(picture))) << run.output;
    EXPECT_GE(shot.width(), 300);
    EXPECT_GE(shot.height(), 200);
    const PictureStats stats = Analyse(shot);
    EXPECT_GE(stats.distinctColours, 3);
    EXPECT_GT(stats.inkFraction, 0.01);
    EXPECT_GT(stats.darkPixelsInTopRows, 20);
    // The window's placement was written when it closed.
    EXPECT_NE(ReadBytes(dir / "bin/TamselCADLayout.ini").find("[MainFrame]"), std::string::npos);
}

TEST(DesktopRun, VersionAndHelpNeedNoDisplay) {
    CTempDirectory dir;
    const std::string program = dir / "TamselCAD";
    std::filesystem::copy_file(TAMSEL_PROGRAM, program);
    ::chmod(program.c_str(), 0755);
    const std::string env =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR='" + dir.Path() +
        "' ";
    RunResult help = RunShell(env + "'" + program + "' --help 2>&1");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: ", 0), 0u) << help.output;
    RunResult version = RunShell(env + "'" + program + "' --version 2>&1");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "TamselCAD 1.4.0.0\n");
    // Without a display the desktop program says so instead of failing inside the toolkit.
    RunResult desktop = RunShell(env + "'" + program + "' 2>&1");
    EXPECT_EQ(WEXITSTATUS(desktop.status), 1);
    EXPECT_NE(desktop.output.find("display"), std::string::npos) << desktop.output;
}

}  // namespace
