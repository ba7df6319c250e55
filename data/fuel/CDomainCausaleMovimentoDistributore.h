#pragma once
// The causal of a daily station movement (takings, vouchers, credit cards, customer credit,
// coin counts): its flags tell the station-movement dialog which fields a movement of the
// causal shows and requires. Read only; a flag is 1 when set.
#include "dblib/CDomainClass.h"
#include <QString>

class CCausaleMovimentoDistributoreSet;

class CDomainCausaleMovimentoDistributore : public CDomainClass {
public:
    explicit CDomainCausaleMovimentoDistributore(CDatabase* database = nullptr);
    CDomainCausaleMovimentoDistributore(const CDomainCausaleMovimentoDistributore& other) = default;
    CDomainCausaleMovimentoDistributore& operator=(const CDomainCausaleMovimentoDistributore& other) = default;
    ~CDomainCausaleMovimentoDistributore() override;

    // Reads the causal of ID. False, with the members as they were, when there is no such
    // row or the database fails (the error is shown).
    bool DB_Load() override;
    void FromRecordset(CCausaleMovimentoDistributoreSet& rs);

    long Get_ID() const { return m_ID; }
    void Set_ID(long id) { m_ID = id; }
    const QString& Get_DESCRIZIONE() const { return m_DESCRIZIONE; }
    void Set_DESCRIZIONE(const QString& value) { m_DESCRIZIONE = value; }
    const QString& Get_ABBREVIAZIONE() const { return m_ABBREVIAZIONE; }
    void Set_ABBREVIAZIONE(const QString& value) { m_ABBREVIAZIONE = value; }
    long Get_F_CLIENTE() const { return m_F_CLIENTE; }
    void Set_F_CLIENTE(long value) { m_F_CLIENTE = value; }
    long Get_F_CLIENTE_OBBLIGATORIO() const { return m_F_CLIENTE_OBBLIGATORIO; }
    void Set_F_CLIENTE_OBBLIGATORIO(long value) { m_F_CLIENTE_OBBLIGATORIO = value; }
    long Get_F_BUONO() const { return m_F_BUONO; }
    void Set_F_BUONO(long value) { m_F_BUONO = value; }
    long Get_F_BUONO_OBBLIGATORIO() const { return m_F_BUONO_OBBLIGATORIO; }
    void Set_F_BUONO_OBBLIGATORIO(long value) { m_F_BUONO_OBBLIGATORIO = value; }
    long Get_F_CARTA() const { return m_F_CARTA; }
    void Set_F_CARTA(long value) { m_F_CARTA = value; }
    long Get_F_CARTA_OBBLIGATORIO() const { return m_F_CARTA_OBBLIGATORIO; }
    void Set_F_CARTA_OBBLIGATORIO(long value) { m_F_CARTA_OBBLIGATORIO = value; }
    long Get_F_NOTE() const { return m_F_NOTE; }
    void Set_F_NOTE(long value) { m_F_NOTE = value; }
    long Get_F_NOTE_OBBLIGATORIO() const { return m_F_NOTE_OBBLIGATORIO; }
    void Set_F_NOTE_OBBLIGATORIO(long value) { m_F_NOTE_OBBLIGATORIO = value; }
    long Get_F_VALORE() const { return m_F_VALORE; }
    void Set_F_VALORE(long value) { m_F_VALORE = value; }
    long Get_F_CORRISPETTIVI() const { return m_F_CORRISPETTIVI; }
    void Set_F_CORRISPETTIVI(long value) { m_F_CORRISPETTIVI = value; }
    long Get_F_AUTOMATICO() const { return m_F_AUTOMATICO; }
    void Set_F_AUTOMATICO(long value) { m_F_AUTOMATICO = value; }
    long Get_F_PEZZI_MONETA() const { return m_F_PEZZI_MONETA; }
    void Set_F_PEZZI_MONETA(long value) { m_F_PEZZI_MONETA = value; }

private:
    long m_ID = 0;
    QString m_DESCRIZIONE;
    QString m_ABBREVIAZIONE;
    long m_F_CLIENTE = 0;
    long m_F_CLIENTE_OBBLIGATORIO = 0;
    long m_F_BUONO = 0;
    long m_F_BUONO_OBBLIGATORIO = 0;
    long m_F_CARTA = 0;
    long m_F_CARTA_OBBLIGATORIO = 0;
    long m_F_NOTE = 0;
    long m_F_NOTE_OBBLIGATORIO = 0;
    long m_F_VALORE = 0;
    long m_F_CORRISPETTIVI = 0;
    long m_F_AUTOMATICO = 0;
    long m_F_PEZZI_MONETA = 0;
};
