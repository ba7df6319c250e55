// The plug-in entries of the master-data windows, called by the application administrator's
// walks over the program's folder. Each window class registers its action in
// DorvoPluginInitDLL as it is built.

extern "C" void DorvoPluginInitDLL() {}

extern "C" void DorvoPluginInitInterfaceDLL() {}
