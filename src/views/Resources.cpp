/*
 * Builds the program's menus, its accelerator table and its string table in code. LoadMenuResource
 * picks one of three menu builders by id. The section and plan views share a file menu, a planning
 * menu filled by BuildLevelMenu, and the undo items; the plan view adds the drawing tools and the
 * editing, grid, guide line, snap and zoom menus. Menus are returned by value, so each call builds
 * a new menu. RegisterStringResources writes the prompts under the same command ids that the menus
 * use.
 */
#include "Resources.h"

#include <string>

#include "framework/StringTable.h"
#include "views/CommandIds.h"

namespace {

// The views' file menu is not the frame's: it has reload and the two exit commands, but no
// printing items and no recent files.
void AppendFileMenu(CMenu& menu) {
    CMenu& file = menu.AppendPopup("ファイル(&F)");
    file.AppendItem(ID_FILE_NEW, "新規作成(&N)\tCtrl+N");
    file.AppendItem(ID_FILE_OPEN, "開く(&O)...\tCtrl+O");
    file.AppendItem(ID_FILE_RELOAD, "再読込(&R)");
    file.AppendItem(ID_FILE_SAVE, "上書き保存");
    file.AppendItem(ID_FILE_SAVE_AS, "名前をつけて保存");
    file.AppendSeparator();
    file.AppendItem(ID_FILE_DISCARD_EXIT, "放棄して終了(&A)");
    file.AppendItem(ID_FILE_SAVE_EXIT, "保存して終了(&S)");
}

// The popup is filled as a separate menu by BuildLevelMenu, called with a null first argument, and
// then moved into the menu bar.
void AppendPlanningMenu(CMenu& menu) {
    CMenu planning;
    BuildLevelMenu(nullptr, &planning);
    menu.AppendPopup("計画(&V)", std::move(planning));
}

// The frame's own menu. Its file popup has printing and the recent-file entry, which the views'
// menus lack, and its edit popup also has cut, copy and paste.
CMenu MainFrameMenu() {
    CMenu menu;
    CMenu& file = menu.AppendPopup("ファイル(&F)");
    file.AppendItem(ID_FILE_NEW, "新規作成(&N)\tCtrl+N");
    file.AppendItem(ID_FILE_OPEN, "開く(&O)...\tCtrl+O");
    file.AppendItem(ID_FILE_SAVE, "上書き保存(&S)\tCtrl+S");
    file.AppendItem(ID_FILE_SAVE_AS, "名前を付けて保存(&A)...");
    file.AppendSeparator();
    file.AppendItem(ID_FILE_PRINT, "印刷(&P)...\tCtrl+P");
    file.AppendItem(ID_FILE_PRINT_PREVIEW, "印刷プレビュー(&V)");
    file.AppendItem(ID_FILE_PRINT_SETUP, "プリンタの設定(&R)...");
    file.AppendSeparator();
    file.AppendItem(ID_FILE_MRU_FILE1, "最近使ったファイル");
    file.AppendSeparator();
    file.AppendItem(ID_APP_EXIT, "アプリケーションの終了(&X)");

    CMenu& edit = menu.AppendPopup("編集(&E)");
    edit.AppendItem(ID_EDIT_UNDO, "元に戻す(&U)\tCtrl+Z");
    edit.AppendItem(ID_EDIT_REDO, "やり直し(&R)\tCtrl+Y");
    edit.AppendSeparator();
    edit.AppendItem(ID_EDIT_CUT, "切り取り(&T)\tCtrl+X");
    edit.AppendItem(ID_EDIT_COPY, "コピー(&C)\tCtrl+C");
    edit.AppendItem(ID_EDIT_PASTE, "貼り付け(&P)\tCtrl+V");

    CMenu& view = menu.AppendPopup("表示(&V)");
    view.AppendItem(ID_VIEW_TOOLBAR, "ツール バー(&T)");
    view.AppendItem(ID_VIEW_STATUS_BAR, "ステータス バー(&S)");

    CMenu& help = menu.AppendPopup("ヘルプ(&H)");
    help.AppendItem(ID_APP_ABOUT, "バージョン情報(TamselCAD) (&A)...");
    return menu;
}

// Undo and redo of the project's edit history, first in the views' 編集 menus.
void AppendUndoItems(CMenu& edit) {
    edit.AppendItem(ID_EDIT_UNDO, "元に戻す(&U)\tCtrl+Z");
    edit.AppendItem(ID_EDIT_REDO, "やり直し(&R)\tCtrl+Y");
}

// The section view's edit popup holds only undo and redo and comes after the file and planning
// popups.
CMenu SectionViewMenu() {
    CMenu menu;
    AppendFileMenu(menu);
    AppendPlanningMenu(menu);
    AppendUndoItems(menu.AppendPopup("編集(&E)"));
    return menu;
}

CMenu PlanViewMenu() {
    CMenu menu;
    AppendFileMenu(menu);
    AppendPlanningMenu(menu);

    // The tool items carry the command ids of the PlanTools table, but in a different order: the
    // two space tools first, the doors and windows in their own popups, and the guide line last
    // after a separator.
    CMenu& draw = menu.AppendPopup("作図(&D)");
    draw.AppendItem(ID_TOOL_SPACE_RECT, "空間(矩形)");
    draw.AppendItem(ID_TOOL_SPACE_POLYGON, "空間(多角形)");
    draw.AppendItem(ID_TOOL_WALL, "壁・基礎");
    draw.AppendItem(ID_TOOL_FLOOR, "床・天井・土間");
    draw.AppendItem(ID_TOOL_ROOF, "屋根");
    CMenu& doors = draw.AppendPopup("扉");
    doors.AppendItem(ID_TOOL_DOOR_WALL, "壁・基礎付け扉");
    doors.AppendItem(ID_TOOL_DOOR_FLOOR, "床・天井付け扉");
    doors.AppendItem(ID_TOOL_DOOR_ROOF, "屋根付け扉");
    CMenu& windows = draw.AppendPopup("窓");
    windows.AppendItem(ID_TOOL_WINDOW_WALL, "壁・基礎付け窓");
    windows.AppendItem(ID_TOOL_WINDOW_FLOOR, "床・天井付け窓");
    windows.AppendItem(ID_TOOL_WINDOW_ROOF, "屋根付け窓");
    draw.AppendSeparator();
    draw.AppendItem(ID_TOOL_GUIDE_LINE, "補助線");

    // Undo and redo come first through AppendUndoItems, so they sit in the same place in the plan
    // and section menus.
    CMenu& edit = menu.AppendPopup("編集(&E)");
    AppendUndoItems(edit);
    edit.AppendSeparator();
    edit.AppendItem(ID_EDIT_PROPERTIES, "プロパティ(&P)");
    edit.AppendItem(ID_EDIT_DELETE, "削除(&D)");
    edit.AppendSeparator();
    edit.AppendItem(ID_EDIT_DELETE_LEVEL_ALL, "この層の要素を全て削除(&D)");

    CMenu& grid = menu.AppendPopup("グリッド(&G)");
    grid.AppendItem(ID_GRID_PROPERTIES, "プロパティ(&P)");
    grid.AppendItem(ID_GRID_REFERENCE, "基準点の変更");

    CMenu& guides = menu.AppendPopup("補助線(&L)");
    guides.AppendItem(ID_GUIDE_SHOW_LEVEL, "この層の表示");
    guides.AppendItem(ID_GUIDE_SHOW_BELOW, "下層の表示");

    CMenu& snap = menu.AppendPopup("スナップ(&S)");
    snap.AppendItem(ID_SNAP_WALL, "壁・基礎");
    snap.AppendItem(ID_SNAP_GUIDE, "補助線");
    snap.AppendItem(ID_SNAP_GRID, "グリッド");

    CMenu& zoom = menu.AppendPopup("ズーム(&Z)");
    zoom.AppendItem(ID_ZOOM_IN, "拡大");
    zoom.AppendItem(ID_ZOOM_OUT, "縮小");
    zoom.AppendItem(ID_ZOOM_100, "100%");
    return menu;
}

}  // namespace

