// The project document: one building project with its levels, the elements and guide lines drawn
// on them, the per-kind element defaults, the grid, the saved view settings, the thermal specs
// and thermal-bridge masters of its workbook, the drawing palette and the print layout.
//
// The document gives every element its identity (kind, ID, name), answers the lookups of views,
// dialogs and the workbook exchange, and carries the life cycle of a project: new, open, save,
// close and the File commands. Everything it asks or reports goes through the UI services.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentCommandIds.h"
#include "document/EditHistory.h"
#include "document/PaletteAndColorRefs.h"
#include "document/PassIndex.h"
#include "document/WorkbookHost.h"
#include "drawing/PrintPageInfo.h"
#include "framework/Document.h"
#include "framework/Object.h"
#include "framework/RealPoint.h"
#include "framework/UiServices.h"
#include "geometry/3DBox.h"
#include "geometry/3DLine.h"
#include "model/Grid.h"
#include "model/HeatBridge.h"
#include "model/LevelCollection.h"
#include "model/ThermalTrans.h"

class CArchive;
class CRelationSweep;
class C3DLineEx;
class C3DPoint;
class C3DPolygon;

using CLevelCollectionList = std::vector<std::unique_ptr<CLevelCollection>>;

// The update hint of a new or opened project: the views rebuild everything.
inline constexpr long kHintProjectLoaded = 1;
// The update hint of an undo or redo: the project's model was replaced by a step of its history;
// the views show it again where they stand.
inline constexpr long kHintEditRestored = 2;

// Recent-file lists of the settings file.
inline constexpr const char* kProjectRecentList = "CAD_FILE";

class CTamselCadDoc : public CDocument, public CObject, public CWorkbookHost {
    DECLARE_SERIAL(CTamselCadDoc)
public:
    static constexpr std::uint32_t kSchema = 5;
    static constexpr std::int32_t kMaxElementId = 9999;
    static constexpr std::int32_t kDefaultUnitMode = -3;
    static constexpr std::int32_t kDefaultPaperSize = 8;  // A3
    static constexpr double kDefaultScale = 100.0;
    static constexpr double kDefaultPrintScale = 50.0;
    // The rectangles of m_printLayout.
    enum PrintLayoutRect { printExtent = 0, printPaper = 1, printArea = 2, printWorkArea = 3 };

    // Stored in the project file.
    std::string m_strText;       // kept with the project; nothing in the program sets it
    double m_dNorthAngle = 0.0;  // direction of north in the drawing, radians
    CGrid m_grid;
    CBuildingElementList m_kindDefaults;  // one default element per kind, made on first use
    CLevelCollectionList m_levels;        // index = level number
    CRealPoint m_planOrigin;
    double m_planScale = kDefaultScale;
    CRealPoint m_sectionOrigin;
    double m_sectionScale = kDefaultScale;
    std::int32_t m_nUnitMode = kDefaultUnitMode;

    // Held while the project is open.
    std::string m_strWorkbookPath;  // the workbook chosen at new or open
    CThermalTransList m_thermalSpecs;
    CHeatBridgeMasterList m_heatBridgeMasters;
    CPrintPageInfo m_printPage;
    CPaletteAndColorRefs m_paletteAndColorRefs;     // the palette and the colour-role table
    std::int32_t m_nPaperSize = kDefaultPaperSize;  // paper code used when the printer has none
    std::array<C3DBox, 4> m_printLayout;            // see PrintLayoutRect
    double m_dPrintScale = kDefaultPrintScale;

    CTamselCadDoc();
    ~CTamselCadDoc() override;

    // --- Element registry and lookups ---------------------------------------------------------

    // The smallest ID from 1 to 9999 that no element of the kind holds on any level, withdrawn
    // elements included (their IDs are still in the file); 0 when all are taken.
    std::int32_t GetFreeElementId(std::int32_t kind) const;
    // The first element, level by level in list order, of that kind and ID that is not
    // withdrawn.
    CBuildingElement* FindElementById(std::int32_t kind, std::int32_t id) const;
    // Like FindElementById, withdrawn elements included.
    CBuildingElement* FindAnyElementById(std::int32_t kind, std::int32_t id) const;
    CHeatBridgeMaster* FindHeatBridgeMaster(std::int32_t structure, std::int32_t number) const;
    // A new element of the kind, copied from the kind's default, with the smallest free ID and
    // the name "<kind name>#<ID>"; the caller puts it on a level. Null after a reported failure.
    std::unique_ptr<CBuildingElement> CreateElement(std::int32_t kind);
    // Makes `element`'s attributes the default of its kind. 1, or 0 for no element.
    int StoreKindDefaults(const CBuildingElement* element);
    // A new guide line whose ID is one above the largest on any level (1 for the first).
    std::unique_ptr<C3DLineEx> CreateGuideLine() const;
    // Empties `out` and adds every element of the level that is not withdrawn and whose outline
    // contains the point (or overlaps the polygon). The count added.
    int CollectElementsAtPoint(int level, const C3DPoint& point,
                               std::vector<CBuildingElement*>& out) const;
    int CollectElementsOverlapping(int level, const C3DPolygon& polygon,
                                   std::vector<CBuildingElement*>& out) const;
    // The spaces on the two sides of the element (those of its host when it has one). Returns b.
    CBuildingElement* GetSpaces(const CBuildingElement& element, CBuildingElement*& a,
                                CBuildingElement*& b) const;
    // 1 when the element separates an indoor space from a space that is not indoor or from
    // nothing; the sides found are set, the others left null.
    int GetEnvelopeSides(const CBuildingElement& element, CBuildingElement*& inside,
                         CBuildingElement*& outside) const;
    int FindFirstMarkedLevel() const;
    // For a level >= 0 whether it exists and holds an element; for a negative one whether any
    // level does.
    bool HasElements(int level) const;
    // Level numbers become the levels' indices, and every element takes its level's number.
    void RenumberLevels();
    CLevelCollection* GetLevel(int level) const;
    int GetLevelCount() const { return static_cast<int>(m_levels.size()); }

