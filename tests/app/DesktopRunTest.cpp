// The real program on a virtual X display: it opens a project with its workbook on LibreOffice,
// its main window appears with its title, paints its frame and menu bar and closes cleanly; the
// plan view shows a level of the sample house; without a workbook it asks for one first.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "document/DocumentTestSupport.h"
#include "document/TamselCadDoc.h"
#include "drawing/DibPalette.h"
#include "support/TempDirectory.h"
#include "workbook/WorkbookChooser.h"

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

// Waits for a window with the title to be mapped (up to 90 s: a busy machine may take long to
// start the office that reads the workbook), then for the program to end by itself (it saves its
// picture and closes); prints what it saw. Once the window is there, the command in $6 (if any)
// is run, as a user's hands; when it fails, the program is stopped. A program that has not ended
// after the deadline (seconds, $4) is stopped.
const char* const kRunScript = R"(#!/bin/sh
"$1" $5 2>"$2" &
pid=$!
found=no
i=0
while [ $i -lt 900 ]; do
  if xwininfo -root -tree 2>/dev/null | grep -F "\"$3\"" >/dev/null; then found=yes; break; fi
  if ! kill -0 $pid 2>/dev/null; then break; fi
  sleep 0.1
  i=$((i + 1))
done
echo "title: $found"
if [ $found = yes ] && [ -n "$6" ]; then
  sh -c "$6"
  status=$?
  echo "actions: $status"
  [ $status -eq 0 ] || kill $pid
fi
i=0
while kill -0 $pid 2>/dev/null && [ $i -lt $(($4 * 10)) ]; do
  sleep 0.1
  i=$((i + 1))
done
if kill -0 $pid 2>/dev/null; then kill $pid; echo "stopped"; fi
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

// Processes whose command line mentions `text` (the office keeps its profile under the
// program's temporary folder).
std::vector<std::string> ProcessesMentioning(const std::string& text) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string commandLine = ReadBytes(entry.path() / "cmdline");
        std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
        if (commandLine.find(text) != std::string::npos)
            found.push_back(name + ": " + commandLine);
    }
    return found;
}

// The copied program in bin/ of a scratch folder, run on a private virtual display.
class DesktopRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OnPath("xvfb-run")) << "xvfb-run is missing (scripts/install-deps installs it)";
        ASSERT_TRUE(OnPath("xwininfo")) << "xwininfo is missing (scripts/install-deps installs it)";
        for (const char* folder : {"bin", "runtime", "tmp"})
            ::mkdir((m_dir / folder).c_str(), 0700);
        std::filesystem::copy_file(TAMSEL_PROGRAM, m_program);
        ::chmod(m_program.c_str(), 0755);
        WriteBytes(m_dir / "run.sh", kRunScript);
        // Leak reports of the toolkit's and the office bridge's own one-time allocations.
        WriteBytes(m_dir / "lsan.supp", ReadBytes(TAMSEL_LSAN_SUPPRESSIONS) + "\n" +
                                            ReadBytes(TAMSEL_UNO_LSAN_SUPPRESSIONS));
    }

    // Runs the program with `arguments` (from the scratch folder) until it ends or `deadline`
    // seconds have passed, waiting for a window titled `title`.
    // `environment` adds NAME=value settings; `actions` is a command run once the window is up.
    RunResult Run(const std::string& arguments, const std::string& title, int deadline,
                  const std::string& environment = {}, const std::string& actions = {}) {
        const std::string command =
            "cd '" + m_dir.Path() + "' && env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY " +
            environment + " XDG_RUNTIME_DIR='" + (m_dir / "runtime") + "' XDG_CONFIG_HOME='" +
            (m_dir / "config") + "' TMPDIR='" + (m_dir / "tmp") + "' TAMSEL_SCREENSHOT='" +
            m_picture + "' LSAN_OPTIONS='suppressions=" + (m_dir / "lsan.supp") +
            ":print_suppressions=0' xvfb-run -a -s '-screen 0 1280x1024x24' sh run.sh '" +
            m_program + "' '" + (m_dir / "stderr.txt") + "' '" + title + "' " +
            std::to_string(deadline) + " '" + arguments + "' '" + actions + "' 2>&1";
        return RunShell(command);
    }

    // Draws a wall with the mouse in a copy of the sample house (defined with its script below).
    void DrawWallWithTheMouse(const std::string& focusAndKeys, const std::string& pictureName,
                              const std::string& projectCopy, QImage& shot);

    CTempDirectory m_dir;
    const std::string m_program = m_dir / "bin/TamselCAD";
    const std::string m_picture = m_dir / "window.png";
};

