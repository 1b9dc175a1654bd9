// The commands the project document handles itself, and the one it sends the main window.
#pragma once

inline constexpr unsigned ID_FILE_RELOAD = 24576;        // "再読込"
inline constexpr unsigned ID_FILE_DISCARD_EXIT = 24577;  // "放棄して終了"
inline constexpr unsigned ID_FILE_SAVE_EXIT = 24578;     // "保存して終了"
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
// Undo ("元に戻す") and redo ("やり直し") of the project's edit history.
inline constexpr unsigned ID_EDIT_UNDO = 57643;
inline constexpr unsigned ID_EDIT_REDO = 57644;
// Sent to the main window after a new or opened project: show the section view. The level menus
// carry it too.
inline constexpr unsigned ID_VIEW_SECTION = 24832;