// An unknown id gives an empty menu instead of an error, so a caller can get a menu with no
// popups.
CMenu LoadMenuResource(unsigned id) {
    switch (id) {
        case IDR_MAINFRAME:
            return MainFrameMenu();
        case IDR_MENU_SECTION:
            return SectionViewMenu();
        case IDR_MENU_PLAN:
            return PlanViewMenu();
        default:
            return CMenu();
    }
}

// Several commands have two keys. Undo is Ctrl+Z or Alt+Backspace, redo is Ctrl+Y or Ctrl+Shift+Z,
// and cut, copy and paste also have their Delete and Insert forms. F6 and Shift+F6 step between
// panes.
std::vector<CAccelerator> LoadAcceleratorTable() {
    return {
        {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), ID_EDIT_UNDO},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), ID_EDIT_REDO},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), ID_EDIT_REDO},
        {QKeySequence(Qt::CTRL | Qt::Key_X), ID_EDIT_CUT},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ID_EDIT_CUT},
        {QKeySequence(Qt::CTRL | Qt::Key_C), ID_EDIT_COPY},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), ID_EDIT_COPY},
        {QKeySequence(Qt::CTRL | Qt::Key_V), ID_EDIT_PASTE},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ID_EDIT_PASTE},
        {QKeySequence(Qt::Key_F6), ID_NEXT_PANE},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE},
    };
}

