#pragma once
// The form of a station-movement causal (CAUSALE_MOVIMENTO_DISTRIBUTORE): description and
// short description, the information its rows carry (customer, voucher type, card type,
// notes), each mandatory or not, the value of the movement and three switches. Its key comes
// from the identity column.
#include "framework/reftables/CDlgTabella.h"

class QAbstractButton;
class QCheckBox;

class CDlgCausaleMovimentoDistributore : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCausaleMovimentoDistributore)
public:
    enum {
        IDC_CMD_CLIENTE = 4815,
        IDC_CMD_CLIENTE_OBBLIGATORIO = 4818,
        IDC_CMD_BUONO = 4819,
        IDC_CMD_BUONO_OBBLIGATORIO = 4820,
        IDC_CMD_CARTA = 4821,
        IDC_CMD_CARTA_OBBLIGATORIO = 4822,
        IDC_CMD_NOTE = 4823,
        IDC_CMD_NOTE_OBBLIGATORIO = 4824,
        IDC_CMD_USCITA = 4827,
        IDC_CMD_NESSUN_VALORE = 4828,
        IDC_CMD_ENTRATA = 4865,
        IDC_CMD_CORRISPETTIVI = 4867,
        IDC_CMD_AUTOMATICO = 4869,
        IDC_CMD_PEZZI_MONETA = 4871,
    };
    // The pairs of information and mandatory flags.
    enum EInformazione { eCliente, eBuono, eCarta, eNote, eInformazioni };

    explicit CDlgCausaleMovimentoDistributore(QWidget* parent = nullptr, CDatabase* database = nullptr);

    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool CheckFields() override;
    // The mandatory check of the information follows its information check.
    void AggiornaObbligatorio(int informazione);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ReadRecord(CRecordset& rs) override;
    void WriteRecord(CRecordset& rs) override;
    void IdentityValues(QStringList& columns, QVariantList& values) override;

private:
    QCheckBox* m_checkInformazione[eInformazioni];
    QCheckBox* m_checkObbligatorio[eInformazioni];
    QList<QAbstractButton*> m_radioValore; // out, none, in
    QCheckBox* m_checkCorrispettivi;
    QCheckBox* m_checkAutomatico;
    QCheckBox* m_checkPezziMoneta;
    long m_lInformazione[eInformazioni] = {0, 0, 0, 0};
    long m_lObbligatorio[eInformazioni] = {0, 0, 0, 0};
    // The radio chosen: 0 out (-1), 1 none (0), 2 in (1).
    int m_nValore = 0;
    long m_lCorrispettivi = 0;
    long m_lAutomatico = 0;
    long m_lPezziMoneta = 0;
    bool m_bTrovato = false;
};
