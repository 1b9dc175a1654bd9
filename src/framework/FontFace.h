// Font faces: the Windows faces the drawings and dialogs name, mapped to fonts installed here.
#pragma once

#include <QFont>
#include <QString>

#include "framework/GdiObject.h"

// The installed Japanese font every Windows face without an installed namesake maps to:
// "Noto Sans CJK JP" for the gothic (sans-serif) faces and the system faces, "Noto Serif CJK JP"
// for the mincho (serif) faces; the serif face falls back to the sans-serif one, and that to the
// toolkit's default, when they are not installed.
QString MapFontFace(const QString& windowsFace);

// The font the program's windows use for their texts: the mapped default face at `pointSize`.
QFont DefaultUiFont(int pointSize = 10);

// The font for a logical font record: the mapped face; a negative height is the character
// height in pixels, a positive one the cell height (characters a little smaller); weight, italic,
// underline and strike-out as recorded. The escapement is the caller's (it turns the text).
QFont FontFromLogFont(const LOGFONTA& logFont);
