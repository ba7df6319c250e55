/*
 * Checks which configuration name the command line yields. Each argument list goes through
 * CCommandLineInfo::ParseCommandLine with a CDorvoCommandLineInfo as the receiver, and the fields
 * it leaves behind are compared. The first test covers the name alone, the second also the file
 * name and the shell command.
 */
#include "prodb/CDorvoCommandLineInfo.h"

#include <gtest/gtest.h>

namespace {

// Uses a new object for each list, so no case inherits a name or an armed flag from the one
// before.
QString Configuration(const QStringList& args) {
    CDorvoCommandLineInfo info;
    CCommandLineInfo::ParseCommandLine(info, args);
    return info.m_strConfigurazione;
}

} // namespace

TEST(CDorvoCommandLineInfo, ConfigurationName) {
    struct Case {
        QStringList args;
        const char* configuration;
    };
    const Case cases[] = {
        {{}, ""},
        {{"/conf", "Negozio"}, "Negozio"},
        {{"-conf", "Negozio"}, "Negozio"},
        {{"/conf"}, ""},                      // no value: ignored
        {{"Negozio"}, ""},                    // a plain parameter alone names nothing
        {{"/conf", "Negozio", "Bar"}, "Bar"}, // the last plain parameter wins
        {{"/conf", "/p", "Negozio"}, ""},     // another flag disarms it
        {{"/conf", "Negozio", "/p", "Bar"}, "Negozio"},
        {{"/CONF", "Negozio"}, ""}, // case-sensitive
        {{"/config", "Negozio"}, ""},
        {{"/p", "/conf", "Negozio Due"}, "Negozio Due"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Configuration(c.args), QString::fromLatin1(c.configuration))
            << qPrintable(c.args.join(' '));
}

TEST(CDorvoCommandLineInfo, TheStandardParsingRunsFirst) {
    CDorvoCommandLineInfo info;
    // Here "Negozio" serves as both name and file, and "fattura.xml" replaces neither: /p has
    // ended the effect of /conf, and the file name is already set.
    CCommandLineInfo::ParseCommandLine(info, {"/conf", "Negozio", "/p", "fattura.xml"});
    EXPECT_EQ(info.m_strConfigurazione, QString("Negozio"));
    EXPECT_EQ(info.m_strFileName, QString("Negozio")); // a plain parameter is also the file to open
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrint);

    // Without flags the single parameter is a file to open and the configuration stays empty.
    CDorvoCommandLineInfo plain;
    CCommandLineInfo::ParseCommandLine(plain, {"documento.xml"});
    EXPECT_EQ(plain.m_strFileName, QString("documento.xml"));
    EXPECT_EQ(plain.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_TRUE(plain.m_strConfigurazione.isEmpty());
}