// The picture shows a painted frame with text in its menu bar, not yet the project's drawing.
TEST_F(DesktopRunTest, TheMainWindowOpensTheProjectWithItsWorkbookAndPaintsItsFrame) {
    ASSERT_TRUE(OnPath("soffice")) << "LibreOffice is missing (scripts/install-deps installs it)";
    {
        CTamselCadDoc project;
        for (const char* name : {"一階", "二階", "屋根"}) {
            auto level = std::make_unique<CLevelCollection>();
            level->m_strName = name;
            project.m_levels.push_back(std::move(level));
        }
        project.RenumberLevels();
        CRecordedReports reports;
        ASSERT_TRUE(project.WriteProjectFile(m_dir / "house.tam")) << reports.Messages().size();
    }
    std::filesystem::copy_file(TAMSEL_SAMPLE_WORKBOOK, m_dir / "book.xls");

    // Paths relative to where the program was started; the workbook is taken without asking.
    const RunResult run =
        Run("house.tam --workbook book.xls", "house.tam - TamselCAD - Ver.1.4.0", 90);
    EXPECT_NE(run.output.find("title: yes"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("exit: 0"), std::string::npos)
        << run.output << ReadBytes(m_dir / "stderr.txt");

    QImage shot;
    ASSERT_TRUE(shot.load(QString::fromStdString(m_picture))) << run.output;
    EXPECT_GE(shot.width(), 300);
    EXPECT_GE(shot.height(), 200);
    const PictureStats stats = Analyse(shot);
    EXPECT_GE(stats.distinctColours, 3);
    EXPECT_GT(stats.inkFraction, 0.01);
    EXPECT_GT(stats.darkPixelsInTopRows, 20);
    // The window's placement was written when it closed; the project and the workbook entered
    // the program's recent-file lists; the office ended with the program.
    EXPECT_NE(ReadBytes(m_dir / "bin/TamselCADLayout.ini").find("[MainFrame]"), std::string::npos);
    const std::string settings = ReadBytes(m_dir / "bin/TamselCAD.ini");
    EXPECT_NE(settings.find("CAD_FILE_00=" + (m_dir / "house.tam")), std::string::npos) << settings;
    EXPECT_NE(settings.find("book.xls"), std::string::npos) << settings;
    EXPECT_EQ(ProcessesMentioning(m_dir / "tmp"), std::vector<std::string>{});
}

// Level 1 of the sample house, chosen as from the menu: its walls in black, the walls of the
// level below in pale blue, on the background of the plan.
TEST_F(DesktopRunTest, ThePlanViewShowsALevelOfTheSampleHouse) {
    ASSERT_TRUE(OnPath("soffice")) << "LibreOffice is missing (scripts/install-deps installs it)";
    std::filesystem::copy_file(TAMSEL_SAMPLE_PROJECT, m_dir / "house.tam");
    std::filesystem::copy_file(TAMSEL_SAMPLE_WORKBOOK, m_dir / "book.xls");
    const RunResult run = Run("house.tam --workbook book.xls", "house.tam - TamselCAD - Ver.1.4.0",
                              90, "TAMSEL_SCREENSHOT_COMMANDS=" + std::to_string(24833 + 1));
    EXPECT_NE(run.output.find("exit: 0"), std::string::npos)
        << run.output << ReadBytes(m_dir / "stderr.txt");
    QImage shot;
    ASSERT_TRUE(shot.load(QString::fromStdString(m_picture))) << run.output;
    shot.save(QString::fromStdString(std::string(TAMSEL_PICTURE_DIR) + "/plan-level1.png"));

    // The colours as the program's palette realises them.
    CDibPalette palette;
    ASSERT_TRUE(palette.CreateDefault(256));
    auto realised = [&](COLORREF colour) {
        const COLORREF rgb = ResolveColorRef(colour, palette.GetEntries());
        return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    };
    const QRgb black = realised(PALETTERGB(0, 0, 0));
    const QRgb paleBlue = realised(PALETTERGB(192, 192, 255));
    const QRgb background = realised(PALETTEINDEX(255));
    // The plan lies between the menu bar and the status bar.
    int blackPixels = 0, paleBluePixels = 0, backgroundPixels = 0;
    for (int y = 60; y < shot.height() - 40; ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y) | 0xFF000000u;
            blackPixels += pixel == black;
            paleBluePixels += pixel == paleBlue;
            backgroundPixels += pixel == background;
        }
    }
    // The 8 m by 6 m house at about 50 pixels a metre: walls 0.1 m wide over some 30 m of
    // centre line, level 0's 2 m wall along y = 2 where level 1 has none.
    EXPECT_GT(blackPixels, 1000) << paleBluePixels << " " << backgroundPixels;
    EXPECT_GT(paleBluePixels, 100) << blackPixels << " " << backgroundPixels;
    EXPECT_GT(backgroundPixels, shot.width() * (shot.height() - 100) / 2);
}

