#include "prodb/CDorvoCommandLineInfo.h"

#include <gtest/gtest.h>

namespace {

// Feeds the parameters as the program's command-line parsing does: flag characters removed.
QString Configuration(const QStringList& args) {
    CDorvoCommandLineInfo info;
    for (int i = 0; i < args.size(); ++i) {
        QString param = args.at(i);
        const bool flag = param.startsWith(QLatin1Char('/')) || param.startsWith(QLatin1Char('-'));
        if (flag)
            param = param.mid(1);
        info.ParseParam(param, flag ? TRUE : FALSE, i == args.size() - 1 ? TRUE : FALSE);
    }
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
