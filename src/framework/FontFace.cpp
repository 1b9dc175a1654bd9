#include "FontFace.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>

namespace {

const char* const kSansFace = "Noto Sans CJK JP";
const char* const kSerifFace = "Noto Serif CJK JP";

bool IsInstalled(const QString& family) {
    return !family.isEmpty() && QFontDatabase::hasFamily(family);
}

QString InstalledSans() {
    return IsInstalled(kSansFace) ? QString(kSansFace) : QFont().defaultFamily();
}

int QtWeight(std::int32_t weight) {
    if (weight <= 0)
        return QFont::Normal;
    // Windows weights run 1 ... 1000 like the OpenType weights Qt uses.
    return std::clamp(static_cast<int>(weight), 1, 1000);
}

}  // namespace

QString MapFontFace(const QString& windowsFace) {
    const QString face = windowsFace.trimmed();
    // The Windows Japanese faces ("ＭＳ ゴシック", "ＭＳ Ｐ明朝", ...) are never installed here,
    // but a Linux face that is (a drawing made here) is used as it is.
    const bool windowsJapanese =
        face.startsWith(QStringLiteral("ＭＳ")) || face.startsWith(QStringLiteral("MS ")) ||
        face.contains(QStringLiteral("ゴシック")) || face.contains(QStringLiteral("明朝"));
    if (!windowsJapanese && IsInstalled(face) && face != QStringLiteral("System"))
        return face;
    if (face.contains(QStringLiteral("明朝")) || face.contains(QStringLiteral("Mincho"))) {
        if (IsInstalled(kSerifFace))
            return kSerifFace;
    }
    return InstalledSans();
}

QFont DefaultUiFont(int pointSize) {
    QFont font(MapFontFace(QStringLiteral("ＭＳ Ｐゴシック")));
    font.setPointSize(pointSize);
    return font;
}

QFont FontFromLogFont(const LOGFONTA& logFont) {
    QFont font(MapFontFace(QString::fromStdString(GetFaceNameUtf8(logFont))));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setWeight(static_cast<QFont::Weight>(QtWeight(logFont.lfWeight)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    const std::int64_t height = logFont.lfHeight;
    if (height < 0) {
        font.setPixelSize(static_cast<int>(std::min<std::int64_t>(-height, 10000)));
    } else if (height > 0) {
        // The cell height takes in the font's ascent and descent: scale the character size so
        // that the line height comes out at the cell height.
        const int cell = static_cast<int>(std::min<std::int64_t>(height, 10000));
        font.setPixelSize(cell);
        const double lineHeight = QFontMetricsF(font).height();
        if (lineHeight > cell)
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(cell * cell / lineHeight))));
    } else {
        font.setPixelSize(12);
    }
    return font;
}