// The program opens on the section view: the ground line runs across the stack of the sample
// house's four levels, and the section palette floats at its stored (or corrected) place.
TEST_F(DesktopRunTest, TheSectionViewShowsTheLevelsWithItsPalette) {
    ASSERT_TRUE(OnPath("soffice")) << "LibreOffice is missing (scripts/install-deps installs it)";
    std::filesystem::copy_file(TAMSEL_SAMPLE_PROJECT, m_dir / "house.tam");
    std::filesystem::copy_file(TAMSEL_SAMPLE_WORKBOOK, m_dir / "book.xls");
    const RunResult run =
        Run("house.tam --workbook book.xls", "house.tam - TamselCAD - Ver.1.4.0", 90);
    EXPECT_NE(run.output.find("exit: 0"), std::string::npos)
        << run.output << ReadBytes(m_dir / "stderr.txt");
    QImage shot;
    ASSERT_TRUE(shot.load(QString::fromStdString(m_picture))) << run.output;
    shot.save(QString::fromStdString(std::string(TAMSEL_PICTURE_DIR) + "/section.png"));

    // Level lines (4 m wide) and the ground line (20 m) are long dark runs on white; a row
    // counts when it holds a run of 100 dark pixels or more.
    int lineRows = 0;
    for (int y = 60; y < shot.height() - 40; ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = qGray(shot.pixel(x, y)) < 80 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        lineRows += longest >= 100 ? 1 : 0;
    }
    EXPECT_GE(lineRows, 4) << "the ground line and the level lines";
    // The palette's placement was written when the program ended, at or below y = 50.
    const std::string layout = ReadBytes(m_dir / "bin/TamselCADLayout.ini");
    EXPECT_NE(layout.find("[DlgSectionTools]"), std::string::npos) << layout;
}

// Level 1's plan with the wall tool (chosen as from the menu), then two clicks of the mouse
// below the house, sent through the X server as a user's: the plan palette shows that the
// plan view is up, the picture is asked for once the clicks are done.
const char* const kDrawWallScript = R"(#!/bin/sh
i=0
until xwininfo -root -tree 2>/dev/null | grep -F '"平面計画ツール"' >/dev/null; do
  i=$((i + 1)); [ $i -lt 300 ] || exit 1; sleep 0.1
done
sleep 0.5
window=$(xdotool search --name "^$1\$" | head -n 1)
[ -n "$window" ] || exit 2
xdotool mousemove --window "$window" $2 $4 click 1 sleep 0.2 \
        mousemove --window "$window" $(($2 + $3 / 2)) $4 sleep 0.2 \
        mousemove --window "$window" $(($2 + $3)) $4 click 1 || exit 3
sleep 0.5
if [ -n "$6" ]; then
  target=$(xdotool search --name "^$6\$" | head -n 1)
  [ -n "$target" ] || exit 4
  xdotool windowfocus --sync "$target" key $7 || exit 5
  sleep 0.5
fi
touch "$5"
)";

// Fraction of the columns `from` ... `to` of the picture with a dark pixel within 6 rows of `y`.
double DarkColumnFraction(const QImage& picture, int from, int to, int y) {
    int dark = 0;
    for (int x = from; x <= to; ++x) {
        for (int row = y - 6; row <= y + 6; ++row) {
            if (qGray(picture.pixel(x, row)) < 100) {
                ++dark;
                break;
            }
        }
    }
    return static_cast<double>(dark) / (to - from + 1);
}

// Where the wall is drawn: 300 pixels along y = 560 of the window, right of the palette and
// below the house.
constexpr int kWallLeft = 560, kWallLength = 300, kWallY = 560;

