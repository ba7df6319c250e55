// The plug-in entry of the data-exchange library, called by the application administrator's
// walk over the program's folder. The transfer windows register their actions here as they
// land; the configuration dialog is opened by the transfer dialog, which links it.
extern "C" void DorvoPluginInitDLL() {}
