#pragma once
// Seats guests at a table: a new open ticket on one table of one room, the table linked to it
// and set to state 5, all in one transaction. The table is read again with a lock inside that
// transaction, and a table that an open ticket took meanwhile (the room plan's state may be a
// few seconds old) is refused with nothing written.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "platform/COleDateTime.h"
#include <memory>

class CBeanComboCollaboratore;
class CBeanComboSedeSocieta;
class CBeanComboSocieta;
class CDecimalNumEdit;
class CExtComboBox;
class QDateTimeEdit;
class QLineEdit;

class CDlgOccupaTavolo : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgOccupaTavolo)
public:
    enum { IDD = 12026 };
    static const QString kTavoloOccupato;

    explicit CDlgOccupaTavolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgOccupaTavolo() override;

    void SetTavolo(long sala, long numero) {
        m_lIdSala = sala;
        m_lNumeroTavolo = numero;
    }
    long GetComanda() const { return m_lIdComanda; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;
    bool CheckFields();

    CExtComboBox* m_comboSocieta;       // 12167
    CExtComboBox* m_comboLocale;        // 12137
    CExtComboBox* m_comboStatoComanda;  // 12155
    CExtComboBox* m_comboCameriere;     // 12169
    QDateTimeEdit* m_dateInizio;        // 12164
    QLineEdit* m_editSala;              // 12186
    QLineEdit* m_editTavolo;            // 12187
    QLineEdit* m_editPosti;             // 12188
    CDecimalNumEdit* m_editCoperti;     // 12163

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The rows of the new ticket, inside the transaction; false (nothing kept) when the table
    // is taken.
    bool Salva();

    long m_lIdComanda = -1;
    long m_lIdSala = -1;
    long m_lNumeroTavolo = -1;
    long m_lStatoComanda = 1;
    COleDateTime m_dataInizio;
    QString m_strSala;
    long m_lPosti = 0;
    Decimal m_coperti = Decimal(0);
    int m_nPrecisione = 0;
    int m_nTipoCoperto = 0;
    int m_nTipoServizio = 0;
    Decimal m_prezzoCoperto = Decimal(0);
    Decimal m_percentualeServizio = Decimal(0);
    std::unique_ptr<CBeanComboCollaboratore> m_beanCameriere;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboSedeSocieta> m_beanLocale;
};
