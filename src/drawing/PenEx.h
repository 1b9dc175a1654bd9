// A pen kept as its logical record, stored with the object that draws with it; the device pen
// is made from the record when needed.
#pragma once

#include <cstdint>

#include "framework/GdiObject.h"

class CArchive;

class CPenEx : public CPen {
public:
    // Written out rather than declared with DECLARE_SERIAL, whose factory would take the name
    // CreateObject that device objects use for making their device object.
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;

    static constexpr std::uint32_t kSchema = 1;

    LOGPEN m_logPen;

    CPenEx() { SetDefault(); }
    CPenEx(const CPenEx& other) : CPen() { CopyFrom(other); }
    CPenEx& operator=(const CPenEx& other) {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    // A solid pen one pixel wide in palette-relative black.
    void SetDefault();
    // The invisible pen: null style, width and colour 0.
    void SetNone();
    // Copies the record; makes a device pen when other has one, and drops this one's otherwise.
    void CopyFrom(const CPenEx& other);
    // Replaces the device pen by one made from the record. An all-zero record or the colour
    // CLR_NONE gives the stock null pen. False, without a device pen, when the record cannot
    // be drawn.
    bool CreateObject();

    void Serialize(CArchive& ar) override;
};
