// The texts the workbook exchange shows the user. They are shown in a message box without an
// owner window or a caption, with the stop icon; "%s" stands for a path or a sheet name.
#pragma once

inline constexpr const char* kWorkbookOfficeFailedMessage = "Excel を起動できませんでした。";
inline constexpr const char* kWorkbookOpenFailedMessage =
    "ワークブック \"%s\" を開けませんでした。";
inline constexpr const char* kWorksheetOpenFailedMessage =
    "ワークシート \"%s\" を開けませんでした。";

// The workbook's input sheets.
inline constexpr const char* kWindowSpecSheet = "窓Uη";
inline constexpr const char* kThermalSpecSheet = "U一覧";
inline constexpr const char* kHeatBridgeSheet = "熱橋リスト";
