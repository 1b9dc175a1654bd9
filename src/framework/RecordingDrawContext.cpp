/*
 * Each state setter calls the base class first, so m_state already holds the change when Add
 * copies it into the new record. The drawing calls (LineTo, the shapes, pixels, fills and text)
 * never reach the base. They only record and return success by simple rules of their own.
 * RecordsOf and CountOf filter the records by call kind.
 */
#include "RecordingDrawContext.h"

#include <algorithm>

// The state is copied when Add runs, so callers must update m_state before calling it. The
// returned reference stays valid only until the next Add, because emplace_back may reallocate the
// vector.
CDrawRecord& CRecordingDrawContext::Add(DrawCall call) {
    CDrawRecord& record = m_records.emplace_back();
    record.call = call;
    record.state = m_state;
    return record;
}

// Returns copies in call order. Later calls to the context do not change them.
std::vector<CDrawRecord> CRecordingDrawContext::RecordsOf(DrawCall call) const {
    std::vector<CDrawRecord> found;
    std::copy_if(m_records.begin(), m_records.end(), std::back_inserter(found),
                 [call](const CDrawRecord& record) { return record.call == call; });
    return found;
}

std::size_t CRecordingDrawContext::CountOf(DrawCall call) const {
    return std::count_if(m_records.begin(), m_records.end(),
                         [call](const CDrawRecord& record) { return record.call == call; });
}

HGDIOBJ CRecordingDrawContext::SelectObject(const HGDIOBJ& object) {
    HGDIOBJ previous = CDrawContext::SelectObject(object);
    CDrawRecord& record = Add(DrawCall::selectObject);
    record.object = object;
    // The result only tells whether a non-null object was passed. It does not tell whether the
    // base class managed to select it.
    record.result = object != nullptr;
    return previous;
}

int CRecordingDrawContext::SetROP2(int mode) {
    int previous = CDrawContext::SetROP2(mode);
    CDrawRecord& record = Add(DrawCall::setROP2);
    record.value = mode;
    // As with the other mode setters, a previous mode of zero is recorded as a failed call.
    record.result = previous != 0;
    return previous;
}

int CRecordingDrawContext::SetBkMode(int mode) {
    int previous = CDrawContext::SetBkMode(mode);
    CDrawRecord& record = Add(DrawCall::setBkMode);
    record.value = mode;
    record.result = previous != 0;
    return previous;
}

COLORREF CRecordingDrawContext::SetBkColor(COLORREF color) {
    COLORREF previous = CDrawContext::SetBkColor(color);
    // No result is set here, so the record keeps its default of true.
    Add(DrawCall::setBkColor).value = color;
    return previous;
}

COLORREF CRecordingDrawContext::SetTextColor(COLORREF color) {
    COLORREF previous = CDrawContext::SetTextColor(color);
    Add(DrawCall::setTextColor).value = color;
    return previous;
}

std::uint32_t CRecordingDrawContext::SetTextAlign(std::uint32_t flags) {
    std::uint32_t previous = CDrawContext::SetTextAlign(flags);
    Add(DrawCall::setTextAlign).value = flags;
    return previous;
}

int CRecordingDrawContext::SetPolyFillMode(int mode) {
    int previous = CDrawContext::SetPolyFillMode(mode);
    CDrawRecord& record = Add(DrawCall::setPolyFillMode);
    record.value = mode;
    record.result = previous != 0;
    return previous;
}

int CRecordingDrawContext::SetMapMode(int mode) {
    int previous = CDrawContext::SetMapMode(mode);
    CDrawRecord& record = Add(DrawCall::setMapMode);
    record.value = mode;
    record.result = previous != 0;
    return previous;
}

int CRecordingDrawContext::SaveDC() {
    int level = CDrawContext::SaveDC();
    // Here value holds the level that the base returned, not an argument.
    Add(DrawCall::saveDC).value = level;
    return level;
}

