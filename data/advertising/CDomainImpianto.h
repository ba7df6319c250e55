#pragma once
// An advertising site (a billboard position): its codes and description, its photo, its cost
// and price, characteristics, installation and removal dates, and its references to a state,
// a circuit, a category, a concessionaire, an owner, a town, a zone and an advertising
// medium. Read from IMPIANTO_COMPLETO, written to IMPIANTO; the photo is filed in the photo
// folder of the configuration (setting "Foto Dir").
//
// FOTO holds, once stored, the bare file name of the photo in the photo folder; before a
// store that adds or changes the photo it holds the path of the picture to file. A reference
// ID of -1 means none, with empty descriptions (and flags 0).
//
// No transaction is begun here: a caller that needs one wraps the call. Database errors
// reach the caller as CDBException.
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include <QString>

class CImpiantoCompletoSet;
class CImpiantoSet;

class CDomainImpianto : public CDomainClass {
public:
    explicit CDomainImpianto(CDatabase* database = nullptr);
    CDomainImpianto(const CDomainImpianto& other) = default;
    CDomainImpianto& operator=(const CDomainImpianto& other) = default;
    ~CDomainImpianto() override;

    // Loads the site ID; false when there is no such row.
    bool DB_Load() override;
    // A new key from the key procedure of the zones, GET_ID_ZONA.
    void DB_AcquireID();

    void FromRecordset(CImpiantoCompletoSet& rs);
    void ToRecordset(CImpiantoSet& rs) const;

    // The photo folder of the configuration: the setting "Foto Dir" with a trailing "/";
    // empty when the setting is missing or empty.
    static QString GetFotoDir();
    // Whether a text is a file name alone: not empty, no folder separator, no "..".
    static bool IsBareFileName(const QString& name);

    CORVA_DOMAIN_VALUE(long, ID)
    CORVA_DOMAIN_REF(QString, CIMASA)
    CORVA_DOMAIN_REF(QString, INPE)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE_SINTETICA)
    CORVA_DOMAIN_REF(QString, FOTO)
    CORVA_DOMAIN_REF(Decimal, COSTO)
    CORVA_DOMAIN_REF(Decimal, PREZZO)
    CORVA_DOMAIN_REF(QString, CARATTERISTICHE)
    CORVA_DOMAIN_REF(COleDateTime, DATA_INSTALLAZIONE)
    CORVA_DOMAIN_REF(COleDateTime, DATA_RIMOZIONE)
    CORVA_DOMAIN_VALUE(long, STATO_IMPIANTO_ID)
    CORVA_DOMAIN_REF(QString, STATO_IMPIANTO_DESCRIZIONE)
    CORVA_DOMAIN_VALUE(long, STATO_IMPIANTO_F_DISPONIBILE)
    CORVA_DOMAIN_VALUE(long, CIRCUITO_IMPIANTO_ID)
    CORVA_DOMAIN_REF(QString, CIRCUITO_IMPIANTO_DESCRIZIONE)
    CORVA_DOMAIN_VALUE(long, CATEGORIA_IMPIANTO_ID)
    CORVA_DOMAIN_REF(QString, CATEGORIA_IMPIANTO_DESCRIZIONE)
    CORVA_DOMAIN_VALUE(long, CONCESSIONARIO_ID)
    CORVA_DOMAIN_REF(QString, CONCESSIONARIO_RAGIONE_SOCIALE)
    CORVA_DOMAIN_VALUE(long, PROPRIETARIO_ID)
    CORVA_DOMAIN_REF(QString, PROPRIETARIO_RAGIONE_SOCIALE)
    CORVA_DOMAIN_REF(QString, VIA)
    CORVA_DOMAIN_VALUE(long, COMUNE_ID)
    CORVA_DOMAIN_REF(QString, COMUNE_NOME)
    CORVA_DOMAIN_REF(QString, COMUNE_CAP)
    CORVA_DOMAIN_VALUE(long, PROVINCIA_ID)
    CORVA_DOMAIN_REF(QString, PROVINCIA_NOME)
    CORVA_DOMAIN_REF(QString, PROVINCIA_SIGLA)
    CORVA_DOMAIN_VALUE(long, ZONA_ID)
    CORVA_DOMAIN_REF(QString, ZONA_NOME)
    CORVA_DOMAIN_VALUE(long, MEZZO_PUBBLICITARIO_ID)
    CORVA_DOMAIN_REF(QString, MEZZO_PUBBLICITARIO_DESCRIZIONE)
    CORVA_DOMAIN_VALUE(long, MEZZO_PUBBLICITARIO_F_QUATTORDICINA)

    QString& Ref_CIMASA() { return m_CIMASA; }
    QString& Ref_INPE() { return m_INPE; }
    QString& Ref_DESCRIZIONE_SINTETICA() { return m_DESCRIZIONE_SINTETICA; }
    QString& Ref_FOTO() { return m_FOTO; }
    Decimal& Ref_COSTO() { return m_COSTO; }
    Decimal& Ref_PREZZO() { return m_PREZZO; }
    QString& Ref_CARATTERISTICHE() { return m_CARATTERISTICHE; }
    COleDateTime& Ref_DATA_INSTALLAZIONE() { return m_DATA_INSTALLAZIONE; }
    COleDateTime& Ref_DATA_RIMOZIONE() { return m_DATA_RIMOZIONE; }
    QString& Ref_CONCESSIONARIO_RAGIONE_SOCIALE() { return m_CONCESSIONARIO_RAGIONE_SOCIALE; }
    QString& Ref_PROPRIETARIO_RAGIONE_SOCIALE() { return m_PROPRIETARIO_RAGIONE_SOCIALE; }

    // A reference and its description together: an ID above 0 is taken with them, any other
    // gives -1 and empty texts (flag 0). The medium's fortnight flag is left as it is.
    void Set_STATO_IMPIANTO(long id, const QString& descrizione, long fDisponibile);
    void Set_MEZZO_PUBBLICITARIO(long id, const QString& descrizione);
    void Set_CIRCUITO_IMPIANTO(long id, const QString& descrizione);
    void Set_CATEGORIA_IMPIANTO(long id, const QString& descrizione);
    void Set_ZONA(long id, const QString& descrizione);

    // The photo file the row named before the last edit changed or cleared its photo (a bare
    // file name of the photo folder); empty when the edit left the photo as it was. The file
    // stays until RimuoviFotoSostituita: the caller removes it once the edit is committed, so
    // that an edit taken back still finds its photo.
    const QString& GetFotoSostituita() const { return m_strFotoSostituita; }
    // Removes that file from the photo folder and forgets it; true when it is gone.
    bool RimuoviFotoSostituita();
    // After a store that was taken back (its transaction rolled back): the copy the store
    // filed is removed, FOTO is `fotoPrima` (what it held before the store) again and no file
    // is noted to remove.
    void RipristinaFoto(const QString& fotoPrima);

    // How many planned positions the site has (a site with some is not to be deleted: the
    // bookings still count them as placed). Database errors go through.
    long PosizioniPianificate() const;

