#pragma once
// "Pianificazione impianti": the planning grid on the left, the bookings in progress on the
// right, a splitter between them that moves at most 500 pixels either way. Every change is
// stored when it is made; OK, "Annulla" and the close box only ask whether to leave.
#include "framework/dialogs/CDorvoDialog.h"

class CChildPianificazioneImpianti2Left;
class CChildPianificazioneImpianti2Right;
class QSplitter;

class CDlgPianificazioneImpianti2 : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgPianificazioneImpianti2)
public:
    enum { IDD = 22500, IDC_PIANIFICAZIONE_SPLITTER = 22501 };
    // How far the splitter moves from where it started, either way.
    static constexpr int kMaxSpostamento = 500;

    CDlgPianificazioneImpianti2(QWidget* parent, CDatabase* database);
    ~CDlgPianificazioneImpianti2() override;

    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;
    bool OnEventCancel() override;

    CChildPianificazioneImpianti2Left* Left() const { return m_pLeft; }
    CChildPianificazioneImpianti2Right* Right() const { return m_pRight; }
    QSplitter* Splitter() const { return m_splitter; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ChiediUscita();
    void OnSplitterMoved(int pos);

    CChildPianificazioneImpianti2Left* m_pLeft = nullptr;
    CChildPianificazioneImpianti2Right* m_pRight = nullptr;
    QSplitter* m_splitter;
    int m_nCentro = -1;
};
