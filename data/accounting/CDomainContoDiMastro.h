#pragma once
// A ledger account of a chart (table CONTO_DI_MASTRO): its code made of dot-separated parts
// (the last is the account's own, the rest its parent's), name, grouping, nature, normal
// balance side, classification, aggregate and parent account. It also fills the account
// pickers of the dialogs, through an IComboItemSink.
//
// Nature and side are stored as short codes:
//   number  NATURA  nature text     ECCEDENZA  side text
//   1       "E"     "ECONOMICO"     "A"        "AVERE"
//   2       "P"     "PATRIMONIALE"  "D"        "DARE"
//   other   " "     "GENERICO"      "DA"       "DARE/AVERE"
#include "data/accounting/ContDomainField.h"
#include "dblib/CDomainClass.h"
#include <QString>

class CContoDiMastroCompletoSet;
class CContoDiMastroSet;
class IComboItemSink;

class CDomainContoDiMastro : public CDomainClass {
public:
    // The two lists CaricaCombo fills: a combo box with code and name columns, or the list of
    // a grid cell (names only).
    enum EFormaCombo { ComboBox, GridCell };

    explicit CDomainContoDiMastro(CDatabase* database = nullptr);
    CDomainContoDiMastro(const CDomainContoDiMastro& other) = default;
    CDomainContoDiMastro& operator=(const CDomainContoDiMastro& other) = default;
    ~CDomainContoDiMastro() override;

    // Reads the account of ID. False, and the object as it was, when there is none. Database
    // errors pass to the caller.
    bool DB_Load() override;

    // Every column; classification, aggregate and parent only when their key is not NULL
    // (else -1 and empty texts).
    void FromRecordset(const CContoDiMastroCompletoSet& rs);
    // The grouping always (also -1); classification, aggregate, parent and chart NULL when 0
    // or less.
    void ToRecordset(CContoDiMastroSet& rs) const;

    // The parts of the code: before and after its last "." (no "." gives an empty parent part
    // and the whole code). An empty code leaves both unchanged.
    void Get_CODICE(QString& parentPart, QString& ownPart) const;
    // CODICE = parentPart + "." + ownPart.
    void Set_CODICE(const QString& parentPart, const QString& ownPart);
    void Set_CODICE(const QString& code) { m_CODICE = code; }
    const QString& Get_CODICE() const { return m_CODICE; }
    QString& Ref_CODICE() { return m_CODICE; }

    void Set_NATURA(long natura) { m_NATURA = GetNaturaConto(natura); }
    void Set_NATURA(const QString& codice) { m_NATURA = codice; }
    const QString& Get_NATURA() const { return m_NATURA; }
    QString& Ref_NATURA() { return m_NATURA; }
    void Set_ECCEDENZA(long eccedenza) { m_ECCEDENZA = GetEccedenzaConto(eccedenza); }
    void Set_ECCEDENZA(const QString& codice) { m_ECCEDENZA = codice; }
    const QString& Get_ECCEDENZA() const { return m_ECCEDENZA; }
    QString& Ref_ECCEDENZA() { return m_ECCEDENZA; }
    QString GetStr_NATURA() const { return GetStrNaturaConto(m_NATURA); }
    QString GetStr_ECCEDENZA() const { return GetStrEccedenzaConto(m_ECCEDENZA); }

    // The code of a number; the text of a number or of a code (empty for an unknown code).
    static QString GetNaturaConto(long natura);
    static QString GetStrNaturaConto(long natura);
    static QString GetStrNaturaConto(const QString& codice);
    static QString GetEccedenzaConto(long eccedenza);
    static QString GetStrEccedenzaConto(long eccedenza);
    static QString GetStrEccedenzaConto(const QString& codice);

    // The account has a parent.
    bool IsSottoconto() const { return m_CONTO_PADRE_ID > 0; }
    // The parent's code, name and key, and its grouping, nature, side, classification,
    // aggregate and chart.
    void SetContoPadre(const CDomainContoDiMastro& padre);
    // The same with the parent of the key, loaded on this account's connection; an empty
    // account when it does not load.
    void SetContoPadre(long padreId);

    // Fills the list with the accounts of the chart and company, by code: a combo box gets
    // column widths 10 and 150 and items of code and name; a grid cell gets the names. The
    // account's key goes with each item. 1, or 0 after showing a database error.
    static int CaricaCombo(long pianoDeiContiId, long idSocieta, CDatabase* database, IComboItemSink& sink,
                           EFormaCombo forma = ComboBox);

    CONT_DOMAIN_VALUE(long, ID)
    CONT_DOMAIN_REF(QString, DENOMINAZIONE)
    CONT_DOMAIN_VALUE(long, RAGGRUPPAMENTO_ID)
    CONT_DOMAIN_REF(QString, RAGGRUPPAMENTO_CODICE)
    CONT_DOMAIN_REF(QString, RAGGRUPPAMENTO_DENOMINAZIONE)
    CONT_DOMAIN_VALUE(long, CLASSIFICAZIONE_ID)
    CONT_DOMAIN_REF(QString, CLASSIFICAZIONE_DESCRIZIONE)
    CONT_DOMAIN_VALUE(long, AGGREGATO_ID)
    CONT_DOMAIN_REF(QString, AGGREGATO_DESCRIZIONE)
    CONT_DOMAIN_VALUE(long, CONTO_PADRE_ID)
    CONT_DOMAIN_REF(QString, CONTO_PADRE_DENOMINAZIONE)
    CONT_DOMAIN_REF(QString, CONTO_PADRE_CODICE)
    CONT_DOMAIN_VALUE(long, PIANO_DEI_CONTI_ID)
    CONT_DOMAIN_REF(QString, PIANO_DEI_CONTI_DESCRIZIONE)
    CONT_DOMAIN_VALUE(long, PIANO_DEI_CONTI_ANNO)
    CONT_DOMAIN_VALUE(long, PIANO_DEI_CONTI_ID_SOCIETA)
    CONT_DOMAIN_REF(QString, PIANO_DEI_CONTI_RAGSOC_SOCIETA)

protected:
    // Writes the account. A database error is shown and gives false; so does a change of an
    // account that is gone.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID = -1;
    QString m_CODICE;
    QString m_DENOMINAZIONE;
    long m_RAGGRUPPAMENTO_ID = -1;
    QString m_RAGGRUPPAMENTO_CODICE;
    QString m_RAGGRUPPAMENTO_DENOMINAZIONE;
    QString m_NATURA;
    QString m_ECCEDENZA;
    long m_CLASSIFICAZIONE_ID = -1;
    QString m_CLASSIFICAZIONE_DESCRIZIONE;
    long m_AGGREGATO_ID = -1;
    QString m_AGGREGATO_DESCRIZIONE;
    long m_CONTO_PADRE_ID = -1;
    QString m_CONTO_PADRE_DENOMINAZIONE;
    QString m_CONTO_PADRE_CODICE;
    long m_PIANO_DEI_CONTI_ID = -1;
    QString m_PIANO_DEI_CONTI_DESCRIZIONE;
    long m_PIANO_DEI_CONTI_ANNO = -1;
    long m_PIANO_DEI_CONTI_ID_SOCIETA = -1;
    QString m_PIANO_DEI_CONTI_RAGSOC_SOCIETA;
};
