/*
 * Sorts the arguments into flags and a file name, and derives the shell command from them.
 */
#include "platform/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(const QString& param, BOOL isFlag, BOOL) {
    if (isFlag) {
        if (param.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0) {
            m_bRunEmbedded = TRUE;
            m_nShellCommand = FileNothing;
        } else if (param.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0) {
            m_bRunAutomated = TRUE;
            m_nShellCommand = FileNothing;
        } else if (param.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0) {
            m_nShellCommand = FilePrint;
        }
        return;
    }
    // The first plain argument wins, later ones are dropped. It replaces only FileNew, so "/p
    // a.txt" and "a.txt /p" both end as FilePrint.
    if (m_strFileName.isEmpty()) {
        m_strFileName = param;
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    }
}

void CCommandLineInfo::ParseCommandLine(CCommandLineInfo& info, const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString a = arguments[i];
        // A lone "-" counts as a plain argument. One leading character is removed, so "--p"
        // arrives as "-p" and matches no flag.
        const bool flag = a.size() > 1 && (a.startsWith('/') || a.startsWith('-'));
        if (flag)
            a.remove(0, 1);
        info.ParseParam(a, flag, i == arguments.size() - 1);
    }
}
