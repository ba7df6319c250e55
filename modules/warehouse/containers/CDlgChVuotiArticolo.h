#pragma once
// The article card's "Vuoti" page: the containers one unit of the article holds, with their
// counts. The rows stay in memory until the card stores the article; then, inside the card's
// transaction, they replace the article's ARTICOLO_CONTIENE_VUOTO rows.
#include "framework/dialogs/CDorvoChildDialog.h"

class CDorvoListCtrl;
class QPushButton;

class CDlgChVuotiArticolo : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgChVuotiArticolo)
public:
    enum {
        IDD = 8081,
        IDC_CHVUOTIART_ASSOCIA = 8726,
        IDC_CHVUOTIART_DISSOCIA = 8727,
        IDC_CHVUOTIART_LISTA = 8728,
    };

    CDlgChVuotiArticolo(QWidget* parent, CDatabase* database);

    void SetCodiceArticolo(const QString& code) { m_strCodiceArticolo = code; }
    const QString& GetCodiceArticolo() const { return m_strCodiceArticolo; }
    CDorvoListCtrl& List() { return *m_List; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // Adds one row per list row; database errors pass to the caller.
    void MemorizzaVuoti();
    // Adds the container with its count, or (asked) adds the count to a row already there.
    void AggiungiVuoto(const QString& code, const QString& description, const QString& count);

    void OnChvuotiartAssocia();
    void OnChvuotiartDissocia();

private:
    CDorvoListCtrl* m_List;
    QString m_strCodiceArticolo;
    QPushButton* m_btnAssocia;
    QPushButton* m_btnDissocia;
};
