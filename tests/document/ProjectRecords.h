// Project files as the tests and the fuzz seeds write them: a project filled in every field,
// its bytes, and the record of any schema 1 to 5 written field by field from the file's table
// (each field with the first schema that has it), independently of the document's writer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/DocumentTestSupport.h"
#include "document/TamselCadDoc.h"
#include "framework/Archive.h"
#include "framework/ArchiveTestSupport.h"
#include "geometry/3DLineEx.h"
#include "support/TextEncoding.h"

// A project already in the state its own reading leaves it: every element checked, no volumes.
inline void FillProject(CTamselCadDoc& doc) {
    doc.m_strText = std::string(300, 'x');  // past the one-byte length prefix
    doc.m_dNorthAngle = 0.3125;
    doc.m_grid.SetDefaults();
    doc.m_planOrigin = CRealPoint(1.5, -2.0);
    doc.m_planScale = 75.0;
    doc.m_sectionOrigin = CRealPoint(-4.0, 8.25);
    doc.m_sectionScale = 150.0;
    doc.m_nUnitMode = 0;
    CLevelCollection& ground = AddLevel(doc, 2.7, "１階");
    ground.m_bFloorArea = 1;
    CLevelCollection& upper = AddLevel(doc, 2.5, "２階・小屋裏");
    CBuildingElement& room = AddElement(ground, ELEMENT_KIND_SPACE, 1);
    SetRectangle(room, 0.0, 0.0, 6.0, 4.0);
    room.m_strName = "居間・食堂";
    room.m_nSubKind = SPACE_TYPE_MAIN_ROOM;
    room.m_strReserved = std::string("\x81\xFF\x00z", 4);  // kept as bytes, no text
    room.m_reserved3[5] = 0xAB;
    room.m_reserved5[63] = 0xCD;
    CBuildingElement& wall = AddElement(upper, ELEMENT_KIND_WALL, 1);
    wall.m_polygon.Reset();
    wall.m_polygon.AddPoint(0, 0, 0);
    wall.m_polygon.AddPoint(4, 0, 0);
    wall.m_polygon.AddPoint(4, 0, 2.5);
    wall.m_polygon.AddPoint(0, 0, 2.5);
    wall.m_nSpaceId1 = 1;
    wall.m_reserved2[0] = 0x5A;
    auto line = doc.CreateGuideLine();
    line->m_start = C3DPoint(-1, -1, 0);
    line->m_end = C3DPoint(7, 5, 0);
    upper.m_guideLines.push_back(std::move(line));
    doc.m_kindDefaults.push_back(std::make_unique<CBuildingElement>());
    doc.m_kindDefaults.back()->InitKind(ELEMENT_KIND_WINDOW);
    doc.m_kindDefaults.back()->m_nId = 12;
    for (auto& level : doc.m_levels)
        for (auto& element : level->m_elements)
            element->Validate();
}

inline std::string WriteToBytes(CTamselCadDoc& doc) {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    doc.Serialize(ar);
    return bytes;
}

inline std::string LevelObject(CLevelCollection& level) {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    ar.WriteObject(&level);
    return bytes;
}

// An archive string of any length: one length byte below 255, else 0xFF and 16 bits.
inline std::string ArText(const std::string& utf8) {
    const std::string cp932 = Utf8ToCp932(utf8).text;
    if (cp932.size() < 255)
        return ArStr(utf8);
    return "\xFF" + ArU16(static_cast<std::uint16_t>(cp932.size())) + cp932;
}

inline std::string PointRecord(const CRealPoint& p) {
    return ArStr("CRealPoint") + ArU32(1) + ArF64(p.x) + ArF64(p.y);
}

// The project record a program that writes `schema` makes, field by field from the file's
// table: each field with the first schema that has it. The grid, the element defaults and the
// levels are written by their own classes, the lists through the archive's object mechanism.
inline std::string ProjectRecordOfSchema(const CTamselCadDoc& doc, std::uint32_t schema) {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    auto raw = [&ar](const std::string& field) { ar.Write(field.data(), field.size()); };
    auto objects = [&](const auto& list) {
        raw(ArU16(static_cast<std::uint16_t>(list.size())));
        for (const auto& object : list)
            ar.WriteObject(object.get());
    };
    struct Field {
        std::uint32_t since;
        std::function<void()> write;
    };
    const Field fields[] = {
        {1, [&] { raw(ArText(doc.m_strText)); }},
        {3, [&] { raw(ArF64(doc.m_dNorthAngle)); }},
        {3,
         [&] {
             CGrid grid = doc.m_grid;
             grid.Serialize(ar);
         }},
        {2, [&] { objects(doc.m_kindDefaults); }},
        {1, [&] { objects(doc.m_levels); }},
        {4, [&] { raw(PointRecord(doc.m_planOrigin)); }},
        {4, [&] { raw(ArF64(doc.m_planScale)); }},
        {4, [&] { raw(PointRecord(doc.m_sectionOrigin)); }},
        {4, [&] { raw(ArF64(doc.m_sectionScale)); }},
        {5, [&] { raw(ArI32(doc.m_nUnitMode)); }},
    };
    raw(ArStr("CTamselCadDoc") + ArU32(schema));
    for (const Field& field : fields)
        if (schema >= field.since)
            field.write();
    return bytes;
}

// The project as a reader of `schema` sees it: what the schema lacks at the reset values.
inline void KeepOnlyFieldsOf(CTamselCadDoc& doc, std::uint32_t schema) {
    if (schema < 2)
        doc.m_kindDefaults.clear();
    if (schema < 3) {
        doc.m_dNorthAngle = 0.0;
        doc.m_grid.Reset();
    }
    if (schema < 4) {
        doc.m_planOrigin = CRealPoint(0.0, 0.0);
        doc.m_planScale = 100.0;
        doc.m_sectionOrigin = CRealPoint(0.0, 0.0);
        doc.m_sectionScale = 100.0;
    }
    if (schema < 5)
        doc.m_nUnitMode = -3;
}
