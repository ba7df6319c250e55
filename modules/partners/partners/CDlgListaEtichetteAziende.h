#pragma once
// "Gestione etichette aziende": the numbered list of partner address labels (table
// ETICHETTA_AZIENDA). Labels are added from the selection window, their address changed in
// the list, deleted, and printed through a label template. The stored numbers always run
// 1..n: a deletion moves the labels behind it down in the same transaction, new labels follow
// the highest number.
#include "framework/lists/CDorvoListEditableDialog.h"
#include <QList>
#include <functional>
#include <memory>

class CEtichettaAziendaSedeCompletaSet;
class CDorvoReportEx;
class CDC;
class CDlgStampaEtichette;
class QLabel;

class CDlgListaEtichetteAziende : public CDorvoListEditableDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaEtichetteAziende)
public:
    enum { eColNumero = 0, eColRagioneSociale = 1, eColIndirizzo = 2 };

    explicit CDlgListaEtichetteAziende(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaEtichetteAziende() override;

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventDelete() override;
    void OnEventPrint() override;
    void GestisciElementoLista(int row, const CEtichettaAziendaSedeCompletaSet& set, bool insert);

    // Adds labels for the sites, numbered after the highest; a site already listed is skipped.
    // False after a database error (shown; nothing added, the list reloaded).
    bool InserisciSedi(const QList<DWORD>& sedi);
    // The two deletions of the "Elimina" menu.
    void EliminaSelezionati();
    void EliminaTutti();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CDorvoListEditableCtrl& List() { return m_List; }

protected:
    // The printing steps after the sheet was made, each false when it failed (told by the
    // step itself or here); overridable so that a test can watch them.
    virtual std::unique_ptr<CDC> SelezionaStampante(CDorvoReportEx& report);
    virtual bool StampaDiretta(CDorvoReportEx& report, CDC* dc, bool usaMargini);

private:
    // Runs the writes in a transaction: committed, or rolled back with the error shown and the
    // list reloaded (false).
    bool InTransazione(const std::function<void(CDatabase*)>& scrivi);
    // Prints the run idStampa through the template at path (each failing step told).
    void Stampa(const QString& path, const QString& percorso, long idStampa, const CDlgStampaEtichette& opzioni);

    QLabel* m_labelNota;
};
