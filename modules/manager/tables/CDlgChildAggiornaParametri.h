#pragma once
// One table's page of "Personalizzazione campi tabelle": its additional fields (name, label,
// mandatory, type), each opened in "Configurazione campi aggiuntivi" by the edit button or a
// double click.
#include "controls/CDorvoListOwner.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CConfigurazioneSet;
class CDorvoListCtrl;
class QPushButton;

class CDlgChildAggiornaParametri : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgChildAggiornaParametri)
public:
    enum { IDD = 10182 };
    enum EColumn { kColCampo = 0, kColEtichetta, kColObbligatorio, kColTipo };

    explicit CDlgChildAggiornaParametri(QWidget* parent = nullptr, CDatabase* database = nullptr,
                                        const QString& table = QString());
    ~CDlgChildAggiornaParametri() override;

    void SetTabella(const QString& table) { m_strTabella = table; }
    const QString& GetTabella() const { return m_strTabella; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    void InserisciColonne();
    void RiempiLista();
    // Writes the definition's four cells into the row (a new row first when `insert`).
    void GestisciElementoLista(int row, const CConfigAdministrator::CAdditionalParam& field, bool insert);
    void GestisciElementoLista(int row, CConfigurazioneSet& rs, bool insert);
    void OnChildAggiornaParametriModifica();
    void OnDblclkChildAggiornaParametriLista();
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;

    CDorvoListCtrl* m_List;
    QPushButton* m_btnModifica;

private:
    QString m_strTabella;
    bool m_columns = false;
};
