#pragma once
// The "Documenti" page of the schedule dialog: the documents the schedule covers, each row
// holding its link (with the flag F_RIPORTA_IN_DOCUMENTO as its check box) as item data,
// with the commands to link, show and unlink documents.
#include "framework/dialogs/CDorvoChildDialog.h"
#include "dblib/Decimal.h"
#include "data/warehouse/CDomainDocumentoScadenzarioAssociato.h"
#include <QHash>
#include <QList>
#include <functional>

class CDecimalCurrencyEdit;
class CDomainScadenzario;
class CDorvoListCtrl;
class QPushButton;

class CChildScadenzarioDocumenti : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildScadenzarioDocumenti)
public:
    enum {
        IDD = 8171,
        IDR_ACCELERATORI = 8180,
        IDC_AGGIUNGI = 9339,
        IDC_MOSTRA = 9340,
        IDC_ELIMINA = 9341,
        IDC_LISTA = 9586,
        IDC_TOTALE = 9597,
    };

    CChildScadenzarioDocumenti(QWidget* parent, CDatabase* database, CDomainScadenzario& scadenzario);
    ~CChildScadenzarioDocumenti() override;

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    BOOL OnCommand(UINT id) override;

    void FromDomainToDialog();
    void FromDialogToDomain();

    void OnAggiungi();
    void OnMostra();
    void OnElimina();
    void OnDoppioClic();
    void OnDoppioClicDestro();
    // Links the documents by key (read from LISTA_DOCUMENTO by date); one already listed is
    // told and not linked again.
    void AggiungiDocumenti(const QList<long>& ids);

    // Shows a document (tests replace the document view process).
    using Visualizza = std::function<void(QWidget* parent, CDatabase* database, long idDocumento, int idModulo)>;
    static void SetVisualizza(Visualizza visualizza);

    CDorvoListCtrl* m_list;
    CDecimalCurrencyEdit* m_editTotale;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnMostra;
    QPushButton* m_btnElimina;

private:
    int ScriviRiga(const CDomainDocumentoScadenzarioAssociato& link);
    void AggiornaTotale();
    int RigaSelezionata() const;

    CDomainScadenzario& m_scadenzario;
    QHash<DWORD, CDomainDocumentoScadenzarioAssociato> m_righe;
    DWORD m_nProssimaRiga = 1;
    int m_nRiportaAuto = 0;
    int m_nPrecisione = 2;
    Decimal m_totale;
};
