#include "CShellDocuments.h"

const char* const g_szPannelloDiControllo = "Pannello di controllo";

IMPLEMENT_DYNCREATE(CDocMain, CDorvoDocument)

CDocMain::CDocMain() = default;
CDocMain::~CDocMain() = default;

BOOL CDocMain::CanCloseFrame(QWidget*) { return FALSE; }
