#pragma once
// The card's read-only stock page: the article's stock per deposit of one own company for the
// current year (weighted average cost, on hand, committed, incoming, expected arrival) and the
// company's totals below; "Storia articolo" opens the article's history. CChildGiacenzeModa
// shows the same per deposit, size and colour.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <memory>

class CBeanComboSocieta;
class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDorvoListCtrl;
class CExtComboBox;
class QLineEdit;
class QPushButton;

class CChildGiacenze : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildGiacenze)
public:
    enum { IDD = 8073 };
    CChildGiacenze(QWidget* parent, CDatabase* database);
    ~CChildGiacenze() override;

    void SetCodiceArticolo(const QString& code) { m_strCodiceArticolo = code; }
    void SetDescrizioneArticolo(const QString& text) { m_strDescrizioneArticolo = text; }
    void SetIdModulo(int idModulo) { m_idModulo = idModulo; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;

    // The company combo's choice changed.
    void OnSocietaCambiata();
    // "Storia articolo": the history dialog, modal.
    virtual void OnStoriaArticolo();

    CExtComboBox* m_comboSocieta;
    QPushButton* m_btnStoria;
    CDorvoListCtrl* m_List;
    CDecimalCurrencyEdit* m_editCMP;
    CDecimalNumEdit* m_editEsistenza;
    CDecimalNumEdit* m_editImpegnata;
    CDecimalNumEdit* m_editInArrivo;
    QLineEdit* m_editDataArrivo;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;

protected:
    CChildGiacenze(bool moda, QWidget* parent, CDatabase* database);
    void DoDataExchange(CDataExchange* pDX) override;

    bool m_bModa;
    QString m_strCodiceArticolo;
    QString m_strDescrizioneArticolo;
    int m_idModulo = 4;
    int m_nPrecisioneQuantita = 3;
    int m_nPrecisionePrezzi = 2;
    long m_lSocietaCaricata = -1;
};
