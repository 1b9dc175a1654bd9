// A font kept as its logical record plus its size in world units, so text keeps its size in the
// drawing at every zoom; stored with the text that uses it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/GdiObject.h"

class CArchive;
struct CRealRect;

class CFontEx : public CFont {
public:
    // Written out rather than declared with DECLARE_SERIAL, whose factory would take the name
    // CreateObject that device objects use for making their device object.
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;

    static constexpr std::uint32_t kSchema = 1;

    LOGFONTA m_logFont;
    double m_dWidth = 0.0;   // character width in metres; 0 lets the font choose
    double m_dHeight = 0.3;  // character height in metres

    CFontEx() { SetDefault(); }
    CFontEx(const CFontEx& other) : CFont() { CopyFrom(other); }
    CFontEx& operator=(const CFontEx& other) {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    // 20-pixel "ＭＳ 明朝" in the Japanese character set, 0.3 m high in the drawing.
    void SetDefault();
    // Copies the record and the world sizes; makes a device font when other has one, and drops
    // this one's otherwise.
    void CopyFrom(const CFontEx& other);
    // Takes the record of an existing device font; the defaults and false when the handle is
    // not a font.
    bool FromHandle(const HGDIOBJ& handle);
    // Replaces the device font by one made from the record.
    bool CreateObject();
    // Sets the pixel height and width from the world sizes for a view showing `worldRect` on
    // `pixelRect`, then makes the device font.
    bool CreateScaled(const CRect& pixelRect, const CRealRect& worldRect);
    // Takes a logical record (its face name cut to fit at a character boundary) and each world
    // size that is not negative.
    void SetLogFont(const LOGFONTA& logFont, double height, double width);

    // The face name in UTF-8; setting it cuts it at a character boundary to fit the field.
    std::string GetFaceName() const { return GetFaceNameUtf8(m_logFont); }
    void SetFaceName(std::string_view utf8) { SetFaceNameUtf8(m_logFont, utf8); }

    void Serialize(CArchive& ar) override;
};
