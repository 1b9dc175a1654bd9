// A brush kept as its logical record, stored with the object that fills with it; the device
// brush is made from the record when needed.
#pragma once

#include <cstdint>

#include "framework/GdiObject.h"

class CArchive;

class CBrushEx : public CBrush {
public:
    // Written out rather than declared with DECLARE_SERIAL, whose factory would take the name
    // CreateObject that device objects use for making their device object.
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;

    static constexpr std::uint32_t kSchema = 1;

    LOGBRUSH m_logBrush;

    CBrushEx() { SetDefault(); }
    CBrushEx(const CBrushEx& other) : CBrush() { CopyFrom(other); }
    CBrushEx& operator=(const CBrushEx& other) {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    // A solid brush in palette-relative black (hatch 3 kept for a change of style).
    void SetDefault();
    // The invisible brush: hollow style, colour and hatch 0.
    void SetNone();
    // Copies the record; makes a device brush when other has one, and drops this one's
    // otherwise.
    void CopyFrom(const CBrushEx& other);
    // Takes the record of an existing device brush; the defaults and false when the handle is
    // not a brush.
    bool FromHandle(const HGDIOBJ& handle);
    // Replaces the device brush by one made from the record. An all-zero record or the colour
    // CLR_NONE gives the stock null brush. False, without a device brush, when the record
    // cannot be drawn.
    bool CreateObject();

    void Serialize(CArchive& ar) override;
};
