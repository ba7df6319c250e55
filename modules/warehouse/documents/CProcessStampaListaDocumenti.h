#pragma once
// Prints or previews a list of documents: the print-type dialog asks whether to preview and
// whether to use another model (unless the caller switched it off), the print dialog asks for
// the printer when printing; then each document is handed to the shell for preview or printed,
// in the order added. True when every document was previewed or printed; a document that
// could not be printed is told by number and the others are still printed.
#include "dblib/CProcessClass.h"
#include <QList>
#include <QString>
#include <memory>

class CDC;

class CProcessStampaListaDocumenti : public CProcessClass {
public:
    CProcessStampaListaDocumenti(QWidget* parent, CDatabase* database);
    ~CProcessStampaListaDocumenti() override;

    void SetProponiAnteprima(bool proponi) { m_bProponiAnteprima = proponi; }
    // The index of the document in the list.
    int AddDocumento(long idDocumento);
    bool Run() override;

protected:
    // The printer chosen in the print dialog; null when cancelled.
    virtual std::unique_ptr<CDC> SelezionaStampante();

private:
    bool m_bProponiAnteprima = true;
    QList<long> m_idDocumenti;
};
