/*
 * Looks up a Windows face name in a fixed table and answers with the DejaVu family, or the
 * TrueType file, used in its place. The table is filled on first use and only read afterwards, so
 * lookups from several threads do not disturb each other. File names are derived from the same
 * lookup, so family and file agree for a given face.
 */
#include "platform/CFontFaceTable.h"

#include <QHash>

namespace {

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSerif = QStringLiteral("DejaVu Serif");
const QString kMono = QStringLiteral("DejaVu Sans Mono");

const QHash<QString, QString>& faces() {
    // Keys must be written in lower case, because Family lowers the face before looking it up; an
    // entry spelled Arial would never be found.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const char* const sans[] = {"arial",
                                    "arial black",
                                    "arial narrow",
                                    "arial unicode ms",
                                    "calibri",
                                    "candara",
                                    "century gothic",
                                    "comic sans ms",
                                    "corbel",
                                    "franklin gothic medium",
                                    "helvetica",
                                    "impact",
                                    "lucida sans",
                                    "lucida sans unicode",
                                    "microsoft sans serif",
                                    "ms sans serif",
                                    "ms shell dlg",
                                    "ms shell dlg 2",
                                    "segoe ui",
                                    "tahoma",
                                    "trebuchet ms",
                                    "verdana",
                                    "dejavu sans",
                                    "system",
                                    "small fonts"};
        // The DejaVu names are keys too, so a family already translated maps to itself. Without
        // its entry here, DejaVu Serif would fall to the sans-serif default.
        const char* const serif[] = {"book antiqua",       "bookman old style", "cambria",  "century",
                                     "century schoolbook", "constantia",        "garamond", "georgia",
                                     "ms serif",           "palatino linotype", "times",    "times new roman",
                                     "dejavu serif"};
        const char* const mono[] = {"consolas", "courier",         "courier new",
                                    "fixedsys", "lucida console",  "lucida sans typewriter",
                                    "terminal", "dejavu sans mono"};
        for (const char* f : sans)
            t.insert(QString::fromLatin1(f), kSans);
        for (const char* f : serif)
            t.insert(QString::fromLatin1(f), kSerif);
        for (const char* f : mono)
            t.insert(QString::fromLatin1(f), kMono);
        return t;
    }();
    return table;
}

} // namespace

QString CFontFaceTable::Family(const QString& face) {
    // A face of blanks only, or an empty one, trims to an empty key and gets the sans-serif
    // default.
    return faces().value(face.trimmed().toLower(), kSans);
}

QString CFontFaceTable::FileName(const QString& face, bool bold, bool italic) {
    const QString family = Family(face);
    QString file = family;
    file.remove(QLatin1Char(' '));
    // The serif faces slant as "Italic", the others as "Oblique".
    const QString slant = family == kSerif ? QStringLiteral("Italic") : QStringLiteral("Oblique");
    // Times New Roman in bold italic gives DejaVuSerif-BoldItalic.ttf, and Courier New in italic
    // gives DejaVuSansMono-Oblique.ttf. With neither flag the hyphen is left out as well, as in
    // DejaVuSans.ttf.
    if (bold || italic)
        file += QLatin1Char('-') + (bold ? QStringLiteral("Bold") : QString()) + (italic ? slant : QString());
    return file + QStringLiteral(".ttf");
}

QString CFontFaceTable::FontsFolder() {
    // Ends with a slash, so a file name can be appended directly.
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/");
}
