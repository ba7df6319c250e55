#pragma once
// Prints one warehouse or sales document on a printer through the report engine, with the
// model the caller gives or, when none, the model of the document's causal. A model that
// leads outside the report folder is refused like a missing one. True only when the
// document reached the printer.
#include "dblib/CProcessClass.h"
#include <QString>

class CDC;

class CProcessStampaDocumento : public CProcessClass {
public:
    CProcessStampaDocumento(QWidget* parent, CDatabase* database, long idDocumento, CDC* dc,
                            const QString& modello, bool stampaIntestazione);
    bool Run() override;

    static const QString kDocumentoInesistente;
    static const QString kNessunModello;

private:
    CDC* m_pDC;
    long m_lIdDocumento;
    QString m_strModello;
    bool m_bStampaIntestazione;
};
