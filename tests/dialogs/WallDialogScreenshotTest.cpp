// The wall dialog of the sample house on a real X display: a picture of it is saved for a person
// to look at, and the picture must show a dialog with its texts.
//
// The project file holds no thermal-transmittance entry lists (they come from the workbook); the
// transmittance entries the sample's elements carry stand in for them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <set>
#include <utility>

#include "dialogs/ElementDialog.h"
#include "dialogs/SurfaceDialogModels.h"
#include "document/TamselCadDoc.h"
#include "framework/QtTestApplication.h"
#include "framework/ScriptedUiServices.h"

namespace {

void TakeSpecsFromElements(CTamselCadDoc& doc) {
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    for (const auto& level : doc.m_levels) {
        for (const auto& e : level->m_elements) {
            const CThermalTrans& spec = e->m_thermal;
            if (spec.m_nPart == 0 || !seen.insert({spec.m_nPart, spec.m_nSpecNo}).second)
                continue;
            doc.m_thermalSpecs.push_back(std::make_unique<CThermalTrans>(spec));
        }
    }
}

// Counts the pixels darker than mid-grey: text and frames.
int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

QImage Shoot(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300);
    QPixmap picture;
    if (QScreen* screen = window.screen())
        picture = screen->grabWindow(window.winId());
    if (picture.isNull())
        picture = window.grab();
    return picture.toImage();
}

TEST(WallDialogScreenshot, TheSampleHousesWallDialog) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "run this test on an X display (xvfb-run)";
    CScriptedUiServices ui;
    CScopedUiServices scope(ui);
    CTamselCadDoc doc;
    ASSERT_TRUE(doc.ReadProjectFile(TAMSEL_EXAMPLES "/sample.tam"));
    TakeSpecsFromElements(doc);

    CBuildingElement* wall = nullptr;
    int level = 0;
    for (int i = 0; i < doc.GetLevelCount() && wall == nullptr; ++i) {
        for (const auto& e : doc.GetLevel(i)->m_elements) {
            if (e->m_nKind == ELEMENT_KIND_WALL && e->m_nSubKind == WALL_TYPE_WALL &&
                e->m_bHasThermalSpec) {
                wall = e.get();
                level = i;
                break;
            }
        }
    }
    ASSERT_NE(wall, nullptr) << "the sample has no wall with a spec";

    for (bool polygonEdit : {false, true}) {
        CWallDialogModel model(&doc, level, wall, polygonEdit);
        CQtElementDialog dialog(model);
        const QImage image = Shoot(dialog);
        const QString file = QStringLiteral(TAMSEL_SCREENSHOT_DIR) +
                             (polygonEdit ? QStringLiteral("/wall-dialog-polygon.png")
                                          : QStringLiteral("/wall-dialog.png"));
        ASSERT_TRUE(image.save(file, "PNG")) << file.toStdString();
        EXPECT_GE(image.width(), 300);
        EXPECT_GE(image.height(), 300);
        EXPECT_GT(DarkPixels(image), 2000) << "the picture shows no texts";
        dialog.reject();
    }
}

}  // namespace
