#pragma once
// Options page "Articolo": photos, price lists, code suggestion and the associations of the
// article classification, uniqueness checks, formulas and density.
#include "manager/options/COptionsPage.h"

class CNumEdit;
class QRadioButton;

class CDlgDorvoOpzioniArticolo : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10194 };
    // A code group: its radio buttons (no suggestion, numeric, alphanumeric) and its list of
    // code lengths.
    struct CCodeGroup {
        QString keyAuto;
        QString keyDigits;
        QList<QAbstractButton*> radios;
        CExtComboBox* digits = nullptr;
        int value = 0;
        int stored = 0;
    };

    CDlgDorvoOpzioniArticolo(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniArticolo() override;

    QStringList Keys() const override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;

    CNumEdit* m_editMoltiplicatore;
    QList<CCodeGroup> m_groups;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Write() override;

private:
    double m_dMoltiplicatore = 1.0;
};