    // --- Print layout ---------------------------------------------------------------------------

    // Fits the drawing onto the page: the four rectangles of m_printLayout and m_dPrintScale.
    void RecalcPrintLayout();
    // The 2D extent of every element outline and guide line; false when there is nothing.
    bool GetDrawingExtent(C3DBox& extent) const;

    // --- Recent-file lists of the settings file (section "MRU Section") ------------------------

    std::string GetRecentFile(const std::string& strList) override;
    void AddRecentFile(const std::string& strList, const std::string& strPath) override;

    // --- The project file ------------------------------------------------------------------------

    void Serialize(CArchive& ar) override;
    // Resets the document and reads the project file only: no workbook, no palette. Reports
    // every failure and leaves the document reset after one.
    bool ReadProjectFile(const std::string& path);
    // Writes the project file through a temporary file in the same folder, which replaces the
    // file only once it is complete: a failed write leaves the previous file as it was. Reports
    // the failure.
    bool WriteProjectFile(const std::string& path);

    // --- Undo and redo -----------------------------------------------------------------------

    // The one way a change a person made reaches the history, once the action is complete (a
    // space with its derived walls, the check before saving: one call each). The change becomes
    // a step named by the action and the project is marked changed; when nothing changed,
    // nothing is recorded and the mark is left as it was. With `mergeWithSame` a change by the
    // action of the newest step joins that step. Whether the project changed.
    bool CommitEdit(const std::string& actionName, bool mergeWithSame = false);
    // Take the newest step back, or forward again: the project becomes what it was, is marked
    // changed and the views are told (kHintEditRestored). False when there is no step.
    bool UndoEdit();
    bool RedoEdit();
    const CEditHistory& GetEditHistory() const { return m_history; }
    // The project as it now is starts a new history; new, open and reload call it.
    void ResetEditHistory();

    // --- Life cycle
    // -------------------------------------------------------------------------------

