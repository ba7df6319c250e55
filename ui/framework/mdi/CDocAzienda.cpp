/*
 * Implements run-time creation for the two partner documents, whose constructors and destructors
 * add nothing more.
 */
#include "framework/mdi/CDocAzienda.h"

IMPLEMENT_DYNCREATE(CDocAzienda, CDorvoDocument)
IMPLEMENT_DYNCREATE(CDocRicercaAzienda, CDorvoDocument)

CDocAzienda::CDocAzienda() = default;
CDocAzienda::~CDocAzienda() = default;

CDocRicercaAzienda::CDocRicercaAzienda() = default;
CDocRicercaAzienda::~CDocRicercaAzienda() = default;
