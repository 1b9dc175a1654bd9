// The texts the workbook exchange shows the user. They are shown in a message box without an
// owner window or a caption, with the stop icon; "%s" stands for a path or a sheet name.
#pragma once

inline constexpr const char* kWorkbookOfficeFailedMessage = "Excel を起動できませんでした。";
inline constexpr const char* kWorkbookOpenFailedMessage =
    "ワークブック \"%s\" を開けませんでした。";
inline constexpr const char* kWorksheetOpenFailedMessage =
    "ワークシート \"%s\" を開けませんでした。";

// The export's own.
inline constexpr const char* kWorksheetCreateFailedMessage =
    "ワークシート \"%s\" を作成できませんでした。";
inline constexpr const char* kWorksheetReadFailedMessage =
    "ワークシート \"%s\" から読み出しできませんでした。";
inline constexpr const char* kWorksheetWriteFailedMessage =
    "ワークシート \"%s\" に書き込みできませんでした。";
// A sheet would need more rows than its block holds: the sheet, the block's rows and the rows
// the project needs. Nothing is written.
inline constexpr const char* kWorksheetFullMessage =
    "ワークシート \"%s\" に書き込みできませんでした。\r\n"
    "書き込める行は %d 行までですが、%d 行必要です。";
// The workbook could not be saved (read-only, locked by another program, disk full).
inline constexpr const char* kWorkbookSaveFailedMessage =
    "ワークブック \"%s\" を保存できませんでした。";

// The workbook's input sheets.
inline constexpr const char* kWindowSpecSheet = "窓Uη";
inline constexpr const char* kThermalSpecSheet = "U一覧";
inline constexpr const char* kHeatBridgeSheet = "熱橋リスト";