protected:
    // 1 add (a new key when ID is below 1), 2 edit, 3 delete; the photo is filed on the way
    // (see the source); an edit removes no file (GetFotoSostituita). False, with nothing written, when the row is missing (edit, delete),
    // when a row of key -1 exists (add), or when a photo is to be filed and the photo folder
    // is missing.
    bool DB_Update(EDB_Operation operation) override;

private:
    // Files the picture FOTO names into the folder; the bare name, empty when it failed
    // (said to the user).
    QString ArchiviaFoto(const QString& folder) const;
    // Writes the row (added or edited); when that fails the copy of a new picture is removed,
    // FOTO is the picture's path again and the exception goes on.
    void ScriviRiga(CImpiantoSet& rs, bool nuova, const QString& folder, const QString& copia,
                    const QString& sorgente);

    long m_ID = -1;
    QString m_CIMASA;
    QString m_INPE;
    QString m_DESCRIZIONE_SINTETICA;
    QString m_FOTO;
    Decimal m_COSTO = Decimal(0);
    Decimal m_PREZZO = Decimal(0);
    QString m_CARATTERISTICHE;
    COleDateTime m_DATA_INSTALLAZIONE;
    COleDateTime m_DATA_RIMOZIONE;
    long m_STATO_IMPIANTO_ID = -1;
    QString m_STATO_IMPIANTO_DESCRIZIONE;
    long m_STATO_IMPIANTO_F_DISPONIBILE = 0;
    long m_CIRCUITO_IMPIANTO_ID = -1;
    QString m_CIRCUITO_IMPIANTO_DESCRIZIONE;
    long m_CATEGORIA_IMPIANTO_ID = -1;
    QString m_CATEGORIA_IMPIANTO_DESCRIZIONE;
    long m_CONCESSIONARIO_ID = -1;
    QString m_CONCESSIONARIO_RAGIONE_SOCIALE;
    long m_PROPRIETARIO_ID = -1;
    QString m_PROPRIETARIO_RAGIONE_SOCIALE;
    QString m_VIA;
    long m_COMUNE_ID = -1;
    QString m_COMUNE_NOME;
    QString m_COMUNE_CAP;
    long m_PROVINCIA_ID = -1;
    QString m_PROVINCIA_NOME;
    QString m_PROVINCIA_SIGLA;
    long m_ZONA_ID = -1;
    QString m_ZONA_NOME;
    long m_MEZZO_PUBBLICITARIO_ID = -1;
    QString m_MEZZO_PUBBLICITARIO_DESCRIZIONE;
    long m_MEZZO_PUBBLICITARIO_F_QUATTORDICINA = 0;
    QString m_strFotoSostituita;
};