// The real program on a copy of the sample house with level 1's plan (24833 + 1) and the wall tool
// (25601): two clicks along the wall's line, then, when `focusAndKeys` names a window and keys,
// those keys pressed in that window. The picture taken then is kept as `pictureName` beside the
// other pictures; the project as it was then is written to `projectCopy` in the test's folder.
void DesktopRunTest::DrawWallWithTheMouse(const std::string& focusAndKeys,
                                          const std::string& pictureName,
                                          const std::string& projectCopy, QImage& shot) {
    ASSERT_TRUE(OnPath("soffice")) << "LibreOffice is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is missing (scripts/install-deps installs it)";
    const CTempDirectory& dir = m_dir;
    std::filesystem::copy_file(TAMSEL_SAMPLE_PROJECT, dir / "house.tam");
    std::filesystem::copy_file(TAMSEL_SAMPLE_WORKBOOK, dir / "book.xls");
    const std::string title = "house.tam - TamselCAD - Ver.1.4.0";
    WriteBytes(dir / "draw.sh", kDrawWallScript);
    const std::string actions = "sh draw.sh \"" + title + "\" " + std::to_string(kWallLeft) + " " +
                                std::to_string(kWallLength) + " " + std::to_string(kWallY) +
                                " go " + focusAndKeys;
    const RunResult run = Run(
        "house.tam --workbook book.xls", title, 90,
        "TAMSEL_SCREENSHOT_COMMANDS=" + std::to_string(24833 + 1) + "," + std::to_string(25601) +
            " TAMSEL_SCREENSHOT_WHEN=go TAMSEL_SCREENSHOT_PROJECT=" + projectCopy,
        actions);
    EXPECT_NE(run.output.find("actions: 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("exit: 0"), std::string::npos)
        << run.output << ReadBytes(dir / "stderr.txt");
    ASSERT_TRUE(shot.load(QString::fromStdString(m_picture))) << run.output;
    shot.save(QString::fromStdString(std::string(TAMSEL_PICTURE_DIR) + "/" + pictureName));
    ASSERT_GT(shot.height(), kWallY + 80);
    ASSERT_GT(shot.width(), kWallLeft + kWallLength);
    ASSERT_TRUE(std::filesystem::exists(dir / projectCopy)) << run.output;
}

// The walls of level 1.
std::vector<const CBuildingElement*> LevelOneWalls(const CTamselCadDoc& project) {
    std::vector<const CBuildingElement*> found;
    for (const auto& element : project.GetLevel(1)->m_elements)
        if (element->m_nKind == ELEMENT_KIND_WALL)
            found.push_back(element.get());
    return found;
}

TEST_F(DesktopRunTest, AWallDrawnWithTheMouseShowsAndGoesIntoTheProject) {
    QImage shot;
    ASSERT_NO_FATAL_FAILURE(DrawWallWithTheMouse("", "plan-wall-drawn.png", "drawn.tam", shot));

    // The new wall runs between the two clicks; 60 pixels below there is only the grid.
    const int from = kWallLeft + 10, to = kWallLeft + kWallLength - 10;
    EXPECT_GT(DarkColumnFraction(shot, from, to, kWallY), 0.9);
    EXPECT_LT(DarkColumnFraction(shot, from, to, kWallY + 60), 0.1);

    // The project as it was after the clicks has one wall more on level 1: level, running to
    // the right below the house (which spans y = 0 ... 6 m). The opened file is left as it was.
    EXPECT_EQ(ReadBytes(m_dir / "house.tam"), ReadBytes(TAMSEL_SAMPLE_PROJECT));
    CTamselCadDoc before, after;
    ASSERT_TRUE(before.ReadProjectFile(TAMSEL_SAMPLE_PROJECT));
    ASSERT_TRUE(after.ReadProjectFile(m_dir / "drawn.tam"));
    const auto wallsAfter = LevelOneWalls(after);
    ASSERT_EQ(wallsAfter.size(), LevelOneWalls(before).size() + 1);
    const C3DPolygon& outline = wallsAfter.back()->m_polygon;
    ASSERT_GE(outline.GetCount(), 2);
    const C3DPoint start = *outline.GetPoint(0), end = *outline.GetPoint(1);
    EXPECT_NEAR(start.y, end.y, 1e-6);
    EXPECT_LT(start.y, -1.0);
    EXPECT_GT(end.x - start.x, 5.0) << start.x << " " << end.x;
}

// Ctrl+Z pressed while the plan palette has the focus reaches the main window's undo: the wall
// just drawn is gone from the plan and from the project.
TEST_F(DesktopRunTest, CtrlZOnThePaletteTakesTheDrawnWallBack) {
    QImage shot;
    ASSERT_NO_FATAL_FAILURE(
        DrawWallWithTheMouse("平面計画ツール ctrl+z", "plan-wall-undone.png", "undone.tam", shot));
    EXPECT_LT(DarkColumnFraction(shot, kWallLeft + 10, kWallLeft + kWallLength - 10, kWallY), 0.1);

    CTamselCadDoc before, undone;
    ASSERT_TRUE(before.ReadProjectFile(TAMSEL_SAMPLE_PROJECT));
    ASSERT_TRUE(undone.ReadProjectFile(m_dir / "undone.tam"));
    EXPECT_EQ(undone.GetLevel(1)->m_elements.size(), before.GetLevel(1)->m_elements.size());
}

TEST_F(DesktopRunTest, WithoutAWorkbookTheStartAsksForOne) {
    // A new project needs its workbook first: the chooser comes up before the main window.
    const RunResult run = Run("", kWorkbookChooserTitle, 2);
    EXPECT_NE(run.output.find("title: yes"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stopped"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(m_picture));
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
