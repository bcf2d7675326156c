/*
 * Maps piece letters to chess font characters by a fixed table.
 */
#include "view/FontGlyphs.h"

namespace quendric {

QString FontGlyph(int letter) {
    switch (letter) {
    case 'K': return QStringLiteral("k");
    case 'Q': return QStringLiteral("q");
    case 'R': return QStringLiteral("r");
    case 'B': return QStringLiteral("b");
    case 'N': return QStringLiteral("n");
    case 'P': return QStringLiteral("p");
    // Black's letters need characters of their own, since White's take the lower-case ones: 'R'
    // gives "r", 'r' gives "t".
    case 'k': return QStringLiteral("l");
    case 'q': return QStringLiteral("w");
    case 'r': return QStringLiteral("t");
    case 'b': return QStringLiteral("v");
    case 'n': return QStringLiteral("m");
    case 'p': return QStringLiteral("o");
    default: return QString();
    }
}

}  // namespace quendric
