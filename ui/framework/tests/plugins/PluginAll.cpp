// A plug-in with all four entries.
#include "PluginCalls.h"

extern "C" void DorvoPluginInitDLL() {
    RecordPluginCall(QStringLiteral("C:Init"));
}

extern "C" void DorvoPluginInitInterfaceDLL() {
    RecordPluginCall(QStringLiteral("C:InitInterface"));
}

extern "C" void DorvoPluginTerminateInterfaceDLL() {
    RecordPluginCall(QStringLiteral("C:TerminateInterface"));
}

extern "C" void DorvoPluginTerminateDLL() {
    RecordPluginCall(QStringLiteral("C:Terminate"));
}

// Used by the plug-in without entries, so that it depends on this one.
extern "C" int CorvaTestPluginAllValue() {
    return 7;
}
