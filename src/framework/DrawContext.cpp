/*
 * Keeps the state behind the drawing context's Windows-style setters. Each setter swaps one field
 * of m_state and returns the old value; the mode setters first reject values they do not know and
 * return 0. SaveDC pushes a copy of the whole state onto m_saved, and RestoreDC copies a saved
 * state back, so pens, modes and position chosen in between are undone together. The palette is
 * kept outside m_state, so saving and restoring leave it alone.
 */
#include "DrawContext.h"

#include <utility>

LOGPEN CDrawState::LogPen() const {
    LOGPEN logPen;
    GetObject(pen, logPen);
    return logPen;
}

LOGBRUSH CDrawState::LogBrush() const {
    LOGBRUSH logBrush;
    GetObject(brush, logBrush);
    return logBrush;
}

LOGFONTA CDrawState::LogFont() const {
    LOGFONTA logFont;
    GetObject(font, logFont);
    return logFont;
}

CDrawContext::~CDrawContext() = default;

HGDIOBJ CDrawContext::SelectObject(const HGDIOBJ& object) {
    if (!object)
        return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (object->kind) {
        case GdiObjectKind::pen:
            slot = &m_state.pen;
            break;
        case GdiObjectKind::brush:
            slot = &m_state.brush;
            break;
        case GdiObjectKind::font:
            slot = &m_state.font;
            break;
    }
    // The object's kind picks the slot, so a pen replaces only the pen. The old handle is moved
    // out before the new one is stored, so the caller gets back exactly what was selected.
    HGDIOBJ previous = std::move(*slot);
    *slot = object;
    return previous;
}

int CDrawContext::SetROP2(int mode) {
    // The accepted range is R2_BLACK through R2_WHITE, that is 1 through 16.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(m_state.rop2, mode);
}

int CDrawContext::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_state.bkMode, mode);
}

COLORREF CDrawContext::SetBkColor(COLORREF color) {
    return std::exchange(m_state.bkColor, color);
}

COLORREF CDrawContext::SetTextColor(COLORREF color) {
    return std::exchange(m_state.textColor, color);
}

std::uint32_t CDrawContext::SetTextAlign(std::uint32_t flags) {
    return std::exchange(m_state.textAlign, flags);
}

int CDrawContext::SetPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return std::exchange(m_state.polyFillMode, mode);
}

int CDrawContext::SetMapMode(int mode) {
    if (mode != MM_TEXT)
        return 0;
    return std::exchange(m_state.mapMode, mode);
}

int CDrawContext::SaveDC() {
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool CDrawContext::RestoreDC(int level) {
    int count = static_cast<int>(m_saved.size());
    // A negative level counts back from the newest. With three saved states, -1 gives target 3 and
    // -3 gives target 1. Restoring target 2 copies m_saved[1] into m_state and shrinks the stack
    // to one entry, so that level and every later one are used up.
    int target = level < 0 ? count + level + 1 : level;
    if (level == 0 || target < 1 || target > count)
        return false;
    m_state = m_saved[target - 1];
    m_saved.resize(target - 1);
    return true;
}

void CDrawContext::SelectPalette(std::span<const COLORREF> entries) {
    m_palette.assign(entries.begin(), entries.end());
}

CPoint CDrawContext::MoveTo(CPoint point) {
    return std::exchange(m_state.position, point);
}