    void DeleteContents() override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& pathName) override;
    bool OnSaveDocument(const std::string& pathName) override;
    bool SaveModified() override;
    // Writes the palette and colour-role files that were missing, then resets the contents.
    void OnCloseDocument() override;

    // --- Editing rules
    // ----------------------------------------------------------------------------

    // Every operation below shows its refusals and questions itself, over `owner`. A level
    // index outside the document or a missing element makes the checks answer 0 at once.

    // The placement check of a new element before it joins the level: the roof and opening
    // dialogs, an opening's host (and its heights on a floor or roof), the element's own check
    // and the relation check against every element of the level. 1 accepted, 0 refused.
    int CheckNewElement(int level, CBuildingElement* element, MessageBoxOwner owner);
    // The shape check of an element against every element of the level. 1 or 0.
    int CheckPlacement(int level, CBuildingElement* element, MessageBoxOwner owner);
    // Whether `current` may become `changed`: only new elements on which nothing depends, and
    // only when the changed element clashes with nothing. 1 or 0.
    int CheckChange(int level, CBuildingElement* current, CBuildingElement* changed,
                    MessageBoxOwner owner);
    // The same for a change of the outline, for established elements too.
    int CheckShapeChange(int level, CBuildingElement* current, CBuildingElement* changed,
                         MessageBoxOwner owner);
    // Asks before a deletion takes walls, dependents or split pieces along. 1 when the user
    // agreed to all of it, 0 otherwise (split pieces are never deleted by hand).
    int ConfirmDelete(int level, CBuildingElement* element, MessageBoxOwner owner);
    // Deletes the element with everything that goes with it: new elements are destroyed,
    // established ones withdrawn. The number removed or withdrawn; -1 for bad arguments.
    int DeleteElement(int level, CBuildingElement* element, MessageBoxOwner owner);
    // Passes the kind, type and thermal spec of a split parent on to its pieces. The number of
    // pieces updated; -1 for bad arguments.
    int PropagateToSplitPieces(int level, CBuildingElement* parent, MessageBoxOwner owner);
    // Cuts the new, unsplit walls that the drawn path crosses into walls of the level's height.
    // Openings move onto the piece that carries them; when one would be cut, nothing is cut.
    // The walls added less the walls removed; -1 for a bad level.
    int SplitWallsAlongLine(int level, const C3DPolyline& line,
                            MessageBoxOwner owner = MessageBoxOwner::mainWindow);
    // Surrounds the space with new walls of the level's height where no wall stands yet. The
    // number of walls added, -1 when the level or the space is not usable.
    int GenerateWallsForSpace(int level, CBuildingElement* space, MessageBoxOwner owner);
    // Gives the space a floor of its outline at the level's base where none covers it yet. The
    // number of floors added, -1 when the level or the space is not usable.
    int GenerateFloorsForSpace(int level, CBuildingElement* space, MessageBoxOwner owner);

    // The check and correction of the whole building that runs before every save. 1 passed,
    // 0 stopped (after its own messages). The pairs it compares are found through a plan index;
    // every pair in turn gives the same building, only more slowly.
    int CheckAndCorrectBuilding(MessageBoxOwner owner, PairSearch search = PairSearch::planIndex);
    // Steps of that pass, usable on their own. Those given a pass index look up the elements
    // they compare through it; without one they go through the whole level.
    // One element alone: its own check and its heights within the level; false stops the pass.
    bool CheckElementAlone(int level, CBuildingElement& element, MessageBoxOwner owner);
    // Every pair of the element with the later ones of its level and those of the level above;
    // with a sweep, only the pairs it hands out, the others being left to it.
    bool CheckElementRelations(int level, std::size_t index, MessageBoxOwner owner,
                               CRelationSweep* sweep = nullptr);
    // Cuts crossing new walls at each other's planes; the number of walls added.
    int SplitNewWalls(int level, PairSearch search = PairSearch::planIndex);
    // Cuts new walls where roofs meet them into split pieces; the number of pieces added.
    int GenerateWallPieces(int level, PairSearch search = PairSearch::planIndex);
    // Cuts new floors and ceilings along the outlines of the level's spaces into split pieces;
    // the number of pieces added.
    int GenerateFloorPieces(int level, PairSearch search = PairSearch::planIndex);
    // A wall's sides against the spaces it bounds and the roofs over them. 1 or 0.
    int CheckWallAgainstRoofs(int level, CBuildingElement* wall, MessageBoxOwner owner,
                              CPassIndex* index = nullptr);
    // Sets the space's air volume from its outline, the level's height and the floors and
    // roofs that cut into it. 1 or 0.
    int ComputeAirVolume(int level, CBuildingElement* space, MessageBoxOwner owner,
                         CPassIndex* index = nullptr);

private:
    // Whether the element is one of the level's list (it may have been destroyed meanwhile).
    bool IsOnLevel(int level, const CBuildingElement* element) const;
    // A new element of the source's kind with all of the source's attributes, the outline
    // given, a free ID and its name; not yet on a level.
    std::unique_ptr<CBuildingElement> MakePiece(const CBuildingElement& source,
                                                const C3DPolygon& outline);
    // The opening's host loses the opening's area and gives it its orientation.
    void CorrectByDependency(int level, CBuildingElement& element, CPassIndex* index);
    // Cuts a new wall or floor into pieces; the number of elements added.
    int SplitIntoPieces(int level, CBuildingElement& element, C3DPolygonList& pieces);
    int DeleteCascade(int level, CBuildingElement* element, std::vector<CBuildingElement*>& path);
    int PropagateCascade(int level, CBuildingElement* parent,
                         std::vector<CBuildingElement*>& visited);

private:
    // The model as one history step holds it, and back.
    std::string SaveEditState();
    void RestoreEditState(const std::string& state);
    bool TakeStep(const std::string* state);
    void RegisterEditCommands();

    CEditHistory m_history;

private:
    void RegisterFileCommands();
    void OnFileReload();
    void OnFileDiscardExit();
    void OnFileSaveExit();
    void OnFileSave();
    void OnFileSaveAs();
    // The name offered to an unnamed project: "新規建物.tam" beside the most recent project, else
    // in the home folder; never in the program's own folder, which the user may not even write.
    std::string NewProjectPath();
    // Asks for a project file name; empty when cancelled.
    std::string AskSavePath(const std::string& initialPath);
    // "Not changed; update anyway?" for an unmodified project; true to go on.
    bool ConfirmUnchangedSave();
    // Steps shared by new and open once the contents are in place: palette, workbook, layout,
    // views. `startPath` is where the workbook chooser starts.
    bool AttachWorkbook(const std::string& startPath);
    // Asks for the workbook and reads its spec lists; false when cancelled or after the
    // import's messages.
    bool ChooseAndImportWorkbook(const std::string& startPath);
    // Writes the quantities into the workbook, offering the chooser first when the project has
    // none; false after the messages.
    bool ExportToWorkbook(const std::string& projectPath);
    CBuildingElement* FindKindDefault(std::int32_t kind);
    void ReadRecord(CArchive& ar);
    void WriteRecord(CArchive& ar);
};
