#pragma once
// Asks which updates saving a purchase valuation makes besides storing it: the complete price
// into the document's lines, the net cost into the articles. Both are checked at first.
#include "framework/dialogs/CDorvoDialog.h"

class QCheckBox;

class CDlgValutazioneAcquistiSalva : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgValutazioneAcquistiSalva)
public:
    explicit CDlgValutazioneAcquistiSalva(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgValutazioneAcquistiSalva() override;

    bool OnEventOK() override;

    int m_nRivalutaCmp = 1;
    int m_nAggiornaCostoNetto = 1;
    QCheckBox* m_chkRivalutaCmp;
    QCheckBox* m_chkAggiornaCostoNetto;
};
