#pragma once
// "Giacenze articolo": the stock page of the article card for one article, read-only, as the
// counter screens show it. Warehouse modules (4, 20, 27) show the warehouse page, fashion
// modules (19, 21) the fashion page; any other module shows an empty frame.
#include "framework/dialogs/CDorvoDialog.h"

class CChildGiacenze;
class CChildGiacenzeModa;
class QFrame;

class CDlgGiacenzeArticolo : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgGiacenzeArticolo)
public:
    enum { IDD = 7984 };

    explicit CDlgGiacenzeArticolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgGiacenzeArticolo() override;

    void SetIdModulo(int idModulo) { m_idModulo = idModulo; }
    void SetCodiceArticolo(const QString& code) { m_strCodiceArticolo = code; }
    void SetDescrizioneArticolo(const QString& text) { m_strDescrizioneArticolo = text; }

    bool OnEventLoad() override;
    bool OnEventOK() override { return true; }

    QFrame* m_frame;
    CChildGiacenze* m_pGiacenze;
    CChildGiacenzeModa* m_pGiacenzeModa;

private:
    int m_idModulo = 20;
    QString m_strCodiceArticolo;
    QString m_strDescrizioneArticolo;
};
