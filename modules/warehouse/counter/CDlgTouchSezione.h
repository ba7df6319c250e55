/*
 * Declares the form for one section together with the values its caller sets and reads. The
 * configuration is given before an insert and the id before a modify; after saving, GetId and
 * GetIcona return what was stored.
 */
#pragma once
// "sezione": one section of a touch keypad layout, inserted (operation 1) or modified (2): its
// caption, image, position and own button colour.
#include "framework/dialogs/CDorvoFormDialog.h"

class CColorSelect;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CDlgTouchSezione : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTouchSezione)
public:
    enum {
        IDD = 8015,
        IDC_DESCRIZIONE = 9746,
        IDC_ICONA = 9373,
        IDC_POSIZIONE = 8465,
        IDC_COLORE_PROPRIO = 8466,
        IDC_COLORE = 8735,
    };

    explicit CDlgTouchSezione(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgTouchSezione() override;

    void SetConfigurazione(long id) { m_lConfigurazione = id; }
    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    long GetIcona() const { return m_lIcona; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnScegliIcona();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void MostraIcona();

    // The ids start at -1, meaning not set yet.
    long m_lConfigurazione = -1;
    long m_lId = -1;
    long m_lIcona = -1;
    QString m_strDescrizione;
    int m_nPosizione = 1;
    // An int and not a bool, because DDX_Check exchanges the state of a check box as an int.
    int m_bColoreProprio = 0;

    // The controls are created in the constructor with the dialog as their Qt parent, which
    // deletes them; these pointers do not own them.
    QLineEdit* m_editDescrizione = nullptr;
    QPushButton* m_btnIcona = nullptr;
    QSpinBox* m_spinPosizione = nullptr;
    QCheckBox* m_checkColore = nullptr;
    CColorSelect* m_btnColore = nullptr;
};
