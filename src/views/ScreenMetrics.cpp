/*
 * Fills CScreenMetrics from the running Qt application and keeps each default where Qt gives
 * nothing; the edge sizes always keep their defaults.
 */
#include "views/ScreenMetrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>

CScreenMetrics GetScreenMetrics() {
    CScreenMetrics metrics;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->geometry().size();
        // A missing screen, or one that reports a zero size, keeps the 1920 × 1080 defaults.
        if (size.width() > 0 && size.height() > 0) {
            metrics.screenWidth = size.width();
            metrics.screenHeight = size.height();
        }
    }
    // The caption and the menu bar as this style draws them.
    if (const QStyle* style = QApplication::style())
        metrics.captionHeight = std::max(style->pixelMetric(QStyle::PM_TitleBarHeight), 18);
    // A menu button is the application font's line height plus 6 pixels.
    metrics.menuButtonHeight = QFontMetrics(QApplication::font()).height() + 6;
    return metrics;
}
