#pragma once
// What the document list window and the document list panes share: the signed amount of a
// row, the partner a new document starts from, and the document processes run on a row.
#include <QList>
#include <QString>
#include <functional>

class CDatabase;
class CDomainDocumento;
class CDorvoListCtrl;
class QWidget;

namespace ListaDocumentiUi {

// A stored amount times the causal's sign, rounded to the precision.
QString ImportoConSegno(const QString& testo, long segno, int precisione);

// The partner of a new document: customer and supplier take the id; without one (< 1) the
// names and addresses of both are emptied.
void ImpostaAzienda(CDomainDocumento& documento, long idAzienda);

// Reads the row of a document again: false when it is stored no more.
using LeggiRiga = std::function<bool(int row, long idDocumento, bool insert)>;

// Opens the document of the row for a change; when saved, its row is read again (taken out of
// the list when the document is gone; a database error is shown) and selected alone.
void Modifica(QWidget* owner, CDatabase* database, int idModulo, CDorvoListCtrl& list, int row,
              long idDocumento, const LeggiRiga& leggiRiga);

// Shows the document.
void Visualizza(QWidget* owner, CDatabase* database, int idModulo, long idDocumento);

// Deletes the document of the row (the process asks and checks); its row leaves the list.
void Elimina(QWidget* owner, CDatabase* database, int idModulo, CDorvoListCtrl& list, int row,
             long idDocumento, long idSocieta);

// Prints the documents one after the other.
void Stampa(QWidget* owner, CDatabase* database, const QList<long>& documenti);

} // namespace ListaDocumentiUi
