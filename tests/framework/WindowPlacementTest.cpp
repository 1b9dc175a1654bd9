// Window placements in the layout profile and their correction when they lie off the screen.
#include <gtest/gtest.h>

#include <QMainWindow>

#include "QtTestApplication.h"
#include "framework/WindowPlacement.h"
#include "support/Profile.h"
#include "support/TempDirectory.h"

namespace {

// Builds a placement whose normal rectangle starts at the given corner with the given size; the
// other fields are left as declared.
WINDOWPLACEMENT Placement(int left, int top, int width, int height) {
    WINDOWPLACEMENT placement;
    placement.rcNormalPosition = CRect(left, top, left + width, top + height);
    return placement;
}

// A placement is moved to the origin, size kept, when its top-left corner is negative or is not at
// least 101 pixels inside the right and bottom edges. On a 1280-wide screen a left edge of 1179 is
// kept and one of 1180 is moved.
TEST(WindowPlacement, OffScreenCorners) {
    const CSize screen(1280, 1024);
    struct Case {
        const char* name;
        CPoint topLeft;
        bool moved;
    };
    const Case cases[] = {
        {"well inside", {100, 80}, false},
        {"at the origin", {0, 0}, false},
        {"last point kept", {1280 - 101, 1024 - 101}, false},
        {"right limit", {1280 - 100, 0}, true},
        {"bottom limit", {0, 1024 - 100}, true},
        {"far right", {5000, 10}, true},
        {"left of the screen", {-1, 10}, true},
        {"above the screen", {10, -40}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WINDOWPLACEMENT placement = Placement(k.topLeft.x, k.topLeft.y, 640, 480);
        EXPECT_EQ(CorrectOffscreenPlacement(placement, screen), k.moved);
        const CRect expected =
            k.moved ? CRect(0, 0, 640, 480)
                    : CRect(k.topLeft.x, k.topLeft.y, k.topLeft.x + 640, k.topLeft.y + 480);
        EXPECT_EQ(placement.rcNormalPosition, expected);
    }
    // A window smaller than the margin left at the screen's edge has no inside at all.
    WINDOWPLACEMENT tiny = Placement(0, 0, 50, 50);
    // On a 90 px screen no corner is 101 pixels inside the edges, so the placement counts as moved
    // although it already sits at the origin.
    EXPECT_TRUE(CorrectOffscreenPlacement(tiny, CSize(90, 90)));
    EXPECT_EQ(tiny.rcNormalPosition, CRect(0, 0, 50, 50));

    // The palettes keep clear of the top 50 pixels: (-500, 20) and (10, 49) go to (0, 50).
    for (const CPoint topLeft : {CPoint(-500, 20), CPoint(10, 49)}) {
        WINDOWPLACEMENT palette = Placement(topLeft.x, topLeft.y, 200, 300);
        // The third argument is the lowest top-left corner allowed and also where a corrected
        // placement is put, so x is reset to 0 and y to 50.
        EXPECT_TRUE(CorrectOffscreenPlacement(palette, screen, CPoint(0, 50)));
        EXPECT_EQ(palette.rcNormalPosition, CRect(0, 50, 200, 350));
    }
    WINDOWPLACEMENT kept = Placement(0, 50, 200, 300);
    // A corner exactly at that minimum counts as on the screen.
    EXPECT_FALSE(CorrectOffscreenPlacement(kept, screen, CPoint(0, 50)));
}

// Writing stores ten keys under the section with CRLF line ends, with right and bottom as absolute
// coordinates (12 + 800 = 812), and reading them back gives an equal placement. The max position
// is never set here and is written as -1.
TEST(WindowPlacement, TheTenKeysRoundTripAndMissingKeysKeepTheCurrentValue) {
    CTempDirectory dir;
    const std::string profile = dir / "FooLayout.ini";
    WINDOWPLACEMENT written = Placement(12, 34, 800, 600);
    written.flags = WPF_RESTORETOMAXIMIZED;
    written.showCmd = SW_SHOWMAXIMIZED;
    written.ptMinPosition = CPoint(-32000, -32000);
    ASSERT_TRUE(WriteWindowPlacement(profile, "MainFrame", written));
    const std::string text = ReadBytes(profile);
    for (const char* line :
         {"[MainFrame]\r\n", "WP_flags=2\r\n", "WP_showCmd=3\r\n", "WP_ptMinPositionX=-32000\r\n",
          "WP_ptMinPositionY=-32000\r\n", "WP_ptMaxPositionX=-1\r\n", "WP_ptMaxPositionY=-1\r\n",
          "WP_rcNormalPositionLeft=12\r\n", "WP_rcNormalPositionTop=34\r\n",
          "WP_rcNormalPositionRight=812\r\n", "WP_rcNormalPositionBottom=634"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    WINDOWPLACEMENT read;
    ReadWindowPlacement(profile, "MainFrame", read);
    EXPECT_EQ(read, written);

    // A profile with only some keys (and one that is not a number) changes only those.
    WriteBytes(profile, "[MainFrame]\r\nWP_rcNormalPositionLeft=40\r\nWP_showCmd=abc\r\n");
    WINDOWPLACEMENT partial = Placement(1, 2, 300, 200);
    ReadWindowPlacement(profile, "MainFrame", partial);
    EXPECT_EQ(partial.rcNormalPosition, CRect(40, 2, 301, 202));
    EXPECT_EQ(partial.showCmd, SW_SHOWNORMAL);
}

// RestoreWindowPlacement corrects the stored rectangle against the window's screen, applies it and
// shows the window; SaveWindowPlacement writes back where the window is.
TEST(WindowPlacement, RestoreCorrectsAndAppliesAndSaveWritesWhatIsShown) {
    CTempDirectory dir;
    const std::string profile = dir / "FooLayout.ini";
    const CSize screen = ScreenSizeOf(QMainWindow());
    ASSERT_GT(screen.cx, 200);

    struct Case {
        CRect stored;
        QRect expected;
    };
    // The second case starts 100 px from the right edge, so it is moved to the origin; the third
    // is reversed, so the window keeps its 320 by 240 size at the stored corner.
    const Case cases[] = {
        {CRect(30, 40, 530, 440), QRect(30, 40, 500, 400)},
        {CRect(screen.cx - 100, 40, screen.cx + 400, 440), QRect(0, 0, 500, 400)},
        {CRect(30, 40, 20, 10), QRect(30, 40, 320, 240)},  // a reversed rectangle: size kept
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored.left);
        WINDOWPLACEMENT stored;
        stored.rcNormalPosition = k.stored;
        ASSERT_TRUE(WriteWindowPlacement(profile, "MainFrame", stored));
        QMainWindow window;
        window.resize(320, 240);
        RestoreWindowPlacement(window, profile, "MainFrame");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(QRect(window.pos(), window.size()), k.expected);

        window.move(window.pos() + QPoint(5, 6));
        ASSERT_TRUE(SaveWindowPlacement(window, profile, "MainFrame"));
        WINDOWPLACEMENT saved;
        ReadWindowPlacement(profile, "MainFrame", saved);
        // QRect's right and bottom are inclusive, one less than CRect's: a QRect at 30,40 sized
        // 500 by 400 ends at 529,439, so after the 5,6 move the stored right is 529 + 6 = 535 = 35
        // + 500.
        EXPECT_EQ(saved.rcNormalPosition, CRect(k.expected.left() + 5, k.expected.top() + 6,
                                                k.expected.right() + 6, k.expected.bottom() + 7));
        EXPECT_EQ(saved.showCmd, SW_SHOWNORMAL);
    }
}

// A maximized placement opens maximized and keeps its normal rectangle for the next save; a
// minimized one opens visible and not minimized.
TEST(WindowPlacement, MaximizedAndMinimizedWindows) {
    CTempDirectory dir;
    const std::string profile = dir / "FooLayout.ini";
    WINDOWPLACEMENT maximized = Placement(20, 30, 400, 300);
    maximized.showCmd = SW_SHOWMAXIMIZED;
    WriteWindowPlacement(profile, "MainFrame", maximized);
    QMainWindow window;
    RestoreWindowPlacement(window, profile, "MainFrame");
    EXPECT_TRUE(window.isMaximized());
    // Saved again, the normal place is the one it had before it was maximized.
    const WINDOWPLACEMENT saved = GetWindowPlacement(window);
    EXPECT_EQ(saved.showCmd, SW_SHOWMAXIMIZED);
    // Where a window system puts the frame around a window restored before it was first shown
    // may differ by the frame's width; the size is the one stored.
    const CRect& normal = saved.rcNormalPosition;
    EXPECT_NEAR(normal.left, 20, 8);
    EXPECT_NEAR(normal.top, 30, 8);
    EXPECT_EQ(normal.Width(), 400);
    EXPECT_EQ(normal.Height(), 300);

    // A window closed while minimized opens normal.
    WINDOWPLACEMENT minimized = Placement(20, 30, 400, 300);
    minimized.showCmd = SW_SHOWMINIMIZED;
    QMainWindow other;
    SetWindowPlacement(other, minimized);
    EXPECT_TRUE(other.isVisible());
    EXPECT_FALSE(other.isMinimized());
}

}  // namespace
