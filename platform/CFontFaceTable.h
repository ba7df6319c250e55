#pragma once
// The faces the report templates name (the fonts of the Windows machines they were written
// on) mapped to the DejaVu family of the same kind that ships with the program: a
// proportional sans-serif face to "DejaVu Sans", a face with serifs to "DejaVu Serif", a
// fixed-pitch face to "DejaVu Sans Mono". Text then measures and prints alike on every
// machine. A face the table does not know is taken as sans-serif.
#include <QString>

class CFontFaceTable {
public:
    CFontFaceTable() = delete;

    // The DejaVu family for the face (case and surrounding blanks ignored).
    static QString Family(const QString& face);
    // The TrueType file of the face's DejaVu family in that weight and slant
    // ("DejaVuSans-BoldOblique.ttf"), and the folder the DejaVu files are installed in.
    static QString FileName(const QString& face, bool bold, bool italic);
    static QString FontsFolder();
};
