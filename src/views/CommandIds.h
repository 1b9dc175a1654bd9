// The command ids of the program's menus, accelerators and palettes, and the ids of the string
// table and status bar.
#pragma once

#include "views/LevelMenu.h"
// The document's File commands (reload, save, save as, discard and exit, save and exit) are
// declared with the document that handles them.
#include "document/DocumentCommandIds.h"

// The framework's standard commands.
inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr unsigned ID_FILE_MRU_FILE1 = 57616;
inline constexpr unsigned ID_FILE_MRU_LAST = 57631;
inline constexpr unsigned ID_EDIT_COPY = 57634;
inline constexpr unsigned ID_EDIT_CUT = 57635;
inline constexpr unsigned ID_EDIT_PASTE = 57637;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_APP_EXIT = 57665;
inline constexpr unsigned ID_NEXT_PANE = 57680;
inline constexpr unsigned ID_PREV_PANE = 57681;
inline constexpr unsigned ID_VIEW_TOOLBAR = 59392;
inline constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// Status-bar indicators and framework strings.
inline constexpr unsigned ID_INDICATOR_CAPS = 59137;
inline constexpr unsigned ID_INDICATOR_NUM = 59138;
inline constexpr unsigned ID_INDICATOR_SCRL = 59139;
inline constexpr unsigned ID_INDICATOR_KANA = 59142;
inline constexpr unsigned AFX_IDS_APP_TITLE = 57344;
inline constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;

// The program's resources.
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDR_MENU_SECTION = 130;
inline constexpr unsigned IDR_MENU_PLAN = 131;

// ID_VIEW_SECTION (24832) and ID_VIEW_PLAN_FIRST ... ID_VIEW_PLAN_LAST come with the level menu.

// Grid and guide-line display.
inline constexpr unsigned ID_GRID_PROPERTIES = 25088;
inline constexpr unsigned ID_GRID_REFERENCE = 25090;
inline constexpr unsigned ID_GUIDE_SHOW_LEVEL = 25344;
inline constexpr unsigned ID_GUIDE_SHOW_BELOW = 25345;

// Drawing tools of the plan view.
inline constexpr unsigned ID_TOOL_NONE = 25600;
inline constexpr unsigned ID_TOOL_WALL = 25601;
inline constexpr unsigned ID_TOOL_FLOOR = 25602;
inline constexpr unsigned ID_TOOL_ROOF = 25603;
inline constexpr unsigned ID_TOOL_DOOR_WALL = 25604;
inline constexpr unsigned ID_TOOL_DOOR_FLOOR = 25605;
inline constexpr unsigned ID_TOOL_DOOR_ROOF = 25606;
inline constexpr unsigned ID_TOOL_WINDOW_WALL = 25607;
inline constexpr unsigned ID_TOOL_WINDOW_FLOOR = 25608;
inline constexpr unsigned ID_TOOL_WINDOW_ROOF = 25609;
inline constexpr unsigned ID_TOOL_SPACE_RECT = 25610;
inline constexpr unsigned ID_TOOL_SPACE_POLYGON = 25611;
inline constexpr unsigned ID_TOOL_PARAPET = 25612;
inline constexpr unsigned ID_TOOL_EAVES = 25613;
inline constexpr unsigned ID_TOOL_OTHER = 25614;
inline constexpr unsigned ID_TOOL_GUIDE_LINE = 25616;

// Edit and level commands.
inline constexpr unsigned ID_EDIT_CANCEL_TOOL = 25856;
inline constexpr unsigned ID_LEVEL_ADD_TOP = 25857;
inline constexpr unsigned ID_EDIT_DELETE = 25858;
inline constexpr unsigned ID_LEVEL_INSERT = 25859;
inline constexpr unsigned ID_EDIT_PROPERTIES = 25861;
inline constexpr unsigned ID_EDIT_ARRAY_COPY = 25862;
inline constexpr unsigned ID_EDIT_DELETE_LEVEL_ALL = 25863;
// What delete and properties mean in the section view.
inline constexpr unsigned ID_LEVEL_DELETE = ID_EDIT_DELETE;
inline constexpr unsigned ID_LEVEL_PROPERTIES = ID_EDIT_PROPERTIES;

// Zoom and snap.
inline constexpr unsigned ID_ZOOM_IN = 26112;
inline constexpr unsigned ID_ZOOM_OUT = 26113;
inline constexpr unsigned ID_ZOOM_100 = 26114;
inline constexpr unsigned ID_SNAP_GRID = 26128;
inline constexpr unsigned ID_SNAP_GUIDE = 26129;
inline constexpr unsigned ID_SNAP_WALL = 26130;

// The ids a hidden view keeps.
inline constexpr int kSectionViewId = 1;
inline constexpr int kPlanViewId = 2;