// The template string follows the document template's order: window title, an empty document name,
// the new-file name, the filter text, the extension, and the registry type id and name.
void RegisterStringResources() {
    SetStringResource(IDR_MAINFRAME,
                      "TamselCAD\n\nTamselCAD\nTamselCAD Document (*.tam)\n.tam\n"
                      "TamselCAD.Document\nTamselCAD Document");
    SetStringResource(AFX_IDS_APP_TITLE, "TamselCAD");
    // The idle message is the status bar text shown when no command prompt is active.
    SetStringResource(AFX_IDS_IDLEMESSAGE, "レディ");
    SetStringResource(ID_INDICATOR_KANA, "ｶﾅ");
    SetStringResource(ID_INDICATOR_CAPS, "CAP");
    SetStringResource(ID_INDICATOR_NUM, "NUM");
    SetStringResource(ID_INDICATOR_SCRL, "SCRL");

    // Each command string is a prompt, a newline, then the short tip.
    SetStringResource(ID_FILE_NEW, "新規にファイルを作成\n新規ファイル");
    SetStringResource(ID_FILE_OPEN, "既存のファイルを開く\n開く");
    SetStringResource(ID_FILE_SAVE, "作業中のファイルを保存\n保存");
    SetStringResource(ID_FILE_SAVE_AS, "作業中のファイルを新しい名前で保存\n名前を付けて保存");
    SetStringResource(ID_APP_ABOUT, "プログラム情報、バージョンを表示\nバージョン情報");
    SetStringResource(ID_APP_EXIT, "アプリケーションを終了し、ファイルの保存を指示\n終了");
    SetStringResource(ID_FILE_RELOAD,
                      "現在の変更を放棄し、オリジナルファイルを再度読み込む\n再読込");
    SetStringResource(ID_FILE_DISCARD_EXIT, "現在の変更を放棄してプログラムを終了\n放棄終了");
    SetStringResource(ID_FILE_SAVE_EXIT, "変更を保存して終了\n保存終了");
    SetStringResource(ID_VIEW_SECTION, "断面計画画面を表示する\n断面計画");
    // Each plan-view command gets one prompt, with ids counting up from ID_VIEW_PLAN_FIRST. For
    // example, level 2 gets id ID_VIEW_PLAN_FIRST + 2, the prompt 「層2の平面図を表示する」 and the tip 「層2」.
    for (int level = 0; level < kMaxMenuLevels; ++level) {
        const std::string number = std::to_string(level);
        SetStringResource(ID_VIEW_PLAN_FIRST + static_cast<unsigned>(level),
                          "層" + number + "の平面図を表示する\n層" + number);
    }
    SetStringResource(ID_EDIT_UNDO, "直前の変更を元に戻す\n元に戻す");
    SetStringResource(ID_EDIT_REDO, "元に戻した変更をやり直す\nやり直し");
    SetStringResource(ID_GRID_PROPERTIES, "グリッドの設定を変更する\nグリッドプロパティ");
}
