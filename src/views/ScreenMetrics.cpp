#include "views/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

CScreenMetrics GetScreenMetrics() {
    CScreenMetrics metrics;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        if (size.width() > 0 && size.height() > 0) {
            metrics.screenWidth = size.width();
            metrics.screenHeight = size.height();
        }
    }
    return metrics;
}
