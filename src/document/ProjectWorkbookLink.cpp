/*
 * Keeps the installed workbook link in one file-local pointer; installing swaps it and returns the
 * previous one.
 */
#include "ProjectWorkbookLink.h"

namespace {
CProjectWorkbookLink* g_link = nullptr;
}  // namespace

CProjectWorkbookLink* GetProjectWorkbookLink() {
    return g_link;
}

CProjectWorkbookLink* SetProjectWorkbookLink(CProjectWorkbookLink* link) {
    CProjectWorkbookLink* previous = g_link;
    g_link = link;
    return previous;
}
