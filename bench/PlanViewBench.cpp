// The plan view in a 1920 x 1080 window on Qt's off-screen platform, on the sample house and on
// a generated building of 5,000 elements over 10 levels, at 100 % and at 800 %: starting over
// on the project (update hint 1), rendering again (hint 0), a paint that only copies, and at
// 800 % a scroll by one page with the paint that follows. Each reports the bytes of the
// rendered image and the process's peak resident memory so far.
//
// The aim: at 800 % each costs at most 1.5 times what it costs at 100 % (only the visible part
// is rendered), and a page scroll at 800 % costs no more than a render at 100 %.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <cstdlib>
#include <memory>

#include "document/TamselCadDoc.h"
#include "framework/ConsoleUiServices.h"
#include "framework/MainWindow.h"
#include "framework/RecordingDrawContext.h"
#include "views/CommandIds.h"
#include "views/PlanDrawingSize.h"
#include "views/PlanRender.h"
#include "views/ViewMessages.h"
#include "views/ViewPlan.h"

namespace {

constexpr int kClientWidth = 1920;
constexpr int kClientHeight = 1080;

// A view that takes a full-HD screen for its size at 100 %, whatever screen it runs on.
class CBenchPlan : public CViewPlan {
protected:
    CSize InitialDrawingRequest() const override {
        CPlanFrameMetrics metrics;
        metrics.captionHeight = 23;
        metrics.menuButtonHeight = 19;
        return InitialPlanDrawingSize(CSize(1920, 1080), metrics);
    }
};

constexpr int kLevels = 10;
constexpr int kRoomsAcross = 10;
constexpr double kRoomWidth = 4.0;
constexpr double kRoomDepth = 3.0;
constexpr double kLevelHeight = 2.5;

CBuildingElement& Add(CLevelCollection& level, std::int32_t kind, std::int32_t id,
                      std::initializer_list<C3DPoint> outline) {
    auto e = std::make_unique<CBuildingElement>();
    e->InitKind(kind);
    e->m_nId = id;
    e->m_nLevel = level.m_nNumber;
    for (const C3DPoint& p : outline)
        e->m_polygon.AddPoint(p);
    CBuildingElement& added = *e;
    level.m_elements.push_back(std::move(e));
    return added;
}

// Rooms in a block of kRoomsAcross columns on every level, five elements a room: its space, its
// floor, its south and west walls, and a window in the south wall. The labels sit where the
// check puts them.
std::unique_ptr<CTamselCadDoc> Building(int elements) {
    auto doc = std::make_unique<CTamselCadDoc>();
    const int rooms = elements / kLevels / 5;
    std::int32_t spaceId = 1, floorId = 1, wallId = 1, windowId = 1;
    for (int l = 0; l < kLevels; ++l) {
        auto level = std::make_unique<CLevelCollection>();
        level->m_nNumber = l;
        level->m_dHeight = kLevelHeight;
        for (int r = 0; r < rooms; ++r) {
            const double x0 = (r % kRoomsAcross) * kRoomWidth, x1 = x0 + kRoomWidth;
            const double y0 = (r / kRoomsAcross) * kRoomDepth, y1 = y0 + kRoomDepth;
            const auto rect = {C3DPoint(x0, y0, 0), C3DPoint(x1, y0, 0), C3DPoint(x1, y1, 0),
                               C3DPoint(x0, y1, 0)};
            Add(*level, ELEMENT_KIND_SPACE, spaceId++, rect);
            Add(*level, ELEMENT_KIND_FLOOR, floorId++, rect);
            const std::int32_t south = wallId++;
            Add(*level, ELEMENT_KIND_WALL, south,
                {C3DPoint(x0, y0, 0), C3DPoint(x1, y0, 0), C3DPoint(x1, y0, kLevelHeight),
                 C3DPoint(x0, y0, kLevelHeight)});
            Add(*level, ELEMENT_KIND_WALL, wallId++,
                {C3DPoint(x0, y1, 0), C3DPoint(x0, y0, 0), C3DPoint(x0, y0, kLevelHeight),
                 C3DPoint(x0, y1, kLevelHeight)});
            CBuildingElement& window = Add(*level, ELEMENT_KIND_WINDOW, windowId++,
                                           {C3DPoint(x0 + 1, y0, 0.9), C3DPoint(x0 + 3, y0, 0.9),
                                            C3DPoint(x0 + 3, y0, 2.0), C3DPoint(x0 + 1, y0, 2.0)});
            window.m_nDependKind = ELEMENT_KIND_WALL;
            window.m_nDependId = south;
        }
        for (auto& e : level->m_elements) {
            e->Validate();
            e->PlaceLabel();
        }
        doc->m_levels.push_back(std::move(level));
    }
    doc->m_grid.SetDefaults();
    doc->RecalcPrintLayout();
    return doc;
}

std::unique_ptr<CTamselCadDoc> SampleHouse() {
    auto doc = std::make_unique<CTamselCadDoc>();
    if (!doc->ReadProjectFile(TAMSEL_SAMPLE_PROJECT))
        return nullptr;
    doc->RecalcPrintLayout();
    return doc;
}

// The project of the benchmark's first argument (0 the sample house, 1 the generated building)
// in a shown view at the zoom of its second, centred on the project, on level 1, with the wall
// tool.
struct CScene {
    std::unique_ptr<CTamselCadDoc> project;
    CBenchPlan view;
    QImage screen{kClientWidth, kClientHeight, QImage::Format_RGB32};

