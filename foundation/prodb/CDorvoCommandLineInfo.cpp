/*
 * Adds the "conf" option to the standard command line parsing, remembering between calls that it
 * was seen so that the plain parameters after it set the configuration name.
 */
#include "prodb/CDorvoCommandLineInfo.h"

CDorvoCommandLineInfo::CDorvoCommandLineInfo() = default;

CDorvoCommandLineInfo::~CDorvoCommandLineInfo() = default;

void CDorvoCommandLineInfo::ParseParam(const QString& param, BOOL isFlag, BOOL isLast) {
    CCommandLineInfo::ParseParam(param, isFlag, isLast);
    if (m_bConfigurazione) {
        if (isFlag)
            m_bConfigurazione = false;
        else
            m_strConfigurazione = param;
        return;
    }
    if (isFlag && !isLast && param == QLatin1String("conf"))
        m_bConfigurazione = true;
}
