// Small projects for the export tests, built in code: levels with spaces, walls, floors,
// ceilings, roofs, windows and doors, each checked so that its areas, lines and bridge lengths
// are set. Lengths in metres; azimuths clockwise from north (+y).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "document/TamselCadDoc.h"
#include "framework/ModuleInfo.h"
#include "model/BuildingElement.h"
#include "model/LevelCollection.h"

// A settings file of its own in a new temporary folder, where the document keeps its recent
// files, for as long as it lives.
class CScopedModuleProfile {
public:
    CScopedModuleProfile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tamsel-export-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_folder = pattern;
        m_info.moduleProfile = m_folder + "/T.ini";
        m_pPrevious = SetModuleInfo(&m_info);
    }
    ~CScopedModuleProfile() {
        SetModuleInfo(m_pPrevious);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    CScopedModuleProfile(const CScopedModuleProfile&) = delete;
    CScopedModuleProfile& operator=(const CScopedModuleProfile&) = delete;

private:
    std::string m_folder;
    tmcFileInfo m_info;
    const tmcFileInfo* m_pPrevious = nullptr;
};

class CExportProject {
public:
    CExportProject() { m_doc.m_strWorkbookPath = "/books/HullPerformanceBook.xls"; }

    CTamselCadDoc& Doc() { return m_doc; }

    CLevelCollection& AddLevel(const std::string& name) {
        auto level = std::make_unique<CLevelCollection>();
        level->m_nNumber = m_doc.GetLevelCount();
        level->m_strName = name;
        level->m_dHeight = 2.7;
        m_doc.m_levels.push_back(std::move(level));
        return *m_doc.m_levels.back();
    }

    // A room (or loft, crawl space) over the rectangle, on level `level`.
    CBuildingElement& Space(int level, int id, int type, double x0, double y0, double x1,
                            double y1) {
        CBuildingElement& e = Element(level, ELEMENT_KIND_SPACE, id, type);
        Rectangle(e, x0, y0, x1, y1, 0.0);
        return Checked(e);
    }

    // A wall from (x0, y0) to (x1, y1), `height` high, facing `facing` (radians), with the
    // spaces on its two sides.
    CBuildingElement& Wall(int level, int id, int type, double x0, double y0, double x1, double y1,
                           double height, double facing, int space1, int space2) {
        CBuildingElement& e = Element(level, ELEMENT_KIND_WALL, id, type);
        e.m_polygon.AddPoint(x0, y0, 0.0);
        e.m_polygon.AddPoint(x1, y1, 0.0);
        e.m_polygon.AddPoint(x1, y1, height);
        e.m_polygon.AddPoint(x0, y0, height);
        e.m_dFacingAngle = facing;
        e.m_nSpaceId1 = space1;
        e.m_nSpaceId2 = space2;
        return Checked(e);
    }

    // A horizontal floor or ceiling over the rectangle at height z.
    CBuildingElement& Floor(int level, int id, int type, double x0, double y0, double x1, double y1,
                            double z, int space1, int space2) {
        CBuildingElement& e = Element(level, ELEMENT_KIND_FLOOR, id, type);
        Rectangle(e, x0, y0, x1, y1, z);
        e.m_nSpaceId1 = space1;
        e.m_nSpaceId2 = space2;
        return Checked(e);
    }

    // A roof over the rectangle rising from y0 towards y1 by `rise` per unit run.
    CBuildingElement& Roof(int level, int id, double x0, double y0, double x1, double y1, double z,
                           double rise, int space1, int space2) {
        CBuildingElement& e = Element(level, ELEMENT_KIND_ROOF, id, 0);
        double top = z + (y1 - y0) * rise;
        e.m_polygon.AddPoint(x0, y0, z);
        e.m_polygon.AddPoint(x0, y1, top);
        e.m_polygon.AddPoint(x1, y1, top);
        e.m_polygon.AddPoint(x1, y0, z);
        e.m_nSpaceId1 = space1;
        e.m_nSpaceId2 = space2;
        return Checked(e);
    }

    // A window or door in the plane of the wall `host` (standing on y = hostY), from x0 to x1
    // and from z0 to z1.
    CBuildingElement& Opening(int level, int kind, int id, const CBuildingElement& host,
                              double hostY, double x0, double x1, double z0, double z1) {
        CBuildingElement& e = Element(level, kind, id, 0);
        e.m_polygon.AddPoint(x0, hostY, z0);
        e.m_polygon.AddPoint(x1, hostY, z0);
        e.m_polygon.AddPoint(x1, hostY, z1);
        e.m_polygon.AddPoint(x0, hostY, z1);
        e.m_nDependKind = host.m_nKind;
        e.m_nDependId = host.m_nId;
        e.m_dFacingAngle = host.m_dFacingAngle;
        return Checked(e);
    }

    // A complete bridge on edge `edge` of the element (the length is the check's), or one of
    // the given length and master.
    static void SetBridge(CBuildingElement& e, std::size_t index, int structure, int master,
                          double factor = 1.0) {
        ASSERT_LT(index, e.m_heatBridges.size());
        e.m_heatBridges[index]->m_nStructure = structure;
        e.m_heatBridges[index]->m_nMasterNo = master;
        e.m_heatBridges[index]->m_dLengthFactor = factor;
    }

    static void SetSpec(CBuildingElement& e, int specNo) {
        e.m_thermal.m_nPart = CThermalTrans::PartForElement(e.m_nKind, e.m_nSubKind);
        e.m_thermal.m_nSpecNo = specNo;
        e.m_bHasThermalSpec = specNo != 0;
    }

    // Runs the element check again after a change.
    static CBuildingElement& Checked(CBuildingElement& e) {
        int result = e.Validate();
        EXPECT_EQ(result, 0) << e.Describe() << ": " << e.m_strError;
        return e;
    }

private:
    CBuildingElement& Element(int level, int kind, int id, int subKind) {
        auto e = std::make_unique<CBuildingElement>();
        e->InitKind(kind);
        e->m_nLevel = level;
        e->m_nId = id;
        e->m_nSubKind = subKind;
        e->m_nEditState = ELEMENT_EDIT_ESTABLISHED;
        char name[64];
        std::snprintf(name, sizeof name, "%s#%04d",
                      std::string(CBuildingElement::KindName(kind)).c_str(), id);
        e->m_strName = name;
        e->m_polygon.Reset();
        auto& elements = m_doc.m_levels.at(static_cast<std::size_t>(level))->m_elements;
        elements.push_back(std::move(e));
        return *elements.back();
    }

    static void Rectangle(CBuildingElement& e, double x0, double y0, double x1, double y1,
                          double z) {
        e.m_polygon.AddPoint(x0, y0, z);
        e.m_polygon.AddPoint(x0, y1, z);
        e.m_polygon.AddPoint(x1, y1, z);
        e.m_polygon.AddPoint(x1, y0, z);
    }

    CTamselCadDoc m_doc;
};
