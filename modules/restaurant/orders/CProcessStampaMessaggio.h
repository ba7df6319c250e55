#pragma once
// A short message from a sender to one or more departments, printed on each department's own
// printer through the template ristorazione/stampa_messaggio.xml. The destination is a list of
// department IDs separated by commas (each ID as written, a blank in front included); the
// message may carry C-style escapes. A department that cannot be printed (no printer, no
// template, a failed layout or print) is reported and the others are still printed; the run
// then answers false, as it does for an empty destination.
#include "dblib/CProcessClass.h"
#include <QString>

class CProcessStampaMessaggio : public CProcessClass {
public:
    static const QString kNessunReparto;
    static const char* const kModello;

    CProcessStampaMessaggio(QWidget* owner, CDatabase* database);
    CProcessStampaMessaggio(const CProcessStampaMessaggio& other) = default;
    CProcessStampaMessaggio& operator=(const CProcessStampaMessaggio& other) = default;
    ~CProcessStampaMessaggio() override;

    void SetMittente(const QString& mittente) { m_strMittente = mittente; }
    void SetDestinazione(const QString& destinazione) { m_strDestinazione = destinazione; }
    void SetMessaggio(const QString& messaggio) { m_strMessaggio = messaggio; }

    bool Run() override;

private:
    QString m_strMittente;
    QString m_strDestinazione;
    QString m_strMessaggio;
};
