#include "FontEx.h"

#include <cmath>
#include <cstring>

#include "framework/Archive.h"
#include "framework/RealPoint.h"

namespace {

std::unique_ptr<CObject> NewFontEx() {
    return std::make_unique<CFontEx>();
}

const CRuntimeClass classCFontEx{"CFontEx", VERSIONABLE_SCHEMA | CFontEx::kSchema, &NewFontEx,
                                 CFont::GetThisClass()};
[[maybe_unused]] const CRuntimeClassRegistration registrationCFontEx(&classCFontEx);

}  // namespace

const CRuntimeClass* CFontEx::GetThisClass() {
    return &classCFontEx;
}
const CRuntimeClass* CFontEx::GetRuntimeClass() const {
    return &classCFontEx;
}

void CFontEx::SetDefault() {
    m_logFont = LOGFONTA{};
    m_logFont.lfHeight = -20;
    m_logFont.lfWeight = FW_NORMAL;
    m_logFont.lfCharSet = SHIFTJIS_CHARSET;
    m_logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    m_logFont.lfClipPrecision = CLIP_LH_ANGLES;
    m_logFont.lfQuality = DEFAULT_QUALITY;
    m_logFont.lfPitchAndFamily = FIXED_PITCH;
    SetFaceName("ＭＳ 明朝");
    m_dWidth = 0.0;
    m_dHeight = 0.3;
}

void CFontEx::CopyFrom(const CFontEx& other) {
    m_logFont = other.m_logFont;
    m_dWidth = other.m_dWidth;
    m_dHeight = other.m_dHeight;
    DeleteObject();
    if (other.HasObject())
        CreateObject();
}

bool CFontEx::FromHandle(const HGDIOBJ& handle) {
    if (GetObject(handle, m_logFont))
        return true;
    SetDefault();
    return false;
}

bool CFontEx::CreateObject() {
    DeleteObject();
    return CreateFontIndirect(m_logFont);
}

bool CFontEx::CreateScaled(const CRect& pixelRect, const CRealRect& worldRect) {
    CRealSize perPixel = GetScale(pixelRect, worldRect);
    // An empty window or a zero world size would make these infinite or NaN.
    m_logFont.lfHeight = ClampToInt(std::trunc(m_dHeight / perPixel.cy));
    m_logFont.lfWidth = ClampToInt(std::trunc(m_dWidth / perPixel.cx));
    return CreateObject();
}

void CFontEx::SetLogFont(const LOGFONTA& logFont, double height, double width) {
    std::string_view face(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
    m_logFont = logFont;
    SetFaceNameBytes(m_logFont, face);
    if (height >= 0.0)
        m_dHeight = height;
    if (width >= 0.0)
        m_dWidth = width;
}

void CFontEx::Serialize(CArchive& ar) {
    const LOGFONTA& font = m_logFont;
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CFontEx", kSchema);
        ar << font.lfHeight << font.lfWidth << font.lfEscapement << font.lfOrientation
           << font.lfWeight << font.lfItalic << font.lfUnderline << font.lfStrikeOut
           << font.lfCharSet << font.lfOutPrecision << font.lfClipPrecision << font.lfQuality
           << font.lfPitchAndFamily;
        ar.WriteRawString(FaceNameBytes(font));
        ar << m_dWidth << m_dHeight;
        return;
    }
    ar.ReadClassHeader("CFontEx", kSchema, kSchema);
    DeleteObject();
    LOGFONTA& in = m_logFont;
    ar >> in.lfHeight >> in.lfWidth >> in.lfEscapement >> in.lfOrientation >> in.lfWeight >>
        in.lfItalic >> in.lfUnderline >> in.lfStrikeOut >> in.lfCharSet >> in.lfOutPrecision >>
        in.lfClipPrecision >> in.lfQuality >> in.lfPitchAndFamily;
    // Kept as the file's bytes; a longer name than the field holds is cut at a character
    // boundary, never inside a double-byte character.
    SetFaceNameBytes(in, ar.ReadRawString());
    ar >> m_dWidth >> m_dHeight;
}
