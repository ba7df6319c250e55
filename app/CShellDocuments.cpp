#include "CShellDocuments.h"

const char* const g_szPannelloDiControllo = "Pannello di controllo";

IMPLEMENT_DYNCREATE(CDocMain, CDorvoDocument)
IMPLEMENT_DYNCREATE(CDocAzienda, CDorvoDocument)
IMPLEMENT_DYNCREATE(CDocRicercaAzienda, CDorvoDocument)

CDocMain::CDocMain() = default;
CDocMain::~CDocMain() = default;

BOOL CDocMain::CanCloseFrame(QWidget*) { return FALSE; }

CDocAzienda::CDocAzienda() = default;
CDocAzienda::~CDocAzienda() = default;

CDocRicercaAzienda::CDocRicercaAzienda() = default;
CDocRicercaAzienda::~CDocRicercaAzienda() = default;
