#pragma once
// The additional data of a partner on its card: six information texts and five yes/no flags
// whose labels (and whether a text is mandatory) the configuration gives under
// "tabella/azienda/info1" ... "infosino5", and the external code; viewed and edited in place
// (the card panes' edit cycle). The partner editor embeds it too and calls CheckFields before
// it saves.
#include "framework/application/CConfigAdministrator.h"
#include "partners/partners/CChildAziendaCardPane.h"

class CAziendaSet;
class QCheckBox;
class QLabel;
class QLineEdit;

class CChildAziendaAdditionalInfo2 : public CChildAziendaCardPane {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildAziendaAdditionalInfo2)
public:
    static constexpr int kInfo = 6;
    static constexpr int kInfoSiNo = 5;

    explicit CChildAziendaAdditionalInfo2(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildAziendaAdditionalInfo2() override;

    void SetIdAzienda(long id) override { m_lIdAzienda = id; }
    // Reads the controls and checks the six texts: the first mandatory one left empty is
    // refused with its label.
    bool CheckFields() override;

    bool OnEventLoad() override;
    bool OnEventUpdate() override;
    // The six texts, the five flags and the external code into the partner's row (as last read
    // from the controls).
    void Scrivi(CAziendaSet& rs) const;

    void OnBnClickedAzaddinfo2Modifica() { OnBnClickedModifica(); }
    void OnBnClickedAzaddinfo2Annulla() { OnBnClickedAnnulla(); }

    QLabel* m_lblInfo[kInfo];
    QLineEdit* m_editInfo[kInfo];
    QCheckBox* m_ckInfoSiNo[kInfoSiNo];
    QLineEdit* m_editCodEst;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter in the first text closes nothing.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnEditingChanged(bool editing) override;

private:
    CConfigAdministrator::CAdditionalParam m_params[kInfo + kInfoSiNo];
    QString m_strCodEst;
    long m_lIdAzienda = -1;
};
