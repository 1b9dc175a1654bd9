// Where a top-level window lies, kept in the layout profile between runs.
//
// The record has the fields of the Windows window-placement record, so a layout profile written
// by the Windows program still places the windows. A section of the profile holds the ten
// "WP_" keys, one integer each.
#pragma once

#include <string>

#include "framework/DeviceTypes.h"

class QWidget;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

inline constexpr int WPF_SETMINPOSITION = 1;
inline constexpr int WPF_RESTORETOMAXIMIZED = 2;

struct WINDOWPLACEMENT {
    int flags = 0;
    int showCmd = SW_SHOWNORMAL;
    CPoint ptMinPosition{-1, -1};
    CPoint ptMaxPosition{-1, -1};
    CRect rcNormalPosition;  // the window's normal place, its frame's top-left and its size
    friend bool operator==(const WINDOWPLACEMENT&, const WINDOWPLACEMENT&) = default;
};

// Reads the ten keys of `section`; each key that is missing (or not a number) keeps the value
// `placement` had.
void ReadWindowPlacement(const std::string& profile, const std::string& section,
                         WINDOWPLACEMENT& placement);

// Writes the ten keys with "%d"; false when the profile could not be written.
bool WriteWindowPlacement(const std::string& profile, const std::string& section,
                          const WINDOWPLACEMENT& placement);

// A window whose normal top-left corner does not lie in the rectangle from `origin` ((0, 0) for
// the main window, (0, 50) for the palettes) to (screen width - 100, screen height - 100), right
// and bottom excluded, would open (mostly) off the screen: it is moved to `origin` with its size
// kept. True when it was moved.
bool CorrectOffscreenPlacement(WINDOWPLACEMENT& placement, CSize screen, CPoint origin = {0, 0});

// The placement of a top-level window as it is now.
WINDOWPLACEMENT GetWindowPlacement(const QWidget& window);

// Puts the window at its normal place and shows it as `showCmd` says: maximized, normal for
// every other show command (a window closed while minimized opens normal, not lost in a
// minimized state); SW_HIDE changes its geometry only.
void SetWindowPlacement(QWidget& window, const WINDOWPLACEMENT& placement);

// The size of the screen the window is on (the primary screen when it has none).
CSize ScreenSizeOf(const QWidget& window);

// Reads the stored placement over the current one, corrects it and applies it.
void RestoreWindowPlacement(QWidget& window, const std::string& profile, const std::string& section,
                            CPoint origin = {0, 0});
// Writes the current placement; false when the profile could not be written.
bool SaveWindowPlacement(const QWidget& window, const std::string& profile,
                         const std::string& section);
