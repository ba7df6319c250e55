#pragma once
// The cash-journal entry of a payment registered in the journal (F_REG_GIORNALE_CASSA): its
// date, amount, direction, type, partner, company, account, notes, year and the payment's
// key; the description one line per settled instalment (the default description when there
// is none). All or nothing, inside the caller's transaction when one is open.
#include "dblib/CProcessClass.h"
#include <QString>

class CDomainEffetto;

class CProcessGeneraVoceGiornaleCassaDaEffettoInserito : public CProcessClass {
public:
    CProcessGeneraVoceGiornaleCassaDaEffettoInserito(QWidget* owner, CDatabase* database, CDomainEffetto* effetto);
    // True when written or when the payment is not registered; false (told) on an error.
    bool Run() override;

    // The description of the payment's entry: per instalment "schedule [sc. due date € amount]
    // (n/m)" and a line end, the amounts signed as the payment carries them. Longer than the
    // column's 2000 characters it is cut after a whole line and ends with "…".
    static QString Descrizione(const CDomainEffetto& effetto, const QString& descrizioneDefault);
    static constexpr int kLunghezzaDescrizione = 2000;

    CDomainEffetto* m_pEffetto = nullptr;
    QString m_strDescrizioneDefault;
    long m_lIdCollaboratore = -1;
};
