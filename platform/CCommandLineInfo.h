#pragma once
// The programs' standard command-line parsing: every argument in order, flags ("/x" or
// "-x") with their flag character removed; the first plain argument is the file to open.
#include "platform/WinTypes.h"
#include <QString>
#include <QStringList>

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FileNothing = -1 };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    virtual void ParseParam(const QString& param, BOOL isFlag, BOOL isLast);

    // Feeds the arguments (without the program's name) to info.ParseParam.
    static void ParseCommandLine(CCommandLineInfo& info, const QStringList& arguments);

    int m_nShellCommand = FileNew;
    QString m_strFileName;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
};
