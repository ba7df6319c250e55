#pragma once
// The report of one street of one zone of a flyer campaign: the house numbers where the
// flyers were not delivered and free notes (at most 1,000 characters each). OK stores them
// in DISTRIBUZIONE (a row written or rewritten), or removes the street's row when both are
// empty. Opened by "Gestione rapporti" with operation 2.
#include "framework/dialogs/CDorvoFormDialog.h"

class QLineEdit;

class CDlgViaDistribuzione : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgViaDistribuzione)
public:
    enum {
        IDD = 22920,
        IDC_VD_ZONA = 22921,
        IDC_VD_LOCALITA = 22922,
        IDC_VD_VIA = 22923,
        IDC_VD_NOTE1 = 22924,
        IDC_VD_NOTE2 = 22925,
    };
    // The width of NOTE1 and NOTE2.
    static constexpr int kMaxNote = 1000;

    CDlgViaDistribuzione(QWidget* parent, CDatabase* database);
    ~CDlgViaDistribuzione() override;

    void SetIdCampagna(long id) { m_lIdCampagna = id; }
    void SetIdZona(long id) { m_lIdZona = id; }
    void SetIdVia(long id) { m_lIdVia = id; }
    // The house numbers not opened and the notes, as stored by OK.
    QString GetNote1() const { return m_strNote1; }
    QString GetNote2() const { return m_strNote2; }

    bool OnEventLoad() override;
    bool OnEventUpdate() override;

    QLineEdit* EditZona() const { return m_editZona; }
    QLineEdit* EditLocalita() const { return m_editLocalita; }
    QLineEdit* EditVia() const { return m_editVia; }
    QLineEdit* EditNote1() const { return m_editNote1; }
    QLineEdit* EditNote2() const { return m_editNote2; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_strZona;
    QString m_strVia;
    QString m_strLocalita;
    QString m_strNote1;
    QString m_strNote2;
    long m_lIdCampagna = -1;
    long m_lIdZona = -1;
    long m_lIdVia = -1;

    QLineEdit* m_editZona;
    QLineEdit* m_editLocalita;
    QLineEdit* m_editVia;
    QLineEdit* m_editNote1;
    QLineEdit* m_editNote2;
};
