// Writing a project's quantities into its envelope workbook, the last step of every save.
//
// The nine output blocks (ExportRows.h) are rewritten whole: each is read once, emptied, filled
// from the project in memory and written back once, and the workbook is saved in place. A sheet
// the workbook lacks is added as its first sheet. Cells outside the blocks, the workbook's own
// formulas among them, are left as they are.
#pragma once

class CTamselCadDoc;

// Exports `doc` into the workbook at its m_strWorkbookPath, showing the wait cursor and a
// progress window meanwhile. On success the workbook becomes the most recent entry of the
// document's workbook list. A failure (no spreadsheet application, a workbook that cannot be
// opened or saved, a sheet that cannot be added, read or written, a project with more rows for a
// sheet than its block holds) is shown to the user and gives false; the workbook file is then
// left as it was.
bool ExportWorkbook(CTamselCadDoc& doc);
