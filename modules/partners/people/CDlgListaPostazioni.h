#pragma once
// The list of the workstations (view POSTAZIONE_COMPLETA) with their form for insert, modify
// and view, deletion, a panel of management commands and "Cassa", which opens the
// cash-register control panel of the fiscal-printer library for the selected workstation.
#include "framework/lists/CDorvoListDialog.h"
#include <functional>

class CChildGestioni;
class CPostazioneCompletaSet;
class QPushButton;

class CDlgListaPostazioni : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaPostazioni)
public:
    static constexpr UINT IDD = 5506;
    static constexpr int IDC_GESTIONI = 5832;
    static constexpr int IDC_CASSA = 6341;
    static constexpr UINT IDI_CASSA = 11380;

    // What the cash-register control panel (CDlgControlloCassa) is given.
    struct CControlloCassa {
        QString m_strType;       // the fiscal printer's model id
        QString m_strPostazione; // the workstation's name
        long m_lPorta = -1;      // 1-12 serial port, 0 file, -1 none
        QString m_strParametri;
    };
    // Shows the panel modally; the fiscal-printer library installs it.
    using ControlloCassaHandler = std::function<void(QWidget* parent, CDatabase* database, const CControlloCassa&)>;
    static void SetControlloCassa(ControlloCassaHandler handler);

    CDlgListaPostazioni();
    CDlgListaPostazioni(QWidget* parent, CDatabase* database);
    ~CDlgListaPostazioni() override;

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    // Fills `row` (inserted when it is past the end) from the workstation named `name`, or
    // from the current record of the set.
    void GestisciElementoLista(const QString& name, int row);
    void GestisciElementoLista(CPostazioneCompletaSet& set, int row);
    // "Cassa".
    void OnLpostControlla();

    CChildGestioni* GetGestioni() const { return m_pGestioni; }

private:
    void Build();
    // Opens the form on the operation; its name after OK, null text after Annulla.
    QString RunForm(EDorvoWindowOperation operation, const QString& name);

    CChildGestioni* m_pGestioni = nullptr;
    QPushButton* m_btnCassa = nullptr;
};
