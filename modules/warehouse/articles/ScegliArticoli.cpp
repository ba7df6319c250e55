/*
 * Opens the article search modally and copies the choice out as plain text. The dialog is obtained
 * from CProcessMagazzino and must go back through ReleaseListaArticoli on every path that received
 * one, not be deleted here. When no list is available the user is told and the result is that of
 * an empty choice.
 */
#include "warehouse/articles/ScegliArticoli.h"

#include "dblib/CDBField.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/documents/CProcessMagazzino.h"

QStringList ScegliArticoli(QWidget* owner, CDatabase* database) {
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(owner, database, -1);
    if (!lista) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return {};
    }
    lista->SetOperation(eOperationMultiSelect);
    QStringList codici;
    if (lista->DoModal() == IDOK)
        for (const auto* riga : lista->GetMultiSelect())
            if (const CDBField* campo = riga->value(QString::fromLatin1(IDlgListaArticoli::ARTICOLO_ID)))
                codici << campo->AsString();
    // The codes are copied before the release, because the selected rows are reached through the
    // list.
    CProcessMagazzino::ReleaseListaArticoli(lista);
    return codici;
}

bool ScegliArticolo(QWidget* owner, CDatabase* database, QString* codice, QString* descrizione) {
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(owner, database, -1);
    if (!lista) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return false;
    }
    lista->SetOperation(eOperationSelect);
    // OK without an article code counts as no choice; codice and descrizione are then left as they
    // were.
    const bool scelto = lista->DoModal() == IDOK && !lista->GetID().isEmpty();
    if (scelto) {
        *codice = lista->GetID();
        *descrizione = lista->GetDescrizione();
    }
    CProcessMagazzino::ReleaseListaArticoli(lista);
    return scelto;
}