bool CRecordingDrawContext::RestoreDC(int level) {
    bool restored = CDrawContext::RestoreDC(level);
    CDrawRecord& record = Add(DrawCall::restoreDC);
    record.value = level;
    record.result = restored;
    return restored;
}

void CRecordingDrawContext::SelectPalette(std::span<const COLORREF> entries) {
    CDrawContext::SelectPalette(entries);
    // Only the number of palette entries is kept, not the colours.
    Add(DrawCall::selectPalette).value = static_cast<std::int64_t>(entries.size());
}

CPoint CRecordingDrawContext::MoveTo(CPoint point) {
    CPoint previous = CDrawContext::MoveTo(point);
    Add(DrawCall::moveTo).points = {point};
    return previous;
}

bool CRecordingDrawContext::LineTo(CPoint point) {
    // LineTo moves the current position itself, so the record's state shows the new position and
    // the next LineTo starts from it. For example, MoveTo(1,1) then LineTo(5,1) records
    // {(1,1),(5,1)}, and a further LineTo(5,9) records {(5,1),(5,9)}.
    CPoint from = m_state.position;
    m_state.position = point;
    Add(DrawCall::lineTo).points = {from, point};
    return true;
}

bool CRecordingDrawContext::Polyline(std::span<const CPoint> points) {
    CDrawRecord& record = Add(DrawCall::polyline);
    record.points.assign(points.begin(), points.end());
    // Fewer than two vertices count as a failure, but the call is still recorded. An empty span
    // gives a record with no points and a result of false.
    record.result = points.size() >= 2;
    return record.result;
}

bool CRecordingDrawContext::Polygon(std::span<const CPoint> points) {
    CDrawRecord& record = Add(DrawCall::polygon);
    record.points.assign(points.begin(), points.end());
    record.result = points.size() >= 2;
    return record.result;
}

bool CRecordingDrawContext::Ellipse(const CRect& box) {
    Add(DrawCall::ellipse).rect = box;
    return true;
}

bool CRecordingDrawContext::Rectangle(const CRect& box) {
    Add(DrawCall::rectangle).rect = box;
    return true;
}

bool CRecordingDrawContext::SetPixel(CPoint point, COLORREF color) {
    CDrawRecord& record = Add(DrawCall::setPixel);
    record.points = {point};
    record.value = color;
    return true;
}

bool CRecordingDrawContext::FillRect(const CRect& box, const HGDIOBJ& brush) {
    CDrawRecord& record = Add(DrawCall::fillRect);
    record.rect = box;
    record.object = brush;
    // Only a non-null brush object succeeds. A handle of any other kind is still recorded, but the
    // call returns false.
    record.result = brush != nullptr && brush->kind == GdiObjectKind::brush;
    return record.result;
}

bool CRecordingDrawContext::FillSolidRect(const CRect& box, COLORREF color) {
    CDrawRecord& record = Add(DrawCall::fillSolidRect);
    record.rect = box;
    record.value = color;
    return true;
}

bool CRecordingDrawContext::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    CDrawRecord& record = Add(DrawCall::textOut);
    record.points = {CPoint(x, y)};
    record.text = std::string(text);
    return true;
}

CSize CRecordingDrawContext::GetTextExtent(std::string_view text) {
    CSize extent;
    // The transparent comparator lets a string_view be looked up without building a string. An
    // exact entry wins over the function. With neither, the extent stays (0, 0).
    if (auto found = m_extents.find(text); found != m_extents.end()) {
        extent = found->second;
    } else if (m_extentFunction) {
        extent = m_extentFunction(text, m_state.LogFont());
    }
    CDrawRecord& record = Add(DrawCall::getTextExtent);
    record.text = std::string(text);
    // The extent is stored as a rectangle from the origin, so its right edge is cx and its bottom
    // edge is cy.
    record.rect = CRect(0, 0, extent.cx, extent.cy);
    return extent;
}