    // What a paint of the window does: copy from the rendered image (rendering first only
    // when the image does not hold what is to be shown).
    void Paint() { view.viewport()->render(&screen); }

    explicit CScene(const benchmark::State& state) {
        project = state.range(0) == 0 ? SampleHouse() : Building(5000);
        if (project == nullptr)
            return;
        const C3DBox& extent = project->m_printLayout[CTamselCadDoc::printExtent];
        project->m_planOrigin = CRealPoint((extent.GetMin().x + extent.GetMax().x) / 2,
                                           (extent.GetMin().y + extent.GetMax().y) / 2);
        project->m_planScale = static_cast<double>(state.range(1));
        view.resize(kClientWidth, kClientHeight);
        view.SetDocument(project.get());
        view.show();
        view.OnInitialUpdate();
        view.PostUserMessage(ViewMessage::showLevel, 1);
        GetMessageQueue().DispatchAll();
        // The wall tool draws the most of a level: walls, openings, end markers and labels.
        view.SetCurrentTool(ID_TOOL_WALL);
    }
};

void Report(benchmark::State& state, const CViewPlan& view) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["image_MB"] = static_cast<double>(view.GetOffscreen().sizeInBytes()) / 1e6;
    state.counters["maxrss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["drawing_px"] = static_cast<double>(view.GetViewport().GetDrawingSize().cx) *
                                   view.GetViewport().GetDrawingSize().cy;
}

// How many outlines and labels the render draws into the image the view holds.
void CountFigures(benchmark::State& state, const CScene& scene) {
    CRecordingDrawContext dc;
    CPlanRenderOptions options;
    const CPoint origin = scene.view.GetOffscreenOrigin();
    options.area = CRect(origin.x, origin.y, origin.x + scene.view.GetOffscreen().width(),
                         origin.y + scene.view.GetOffscreen().height());
    RenderPlan(*scene.project, scene.view.GetCurrentLevel(), scene.view.GetCurrentTool(),
               scene.view.GetDisplayFlags(), scene.view.GetViewport(), dc, options);
    state.counters["outlines"] = static_cast<double>(dc.CountOf(DrawCall::polygon));
    state.counters["lines"] = static_cast<double>(dc.CountOf(DrawCall::lineTo));
}

// Whether the scene has its project; a run without one is skipped with the reason.
bool Ready(benchmark::State& state, const CScene& scene) {
    if (scene.project != nullptr)
        return true;
    state.SkipWithError("the sample house cannot be read");
    return false;
}

// Renders an iteration since `before`.
void CountRenders(benchmark::State& state, const CScene& scene, int before) {
    state.counters["renders"] = benchmark::Counter(scene.view.GetRenderCount() - before,
                                                   benchmark::Counter::kAvgIterations);
}

void BM_Reinitialise(benchmark::State& state) {
    CScene scene(state);
    if (!Ready(state, scene))
        return;
    const int renders = scene.view.GetRenderCount();
    for (auto _ : state)
        scene.view.OnUpdate(nullptr, kHintProjectLoaded, nullptr);
    CountRenders(state, scene, renders);
    Report(state, scene.view);
}

void BM_Render(benchmark::State& state) {
    CScene scene(state);
    if (!Ready(state, scene))
        return;
    const int renders = scene.view.GetRenderCount();
    for (auto _ : state)
        scene.view.OnUpdate(nullptr, 0, nullptr);
    CountRenders(state, scene, renders);
    CountFigures(state, scene);
    Report(state, scene.view);
}

void BM_Paint(benchmark::State& state) {
    CScene scene(state);
    if (!Ready(state, scene))
        return;
    const int renders = scene.view.GetRenderCount();
    for (auto _ : state)
        scene.Paint();
    if (scene.view.GetRenderCount() != renders)
        state.SkipWithError("a plain paint rendered again");
    Report(state, scene.view);
}

// One page right (or back left at the right end) and the paint that shows it.
void BM_ScrollPage(benchmark::State& state) {
    CScene scene(state);
    if (!Ready(state, scene))
        return;
    QScrollBar* bar = scene.view.horizontalScrollBar();
    int direction = 1;
    const int renders = scene.view.GetRenderCount();
    for (auto _ : state) {
        if (bar->value() + bar->pageStep() > bar->maximum())
            direction = -1;
        else if (bar->value() - bar->pageStep() < 0)
            direction = 1;
        bar->setValue(bar->value() + direction * bar->pageStep());
        scene.Paint();
    }
    CountRenders(state, scene, renders);
    Report(state, scene.view);
}

void Scenes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"project", "zoom"});
    for (int project : {0, 1})
        for (int zoom : {100, 800})
            b->Args({project, zoom});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Reinitialise)->Apply(Scenes);
BENCHMARK(BM_Render)->Apply(Scenes);
BENCHMARK(BM_Paint)->Apply(Scenes);
BENCHMARK(BM_ScrollPage)
    ->ArgNames({"project", "zoom"})
    ->Args({0, 800})
    ->Args({1, 800})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    // Reports (a project that cannot be read) go nowhere; the log is not written.
    CConsoleUiServices silent(nullptr);
    CScopedUiServices scope(silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
