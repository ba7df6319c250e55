#pragma once
// What every document and every document summary has: key, number within its series and
// year, series, year, document date and movement date; the "series/number" text and the
// path of a document's print model.
#include "dblib/CDomainClass.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include <QString>

class COleDateTime;

class CDomainDocumentoBase : public CDomainClass {
public:
    explicit CDomainDocumentoBase(CDatabase* database = nullptr);
    CDomainDocumentoBase(const CDomainDocumentoBase& other) = default;
    CDomainDocumentoBase& operator=(const CDomainDocumentoBase& other) = default;
    ~CDomainDocumentoBase() override;

    long Get_ID() const { return m_ID; }
    void Set_ID(long value) { m_ID = value; }
    long Get_NUMERO() const { return m_NUMERO; }
    void Set_NUMERO(long value) { m_NUMERO = value; }
    long& Ref_NUMERO() { return m_NUMERO; }
    const QString& Get_SERIE() const { return m_SERIE; }
    void Set_SERIE(const QString& value) { m_SERIE = value; }
    QString& Ref_SERIE() { return m_SERIE; }
    long Get_ANNO() const { return m_ANNO; }
    void Set_ANNO(long value) { m_ANNO = value; }

    // The document date; every setter also sets ANNO to its year.
    const TIMESTAMP_STRUCT& Get_DATA_DOCUMENTO() const { return m_DATA_DOCUMENTO; }
    void Get_DATA_DOCUMENTO(QString& text) const;
    void Get_DATA_DOCUMENTO(COleDateTime& value) const;
    void Set_DATA_DOCUMENTO(const TIMESTAMP_STRUCT& value);
    void Set_DATA_DOCUMENTO(const COleDateTime& value);
    void Set_DATA_DOCUMENTO(const QString& text);
    // The movement date; ANNO stays.
    const TIMESTAMP_STRUCT& Get_DATA_MOVIMENTO() const { return m_DATA_MOVIMENTO; }
    void Get_DATA_MOVIMENTO(QString& text) const;
    void Get_DATA_MOVIMENTO(COleDateTime& value) const;
    void Set_DATA_MOVIMENTO(const TIMESTAMP_STRUCT& value) { m_DATA_MOVIMENTO = value; }
    void Set_DATA_MOVIMENTO(const COleDateTime& value);
    void Set_DATA_MOVIMENTO(const QString& text);

    // "A/00012" with a series, "00012" without (an empty series or one blank).
    QString Get_SERIE_E_NUMERO() const { return Trasforma_SERIE_E_NUMERO(m_SERIE, m_NUMERO); }
    static QString Trasforma_SERIE_E_NUMERO(const QString& serie, long numero);
    // "15" sets the number only; "B/7" the series B and the number 7.
    void Set_SERIE_E_NUMERO(const QString& text);

    // The print template of a model in the report folder. A model marked with a leading "@"
    // is the installation's family file in "documento_magazzino/" when that file exists,
    // else the standard warehouse one. A model that would leave the folder (".." or a
    // leading "/") gives an empty text.
    static QString CalcolaModelloStampa(QString cartella, const QString& modello);
    // The setting that names the installation's family of document models: "ristorante",
    // "moda", "mgfru" or anything else for the standard family.
    static const QString kChiaveFamigliaModelli;
    // The setting that says the installation manages returnable containers (not 0).
    static const QString kChiaveGestioneVuoti;

protected:
    long m_ID = -1;
    long m_NUMERO = 0;
    QString m_SERIE;
    long m_ANNO = 0;
    TIMESTAMP_STRUCT m_DATA_DOCUMENTO;
    TIMESTAMP_STRUCT m_DATA_MOVIMENTO;
};
