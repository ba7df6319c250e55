#pragma once
// The causal of a fuel movement: whether its movements load the tanks (F_QUANTITA 1), unload
// them (-1) or record an inventory count (F_INVENTARIO 1), and whether they may be created,
// modified, viewed and deleted. A new causal has both signs at -1, so it reads as an unload:
// a movement stores only under a causal that was loaded (isLoaded).
#include "dblib/CDomainClass.h"
#include <QString>

class CCausaleMovimentoCarburanteSet;
class CMovimentoCausaleCarburanteSet;

class CDomainCausaleMovimentoCarburante : public CDomainClass {
public:
    explicit CDomainCausaleMovimentoCarburante(CDatabase* database = nullptr);
    CDomainCausaleMovimentoCarburante(const CDomainCausaleMovimentoCarburante& other) = default;
    // Copies the columns (and whether they were loaded), not the connection.
    CDomainCausaleMovimentoCarburante& operator=(const CDomainCausaleMovimentoCarburante& other);
    ~CDomainCausaleMovimentoCarburante() override;

    // Reads the causal of ID; false, with the members unchanged, when there is no such row.
    // Database errors reach the caller.
    bool DB_Load() override;

    void FromRecordset(const CCausaleMovimentoCarburanteSet& rs);
    // The causal's columns of a movement's row (C_...); a movement without causal gives ID -1.
    void FromRecordset(const CMovimentoCausaleCarburanteSet& rs);

    bool IsValid() const { return m_ID > 0; }
    // True when the members are those of the causal ID as last read from its row.
    bool isLoaded() const { return m_loaded && IsValid(); }
    bool IsCarico() const { return m_F_QUANTITA == 1 || m_F_INVENTARIO == 1; }
    bool IsCaricoQuantita() const { return IsCarico(); }
    bool IsScarico() const { return !IsCarico(); }
    bool IsScaricoQuantita() const { return m_F_QUANTITA == -1; }
    bool IsMovimentoQuantita() const { return m_F_QUANTITA == 1 || m_F_QUANTITA == -1; }

    long Get_ID() const { return m_ID; }
    // Another ID leaves the members to be loaded again.
    void Set_ID(long id);
    const QString& Get_DESCRIZIONE() const { return m_DESCRIZIONE; }
    void Set_DESCRIZIONE(const QString& value) { m_DESCRIZIONE = value; }
    long Get_F_QUANTITA() const { return m_F_QUANTITA; }
    void Set_F_QUANTITA(long value) { m_F_QUANTITA = value; }
    long Get_F_INVENTARIO() const { return m_F_INVENTARIO; }
    void Set_F_INVENTARIO(long value) { m_F_INVENTARIO = value; }
    long Get_F_NUOVO() const { return m_F_NUOVO; }
    void Set_F_NUOVO(long value) { m_F_NUOVO = value; }
    long Get_F_MODIFICA() const { return m_F_MODIFICA; }
    void Set_F_MODIFICA(long value) { m_F_MODIFICA = value; }
    long Get_F_VISUALIZZA() const { return m_F_VISUALIZZA; }
    void Set_F_VISUALIZZA(long value) { m_F_VISUALIZZA = value; }
    long Get_F_ELIMINA() const { return m_F_ELIMINA; }
    void Set_F_ELIMINA(long value) { m_F_ELIMINA = value; }
    const QString& Get_REPORT() const { return m_REPORT; }
    void Set_REPORT(const QString& value) { m_REPORT = value; }
    const QString& Get_TIPO_MOVIMENTO() const { return m_TIPO_MOVIMENTO; }
    void Set_TIPO_MOVIMENTO(const QString& value) { m_TIPO_MOVIMENTO = value; }

private:
    long m_ID = -1;
    QString m_DESCRIZIONE;
    long m_F_QUANTITA = -1;
    long m_F_INVENTARIO = -1;
    long m_F_NUOVO = 0;
    long m_F_MODIFICA = 0;
    long m_F_VISUALIZZA = 0;
    long m_F_ELIMINA = 0;
    QString m_REPORT;
    QString m_TIPO_MOVIMENTO;
    bool m_loaded = false;
};
