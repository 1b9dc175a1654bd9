/*
 * Stores a top-level window's placement as ten integer profile keys and applies it back to a Qt
 * widget. Reading and writing both walk one key table whose entries hand out a reference to a
 * record field, so the key names and their fields stay paired in one place. Restoring takes the
 * window's current placement, overlays whatever keys the profile holds, moves a top-left corner
 * that would open off the screen back to the given origin, and then applies geometry and show
 * state; saving writes the current placement.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "support/Profile.h"

namespace {

// The ten keys in the order of the record's fields.
struct PlacementKeys {
    const char* name;
    // Returns the field itself rather than its value, so one entry serves both reading into and
    // writing from a record.
    int& (*ref)(WINDOWPLACEMENT&);
};

const PlacementKeys kKeys[] = {
    {"WP_flags", [](WINDOWPLACEMENT& p) -> int& { return p.flags; }},
    {"WP_showCmd", [](WINDOWPLACEMENT& p) -> int& { return p.showCmd; }},
    {"WP_ptMinPositionX", [](WINDOWPLACEMENT& p) -> int& { return p.ptMinPosition.x; }},
    {"WP_ptMinPositionY", [](WINDOWPLACEMENT& p) -> int& { return p.ptMinPosition.y; }},
    {"WP_ptMaxPositionX", [](WINDOWPLACEMENT& p) -> int& { return p.ptMaxPosition.x; }},
    {"WP_ptMaxPositionY", [](WINDOWPLACEMENT& p) -> int& { return p.ptMaxPosition.y; }},
    {"WP_rcNormalPositionLeft", [](WINDOWPLACEMENT& p) -> int& { return p.rcNormalPosition.left; }},
    {"WP_rcNormalPositionTop", [](WINDOWPLACEMENT& p) -> int& { return p.rcNormalPosition.top; }},
    {"WP_rcNormalPositionRight",
     [](WINDOWPLACEMENT& p) -> int& { return p.rcNormalPosition.right; }},
    {"WP_rcNormalPositionBottom",
     [](WINDOWPLACEMENT& p) -> int& { return p.rcNormalPosition.bottom; }},
};

// Qt widget sizes are int and bounded by QWIDGETSIZE_MAX; a stored length outside 0 to that bound
// is pinned to it before it reaches resize.
int ClampedLength(std::int64_t length) {
    return static_cast<int>(std::clamp<std::int64_t>(length, 0, QWIDGETSIZE_MAX));
}

}  // namespace

void ReadWindowPlacement(const std::string& profile, const std::string& section,
                         WINDOWPLACEMENT& placement) {
    for (const PlacementKeys& key : kKeys) {
        // The current field value is the fallback handed to the profile read, and the field is
        // overwritten only when that read reports success.
        int& field = key.ref(placement);
        int value = field;
        if (ProfileGetInt(profile, section, key.name, field, value))
            field = value;
    }
}

bool WriteWindowPlacement(const std::string& profile, const std::string& section,
                          const WINDOWPLACEMENT& placement) {
    // The key table hands out non-const references, so the writes read from a local copy instead
    // of the caller's const record.
    WINDOWPLACEMENT copy = placement;
    bool ok = true;
    for (const PlacementKeys& key : kKeys)
        ok = ProfilePutFormat(profile, section, key.name, "%d", key.ref(copy)) && ok;
    return ok;
}

bool CorrectOffscreenPlacement(WINDOWPLACEMENT& placement, CSize screen, CPoint origin) {
    CRect& rc = placement.rcNormalPosition;
    // The limits are 64-bit so screen size minus 100 cannot wrap. With no screen found (size 0, 0)
    // they are -100, so every placement counts as outside and is moved. Example: screen 1920 by
    // 1080, origin (0, 50), top-left (1850, 200): 1850 is not below 1820, so the frame moves to
    // (0, 50).
    const std::int64_t limitX = std::int64_t{screen.cx} - 100;
    const std::int64_t limitY = std::int64_t{screen.cy} - 100;
    const bool inside =
        rc.left >= origin.x && rc.left < limitX && rc.top >= origin.y && rc.top < limitY;
    if (inside)
        return false;
    const std::int64_t width = rc.Width();
    const std::int64_t height = rc.Height();
    rc.left = origin.x;
    rc.top = origin.y;
    // Right and bottom are rebuilt from the kept size and clamped to the 32-bit range, since
    // origin plus a large stored size can exceed it.
    rc.right =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(origin.x + width, INT32_MIN, INT32_MAX));
    rc.bottom = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(origin.y + height, INT32_MIN, INT32_MAX));
    return true;
}

WINDOWPLACEMENT GetWindowPlacement(const QWidget& window) {
    WINDOWPLACEMENT placement;
    QRect normal;
    // Only showCmd and the normal rectangle are filled; flags and the minimised and maximised
    // positions keep the record's defaults, and SaveWindowPlacement writes those defaults.
    if (window.isMaximized() || window.isMinimized()) {
        // The normal geometry is the client area; the frame's offset is the same in every state.
        const QPoint frameOffset = window.geometry().topLeft() - window.frameGeometry().topLeft();
        normal = window.normalGeometry();
        normal.moveTopLeft(normal.topLeft() - frameOffset);
        placement.showCmd = window.isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWMINIMIZED;
    } else {
        // For a normal window pos() is already the frame's top-left, the same corner the other
        // branch reaches by removing the frame offset.
        normal = QRect(window.pos(), window.size());
        placement.showCmd = SW_SHOWNORMAL;
    }
    placement.rcNormalPosition = CRect(normal.left(), normal.top(), normal.left() + normal.width(),
                                       normal.top() + normal.height());
    return placement;
}

void SetWindowPlacement(QWidget& window, const WINDOWPLACEMENT& placement) {
    // The window is brought back to normal first so that the move and resize below set its normal
    // geometry.
    if (window.isMaximized() || window.isMinimized())
        window.showNormal();
    const CRect& rc = placement.rcNormalPosition;
    window.move(rc.left, rc.top);
    // A damaged profile may hold an empty or reversed rectangle: the window keeps its size.
    if (rc.Width() > 0 && rc.Height() > 0)
        window.resize(ClampedLength(rc.Width()), ClampedLength(rc.Height()));
    switch (placement.showCmd) {
        case SW_HIDE:
            break;
        case SW_SHOWMAXIMIZED:
            window.showMaximized();
            break;
        default:
            window.showNormal();
            break;
    }
}

CSize ScreenSizeOf(const QWidget& window) {
    QScreen* screen = window.screen();
    // A widget not on a screen falls back to the primary screen; with neither, (0, 0) is returned,
    // which CorrectOffscreenPlacement treats as no room at all.
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return CSize(0, 0);
    const QRect geometry = screen->geometry();
    return CSize(geometry.width(), geometry.height());
}

void RestoreWindowPlacement(QWidget& window, const std::string& profile, const std::string& section,
                            CPoint origin) {
    // Starting from the current placement means keys missing from the section leave those parts of
    // the window as they are.
    WINDOWPLACEMENT placement = GetWindowPlacement(window);
    ReadWindowPlacement(profile, section, placement);
    CorrectOffscreenPlacement(placement, ScreenSizeOf(window), origin);
    SetWindowPlacement(window, placement);
}

bool SaveWindowPlacement(const QWidget& window, const std::string& profile,
                         const std::string& section) {
    return WriteWindowPlacement(profile, section, GetWindowPlacement(window));
}
