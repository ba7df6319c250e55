#pragma once
// The warehouse plug-in's registrations for one case: made as the program makes them at its
// start, withdrawn when the case ends (also when it stops at a failed assertion), so that no
// later case finds the windows, panes and editors they register.
extern "C" void DorvoPluginInitDLL();
extern "C" void DorvoPluginTerminateDLL();

class CLoadedPlugin {
public:
    CLoadedPlugin() { DorvoPluginInitDLL(); }
    ~CLoadedPlugin() { DorvoPluginTerminateDLL(); }
    CLoadedPlugin(const CLoadedPlugin&) = delete;
    CLoadedPlugin& operator=(const CLoadedPlugin&) = delete;
};
