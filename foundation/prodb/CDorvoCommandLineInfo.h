#pragma once
// The programs' command line: "/conf NAME" names the configuration to use.
#include "platform/CCommandLineInfo.h"
#include <QString>

class CDorvoCommandLineInfo : public CCommandLineInfo {
public:
    CDorvoCommandLineInfo();
    ~CDorvoCommandLineInfo() override;

    // One parameter, in order, its flag character ('/' or '-') already removed from a flag.
    // The flag "conf" (exactly) that is not the last parameter makes the following plain
    // parameters the configuration name (the last one wins) until another flag comes.
    // The standard parsing runs first for every parameter.
    void ParseParam(const QString& param, BOOL isFlag, BOOL isLast) override;

    QString m_strConfigurazione;

private:
    bool m_bConfigurazione = false;
};
