#pragma once
// A customer's discount band for each article category: the category's default band, or one
// of the bands linked to the category. OK stores the customer's links in one transaction.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoDialog.h"
#include <QStringList>

class CDorvoListEditableCtrl;
class QLineEdit;
class QPushButton;

class CDlgScontisticaClienteCategoria : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgScontisticaClienteCategoria)
public:
    enum EColumn { eCategoriaCodice, eCategoriaDescrizione, eFasciaCodice, eFasciaDescrizione };

    CDlgScontisticaClienteCategoria(QWidget* parent, CDatabase* database);
    ~CDlgScontisticaClienteCategoria() override;

    void SetIdSoggetto(long id) { m_lIdSoggetto = id; }
    void SetNomeSoggetto(const QString& name) { m_strNomeSoggetto = name; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    // "Applica la fascia sconto agli elementi selezionati": the menu of the bands.
    void OnApplica();
    // Gives the band to every selected row whose category it is linked to.
    void ApplicaFascia(const QString& id);

    static QString FasciaPredefinita();

    QLineEdit* m_editCliente;
    CDorvoListEditableCtrl* m_List;
    QPushButton* m_btnSelezionaTutti;
    QPushButton* m_btnDeselezionaTutti;
    QPushButton* m_btnApplica;

private:
    // Adds, changes or deletes the customer's link of the row's category.
    void StoreRow(int row);

    bool m_bModifica = false;
    long m_lIdSoggetto = -1;
    QString m_strNomeSoggetto;
    // The band codes of the combo editor open now, by item data - 1.
    QStringList m_arrComboFasce;
};
