#pragma once
// "Programmazione messaggio": the rows of a workstation's printer message (kind 1 the receipt
// header and courtesy message, kind 2 the "Hallo" message), kept in MESSAGGIO_CASSA. The
// caller sets the four settings, opens it in modify mode and, after OK, reads the rows.
#include "framework/dialogs/CDorvoFormDialog.h"
#include <QStringList>

class QComboBox;
class QListWidget;

class CDlgControlloCassaMessaggio : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgControlloCassaMessaggio)
public:
    static constexpr UINT IDD = 1517;
    static constexpr int IDC_RIGHE = 1626;
    static constexpr int IDC_LISTA = 1624;

    CDlgControlloCassaMessaggio(QWidget* parent, CDatabase* database);
    ~CDlgControlloCassaMessaggio() override;

    QString m_strPostazione;
    int m_nTipo = 0;
    int m_nMaxRighe = 0;
    int m_nMaxCaratteri = 0;
    // Filled when the dialog saves.
    QStringList m_arrRighe;

    bool OnEventLoad() override;
    bool OnEventUpdate() override;

    QComboBox* GetComboRighe() const { return m_cmbRighe; }
    QListWidget* GetLista() const { return m_lstRighe; }

private:
    void OnSelchangeRighe();

    QComboBox* m_cmbRighe;
    QListWidget* m_lstRighe;
};
