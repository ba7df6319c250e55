#pragma once
// A fashion article: an article with its season, line and fabric (view
// ARTICOLO_MODA_COMPLETO) and, when asked, the list of its garment variants (table CAPO, in
// the order size scale, size, colour), from which single garments are taken.
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainCapoModa.h"
#include "data/warehouse/CDomainVarianteCapo.h"
#include <QVector>

class CArticoloModaCompletoSet;

class CDomainArticoloModa : public CDomainArticolo {
public:
    explicit CDomainArticoloModa(CDatabase* database = nullptr);
    CDomainArticoloModa(const CDomainArticoloModa& other) = default;
    CDomainArticoloModa& operator=(const CDomainArticoloModa& other) = default;
    ~CDomainArticoloModa() override;

    using CDomainArticolo::DB_Load;
    // The fashion article of ID; with `loadGarments` its variants are appended to the list
    // (which is not emptied first). False for an empty ID or no such fashion article; a
    // database error is shown and gives false.
    virtual bool DB_Load(bool loadGarments);
    using CDomainArticolo::FromRecordset;
    void FromRecordset(CArticoloModaCompletoSet& rs);

    // The first variant (in list order) with that barcode, those keys or that number, as a
    // garment of this article; an empty garment when none matches.
    CDomainCapoModa GetCapo(const QString& ean) const;
    CDomainCapoModa GetCapo(const QString& idScalaTaglia, const QString& idTaglia,
                            const QString& idColore) const;
    CDomainCapoModa GetCapo(long rn) const;
    const QVector<CDomainVarianteCapo>& GetVarianti() const { return m_varianti; }

    CORVA_DOMAIN_REF_RW(QString, ID_STAGIONE)
    CORVA_DOMAIN_REF_RW(QString, STAGIONE)
    CORVA_DOMAIN_REF_RW(QString, ID_LINEA)
    CORVA_DOMAIN_REF_RW(QString, LINEA)
    CORVA_DOMAIN_REF_RW(QString, ID_TESSUTO)
    CORVA_DOMAIN_REF_RW(QString, TESSUTO)

private:
    template <typename Match> CDomainCapoModa Capo(Match&& match) const;

    QString m_ID_STAGIONE;
    QString m_STAGIONE;
    QString m_ID_LINEA;
    QString m_LINEA;
    QString m_ID_TESSUTO;
    QString m_TESSUTO;
    QVector<CDomainVarianteCapo> m_varianti;
};
