#pragma once
// The form of a container movement causal (CAUSALE_VUOTO): its description, how it moves
// value and quantity, returns by value and quantity, which partner a movement names, the
// inventories it moves and its print model.
#include "framework/dialogs/CDorvoFormDialog.h"

#include <QList>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class CDlgCausaleVuoto : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCausaleVuoto)
public:
    enum {
        IDD = 8058,
        IDC_CAUSVUOTO_DESCRIZIONE = 8747,
        IDC_CAUSVUOTO_REPORT = 8748,
        IDC_CAUSVUOTO_CLIENTE = 8749,
        IDC_CAUSVUOTO_FORNITORE = 8750,
        IDC_CAUSVUOTO_INVENTARIO = 8751,
        IDC_CAUSVUOTO_INVENTARIO_CLIENTE = 8752,
    };
    // The radio ids of the four groups, in radio order (index 0, 1, 2).
    static const int kRadioValore[3];
    static const int kRadioQuantita[3];
    static const int kRadioResoValore[3];
    static const int kRadioResoQuantita[3];

    explicit CDlgCausaleVuoto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    void SetId(long id) { m_lIdDaCaricare = id; }
    long GetId() const { return m_lIdDaCaricare; }

    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // Writes the causal: 1 adds it, 2 changes the loaded one; other operations do nothing.
    bool DB_Update(int operation);

    // The stored flag of a radio index (0: 1, 1: -1, 2: 0) and back.
    static long FlagDaRadio(int radio);
    static int RadioDaFlag(long flag);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QList<QAbstractButton*> Gruppo(QWidget* box, const int ids[3], const char* const texts[3]);

    QLineEdit* m_editDescrizione;
    QLineEdit* m_editReport;
    QList<QAbstractButton*> m_gruppoValore, m_gruppoQuantita, m_gruppoResoValore, m_gruppoResoQuantita;
    QCheckBox* m_chkCliente;
    QCheckBox* m_chkFornitore;
    QCheckBox* m_chkInventario;
    QCheckBox* m_chkInventarioCliente;

    int m_nValore = 2;
    int m_nQuantita = 2;
    QString m_strDescrizione;
    QString m_strReport;
    bool m_bCliente = false;
    bool m_bFornitore = false;
    bool m_bInventario = false;
    int m_nResoQuantita = 2;
    int m_nResoValore = 2;
    bool m_bInventarioCliente = false;
    long m_lId = -1;
    long m_lIdDaCaricare = -1;
};
