#pragma once
// Offers the price variants that apply to one article (its own, its category's and those of
// every article), each once, in the order of their descriptions, with a check box; a click or
// a double click on a row ticks or unticks it. After OK GetVarianti gives the ticked IDs.
#include "framework/dialogs/CDorvoDialog.h"
#include <QList>

class CDorvoListCtrl;
class QLineEdit;

class CDlgVariantiArticolo : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVariantiArticolo)
public:
    enum {
        IDD = 8049,
        IDC_VARIANTI_LISTA = 8738,
        IDC_VARIANTI_ARTICOLO = 8855,
        IDC_VARIANTI_DESCRIZIONE = 8864
    };

    explicit CDlgVariantiArticolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgVariantiArticolo() override;

    void SetArticolo(const QString& idArticolo) { m_strIdArticolo = idArticolo; }
    // The ticked variants, in list order; empty until OK.
    const QList<DWORD>& GetVarianti() const { return m_arrVarianti; }
    CDorvoListCtrl& List() { return *m_pList; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    // Inverts the row's check mark.
    void ToggleCheck(int row);

private:
    int m_nPrecisionePrezzi;
    QList<DWORD> m_arrVarianti;
    CDorvoListCtrl* m_pList;
    QLineEdit* m_pEditArticolo;
    QLineEdit* m_pEditDescrizione;
    QString m_strIdArticolo;
    QString m_strIdCategoria;
    QString m_strDescrizione;
};
