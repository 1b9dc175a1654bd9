// The check and correction of the whole building before every save: the cuts, the checks of
// every element alone and against its neighbours, the air volumes and the corrections between
// openings and their hosts, phase by phase under a progress window.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "document/EditingSupport.h"
#include "document/RelationSweep.h"
#include "document/TamselCadDoc.h"

namespace {

constexpr int kProgressWidth = 400;
constexpr int kProgressLines = 4;
constexpr int kPauseMs = 10;

// The progress window, the wait cursor and the pauses that let the window repaint; both close
// when the pass ends, however it ends.
class CPassProgress {
public:
    explicit CPassProgress(CUiServices& ui)
        : m_ui(ui), m_cursor(ui), m_window(ui.OpenProgress(kProgressWidth, kProgressLines)) {}

    void Heading(const std::string& title) {
        Line(0, title);
        Line(1, "");
        Line(2, "");
        Line(3, "");
        m_nCounter = 0;
        m_ui.Pause(kPauseMs);
    }
    void Level(int level) { Line(1, "層 " + std::to_string(level)); }
    void Element(const CBuildingElement& e) {
        Line(2, "要素 " + std::to_string(++m_nCounter));
        Line(3, std::string(e.GetKindName()));
        m_ui.Pause(kPauseMs);
    }

private:
    void Line(int index, const std::string& text) {
        if (m_window)
            m_window->SetLine(index, text);
    }

    CUiServices& m_ui;
    CWaitCursor m_cursor;
    std::unique_ptr<CProgressWindow> m_window;
    int m_nCounter = 0;
};

}  // namespace

int CTamselCadDoc::CheckAndCorrectBuilding(MessageBoxOwner owner, PairSearch search) {
    CPassProgress progress(GetUiServices());
    const int levels = GetLevelCount();

    // The cuts work level by level.
    const std::pair<const char*, std::function<void(int)>> cuts[] = {
        {"新規壁の分割", [=, this](int level) { SplitNewWalls(level, search); }},
        {"新規子壁の生成", [=, this](int level) { GenerateWallPieces(level, search); }},
        {"新規子床の生成", [=, this](int level) { GenerateFloorPieces(level, search); }},
    };
    for (const auto& [title, cut] : cuts) {
        progress.Heading(title);
        for (int level = 0; level < levels; ++level) {
            progress.Level(level);
            cut(level);
        }
    }

    // The checks and corrections work element by element; none of them adds or removes one.
    using ElementStep = std::function<bool(int level, std::size_t index)>;
    // The lookups of a phase, made afresh for each (a phase changes what the next looks up).
    // The relation sweep carries out what it left to the end when its phase ends, or when the
    // pass stops in it.
    std::optional<CPassIndex> index;
    std::optional<CRelationSweep> sweep;
    auto lookups = [&]() -> CPassIndex* { return index ? &*index : nullptr; };
    auto element = [this](int level, std::size_t index) -> CBuildingElement& {
        return *GetLevel(level)->m_elements[index];
    };
    const std::pair<const char*, ElementStep> steps[] = {
        {"建物要素の単独検査",
         [&](int level, std::size_t i) {
             return CheckElementAlone(level, element(level, i), owner);
         }},
        {"建物要素の関連検査",
         [&](int level, std::size_t i) {
             if (search == PairSearch::everyPair)
                 return CheckElementRelations(level, i, owner);
             if (!sweep)
                 sweep.emplace(*this);
             return CheckElementRelations(level, i, owner, &*sweep);
         }},
        {"壁・基礎と屋根の関連検査",
         [&](int level, std::size_t i) {
             CBuildingElement& e = element(level, i);
             return e.m_nKind != ELEMENT_KIND_WALL ||
                    CheckWallAgainstRoofs(level, &e, owner, lookups()) == 1;
         }},
        {"空間の気積",
         [&](int level, std::size_t i) {
             CBuildingElement& e = element(level, i);
             return e.m_nKind != ELEMENT_KIND_SPACE ||
                    ComputeAirVolume(level, &e, owner, lookups()) == 1;
         }},
        {"依存関係による相互補正",
         [&](int level, std::size_t i) {
             CorrectByDependency(level, element(level, i), lookups());
             return true;
         }},
    };
    for (const auto& [title, step] : steps) {
        progress.Heading(title);
        if (search == PairSearch::planIndex)
            index.emplace(*this);
        for (int level = 0; level < levels; ++level) {
            progress.Level(level);
            for (std::size_t i = 0; i < GetLevel(level)->m_elements.size(); ++i) {
                progress.Element(element(level, i));
                if (!step(level, i))
                    return 0;
            }
        }
        sweep.reset();
        index.reset();
    }
    return 1;
}
